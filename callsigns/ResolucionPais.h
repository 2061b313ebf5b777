#pragma once
// Callsign to DXCC country and district.

#include <QString>

namespace callsigns {

class ContextoPaises;
struct DatosAltaPais;

// Resolves a callsign (as typed, a base call or a bare prefix) on the shared
// tables of `paises`: a Prefijos row "=" + the whole callsign as given (a
// station of an entity no prefix reaches) wins, then the longest leading
// part found in Prefijos, then
// the longest found directly as a Dxcc code; "LU" calls have their district
// letter rewritten first. On success `tablaDxcc` stands on the country,
// `tablaRegiones` holds its districts standing on the first whose pattern
// matches the callsign as typed (Argentine letter rewritten), else the first
// that matches it with the found prefix replaced by the country code, else
// the first that matches it exactly as given, else at its end; `tablaRegionesAbierta` is set. Otherwise `tablaDxcc`
// carries the no-match flag. An empty callsign only sets the no-match flag.
void BuscaPaisIndicativo(ContextoPaises &paises, const QString &indicativo);

// The `Dxcc` code, as its row stores it, of the country BuscaPaisIndicativo
// finds for `indicativo`; "" when it finds none. For callers that need the
// code alone: where the in-memory keys answer, no recordset is positioned,
// and in any case the shared recordsets are left in no defined place.
QString CodigoPaisIndicativo(ContextoPaises &paises, const QString &indicativo);

// The country name of a callsign, from the countries database `rutaPaises`
// opened for the occasion; `pais` is left as it was when nothing matches.
void PaisDeIndicativo(const QString &rutaPaises, const QString &indicativo, QString &pais);

// After a resolution of the same callsign: true when it found a country;
// otherwise lets the operator register the prefix or country (FAltaPais
// through `paises.dialogos`), writes the rows and resolves again. False when
// the operator cancels or no dialogs are available.
bool AltaPaisDesconocido(ContextoPaises &paises, const QString &indicativo);

// New Prefijos row from the dialog's boxes (Prefijo, Dxcc).
void GrabaPrefijoNuevo(ContextoPaises &paises, const DatosAltaPais &datos);
// New Dxcc row from the dialog's boxes, marked "U" (added by the operator).
void GrabaPaisNuevo(ContextoPaises &paises, const DatosAltaPais &datos);

// The rewrite of Argentine districts, on a copy of the callsign: "LU" with
// "B" or "C" in 4th place gets "A", with "E" gets "B"; with "G" or "X" there
// and a 5th character from "Q" to "Z", the 5th becomes "P".
void ReescribeDistritoArgentino(QString &copia);

} // namespace callsigns
