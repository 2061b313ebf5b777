// The rig and the serial ports as the operator meets them on a real screen,
// with the program's own rig engine on Qt Serial Port: a YAESU of the
// FT-1000 family on the pseudo-terminal of the rig simulator shows the VFO
// in use on the log book's panel, and the port lists of the settings
// windows call free only a serial line.

#include "app/tests/ConEquipo.h"
#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "digital/ConfDig.h"
#include "digital/ControlesDigitales.h"
#include "keying/ConfigCw.h"
#include "keying/PanelManipuladorCw.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/SesionCat.h"
#include "tools/simrig/SimuladorRig.h"

#include "platform/pruebas/RevisorVentana.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include <csignal>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using pantalla::VentanasEnPantalla;

class Dispositivos : public pantalla::ConEquipo<VentanasEnPantalla> {
protected:
    ~Dispositivos() override
    {
        cierraVentanas();
        delete libro.data();
    }
    void mapaPuertos(const QStringList &lineas)
    {
        QFile f(QDir(datos.ruta()).filePath(serie::RegistroPuertos::kFichero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lineas.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    void eligeEquipo(const QString &marca, const QString &modelo, int puerto)
    {
        rig::ControlCat control;
        control.MarcaActual = marca;
        control.ModeloActual = modelo;
        control.Puerto = qint16(puerto);
        rig::guardaControl(sesion.rutas.cat(), control);
    }
    int opcionBanda(const QString &rotulo) const
    {
        for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
            if (libro->option3D1(i)->text() == rotulo)
                return i;
        return -1;
    }

    // A new contest stored from the editor (F12), its log opened (F2, F12).
    contestlog::FLogConcurso *logDeConcursoNuevo(const QString &nombre)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(nombre, {});
        if (!editor)
            return nullptr;
        pantalla::teclaReal(QStringLiteral("F12"));
        pantalla::teclaReal(QStringLiteral("F2"));
        pantalla::teclaReal(QStringLiteral("F12"));
        return ampliaConcurso<contestlog::FLogConcurso>(editor);
    }

    QPointer<logbook::FLibroG> libro;
};

} // namespace

// An FT-1000MP MARK V, an FT-920 and an FT-1000 on VFO A in USB, VFO B in
// LSB, each answering VFO A's record and then VFO B's: from the first answer
// the panel shows "VFO A", VFO A's frequency in the main display and its
// mode, VFO B's frequency in the other display, and the log book's band
// follows VFO A; once VFO B is chosen, the same with VFO B.
TEST_F(Dispositivos, UnYaesuDeLaFamiliaFt1000MuestraElVfoEnUso)
{
    struct Caso {
        simrig::Modelo modelo;
        const char *nombre;
    };
    const Caso casos[] = {{simrig::Modelo::Ft1000MarkV, "FT-1000MP MARK V"},
                          {simrig::Modelo::Ft920, "FT-920"},
                          {simrig::Modelo::Ft1000, "FT-1000"}};
    arranca();
    for (const Caso &c : casos) {
        const QString modelo = QLatin1String(c.nombre);
        SCOPED_TRACE(c.nombre);
        simrig::SimuladorRig equipo(c.modelo);   // VFO A 14.200.000 USB, VFO B 7.050.000 LSB, VFO A in use
        if (!equipo.abierto())
            GTEST_SKIP() << "no pseudo-terminal";
        mapaPuertos({QStringLiteral("COM1=") + equipo.dispositivo()});
        eligeEquipo(QStringLiteral("YAESU"), modelo, 1);
        libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        ASSERT_NE(libro.data(), nullptr);
        rig::PanelRig *panel = libro->panelRig();
        ASSERT_NE(panel, nullptr);
        const auto display = [panel](int i) { return panel->catDisplay(i)->text(); };
        // The start-up read and a poll after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo && equipo.recibidos >= 2; }, 8000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; }, 8000));
        EXPECT_EQ(display(9), modelo);
        EXPECT_EQ(display(7), QStringLiteral("VFO A"));
        EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
        EXPECT_EQ(display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(display(2), QStringLiteral("USB"));
        // Every display shows its whole text, the model's long name too.
        for (int i : {0, 1, 2, 7, 9})
            EXPECT_EQ(pruebas::textoCabe(panel->catDisplay(i), display(i)).toStdString(), "") << "CatDisplay(" << i << ")";
        const int catorce = opcionBanda(QStringLiteral("14"));
        ASSERT_GE(catorce, 0);
        EXPECT_TRUE(libro->option3D1(catorce)->isChecked());
        pruebas::capturaSiSePide(QStringLiteral("FLibroG-%1-%2x%3")
                                     .arg(QString(modelo).remove(QLatin1Char(' ')))
                                     .arg(tamanoPantalla().width())
                                     .arg(tamanoPantalla().height()));

        // "VFO" and "Intro": VFO B is in use. Its record comes second, and
        // the panel and the window's band follow it, poll after poll (the
        // FT-920 takes its VFO on its own front panel: it is told nothing).
        pantalla::clicReal(panel->catBoton(25));
        pantalla::clicReal(panel->catBoton(18));
        pantalla::clicReal(panel->catBoton(11));
        if (c.modelo != simrig::Modelo::Ft920)
            EXPECT_TRUE(QTest::qWaitFor([&] { return equipo.vfo == 1; }, 5000));
        for (int sondeo = 0; sondeo < 2; ++sondeo) {
            const int antes = equipo.recibidos;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return equipo.recibidos > antes && motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; },
                8000));
            EXPECT_EQ(display(7), QStringLiteral("VFO B"));
            EXPECT_EQ(display(0), QStringLiteral("07.050.000"));
            EXPECT_EQ(display(1), QStringLiteral("14.200.000"));
            EXPECT_EQ(display(2), QStringLiteral("LSB"));
            const int siete = opcionBanda(QStringLiteral("7"));
            ASSERT_GE(siete, 0);
            EXPECT_TRUE(libro->option3D1(siete)->isChecked());
        }
        pruebas::capturaSiSePide(QStringLiteral("FLibroG-%1-vfoB-%2x%3")
                                     .arg(QString(modelo).remove(QLatin1Char(' ')))
                                     .arg(tamanoPantalla().width())
                                     .arg(tamanoPantalla().height()));
        libro->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor->CatConectado; }, 5000));
        delete libro.data();
        pruebas::esperaVentanaQuieta(menu.get());
    }
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
}

// An IC-7300 on the simulator that refuses (FA) what it is asked: the
// panel shows what the rig holds and the log book's band follows it. A
// frequency refused (05) after the band plan's mode was taken (06); a VFO
// selection refused (07); a frequency typed in MHz, beyond the rig's range,
// refused with a message before anything goes out.
TEST_F(Dispositivos, UnIcomQueRechazaDejaElPanelComoElEquipo)
{
    simrig::SimuladorRig equipo(simrig::Modelo::Icom);   // VFO A 14.200.000 USB, VFO B 7.050.000
    if (!equipo.abierto())
        GTEST_SKIP() << "no pseudo-terminal";
    equipo.direccion = 0x94;
    mapaPuertos({QStringLiteral("COM1=") + equipo.dispositivo()});
    eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 1);
    arranca();
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    rig::PanelRig *panel = libro->panelRig();
    ASSERT_NE(panel, nullptr);
    const auto display = [panel](int i) { return panel->catDisplay(i)->text(); };
    const auto enReposo = [&] { return motor->CatRespondiendo && motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; };
    const auto teclea = [&](const char *teclas) {
        for (const char *t = teclas; *t; ++t)
            pantalla::clicReal(panel->catBoton(*t == '.' ? 10 : *t - '0'));
        pantalla::clicReal(panel->catBoton(11));
    };
    const auto enBanda = [&](const char *banda) {
        const int i = opcionBanda(QLatin1String(banda));
        return i >= 0 && libro->option3D1(i)->isChecked();
    };
    pantalla::clicReal(panel->catBoton(25));
    ASSERT_TRUE(QTest::qWaitFor(enReposo, 8000));
    ASSERT_EQ(display(0), QStringLiteral("14.200.000"));
    EXPECT_TRUE(enBanda("14"));

    ui::borraPitidos();
    equipo.rechazados = {0x05};
    teclea("7050");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui::pitidos() == 1 && enReposo(); }, 8000));
    EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(equipo.frecuencia[0], 14200000);
    // The band plan's mode for 7.050 MHz went out first and the rig took it.
    const QString codigo = QStringLiteral("%1").arg(equipo.modo, 2, 16, QLatin1Char('0')).toUpper();
    const auto modo = std::find(motor->ComandosModoCat.cbegin(), motor->ComandosModoCat.cend(), codigo);
    ASSERT_NE(modo, motor->ComandosModoCat.cend());
    EXPECT_EQ(display(2), motor->ModosCat[size_t(modo - motor->ComandosModoCat.cbegin())]) << "the mode the rig holds";
    EXPECT_TRUE(enBanda("14"));
    pruebas::capturaSiSePide(QStringLiteral("FLibroG-IC7300-rechazo-%1x%2")
                                 .arg(tamanoPantalla().width())
                                 .arg(tamanoPantalla().height()));

    equipo.rechazados = {0x07};
    pantalla::clicReal(panel->catBoton(18));
    EXPECT_EQ(display(7), QStringLiteral("VFO B"));
    pantalla::clicReal(panel->catBoton(11));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui::pitidos() == 2 && enReposo(); }, 8000));
    EXPECT_EQ(display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(equipo.vfo, 0);
    EXPECT_TRUE(enBanda("14"));

    equipo.rechazados.clear();
    ui::borraAvisos();
    const int antes = equipo.recibidos;
    teclea("7.050");
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados().front().texto.contains(QStringLiteral("7.050 Hz")));
    EXPECT_TRUE(ui::avisosMostrados().front().texto.contains(QStringLiteral("IC-7300")));
    EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
    QTest::qWait(300);
    EXPECT_EQ(equipo.recibidos, antes);
    EXPECT_EQ(equipo.frecuencia[0], 14200000);
    ui::borraAvisos();
}

// The step marks under the frequency, clicked with the mouse: the mark
// moves under its group and + steps by it, on the rig too.
TEST_F(Dispositivos, UnaMarcaDePasoPulsadaEligeElPaso)
{
    simrig::SimuladorRig equipo(simrig::Modelo::Icom);
    if (!equipo.abierto())
        GTEST_SKIP() << "no pseudo-terminal";
    equipo.direccion = 0x94;
    mapaPuertos({QStringLiteral("COM1=") + equipo.dispositivo()});
    eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 1);
    arranca();
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    rig::PanelRig *panel = libro->panelRig();
    ASSERT_NE(panel, nullptr);
    pantalla::clicReal(panel->catBoton(25));
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo && motor->ListaComandosCat.isEmpty(); }, 8000));
    const auto marcas = [panel] {
        QString m;
        for (int i = 11; i <= 13; ++i)
            m += panel->label48(i)->text() == QLatin1String("-----") ? QLatin1Char('X') : QLatin1Char('.');
        return m;
    };
    EXPECT_EQ(marcas(), QStringLiteral("..X"));
    struct Caso { int marca; const char *marcas; const char *tras; qint64 hercios; };
    const Caso casos[] = {{11, "X..", "15.200.000", 15200000}, {12, ".X.", "15.201.000", 15201000},
                          {13, "..X", "15.201.100", 15201100}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marca);
        ASSERT_TRUE(panel->label48(c.marca)->isVisible());
        pantalla::clicReal(panel->label48(c.marca));
        EXPECT_EQ(marcas(), QLatin1String(c.marcas));
        if (c.marca == 11)
            pruebas::capturaSiSePide(QStringLiteral("FLibroG-marcas-%1x%2")
                                         .arg(tamanoPantalla().width())
                                         .arg(tamanoPantalla().height()));
        pantalla::clicReal(panel->catBoton(15));
        EXPECT_EQ(panel->catDisplay(0)->text(), QLatin1String(c.tras));
        EXPECT_TRUE(QTest::qWaitFor([&] { return equipo.frecuencia[0] == c.hercios; }, 5000));
    }
}

// The port lists of the rig link's settings (ConectarCat, from the rig
// panel's link key), of the digital settings (ConfDig, from the digital
// page's Configurar) and of the CW keyer (ConfigCw, from a contest window's
// keyer panel), one survey for all: a folder, /dev/null, a path that leads
// nowhere and a plain file are no port ("No Hay"); a pseudo-terminal is a
// serial line, free while nobody holds it, in use while another program
// has it open.
TEST_F(Dispositivos, LasListasDePuertosSoloDanLibreUnaLineaSerie)
{
    const auto abrePty = [](int &maestro) {
        maestro = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0)
            return QString();
        return QString::fromLocal8Bit(ptsname(maestro));
    };
    int maestro = -1, maestroTomado = -1;
    const QString pty = abrePty(maestro), tomado = abrePty(maestroTomado);
    ASSERT_FALSE(pty.isEmpty());
    ASSERT_FALSE(tomado.isEmpty());
    // Another program holds the second pty open, until the test ends.
    int listo[2];
    ASSERT_EQ(pipe(listo), 0);
    const QByteArray rutaTomada = QFile::encodeName(tomado);
    const pid_t otro = fork();
    if (otro == 0) {
        const int fd = open(rutaTomada.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const char hecho = fd >= 0 ? '1' : '0';
        (void)!write(listo[1], &hecho, 1);
        for (;;)
            pause();
    }
    ASSERT_GT(otro, 0);
    struct Termina {
        pid_t pid;
        ~Termina()
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } terminaOtro{otro};
    char hecho = '0';
    ASSERT_EQ(read(listo[0], &hecho, 1), 1);
    ASSERT_EQ(hecho, '1');
    close(listo[0]);
    close(listo[1]);
    const QString carpeta = QDir(datos.ruta()).filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString fichero = QDir(datos.ruta()).filePath(QStringLiteral("ttyFichero"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    mapaPuertos({QStringLiteral("COM1=") + carpeta, QStringLiteral("COM2=/dev/null"),
                 QStringLiteral("COM3=") + QDir(datos.ruta()).filePath(QStringLiteral("no-esta")),
                 QStringLiteral("COM4=") + pty, QStringLiteral("COM5=") + fichero, QStringLiteral("COM6=") + tomado});
    const QStringList esperadas = {QStringLiteral("COM1 No Hay"), QStringLiteral("COM2 No Hay"),
                                   QStringLiteral("COM3 No Hay"), QStringLiteral("COM4 Libre"),
                                   QStringLiteral("COM5 No Hay"), QStringLiteral("COM6 En Uso")};
    const auto lineas = [](QComboBox *lista) {
        QStringList l;
        for (int i = 1; i <= 6 && i < lista->count(); ++i)
            l << lista->itemText(i);
        return l;
    };
    arranca();
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    rig::PanelRig *panel = libro->panelRig();
    ASSERT_NE(panel, nullptr);

    // The rig link: the CAT page, then its link key.
    pantalla::clicReal(panel->catBoton(25));
    ASSERT_TRUE(panel->catBoton(20)->isVisible());
    QStringList cat;
    const bool vistoCat = compuesto::conModal<rig::ConectarCat>(
        libro, [&] { pantalla::clicReal(panel->catBoton(20)); }, [&](rig::ConectarCat *d) {
            pruebas::esperaVentanaQuieta(d);
            cat = lineas(d->puerto());
            d->puerto()->showPopup();
            QTest::qWait(200);
            pruebas::capturaSiSePide(QStringLiteral("ConectarCat-puertos-%1x%2")
                                         .arg(tamanoPantalla().width())
                                         .arg(tamanoPantalla().height()));
            d->puerto()->hidePopup();
            pantalla::clicReal(d->cancelar());
            if (d->isVisible())
                d->close();
        });
    EXPECT_TRUE(vistoCat);
    EXPECT_EQ(cat, esperadas);
    EXPECT_FALSE(motor->CatConectado);

    // The digital settings: the digital page, then Configurar.
    digital::ControlesDigitales *d = libro->digital();
    ASSERT_NE(d, nullptr);
    pantalla::clicReal(panel->catBoton(27));
    QPushButton *configurar = d->botonCat(digital::ControlesDigitales::kConfigurar);
    ASSERT_TRUE(configurar->isVisible() && configurar->isEnabled());
    QStringList dig;
    const bool vistoDig = compuesto::conModal<digital::ConfDig>(
        libro, [&] { pantalla::clicReal(configurar); }, [&](digital::ConfDig *c) {
            pruebas::esperaVentanaQuieta(c);
            dig = lineas(c->puerto());
            pantalla::clicReal(c->cancelarDig());
            if (c->isVisible())
                c->close();
        });
    EXPECT_TRUE(vistoDig);
    EXPECT_EQ(dig, esperadas);
    libro->close();
    delete libro.data();

    // The CW keyer: a contest's log, its keyer panel, Configurar.
    auto *log = logDeConcursoNuevo(QStringLiteral("PUERTOS"));
    ASSERT_NE(log, nullptr);
    pantalla::clicReal(log->botonManipuladorCw());
    QPushButton *configurarCw = log->panelManipuladorCw()->configurar();
    ASSERT_TRUE(configurarCw->isVisible() && configurarCw->isEnabled());
    QStringList cw;
    const bool vistoCw = compuesto::conModal<keying::ConfigCw>(
        log, [&] { pantalla::clicReal(configurarCw); }, [&](keying::ConfigCw *c) {
            pruebas::esperaVentanaQuieta(c);
            cw = lineas(c->puerto());
            pruebas::capturaSiSePide(QStringLiteral("ConfigCw-puertos-%1x%2")
                                         .arg(tamanoPantalla().width())
                                         .arg(tamanoPantalla().height()));
            c->reject();
        });
    EXPECT_TRUE(vistoCw);
    EXPECT_EQ(cw, esperadas);
    log->close();
    close(maestro);
    close(maestroTomado);
}

// The cluster page of the rig panel in the three logging windows, shown
// with its page key: the transverter row reads as a sentence, "de" [from]
// "Mhz. a" [to] "Mhz.", with the note of what the mapping changes under it,
// every text whole and the window as the operator needs it.
TEST_F(Dispositivos, LaFilaDelTransverterSeLeeEnCadaVentana)
{
    arranca();
    const auto revisaPagina = [&](qso::VentanaRegistro *v, const QString &nombre) {
        SCOPED_TRACE(nombre.toStdString());
        rig::PanelRig *panel = v->panelRig();
        ASSERT_NE(panel, nullptr);
        pantalla::clicReal(panel->catBoton(26));
        ASSERT_TRUE(panel->frameMenu(3)->isVisible());
        QWidget *fila = v->controles().panelTransverter;
        ASSERT_TRUE(fila && fila->isVisible());
        QStringList rotulos;
        for (const QLabel *l : fila->findChildren<QLabel *>())
            if (l->isVisible() && l->objectName().isEmpty())
                rotulos << l->text();
        EXPECT_EQ(rotulos, (QStringList{"de", "Mhz. a", "Mhz."}));
        // The sentence goes left to right: the labels and lists in order.
        const QWidget *orden[] = {v->controles().transverterDe, v->controles().transverterA};
        const auto x = [fila](const QWidget *w) { return w->mapTo(fila, QPoint()).x(); };
        const QList<QLabel *> etiquetas = fila->findChildren<QLabel *>();
        const auto etiqueta = [&](const char *t) -> QLabel * {
            for (QLabel *l : etiquetas)
                if (l->text() == QLatin1String(t))
                    return l;
            return nullptr;
        };
        ASSERT_TRUE(etiqueta("de") && etiqueta("Mhz. a") && etiqueta("Mhz."));
        EXPECT_LT(x(etiqueta("de")), x(orden[0]));
        EXPECT_LT(x(orden[0]), x(etiqueta("Mhz. a")));
        EXPECT_LT(x(etiqueta("Mhz. a")), x(orden[1]));
        EXPECT_LT(x(orden[1]), x(etiqueta("Mhz.")));
        const QLabel *nota = fila->findChild<QLabel *>(QStringLiteral("NotaTransverter"));
        ASSERT_NE(nota, nullptr);
        EXPECT_TRUE(nota->isVisible());
        EXPECT_TRUE(nota->text().contains(QStringLiteral("Cluster")));
        const QStringList fallos = pantalla::revisa(v, nombre + QStringLiteral("-cluster"));
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    };

    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    revisaPagina(libro, QStringLiteral("FLibroG"));
    libro->close();
    delete libro.data();

    QPointer<nets::FQsos> ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas.data(), nullptr);
    revisaPagina(ruedas, QStringLiteral("FQsos"));
    ruedas->close();
    delete ruedas.data();

    auto *log = logDeConcursoNuevo(QStringLiteral("TRANSVERTER"));
    ASSERT_NE(log, nullptr);
    revisaPagina(log, QStringLiteral("FLogConcurso"));
    log->close();
}

// The country panel of each logging window keeps the rig's frequency, mode
// and VFO in view whatever page the rig panel shows, following the rig, and
// the window still fits the screen with them.
TEST_F(Dispositivos, ElPanelDelPaisMuestraLaFrecuenciaElModoYElVfoDelEquipo)
{
    simrig::SimuladorRig equipo(simrig::Modelo::Kenwood);   // VFO A 14.200.000 USB
    if (!equipo.abierto())
        GTEST_SKIP() << "no pseudo-terminal";
    mapaPuertos({QStringLiteral("COM1=") + equipo.dispositivo()});
    eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"), 1);
    arranca();
    const auto revisaCopias = [&](qso::VentanaRegistro *v, const QString &nombre) {
        SCOPED_TRACE(nombre.toStdString());
        rig::PanelRig *panel = v->panelRig();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo && motor->ListaComandosCat.isEmpty(); }, 8000));
        QWidget *pais = v->controles().panelDxcc;
        ASSERT_TRUE(pais && pais->isVisible());
        const auto copias = [&] {
            QStringList t;
            for (const char *n : {"CatDisplay_6", "CatDisplay_10", "CatDisplay_11"}) {
                const auto *c = pais->findChild<QLineEdit *>(QLatin1String(n));
                t << (c && c->isVisible() ? c->text() : QStringLiteral("(no se ve)"));
            }
            return t;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return copias() == QStringList({"14.200.000", "USB", "VFO A"}); }, 5000))
            << copias().join(QLatin1Char(' ')).toStdString();
        // The rig page in view, as the link opened it: the window it widened
        // is still on the screen.
        ASSERT_TRUE(panel->frameMenu(2)->isVisible());
        pruebas::esperaVentanaQuieta(v);
        const QRect libre = v->screen()->availableGeometry();
        EXPECT_TRUE(libre.contains(v->frameGeometry())) << nombre.toStdString() << " " << v->frameGeometry().x() << ","
                                                        << v->frameGeometry().y() << " " << v->frameGeometry().width()
                                                        << "x" << v->frameGeometry().height();
        // On the bearing page the rig page is hidden: the copies follow the dial.
        pantalla::clicReal(panel->catBoton(24));
        ASSERT_TRUE(panel->frameMenu(1)->isVisible());
        ASSERT_FALSE(panel->catDisplay(0)->isVisible());
        equipo.giraDial(7074000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return copias().value(0) == QLatin1String("07.074.000"); }, 8000))
            << copias().join(QLatin1Char(' ')).toStdString();
        for (const char *n : {"CatDisplay_6", "CatDisplay_10", "CatDisplay_11"}) {
            if (const auto *c = pais->findChild<QLineEdit *>(QLatin1String(n))) {
                EXPECT_EQ(pruebas::textoCabe(c, c->text()).toStdString(), "") << n;
            }
        }
        const QStringList fallos = pantalla::revisa(v, nombre + QStringLiteral("-copiasCat"));
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
        equipo.giraDial(14200000);
        v->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor->CatConectado; }, 5000));
    };

    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    revisaCopias(libro, QStringLiteral("FLibroG"));
    delete libro.data();

    QPointer<nets::FQsos> ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas.data(), nullptr);
    revisaCopias(ruedas, QStringLiteral("FQsos"));
    delete ruedas.data();

    auto *log = logDeConcursoNuevo(QStringLiteral("COPIAS"));
    ASSERT_NE(log, nullptr);
    revisaCopias(log, QStringLiteral("FLogConcurso"));
}

// "ConectarCAT" has a fixed border: the window manager offers neither
// resizing nor maximising it, and with the longest notes (a KENWOOD) or the
// ICOM address in view nothing of it is cut.
TEST_F(Dispositivos, ElDialogoDelEquipoTieneBordeFijo)
{
    eligeEquipo(QStringLiteral("Sin CAT"), QString(), 0);
    arranca();
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    rig::PanelRig *panel = libro->panelRig();
    pantalla::clicReal(panel->catBoton(25));
    QStringList faltas;
    ASSERT_TRUE(compuesto::conModal<rig::ConectarCat>(libro, [&] { pantalla::clicReal(panel->catBoton(20)); },
                                                      [&](rig::ConectarCat *d) {
        pruebas::esperaVentanaQuieta(d);
        faltas << pantalla::faltasDeBordeFijo(d);
        for (const char *marca : {"KENWOOD", "ICOM"}) {
            d->marca()->setCurrentIndex(d->marca()->findText(QLatin1String(marca)));
            d->MarcaClick();
            d->modelo()->setCurrentIndex(0);
            d->ModeloClick();
            faltas << pantalla::revisa(d, QStringLiteral("ConectarCat-") + QLatin1String(marca));
        }
        d->CancelarClick();
    }));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}
