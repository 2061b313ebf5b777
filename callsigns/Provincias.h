#pragma once
// The 52 Spanish provinces in the order of their official codes, each with
// its accepted names and the locator of its capital.

#include <QString>

namespace callsigns {

struct Provincia {
    const char *nombres;   // "-LA CORUÑA-A CORUÑA-": every accepted name between "-"
    const char *locator;
};

// Entry `codigo` (1 to 52) of the table.
const Provincia &DatosProvincia(int codigo);

// Two-digit code of the first province that accepts `nombre` exactly (upper
// case, as the table writes it); "" when none does.
QString CodigoProvincia(const QString &nombre);
// Locator of the province's capital; "" when the name is no province.
QString DatoProvincia(const QString &nombre);

} // namespace callsigns
