#pragma once
// Adding, modifying and deleting municipalities and towns in Municip.mdb.
//
// Both tables stay consistent: every municipality has its Municipios row and
// its own Poblaciones row (same name, code, province and position); any
// other town has an empty code, and the code of the municipality it belongs
// to in CodigoMunicipio (empty for a town the operator adds here). Within a province, municipality
// names and codes are unique and town names are unique. Names are stored as
// callsigns::codifica() of the name, codes as codificaInverso(); every value
// is a bound parameter.
//
// Each writer opens the file, works inside one transaction and closes it. A
// refusal comes back as a Negativa and leaves the file untouched; a database
// failure throws db::Error and writes nothing. No widgets.

#include <QString>

#include <optional>

namespace geo {

// The edit boxes of the window, as typed.
struct DatosMunicipio {
    QString nombre;
    QString codigo;     // municipality mode only
    QString latitud;    // decimal degrees, north positive, decimal comma
    QString longitud;   // decimal degrees, east positive
};

enum class CajaMunicipio { Ninguna, Nombre, Codigo, Latitud, Longitud };

// A refusal: the message to show with a critical icon, and the box to focus.
struct Negativa {
    QString texto;
    QString titulo;
    CajaMunicipio caja = CajaMunicipio::Ninguna;
};

// The checks of the edit boxes, in order; the first that fails is returned.
// The code is checked only in municipality mode, against `codigoProvincia`.
std::optional<Negativa> VerificaDatos(const DatosMunicipio &d, bool municipios, const QString &codigoProvincia);

// New municipality of the province, with its own town row.
std::optional<Negativa> InsertaMunicipios(const QString &rutaMunicipios, const QString &codigoProvincia,
                                          const DatosMunicipio &d);
// New town (not a municipality): stored with an empty code.
std::optional<Negativa> InsertaPoblaciones(const QString &rutaMunicipios, const QString &codigoProvincia,
                                           const DatosMunicipio &d);

// Rewrites the municipality that was `nombreAnterior` / `codigoAnterior`
// ("-" or "" for one without code) and its own town row. When the code
// changes, the towns that belonged to it (CodigoMunicipio) follow it. A
// municipality that is no longer in the file is refused with a message.
std::optional<Negativa> ModificaMunicipios(const QString &rutaMunicipios, const QString &codigoProvincia,
                                           const DatosMunicipio &d, const QString &nombreAnterior,
                                           const QString &codigoAnterior);
// Rewrites the town without code named `nombreAnterior`; its code is kept.
std::optional<Negativa> ModificaPoblaciones(const QString &rutaMunicipios, const QString &codigoProvincia,
                                            const DatosMunicipio &d, const QString &nombreAnterior);

// Deletes the municipality `nombre` / `codigo` (none: a row without code)
// and its own town row, each when found. Its towns no longer belong to a
// municipality (CodigoMunicipio emptied); a town row that still carried its
// code loses it, so that the town list can edit it.
// Gives the number of Municipios rows deleted (0 or 1).
int BorraMunicipio(const QString &rutaMunicipios, const QString &codigoProvincia, const QString &nombre,
                   const std::optional<QString> &codigo);
// Deletes the town without code named `nombre`, when found; gives 0 or 1.
int BorraPoblacion(const QString &rutaMunicipios, const QString &codigoProvincia, const QString &nombre);

} // namespace geo
