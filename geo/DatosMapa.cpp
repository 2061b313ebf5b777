/*
 * Collects what the maps window needs from a plain copy of the calling window's values. The
 * station card's callsign goes in first, and then a branch chosen by the window's name lays the
 * row's or the entry boxes' values over it. Since siHay skips empty values, the order of the calls
 * is the order of preference: the last non-empty one wins.
 */
#include "geo/DatosMapa.h"

#include "callsigns/CoordenadasPais.h"

namespace geo {

namespace {

// An empty value leaves the destination as it was, so a blank row keeps the card's callsign.
void siHay(QString &destino, const QString &valor)
{
    if (!valor.isEmpty())
        destino = valor;
}

void desdeEntrada(EntradasMapa &e, const VentanaMapa &v)
{
    siHay(e.MapaProvincia, v.entradaProvincia);
    siHay(e.MapaLocatorEstacion, v.entradaLocator);
    siHay(e.MapaIndicativo, v.entradaIndicativo);
}

} // namespace

EntradasMapa PreparaDatosMapa(const VentanaMapa &v, const QString &miIndicativo)
{
    EntradasMapa e;
    // A country without coordinates is not placed on the map.
    if (const std::optional<callsigns::Posicion> pais = callsigns::PosicionDeCoordenadas(v.latitud, v.longitud)) {
        e.MapaLatitudPais = pais->latitud;
        e.MapaLongitudPais = pais->longitud;
    }
    e.MapaLocatorFicha = v.fichaLocator;
    e.MapaProvinciaFicha = v.fichaProvincia;
    e.MapaIndicativo = v.fichaIndicativo;
    e.MapaMiIndicativo = miIndicativo;
    // While a QSO is being entered or changed the entry boxes describe the station; otherwise the
    // list row does, if the list has rows.
    const bool entrando = v.modoOperacion == QLatin1String("ALTA") || v.modoOperacion == QLatin1String("MODIFICAR");
    if (v.nombre == QLatin1String("FEstaciones")) {
        siHay(e.MapaIndicativo, v.filaIndicativo);
        siHay(e.MapaLocatorEstacion, v.filaLocator);
    } else if (v.nombre.startsWith(QLatin1String("FLogConcurs"))) {
        if (v.concursoConLocator)
            siHay(e.MapaLocatorEstacion, v.filaLocator);
        siHay(e.MapaIndicativo, v.filaIndicativo);
        siHay(e.MapaProvincia, v.filaProvincia);
    } else if (v.nombre == QLatin1String("FLibroG")) {
        if (entrando) {
            desdeEntrada(e, v);
        } else if (v.totalRegistros > 0) {
            siHay(e.MapaIndicativo, v.filaIndicativo);
            siHay(e.MapaProvincia, v.filaProvincia);
            // The record's own locator: while the list is browsed the entry
            // box holds a query's criteria or another row's values.
            siHay(e.MapaLocatorEstacion, v.registroLocator);
        }
    } else if (v.nombre == QLatin1String("FQsos")) {
        if (entrando) {
            // The row's callsign is only a fallback here: desdeEntrada replaces it when the entry
            // box holds one.
            siHay(e.MapaIndicativo, v.filaIndicativo);
            desdeEntrada(e, v);
        } else if (v.totalRegistros > 0) {
            siHay(e.MapaIndicativo, v.filaIndicativo);
            siHay(e.MapaProvincia, v.filaProvincia);
            siHay(e.MapaLocatorEstacion, v.filaLocator);
        }
    }
    return e;
}

} // namespace geo
