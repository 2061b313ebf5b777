#pragma once
// How the columns of a contest line meet the rest of the program: the record
// card's boxes (CamposQso numbers) they copy to and from, the line the
// scoring reads and gives back, and the line the checks before storing read.

#include "contestlog/AjustesConcurso.h"
#include "contestlog/LineasConcurso.h"
#include "contestlog/PuntuacionConcurso.h"
#include "contestlog/ValidacionLinea.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace contestlog {

// The columns a line can show, then the four hidden ones (NumeroQso,
// IndicativoPropio, Operador, Provincia).
extern const char *const kColumnasLinea[22];
// Whether a contest shows the column: the zone instead of the RST received
// in a zone contest, the locators instead of the letters when it uses
// locators, never the four hidden ones.
bool ColumnaVisible(const AjustesConcurso &a, const QString &columna);

// A whole number of LibroGuardia's number columns written out: a sign and
// ten figures.
inline constexpr int kCifrasNumero = 11;

// The box lengths of a line: the serials with room past 9999, the calls
// with their designator, the letters and the rest as LibroGuardia declares
// them (`tamano`: a field's declared size), the points and the multiplier
// as whole numbers (kCifrasNumero), the locators in a contest that uses
// them. Lengths of 0 leave a box as it is.
std::vector<std::pair<const char *, int>> LongitudesLinea(const AjustesConcurso &a,
                                                          const std::function<int(const char *campo)> &tamano);

// Which boxes of the current line take no mouse click (true) or take it
// again (false): all of them while the line is closed (`cerrada`), the date,
// band and mode also while a stored QSO is modified; the sent and received
// exchange columns and the multiplier only in a contest that uses them.
std::vector<std::pair<const char *, bool>> BloqueoCeldasLinea(const AjustesConcurso &a, bool modificando,
                                                              bool cerrada);

// A serial box's text as the line keeps it once the box loses the focus
// while a QSO is entered or modified: the received serial as the grid shows
// it ("0012", a leading minus dropped), the sent one as a plain number
// ("12"); other columns and what is not a number stay as typed.
QString NumeralAlSalir(const QString &columna, const QString &texto);

// What a column of the line being entered or modified does as it takes and
// leaves the focus, beyond its colour and its trimming (`alta`: a new QSO).
struct FocoColumna {
    // The record-card key is off while the column has the focus and on
    // again once it is left: the received locator and letters of a new QSO.
    bool sinFicha = false;
    // Taking the focus frees the box from the line lock: the received
    // locator of a new QSO.
    bool libera = false;
    // Leaving checks the line's two locators (the contest uses them): a
    // wrong one is told and the focus comes back to the column.
    bool compruebaLocators = false;
    // Leaving gives the station card the received locator, when the call
    // carries no designator (a station away from home keeps its card's).
    bool locatorAFicha = false;
    // Leaving runs the repeat check, which in "WLOTA" reads the letters
    // received: a repeat found is shown and the focus goes to the duplicate mark.
    bool repeticion = false;
};
FocoColumna FocoDeColumna(const AjustesConcurso &a, const QString &columna, bool alta);

// A column's text as the grid shows it, by the column table: the two
// serials in four figures ("5" shows "0005"; what is not a number stays as
// it is), every other column as given. Every path that fills a line
// from the stored QSO, the record card or the card's typing uses it.
QString TextoEnLinea(const QString &columna, const QString &texto);
// A column refilled from the record card box that holds its field: the card
// shows a stored QSO in the record's own form (a number without leading
// zeros, 0 as nothing), so where it shows the value the line shows
// (`linea`), the line keeps its text; otherwise it takes the card's
// (`tarjeta`), by TextoEnLinea.
QString ColumnaDesdeTarjeta(const QString &columna, const QString &linea, const QString &tarjeta);

// A column's text on the current line.
using LeeColumna = std::function<QString(const char *columna)>;

// Line -> record card (PasaLineaQsoAPanel): box number and column.
using CopiaLineaTarjeta = std::pair<int, const char *>;
const std::vector<CopiaLineaTarjeta> &LineaATarjeta();
// Record card -> line (PasaPanelALineaQso), the date apart: column and box number.
using CopiaTarjetaLinea = std::pair<const char *, int>;
const std::vector<CopiaTarjetaLinea> &TarjetaALinea();

// The line as the scoring reads it; the country panel's prefix and
// continent and the six multiplier texts of the record come apart.
LineaPuntuacion LineaParaPuntuar(const LeeColumna &l);
// What the scoring gives back to the line.
TextosLinea LineaPuntuada(const LineaPuntuacion &p);

// The line as the checks before storing read it.
LineaValidable LineaParaValidar(const LeeColumna &l);

} // namespace contestlog
