#pragma once
// The log book window's query when nothing matches: what is known about the
// callsign typed in the query (station card, country, distance and bearing,
// statistics) is shown in the panels instead of a list. Reads only: no card
// is stored.

namespace callsigns { class ContextoPaises; }
namespace qso { class Avisador; class ContextoRegistro; class VentanaRegistro; }
namespace stations { struct ContextoFicha; }

namespace logbook {

// The message "No se han encontrado QSO's con estas condiciones" after a
// beep, then the panels for the callsign of Text1(4): a card of the guide
// (or, when the guide has none, the one the CallBook disc gives) in the
// station panel, which takes the selector frames' place; the country; the
// distance from the own station to the station panel's locator (else its
// province's capital, else the country); the statistics. The focus ends on
// Text1(4). With an empty callsign box only the message is shown.
void MuestraIndicativoConsultado(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto,
                                 callsigns::ContextoPaises &paises, stations::ContextoFicha &ficha,
                                 qso::Avisador &avisos);

} // namespace logbook
