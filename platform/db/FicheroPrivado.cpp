#include "platform/db/FicheroPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// The copy of copiaPrivada; with `aDisco`, its bytes are on the disk before it returns.
bool copiaNueva(const QString &origen, const QString &destino, bool aDisco)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QFile salida(destino);
    // NewOnly: a file already there (or put there meanwhile) is never written.
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFicheroPrivado))
        return false;
    bool bien = true;
    while (bien && !entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        bien = !bloque.isEmpty() && salida.write(bloque) == bloque.size();
    }
    bien = bien && (aDisco ? vuelcaADisco(salida) : salida.flush());
    salida.close();
    if (!bien || salida.error() != QFileDevice::NoError) {
        salida.remove();
        return false;
    }
    return true;
}

// A rename is on the disk once the folder that holds the name is.
void sincronizaCarpeta(const QString &carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

const QString &sufijoCopiaDeTrabajo()
{
    static const QString sufijo = QStringLiteral(".tmp-kz40");
    return sufijo;
}

} // namespace

QString copiaDeTrabajo(const QString &destino)
{
    return destino + sufijoCopiaDeTrabajo();
}

QString destinoDeCopiaDeTrabajo(const QString &nombre)
{
    const QString &sufijo = sufijoCopiaDeTrabajo();
    return nombre.size() > sufijo.size() && nombre.endsWith(sufijo) ? nombre.chopped(sufijo.size()) : QString();
}

bool creaCarpetaPrivada(const QString &ruta)
{
    QStringList faltan;
    QString c = QFileInfo(ruta).absoluteFilePath();
    while (!QFileInfo(c).exists()) {
        faltan.prepend(c);
        const QString arriba = QFileInfo(c).absolutePath();
        if (arriba == c)
            break;
        c = arriba;
    }
    if (!QFileInfo(c).isDir())
        return false;
    for (const QString &f : std::as_const(faltan))
        if (!QDir().mkdir(f, kCarpetaPrivada) && !QFileInfo(f).isDir())
            return false;
    return true;
}

bool creaFicheroPrivado(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFicheroPrivado);
}

bool copiaPrivada(const QString &origen, const QString &destino)
{
    return copiaNueva(origen, destino, false);
}

bool reemplazaPorCopiaPrivada(const QString &origen, const QString &destino, const QString &trabajo)
{
    QFile::remove(trabajo);
    if (!copiaNueva(origen, trabajo, true))
        return false;
    if (!renombraADisco(trabajo, destino)) {
        QFile::remove(trabajo);
        return false;
    }
    return true;
}

bool vuelcaADisco(QFileDevice &f)
{
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool renombraADisco(const QString &trabajo, const QString &destino)
{
    if (std::rename(QFile::encodeName(trabajo).constData(), QFile::encodeName(destino).constData()) != 0)
        return false;
    sincronizaCarpeta(QFileInfo(destino).absolutePath());
    return true;
}

} // namespace db
