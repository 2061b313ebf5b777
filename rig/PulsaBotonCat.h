#pragma once
// The buttons and the keypad of the rig panel, one procedure for the three
// logging windows. Each window's button handler wraps PulsaBotonCat with
// what is its own (who holds the link, where the focus goes).
//
// The keypad state lives in the engine (MotorCat::EstadoTecladoCat): the
// windows share one keypad, and polling stays stopped while a keypad command
// is in progress so that rig replies do not overwrite the operator's choice.

#include "rig/MotorCat.h"

#include <QString>

#include <functional>

namespace rig {

// What a button reaches beyond the engine: the rig settings dialog and the
// spot window. Without them the link button connects with the stored
// settings and the spot button does nothing.
struct AccionesPanelCat {
    // Shows the rig settings dialog modally; true when settings were accepted.
    std::function<bool()> conectarCat;
    // Shows the spot window modally with the DX call and frequency given.
    std::function<void(const QString &estacionDx, const QString &frecuencia)> enviaSpot;
    // Buttons 28 to 51, the digital panel's: run with the window's operation
    // state (the window's own hook reaches its current row). Empty: they do
    // nothing.
    std::function<void(int indice, const QString &operacion)> botonDigital;
};

// Performs button `indice` of the panel of `v`. `operacion` is the window's
// operation state ("ALTA", "MODIFICAR" ...); `dx` the callsign the spot
// button takes (the entry box or the grid row, chosen by the window).
void PulsaBotonCat(MotorCat &m, VentanaCat &v, int indice, const QString &operacion, const QString &dx,
                   const AccionesPanelCat &acciones = {});

// Where the focus goes after a key typed on the frequency display.
enum class FocoTeclaCat { Queda, Conectar, Ventana };

// A key typed on the frequency display (display 0). The rig must be
// answering and no keypad command in progress, else the key is dropped and
// the focus goes to the link button. Digits (the first one empties the
// display), then backspace and "."; Enter accepts and lower-case "c" cancels
// once a digit was typed; any other key beeps. A key taken goes into the
// display's model text; `tecla` becomes 0 when it is dropped.
FocoTeclaCat TeclaDisplayCat(MotorCat &m, VentanaCat &v, int &tecla, const QString &operacion,
                            const AccionesPanelCat &acciones = {});

// The typed kHz in display 0 to the display form in displays 0 and 6:
// 14232.5 gives 14.232.500. A second point is refused with the operator's
// message and empties both displays; a text that is not a number is left; a
// frequency outside the rig's range is refused with its message.
bool ValidaFrecuenciaCat(MotorCat &m, VentanaCat &v);
// VFO preview: "VFO A" and "VFO B" alternate and the saved frequencies follow.
void CambiaVfoCat(MotorCat &m, VentanaCat &v);
// Mode preview: the next mode of the rig's list (the first after the last).
void CambiaModoCat(MotorCat &m, VentanaCat &v);

// The status requests queued after a VFO (`vfo` true) or mode change, by make
// and control type.
QStringList PeticionesEstadoCat(const MotorCat &m, const PanelCat &p, bool vfo);

} // namespace rig
