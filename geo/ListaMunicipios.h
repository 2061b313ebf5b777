#pragma once
// The list of one province's municipalities or towns as the picker shows it,
// read from Municip.mdb, and what the picker hands back to the windows that
// open it. No widgets.

#include <QString>

#include <optional>
#include <vector>

namespace geo {

// One row of Municipios or Poblaciones, decoded.
struct EntradaMunicipio {
    QString texto;                  // "NOMBRE (28079) ===>IN80DK"; "-----" without code, nothing after "===>" without position
    QString nombre;                 // upper case
    std::optional<QString> codigo;  // the DME code as stored; none when the row has no code
    QString latitud;                // stored texts (decimal comma), both empty unless both are present
    QString longitud;
    int valorCodigo = 0;            // the code's integer value, 0 without code

    bool tieneCoordenadas() const { return !latitud.isEmpty(); }
    // The code as handed back: five digits with leading zeros, "00000" without code.
    QString codigoDme() const;
};

// The display text of an entry.
QString textoEntrada(const QString &nombre, const std::optional<QString> &codigo, const QString &locator);

// Every row of `Municipios` (municipios true) or `Poblaciones` of the province
// numbered `codigoProvincia` ("01".."52"), sorted by display text as Spanish
// is sorted, ignoring case. Throws db::Error when the file cannot be read.
std::vector<EntradaMunicipio> CargaListaMunicipios(const QString &rutaMunicipios, bool municipios,
                                                   const QString &codigoProvincia);

// What the picker hands back.
struct EleccionMunicipio {
    QString MunicipioElegido;   // display text of the chosen entry
    QString CodigoDmeElegido;   // five digits; "00000" for an entry without code

    static EleccionMunicipio de(const EntradaMunicipio &e) { return {e.texto, e.codigoDme()}; }
    // The name: the text before the first "(", trimmed.
    QString nombre() const;
    // The locator: the text after "===>"; empty when the entry has no position.
    QString locator() const;
    // The code, empty for "00000".
    QString codigo() const;
};

} // namespace geo
