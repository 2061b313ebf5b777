#pragma once
// Text that enters a line edit from outside the keyboard (the clipboard, the
// X selection, a drop, an input method) enters it as typed text does: made
// TextoTecleado before the box cuts it to its length. CampoTexto does this in
// its own handlers, after the window's key filters have seen the key (a paste
// into the date box stops the clock as a typed key does); every other line
// edit of the program gets it from the filter InstalaEntradaTexto puts on the
// application, with its ReglaCaja when it is first shown.

#include <QClipboard>

#include <functional>

class QApplication;
class QDropEvent;
class QInputMethodEvent;
class QLineEdit;
class QPoint;

namespace ui {

// Puts the text of the clipboard `modo` into `caja` as typed (TextoTecleado)
// in place of its selection, as Ctrl+V, Shift+Insert, the menu's "Pegar" and
// the middle button do. Nothing in a read-only box.
void PegaEnCaja(QLineEdit *caja, QClipboard::Mode modo);
// Opens at `global` the box's standard context menu, its "Pegar" through PegaEnCaja.
void MenuDeCaja(QLineEdit *caja, const QPoint &global);
// Hands `entrega` the drop `e` with its text as typed into `caja` (the drop
// itself when it carries no text), and gives `e` the answer `entrega` gave.
void SueltaEnCaja(const QLineEdit *caja, QDropEvent *e, const std::function<void(QDropEvent *)> &entrega);
// The commit string of an input method's event made as typed into `caja`.
void ComponeEnCaja(const QLineEdit *caja, QInputMethodEvent *e);

// The filter of every line edit that is not a CampoTexto, on `app` for its
// whole life. ui::Aplicacion installs it.
void InstalaEntradaTexto(QApplication &app);

} // namespace ui
