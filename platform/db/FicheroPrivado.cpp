#include "platform/db/FicheroPrivado.h"

#include <QFile>

namespace db {

bool creaFicheroPrivado(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFicheroPrivado);
}

bool copiaPrivada(const QString &origen, const QString &destino)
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
    bien = bien && salida.flush();
    salida.close();
    if (!bien || salida.error() != QFileDevice::NoError) {
        salida.remove();
        return false;
    }
    return true;
}

} // namespace db
