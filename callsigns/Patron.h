#pragma once
// District patterns of table Regiones: "?" one character, "*" any run, "#"
// one digit, "[list]" one of the list (ranges "A-F"), "[!list]" one not in
// it; anything else matches itself. The whole text must match and the
// comparison is case-sensitive (unlike db::like, which folds case as Jet's
// queries do).

#include <QString>

namespace callsigns {

bool CoincidePatron(const QString &texto, const QString &patron);

} // namespace callsigns
