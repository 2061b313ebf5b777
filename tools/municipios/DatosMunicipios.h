#pragma once
// The text under data/municipios and its loading into Municip.mdb.

#include <QString>

#include <stdexcept>
#include <vector>

namespace db { class Database; }

namespace municipios {

// One line of municipios.tsv or poblaciones.tsv, as written there: the name
// as the source gives it, coordinates in decimal degrees with a '.'.
struct Lugar {
    QString prov;      // "01".."52"
    QString codigo;    // INE code of the municipality, five digits
    QString nombre;
    QString latitud;
    QString longitud;
};

// A fault in the text files; the message names file and line.
class ErrorDatos : public std::runtime_error {
public:
    explicit ErrorDatos(const QString &m) : std::runtime_error(m.toStdString()), mensaje(m) {}
    QString mensaje;
};

// Reads a file of either kind (tab-separated UTF-8, a header line, then at
// least prov, codigo, nombre, latitud, longitud). Every line is checked: a
// province 01..52, a five-digit code of that province, a name, coordinates
// within range. Throws ErrorDatos on the first fault.
std::vector<Lugar> leeLugares(const QString &fichero);

struct Recuento {
    int municipios = 0;
    int poblaciones = 0;
};

// Writes the rows into the open Municip.mdb (tables empty), in one transaction:
// - Municipios: one row per municipality, named by the first of its names;
// - Poblaciones: first one row per municipality, the same as its Municipios
//   row; then its other names; then the places. Only a municipality's own row
//   has a code (the others are towns that are not municipalities, with an
//   empty code); every row has its municipality's code in CodigoMunicipio. A
//   name already present among the province's towns is skipped, so town
//   names are unique in a province.
// Names are scrambled with CodificaTexto, codes with CodificaTextoInverso.
// Throws ErrorDatos when two municipalities of a province end up with one
// name, a name is empty or too long for its field, or a place belongs to no
// municipality of the list; nothing is then written.
Recuento grabaMunicipios(db::Database &base, const std::vector<Lugar> &municipios,
                         const std::vector<Lugar> &lugares);

// Decimal degrees as the tables keep them: "40.4165" -> "40,4165".
QString gradosAlmacenados(const QString &grados);

} // namespace municipios
