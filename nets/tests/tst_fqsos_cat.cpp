// The nets window and the rig link as app/ composes them: the window from
// the menu's opener with the one rig engine, Qt Serial Port on the
// pseudo-terminal of tools/simrig, a data folder of fresh templates.

#include "nets/FQsos.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoQt.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"
#include "tools/simrig/SimuladorRig.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RuedasConCat : public ::testing::Test {
protected:
    RuedasConCat()
        : motor(shell::sesionCat(sesion), [this](int n) -> std::unique_ptr<serie::Puerto> {
              puertos << n;
              return std::make_unique<serie::PuertoQt>(rig ? rig->dispositivo() : QStringLiteral("/dev/no-hay"));
          })
    {
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    }
    ~RuedasConCat() override { delete ventana.data(); }

    nets::FQsos *abre()
    {
        nets::ServiciosFQsos s;
        s.cat = &motor;
        ventana = nets::abreFQsos(shell::PeticionModulo{sesion, nullptr, {}}, s);
        auto *v = qobject_cast<nets::FQsos *>(ventana.data());
        if (v) {
            QApplication::setActiveWindow(v);
            EXPECT_TRUE(QTest::qWaitForWindowActive(v));
        }
        return v;
    }
    static bool espera(const std::function<bool()> &c, int ms = 8000) { return QTest::qWaitFor(c, ms); }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    std::unique_ptr<simrig::SimuladorRig> rig;
    QList<int> puertos;
    rig::MotorCat motor;
    QPointer<QWidget> ventana;
};

} // namespace

// The first activation opens the link for this window; the rig's dial picks
// the band option of the new line's defaults; closing lets the link go.
TEST_F(RuedasConCat, LaPrimeraActivacionConectaYLaBandaSigueAlEquipo)
{
    rig = std::make_unique<simrig::SimuladorRig>(simrig::Modelo::Icom);
    db::Database::open(sesion.rutas.cat())
        .execute(QStringLiteral("UPDATE \"Control\" SET \"MarcaActual\" = 'ICOM', \"ModeloActual\" = 'IC-7000', "
                                "\"Puerto\" = 3"));
    nets::FQsos *v = abre();
    ASSERT_TRUE(v);
    EXPECT_EQ(puertos, QList<int>{3});
    ASSERT_TRUE(motor.CatConectado);
    ASSERT_NE(motor.ventana(), nullptr);
    EXPECT_EQ(motor.ventana()->etiqueta, QStringLiteral("FQsos"));
    EXPECT_TRUE(espera([&] { return v->panelCat().display(0) == QLatin1String("14.200.000"); }));
    rig->giraDial(21250000);
    EXPECT_TRUE(espera([&] { return sesion.BandaActual == QLatin1String("21"); }));
    EXPECT_TRUE(v->option3D1(6)->isChecked());

    v->close();
    EXPECT_FALSE(motor.CatConectado);
    EXPECT_EQ(motor.ventana(), nullptr);
}

// Without a rig chosen no port is opened and the panel stays disconnected.
TEST_F(RuedasConCat, SinEquipoNoSeAbrePuerto)
{
    nets::FQsos *v = abre();
    ASSERT_TRUE(v);
    EXPECT_TRUE(puertos.isEmpty());
    EXPECT_FALSE(motor.CatConectado);
    EXPECT_EQ(v->panelCat().CatBoton[rig::PanelCat::kConectar].rotulo, QStringLiteral("Conectar"));
}

// After a panel button the focus goes where the nets window's state wants it:
// the line's callsign while a QSO is entered, the record panel's box once the
// QSO is worked there, the line's number otherwise.
TEST_F(RuedasConCat, ElFocoTrasUnBotonSigueAlEstadoDeLaRueda)
{
    nets::FQsos *v = abre();
    ASSERT_TRUE(v);
    rig::PanelRig *panel = v->panelRig();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    const auto pulsa = [panel](int i) {
        panel->catBoton(i)->setFocus();
        QTest::mouseClick(panel->catBoton(i), Qt::LeftButton);
    };
    pulsa(25);
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));

    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    QTest::keyClick(v->celdaActual(QStringLiteral("Indicativo")), Qt::Key_Return);
    ASSERT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    v->text1(9)->setFocus();
    pulsa(24);
    EXPECT_EQ(QApplication::focusWidget(), v->text1(9));

    // Back on the line; with no operation under way, the line's number.
    QTest::mouseClick(v->boton(nets::FQsos::Cancelar), Qt::LeftButton);
    ASSERT_EQ(v->AreaFoco, QStringLiteral("LINEAQSOS"));
    pulsa(26);
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));
    v->ModoOperacion.clear();
    pulsa(24);
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("NumeroQso")));
}
