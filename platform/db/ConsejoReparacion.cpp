#include "platform/db/ConsejoReparacion.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace db {

QString consejoReparacion()
{
    return QStringLiteral("Repare el fichero con la utilidad \"Compactar Base de Datos\" del menú principal.");
}

QString mensajeFicheroDanado(const QString &ruta, const QString &dano, const QString &consecuencia)
{
    QString texto = QStringLiteral("El fichero %1 %2.").arg(QFileInfo(ruta).fileName(), dano);
    if (!consecuencia.isEmpty())
        texto += QLatin1Char(' ') + consecuencia;
    return texto + QStringLiteral("\n\n") + consejoReparacion();
}

QString danoDeCodigo(int code)
{
    return (code & 0xff) == SQLITE_NOTADB ? QStringLiteral("está dañado: no se puede abrir como base de datos")
                                          : QStringLiteral("está dañado: no se pueden leer todos sus datos");
}

bool terminaConConsejo(const QString &texto)
{
    return texto.endsWith(consejoReparacion());
}

} // namespace db
