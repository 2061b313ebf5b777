#pragma once
// The own station's text on both QSL card pages: zones, country (and the
// flag on the standard card for "EA"), operator, address, place line,
// municipality code and post-office box, from EstacionBase or from the
// IndicativosPropios row of one own call.

#include "labelstore/PaginaQsl.h"

#include <QString>

namespace db {
class Database;
}

namespace etiquetas {

// The two pages the QSL dialogs fill and print.
struct PaginasQsl {
    PaginaQsl fqsl = paginaFQsl();
    PaginaQsl impQsl = paginaFImpQsl();
};

// From the book's own-station row; the standard card's background becomes
// "Qsl.bmp" of `carpeta` when it loads (a missing or unreadable file keeps
// the picture it had). False when EstacionBase has no row: nothing changes.
// `resultadoPoblacion` receives the own town.
bool CargaQslEstacionBase(db::Database &libro, PaginasQsl &paginas, const QString &carpeta,
                          QString *resultadoPoblacion = nullptr);

// From the row of `indicativo` in IndicativosPropios (looked up as a bound
// value, without case), or, when the call has no row, from EstacionBase,
// so a card never carries the previous card's station. The background
// picture is left as the dialog chose it. False when neither has a row.
bool CargaQslIndicativoPropio(db::Database &libro, const QString &indicativo, PaginasQsl &paginas,
                              QString *resultadoPoblacion = nullptr);

} // namespace etiquetas
