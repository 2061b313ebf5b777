#pragma once
// The country panel of the own call, read from the countries context after a
// resolution (BuscaPaisIndicativo), and the country boxes it sets.

#include <QString>
#include <QStringList>

#include <utility>

namespace callsigns { class ContextoPaises; }

namespace ownstation {

struct DatosPais {
    bool encontrado = false;
    QString prefijo, area, pais, continente, waz, itu, latitud, longitud, distancia, rumbo;
};

// MuestraDatosPais: the country found by the last resolution, its district
// (area, position, zones) when one matched, and distance and bearing from
// the locator of the station being recorded; none while that locator is
// empty or no locator.
DatosPais LeeDatosPais(callsigns::ContextoPaises &paises, const QString &locatorPropio);

// Distance (km) and bearing (degrees), rounded, from `locatorPropio` to the
// position the panel shows (decimal degrees as text); both empty when the
// locator is no valid locator or the panel has no position
// (PosicionDeCoordenadas).
std::pair<QString, QString> DistanciaRumboPais(const QString &latitud, const QString &longitud,
                                               const QString &locatorPropio);

// Boxes 7 and 16 to 19 take the country's Pais, Continente, Waz, Itu and
// Dxcc, each only when not empty; nothing changes when no country was found.
// An empty call has no country: the five boxes are emptied.
void CopiaPaisACampos(callsigns::ContextoPaises &paises, const QString &indicativo, QStringList &campos);

} // namespace ownstation
