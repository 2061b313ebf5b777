#pragma once
// The memories of the soundcard modes on a logging window: loading the
// settings and the active bank onto the window, gathering what the "$"
// variables read from its boxes, sending a memory (the panel's buttons and
// the repeat of the calling memory on Timer5) and handing it to the modem.
// Every procedure takes the window and reaches its digital controls through it.

#include "digital/MacrosDigitales.h"

namespace qso { class VentanaRegistro; }

namespace digital {

// The row of ConfiguracionDigital onto the shared state and the bank chosen
// by BancoMacrosDigital1 onto the memory buttons. A table without a row, or
// a log database that cannot be read, changes nothing.
void CargaConfiguracionDigital(qso::VentanaRegistro &v);

// What the variables read for line `fila` of the window.
ValoresMacro ValoresMacroVentana(qso::VentanaRegistro &v, int fila);

// Puts the reply text into the window's reply memory (12, or 6 in a contest
// window) when `n` is that memory.
void PreparaRespuestaDigital(qso::VentanaRegistro &v, int n);
// Memory `n` as it would go on air now.
QString TextoMemoriaDigital(qso::VentanaRegistro &v, int n, int fila);

// Keys the push-to-talk line of the digital settings; a port that cannot
// open is told to the operator ("ERROR") and gives false.
bool ActivaPttDigital(qso::VentanaRegistro &v);

// Sends memory `n` for line `fila` (the transmitter already keyed): arms the
// repeat for the calling memory, takes the menus and buttons 37 and 38 away,
// colours 35 blue and 36 red, echoes in blue in the receive boxes and hands
// the expanded text to the modem. An empty memory sends nothing.
void EnviaMacroDigital(qso::VentanaRegistro &v, int n, int fila);
void TransmiteMacroDigital(qso::VentanaRegistro &v, int n, int fila);

// A memory button: the memory is sent only when it writes out to some text,
// and only then is the transmitter keyed (unless it already is).
void PulsaMemoriaDigital(qso::VentanaRegistro &v, int indice);
// Timer5: the calling memory again while a repeat is pending.
void RepiteLlamadaDigital(qso::VentanaRegistro &v);

} // namespace digital
