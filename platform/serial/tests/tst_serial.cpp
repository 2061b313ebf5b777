#include "platform/serial/ControladoresTty.h"
#include "platform/serial/PuertoDescriptor.h"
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

#include <csignal>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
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
    // Other programs hold /dev/null open: no process is looked at here.
    const QString sinProcesos = QDir(dir.path()).filePath(QStringLiteral("procesos"));
    RegistroPuertos r(dir.path(), {}, SistemaTty{tabla, atributos, sinProcesos});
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
                             SistemaTty{QDir(dir.path()).filePath(QStringLiteral("no")), atributos, sinProcesos});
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

namespace {

// Another program holding a device: a child process that opens it (and,
// when asked, puts a file lock on it) and waits until it is ended.
class OtroPrograma {
public:
    OtroPrograma(const QString &dispositivo, bool cerrojo)
    {
        int listo[2];
        if (pipe(listo) != 0)
            return;
        const QByteArray ruta = QFile::encodeName(dispositivo);
        pid_ = fork();
        if (pid_ == 0) {
            // Only calls that are safe after fork until the child ends.
            close(listo[0]);
            const int fd = open(ruta.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            const char hecho = fd >= 0 && (!cerrojo || flock(fd, LOCK_EX | LOCK_NB) == 0) ? '1' : '0';
            (void)!write(listo[1], &hecho, 1);
            for (;;)
                pause();
        }
        close(listo[1]);
        char hecho = '0';
        if (pid_ > 0 && read(listo[0], &hecho, 1) == 1)
            listo_ = hecho == '1';
        close(listo[0]);
    }
    ~OtroPrograma() { termina(); }
    bool listo() const { return listo_; }
    void termina()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool listo_ = false;
};

void escribe(const QString &fichero, const QByteArray &contenido)
{
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

} // namespace

// A port another program holds is " En Uso" in every list, told without
// opening it: a descriptor another process has open on the device, a file
// lock on the device, or a lock file named after the device a link of the
// map leads to. A pty nobody holds is free; so is one whose holder has
// ended, and one whose lock file names a process that no longer runs.
TEST(RegistroPuertos, UnPuertoQueTieneOtroProgramaEstaEnUso)
{
    QTemporaryDir dir, bloqueos, soloCerrojos;
    // A view of the processes with the kernel's lock table and no process:
    // what it finds comes from the table alone.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/locks"), QDir(soloCerrojos.path()).filePath(QStringLiteral("locks"))));
    const qint64 muerto = [] {
        // A process that has ended: its pid runs no more.
        const pid_t p = fork();
        if (p == 0)
            _exit(0);
        waitpid(p, nullptr, 0);
        return qint64(p);
    }();
    struct Caso {
        const char *nombre;
        bool otro, cerrojo;         // a child holds the device, with a file lock
        bool soloTabla;             // the processes' descriptors are not looked at
        const char *bloqueo;        // lock file: "destino" (the link's device name), "dev" (its /dev path), "" none
        qint64 pidBloqueo;          // 0: this process (a live one)
        const char *contenido;      // "%1" for the pid; "" for the pid alone
        const char *esperado;
    };
    const Caso casos[] = {
        {"nadie", false, false, false, "", 0, "", "Libre"},
        {"un descriptor abierto", true, false, false, "", 0, "", "En Uso"},
        {"un cerrojo en el dispositivo", true, true, true, "", 0, "", "En Uso"},
        {"el descriptor sin mirar los procesos", true, false, true, "", 0, "", "Libre"},
        {"bloqueo con el nombre del destino", false, false, false, "destino", 0, "", "En Uso"},
        {"bloqueo con la ruta bajo /dev", false, false, false, "dev", 0, "", "En Uso"},
        {"bloqueo de Qt de un proceso vivo", false, false, false, "dev", 0, "%1\nkz40\nequipo\n", "En Uso"},
        {"bloqueo de un proceso acabado", false, false, false, "destino", -1, "", "Libre"},
        {"bloqueo de Qt de un proceso acabado", false, false, false, "dev", -1, "%1\nkz40\nequipo\n", "Libre"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Pty pty;
        ASSERT_FALSE(pty.esclavo.isEmpty());
        // COM3 is a link to the device, as udev makes them.
        const QString enlace = QDir(dir.path()).filePath(QStringLiteral("radio"));
        QFile::remove(enlace);
        ASSERT_TRUE(QFile::link(pty.esclavo, enlace));
        for (const QString &f : QDir(bloqueos.path()).entryList(QDir::Files))
            QFile::remove(QDir(bloqueos.path()).filePath(f));
        if (*c.bloqueo) {
            const QString nombre = QLatin1String(c.bloqueo) == QLatin1String("destino")
                                       ? QFileInfo(pty.esclavo).fileName()
                                       : pty.esclavo.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
            const qint64 pid = c.pidBloqueo < 0 ? muerto : qint64(getpid());
            const QByteArray texto = *c.contenido ? QString::fromLatin1(c.contenido).arg(pid).toLatin1()
                                                  : QByteArray::number(pid).rightJustified(10, ' ') + '\n';
            escribe(QDir(bloqueos.path()).filePath(QStringLiteral("LCK..") + nombre), texto);
        }
        std::unique_ptr<OtroPrograma> otro;
        if (c.otro) {
            otro = std::make_unique<OtroPrograma>(pty.esclavo, c.cerrojo);
            ASSERT_TRUE(otro->listo());
        }
        SistemaTty sistema;
        if (c.soloTabla)
            sistema.procesos = soloCerrojos.path();
        RegistroPuertos r(dir.path(), {bloqueos.path()}, sistema);
        r.asigna(3, enlace);
        EXPECT_EQ(r.estado(3), QLatin1String(c.esperado));
        if (otro) {
            otro->termina();
            EXPECT_EQ(r.estado(3), QStringLiteral("Libre")) << "once the other program has ended";
        }
    }
}

// Every way the program opens a port sets both lines at once: the ones asked
// low go down first (the open raised them), then the ones asked high.
TEST(Puerto, AlAbrirQuedaCadaLineaComoSePide)
{
    struct Caso { Lineas lineas; QList<QString> historia; };
    const Caso casos[] = {
        {{false, false}, {"abre", "DTR=0", "RTS=0"}},
        {{true, false}, {"abre", "RTS=0", "DTR=1"}},
        {{false, true}, {"abre", "DTR=0", "RTS=1"}},
        {{true, true}, {"abre", "DTR=1", "RTS=1"}},
    };
    for (const Caso &c : casos) {
        PuertoFalso p;
        ASSERT_TRUE(p.abreConLineas(Ajustes{}, c.lineas, nullptr));
        EXPECT_EQ(p.historia, c.historia);
        EXPECT_EQ(p.dtr, c.lineas.dtr);
        EXPECT_EQ(p.rts, c.lineas.rts);
    }
    PuertoFalso falla;
    falla.fallo = QStringLiteral("ocupado");
    QString error;
    EXPECT_FALSE(falla.abreConLineas(Ajustes{}, {true, false}, &error));
    EXPECT_EQ(error, QStringLiteral("ocupado"));
    EXPECT_TRUE(falla.historia.isEmpty());
}

// The keyer's port: the device's own descriptor, lines moved by ioctl. A pty
// has no modem lines: the line changes are refused and the port stays usable.
TEST(PuertoDescriptor, UnPtyAbreEscribeYLee)
{
    int maestro = -1;
    const QString esclavo = abrePty(maestro);
    ASSERT_FALSE(esclavo.isEmpty());
    {
        PuertoDescriptor p(esclavo);
        QString error;
        ASSERT_TRUE(p.abreConLineas(*Ajustes::lee(QStringLiteral("19200,N,8,1")), {}, &error)) << error.toStdString();
        RegistroPuertos r;
        r.asigna(5, esclavo);
        EXPECT_EQ(r.estado(5), QStringLiteral("En Uso"));
        EXPECT_FALSE(p.ponDtr(true));
        EXPECT_TRUE(p.abierto());
        EXPECT_TRUE(p.escribe("AAAA"));
        char buf[16] = {};
        fcntl(maestro, F_SETFL, O_NONBLOCK);
        QElapsedTimer t;
        t.start();
        ssize_t n = 0;
        while (n <= 0 && t.elapsed() < 2000)
            n = read(maestro, buf, sizeof buf);
        EXPECT_EQ(QByteArray(buf, int(std::max<ssize_t>(n, 0))), QByteArray("AAAA"));
        ASSERT_EQ(write(maestro, "OK", 2), 2);
        QByteArray leido;
        t.restart();
        while (leido.size() < 2 && t.elapsed() < 2000)
            leido += p.lee();
        EXPECT_EQ(leido, QByteArray("OK"));
        p.cierra();
        EXPECT_FALSE(p.abierto());
        EXPECT_EQ(r.estado(5), QStringLiteral("Libre"));
    }
    PuertoDescriptor ausente(QStringLiteral("/dev/no-existe-kz40"));
    QString error;
    EXPECT_FALSE(ausente.abre(Ajustes{}, &error));
    EXPECT_FALSE(error.isEmpty());
    close(maestro);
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
