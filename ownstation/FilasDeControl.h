#pragma once
// The tables of the program's databases that always hold one row (a file's
// counters and settings: Control and Banda of a log, ControlConcursos of a
// contests file, the label control tables, Control of the rigs file), and
// that row made again when a repair of the file has lost it; and the rows of
// a book's own station, which the log and the register hold each for the
// other, made again from the other file.

#include <QString>
#include <QStringList>

namespace db {
class Database;
struct RepairReport;
}

namespace ownstation {

// Run on the repaired copy of the file named `fichero` (the repair's
// completion, or on a sound file after its compaction, with an empty report)
// with the template it is made from: each of those tables that came out
// without a row while the file may have had one (rows lost, or not counted),
// and Control and ControlConcursos whenever they have none (a file an older
// repair left so), gets its row again: the counters that hand out numbers from the
// highest number the kept rows hold (UltimoQso the highest NumeroQso of the
// log, UltimoConcurso the highest contest number of the contests file's
// tables), LibroPrincipal the book's call from the file's name, every other
// field the template's. A file the template's database stood in for gets the
// book's call alone. Gives, one line per table, what was made again.
QStringList RehaceFilasDeControl(db::Database &reparada, const db::RepairReport &informe, const QString &fichero,
                                 const QString &plantilla);

// Run like RehaceFilasDeControl: each other table that came out of the
// repair without a row although the file had rows in it (lost, or not
// counted), and whose template holds rows (the program's own data: the rigs,
// the label defaults, the reports), gets the template's rows. Not the
// awards file's version row: a version the file may not have is never
// claimed for it (the awards update rebuilds the file). Gives, one line per
// table, what was taken.
QStringList RellenaTablasDeLaPlantilla(db::Database &reparada, const db::RepairReport &informe, const QString &plantilla);

// The rows a book's files cannot do without that live in another file.
struct FilasDeOtroFichero {
    QStringList rehechas;   // one line per row made again ("EstacionBase: EA4ZZ, del registro …")
    QString sinRehacer;     // what was lost and could not be made again; empty when nothing
};
// Run like RehaceFilasDeControl on the repaired copy of the file `fichero`
// of the data folder. A book's log ("LibroDe" + call + ".Mdb") whose
// EstacionBase came out without a row, or whose IndicativosPropios lost the
// row of the book's call, gets them again from the register's row of the
// book (LibrosGuardia.mdb of the same folder): without them no window opens
// the book. The register, when its rows were lost, gets the row of each
// book of the folder whose log holds its own station. Values go from field
// to field of the same name.
FilasDeOtroFichero RehaceFilasDeOtroFichero(db::Database &reparada, const db::RepairReport &informe,
                                            const QString &fichero);

} // namespace ownstation
