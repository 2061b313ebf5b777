#pragma once
// What an operator may add to a database file of the program with another
// SQLite tool and the program never reads, for the tests of what must keep
// it as it is (the start's check, the compaction, the repair, a restore).

#include <QString>
#include <QStringList>

#include <string>

namespace pruebas {

// Adds to the database `ruta` (closed): a table kept without rowid
// (SuyaSinRowid: a key of two columns, one of them descending, 300 rows),
// a table whose INTEGER PRIMARY KEY names the rowid (SuyaNumerada, with
// AUTOINCREMENT and numbers left unused), a full-text table (SuyaBusqueda,
// fts5: its rows in tables of its own, some of them kept without rowid), a
// virtual table of a module no SQLite here has (SuyaAjena: its stored
// definition, and SuyaAjena_datos, a table of its data), a view of the
// table without rowid (SuyaVista), and an index that is partial and one
// over an expression, on the column `columna` (text) of the file's table
// `tabla`.
void anadeLoDelOperador(const QString &ruta, const QString &tabla, const QString &columna);

// What SQLite reads of all of it in `ruta`: each definition as far as it
// tells how the object reads (the columns and their key, whether a table is
// kept without rowid, the stored texts of the views, the virtual tables
// and the indexes) and every row, the full-text table's through its own
// searches. Equal lists: everything kept as it was.
QStringList loDelOperador(const QString &ruta);

// The lines of `antes` that `ahora` lacks ("falta: …") and those it adds
// ("sobra: …"), one a line; empty when both hold the same.
std::string diferencias(const QStringList &antes, const QStringList &ahora);

} // namespace pruebas
