#pragma once
// A Municip.mdb for the tests: a copy of the shipped one, emptied or not, and
// helpers that write and read rows in the stored (scrambled) form.

#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <vector>

namespace db { class Database; }

namespace pruebasmunicipios {

// A row as the operator sees it: name, code ("" none), province, position texts.
struct Fila {
    QString nombre;
    QString codigo;
    QString prov;
    QString latitud;
    QString longitud;
    bool operator==(const Fila &) const = default;
};
inline void PrintTo(const Fila &f, std::ostream *os)
{
    *os << "{" << f.nombre.toStdString() << " | " << f.codigo.toStdString() << " | " << f.prov.toStdString() << " | "
        << f.latitud.toStdString() << " | " << f.longitud.toStdString() << "}";
}

class BaseMunicipios {
public:
    // A fresh copy of the shipped Municip.mdb; with `vacia` every row is removed.
    explicit BaseMunicipios(bool vacia = true);
    const QString &ruta() const { return ruta_; }

    // A municipality: its Municipios row and its own Poblaciones row.
    void municipio(const QString &nombre, const QString &codigo, const QString &prov, const QString &lat = {},
                   const QString &lon = {});
    // A Poblaciones row only; `codigo` "" stores an empty code, nullopt a Null.
    // It belongs to the municipality `deMunicipio` (CodigoMunicipio), by
    // default to the one whose code it has.
    void poblacion(const QString &nombre, const std::optional<QString> &codigo, const QString &prov,
                   const QString &lat = {}, const QString &lon = {}, const std::optional<QString> &deMunicipio = {});
    // The municipality code each town of the province belongs to, in storage order ("" none).
    std::vector<QString> municipiosDePoblaciones(const QString &prov) const;
    // A Municipios row only.
    void soloMunicipio(const QString &nombre, const std::optional<QString> &codigo, const QString &prov,
                       const QString &lat = {}, const QString &lon = {});

    // Decoded rows of `Municipios` or `Poblaciones` of a province, in storage order.
    std::vector<Fila> filas(bool municipios, const QString &prov) const;
    int cuenta(bool municipios) const;

private:
    QTemporaryDir dir_;
    QString ruta_;
};

} // namespace pruebasmunicipios
