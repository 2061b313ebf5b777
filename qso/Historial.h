#pragma once
// The QSO history grid of a logging or stations window paged through the context's
// ConsultaLibro. The list state (LineasPorPagina N, FilaActual F,
// PosicionLista P, TotalRegistrosLista T) lives in the grid. After every
// operation: the current record is the one shown in row F, row 0 shows the
// record at position P - F, pages start at positions 1, N + 1, 2N + 1 …, and
// rows past the last record are blank. The routines never open or requery
// the recordset; database errors reach the caller.

namespace qso {

class Avisador;
class ContextoRegistro;
class VentanaEstacion;

// Row `fila` from the current record of ConsultaLibro. A sent locator that
// converts becomes the distance origin.
void MuestraLineaQso(int fila, VentanaEstacion &v, ContextoRegistro &c);
// Blanks every row (colours untouched).
void LimpiaHistorial(VentanaEstacion &v);
// The row's number cell light yellow when selected, white otherwise.
void MarcaLineaHistorial(bool seleccionada, int fila, VentanaEstacion &v);
// Fills the page forwards from the current record (P counted from 0 on entry).
void AvanzaHistorial(VentanaEstacion &v, ContextoRegistro &c);
// Fills the page before the current record (the first one shown, P counted
// from 1); beeps when there is no list or the page is the first.
void RetrocedeHistorial(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos);
// Home, End, PgUp, PgDn, Up and Down (Qt key codes) on the list; an end of
// the list beeps and changes nothing. Every key ends with the focus on the
// highlighted row's number cell.
void NavegaHistorial(int tecla, VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos);
// Starts the list on ConsultaLibro: T from its count, first page, row 0
// highlighted and shown. Nothing when the recordset is empty.
void IniciaHistorial(VentanaEstacion &v, ContextoRegistro &c);

} // namespace qso
