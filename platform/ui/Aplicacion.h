#pragma once
// The program's QApplication. Every event and queued call of every window
// passes through notify(): a database error that a handler (key, click,
// grid, filter, timer) lets through ends there with the one Spanish message,
// instead of ending the program, and the window stays usable: the controls
// the operator's key or click found enabled are enabled again, those it found
// disabled stay so. Every line edit of its windows holds printable text
// only, pasted text taken as typed (InstalaEntradaTexto). No control is a
// tab stop: Tab moves the focus nowhere (SinParadasDeTabulador).

#include <QApplication>

namespace ui {

class Aplicacion : public QApplication {
public:
    Aplicacion(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // Database errors caught so far (for tests and the log).
    int erroresAtrapados() const { return errores_; }

private:
    int errores_ = 0;
    bool avisando_ = false;
};

// The program's font, set before any window is built: the windows are
// designed for Arial and MS Sans Serif at 8 points, whose metrics Liberation
// Sans (fonts-liberation2) has; Qt's default face is much wider.
void fijaFuentePrograma();

} // namespace ui
