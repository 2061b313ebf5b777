#pragma once
// Behaviour of the 13 station boxes Text2 of the logging windows: mouse
// lock, focus, the Enter order, the work done on leaving a box (copies into
// the QSO boxes, municipality and town look-ups), the title hint and the
// maximum lengths.

#include "platform/db/Field.h"

#include <vector>

namespace qso {

class ContextoRegistro;
class VentanaRegistro;

void FijaArrastreCamposEstacion(int modo, VentanaRegistro &v);
void EntraCampoEstacion(int caja, VentanaRegistro &v);
// Enter (13) moves to the next station box and is consumed (true).
bool TeclaCampoEstacion(int caja, int codigo, VentanaRegistro &v);
void SaleCampoEstacion(int caja, VentanaRegistro &v, ContextoRegistro &c);
void TituloActualizarEstacion(int caja, VentanaRegistro &v);
// Box k from field k of Estaciones (`definicion`); box 12 keeps its length.
void AjustaLongitudCamposEstacion(int margen, VentanaRegistro &v, const std::vector<db::FieldInfo> &definicion);
void LimpiaCamposEstacion(VentanaRegistro &v);

} // namespace qso
