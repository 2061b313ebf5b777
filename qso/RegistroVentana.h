#pragma once
// The QSO procedures that work on a logging window's boxes: the two loaders,
// the two record writers and the cluster lines. Shared by the log book, the
// nets window and the contest log.

#include <QStringList>

namespace db { class Recordset; }

namespace qso {

class Avisador;
class ContextoRegistro;
class VentanaRegistro;

// Loads the current row of the context's ConsultaLibro (CargaQsoEnFormulario)
// or of `fila` (CargaQsoConcursoEnFormulario) into the buffer and the boxes.
void CargaQsoEnFormulario(VentanaRegistro &ventana, ContextoRegistro &contexto);
void CargaQsoConcursoEnFormulario(VentanaRegistro &ventana, ContextoRegistro &contexto, const db::Recordset &fila);

// Slots 0 to 33 from boxes 0 to 33, slots 44 to 48 from boxes 34 to 38.
void LeeCajasEnCampos(const VentanaRegistro &ventana, ContextoRegistro &contexto);
// Boxes 0 to 33 from slots 0 to 33, boxes 34 to 38 from slots 44 to 48.
void EscribeCamposEnCajas(VentanaRegistro &ventana, const ContextoRegistro &contexto);

// The country of `indicativo` (the callsign as typed), registered now when it
// has none and the operator registers it (FAltaPais): the country panel then
// shows it as Enter on the callsign would, so that what the QSO keeps of its
// country (code, continent, zones, and in a contest its score and distance)
// is that country's. True when a country was registered now. The writers run
// it before they read the panel; the contest log also before it scores the
// line.
bool RegistraPaisDelQso(VentanaRegistro &ventana, ContextoRegistro &contexto, const QString &indicativo);

// Stores the QSO typed in state "ALTA". True when it was stored with
// everything that goes with it; false when a check failed (the focus is then
// on the box to correct) or the store failed (a message says why, and nothing
// was stored).
bool AltaQso(VentanaRegistro &ventana, ContextoRegistro &contexto, Avisador &avisos);

// Rewrites the row where `fila` stands (ConsultaLibro, or the contest log's
// recordset) with the boxes changed in state "MODIFICAR". False when a check
// failed, the operator stopped at the award-list warning or the store failed.
bool ModificaQso(VentanaRegistro &ventana, ContextoRegistro &contexto, db::Recordset &fila, Avisador &avisos);

// Copies the cluster lines the main window has received: spot lines
// (beginning with "DX") to ListaCluster, the rest to ListaAnuncios; the
// contest log takes every line into ListaCluster.
void CargaLineasCluster(VentanaRegistro &ventana, const QStringList &lineasRecibidas);

} // namespace qso
