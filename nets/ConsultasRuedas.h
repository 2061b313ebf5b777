#pragma once
// The log-book queries of the nets window: the QSO behind a session line and
// the list of every QSO with one station. Every value is a bound parameter.

#include <QString>
#include <QStringList>

namespace db { class Database; class Recordset; }

namespace nets {

// The LibroGuardia row of a session line: its QSO number and its callsign
// (the base call of `indicativo`). A QSO deleted or renumbered in the log
// book since the line was stored finds nothing, never another QSO. Throws
// db::Error.
db::Recordset AbreQsoLinea(db::Database &libro, const QString &numeroQso, const QString &indicativo);

// The lines of the QSO list of `indicativoBase` (VerQsos), in the order the
// log book keeps them, for a window `anchoTwips` wide. Throws db::Error.
QStringList LineasVerQsos(db::Database &libro, const QString &indicativoBase, int anchoTwips);

} // namespace nets
