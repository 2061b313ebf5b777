#pragma once
// The statistics panel's two views as the log book window offers them: the
// country's marks or the bands and modes worked with one station.

#include <QString>

namespace qso { class Avisador; class ContextoRegistro; class VentanaRegistro; }

namespace logbook {

// The call the station view is about: the typed call (Text1(4)) while a QSO
// is entered or modified, the spot's station (Text2(0)) in the cluster mode,
// otherwise the highlighted list row's call.
QString IndicativoEstadisticaEstacion(const qso::VentanaRegistro &v);

// EstPais: the country matrix, title "ESTADÍSTICAS DEL PAÍS", TipoEstadistica 1.
void EstadisticaPais(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto);
// EstEstacion: the station matrix for IndicativoEstadisticaEstacion(), title
// "ESTADÍSTICAS DE LA ESTACIÓN", TipoEstadistica 2.
void EstadisticaEstacion(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto, qso::Avisador &avisos);

} // namespace logbook
