// The log book and the rig engine as the program composes them, on a real
// serial port: COM1 of the data folder's port map is the pseudo-terminal of
// a rig simulator, opened through Qt Serial Port. Turning the rig's dial
// and changing its mode moves the log book's own band and mode options; the
// rig memories are kept in KzCat.Mdb across a restart; the simulator's end
// closed mid-link (a USB adapter pulled out) ends the link with a message and
// leaves the port free for the adapter plugged in again; a rig gone silent
// greys the rig buttons until it answers; a frequency typed on the keypad
// shows in the display form at once, and reaches an FT-767GX through its
// echo and ACK handshake.

#include "app/RegistroModulos.h"
#include "logbook/FLibroG.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"
#include "tools/simrig/SimuladorRig.h"

#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The band option whose caption reads `rotulo`, or -1.
int opcionBanda(const logbook::FLibroG &libro, const QString &rotulo)
{
    for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
        if (libro.option3D1(i)->text() == rotulo)
            return i;
    return -1;
}

// A data folder whose COM1 is "radio", a link to the simulator's pty (as
// udev names an adapter), with a KENWOOD TS-480 chosen on it; the log book
// opened from the menu with one rig engine, and opened again as after a restart.
class LibroConKenwood : public ::testing::Test {
protected:
    LibroConKenwood()
    {
        ui::borraAvisos();
        enlace = datos.ruta() + QStringLiteral("/radio");
        QFile mapa(datos.ruta() + QStringLiteral("/PuertosCom.txt"));
        if (mapa.open(QIODevice::WriteOnly))
            mapa.write(("COM1=" + enlace + "\n").toUtf8());
        arranca();
        rig::ControlCat control;
        control.MarcaActual = QStringLiteral("KENWOOD");
        control.ModeloActual = QStringLiteral("TS-480");
        control.Puerto = 1;
        rig::guardaControl(sesion->rutas.cat(), control);
    }
    ~LibroConKenwood() override { cierra(); }

    // A new simulator behind "radio".
    bool enchufa()
    {
        simulador = std::make_unique<simrig::SimuladorRig>(modeloSimulado);
        QFile::remove(enlace);
        return simulador->abierto() && QFile::link(simulador->dispositivo(), enlace);
    }
    // The program starts: a session and an engine of its own on the same folder.
    void arranca()
    {
        sesion = std::make_unique<shell::Sesion>();
        sesion->rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion->carpetaPrograma = datos.ruta();
        const QString carpeta = datos.ruta();
        motor = std::make_unique<rig::MotorCat>(
            shell::sesionCat(*sesion), [carpeta](int numero) -> std::unique_ptr<serie::Puerto> {
                return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(carpeta).dispositivo(numero));
            });
        componentes = std::make_unique<app::Componentes>();
        componentes->cat = motor.get();
        componentes->sesionCat = sesion.get();
        modulos = std::make_unique<shell::Modulos>();
        app::registraModulos(*modulos, *componentes);
        menu = std::make_unique<shell::FKz40Rxx>(*sesion, lanzador, *modulos, nullptr);
    }
    void cierra()
    {
        delete libro.data();
        menu.reset();
        modulos.reset();
        componentes.reset();
        motor.reset();
        sesion.reset();
    }
    // The log book from the menu; its first activation connects the stored
    // rig, which then shows `frecuencia`.
    bool abreLibro(const QString &frecuencia = QStringLiteral("14.200.000"))
    {
        libro = qobject_cast<logbook::FLibroG *>(
            modulos->abre(QStringLiteral("FLibroG"), shell::PeticionModulo{*sesion, menu.get(), QString()}));
        if (!libro)
            return false;
        QApplication::setActiveWindow(libro);
        (void)QTest::qWaitForWindowActive(libro);
        panel = libro->panelRig();
        return panel && QTest::qWaitFor([&] { return motor->CatRespondiendo && motor->ListaComandosCat.isEmpty(); }, 8000)
            && QTest::qWaitFor([&] { return panel->catDisplay(0)->text() == frecuencia; }, 8000);
    }
    void pulsa(int boton)
    {
        QPushButton *b = panel->catBoton(boton);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << "CatBoton " << boton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString memoriaGuardada(int n) const { return rig::leeControl(sesion->rutas.cat())->MemCat[size_t(n)]; }

    pruebas::CarpetaDatos datos;
    QString enlace;
    simrig::Modelo modeloSimulado = simrig::Modelo::Kenwood;
    std::unique_ptr<simrig::SimuladorRig> simulador;
    std::unique_ptr<shell::Sesion> sesion;
    std::unique_ptr<rig::MotorCat> motor;
    std::unique_ptr<app::Componentes> componentes;
    std::unique_ptr<shell::Modulos> modulos;
    dde::LanzadorFalso lanzador;
    std::unique_ptr<shell::FKz40Rxx> menu;
    QPointer<logbook::FLibroG> libro;
    rig::PanelRig *panel = nullptr;
};

} // namespace

TEST_F(LibroConKenwood, LasDoceMemoriasDelEquipoSeGuardanYVuelvenTrasReiniciar)
{
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    // The memory key names memory 1; each press shows the next, after 12 comes 1.
    EXPECT_EQ(panel->catBoton(21)->text(), QStringLiteral("Mem 1"));
    EXPECT_FALSE(panel->catDisplay(8)->isVisible());
    for (int n = 1; n <= 13; ++n) {
        pulsa(21);
        const int esperada = n == 13 ? 1 : n;
        EXPECT_EQ(panel->catBoton(21)->text(), QStringLiteral("Mem %1").arg(esperada));
        EXPECT_TRUE(panel->catDisplay(8)->isVisible());
        EXPECT_EQ(panel->catDisplay(8)->text(), QStringLiteral("---.---.---")) << "memory " << esperada;
    }
    EXPECT_TRUE(panel->catBoton(22)->isVisible());

    // VFO=>M: the rig's frequency into memory 1, on the panel and in KzCat.Mdb.
    const QDateTime antes = QFileInfo(sesion->rutas.cat()).lastModified();
    pulsa(22);
    EXPECT_EQ(panel->catDisplay(8)->text(), QStringLiteral("14.200.000"));
    EXPECT_EQ(memoriaGuardada(1), QStringLiteral("14200.000"));
    EXPECT_TRUE(memoriaGuardada(2).isEmpty());
    EXPECT_NE(QFileInfo(sesion->rutas.cat()).lastModified(), antes);
    // Memory 2 takes the dial the operator turned.
    pulsa(12);
    simulador->giraDial(7074000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->catDisplay(0)->text() == QLatin1String("07.074.000"); }, 8000));
    pulsa(21);
    pulsa(21);
    EXPECT_EQ(panel->catBoton(21)->text(), QStringLiteral("Mem 2"));
    pulsa(22);
    EXPECT_EQ(memoriaGuardada(2), QStringLiteral("7074.000"));
    pulsa(12);
    EXPECT_TRUE(ui::avisosMostrados().empty());

    // The program ends and starts again: the memories come back from the file.
    cierra();
    arranca();
    ASSERT_TRUE(abreLibro(QStringLiteral("07.074.000")));
    EXPECT_EQ(panel->catBoton(21)->text(), QStringLiteral("Mem 1"));
    pulsa(21);
    EXPECT_EQ(panel->catDisplay(8)->text(), QStringLiteral("14.200.000"));
    // Intro on a memory tunes the rig there.
    pulsa(11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 14200000; }, 8000));
    pulsa(21);
    EXPECT_EQ(panel->catBoton(21)->text(), QStringLiteral("Mem 1"));
    pulsa(21);
    EXPECT_EQ(panel->catDisplay(8)->text(), QStringLiteral("07.074.000"));
    pulsa(21);
    EXPECT_EQ(panel->catDisplay(8)->text(), QStringLiteral("---.---.---"));
    pulsa(12);
    EXPECT_TRUE(ui::avisosMostrados().empty());
}

// A USB adapter pulled out mid-link: the pty's other end closes.
TEST_F(LibroConKenwood, ElCableDesenchufadoCierraElEnlaceYElPuertoQuedaLibre)
{
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    ui::borraAvisos();
    simulador.reset();

    // Within a second the link is down with one message, and nothing is
    // sent, queued or awaited any more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !motor->CatConectado; }, 1000));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("Error en la conexion del CAT"));
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QStringLiteral("puerto COM1")))
        << ui::avisosMostrados()[0].texto.toStdString();
    EXPECT_EQ(panel->catBoton(20)->text(), QStringLiteral("Conectar"));
    EXPECT_EQ(motor->puerto(), nullptr);
    EXPECT_FALSE(motor->TimerPolling().isActive());
    EXPECT_TRUE(motor->ListaComandosCat.isEmpty());
    QTest::qWait(300);
    EXPECT_FALSE(motor->TimerPolling().isActive());
    EXPECT_EQ(ui::avisosMostrados().size(), 1u);

    // Plugged in again under the same name: the settings dialog finds COM1
    // free, and the link comes up on it.
    ASSERT_TRUE(enchufa());
    QString linea;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<rig::ConectarCat *>(QApplication::activeModalWidget());
        if (!d)
            return;
        linea = d->puerto()->itemText(1);
        QTest::mouseClick(d->aceptar(), Qt::LeftButton);
    });
    pulsa(20);
    EXPECT_EQ(linea, QStringLiteral("COM1 Libre"));
    EXPECT_TRUE(motor->CatConectado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo && panel->catDisplay(0)->text() == QLatin1String("14.200.000"); }, 8000));
    EXPECT_EQ(ui::avisosMostrados().size(), 1u);
}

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
    rig::MotorCat motor(shell::sesionCat(sesion), [carpeta](int numero) -> std::unique_ptr<serie::Puerto> {
        return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(carpeta).dispositivo(numero));
    });
    app::Componentes componentes;
    componentes.cat = &motor;
    componentes.sesionCat = &sesion;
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

// A rig that stops answering: the link retries, the panel says "Conectando"
// and every rig button but the link button is greyed and does nothing until
// the rig answers again.
TEST_F(LibroConKenwood, MientrasElEquipoNoContestaSusBotonesQuedanEnGris)
{
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    const QColor gris = QApplication::palette(panel->catBoton(1)).color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(gris, QColor(Qt::black));
    const auto botonesDelRig = [&](bool habilitados) {
        for (int i = 0; i <= 21; ++i) {
            QPushButton *b = panel->catBoton(i);
            if (i == 20 || !b->isVisible())
                continue;
            EXPECT_EQ(b->isEnabled(), habilitados) << "CatBoton " << i;
            EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText), gris) << "CatBoton " << i;
            EXPECT_EQ(b->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black)) << "CatBoton " << i;
        }
    };

    simulador->silencioso = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !motor->CatRespondiendo; }, 8000));
    EXPECT_EQ(panel->catDisplay(9)->text(), QStringLiteral("Conectando"));
    EXPECT_EQ(panel->catBoton(20)->text(), QStringLiteral("DesConectar"));
    EXPECT_TRUE(panel->catBoton(20)->isEnabled());
    botonesDelRig(false);
    for (int b : {1, 19, 21})
        QTest::mouseClick(panel->catBoton(b), Qt::LeftButton);
    EXPECT_EQ(motor->EstadoTecladoCat, 0);
    EXPECT_TRUE(motor->TimerPolling().isActive()) << "the link keeps retrying";

    simulador->silencioso = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo; }, 12000));
    EXPECT_EQ(panel->catDisplay(9)->text(), QStringLiteral("TS-480"));
    botonesDelRig(true);
    pulsa(1);
    EXPECT_EQ(motor->EstadoTecladoCat, 1);
    pulsa(12);
    EXPECT_TRUE(ui::avisosMostrados().empty());
}

// A frequency typed on the keypad in kHz shows in the display form as soon
// as Intro is pressed, before the rig has been told or answered, and the rig
// goes there. One beyond the TS-480's range (30 kHz to 60 MHz) is refused
// with a message and never reaches the rig.
TEST_F(LibroConKenwood, LaFrecuenciaTecleadaSeMuestraConSusPuntosAlPulsarIntro)
{
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    struct Caso {
        const char *tecleado;
        const char *mostrado;
        qint64 hercios;
    };
    const Caso casos[] = {
        {"14250", "14.250.000", 14250000},         {"7050.5", "07.050.500", 7050500},
        {"014195.25", "14.195.250", 14195250},     {"3650.", "03.650.000", 3650000},
        {"50125", "50.125.000", 50125000},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        for (const char *t = c.tecleado; *t; ++t)
            pulsa(*t == '.' ? 10 : *t - '0');
        EXPECT_EQ(panel->catDisplay(0)->text(), QLatin1String(c.tecleado));
        pulsa(11);
        EXPECT_EQ(panel->catDisplay(0)->text(), QLatin1String(c.mostrado));
        EXPECT_NE(simulador->frecuencia[0], c.hercios) << "the rig has not been told yet";
        ASSERT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == c.hercios; }, 8000));
        // The next poll's answer shows the same.
        const int antes = simulador->recibidos;
        EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->recibidos > antes && motor->EstadoCat == 1; }, 8000));
        EXPECT_EQ(panel->catDisplay(0)->text(), QLatin1String(c.mostrado));
    }
    EXPECT_TRUE(ui::avisosMostrados().empty());
    for (const char *fuera : {"144300", "1296200.125", "7.050"}) {
        SCOPED_TRACE(fuera);
        ui::borraAvisos();
        const int antes = simulador->recibidos;
        for (const char *t = fuera; *t; ++t)
            pulsa(*t == '.' ? 10 : *t - '0');
        pulsa(11);
        EXPECT_EQ(panel->catDisplay(0)->text(), QStringLiteral("50.125.000"));
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados().front().titulo, QStringLiteral("ERRROR EN FRECUENCIA"));
        QTest::qWait(300);
        EXPECT_EQ(simulador->frecuencia[0], 50125000);
        EXPECT_EQ(simulador->recibidos, antes) << "nothing went to the rig";
    }
}

// The same log book with a YAESU FT-767GX on COM1: every command is echoed,
// acknowledged with ACK and only then answered.
class LibroConFt767 : public LibroConKenwood {
protected:
    LibroConFt767()
    {
        modeloSimulado = simrig::Modelo::Ft767;
        rig::ControlCat control;
        control.MarcaActual = QStringLiteral("YAESU");
        control.ModeloActual = QStringLiteral("FT-767GX");
        control.Puerto = 1;
        rig::guardaControl(sesion->rutas.cat(), control);
    }
};

// A frequency typed on the keypad and a mode chosen with Modo reach the rig
// through its echo and ACK handshake, and the link never starts over: each
// command's five-byte answer after ACK is taken as such.
TEST_F(LibroConFt767, ElTecladoYElModoLlegan)
{
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    bool reiniciado = false;
    QObject vigia;   // the watch ends with the test, before the window and the engine go
    QObject::connect(motor.get(), &rig::MotorCat::panelCambiado, &vigia,
                     [&] { reiniciado |= !motor->CatRespondiendo; });

    for (int b : {7, 0, 7, 4})
        pulsa(b);
    pulsa(11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 7074000; }, 8000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; }, 8000));

    // Modo until CW, Intro.
    for (int i = 0; i < 6 && panel->catDisplay(2)->text() != QLatin1String("CW"); ++i)
        pulsa(19);
    ASSERT_EQ(panel->catDisplay(2)->text(), QStringLiteral("CW"));
    pulsa(11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->modo == 2; }, 8000));
    // The next status poll reads both back.
    const int antes = simulador->recibidos;
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->recibidos > antes + 2 && motor->ListaComandosCat.isEmpty(); }, 8000));
    EXPECT_EQ(panel->catDisplay(0)->text(), QStringLiteral("07.074.000"));
    EXPECT_EQ(panel->catDisplay(2)->text(), QStringLiteral("CW"));
    EXPECT_FALSE(reiniciado) << "the link started over";
    EXPECT_TRUE(ui::avisosMostrados().empty());
}
