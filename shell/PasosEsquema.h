#pragma once
// The two lists of start-up schema steps of the main window: the list run at
// its first activation after a start, and the list run at every activation
// (the first included, after the first list). They bring the current book's
// log, contests and countries databases, the stations guide and the register
// of books up to the current layout in place.

#include "shell/FichasEstaciones.h"
#include "shell/PasoEsquema.h"

#include <vector>

namespace shell {

std::vector<PasoEsquema> pasosPrimeraActivacion(const CorreccionesEstaciones &fichas = correccionesEstaciones());
std::vector<PasoEsquema> pasosCadaActivacion();

} // namespace shell
