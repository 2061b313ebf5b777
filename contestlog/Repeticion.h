#pragma once
// The repeat check of a contest line: the contest's earlier QSOs with the
// same station (in "WLOTA", the same reference in the same mode) and the one
// to report, the first inside the contest's repeat window, one on the line's
// band preferred. It refuses and marks nothing: the operator decides.

#include "contestlog/AjustesConcurso.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace contestlog {

struct CandidatoRepeticion {
    qint64 numeroQso = 0;
    QDate fecha;
    QString hora, banda, modo;
};

// What the line says when the check runs.
struct LineaRepeticion {
    QDateTime momento;   // the line's date and (already checked) time
    QString banda, modo, literalRecibido;
};

// The candidates in NumeroQso order: the rows of the contest whose call is
// `indicativoBase` (in "WLOTA": whose mode and letters received are the
// line's), leaving out the QSO numbered `salvo` (the one being modified, so
// it is never its own repeat). Every value is bound.
std::vector<CandidatoRepeticion> CandidatosRepeticion(db::Database &libro, const AjustesConcurso &a,
                                                      const QString &indicativoBase, const LineaRepeticion &l,
                                                      qint64 salvo = -1);

// The number of the QSO to report, 0 for none.
qint64 EligeRepeticion(const AjustesConcurso &a, const LineaRepeticion &l,
                       const std::vector<CandidatoRepeticion> &candidatos);

// The earlier QSO as the repeat panel shows it: date "dd-MM-yyyy", time,
// band, mode, the call joined with its designator, then RST, serial, locator
// and letters received and sent. Empty when the QSO is gone.
struct QsoRepetido {
    QString fecha, hora, banda, modo, indicativo;
    std::array<QString, 8> intercambio;
};
std::optional<QsoRepetido> LeeQsoRepetido(db::Database &libro, qint64 numeroQso);

// An item of the list of earlier QSOs: date, time, band and the line's mode.
QString ItemRepeticion(const CandidatoRepeticion &c, const QString &modoLinea);

} // namespace contestlog
