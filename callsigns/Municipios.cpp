#include "callsigns/Municipios.h"

#include "callsigns/Codificador.h"
#include "callsigns/NombreMunicipio.h"
#include "callsigns/Provincias.h"

#include "platform/db/Database.h"

namespace callsigns {

namespace {

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

bool hayCodigo(db::Database &base, const QString &tabla, const QString &claveCodigo)
{
    return !db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Codigo = ? LIMIT 1").arg(tabla),
                                   {claveCodigo}));
}

// Rows of `tabla` whose name field equals `clave`, of the province when it has a code.
std::vector<QVariantList> porNombre(db::Database &base, const QString &tabla, const QString &campo,
                                    const QString &clave, const QString &provincia)
{
    const QString prov = CodigoProvincia(provincia);
    if (!prov.isEmpty())
        return base.rows(QStringLiteral("SELECT Codigo FROM %1 WHERE %2 = ? AND Prov = ?").arg(tabla, campo),
                         {clave, prov});
    return base.rows(QStringLiteral("SELECT Codigo FROM %1 WHERE %2 = ?").arg(tabla, campo), {clave});
}

void obtieneCodigo(db::Database &base, const QString &tabla, const QString &campo, QString &nombre,
                   QString &codigo, const QString &provincia)
{
    nombre = NormalizaNombreMunicipio(nombre);
    const QString clave = codifica(nombre);
    const auto filas = porNombre(base, tabla, campo, clave, provincia);
    if (!filas.empty()) {
        const QString guardado = texto(filas.front().value(0));
        codigo = guardado.isEmpty() ? QString() : decodificaInverso(guardado);
        return;
    }
    if (hayCodigo(base, tabla, codificaInverso(codigo)))
        codigo.clear();
}

void obtieneCodigo(const QString &ruta, const QString &tabla, const QString &campo, QString &nombre,
                   QString &codigo, const QString &provincia)
{
    nombre = NormalizaNombreMunicipio(nombre);   // also when the file cannot be opened
    db::Database base = db::Database::open(ruta, db::OpenMode::ReadOnly);
    obtieneCodigo(base, tabla, campo, nombre, codigo, provincia);
}

} // namespace

void ObtieneCodigoMunicipio(const QString &ruta, QString &nombre, QString &codigo, const QString &provincia)
{
    obtieneCodigo(ruta, QStringLiteral("Municipios"), QStringLiteral("Municipio"), nombre, codigo, provincia);
}

void ObtieneCodigoMunicipio(db::Database &municipios, QString &nombre, QString &codigo, const QString &provincia)
{
    obtieneCodigo(municipios, QStringLiteral("Municipios"), QStringLiteral("Municipio"), nombre, codigo, provincia);
}

void ObtieneCodigoPoblacion(const QString &ruta, const QString &prefijoPais, QString &poblacion, QString &codigo,
                            const QString &provincia)
{
    if (prefijoPais != QStringLiteral("EA"))
        return;
    obtieneCodigo(ruta, QStringLiteral("Poblaciones"), QStringLiteral("Poblacion"), poblacion, codigo, provincia);
}

void CompruebaMunicipio(const QString &ruta, QString &nombre, const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    nombre = NormalizaNombreMunicipio(nombre);
    const QString claveNombre = codifica(nombre);
    const QString claveCodigo = codificaInverso(codigo);
    db::Database base = db::Database::open(ruta, db::OpenMode::ReadOnly);
    const QVariant suyo =
        base.scalar(QStringLiteral("SELECT Codigo FROM Municipios WHERE Municipio = ? LIMIT 1"), {claveNombre});
    const bool nombreExiste = !db::isNull(suyo) || !base.rows(QStringLiteral(
        "SELECT 1 FROM Municipios WHERE Municipio = ? LIMIT 1"), {claveNombre}).empty();
    if (nombreExiste && texto(suyo) == claveCodigo)
        return;
    const QVariant delCodigo =
        base.scalar(QStringLiteral("SELECT Municipio FROM Municipios WHERE Codigo = ? LIMIT 1"), {claveCodigo});
    if (!db::isNull(delCodigo) || hayCodigo(base, QStringLiteral("Municipios"), claveCodigo)) {
        nombre = decodifica(texto(delCodigo));
        return;
    }
    if (nombreExiste)
        nombre.clear();
}

} // namespace callsigns
