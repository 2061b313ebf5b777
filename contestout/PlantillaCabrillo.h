#pragma once
// What the Cabrillo dialog offers and checks, without widgets: the contest
// types and category lists, the automatic columns of the QSO: line and the
// checks of the off-time periods.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace contestout {

// The 32 Cabrillo contest types, "OTRO" first.
const QStringList &TiposConcursoCabrillo();

// A category list and the row chosen when it is filled.
struct ListaCategoria {
    QStringList filas;
    int elegida = 0;
};

// The five lists of Cabrillo 2.0: Categoria, CatBanda, CatPotencia, CatModo, CatOverlay.
struct Listas20 {
    ListaCategoria categoria, banda, potencia, modo, overlay;
};
const Listas20 &ListasCabrillo20();

// The nine lists of Cabrillo 3.0.
struct Listas30 {
    ListaCategoria categoria, banda, potencia, modo, estacion, tx, overlay, time, asistido;
};
const Listas30 &ListasCabrillo30();

// The overlay rows a Cabrillo 2.0 type brings, and whether it sets the mode
// category back to "No Aplicable".
QStringList OverlayDeTipo(const QString &tipo, bool *modoNoAplicable = nullptr);

// The five elements of one side of the line, in their fixed order.
enum Elemento { Llamada, Rst, Numero, Letras, Locator, kElementos };
constexpr std::array<int, kElementos> kAnchosElemento{14, 4, 5, 7, 7};

// The columns of the automatic layout: the own call at 31, each ticked sent
// element after the nearest earlier one, the worked call after the last sent
// element, each ticked received element after the nearest earlier received
// one. `enviados`/`recibidos` index by Elemento (Llamada is always there).
struct ColumnasLinea {
    std::array<std::optional<int>, kElementos> enviadas, recibidas;
};
ColumnasLinea ColumnasAutomaticas(const std::array<bool, kElementos> &enviados,
                                  const std::array<bool, kElementos> &recibidos);

// One off-time period's check: empty message when it passes; otherwise the
// message and whether the end box (not the start) takes the focus.
struct FalloOffTime {
    QString mensaje;
    bool enFinal = false;
};
std::optional<FalloOffTime> VerificaFechasOffTime(const QString &inicio, const QString &final_);
// The three periods; `periodo` gets the failing period 1 .. 3.
std::optional<FalloOffTime> VerificaOffTime(const std::array<QString, 3> &inicios, const std::array<QString, 3> &finales,
                                            int *periodo = nullptr);

// A column box's text as a whole number from 0 to 200; nullopt otherwise.
std::optional<int> ColumnaValida(const QString &texto);

// The first column after the fixed part of a QSO: line (QSO:, frequency,
// mode, date and time), where every layout puts the own call.
constexpr int kPrimeraColumnaOperador = 31;

// Where the operator's columns fail to lay out a QSO: line, each field taking
// its element's width from its column: a call without a column (the line
// always holds both calls), a field that starts before column 31 or ends past
// column 200, or one that shares a column with an earlier field. The fields
// are taken sent side first, each side in the order of Elemento; an element
// not ticked, or ticked with no column or column 0, writes nothing and takes
// no place. `enviados`/`recibidos` are the ticks (Llamada is always there).
struct FalloColumnas {
    bool recibido = false;
    Elemento elemento = Llamada;
    // The earlier field it shares columns with; none when it is out of the line.
    std::optional<std::pair<bool, Elemento>> solapaCon;
};
std::optional<FalloColumnas> VerificaColumnasLinea(const std::array<std::optional<int>, kElementos> &enviadas,
                                                   const std::array<std::optional<int>, kElementos> &recibidas,
                                                   const std::array<bool, kElementos> &enviados,
                                                   const std::array<bool, kElementos> &recibidos);

} // namespace contestout
