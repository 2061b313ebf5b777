#pragma once
// The digital panel as the two general logging windows (the log book and the
// nets window) make and bind it alike; each window places the panel and adds
// its own hooks (the line the memories read, the word pick).

class QPushButton;

namespace callsigns { class ContextoPaises; }
namespace qso { struct ServiciosVentana; class VentanaGeneral; }

namespace digital {

class ControlesDigitales;

// The control set on the window's rig panel, starting on memory bank 1, with
// short captions, five memories to a row and a lower spectrum so that the
// panel and the rig page keep within their column. While a transmission runs,
// `estadistica` and Mapas (on only with a maps window in `s`) follow the
// window's menus. Null when `s` carries no digital state.
ControlesDigitales *CreaPanelDigitalGeneral(qso::VentanaGeneral &v, const qso::ServiciosVentana &s,
                                            QPushButton *estadistica);

// The hooks the two windows set alike: the settings window's active form, the
// own station, the countries `paises`, the modem panel and the focus; and
// `modos` (ModosDigitales) showing the panel in the statistics panel's place,
// on only while the modem is connected.
void EnlazaPanelDigitalGeneral(qso::VentanaGeneral &v, callsigns::ContextoPaises *paises, QPushButton *modos);

// Before the window closes: the modem disconnected when it is on.
void DesconectaAlCerrar(qso::VentanaGeneral &v, const qso::ServiciosVentana &s);

} // namespace digital
