#pragma once
// Callsign routines of the logging windows' entry line. The shared-prefix
// question itself is callsigns::CompruebaPrefijoCompartido.

#include <QString>

namespace db { class Database; }

namespace qso {

// A call taken from a DX-cluster spot in the form the entry line expects:
// "/M", "/P", "/MM", "/MA" stay; a call-area digit after the call becomes
// "/P"; any other designator after the call that is shorter than the call
// goes before it; a third "/" part is dropped.
void NormalizaIndicativoPortable(QString &indicativo);

// The prefix that counts as prefix multiplier (and ADIF prefix) and the
// district code (country code and call-area digit) of a call, designator
// included. The prefix ends at the call-area digit, whether the matched
// Prefijos key holds it (N9AGK: N9 and K9; R9KAB: R9) or it follows the key
// (EA3ABC: EA3 and EA3); a designator before the call that is such a key
// gives its own (R9/DL1ABC: R9 and UA9; W7/KH7X: W7 and K7). `distrito`
// keeps the caller's value when no leading part of the call is in Prefijos
// of `basePaises`. An empty call gives an empty prefix.
void ObtienePrefijoIndicativo(db::Database &basePaises, const QString &indicativo, QString &prefijo,
                              QString &distrito);

// Via code of the via option `indice` (0 "N", 1 "SAT", 2 "MS", 3 "EME",
// 4 "REP", 5 "TR"); any other index leaves `codigo` as it was.
void ObtieneCodigoPropagacion(int indice, QString &codigo);

} // namespace qso
