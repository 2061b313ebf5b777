#pragma once
// ComponeQslPantalla: lays the operator's QSL card design (table QslUser and
// the card size in Control) out on the user card page FImpQsl.

#include "labelstore/PaginaQsl.h"

#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace etiquetas {

// One row of QslUser.
struct FilaQslUser {
    QString campo;      // item name, matched exactly: "Estacion Base", "Fecha Qso" ...
    QString imprimir;   // "SI" prints the item
    double col = 0;     // left edge, twips
    double fila = 0;    // line through the item's middle, twips
    int color = 0;      // palette number
    double font = 10;   // points
};

// The rows of QslUser in table order.
std::vector<FilaQslUser> leeQslUser(db::Database &libro);

// Card height and width in twips from Control's first row; false when it has none.
bool leeTamanoQsl(db::Database &libro, double &alto, double &ancho);

// The FImpQsl label an item name sets, or empty for a name the card lacks.
QString rotuloDeCampo(const QString &campo);

// Sizes the page to the card, then applies every row in order: an unknown
// name changes nothing; "SI" shows the label, places its left edge, colours
// it, sets its size and then its top at Fila minus half its new height;
// anything else hides it and keeps its place. Nothing is clamped to the card.
void ComponeQslPantalla(PaginaQsl &impQsl, double altoQsl, double anchoQsl, const std::vector<FilaQslUser> &filas);

} // namespace etiquetas
