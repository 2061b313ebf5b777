#pragma once
// The built-in satellites, the satellite last shown (file KzSat01 in the
// data folder, shared by every book and logging window) and the storing of
// the transverter choice in table Banda of the log.

#include <QString>

#include <array>

namespace qso {

struct Satelite {
    QString nombre, subida, modo, bajada;
};

// The ten satellites in list order.
const std::array<Satelite, 10> &TablaSatelites();

// The first line of the satellite file without its line end; "" when the
// file is missing, empty or unreadable.
QString LeeSateliteGuardado(const QString &fichero);
// Replaces the file with `nombre` followed by CR LF (8-bit text). False when
// it cannot be written.
bool GuardaSateliteFichero(const QString &fichero, const QString &nombre);

// The transverter choice the logging windows share: every window takes it
// from table Banda as it opens, and a choice made in one window is what the
// next one compares with.
struct IndicesTransverter {
    int de = 0;   // IndiceTransverterDe
    int a = 0;    // IndiceTransverterA
};
IndicesTransverter &IndicesTransverterActuales();

// Stores one transverter index (field "IndiceTransverterDe" or
// "IndiceTransverterA") in the row of Banda of `rutaLibro`, adding the row
// when the table has none. Throws db::Error.
void GuardaIndiceTransverter(const QString &rutaLibro, const QString &campo, int indice);
// The choice `indice` of TransverterDe (`de`) or of TransverterA: when it
// differs from the shared one it is stored at once and becomes the shared
// one; false when it was the shared one already and nothing was written.
// Throws db::Error; the shared choice then stays as it was.
bool EligeTransverter(const QString &rutaLibro, bool de, int indice);

} // namespace qso
