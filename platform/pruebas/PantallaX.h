#pragma once
// Tests on a real X server: a private Xvfb with a light window manager, so
// that windows get frames, sizes, modality and focus as on an operator's
// screen; never the offscreen platform.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace pruebas {

// The screen a test program runs on: "--pantalla 1366x768" on its command
// line, else $KZ40_PANTALLA, else 1024x768.
QSize tamanoPantallaPedido(int argc, char **argv);

// Starts Xvfb on a display it picks itself (-displayfd) with one screen of
// `tamano` at 24 bits and openbox on it, and points DISPLAY and the Qt
// platform there. Both are stopped when the object goes.
class ServidorX {
public:
    explicit ServidorX(QSize tamano);
    ~ServidorX();
    ServidorX(const ServidorX &) = delete;
    ServidorX &operator=(const ServidorX &) = delete;

    bool listo() const { return listo_; }
    const QString &display() const { return display_; }
    const QString &error() const { return error_; }

private:
    int xvfb_ = -1;
    int gestor_ = -1;
    bool listo_ = false;
    QString display_;
    QString error_;
};

// Test main of the programs that run on a real X server: the server and its
// window manager, the program's application object and font, message boxes
// answered with their default button, no printer and no sound card unless a
// test hands one in; then every test.
int ejecutaEnX(int argc, char **argv);

// Waits until the window is shown, framed by the window manager and has
// stopped moving (its position and size the same for a while). The limit is
// generous: it only counts on a loaded machine, the wait ends once still.
bool esperaVentanaQuieta(QWidget *ventana, int limiteMs = 15000);

// Waits until the X server has handled every request sent to it so far (by
// this program, or by xdotool, which syncs before it exits) and the program
// has taken the events it answered with: a key or click sent through XTest
// has reached its widget when this returns, however loaded the machine is.
void esperaAlServidorX();

// A click in the middle of `control` and then the key `tecla` ("Return",
// "F12", "a": xdotool's names), sent through the X server as a person's
// hand would (XTest), so that modality and focus act on them. Empty when both
// reached `control`; otherwise the fault, in words.
QString recibeClicYTecla(QWidget *control, const QString &tecla = QStringLiteral("a"));

// Maximises `ventana` and returns it to the normal state, as the operator
// does with the title bar's button: maximised, its controls' fonts must grow
// with the width; back to normal, every visible control must have exactly
// the place, size and font it had. Empty when so, otherwise the faults.
QStringList maximizaYRestaura(QWidget *ventana);

// A close request to `ventana` as the window manager's close box sends it:
// a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind, through the X server.
// Returns once the server has handled it (the window's answer may come later).
void pideCierre(QWidget *ventana);

// Alt+F4 as the operator presses it on `ventana`: the window made the active
// one by the window manager, then the key through the X server (XTest); the
// window manager takes it and sends its own close request.
void pulsaAltF4(QWidget *ventana);

// The whole screen into `ruta` (PNG). False when it cannot be written.
bool capturaPantalla(const QString &ruta);

// When $KZ40_CAPTURAS names a folder: the screen into <folder>/<nombre>.png.
void capturaSiSePide(const QString &nombre);

} // namespace pruebas
