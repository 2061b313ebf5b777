#pragma once
// Re-scoring of a whole contest log: every stored QSO of the contest, in
// NumeroQso order, is scored again by the multiplier and points engines
// against the QSOs with a lower number, and its results are written back.
// The run is one transaction: when anything fails nothing is kept and the
// log keeps its earlier scores.

#include "scoring/TotalesConcurso.h"

#include <QString>

#include <functional>

namespace scoring {

struct QsoConcurso;
struct RegistroPuntuacion;

struct EntornoPuntuacion;

struct ResultadoRepuntuacion {
    bool correcto = true;
    QString error;              // for the operator, when not correcto
    int qsos = 0;               // QSOs of the contest
    TotalesConcurso totales;    // recomputed after a correct run
};

// Progress: called with (0, total) before the first QSO and with (i, total)
// after QSO i is scored; never called for a contest without QSOs.
// The scoring record of a stored QSO, as every re-scored QSO is filled:
// the call joined to its suffix, the date as the engines read it, the zone
// without its range.
RegistroPuntuacion RegistroDeQso(const QsoConcurso &q);

using ProgresoRepuntuacion = std::function<void(int hechos, int total)>;

ResultadoRepuntuacion Repuntua(EntornoPuntuacion &e, const ProgresoRepuntuacion &progreso = {});

} // namespace scoring
