#include "platform/serial/ControladoresTty.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace serie;

namespace {

// A pseudo-terminal: its master's descriptor and the device a port opens.
QString abrePty(int &maestro)
{
    maestro = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0)
        return {};
    return QString::fromLocal8Bit(ptsname(maestro));
}

} // namespace

TEST(Ajustes, LeeElTextoDeAjustes)
{
    struct Caso { const char *texto; int control; bool valido; };
    const Caso casos[] = {
        {"9600,N,8,1", 0, true}, {"4800,E,7,2", 2, true}, {"19200,s,8,1.5", 3, true},
        {"9600,N,8", 0, false}, {"abc,N,8,1", 0, false}, {"9600,X,8,1", 0, false},
        {"9600,N,9,1", 0, false}, {"9600,N,8,3", 0, false}, {"9600,N,8,1", 4, false},
    };
    for (const Caso &c : casos) {
        const auto a = Ajustes::lee(QString::fromLatin1(c.texto), c.control);
        EXPECT_EQ(a.has_value(), c.valido) << c.texto;
    }
    const auto a = *Ajustes::lee(QStringLiteral("4800,E,7,2"), 2);
    EXPECT_EQ(a.baudios, 4800);
    EXPECT_EQ(a.paridad, 'E');
    EXPECT_EQ(a.bits, 7);
    EXPECT_EQ(a.bitsParada, QStringLiteral("2"));
    EXPECT_EQ(a.control, Control::RtsCts);
    // Start bit, data, parity and stop bits: what one character takes on the line.
    EXPECT_EQ(a.bitsPorCaracter(), 11.0);
    EXPECT_EQ(Ajustes::lee(QStringLiteral("4800,N,8,2"))->bitsPorCaracter(), 11.0);
    EXPECT_EQ(Ajustes::lee(QStringLiteral("9600,N,8,1"))->bitsPorCaracter(), 10.0);
    EXPECT_EQ(Ajustes::lee(QStringLiteral("1200,O,7,1.5"))->bitsPorCaracter(), 10.5);
}

TEST(RegistroPuertos, FicheroDeLaCarpetaYValoresPorDefecto)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(RegistroPuertos::kFichero));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# puertos\nCOM3 = /dev/ttyUSB0  # la radio\ncom16=/dev/pts/9\nCOM17=/dev/x\nbasura\n");
    f.close();
    const RegistroPuertos r(dir.path());
    EXPECT_EQ(r.dispositivo(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(r.dispositivo(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(r.dispositivo(16), QStringLiteral("/dev/pts/9"));
    EXPECT_EQ(r.dispositivo(17), QString());
    EXPECT_EQ(r.dispositivo(0), QString());
}

namespace {

// A pseudo-terminal that lives as long as the object: the stand-in for a
// serial port in the probe's tests.
struct Pty {
    Pty() { esclavo = abrePty(maestro); }
    ~Pty()
    {
        if (maestro >= 0)
            close(maestro);
    }
    int maestro = -1;
    QString esclavo;
};

} // namespace

TEST(RegistroPuertos, SondeoSinAbrir)
{
    QTemporaryDir dir, bloqueos;
    RegistroPuertos r(dir.path(), {bloqueos.path()});
    Pty libre, otro;
    ASSERT_FALSE(libre.esclavo.isEmpty());
    ASSERT_FALSE(otro.esclavo.isEmpty());
    r.asigna(1, libre.esclavo);
    r.asigna(2, otro.esclavo);
    r.asigna(3, QDir(dir.path()).filePath(QStringLiteral("ttyNada")));
    EXPECT_EQ(r.estado(1), QStringLiteral("Libre"));
    EXPECT_EQ(r.estado(3), QStringLiteral("No Hay"));
    EXPECT_EQ(r.estado(20), QStringLiteral("No Hay"));

    // Another program's lock file, with a live pid (ours) and with a dead one.
    QFile lck(QDir(bloqueos.path()).filePath(QStringLiteral("LCK..") + QFileInfo(otro.esclavo).fileName()));
    ASSERT_TRUE(lck.open(QIODevice::WriteOnly));
    lck.write(QByteArray::number(qint64(getpid())));
    lck.close();
    EXPECT_EQ(r.estado(2), QStringLiteral("En Uso"));
    ASSERT_TRUE(lck.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lck.write("999999999");
    lck.close();
    EXPECT_EQ(r.estado(2), QStringLiteral("Libre"));

    RegistroPuertos::marcaEnUso(libre.esclavo, true);
    EXPECT_EQ(r.estado(1), QStringLiteral("En Uso"));
    RegistroPuertos::marcaEnUso(libre.esclavo, false);
    EXPECT_EQ(r.estado(1), QStringLiteral("Libre"));
}

// What is no serial line is no port to use, whatever the map names: only a
// serial device the operator may read and write is "Libre".
TEST(RegistroPuertos, LoQueNoEsUnaLineaSerieNoHay)
{
    QTemporaryDir dir;
    Pty pty;
    ASSERT_FALSE(pty.esclavo.isEmpty());
    const QString carpeta = QDir(dir.path()).filePath(QStringLiteral("carpeta"));
    const QString fichero = QDir(dir.path()).filePath(QStringLiteral("ttyFichero"));
    const QString enlace = QDir(dir.path()).filePath(QStringLiteral("radio"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(pty.esclavo, enlace));
    struct Caso {
        QString dispositivo;
        const char *estado;
    };
    const Caso casos[] = {
        {carpeta, "No Hay"},     {QStringLiteral("/dev/null"), "No Hay"},
        {fichero, "No Hay"},     {QDir(dir.path()).filePath(QStringLiteral("nada")), "No Hay"},
        {pty.esclavo, "Libre"},  {enlace, "Libre"},
        {QStringLiteral("/dev/tty"), "No Hay"},   // the controlling terminal, not a line
    };
    RegistroPuertos r(dir.path(), {});
    for (const Caso &c : casos) {
        r.asigna(1, c.dispositivo);
        EXPECT_EQ(r.estado(1), QLatin1String(c.estado)) << c.dispositivo.toStdString();
    }
    // A line the operator's user may not read and write cannot open (root may).
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(QFile::encodeName(pty.esclavo).constData(), 0), 0);
        r.asigna(1, pty.esclavo);
        EXPECT_EQ(r.estado(1), QStringLiteral("No Hay"));
    }
}

// The kernel's table says which devices are lines, and a serial port whose
// type the kernel gives as 0 has no UART behind it: /dev/null stands in for
// such a port here, in a table that calls its major number serial.
TEST(RegistroPuertos, UnPuertoSinUartNoHay)
{
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    const unsigned mayor = major(st.st_rdev), menor = minor(st.st_rdev);
    QTemporaryDir dir;
    const QString tabla = QDir(dir.path()).filePath(QStringLiteral("drivers"));
    QFile t(tabla);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QStringLiteral("serial               /dev/ttyS       %1 %2-%3 serial\n").arg(mayor).arg(menor).arg(menor + 3)
                .toLatin1());
    t.close();
    const QString atributos = QDir(dir.path()).filePath(QStringLiteral("char"));
    const QString tipo = QDir(atributos).filePath(QStringLiteral("%1:%2/type").arg(mayor).arg(menor));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tipo).path()));
    RegistroPuertos r(dir.path(), {}, SistemaTty{tabla, atributos});
    r.asigna(1, QStringLiteral("/dev/null"));
    EXPECT_EQ(r.estado(1), QStringLiteral("Libre")) << "no type: nothing says there is no UART";
    for (const char *valor : {"0\n", "4\n"}) {
        QFile f(tipo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(valor);
        f.close();
        EXPECT_EQ(r.estado(1), QLatin1String(valor[0] == '0' ? "No Hay" : "Libre")) << valor;
    }
    // Without a table to read, a character device is not refused for it; its type still counts.
    {
        QFile f(tipo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("0\n");
    }
    RegistroPuertos sinTabla(dir.path(), {},
                             SistemaTty{QDir(dir.path()).filePath(QStringLiteral("no")), atributos});
    sinTabla.asigna(1, QStringLiteral("/dev/null"));
    EXPECT_EQ(sinTabla.estado(1), QStringLiteral("No Hay")) << "type 0";
    ASSERT_TRUE(QFile::remove(tipo));
    EXPECT_EQ(sinTabla.estado(1), QStringLiteral("Libre"));
}

TEST(ControladoresTty, LeeLaTablaDelNucleo)
{
    const ControladoresTty t = ControladoresTty::lee(QStringLiteral(
        "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
        "/dev/ptmx            /dev/ptmx       5       2 system\n"
        "usb serial           /dev/ttyUSB   188 0-511 serial\n"
        "serial_8250          /dev/ttyS       4      64 serial\n"
        "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
        "pty_master           /dev/ptm      128 0-1048575 pty:master\n"
        "unknown              /dev/tty        4 1-63 console\n"
        "raro                 /dev/x          7 9-3 serial\n"
        "raro                 /dev/x          x 1 serial\n"
        "corta serial\n"
        "enorme               /dev/y 99999999999 1 serial\n"));
    EXPECT_TRUE(t.leida());
    struct Caso {
        unsigned mayor, menor;
        bool serie;
    };
    const Caso casos[] = {{5, 0, false},   {5, 2, false},   {188, 0, true},   {188, 511, true}, {188, 512, false},
                          {4, 64, true},   {4, 65, false},  {4, 1, false},    {136, 7, true},   {128, 7, false},
                          {7, 5, false},   {7, 9, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(t.esLineaSerie(c.mayor, c.menor), c.serie) << c.mayor << ":" << c.menor;
    EXPECT_FALSE(ControladoresTty::delFichero(QStringLiteral("/no/existe")).leida());
    // The kernel's own table, read as the probe reads it, knows our pseudo-terminals.
    const ControladoresTty sistema = ControladoresTty::delFichero(QStringLiteral("/proc/tty/drivers"));
    Pty pty;
    struct stat st {};
    ASSERT_FALSE(pty.esclavo.isEmpty());
    ASSERT_EQ(stat(QFile::encodeName(pty.esclavo).constData(), &st), 0);
    if (sistema.leida()) {
        EXPECT_TRUE(sistema.esLineaSerie(major(st.st_rdev), minor(st.st_rdev)));
    }
}

TEST(RegistroPuertos, UnAdaptadorDesenchufadoYVueltoAEnchufarQuedaLibre)
{
    // COM4 is a link to the adapter's device, as udev makes them: the device
    // goes while the port is open and comes back under the same name.
    QTemporaryDir dir;
    const QString adaptador = QDir(dir.path()).filePath(QStringLiteral("ttyUSB0"));
    const QString enlace = QDir(dir.path()).filePath(QStringLiteral("radio"));
    std::unique_ptr<Pty> linea;
    auto enchufa = [&] {
        linea = std::make_unique<Pty>();
        return !linea->esclavo.isEmpty() && QFile::link(linea->esclavo, adaptador);
    };
    ASSERT_TRUE(enchufa());
    ASSERT_TRUE(QFile::link(adaptador, enlace));
    RegistroPuertos r(dir.path(), {});
    r.asigna(4, enlace);
    r.asigna(5, adaptador);

    RegistroPuertos::marcaEnUso(enlace, true);
    EXPECT_EQ(r.estado(4), QStringLiteral("En Uso"));
    EXPECT_EQ(r.estado(5), QStringLiteral("En Uso")) << "the same device by its own name";
    ASSERT_TRUE(QFile::remove(adaptador));   // unplugged
    linea.reset();
    EXPECT_EQ(r.estado(4), QStringLiteral("No Hay"));
    RegistroPuertos::marcaEnUso(enlace, false);   // the program lets the port go
    ASSERT_TRUE(enchufa());                       // plugged in again
    EXPECT_EQ(r.estado(4), QStringLiteral("Libre"));
    EXPECT_EQ(r.estado(5), QStringLiteral("Libre"));
}

TEST(PuertoFalso, GuardaEscriturasYLineas)
{
    PuertoFalso p;
    EXPECT_FALSE(p.escribe("x"));
    ASSERT_TRUE(p.abre(Ajustes{}, nullptr));
    p.sinLineas = true;
    EXPECT_FALSE(p.ponDtr(true));
    EXPECT_TRUE(p.escribe("FA;"));
    EXPECT_EQ(p.escritos, QList<QByteArray>{"FA;"});
    EXPECT_EQ(p.lineas, QList<QString>{QStringLiteral("DTR=1")});
    int avisos = 0;
    QObject::connect(&p, &Puerto::datos, [&] { ++avisos; });
    p.recibe("FA0001;");
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(p.lee(), QByteArray("FA0001;"));
    EXPECT_TRUE(p.lee().isEmpty());
    p.fallo = QStringLiteral("no");
    QString error;
    EXPECT_FALSE(p.abre(Ajustes{}, &error));
    EXPECT_EQ(error, QStringLiteral("no"));
}

// A real device: a pseudo-terminal, which has no modem lines.
TEST(PuertoQt, UnPtyAbreEscribeYLeeAunqueRechaceLasLineas)
{
    int maestro = -1;
    const QString esclavo = abrePty(maestro);
    ASSERT_FALSE(esclavo.isEmpty());
    {
        PuertoQt p(esclavo);
        QString error;
        ASSERT_TRUE(p.abre(*Ajustes::lee(QStringLiteral("9600,N,8,1")), &error)) << error.toStdString();
        RegistroPuertos r;
        r.asigna(5, esclavo);
        EXPECT_EQ(r.estado(5), QStringLiteral("En Uso"));
        p.ponDtr(true);   // refused or not, the port stays usable
        p.ponRts(false);
        EXPECT_TRUE(p.abierto());
        EXPECT_TRUE(p.escribe("IF;"));
        QCoreApplication::processEvents();
        char buf[16] = {};
        QElapsedTimer t;
        t.start();
        ssize_t n = 0;
        fcntl(maestro, F_SETFL, O_NONBLOCK);
        while (n <= 0 && t.elapsed() < 2000) {
            QCoreApplication::processEvents();
            n = read(maestro, buf, sizeof buf);
        }
        EXPECT_EQ(QByteArray(buf, int(n)), QByteArray("IF;"));
        ASSERT_EQ(write(maestro, "FA1;", 4), 4);
        QByteArray leido;
        t.restart();
        while (leido.size() < 4 && t.elapsed() < 2000) {
            QCoreApplication::processEvents();
            leido += p.lee();
        }
        EXPECT_EQ(leido, QByteArray("FA1;"));
        p.cierra();
        EXPECT_FALSE(p.abierto());
    }
    close(maestro);
}

// The other end of a pty closes while the port is open, as a USB adapter
// pulled out: the port closes itself, says so once, and is no longer taken.
TEST(PuertoQt, ElOtroExtremoCerradoCierraElPuertoYLoDice)
{
    int maestro = -1;
    const QString esclavo = abrePty(maestro);
    ASSERT_FALSE(esclavo.isEmpty());
    QTemporaryDir dir;
    const QString enlace = QDir(dir.path()).filePath(QStringLiteral("radio"));
    ASSERT_TRUE(QFile::link(esclavo, enlace));
    PuertoQt p(enlace);
    ASSERT_TRUE(p.abre(*Ajustes::lee(QStringLiteral("4800,N,8,2")), nullptr));
    RegistroPuertos r(dir.path(), {});
    r.asigna(1, enlace);
    EXPECT_EQ(r.estado(1), QStringLiteral("En Uso"));
    QStringList motivos;
    QObject::connect(&p, &Puerto::perdido, [&](const QString &m) { motivos << m; });
    EXPECT_TRUE(p.escribe("FA;"));
    close(maestro);
    QElapsedTimer t;
    t.start();
    while (motivos.isEmpty() && t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(motivos.size(), 1) << "within a second";
    EXPECT_FALSE(motivos.first().isEmpty());
    EXPECT_FALSE(p.abierto());
    EXPECT_FALSE(p.escribe("FA;"));
    // Nothing more is announced while the loop runs on.
    t.restart();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(motivos.size(), 1);
    EXPECT_NE(r.estado(1), QStringLiteral("En Uso"));
}

TEST(PuertoQt, UnDispositivoQueNoExisteDaLaRazon)
{
    PuertoQt p(QStringLiteral("/dev/no-existe-kz40"));
    QString error;
    EXPECT_FALSE(p.abre(Ajustes{}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(p.abierto());
}
