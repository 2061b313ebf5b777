#pragma once
// The way out of a damaged database file. Every message that finds a file
// damaged ends with this sentence, in these words, so that the operator
// always reads the same pointer to the repair utility.

#include <QString>

namespace db {

inline QString consejoReparacion()
{
    return QStringLiteral("Repare el fichero con la utilidad \"Compactar Base de Datos\" del menú principal.");
}

} // namespace db
