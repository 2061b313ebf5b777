#pragma once
// The band and mode matrix of the statistics panel: the country view from
// the marks of the resolved country, the station view from the log's QSOs
// of one callsign, and the sound alert a spot's band raises.

#include <QString>

namespace sonido { class Reproductor; }

namespace qso {

class Avisador;
class ContextoRegistro;
class VentanaEstacion;

// Every cell white and empty.
void LimpiaCuadroBandas(VentanaEstacion &v);
// One cell: "C" green when confirmed; otherwise "T" red unless it already
// shows "C" (then the band joins the worked list). A band that is not one of
// the book's captions paints nothing.
void PintaBandaModo(VentanaEstacion &v, ContextoRegistro &c, const QString &banda, const QString &modo,
                    bool confirmado);
// The QSOs of the base call of `indicativo`; an empty call beeps.
void MuestraBandasEstacion(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos, const QString &indicativo);
// The marks of the country of the last resolution; both band lists are
// emptied first.
void MuestraBandasPais(VentanaEstacion &v, ContextoRegistro &c);
// The view TipoEstadistica selects (country when it is neither 1 nor 2), with
// its title.
void MuestraEstadistica(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos, const QString &indicativo);
// Plays "Nuevo" for a band the last views found neither worked nor
// confirmed, "Trabaja" for one only worked; nothing for a confirmed one.
// Every failure is ignored.
void AvisoBandaNueva(ContextoRegistro &c, sonido::Reproductor &reproductor, const QString &banda);

} // namespace qso
