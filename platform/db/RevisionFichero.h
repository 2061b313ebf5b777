#pragma once
// What every database file must pass before the program works on it: the
// checks the start runs on each file it opens, and that a repaired file
// passes before the repair says it is done. And the files found damaged in
// this run, which nothing opens to write until they are repaired.

#include "platform/db/Field.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {

class Database;

// What the program's own upkeep of a file made from a template changes in
// its layout (the start's schema steps, the contest editor's): a file of an
// older layout lacks the columns and tables that upkeep adds, holds narrower
// the text columns it widens and holds the columns it removes, and is sound
// as it is. Nothing else an older layout holds differs from its template.
struct Actualizaciones {
    // Columns one step appends together, in this order, at the end of the
    // table, when the first of them is missing; and the columns the same
    // step removes then (it gives their values to the ones it adds).
    struct Grupo {
        QString tabla;
        QStringList columnas;
        QStringList quitadas{};
    };
    // A text column of `hasta` characters or fewer, widened in its place.
    struct Ampliada {
        QString tabla, columna;
        int hasta = 0;
    };
    std::vector<Grupo> anadidas;
    std::vector<Ampliada> ampliadas;
    // Tables the program's steps make when a file lacks them (some of them
    // its template's): their columns are the program's.
    QStringList tablas;

    void anade(const Actualizaciones &otras);
};

// A table whose definition is neither its template's nor an older layout's:
// the first place where they differ ("la columna Notas falta").
struct DefinicionDistinta {
    QString tabla;
    QString detalle;
};

// Why the columns `columnas` of the table `tabla` of a file are neither
// those of `modelo` (its template's table) nor those of an older layout that
// `actualizaciones` bring up to date, as the words after "no es la del
// programa" ("(la columna NumeralRecibido es de tipo Text en lugar de
// Long)"); empty when they are one of them. Names go without regard to
// letter case, and whether a text takes zero-length values is no difference.
// An older layout lacks whole groups of the columns the steps append, and
// only groups that the steps append after every column it has (a file that
// lacks a group before one it holds would come out of them in another
// order); it holds the columns a step removes only while it lacks that
// step's group.
QString definicionDistinta(const QString &tabla, const std::vector<FieldInfo> &columnas,
                           const std::vector<FieldInfo> &modelo, const Actualizaciones &actualizaciones);

// The tables of `base` that its template `modelo` also holds whose
// definition is neither the template's nor an older layout's: their columns
// (definicionDistinta), and then each column's constraints (NOT NULL, its
// key), default value, collation and whether it is computed, and the
// table's own constraints (CHECK, UNIQUE, its foreign keys) and how it is
// stored (without rowid, strict). A column a step appends, and every column
// of a table a step makes or rebuilds, may also be as the step defines it
// (its type and collation alone).
std::vector<DefinicionDistinta> definicionesDistintas(Database &base, const QString &modelo,
                                                      const Actualizaciones &actualizaciones = {});

// A table of the template that `base` lacks, where no step makes it: with
// the tables of the file that the template does not know whose columns are
// its own (as definicionDistinta reads them), those that may hold its rows
// under another name.
struct TablaQueFalta {
    QString tabla;
    QStringList conSusColumnas;
    QString texto() const;   // "la tabla LibroGuardia (sus columnas están en la tabla LibroViejo)"
};
std::vector<TablaQueFalta> tablasQueFaltan(Database &base, const QString &modelo,
                                           const Actualizaciones &actualizaciones = {});

// An index of the template on a table the file holds that the file lacks
// (`detalle` empty), or holds defined otherwise: on other columns or
// another table, unique where the template's is not or the other way round,
// partial or over an expression (`detalle`: "no es único").
struct IndiceDistinto {
    QString indice, tabla, detalle;
    QString texto() const;   // "el índice ClaveDxcc (de la tabla Dxcc), que no es único"
};
std::vector<IndiceDistinto> indicesDistintos(Database &base, const QString &modelo,
                                             const Actualizaciones &actualizaciones = {});

// What a file holds that the program never makes and that can change what
// the program reads or writes there: a trigger (it writes, or refuses a
// write, where the program does not), a table whose stored definition goes
// on with other statements, a unique index on a table of the template that
// the template does not define (it refuses rows the program stores).
// Without a template, only the first two. What cannot change it is the
// operator's own and no damage: a table the template does not know (kept
// without rowid or not, unless a missing table's columns are its own:
// TablaQueFalta), a virtual table (its rows are in tables of its own; the
// program never reads it, and keeps it as it is stored: no module of it is
// needed), a view, an index that is not unique. A virtual table under the
// name of a table of the template is that table's definition differing
// ("es una tabla virtual").
struct ObjetoAjeno {
    QString tipo;     // "trigger", "table", "index"; "view" and "virtual" (a virtual table) as the repair names them
    QString nombre;
    QString tabla;    // the table a trigger or an index is on
    QString texto() const;   // "el trigger Borra (de la tabla LibroGuardia)"
};
std::vector<ObjetoAjeno> objetosAjenos(Database &base, const QString &modelo = {},
                                       const Actualizaciones &actualizaciones = {});

// Whether the schema of `base` holds anything of the four above.
bool esquemaDistinto(Database &base, const QString &modelo, const Actualizaciones &actualizaciones = {});

// What is wrong with the database file `ruta`, as the end of a sentence that
// begins with its name ("está vacío: no tiene ninguna tabla"); empty when
// nothing is, when the file does not exist (the start makes or copies
// missing files) or when it cannot be read for another reason (a lock, a
// permission), which the reader that meets it tells. The file is read, never
// written: its size and header (a file of 0 bytes, one that is no database,
// one not made of whole pages), SQLite's own quick check of every page of
// its tables and indexes and of the header fields that tell how they are
// read, the definitions of its schema, each object of it the program does
// not make that can change what the program reads or writes there (every
// one named), the definitions of its tables and indexes against those of
// `plantilla` (its template, when it has one, and the older layouts
// `actualizaciones` bring up to date), the tables of the template it lacks,
// and each table of `conFila` (the one-row tables that hand out numbers)
// present with its row.
// With `leida`, a file found sound is handed over open, read-only, as the
// check read it.
QString danoDeFichero(const QString &ruta, const QString &plantilla = {}, const QStringList &conFila = {},
                      const Actualizaciones &actualizaciones = {}, std::shared_ptr<Database> *leida = nullptr);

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
