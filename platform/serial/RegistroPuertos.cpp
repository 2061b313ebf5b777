#include "platform/serial/RegistroPuertos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <csignal>
#include <cerrno>

namespace serie {

namespace {

QSet<QString> &enUso()
{
    static QSet<QString> s;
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

RegistroPuertos::RegistroPuertos(const QString &carpetaDatos, QStringList bloqueos) : bloqueos_(std::move(bloqueos))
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
    if (d.isEmpty() || !QFileInfo::exists(d))
        return QStringLiteral("No Hay");
    if (enUso().contains(QFileInfo(d).canonicalFilePath()) || bloqueado(d, bloqueos_))
        return QStringLiteral("En Uso");
    return QStringLiteral("Libre");
}

void RegistroPuertos::marcaEnUso(const QString &dispositivo, bool uso)
{
    const QString c = QFileInfo(dispositivo).canonicalFilePath();
    if (uso)
        enUso().insert(c.isEmpty() ? dispositivo : c);
    else
        enUso().remove(c.isEmpty() ? dispositivo : c);
}


} // namespace serie
