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
    // Columns one step appends together, in this order, when the first of
    // them is missing.
    struct Grupo {
        QString tabla;
        QStringList columnas;
    };
    // A text column of `hasta` characters or fewer, widened.
    struct Ampliada {
        QString tabla, columna;
        int hasta = 0;
    };
    // A column a step removes (it gives its values to the ones it adds).
    struct Quitada {
        QString tabla, columna;
    };
    std::vector<Grupo> anadidas;
    std::vector<Ampliada> ampliadas;
    std::vector<Quitada> quitadas;
    // Tables the program makes in such a file beside its template's: their
    // columns are the program's, not its template's.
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
QString definicionDistinta(const QString &tabla, const std::vector<FieldInfo> &columnas,
                           const std::vector<FieldInfo> &modelo, const Actualizaciones &actualizaciones);

// The tables of `base` that its template `modelo` also holds whose
// definition is neither the template's nor an older layout's.
std::vector<DefinicionDistinta> definicionesDistintas(Database &base, const QString &modelo,
                                                      const Actualizaciones &actualizaciones = {});

// An object of a file's schema that the program never makes there: a
// trigger, a view, a virtual table; a table neither its template nor an
// older layout holds; an index its template does not define on a table (an
// index named as the template's, on other columns, counts too).
struct ObjetoAjeno {
    QString tipo;     // "trigger", "view", "table", "index"
    QString nombre;
    QString tabla;    // the table a trigger or an index is on
    QString texto() const;   // "el trigger Borra (de la tabla LibroGuardia)"
};
// Without a template, only what no file of the program holds: triggers,
// views and virtual tables.
std::vector<ObjetoAjeno> objetosAjenos(Database &base, const QString &modelo = {},
                                       const Actualizaciones &actualizaciones = {});

// What is wrong with the database file `ruta`, as the end of a sentence that
// begins with its name ("está vacío: no tiene ninguna tabla"); empty when
// nothing is, when the file does not exist (the start makes or copies
// missing files) or when it cannot be read for another reason (a lock, a
// permission), which the reader that meets it tells. The file is read, never
// written: its size and header (a file of 0 bytes, one that is no database,
// one not made of whole pages), SQLite's own quick check of every page of
// its tables and indexes and of the header fields that tell how they are
// read, the definitions of its schema, each object of it the program does
// not make (every one named), the definitions of its tables against those
// of `plantilla` (its template, when it has one, and the older layouts
// `actualizaciones` bring up to date), and each table of `conFila` (the
// one-row tables that hand out numbers) present with its row.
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
