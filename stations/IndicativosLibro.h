#pragma once
// The distinct callsigns of a log book, one at a time in alphabetical order,
// with a count of the QSO rows passed so a caller can show progress. The
// restore of a backup walks the log with it to bring the stations guide up
// to date.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <optional>

namespace stations {

// The iterator's state. A new run starts from a cleared state (`abierta`
// false, the callsign empty); after the call that gives false the log is
// closed again and `abierta` stays true until the caller clears it.
struct IndicativosLibro {
    bool abierta = false;                 // IndicativosLibroAbierta
    std::optional<db::Database> base;     // BaseLibro, open while the run lasts
    db::Recordset indicativos;            // every QSO's callsign, sorted
    void limpia();
};

// SiguienteIndicativoLibro: `indicativo` is the callsign given last time and
// receives the next distinct one. `total` is set on the first call to the
// number of QSO rows; `contador` rises by one for every row read, repeats
// included. False when no callsign is left or the log `rutaLibro` cannot be
// opened (no message).
bool SiguienteIndicativoLibro(IndicativosLibro &estado, QString &indicativo, qint32 &total, qint32 &contador,
                              const QString &rutaLibro);

} // namespace stations
