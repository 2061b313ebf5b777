#include "platform/serial/RegistroPuertos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace serie {

namespace {

// Each device held open: the path it was opened by and the device that path
// named then. A device that has gone (an unplugged adapter, a pty whose other
// end closed) no longer resolves, so it is unmarked by the path it was opened by.
struct Abierto {
    QString ruta, canonica;
};

QList<Abierto> &enUso()
{
    static QList<Abierto> s;
    return s;
}

// The names another program may give its lock file for the device at
// `ruta`: "LCK.." and the device's name ("ttyUSB0"), or its path under /dev
// with "/" as "_" ("pts_5"), for the path the map gives and for the device a
// link there leads to; and the form by numbers, "LCK.MMM.mmm", the device's
// major and minor.
QStringList nombresBloqueo(const QString &ruta)
{
    QStringList nombres;
    auto anade = [&nombres](const QString &camino) {
        if (camino.isEmpty())
            return;
        const QString n = QStringLiteral("LCK..") + QFileInfo(camino).fileName();
        if (!nombres.contains(n))
            nombres << n;
        if (camino.startsWith(QLatin1String("/dev/"))) {
            const QString d = QStringLiteral("LCK..") + camino.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
            if (!nombres.contains(d))
                nombres << d;
        }
    };
    anade(ruta);
    anade(QFileInfo(ruta).canonicalFilePath());
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISCHR(st.st_mode))
        nombres << QString::asprintf("LCK.%03u.%03u", major(st.st_rdev), minor(st.st_rdev));
    return nombres;
}

// A lock file whose process still runs. The pid is the file's first line as
// text (UUCP and Qt's lock files alike), or four bytes of binary (the oldest
// form); a lock that tells no pid still means someone holds the port.
bool bloqueado(const QString &dispositivo, const QStringList &carpetas)
{
    const QStringList nombres = nombresBloqueo(dispositivo);
    for (const QString &carpeta : carpetas)
        for (const QString &nombre : nombres) {
            QFile f(QDir(carpeta).filePath(nombre));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray contenido = f.read(256);
            bool ok = false;
            qint64 pid = QString::fromLatin1(contenido.split('\n').value(0)).trimmed().toLongLong(&ok);
            if (!ok && contenido.size() == 4) {
                qint32 binario = 0;
                std::memcpy(&binario, contenido.constData(), 4);
                pid = binario;
                ok = true;
            }
            if (!ok || pid <= 0)
                return true;
            if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
                return true;
        }
    return false;
}

bool soloDigitos(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

// A file lock on the inode `ino` of the file system `dev` in the kernel's
// table ("1: FLOCK  ADVISORY  WRITE 1234 00:05:321 0 EOF": the pid, then
// the file system's major and minor numbers in hexadecimal and the inode),
// held by a process other than this one.
bool conCerrojo(const QString &tabla, dev_t dev, ino_t ino)
{
    QFile f(tabla);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 propio = ::getpid();
    // A file of /proc tells no size: read to its end, not to the size it gives.
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (const QByteArray &linea : lineas) {
        const QStringList t = QString::fromLatin1(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 1; i < t.size(); ++i) {
            const QStringList partes = t[i].split(QLatin1Char(':'));
            if (partes.size() != 3)
                continue;
            bool okMayor = false, okMenor = false, okIno = false, okPid = false;
            const uint mayor = partes[0].toUInt(&okMayor, 16), menor = partes[1].toUInt(&okMenor, 16);
            const qulonglong inodo = partes[2].toULongLong(&okIno);
            const qint64 pid = t[i - 1].toLongLong(&okPid);
            if (okMayor && okMenor && okIno && okPid && mayor == major(dev) && menor == minor(dev) && inodo == ino
                && pid != propio)
                return true;
        }
    }
    return false;
}

} // namespace

bool RegistroPuertos::tomadoPorOtro(const QString &d) const
{
    struct stat dispositivo {};
    if (::stat(QFile::encodeName(d).constData(), &dispositivo) != 0)
        return false;
    if (conCerrojo(QDir(sistema_.procesos).filePath(QStringLiteral("locks")), dispositivo.st_dev, dispositivo.st_ino))
        return true;
    // Each descriptor another process holds: the file it leads to.
    const QString propio = QString::number(::getpid());
    const QDir procesos(sistema_.procesos);
    for (const QString &pid : procesos.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!soloDigitos(pid) || pid == propio)
            continue;
        const QDir fds(procesos.filePath(pid + QStringLiteral("/fd")));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat st {};
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &st) == 0 && S_ISCHR(st.st_mode)
                && st.st_rdev == dispositivo.st_rdev)
                return true;
        }
    }
    return false;
}

RegistroPuertos::RegistroPuertos(const QString &carpetaDatos, QStringList bloqueos, SistemaTty sistema)
    : bloqueos_(std::move(bloqueos)), sistema_(std::move(sistema))
{
    QFile f(QDir(carpetaDatos).filePath(kFichero));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd()) {
        QString linea = in.readLine();
        const int comentario = linea.indexOf(QLatin1Char('#'));
        if (comentario >= 0)
            linea.truncate(comentario);
        const int igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString com = linea.left(igual).trimmed().toUpper();
        if (!com.startsWith(QLatin1String("COM")))
            continue;
        bool ok = false;
        const int n = com.mid(3).toInt(&ok);
        if (ok)
            asigna(n, linea.mid(igual + 1).trimmed());
    }
}

QString RegistroPuertos::dispositivo(int numero) const
{
    if (numero < 1 || numero > kPuertos)
        return {};
    return mapa_.value(numero, QStringLiteral("/dev/ttyS%1").arg(numero - 1));
}

void RegistroPuertos::asigna(int numero, const QString &dispositivo)
{
    if (numero >= 1 && numero <= kPuertos && !dispositivo.isEmpty())
        mapa_.insert(numero, dispositivo);
}

QString RegistroPuertos::estado(int numero) const
{
    const QString d = dispositivo(numero);
    if (d.isEmpty() || !QFileInfo::exists(d) || !esLineaSerie(d))
        return QStringLiteral("No Hay");
    const QString canonica = QFileInfo(d).canonicalFilePath();
    const bool abierto = std::any_of(enUso().cbegin(), enUso().cend(),
                                     [&](const Abierto &a) { return a.canonica == canonica; });
    if (abierto || bloqueado(d, bloqueos_) || tomadoPorOtro(d))
        return QStringLiteral("En Uso");
    return QStringLiteral("Libre");
}

bool RegistroPuertos::esLineaSerie(const QString &d) const
{
    struct stat st {};
    if (::stat(QFile::encodeName(d).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    if (!controladores_)
        controladores_ = ControladoresTty::delFichero(sistema_.controladores);
    const unsigned mayor = major(st.st_rdev), menor = minor(st.st_rdev);
    // Without the table (no /proc) a character device is given the benefit of the doubt.
    if (controladores_->leida() && !controladores_->esLineaSerie(mayor, menor))
        return false;
    // A serial port the kernel knows has no UART behind it (type 0) cannot open.
    QFile tipo(QDir(sistema_.atributos).filePath(QStringLiteral("%1:%2/type").arg(mayor).arg(menor)));
    if (tipo.open(QIODevice::ReadOnly) && tipo.read(16).trimmed() == "0")
        return false;
    return ::access(QFile::encodeName(d).constData(), R_OK | W_OK) == 0;
}

void RegistroPuertos::marcaEnUso(const QString &dispositivo, bool uso)
{
    QList<Abierto> &l = enUso();
    if (uso) {
        const QString c = QFileInfo(dispositivo).canonicalFilePath();
        l.append(Abierto{dispositivo, c.isEmpty() ? dispositivo : c});
        return;
    }
    const auto i = std::find_if(l.begin(), l.end(), [&](const Abierto &a) { return a.ruta == dispositivo; });
    if (i != l.end())
        l.erase(i);
}


} // namespace serie
