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

#include "platform/db/Database.h"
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

#include <functional>
#include <iterator>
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

// ---------------------------------------------------------------- every way out of a panel command

namespace {

// Two poll periods: the idle pause between polls and the time the engine
// allows for an answer, twice (a KENWOOD answers within the same second).
constexpr int kDosSondeos = 2 * (1000 + 1000);

// A way out of a panel command, run from a panel at rest.
struct SalidaPanel {
    const char *nombre;
    std::function<void()> haz;
};

// One rig of a family on the simulator, the log book from the menu with the
// rig connected and answering, and a QSO entry that can be stored at any
// time: what the panel shows and the band the next QSO is stored on are read
// as the operator meets them.
class SalidasDelPanel : public LibroConKenwood {
protected:
    void elige(const char *marca, const char *modelo, simrig::Modelo simulado)
    {
        modeloSimulado = simulado;
        rig::ControlCat control;
        control.MarcaActual = QLatin1String(marca);
        control.ModeloActual = QLatin1String(modelo);
        control.Puerto = 1;
        rig::guardaControl(sesion->rutas.cat(), control);
        sesion->IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion->estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        sesion->estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    }
    bool icom() const { return modeloSimulado == simrig::Modelo::Icom; }
    void teclea(const char *teclas)
    {
        for (const char *t = teclas; *t; ++t)
            pulsa(*t == '.' ? 10 : *t - '0');
    }
    QString display(int i) const { return panel->catDisplay(i)->text(); }
    bool enBanda(const QString &banda) const
    {
        const int i = opcionBanda(*libro, banda);
        return i >= 0 && libro->option3D1(i)->isChecked();
    }
    // The name of the mode the rig holds, as the rig's mode table gives it.
    QString modoDelEquipo() const
    {
        const QString codigo = icom() || modeloSimulado != simrig::Modelo::Kenwood
            ? QStringLiteral("%1").arg(simulador->vfo && !icom() ? simulador->modoVfoB : simulador->modo, 2, 16,
                                       QLatin1Char('0')).toUpper()
            : QString::number(simulador->modo);
        for (size_t i = 0; i < motor->ComandosModoCat.size(); ++i)
            if (motor->ComandosModoCat[i] == codigo)
                return motor->ModosCat[i];
        return QStringLiteral("(código %1)").arg(codigo);
    }
    bool enReposo() const
    {
        return motor->CatRespondiendo && motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1
            && motor->TimerPolling().isActive();
    }
    // A QSO typed and stored with F1, the call, Enter and F12: the band it
    // was stored on.
    QString guardaQso()
    {
        const auto tecla = [](Qt::Key k) {
            QWidget *f = QApplication::focusWidget();
            QTest::keyClick(f ? f : QApplication::activeWindow(), k);
        };
        tecla(Qt::Key_F1);
        if (libro->ModoOperacion != QLatin1String("ALTA"))
            return QStringLiteral("(sin alta: %1)").arg(libro->ModoOperacion);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F12);
        return db::Database::open(sesion->rutas.RutaLibro)
            .scalar(QStringLiteral("SELECT Banda FROM LibroGuardia ORDER BY NumeroQso DESC LIMIT 1"))
            .toString();
    }
    // The rig moved on its own to `hz`: within two poll periods the panel
    // shows it, the window's band option is its band and the next QSO is
    // stored on that band.
    void sigueAlEquipo(qint64 hz, const QString &mostrada, const QString &banda)
    {
        if (icom())
            simulador->giraDial(hz);   // its transceive frame
        else
            simulador->frecuencia[simulador->vfo] = hz;   // read by the next poll
        EXPECT_TRUE(QTest::qWaitFor([&] { return display(0) == mostrada && enBanda(banda); }, kDosSondeos))
            << "panel " << display(0).toStdString() << ", the rig on " << mostrada.toStdString();
        EXPECT_EQ(libro->panelCat().display(6), display(0));   // the copy in the country panel
        EXPECT_EQ(guardaQso(), banda);
    }
    // Each way out from a panel at rest; once out, the poll runs within two
    // poll periods, and the rig is then moved on its own to movido[i].
    template <size_t N, class S>
    void recorre(const S (&salidas)[N], const qint64 (&movido)[N], const char *const (&mostrado)[N],
                 const char *const (&banda)[N])
    {
        for (size_t i = 0; i < N; ++i) {
            SCOPED_TRACE(salidas[i].nombre);
            ASSERT_TRUE(QTest::qWaitFor([&] { return enReposo(); }, 8000));
            salidas[i].haz();
            EXPECT_EQ(motor->EstadoTecladoCat, 0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return enReposo(); }, kDosSondeos)) << "the poll runs again";
            sigueAlEquipo(movido[i], QLatin1String(mostrado[i]), QLatin1String(banda[i]));
        }
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
    }
};

} // namespace


// For each way out of a panel command the log book's rig panel is left with
// the poll running: the rig moved afterwards on its own is followed by the
// panel, the band option and the QSO stored next, within two poll periods.
TEST_F(SalidasDelPanel, UnIcomSeSigueTrasCadaSalidaDeUnaOrden)
{
    elige("ICOM", "IC-7300", simrig::Modelo::Icom);
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    simulador->direccion = 0x94;
    ASSERT_TRUE(abreLibro());
    pulsa(25);
    ui::borraAvisos();
    ui::borraPitidos();
    const SalidaPanel salidas[] = {
        {"enviada",
         [&] {
             teclea("7050");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 7050000; }, 5000));
         }},
        {"fuera de la cobertura",
         [&] {
             teclea("80000");   // 80 MHz: the IC-7300 ends at 74.8
             pulsa(11);
             EXPECT_EQ(ui::avisosMostrados().size(), 1u);
             ui::borraAvisos();
         }},
        {"modo rechazado (NG)",
         [&] {
             // The band plan's mode goes first and the rig refuses it: the
             // frequency queued behind it still goes, and the panel keeps
             // the mode the rig holds.
             simulador->rechazados = {0x06};
             ui::borraPitidos();
             const int modo = simulador->modo;
             teclea("3650");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 3650000 && enReposo(); }, 5000))
                 << simulador->frecuencia[0];
             EXPECT_EQ(simulador->modo, modo);
             EXPECT_EQ(display(0), QStringLiteral("03.650.000"));
             EXPECT_EQ(display(2), modoDelEquipo());
             EXPECT_TRUE(enBanda(QStringLiteral("3.5")));
             EXPECT_EQ(ui::pitidos(), 1);
             simulador->rechazados.clear();
         }},
        {"sin respuesta",
         [&] {
             simulador->silencioso = true;
             teclea("14100");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !motor->CatRespondiendo; }, 5000));
             simulador->silencioso = false;
             EXPECT_TRUE(QTest::qWaitFor([&] { return enReposo(); }, 8000));
         }},
        {"trama del equipo en medio",
         [&] {
             // The dial turns while the operator types: the typed text
             // stays, and the frequency typed goes.
             teclea("1825");
             simulador->giraDial(21200000);
             QTest::qWait(100);
             EXPECT_EQ(display(0), QStringLiteral("1825"));
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 1825000 && enReposo(); }, 5000));
             EXPECT_TRUE(enBanda(QStringLiteral("1.8")));
         }},
        {"trama del equipo y cancelada",
         [&] {
             teclea("1825");
             simulador->giraDial(24940000);
             QTest::qWait(100);
             pulsa(12);
             // Cancela puts back what the rig holds: the dial it turned.
             EXPECT_EQ(display(0), QStringLiteral("24.940.000"));
             EXPECT_TRUE(enBanda(QStringLiteral("24")));
         }},
        {"VFO sin cambio", [&] { pulsa(18); pulsa(18); pulsa(11); }},
    };
    const qint64 movido[] = {28074000, 21074000, 14074000, 18100000, 10136000, 50313000, 24915000};
    const char *const mostrado[] = {"28.074.000", "21.074.000", "14.074.000", "18.100.000",
                                    "10.136.000", "50.313.000", "24.915.000"};
    const char *const banda[] = {"28", "21", "14", "18", "10", "50", "24"};
    recorre(salidas, movido, mostrado, banda);
}

TEST_F(SalidasDelPanel, UnKenwoodSeSigueTrasCadaSalidaDeUnaOrden)
{
    elige("KENWOOD", "TS-480", simrig::Modelo::Kenwood);
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    pulsa(25);
    ui::borraAvisos();
    ui::borraPitidos();
    const SalidaPanel salidas[] = {
        {"enviada",
         [&] {
             teclea("7050");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 7050000; }, 5000));
         }},
        {"fuera de la cobertura",
         [&] {
             teclea("70000");   // 70 MHz: the TS-480 ends at 60
             pulsa(11);
             EXPECT_EQ(ui::avisosMostrados().size(), 1u);
             ui::borraAvisos();
         }},
        {"modo rechazado (?;)",
         [&] {
             simulador->rechazadasKenwood = {"MD"};
             ui::borraPitidos();
             const int modo = simulador->modo;
             teclea("3650");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 3650000 && enReposo(); }, 5000))
                 << simulador->frecuencia[0];
             EXPECT_EQ(simulador->modo, modo);
             EXPECT_EQ(display(0), QStringLiteral("03.650.000"));
             EXPECT_EQ(display(2), modoDelEquipo());
             EXPECT_TRUE(enBanda(QStringLiteral("3.5")));
             EXPECT_EQ(ui::pitidos(), 1);
             simulador->rechazadasKenwood.clear();
         }},
        {"sin respuesta",
         [&] {
             simulador->silencioso = true;
             teclea("14100");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !motor->CatRespondiendo; }, 8000));
             simulador->silencioso = false;
             EXPECT_TRUE(QTest::qWaitFor([&] { return enReposo(); }, 12000));
         }},
        {"trama del equipo en medio",
         [&] {
             // The rig sends its information on its own (AI) while the
             // operator types: the typed text stays through a poll period,
             // and the frequency typed goes.
             teclea("1825");
             simulador->informacionAuto = true;
             simulador->giraDial(21200000);
             simulador->informacionAuto = false;
             QTest::qWait(1800);
             EXPECT_EQ(display(0), QStringLiteral("1825"));
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 1825000 && enReposo(); }, 5000));
         }},
        {"cancelada", [&] { teclea("2120"); pulsa(12); }},
        {"VFO sin cambio", [&] { pulsa(18); pulsa(18); pulsa(11); }},
    };
    const qint64 movido[] = {28074000, 21074000, 14074000, 18100000, 10136000, 50313000, 24915000};
    const char *const mostrado[] = {"28.074.000", "21.074.000", "14.074.000", "18.100.000",
                                    "10.136.000", "50.313.000", "24.915.000"};
    const char *const banda[] = {"28", "21", "14", "18", "10", "50", "24"};
    recorre(salidas, movido, mostrado, banda);
}

// The YAESU five-byte family: an FT-1000MP MARK V answers no command that
// changes it and sends nothing of its own; what comes between is a late
// answer.
TEST_F(SalidasDelPanel, UnYaesuSeSigueTrasCadaSalidaDeUnaOrden)
{
    elige("YAESU", "FT-1000MP MARK V", simrig::Modelo::Ft1000MarkV);
    if (!enchufa())
        GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_TRUE(abreLibro());
    pulsa(25);
    ui::borraAvisos();
    ui::borraPitidos();
    const SalidaPanel salidas[] = {
        {"enviada",
         [&] {
             teclea("7050");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 7050000; }, 5000));
         }},
        {"fuera de la cobertura",
         [&] {
             teclea("99");   // 99 kHz: the MARK V starts at 100
             pulsa(11);
             EXPECT_EQ(ui::avisosMostrados().size(), 1u);
             ui::borraAvisos();
         }},
        {"+ en el final de la cobertura",
         [&] {
             simulador->frecuencia[0] = 60000000;
             ASSERT_TRUE(QTest::qWaitFor([&] { return display(0) == QLatin1String("60.000.000") && enReposo(); }, kDosSondeos));
             const int pitidos = ui::pitidos();
             pulsa(15);
             EXPECT_EQ(ui::pitidos(), pitidos + 1);
             EXPECT_EQ(display(0), QStringLiteral("60.000.000"));
         }},
        {"sin respuesta",
         [&] {
             simulador->silencioso = true;
             teclea("14100");
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !motor->CatRespondiendo; }, 5000));
             simulador->silencioso = false;
             EXPECT_TRUE(QTest::qWaitFor([&] { return enReposo(); }, 8000));
         }},
        {"respuesta tardía en medio",
         [&] {
             // The rig's answer to the poll comes once the operator has begun
             // typing: the typed text stays through a poll period, and the
             // frequency typed goes.
             simulador->retrasoMs = 400;
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return motor->EstadoCat == 3 && motor->ListaComandosCat.value(0) == QLatin1String("GET_INFO"); },
                 kDosSondeos));
             teclea("1825");
             QTest::qWait(1800);
             EXPECT_EQ(display(0), QStringLiteral("1825"));
             EXPECT_TRUE(motor->CatRespondiendo);
             pulsa(11);
             EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[0] == 1825000 && enReposo(); }, 5000));
             simulador->retrasoMs = 0;
         }},
        {"cancelada", [&] { teclea("2120"); pulsa(12); }},
        {"VFO sin cambio", [&] { pulsa(18); pulsa(18); pulsa(11); }},
    };
    const qint64 movido[] = {28074000, 21074000, 14074000, 18100000, 10136000, 50313000, 24915000};
    const char *const mostrado[] = {"28.074.000", "21.074.000", "14.074.000", "18.100.000",
                                    "10.136.000", "50.313.000", "24.915.000"};
    const char *const banda[] = {"28", "21", "14", "18", "10", "50", "24"};
    recorre(salidas, movido, mostrado, banda);
}

// YAESU two-VFO rigs already on VFO B when the log book opens (VFO A on
// 14.200.000 USB, VFO B on 7.050.000 LSB): the panel reads the VFO in use
// from the rig's status flags, so the window takes VFO B's band, follows the
// rig's own A/B key, and a frequency typed on VFO B reaches VFO B (the
// FT-990, with one set-frequency command for the VFO in use, through that).
TEST_F(SalidasDelPanel, UnYaesuDeDosVfoEnElBDaLaBandaDelB)
{
    struct Caso {
        const char *modelo;
        simrig::Modelo simulado;
    };
    for (const Caso &c : {Caso{"FT-1000MP MARK V", simrig::Modelo::Ft1000MarkV}, Caso{"FT-990", simrig::Modelo::Ft990}}) {
        SCOPED_TRACE(c.modelo);
        cierra();
        arranca();
        elige("YAESU", c.modelo, c.simulado);
        if (!enchufa())
            GTEST_SKIP() << "no pseudo-terminal";
        simulador->vfo = 1;
        simulador->modoVfoB = 0;   // LSB
        ASSERT_TRUE(abreLibro(QStringLiteral("07.050.000")));
        EXPECT_EQ(display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(display(1), QStringLiteral("14.200.000"));
        EXPECT_EQ(display(2), QStringLiteral("LSB"));
        EXPECT_TRUE(enBanda(QStringLiteral("7")));
        EXPECT_EQ(guardaQso(), QStringLiteral("7"));

        // The operator presses A/B on the rig, and again.
        simulador->vfo = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return display(7) == QLatin1String("VFO A") && enBanda(QStringLiteral("14")); },
                                    kDosSondeos));
        EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
        EXPECT_EQ(display(2), QStringLiteral("USB"));
        EXPECT_EQ(guardaQso(), QStringLiteral("14"));
        simulador->vfo = 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return display(7) == QLatin1String("VFO B") && enBanda(QStringLiteral("7")); },
                                    kDosSondeos));
        EXPECT_EQ(display(0), QStringLiteral("07.050.000"));

        // A frequency typed on VFO B goes to VFO B.
        pulsa(25);
        teclea("7020");
        pulsa(11);
        EXPECT_TRUE(QTest::qWaitFor([&] { return simulador->frecuencia[1] == 7020000 && enReposo(); }, 5000))
            << simulador->frecuencia[1];
        EXPECT_EQ(simulador->frecuencia[0], 14200000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return display(0) == QLatin1String("07.020.000"); }, kDosSondeos));
        EXPECT_EQ(display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(guardaQso(), QStringLiteral("7"));
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
    }
}
