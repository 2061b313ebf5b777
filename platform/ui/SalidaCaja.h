#pragma once
// Leaving a box whose check runs both from a key (Enter, or a window key that
// checks the box being typed) and from losing the focus: each refusal is told
// once. Losing the focus to a message box, a popup or another application is
// no leaving (a check a key has run would otherwise run again under its own
// message), and neither is the passage through another box while the focus
// goes back to the refused one (that box would be checked against the value
// just refused).

#include <Qt>

class QEvent;
class QWidget;

namespace ui {

// The focus went to, or came back from, another window: a message box, a
// popup or another application.
bool soloCambioDeVentana(Qt::FocusReason razon);
bool soloCambioDeVentana(const QEvent *e);

// True when the focus-out `e` of a box is the operator leaving it, so the
// box's check runs.
bool salidaDeCaja(const QEvent *e);

// Gives the focus back to a box whose check refused its value; the box the
// focus leaves on the way is not checked.
void vuelveACajaRechazada(QWidget *caja);

} // namespace ui
