// The log book window and the rig link as app/ composes them: the window from
// the menu's opener with the one rig engine, Qt Serial Port on the
// pseudo-terminal of tools/simrig, a data folder of fresh templates.

#include "logbook/FLibroG.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoQt.h"
#include "platform/ui/Mensajes.h"
#include "rig/MotorCat.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"
#include "tools/simrig/SimuladorRig.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using logbook::FLibroG;
using simrig::Modelo;

namespace {

class LibroConCat : public ::testing::Test {
protected:
    LibroConCat()
        : motor(shell::sesionCat(sesion), [this](int n) -> std::unique_ptr<serie::Puerto> {
              puertos << n;
              return std::make_unique<serie::PuertoQt>(rig ? rig->dispositivo() : QStringLiteral("/dev/no-hay"));
          })
    {
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    }
    ~LibroConCat() override { delete ventana.data(); }

    void elige(const char *marca, const char *modelo)
    {
        db::Database::open(sesion.rutas.cat())
            .execute(QStringLiteral("UPDATE \"Control\" SET \"MarcaActual\" = ?, \"ModeloActual\" = ?, \"Puerto\" = 3"),
                     {QString::fromLatin1(marca), QString::fromLatin1(modelo)});
    }
    // The menu's opener, as app/ registers it.
    FLibroG *abre()
    {
        logbook::ServiciosFLibroG s;
        s.cat = &motor;
        ventana = logbook::abreFLibroG(shell::PeticionModulo{sesion, nullptr, {}}, s);
        auto *v = qobject_cast<FLibroG *>(ventana.data());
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

TEST_F(LibroConCat, SinCatLaPrimeraActivacionNoAbrePuerto)
{
    FLibroG *v = abre();
    ASSERT_TRUE(v);
    EXPECT_TRUE(puertos.isEmpty());
    EXPECT_EQ(v->panelCat().MenuVisible, 1);
    EXPECT_FALSE(motor.CatConectado);
}

// The rig's dial and mode choose the book's band and mode options.
TEST_F(LibroConCat, BandaYModoSiguenAlIcom)
{
    rig = std::make_unique<simrig::SimuladorRig>(Modelo::Icom);
    elige("ICOM", "IC-7000");
    FLibroG *v = abre();
    ASSERT_TRUE(v);
    EXPECT_EQ(puertos, QList<int>{3});
    ASSERT_TRUE(motor.CatConectado);
    ASSERT_NE(motor.ventana(), nullptr);
    EXPECT_EQ(motor.ventana()->etiqueta, QStringLiteral("FLibroG"));
    EXPECT_TRUE(espera([&] { return v->panelCat().display(0) == QLatin1String("14.200.000"); }));
    EXPECT_TRUE(espera([&] { return sesion.BandaActual == QLatin1String("14"); }));
    EXPECT_EQ(v->panelCat().display(9), QStringLiteral("IC-7000"));

    rig->giraDial(21250000);
    EXPECT_TRUE(espera([&] { return sesion.BandaActual == QLatin1String("21"); }));
    EXPECT_TRUE(v->option3D1(6)->isChecked());
    EXPECT_EQ(sesion.IndiceBandaActual, 6);
    rig->cambiaModo(3);
    EXPECT_TRUE(espera([&] { return sesion.ModoActual == QLatin1String("CW"); }));
    rig->cambiaModo(0);   // LSB: the phone option
    EXPECT_TRUE(espera([&] { return v->option3D2(4)->isChecked(); }));
    EXPECT_EQ(sesion.ModoActual, QStringLiteral("SSB"));
    EXPECT_EQ(sesion.RstPorDefecto, QStringLiteral("59"));

    v->close();
    EXPECT_FALSE(motor.CatConectado);
    EXPECT_EQ(motor.ventana(), nullptr);
}

// A KENWOOD's information answer chooses the book's band, as the other
// makes' answers do: the next QSO is logged on the rig's band.
TEST_F(LibroConCat, KenwoodEligeLaBandaDelEquipo)
{
    rig = std::make_unique<simrig::SimuladorRig>(Modelo::Kenwood);
    rig->frecuencia[0] = 21300000;
    elige("KENWOOD", "TS-480");
    FLibroG *v = abre();
    ASSERT_TRUE(v);
    EXPECT_NE(sesion.BandaActual, QStringLiteral("21"));
    EXPECT_TRUE(espera([&] { return v->panelCat().display(0) == QLatin1String("21.300.000"); }));
    EXPECT_TRUE(espera([&] { return sesion.BandaActual == QLatin1String("21"); }));
    EXPECT_TRUE(v->option3D1(6)->isChecked());
}

// A port that does not open: the message box, the disconnected look.
TEST_F(LibroConCat, PuertoQueNoExisteDaElMensaje)
{
    elige("ICOM", "IC-7000");
    ui::borraAvisos();
    FLibroG *v = abre();
    ASSERT_TRUE(v);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.startsWith(QStringLiteral("El puerto COM3 no existe")));
    EXPECT_EQ(v->panelCat().CatBoton[20].rotulo, QStringLiteral("Conectar"));
    EXPECT_FALSE(motor.CatConectado);
}
