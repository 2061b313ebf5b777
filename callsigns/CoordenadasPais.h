#pragma once
// Where a country or district lies by the coordinates its row stores: the one
// test of whether there is a place to measure a distance and a bearing to.

#include <QString>

#include <optional>

namespace callsigns {

// A position in seconds of arc, east and north positive, as the locator
// maths takes it (Locator.h).
struct Posicion {
    float longitud = 0;
    float latitud = 0;
};

// The position given by the texts `latitud` and `longitud` of a Dxcc or
// Regiones row (decimal degrees, north and east positive, "," or "." as the
// decimal sign, blanks around: LeeNumeroDecimal). None when either is blank
// or no number: a country or district stored without coordinates lies
// nowhere, and nothing is measured to it (not to latitude 0, longitude 0).
std::optional<Posicion> PosicionDeCoordenadas(const QString &latitud, const QString &longitud);

} // namespace callsigns
