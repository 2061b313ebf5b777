#include "callsigns/CoordenadasPais.h"

#include "callsigns/ConversionTextos.h"

namespace callsigns {

std::optional<Posicion> PosicionDeCoordenadas(const QString &latitud, const QString &longitud)
{
    const std::optional<double> lat = LeeNumeroDecimal(latitud);
    const std::optional<double> lon = LeeNumeroDecimal(longitud);
    if (!lat || !lon)
        return std::nullopt;
    return Posicion{float(*lon * 3600), float(*lat * 3600)};
}

} // namespace callsigns
