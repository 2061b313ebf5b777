#pragma once
// The sample layouts a book receives with its item tables: three QSL label
// layouts, two address layouts and one several-QSO layout.

#include "labelstore/ClaseEtiqueta.h"
#include "labelstore/DisenoEtiqueta.h"

#include <vector>

namespace db {
class Database;
}

namespace etiquetas {

// The samples of a kind, in the order they are written; the first becomes
// the kind's active layout when its control table has no row.
std::vector<DisenoEtiqueta> ejemplos(ClaseEtiqueta clase);

// Writes the samples of a kind: layout rows, control row when the control
// table is empty, all item rows. The caller holds the transaction.
void siembraEjemplos(db::Database &libro, ClaseEtiqueta clase);

} // namespace etiquetas
