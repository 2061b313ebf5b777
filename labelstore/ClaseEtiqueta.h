#pragma once
// The three kinds of user label layout and the tables each keeps in the log
// database: layouts, the active layout, and one row per printed item.

#include <QString>

#include <vector>

namespace etiquetas {

enum class ClaseEtiqueta { Qsl, Direcciones, VariosQso };

// Items of one kind ("Titulo", "Dato", "Nota") and how many a layout has.
struct GrupoItems {
    QString item;
    int cantidad = 0;
};

struct TablasClase {
    ClaseEtiqueta clase;
    QString tablaEtiquetas;    // layouts
    QString tablaControl;      // the active layout, first row only
    QString tablaPropiedades;  // items
    int tamanoTextoItem = 0;   // characters of TextoItem
    int tamanosOfrecidos = 0;  // font sizes the designer offers, from the start of TamanosFuente
    std::vector<GrupoItems> grupos;   // in the order the rows of a layout are written
};

const TablasClase &tablas(ClaseEtiqueta clase);
// The three kinds in the order the start-up creates their tables.
const std::vector<ClaseEtiqueta> &clases();

} // namespace etiquetas
