#pragma once
// What a new QSO of the log book starts with: the next number aside, the
// date and time (running while the last QSO is from today), the session's
// band, mode, report, propagation and power, the QSL date and contest of the
// last QSO and the own call; and, for a QSO taken from a cluster spot, what
// the spot gives. The results name entry boxes (Text1 indexes) in the order
// the window fills them.

#include "shell/Sesion.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace logbook {

using CajasQso = std::vector<std::pair<int, QString>>;

struct DatosNuevoQso {
    QDateTime ahoraLocal;
    int diferenciaHoraUtc = 0;         // hours added to the local time
    QString fechaUltimoQso;            // FechaUltimoQso, "dd-MM-yyyy"
    bool relojActivo = true;           // RelojActivo before the new QSO
    QString banda, modo, rst, propagacion, qrp, indicativoPropio;   // the session's current values
    QString fechaEnvioQsl, concurso;   // of the last QSO stored
};

struct NuevoQso {
    CajasQso cajas;
    bool arrancaReloj = false;   // the date and time run (Timer2, every 15 s)
    bool relojActivo = true;     // RelojActivo after
    int foco = 3;                // the box the operator starts in: the time, or the call while the clock runs
};

// AltaReg: the running date and time only when the last QSO's date is
// today's local date; otherwise that date and an empty time.
NuevoQso ValoresNuevoQso(const DatosNuevoQso &d);

// The running date ("dd-MM-yyyy") and time ("hh:mm") of a new QSO: the local
// time with DiferenciaHoraUtc hours added.
std::pair<QString, QString> FechaHoraUtc(const QDateTime &ahoraLocal, int diferenciaHoraUtc);

struct Spot {
    QString indicativo, banda, modo, rst;
};

// The boxes a QSO taken from a spot gets over the new QSO's: the call; the
// band unless it is no number above 0; the mode, LSB and USB as "SSB"; the
// report in both RST boxes. An empty value keeps the new QSO's.
CajasQso CajasDesdeSpot(const Spot &s);

} // namespace logbook
