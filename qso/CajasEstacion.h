#pragma once
// Behaviour of the 13 station boxes Text2 of the logging and stations
// windows: mouse lock, focus, the Enter order, the work done on leaving a box
// (copies into the QSO boxes of a logging window, municipality and town
// look-ups), the title hint and the maximum lengths.

#include "platform/db/Field.h"

#include <vector>

namespace qso {

class ContextoRegistro;
class VentanaEstacion;
class VentanaRegistro;

void FijaArrastreCamposEstacion(int modo, VentanaEstacion &v);
void EntraCampoEstacion(int caja, VentanaEstacion &v);
// Enter (13) moves to the next station box and is consumed (true).
bool TeclaCampoEstacion(int caja, int codigo, VentanaEstacion &v);
// The QSO boxes take part through VentanaEstacion::textoCaja and ponCaja.
// `municipioDaLocator`: leaving the municipality box (3) puts the locator its
// look-up found into box 2, as the logging windows do; the stations window's
// card keeps its locator there (the town, 4, and the code, 11, still give theirs).
void SaleCampoEstacion(int caja, VentanaEstacion &v, ContextoRegistro &c, bool municipioDaLocator = true);
void TituloActualizarEstacion(int caja, VentanaRegistro &v);
// Box k from field k of Estaciones (`definicion`); box 12 keeps its length.
void AjustaLongitudCamposEstacion(int margen, VentanaEstacion &v, const std::vector<db::FieldInfo> &definicion);
void LimpiaCamposEstacion(VentanaEstacion &v);

} // namespace qso
