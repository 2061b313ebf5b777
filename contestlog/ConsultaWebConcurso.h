#pragma once
// The station card's web look-up in a contest log window: the shared
// look-up of the logging windows, with this window's states ("ALTA" becomes
// "FichaWeb1", "MODIFICAR" "FichaWeb2" while it runs), its keys off, Libro,
// Mapas and Aceptar off and Cancelar on, and each of those four given back
// as it was when the look-up ends, fails or is cancelled.

namespace qso { class Avisador; }
namespace stations { class ConsultaWebVentana; struct ContextoFicha; }

namespace contestlog {

class FLogConcurso;

// Connects the window's FichaWeb key; the look-up is a child of the window.
stations::ConsultaWebVentana *ConectaConsultaWebConcurso(FLogConcurso &v, stations::ContextoFicha &ficha,
                                                         qso::Avisador &avisos);

} // namespace contestlog
