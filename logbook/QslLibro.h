#pragma once
// QSL cards of the log book: the five selections of QSOs whose cards are to
// be sent, and the card received for the highlighted QSO.

#include "qso/QslRecibida.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace qso { class Avisador; class ContextoRegistro; }

namespace logbook {

// OpcionesQsl: the texts of the selection list, in entry order.
QStringList OpcionesQsl();

enum class SeleccionQsl {
    Seleccionado = 0,   // the highlighted QSO
    Solicitadas = 1,    // PideQsl "S"
    RecibidasNoEnviadas = 2,
    ListaActual = 3,    // every QSO of the current list, in its order
    SinEnviar = 4,      // no sent date, whether a card was received or not
};

// ConsultaQsl for a selection. Entries 0 and 3 need a current row in
// contexto.consultaLibro (0 opens that QSO by base call and number, 3 is a
// clone of the list standing on its first row; the list keeps its
// position). Throws db::Error.
db::Recordset AbreConsultaQsl(qso::ContextoRegistro &contexto, SeleccionQsl seleccion);

// ConsultaQsl for the QSO just stored: the row with the base call of
// `indicativo` (as typed, or its base call) and this QSO number (as the
// number box reads; a text that is no number finds nothing). Throws
// db::Error.
db::Recordset AbreQslDelQso(qso::ContextoRegistro &contexto, const QString &indicativo, const QString &numeroQso);

// The QSL marks of the rows of the list `lista` from position `primera`
// (0-based), at most `cuantas`, as stored now: the sent mark "E" with a sent
// date (empty without) and the request mark as stored; both empty for a row
// no longer there. The rows themselves are read, not a QSO number (the book
// may hold a number twice); the list keeps its position. Throws db::Error.
struct MarcasQsl {
    QString enviada;
    QString pideQsl;
};
std::vector<MarcasQsl> MarcasEnvioQsl(const db::Recordset &lista, int primera, int cuantas);

// The card of the current row of contexto.consultaLibro has arrived:
// FechaReciboQsl = `hoy`, the country's cell for its band and mode "C", and
// the zones, continent and province the operator confirms through
// `confirma` are stored in the QSO. Gives the confirmed values; nullopt
// (after a message) when the QSO could not be written.
std::optional<qso::PaisConfirmado> RecibeQsl(qso::ContextoRegistro &contexto, const QDate &hoy,
                                             const qso::ConfirmaPais &confirma, qso::Avisador &avisos);

} // namespace logbook
