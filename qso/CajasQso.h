#pragma once
// Behaviour of the 39 QSO entry boxes Text1 shared by the logging windows:
// mouse lock, focus, the Enter and arrow order, the running clock stopped by
// typing a date or time, the work done on leaving a box (copies into the
// station boxes, municipality and town look-ups, satellite boxes, QSL-manager
// note, award reference, distance), the help line and the maximum lengths.
// The window's ModoOperacion selects the branches.

namespace qso {

class ContextoRegistro;
class VentanaRegistro;

// Drag mode 1 locks every entry box against the mouse, 0 unlocks them.
// OperadorDig is unlocked only for 0 in state "ALTA".
void FijaArrastreCamposQso(int modo, VentanaRegistro &v);
// The record panel and the station card open to the mouse for a QSO being
// entered or modified: every entry and station box but the QSO's number
// Text1(0), which the program gives, and the card's callsign Text2(0),
// which the QSO's call gives; those two stay locked. Every way into an
// entry or a change opens the boxes through here.
void AbreCajasEdicion(VentanaRegistro &v);
// The box got the focus. In "ALTA" or "MODIFICAR" the callsign box disables
// Aceptar and locks every entry and station box until it is left by a key.
void EntraCampoQso(int caja, VentanaRegistro &v);
// A typed character. Enter (13) moves to the next box and is consumed (true);
// a key in the date box stops the clock and empties the time box, a key in
// the time box stops the clock.
bool TeclaCampoQso(int caja, int codigo, VentanaRegistro &v, ContextoRegistro &c);
// The box lost the focus.
void SaleCampoQso(int caja, VentanaRegistro &v, ContextoRegistro &c);
// Help line of the box in the window's caption.
void AyudaCampoQso(int caja, VentanaRegistro &v);
// The box before the next one in the Enter order (the caller adds 1); leaving
// the callsign box in "ALTA" or "MODIFICAR" runs the callsign processing.
int SiguienteCampoQso(VentanaRegistro &v, ContextoRegistro &c, int caja);
// Up, Down and Tab in the record panel (Qt key codes). True when the key was
// consumed; `caja` becomes the box that has the focus.
bool FlechaCampoQso(int tecla, VentanaRegistro &v, ContextoRegistro &c, int &caja);
// Maximum lengths from the field sizes; margin 2 for a query by example.
void AjustaLongitudCamposQso(int margen, VentanaRegistro &v, const ContextoRegistro &c);
// The distance box (32) of a QSO being entered or modified shows what its
// store writes: the distance between the sent (22) and received (19)
// locators, 0 without both; run whenever either changes, by the operator or
// by a look-up. A locator not valid yet leaves it as it is (the store's check
// names it). The contest line keeps the distance it shows, which it stores.
void MuestraKmLocators(VentanaRegistro &v);
// Empties the 39 boxes.
void LimpiaCamposQso(VentanaRegistro &v);
// The callsign processing of box 4: shared-prefix choice, the window's
// callsign routine, boxes unlocked but for Text1(0) and Text2(0), Aceptar on.
void ProcesaCampoIndicativo(VentanaRegistro &v, ContextoRegistro &c);

} // namespace qso
