#pragma once
// How the logging windows and the stations window hand a selection of QSOs
// (ConsultaQsl, opened on the book's connection `libro`) to the QSL
// print-type dialog, and what they show of a QSO once it returns. The answer
// is QslPendiente: false once an output ran.

#include <QString>

#include <functional>

class QWidget;

namespace db {
class Database;
class Recordset;
}

namespace qso {

using AbreTipoQsl = std::function<bool(db::Database &libro, db::Recordset &consultaQsl, QWidget *padre)>;

// The QSL marks of one QSO as stored. A window shows these once the dialog
// returns, whether the output stamped the QSO, left it out (already sent, a
// record it cannot make) or failed: QslPendiente alone does not tell.
struct QslGuardada {
    QString fechaEnvio;   // FechaEnvioQsl as "dd-MM-yyyy", empty without one
    QString pideQsl;      // PideQsl as stored ("S"), empty when Null
};

// The marks of the QSO in `consultaQsl` (the one-QSO set the window handed
// the dialog) as stored now: the set is read again first; empty marks
// without the row. Throws db::Error.
QslGuardada QslGuardadaActual(db::Recordset &consultaQsl);

} // namespace qso
