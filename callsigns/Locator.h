#pragma once
// Maidenhead locators, distance and bearing. Positions are single-precision
// seconds of arc, east and north positive. The arithmetic keeps the program's
// historic results to the last unit: single-precision intermediates, pi taken
// as 3.141592, 111.2 km per degree and 20000 added to a negative distance.

#include <QString>

namespace callsigns {

class Avisos;

// Centre of the locator's sub-square. A text shorter than 6 gets "LL"
// appended; it must then be 6 characters, upper case. On false the outputs
// hold what was written before the failing check.
bool LocatorACoordenadas(const QString &locator, float &longitud, float &latitud);

// The 6-character locator of a position: 180 degrees east or 90 north give
// the field letter "S"; a position beyond them, or not a number, gives an
// empty locator.
void CalculaLocator(QString &locator, float longitud, float latitud);
QString CalculaLocator(float longitud, float latitud);

// Great-circle distance in whole km and initial bearing in (0, 360] from
// point 1 to point 2, the way the short great circle leaves point 1 (also
// across the 180 degree meridian); north and equal points give 360. To or
// from a pole the way is along the meridian: 180 to the South pole and from
// the North pole, 360 to the North pole and from the South pole.
void CalculaDistanciaRumbo(float longitud1, float latitud1, float longitud2, float latitud2, float &distancia,
                           float &rumbo);

// A bearing as the panels show it: the nearest whole degree, a half going to
// the even one (314.5 shows 314, 315.5 shows 316).
int RumboRedondeado(float rumbo);

// Distance between the sent and the received locator of a QSO; 0 when either
// is empty (the received one is not checked when the sent one is empty). A
// wrong locator is told through `avisos`, `caja` names the entry box to
// correct (22 sent, 19 received) and the result is false; `km` is then left
// as it was.
bool CalculaKmLocators(const QString &enviado, const QString &recibido, float &km, int &caja, Avisos &avisos);

} // namespace callsigns
