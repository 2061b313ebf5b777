#pragma once
// Showing windows: modal runs that tests can end, and the program's notion of a
// window's "activation" (its first showing and its return from another of our
// own windows, never the return from a message box).

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// Sends activacion() when the watched window is first shown and each time one
// of our own windows that hid it gives the focus back (vuelve()).
class Activacion : public QObject {
    Q_OBJECT
public:
    explicit Activacion(QWidget *ventana);
    // Called by the code that shows the window again after another of our windows closed.
    void vuelve();
    // From now on a modal window of ours that held the window and closes
    // hands it back with vueltaDeModal(); a message box or a dialog of the
    // toolkit (file, font, colour, printer) does not.
    void sigueModales() { modales_ = true; }
signals:
    void activacion(bool primera);
    void vueltaDeModal();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> ventana_;
    bool primera_ = true;
    bool modales_ = false, porModalPropia_ = false;
};

// Fits a top-level window to a screen of `pantalla` (by default the available
// area of the window's screen): a window whose layout needs more than that
// gets its contents in a scrolled page, so every control stays reachable on a
// small screen; then the window takes its preferred size, cut to the screen,
// and is centred. Call it once the window is built, before it is shown.
void ajustaAPantalla(QWidget *ventana, QSize pantalla = QSize());

// A window whose design has a fixed border (or no maximise button): the
// size it has now becomes its only one, so the window manager offers
// neither resizing nor maximising it. Call it once the window has its size
// (after ajustaAPantalla, where that places it).
void fijaBorde(QWidget *ventana);

// A window whose design gives it no caption (and so no control box): no
// title bar, and a blank name for the window manager. Given no title, Qt
// would name the window by the program ("Kz40") on its title bar and in the
// window manager's lists. A window without a frame keeps none. Call it
// before the window is first shown.
void sinTitulo(QWidget *ventana);

// The frame the window manager puts round `ventana`: its own once known;
// before the window is first framed, that of another of our windows on show;
// with none, a usual title bar and border.
QMargins margenesMarco(const QWidget *ventana);

// Puts a top-level window's frame at `esquina` (its title bar and borders on
// the screen), whether or not the window manager has framed it yet.
void colocaMarco(QWidget *ventana, QPoint esquina);

// A shown window (not maximised) whose frame reaches past the screen's free
// area is moved back into it, as far as it fits.
void vuelveAPantalla(QWidget *ventana);

// For a window's destructor, before any of the window's own state goes:
// the signals of its controls stop reaching it. A window deleted while it
// shows is hidden only by QWidget's destructor, after the window's own
// members are gone, and the focus leaving one of its boxes there would run
// the window's handlers on them.
void desconectaControles(QWidget *ventana);

} // namespace ui
