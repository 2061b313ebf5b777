#pragma once
// The country panel and the distance panel of a logging or stations window:
// filled from the last country resolution and, in a logging window, from the
// QSO's boxes.

#include <QString>

namespace shell { struct Sesion; }
namespace callsigns { class ContextoPaises; }

namespace qso {

class VentanaEstacion;
class VentanaRegistro;

// Empties the country panel and resets the distance panel ("0", compass 90).
void LimpiaDatosPais(VentanaEstacion &v);
// The resolved country (or district) with distance and bearing from the
// session's distance origin; empty panels when nothing was resolved.
void MuestraDatosPais(VentanaEstacion &v, callsigns::ContextoPaises &paises, const shell::Sesion &sesion);
// Distance panel and compass: towards `locator` when it converts and the
// call has no designator, else towards the country of the country panel.
void MuestraDistanciaRumbo(VentanaEstacion &v, const shell::Sesion &sesion, const QString &locator,
                           const QString &designador);
// Origin and far end of the QSO in the boxes, then MuestraDistanciaRumbo.
// The origin becomes the own position or the sent locator (only when that
// converts).
void CalculaDistanciaQso(VentanaRegistro &v, shell::Sesion &sesion, const QString &designador);
// The same from the origin the session already holds (a contest line's).
void MuestraDistanciaQso(VentanaRegistro &v, const shell::Sesion &sesion, const QString &designador);

} // namespace qso
