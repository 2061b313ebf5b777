#pragma once
// The stations window's enabling as data: the keys at rest, which follow
// what the last query found, and the keys of its four editing states.

#include "qso/TablaEstados.h"

namespace stations {

// EstadoNormalBotones: new card and query always on, the card keys with a
// card found, QSL sent and received with QSOs of the card, the browsing keys
// with more than one card; the commit and the cancel off. It only turns on:
// what it does not name keeps its state.
qso::FilaEstado BotonesEnReposo(int estaciones, bool conQsos);
// DesactivaBotones: every key of the card off; the commit and the cancel as
// they are.
qso::FilaEstado BotonesApagados();

// Each state: "" at rest after a query that found `estaciones` cards (its
// own row as BotonesEnReposo leaves a window that started from nothing),
// "ALTA", "CONSULTA", "MODIFICAR" and "BORRAR" with the card's keys off and
// the commit and the cancel on.
qso::TablaEstados TablaEstadosEstaciones(int estaciones, bool conQsos);

} // namespace stations
