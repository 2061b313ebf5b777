#pragma once
// The one walk of a label queue over sheets of labels, shared by the page
// preview, the printing of one sheet and the printing of every sheet, so
// that the sheet shown as n is the sheet printed as n.

#include <QString>

#include <functional>
#include <optional>

namespace etiquetas {

struct ParametrosHoja {
    int filas = 0;        // NumFilas
    int columnas = 0;     // NumCol
    int filaInicial = 1;  // first sheet only
    int colInicial = 1;   // first row of the first sheet only
    QString primeraFila = QStringLiteral("SI");   // "NO": row 1 stays empty
    QString ultimaFila = QStringLiteral("SI");    // "NO": the last row stays empty
};

struct PosicionEtiqueta {
    int hoja = 1;
    int fila = 1;
    int columna = 1;
};

// Rows used: first row of the first sheet, first row of later sheets, last row.
int filaInicioPrimeraHoja(const ParametrosHoja &p);
int filaInicioHojasSiguientes(const ParametrosHoja &p);
int ultimaFilaUsada(const ParametrosHoja &p);

// A walk that could not end (a later sheet with no place for a label) is
// refused with this message before anything is drawn or printed.
std::optional<QString> compruebaHojas(const ParametrosHoja &p);

// Gives the label whose first record is `indice` its position; the callback
// draws it or walks past it and returns the last record the label used
// (never below `indice`). Gives the number of sheets begun, 1 for an empty
// queue. The caller has checked the parameters with compruebaHojas().
using VisitaEtiqueta = std::function<int(int indice, const PosicionEtiqueta &pos)>;
int recorreHojas(const ParametrosHoja &p, int registros, const VisitaEtiqueta &visita);

} // namespace etiquetas
