#pragma once
// The rules of the nets window that need no widget: where the cursor goes on
// the Up and Down keys, what a QRT leaves on screen, the widths of the QSO
// list and the UTC time of a new line. The window applies the results to its
// grid.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace nets {

class SesionRuedas;

// Where the grid stands: `linea` is the cursor line (0 .. 6), `entrada` the
// entry on it (LineaSesionActual; 0 with nothing under the cursor). While a
// new line is open it stands below the last entry and `entrada` still names
// that last entry.
struct CursorRuedas {
    int linea = 0;
    int entrada = 0;
    bool lineaNueva = false;
};

// The entry line 0 of the page shows (pages start at entries 1, 8, 15 …).
int PrimeraDePagina(const CursorRuedas &c);

enum class Paso {
    Mueve,           // the cursor moved over the entries
    AbreLinea,       // a new line opens on the cursor line (PreparaNuevoQso)
    CancelaLinea,    // the new line was dropped; the cursor is on the last entry
    CancelaVacia,    // the new line of an empty session was dropped (beep)
    Desbordamiento,  // Down on entry 1000: the limit message, nothing moves
    Pitido,          // refused with a beep, nothing moves
};

// KeyLineaQsos for Down (40) and Up (38) on a session of `lineas` entries.
Paso Abajo(CursorRuedas &c, int lineas);
Paso Arriba(CursorRuedas &c, int lineas);

// Whether the grid draws its page again after `paso` took the cursor from
// `antes` to `ahora`: on a new page, on the first line of an empty session,
// and when a new line was dropped (its boxes go back to the entries).
bool RedibujaTrasPaso(Paso paso, const CursorRuedas &antes, const CursorRuedas &ahora);

enum class CasoQrt { Ultima, Intermedia, Vacia };

// EliminaLineaQrt: drops the entry under the cursor from `sesion` and moves
// the cursor as the three cases require.
CasoQrt EliminaLineaQrt(SesionRuedas &sesion, CursorRuedas &c);

// Widths of the eight fields of a QSO list line for a window `anchoTwips`
// wide: the factors 8, 11, 8, 7, 6, 11, 11, 32 scaled by anchoTwips / 12150,
// an exact half going to the even neighbour.
std::array<int, 8> AnchosVerQsos(int anchoTwips);
// One list line: each field left-aligned and cut to its width.
QString LineaVerQsos(const QStringList &campos, const std::array<int, 8> &anchos);

// Enter walks a line: the column the box of `columna` leads to; empty where
// Enter does not move (the number, the callsign, the hidden own call).
QString SiguienteEnter(const QString &columna);

// Where the window puts the focus: the commit or the cancel, the cursor
// line's callsign or number, the station's QSO list, the record box
// CampoActual; Queda leaves it where it is.
enum class FocoRuedas { Queda, Aceptar, Cancelar, Indicativo, Numero, Lista, Caja };
// Every activation (its first showing and each return from another of our
// windows), by the area (AreaFoco) and the state (ModoOperacion).
FocoRuedas FocoAlActivar(const QString &area, const QString &modo);
// ColocaFoco, and the focus after a rig panel button: by the state, the
// area telling a new line's record panel from its grid line.
FocoRuedas FocoColocado(const QString &area, const QString &modo);

// Whether the window's state (ModoOperacion, AreaFoco) is `valor`.
inline bool EnEstado(const QString &estado, const char *valor) { return estado == QLatin1String(valor); }

// The UTC date and time of a new line: the local time with DiferenciaHoraUtc hours added.
QDateTime HoraUtcRueda(const QDateTime &local, int diferenciaHoraUtc);

} // namespace nets
