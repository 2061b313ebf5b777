#pragma once
// A new line of the nets window: what it starts with, how its boxes take
// keys, and what Enter on its callsign carries into the record panel and
// where the focus goes then. The window puts the texts on its grid.

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace nets {

// What a new line is made from.
struct EntornoNuevaLinea {
    int numeroQso = 0;              // the log book's next number
    QDateTime utc;                  // the moment, in UTC
    QString propagacion;            // PropagacionActual: "SAT" takes band and mode from the satellite panel
    QString bandaSatelite, modoSatelite;
    QString banda, modo;            // BandaActual and ModoActual
    QString rst;                    // RstPorDefecto, as sent and as received
    QString indicativoPropio;       // IndicativoEstacionBase
};

// The texts of a line's columns, by column name, in the order they are set.
using TextosLineaRuedas = std::vector<std::pair<const char *, QString>>;

TextosLineaRuedas TextosNuevaLinea(const EntornoNuevaLinea &e);
// The date and time columns of the moment `utc` ("dd-MM-yyyy", "hh:mm"):
// the running clock of a new line.
TextosLineaRuedas FechaHoraLinea(const QDateTime &utc);

// A key on a box of the grid's line.
enum class TeclaLinea {
    Pasa,               // the box handles it
    Pitido,             // refused: the number is never typed
    TecleaIndicativo,   // the callsign changes: Aceptar waits for its Enter
    EnterIndicativo,    // Enter on the callsign: the record panel opens
    Siguiente,          // Enter walks to the box SiguienteEnter names
};
// `enter`: Return or Enter; `escribe`: the key types a character.
TeclaLinea TeclaDeLinea(const QString &columna, bool enter, bool escribe);

// Enter on a new line's callsign: the record box (Text1) each line column fills.
struct CajaDeLinea {
    int caja;
    const char *columna;
};
const std::vector<CajaDeLinea> &CajasDeLinea();
// The record box that takes the focus once the panel opens: the first empty
// one of operator, province, municipality and its code (5 .. 8), else 18.
int CajaTrasIndicativo(const std::function<QString(int caja)> &texto);

} // namespace nets
