#pragma once
// Text that enters a box from outside the keyboard (the clipboard, the X
// selection, a drop, an input method) enters it as typing the same characters
// one by one would: made TextoTecleado, then typed into the line edit key by
// key, so the box's own key rule (a box that takes no key, a digits-only box,
// a frequency) and the window's key filters see each character as they see
// a typed one (a paste into the date box stops the clock as a typed key does).
// The filter InstalaEntradaTexto puts on the application takes the paste keys
// of every box before the window's key filters; CampoTexto does the rest in
// its own handlers; every other line edit, and every box of several lines
// (which keeps its line breaks), gets the rest from that filter when it is
// first shown.

#include <QClipboard>

#include <functional>

class QApplication;
class QDropEvent;
class QInputMethodEvent;
class QLineEdit;
class QPoint;
class QWidget;

namespace ui {

// Types `texto` into `caja` one character at a time, as key presses and
// releases sent to it: what the box and its window take of each is what
// they take of that key typed. Stops if the box goes away on the way.
void TecleaEnCaja(QLineEdit *caja, const QString &texto);
// Puts the text of the clipboard `modo` into `caja` as typed (TextoTecleado,
// then TecleaEnCaja) in place of its selection, as Ctrl+V, Shift+Insert, the
// menu's "Pegar" and the middle button do. Nothing in a read-only box.
void PegaEnCaja(QLineEdit *caja, QClipboard::Mode modo);
// Opens at `global` the box's standard context menu, its "Pegar" through
// PegaEnCaja once the menu has closed.
void MenuDeCaja(QLineEdit *caja, const QPoint &global);
// The drop `e` into `caja`: a drag out of the box itself goes to `entrega`
// as it came (its text is the box's); any other text is typed where it is
// dropped, and a drop without text goes to `entrega`.
void SueltaEnCaja(QLineEdit *caja, QDropEvent *e, const std::function<void(QDropEvent *)> &entrega);
// An input method's event for `caja` made to commit nothing; gives what it
// committed as typed into the box (TextoTecleado), to be typed (TecleaEnCaja)
// once the event has been handled.
QString ComponeEnCaja(const QLineEdit *caja, QInputMethodEvent *e);

// What a box of several lines (QPlainTextEdit, QTextEdit) takes of `texto`
// from any way in: its printable characters and its line breaks
// (caracteres::SoloImprimibleEnLineas).
QString TextoEnLineas(const QString &texto);
// Puts the text of the clipboard `modo` as TextoEnLineas into the editable box
// of several lines `caja` (a QPlainTextEdit or QTextEdit) in place of its selection.
void PegaEnLineas(QWidget *caja, QClipboard::Mode modo);

// The filter of every line edit that is not a CampoTexto and of every box of
// several lines, on `app` for its whole life. ui::Aplicacion installs it.
void InstalaEntradaTexto(QApplication &app);

} // namespace ui
