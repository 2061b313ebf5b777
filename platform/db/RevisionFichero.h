#pragma once
// What every database file must pass before the program works on it: the
// checks the start runs on each file it opens, and that a repaired file
// passes before the repair says it is done. And the files found damaged in
// this run, which nothing opens to write until they are repaired.

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

class Database;

// A table whose columns are not those of the file's template: the first
// place where they differ ("Motas en lugar de Notas").
struct ColumnasDistintas {
    QString tabla;
    QString detalle;
};

// The column of the template that the column `nombre` of a file's table
// stands for when its name was damaged where it is stored: the one of
// `faltan` (the template's columns the table lacks) of the same length that
// differs from it in one or two characters; empty when there is not exactly
// one.
QString columnaDanada(const QString &nombre, const QStringList &faltan);

// The tables of `base` that its template `modelo` also holds and that hold
// a column whose name was damaged (columnaDanada). An older file may hold
// fewer columns than its template, in another order, of other types and of
// names no longer used (the start's steps add the missing ones at the end,
// the readers convert, and a column of a type this layer does not make is
// read as a memo): none of that is a difference.
std::vector<ColumnasDistintas> columnasDistintas(Database &base, const QString &modelo);

// What is wrong with the database file `ruta`, as the end of a sentence that
// begins with its name ("está vacío: no tiene ninguna tabla"); empty when
// nothing is, when the file does not exist (the start makes or copies
// missing files) or when it cannot be read for another reason (a lock, a
// permission), which the reader that meets it tells. The file is read, never
// written: its size and header (a file of 0 bytes, one that is no database,
// one not made of whole pages), SQLite's own quick check of every page of
// its tables and indexes and of the header fields that tell how they are
// read, the definitions of its schema, the columns of its tables against
// those of `plantilla` (its template, when it has one), and each table of
// `conFila` (the one-row tables that hand out numbers) present with its row.
QString danoDeFichero(const QString &ruta, const QString &plantilla = {}, const QStringList &conFila = {});

// The files found damaged in this run, each with what is wrong with it (as
// danoDeFichero gives it): a connection that may write never opens one (the
// error is the one wording of a damaged file), so that nothing is written
// into it until it is repaired. A read-only connection still opens it,
// unless it is of 0 bytes (SQLite would read it as a database of no table).
void anotaDanado(const QString &ruta, const QString &dano);
void quitaDanado(const QString &ruta);
// What anotaDanado noted of `ruta`; empty when nothing.
QString danoAnotado(const QString &ruta);

// While it lives, the file it names may be opened to write although it is
// noted damaged: the repair, which replaces it.
class PermisoReparacion {
public:
    explicit PermisoReparacion(const QString &ruta);
    ~PermisoReparacion();
    PermisoReparacion(const PermisoReparacion &) = delete;
    PermisoReparacion &operator=(const PermisoReparacion &) = delete;

private:
    QString ruta_;
};

} // namespace db
