#include "FixturaMunicipios.h"

#include "callsigns/Codificador.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QDir>
#include <QFile>

namespace pruebasmunicipios {

namespace {

QVariant codigoGuardado(const std::optional<QString> &codigo)
{
    if (!codigo)
        return {};
    return codigo->isEmpty() ? QString(QLatin1String("")) : callsigns::codificaInverso(*codigo);
}

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

} // namespace

BaseMunicipios::BaseMunicipios(bool vacia) : ruta_(QDir(dir_.path()).filePath(QStringLiteral("Municip.mdb")))
{
    QFile::copy(db::plantilla(QStringLiteral("Municip.mdb")), ruta_);
    QFile(ruta_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (vacia) {
        db::Database base = db::Database::open(ruta_);
        base.execute(QStringLiteral("DELETE FROM Municipios"));
        base.execute(QStringLiteral("DELETE FROM Poblaciones"));
    }
}

void BaseMunicipios::municipio(const QString &nombre, const QString &codigo, const QString &prov, const QString &lat,
                               const QString &lon)
{
    soloMunicipio(nombre, codigo, prov, lat, lon);
    poblacion(nombre, codigo, prov, lat, lon);
}

void BaseMunicipios::poblacion(const QString &nombre, const std::optional<QString> &codigo, const QString &prov,
                               const QString &lat, const QString &lon, const std::optional<QString> &deMunicipio)
{
    db::Database base = db::Database::open(ruta_);
    base.execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Codigo, Prov, Latitud, Longitud, CodigoMunicipio) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {callsigns::codifica(nombre), codigoGuardado(codigo), prov, lat, lon,
                  codigoGuardado(deMunicipio ? deMunicipio : codigo ? codigo : QString())});
}

std::vector<QString> BaseMunicipios::municipiosDePoblaciones(const QString &prov) const
{
    db::Database base = db::Database::open(ruta_, db::OpenMode::ReadOnly);
    std::vector<QString> out;
    for (const auto &r : base.rows(QStringLiteral("SELECT CodigoMunicipio FROM Poblaciones WHERE Prov = ? ORDER BY rowid"),
                                   {prov})) {
        const QString c = texto(r.value(0));
        out.push_back(c.isEmpty() ? QString() : callsigns::decodificaInverso(c));
    }
    return out;
}

void BaseMunicipios::soloMunicipio(const QString &nombre, const std::optional<QString> &codigo, const QString &prov,
                                   const QString &lat, const QString &lon)
{
    db::Database base = db::Database::open(ruta_);
    base.execute(QStringLiteral("INSERT INTO Municipios (Municipio, Codigo, Prov, Latitud, Longitud) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {callsigns::codifica(nombre), codigoGuardado(codigo), prov, lat, lon});
}

std::vector<Fila> BaseMunicipios::filas(bool municipios, const QString &prov) const
{
    db::Database base = db::Database::open(ruta_, db::OpenMode::ReadOnly);
    const auto rs = base.rows(
        municipios ? QStringLiteral("SELECT Municipio, Codigo, Prov, Latitud, Longitud FROM Municipios "
                                    "WHERE Prov = ? ORDER BY rowid")
                   : QStringLiteral("SELECT Poblacion, Codigo, Prov, Latitud, Longitud FROM Poblaciones "
                                    "WHERE Prov = ? ORDER BY rowid"),
        {prov});
    std::vector<Fila> out;
    for (const auto &r : rs) {
        const QString codigo = texto(r.value(1));
        out.push_back({callsigns::decodifica(texto(r.value(0))),
                       codigo.isEmpty() ? QString() : callsigns::decodificaInverso(codigo), texto(r.value(2)),
                       texto(r.value(3)), texto(r.value(4))});
    }
    return out;
}

int BaseMunicipios::cuenta(bool municipios) const
{
    db::Database base = db::Database::open(ruta_, db::OpenMode::ReadOnly);
    return base.scalar(municipios ? QStringLiteral("SELECT COUNT(*) FROM Municipios")
                                  : QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt();
}

} // namespace pruebasmunicipios
