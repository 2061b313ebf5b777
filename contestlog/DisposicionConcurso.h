#pragma once
// The contest log's compact layout: the shared groups of the logging windows
// placed again in fewer rows, so that the window, enlarged by the modem's
// connection, still leaves a channel window's height of the screen below it.

#include <initializer_list>
#include <vector>

class QGridLayout;
class QLayout;
class QWidget;

namespace contestlog {

// Takes every item out of `g` and puts the widgets `enOrden` back column by
// column, `filas` to a column (an item of `g` that is not among them is
// dropped from the grid, its widget left as it is).
void ColocaPorColumnas(QGridLayout *g, const std::vector<QWidget *> &enOrden, int filas);

// The box layout of `marco` becomes a grid with its widgets row by row,
// `porFila` to a row, with the same margins and spacing. Nothing when
// `marco` has no box layout.
void CajaEnRejilla(QWidget *marco, int porFila);

// Every layout under `raiz` (its own included) with margins of at most
// (4, 2, 4, 2) and spacing of at most 2 pixels.
void AjustaMargenes(QWidget *raiz);

// The country panel's boxes in four rows: its title and the call beside the
// prefix and zone; the country with the bearing; area, continent and ITU;
// latitude, longitude and distance. `cajas` in the order: prefix, country,
// area, continent, WAZ, ITU, bearing, latitude, longitude, km.
void PanelPaisEnCuatroFilas(QWidget *panel, QWidget *indicativo, std::initializer_list<QWidget *> cajas);

// The via frame in three rows: the six ways three to a row, the satellite
// list beside its four boxes, "Portable en" with its call area and locator.
void ViasEnTresFilas(QWidget *frameVia, const std::vector<QWidget *> &vias, QWidget *satelites,
                     QWidget *portable, QWidget *zona, QWidget *locator);

// The label and box pairs of grid `g` (each label in the column left of its
// box) placed again in the order of `cajas`, `porFila` pairs to a row; the
// last box takes the rest of its row.
void ParesEnFilas(QGridLayout *g, const std::vector<QWidget *> &cajas, int porFila);

} // namespace contestlog
