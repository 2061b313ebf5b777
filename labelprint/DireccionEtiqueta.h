#pragma once
// The address label of a station card as the address queue stores it
// (DatosDirecciones): name line, street or post-office box, town line,
// province or foreign country, and the country mark of the own country.

#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace etiquetas {

// Fields of the station card; a missing value is an empty text.
struct FichaDireccion {
    QString indicativo, operador, apartado, direccion, codigoPostal, poblacion, provincia, pais;
};

// A field left unset keeps the value a new record of the table has.
struct RegistroDireccion {
    QString nombre;
    std::optional<QString> direccion;
    QString poblacion;
    std::optional<QString> provincia;
    std::optional<QString> pais;
    bool operator==(const RegistroDireccion &) const = default;
};

// `paisPropio`: PaisEstacionBase. Name and town line are cut to 32
// characters, the street to the width of the queue's Direccion field
// (`anchoDireccion`); the post-office box line is not cut here.
RegistroDireccion componeDireccion(const FichaDireccion &f, const QString &paisPropio, int anchoDireccion);

// Adds the record to DatosDirecciones. Every value longer than its field is
// cut to the field's width, so the label is never lost to a refusal.
void guardaDireccion(db::Database &libro, const FichaDireccion &f, const QString &paisPropio);

} // namespace etiquetas
