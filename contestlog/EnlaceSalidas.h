#pragma once
// What the output panels (listings, Cabrillo, ADIF, EDI, QSL printing) ask of
// the contest log window they sit on. A listing or an export turns the
// window's entry off while it runs and gives it back when it ends, whether it
// wrote its files, failed or was cancelled; the panels' keys follow the
// window's own enabling of its log keys; the two output panels share the
// place of the window's lower panels.

#include <functional>

class QPushButton;
class QWidget;

namespace contestlog {

class EnlaceSalidas {
public:
    // The editing keys and the output keys off (DesactivaBotonesEdicion) and
    // the entry line's keys ignored (EntradaActiva false).
    virtual void DesactivaEntrada() = 0;
    // The keys as the contest's QSOs call for (ActivaBotonesLibro), the entry
    // line's keys handled again and the focus on the current line's date.
    // `listado`: the window's state becomes "LISTAR", so the next line key
    // only brings the line back.
    virtual void RestauraEntrada(bool listado) = 0;
    // Called by ActivaBotonesLibro (`libro` true; `activos`: the contest has
    // QSOs) and by DesactivaBotonesEdicion (`libro` false, `activos` false).
    using BotonesSalida = std::function<void(bool activos, bool libro)>;
    virtual void fijaBotonesSalida(BotonesSalida botones) = 0;
    // The output rows of the window's key table (F2 the QSL selection, F8 the
    // summary sheet or the listing), run from its key preview so that a key
    // pressed while something goes out only stops it: `tecla` runs its
    // command when the command's key is enabled; true when it ran.
    using TeclaSalida = std::function<bool(int tecla)>;
    virtual void fijaTeclaSalida(TeclaSalida tecla) = 0;
    // Lower panel `numero` (1 QSL printing, 2 log format) and the key that
    // shows it: showing any lower panel hides the others.
    virtual void colocaPanel(int numero, QWidget *panel, QPushButton *boton) = 0;
    // A click on the background of `marco` gives the keyboard back to the
    // entry (ColocaFoco), as on the window's own frames.
    virtual void marcoConFoco(QWidget *marco) = 0;

protected:
    ~EnlaceSalidas() = default;
};

} // namespace contestlog
