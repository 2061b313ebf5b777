#pragma once
// The nine label tables of the log database and the start-up steps that
// create them when a book lacks them.
//
// A step leaves an existing table exactly as it is. The item-table step also
// writes its kind's sample layouts, and only when it has just created the
// table; the caller runs each step in one transaction, so a failure while
// seeding leaves no item table and the next start creates and seeds it whole.

#include "labelstore/ClaseEtiqueta.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace etiquetas {

std::vector<db::FieldInfo> camposEtiquetas();
std::vector<db::FieldInfo> camposControl();
std::vector<db::FieldInfo> camposPropiedades(int tamanoTextoItem);

// The table exists, its name compared without case (the file cannot hold two
// names that differ only in case).
bool existeTabla(db::Database &libro, const QString &tabla);

struct PasoEtiquetas {
    QString nombre;   // CreaTablaEtiquetasUsuario, CreaTablaControlEtiquetas ...
    QString tabla;
    std::function<void(db::Database &)> crea;   // runs only while the table is missing
};

// Layout table, control table, item table of a kind, in this order.
std::vector<PasoEtiquetas> pasosEtiquetas(ClaseEtiqueta clase);

// Runs the nine steps on an open book, each missing table in a transaction
// of its own. For the book template built at compile time.
void creaTablasEtiquetas(db::Database &libro);

} // namespace etiquetas
