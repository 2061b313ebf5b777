#pragma once
// Upkeep of the contests database when the contest editor opens: duplicate
// list rows removed, then (after the roll-over) the four schema steps of
// shell::pasosEditorConcursos().

#include <QString>

namespace db { class Database; }

namespace contestdefs {

// Removes repeated rows of the per-contest tables: in ResumenCabrillo and
// ConfiguracionCw all but the first row of each number; in the five list
// tables all but the first row of each number and code; in ListaEspeciales
// the later rows of a number that agree with an earlier one in every field
// (an empty field agrees with anything). Every error is ignored.
void DepuraListasConcursos(db::Database &concursos);

} // namespace contestdefs
