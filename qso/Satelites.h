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

// Stores one transverter index (field "IndiceTransverterDe" or
// "IndiceTransverterA") in the row of Banda of `rutaLibro`, adding the row
// when the table has none. Throws db::Error.
void GuardaIndiceTransverter(const QString &rutaLibro, const QString &campo, int indice);
// The two indexes as stored (an empty field reads 0).
void LeeIndicesTransverter(const QString &rutaLibro, int &de, int &a);

} // namespace qso
