#pragma once
// Worked ("T") and confirmed ("C") marks of every country per band and mode
// group: 42 text cells of each Dxcc row, ordinals 7 to 48, three per band in
// band order (Banda<n>Cw, Banda<n>Fonia, Banda<n>Datos).

#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace callsigns {

class ContextoPaises;

enum class GrupoModo { Cw, Fonia, Datos };

// "AM", "SSB", "LSB", "USB", "FM" are phone, "CW" is CW, any other text
// (empty and user modes included) is data; exact, case-sensitive.
GrupoModo GrupoDeModo(const QString &modo);
// 1 to 14: the first of the 14 band captions equal to `banda` (exact); 0 for none.
int PosicionBanda(const QStringList &bandas, const QString &banda);
// Field name of a cell: "Banda3Fonia".
QString CampoMarca(int posicionBanda, GrupoModo grupo);
// The 14 band captions: ordinals 0 to 13 of the row of table Banda of the log.
QStringList LeeBandas(db::Database &baseLibro);

// Resolves the callsign (registering an unknown country through the dialogs)
// and writes `marca` ("T" or "C") into the cell of the band and mode group,
// never over a "C". Nothing is written when the operator gives up or the band
// is not one of `bandas`.
void MarcaBandaModoPais(ContextoPaises &paises, const QStringList &bandas, const QString &marca,
                        const QString &banda, const QString &modo, const QString &indicativo);
// After a QSO of this callsign, band and mode was deleted or changed (and the
// change committed to the log `rutaLibro`): sets the cell of that band and mode
// group to what the QSOs left in LibroGuardia with the country's Dxcc code,
// and those stored without a code whose callsign (designator joined) resolves
// to the country, support: "C" when one of them has a received-QSL date, "T"
// when there are some, "" when there are none. Every mode of the group counts.
void ReevaluaEstadoPais(ContextoPaises &paises, const QStringList &bandas, const QString &rutaLibro,
                        const QString &indicativo, const QString &banda, const QString &modo);

} // namespace callsigns
