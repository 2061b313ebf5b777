// The log book and the rig engine as the program composes them, on a real
// serial port: COM1 of the data folder's port map is the pseudo-terminal of
// the ICOM simulator, opened through Qt Serial Port. Turning the rig's dial
// and changing its mode moves the log book's own band and mode options.

#include "app/RegistroModulos.h"
#include "logbook/FLibroG.h"
#include "rig/BaseCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"
#include "tools/simrig/SimuladorRig.h"

#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The band option whose caption reads `rotulo`, or -1.
int opcionBanda(const logbook::FLibroG &libro, const QString &rotulo)
{
    for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
        if (libro.option3D1(i)->text() == rotulo)
            return i;
    return -1;
}

} // namespace

TEST(ComposicionSimrig, ElLibroSigueElDialDeUnIcom)
{
    simrig::SimuladorRig simulador(simrig::Modelo::Icom);   // an IC-7000 at 70h, 14.200.000 USB
    if (!simulador.abierto())
        GTEST_SKIP() << "no pseudo-terminal";
    ui::borraAvisos();
    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
    sesion.carpetaPrograma = datos.ruta();
    QFile mapa(datos.ruta() + QStringLiteral("/PuertosCom.txt"));
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly));
    mapa.write(("COM1=" + simulador.dispositivo() + "\n").toUtf8());
    mapa.close();
    rig::ControlCat control;
    control.MarcaActual = QStringLiteral("ICOM");
    control.ModeloActual = QStringLiteral("IC-7000");
    control.Puerto = 1;
    rig::guardaControl(sesion.rutas.cat(), control);

    const QString carpeta = datos.ruta();
    rig::MotorCat motor(sesion, [carpeta](int numero) -> std::unique_ptr<serie::Puerto> {
        return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(carpeta).dispositivo(numero));
    });
    app::Componentes componentes;
    componentes.cat = &motor;
    shell::Modulos modulos;
    dde::LanzadorFalso lanzador;
    app::registraModulos(modulos, componentes);
    shell::FKz40Rxx menu(sesion, lanzador, modulos, nullptr);
    QPointer<logbook::FLibroG> libro = qobject_cast<logbook::FLibroG *>(
        modulos.abre(QStringLiteral("FLibroG"), shell::PeticionModulo{sesion, &menu, QString()}));
    ASSERT_NE(libro.data(), nullptr);
    QApplication::setActiveWindow(libro);
    (void)QTest::qWaitForWindowActive(libro);
    rig::PanelRig *panel = libro->panelRig();
    ASSERT_NE(panel, nullptr);

    // The first activation connects the stored rig; its start-up reads both VFOs.
    EXPECT_TRUE(motor.CatConectado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return motor.CatRespondiendo && motor.ListaComandosCat.isEmpty(); }, 8000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->catDisplay(0)->text() == QLatin1String("14.200.000"); }, 8000))
        << panel->catDisplay(0)->text().toStdString();
    EXPECT_EQ(panel->catDisplay(9)->text(), QStringLiteral("IC-7000"));

    // The operator turns the dial to 28.074 MHz and switches to LSB on the rig.
    const int diez = opcionBanda(*libro, QStringLiteral("28"));
    ASSERT_GE(diez, 0);
    simulador.giraDial(28074000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return libro->option3D1(diez)->isChecked(); }, 8000));
    EXPECT_EQ(panel->catDisplay(0)->text(), QStringLiteral("28.074.000"));
    simulador.cambiaModo(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->catDisplay(2)->text() == QLatin1String("LSB"); }, 8000));
    EXPECT_TRUE(libro->option3D2(4)->isChecked()) << "LSB and USB select the fifth mode option";
    EXPECT_TRUE(libro->option3D1(diez)->isChecked());
    EXPECT_TRUE(ui::avisosMostrados().empty());

    delete libro.data();
    EXPECT_FALSE(motor.CatConectado);
}
