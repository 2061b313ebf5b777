#pragma once
// The nets window's layout rules: its designed inner size and the controls
// that show and hide together although they stand in different places.

#include <QSize>

#include <initializer_list>

class QWidget;

namespace nets {

// The window's designed inner size, 12048 by 8688 twips, in pixels at 15
// twips to the pixel.
QSize TamanoDisenoRuedas();

// `seguidor` is shown and hidden whenever `guia` is (by its own show or
// hide, not by a parent's).
void SigueVisibilidad(QWidget *guia, QWidget *seguidor);

// Takes `controles` out of the layouts that hold them and puts them side by
// side in the grid that holds `caja`, on its row, from grid column `columna`
// over `columnas` columns. Nothing when no grid holds `caja`.
void ColocaEnFilaDe(QWidget *caja, int columna, int columnas, std::initializer_list<QWidget *> controles);

} // namespace nets
