#include "platform/dde/CarpetaEnlaces.h"

#include "platform/dde/Protocolo.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dde {

namespace {

QString falla(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return {};
}

} // namespace

QString carpetaEnlaces(QString *error)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString carpeta = runtime.isEmpty()
                                ? QStringLiteral("/tmp/kz40-%1").arg(::getuid())
                                : QFile::decodeName(runtime) + QStringLiteral("/kz40");
    const QByteArray ruta = QFile::encodeName(carpeta);

    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST)
        return falla(error, QStringLiteral("No se puede crear la carpeta de enlaces %1").arg(carpeta));

    struct stat st {};
    if (::lstat(ruta.constData(), &st) != 0)
        return falla(error, QStringLiteral("No se puede leer la carpeta de enlaces %1").arg(carpeta));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return falla(error,
                     QStringLiteral("La carpeta de enlaces %1 no es una carpeta propia del usuario")
                         .arg(carpeta));
    if ((st.st_mode & 077) != 0 && ::chmod(ruta.constData(), 0700) != 0)
        return falla(error,
                     QStringLiteral("La carpeta de enlaces %1 está abierta a otros usuarios").arg(carpeta));
    return carpeta;
}

QString rutaSocket(const QString &aplicacion, QString *error)
{
    if (!protocolo::nombreValido(aplicacion))
        return falla(error, QStringLiteral("Nombre de programa no válido: %1").arg(aplicacion));
    const QString carpeta = carpetaEnlaces(error);
    if (carpeta.isEmpty())
        return {};
    return carpeta + QLatin1Char('/') + aplicacion.toLower();
}

} // namespace dde
