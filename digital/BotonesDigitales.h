#pragma once
// The digital cases of the rig and digital button array CatBoton (28 to 51)
// of a logging window: the memories, transmit and receive, the modem
// connection, the settings, receive-follows-transmit, AFC, the three extra
// receive channels, the pause of the receive view and the two memory banks.

#include <QRect>

class QWidget;
namespace qso { class VentanaRegistro; }

namespace digital {

struct EstadoDigital;

// Performs button `indice` of the window's digital panel, then puts the
// focus back (TxDigital after button 35). Indexes without a case do nothing.
void PulsaBotonDigital(qso::VentanaRegistro &v, int indice);

// The rig panel's digital buttons go to the window's modem panel.
void EnlazaBotonesRigDigitales(qso::VentanaRegistro &v);

// The log book's and nets window's modem panel: ConfDig on button 38, the
// rig panel's digital buttons, and after the connect button the modem panel
// or the statistics panel back in its place.
void EnlazaPanelModemRegistro(qso::VentanaRegistro &v);

// Alt + `tecla` (a Qt key code): the panel button whose caption marks that
// access key, when it acts; false when none does.
bool TeclaAccesoDigital(qso::VentanaRegistro &v, int tecla);

// A key or Cancelar while a memory goes out: the transmission ends there and
// no repeat follows. False when no memory is going out.
bool DetieneMacroDigital(qso::VentanaRegistro &v);

// Buttons 46 .. 48: opens channel window n (1 .. 3) below the logging
// window, or closes it when open.
void PulsaCanalDigital(qso::VentanaRegistro &v, int n);
// The screen area the logging window `v` and its channel windows stand in
// (its height as the state gives it, when it does).
QRect ZonaCanales(const EstadoDigital &e, const QWidget &v);
// Buttons 50 and 51: bank 1 or bank 2 onto the memory buttons; the bank
// already shown changes nothing.
void PulsaBancoDigital(qso::VentanaRegistro &v, bool banco1);

} // namespace digital
