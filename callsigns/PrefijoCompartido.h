#pragma once
// Prefixes that several countries share: a Prefijos row whose key is the
// prefix followed by "-" (and possibly more) marks one. The resolver never
// matches such rows; the entry line asks the operator instead, once per
// callsign, and stores the answer as a Prefijos row for the whole callsign.

#include <QString>

#include <utility>
#include <vector>

namespace callsigns {

class ContextoPaises;

// The longest leading part of `indicativo` marked as shared, when the
// callsign holds no "-" and has no Prefijos row of its own (a choice stored
// before, or a whole-callsign "=" row); "" otherwise. An ordinary prefix that also begins the callsign
// ("JD1" under "JD-") does not settle it: only the operator's choice does.
QString PrefijoCompartido(ContextoPaises &paises, const QString &indicativo);

// Runs the shared-prefix check of the entry line: when PrefijoCompartido
// gives a part, shows the country choice through `paises.dialogos`.
void CompruebaPrefijoCompartido(ContextoPaises &paises, const QString &indicativo);

// Candidates of the choice: (Dxcc, Pais) of every country whose code begins
// with `prefijo` (literally, without case), in table order. Opens and closes
// the countries database `rutaPaises`.
std::vector<std::pair<QString, QString>> PaisesMismoPrefijo(const QString &rutaPaises, const QString &prefijo);

// Stores the choice as the Prefijos row (callsign, code) unless that pair is
// already there. Opens and closes the countries database `rutaPaises`.
void GrabaPaisMismoPrefijo(const QString &rutaPaises, const QString &prefijoBuscado, const QString &dxccElegido);

} // namespace callsigns
