#pragma once
// The contest log's enabling as data: the rows its routines apply and the
// row of each state of the lines. The output keys (listings, QSL, formats)
// follow the same two routines through the outputs' own hook, the band and
// mode options the contest's settings.

#include "qso/TablaEstados.h"

#include <QString>

namespace contestlog {

namespace filas {
// ActivaBotonesLibro: the keys at rest; the editing keys need a QSO.
qso::FilaEstado Reposo(bool hayQsos);
// DesactivaBotonesEdicion: the editing and output keys off while a line is
// entered, modified or deleted; the commit and the cancel as they are.
qso::FilaEstado EdicionApagada();
// ActivaPaneles: the five lower panels (QSL printing, log format, voice
// calls, CW keyer, modem).
qso::FilaEstado Paneles(bool activos);
// The rest of ActivaTodo / DesactivaTodo: the maps and the rig pages
// FrameMenu 1-4.
qso::FilaEstado Menus(bool activos);
// The line's callsign between its GotFocus (true) and an accepted Enter
// (false): the line cannot be stored, nor its card opened, before its call
// is entered.
qso::FilaEstado EnIndicativo(bool dentro);
} // namespace filas

// The row of state `estado` of the lines ("", "ALTA", "MODIFICAR",
// "BORRAR"): at rest the keys of Reposo and the panels on; a new line
// takes the editing keys away and offers the commit and the cancel; a
// modification or a deletion also turns the panels off, so that nothing
// else goes on the air or out to paper until it ends. Null for a state the
// table does not give (a listing, a web look-up: their Parts set theirs).
const qso::FilaEstado *FilaEstadoConcurso(const QString &estado, bool hayQsos);

// Every state of the lines, for a contest with and without QSOs.
qso::TablaEstados TablaEstadosConcurso(bool hayQsos);

} // namespace contestlog
