#include "platform/serial/RegistroPuertos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <cerrno>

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

// A lock file "LCK..<name>" whose process still runs (UUCP style: the pid as text).
bool bloqueado(const QString &dispositivo, const QStringList &carpetas)
{
    const QString nombre = QStringLiteral("LCK..") + QFileInfo(dispositivo).fileName();
    for (const QString &carpeta : carpetas) {
        QFile f(QDir(carpeta).filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const qint64 pid = QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0)
            return true;   // a lock we cannot read still means someone holds the port
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            return true;
    }
    return false;
}

} // namespace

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
    if (abierto || bloqueado(d, bloqueos_))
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
