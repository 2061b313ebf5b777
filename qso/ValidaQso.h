#pragma once
// The rules of one QSO row (ValidaQso): run in order on the record buffer;
// the first that fails shows its message, names the entry box to correct in
// `foco` and ends the check with false. Normalises in place: the call split
// into base call (slot 4) and designator (slot 34), the time as "hh:mm",
// EntradaSat for satellite QSOs and Notas from a registered award reference.
// Sets NumeroDiplomaActual of the context.

#include "qso/RegistroQso.h"

#include <QStringList>

namespace qso {

class Avisador;
class ContextoRegistro;

// `bandas` and `modos` are the captions of the window's 14 band and 18 mode
// options (Option3D1, Option3D2).
bool ValidaQso(CamposRegistro &campos, int &foco, const QStringList &bandas, const QStringList &modos,
               ContextoRegistro &contexto, Avisador &avisos);

} // namespace qso
