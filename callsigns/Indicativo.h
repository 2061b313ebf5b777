#pragma once
// Callsigns as operators type them: a base call and a designator (`Barra`)
// that keeps its "/" on its own side ("/P", "EA8/", and the reversed "P/").

#include <QString>

namespace callsigns {

class ContextoPaises;

// Splits at the first "/": a right part of at most 3 characters after a left
// part of more than 3 is a suffix ("/P"); anything else makes the left part a
// prefix designator ("EA8/", "P/"). Without "/" the designator is empty.
void SeparaIndicativo(QString &indicativo, QString &barra);

// Puts the designator back: the reversed suffixes become suffixes again, a
// designator ending in "/" goes first, one beginning with "/" goes last, and
// anything else (empty included) leaves the callsign unchanged.
void UneIndicativoBarra(QString &indicativo, const QString &barra);

// "Móvil" -> "/M", "Móvil M." -> "/MM", "Móvil A." -> "/MA",
// "Portable en" -> "/P"; any other text (exact compare) stays as it is.
void SituacionABarra(QString &situacion);

// The own callsign used on the air for the own situation: "/P", "/M", "/MM",
// "/MA" and "/" + one digit are appended; "FIJA" and "" change nothing; any
// other situation is "/" + a prefix that goes first, except that a prefix
// whose country is "EA" goes last. Resolving that prefix moves the shared
// country tables of `paises`.
void ComponeIndicativoPropio(ContextoPaises &paises, QString &indicativo, const QString &situacion);

} // namespace callsigns
