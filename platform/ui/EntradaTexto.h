#pragma once
// Text that enters a box from outside the keyboard (the clipboard, the X
// selection, a drop, an input method) enters it as typing the same characters
// one by one would: made TextoTecleado, then typed into the line edit key by
// key, so the box's own key rule (a box that takes no key, a digits-only box,
// a frequency) and the window's key filters see each character as they see
// a typed one (a paste into the date box stops the clock as a typed key does).
// Text goes only where typing would go: into the box that holds its window's
// keyboard focus (TomaTexto). A box the operator cannot type into as the
// window stands (one locked against the mouse that has not been given the
// focus, a read-only or switched-off box) takes nothing from the middle
// button, its menu, a drop or an input method, and its menu offers no entry
// that changes it.
// The filter InstalaEntradaTexto puts on the application takes the paste keys
// of every box before the window's key filters, and refuses what a box that
// takes no text would get from the mouse or a drop, whoever handles the box;
// CampoTexto does the rest in its own handlers; every other line edit, and
// every box of several lines (which keeps its line breaks), gets the rest
// from that filter when it is first shown.

#include <QClipboard>

#include <functional>

class QApplication;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QLineEdit;
class QPoint;
class QWidget;

namespace ui {

// Whether text from outside may go into `caja` (a line edit or a box of
// several lines) now: it is on, not read-only, and it holds its window's
// keyboard focus (through its focus proxy, as a list's edit line does).
bool TomaTexto(const QWidget *caja);
// Whether a drop may go into `caja`: it takes text now, or a click would give
// it the focus (it takes click focus, it is not locked against the mouse).
bool TomaSoltado(const QWidget *caja);

// Types `texto` into `caja` one character at a time, as key presses and
// releases sent to it: what the box and its window take of each is what
// they take of that key typed. Stops if the box goes away on the way.
void TecleaEnCaja(QLineEdit *caja, const QString &texto);
// Puts the text of the clipboard `modo` into `caja` as typed (TextoTecleado,
// then TecleaEnCaja) in place of its selection, as Ctrl+V, Shift+Insert, the
// menu's "Pegar" and the middle button do. Nothing in a box that is off or
// read-only; the paste keys reach only the box typing goes into, the menu and
// the middle button paste only into a box that takes text (TomaTexto).
void PegaEnCaja(QLineEdit *caja, QClipboard::Mode modo);
// Opens at `global` the box's standard context menu, its "Pegar" through
// PegaEnCaja once the menu has closed; for a box that does not take text,
// only its entries that change nothing (copy, select all) are on.
void MenuDeCaja(QLineEdit *caja, const QPoint &global);
// The drop `e` into `caja`: a drag out of the box itself goes to `entrega`
// as it came (its text is the box's); any other text is typed where it is
// dropped, the box given the focus first as a click gives it, and a drop
// without text goes to `entrega`. A box that takes no drop (TomaSoltado)
// refuses text.
void SueltaEnCaja(QLineEdit *caja, QDropEvent *e, const std::function<void(QDropEvent *)> &entrega);
// A drag carrying text over `caja` refused (ignored, so that no drop caret
// shows) when the box takes no drop; true when it was refused.
bool RechazaArrastre(const QWidget *caja, QDragMoveEvent *e);
// An input method's event for `caja` made to commit nothing; gives what it
// committed as typed into the box (TextoTecleado), to be typed (TecleaEnCaja)
// once the event has been handled; nothing for a box that takes no text.
QString ComponeEnCaja(const QLineEdit *caja, QInputMethodEvent *e);

// What a box of several lines (QPlainTextEdit, QTextEdit) takes of `texto`
// from any way in: its printable characters and its line breaks
// (caracteres::SoloImprimibleEnLineas).
QString TextoEnLineas(const QString &texto);
// Puts the text of the clipboard `modo` as TextoEnLineas into the editable box
// of several lines `caja` (a QPlainTextEdit or QTextEdit) in place of its
// selection, as PegaEnCaja does.
void PegaEnLineas(QWidget *caja, QClipboard::Mode modo);

// The filter of every line edit that is not a CampoTexto and of every box of
// several lines, on `app` for its whole life. ui::Aplicacion installs it.
void InstalaEntradaTexto(QApplication &app);

} // namespace ui
