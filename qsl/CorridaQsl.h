#pragma once
// The walk every QSL output makes over ConsultaQsl: the already-sent check,
// the stamp (FechaEnvioQsl today, PideQsl Null) and the output of each QSO.
//
// A run's stamps are one transaction on the book's connection, committed only
// once the output is in place (the print job ended, the queue rows stored,
// the eQSL file renamed over the old one): a failed output leaves nothing
// stamped, so no QSO counts as sent that never left. The already-sent check
// runs on the same connection, so the run's own stamps count.

#include "qsl/QsoQsl.h"

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Database;
class Recordset;
}

namespace qsl {

// VerificaQslNoEnviada with the box ticked: true when no QSO of this call,
// band and mode carries a sent date. The values go as bound parameters.
bool VerificaQslNoEnviada(db::Database &libro, const QString &indicativo, const QString &banda, const QString &modo);

struct SalidaQsl {
    // Optional: false leaves the QSO out, unstamped and counted (a record the
    // output cannot make). It runs after the already-sent check.
    std::function<bool(const QsoQsl &)> admite;
    // The QSO's card, label or record; false (with `error` set) ends the run.
    std::function<bool(const QsoQsl &, QString &error)> porQso;
    // After the last QSO, before the stamps are committed; false ends the run.
    std::function<bool(QString &error)> alFinal;
};

struct ResultadoCorrida {
    bool ok = true;
    QString error;          // why nothing was stamped
    int hechos = 0;         // QSOs stamped and output
    int yaEnviados = 0;     // refused by the already-sent check
    int omitidos = 0;       // refused by `admite`
    int ilegibles = 0;      // rows that could not be read (a damaged page): left out, unstamped
    QString avisoIlegibles; // the notice of those, naming the file; empty when none
};

// Walks `consulta` (an updatable set over LibroGuardia opened on `libro`)
// from its first row to its end. `noQslMismaBanda` turns the check on; `hoy`
// is the stamp's date.
ResultadoCorrida recorreQsl(db::Database &libro, db::Recordset &consulta, bool noQslMismaBanda, const QDate &hoy,
                            const SalidaQsl &salida);

} // namespace qsl
