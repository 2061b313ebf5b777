#pragma once
// The tables of the program's databases that always hold one row (a file's
// counters and settings: Control and Banda of a log, ControlConcursos of a
// contests file, the label control tables, Control of the rigs file), and
// that row made again when a repair of the file has lost it.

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

} // namespace ownstation
