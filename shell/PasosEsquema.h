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

// The contest editor's steps on the contests database, run when its window
// loads (and by the companion program): CreaCampoBandaEspeciales,
// CreaCampoPuntosRefEspeciales, CreaCamposLiteral, CreaCamposModoNuevoUser,
// each done once its marker field (exact name) exists.
std::vector<PasoEsquema> pasosEditorConcursos();

// What every step of the program (both start lists and the contest
// editor's) changes in the layout of the files of `base`, with the tables
// other parts make in them when they first need them: the older layouts
// they bring up to date.
db::Actualizaciones actualizacionesDe(BaseEsquema base);

} // namespace shell
