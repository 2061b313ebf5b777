#pragma once
// The statistics panel's two views as the log book and nets windows offer
// them: the country's marks or the bands and modes worked with one station.

#include <QString>

namespace qso {

class Avisador;
class ContextoRegistro;
class VentanaRegistro;

// The call the station view is about: the typed call (Text1(4)) while a QSO
// is entered or modified, the spot's station (Text2(0)) in the cluster mode,
// otherwise the highlighted list row's call.
QString IndicativoEstadisticaEstacion(const VentanaRegistro &v);

// EstPais: the country matrix, title "ESTADÍSTICAS DEL PAÍS", TipoEstadistica 1.
void EstadisticaPais(VentanaRegistro &v, ContextoRegistro &contexto);
// EstEstacion: the station matrix for IndicativoEstadisticaEstacion(), title
// "ESTADÍSTICAS DE LA ESTACIÓN", TipoEstadistica 2.
void EstadisticaEstacion(VentanaRegistro &v, ContextoRegistro &contexto, Avisador &avisos);

} // namespace qso
