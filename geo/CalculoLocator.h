#pragma once
// The arithmetic of the locator calculator FLocator: the checks of a position
// typed in degrees, minutes and seconds, the locator of that position, and
// the two locators' positions, distance and bearing shown as the window
// shows them. No widgets. Positions are single-precision seconds of arc,
// east and north positive.

#include <QString>

#include <optional>

namespace geo {

// The boxes of one panel, in the order of the ten checks.
enum class CajaLocator { GradosLg, MinutosLg, SegundosLg, DireccionWE, GradosLt, MinutosLt, SegundosLt, DireccionNS };

struct PosicionTecleada {
    QString gradosLg, minutosLg, segundosLg, direccionWE;
    QString gradosLt, minutosLt, segundosLt, direccionNS;
};

// A check that failed: the beeps to sound, the message (none when `texto` is
// empty; an OK box with the error icon otherwise) and the box to focus.
struct FalloLocator {
    CajaLocator caja = CajaLocator::GradosLg;
    int pitidos = 1;
    QString texto;
    QString titulo;
};

// Runs the ten checks in their order. On success gives nothing and writes the
// position (sign of the letter × (degrees × 3600 + minutes × 60 + seconds)).
std::optional<FalloLocator> VerificaPosicion(const PosicionTecleada &p, float &longitud, float &latitud);

// A coordinate as the panels show it: whole degrees, minutes and seconds
// (rounded to the nearest second, a half to the even one) and the letter.
struct CoordenadaMostrada {
    QString grados, minutos, segundos, letra;
};
CoordenadaMostrada MuestraCoordenada(float segundosArco, bool esLongitud);

// What a distance computation shows.
struct ResultadoDistancia {
    float longitud1 = 0, latitud1 = 0, longitud2 = 0, latitud2 = 0;
    QString km;       // whole part of the distance
    int rumbo = 0;    // bearing rounded to the nearest degree, a half to the even one
    int brujula = 0;  // the compass value for that bearing
};
// Which locator was refused (1 or 2), or 0 when both were read.
int CalculaDistancia(const QString &locator1, const QString &locator2, ResultadoDistancia &r);

// The bearing as Rumbo shows it: the nearest whole degree, a half to the even one.
int RumboMostrado(float rumbo);

// The compass value of a bearing R (90 is north): R + 90, or R - 270 when
// that passes 360.
int ValorBrujula(int rumbo);

} // namespace geo
