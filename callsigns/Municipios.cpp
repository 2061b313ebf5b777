#include "callsigns/Municipios.h"

#include "callsigns/Codificador.h"
#include "callsigns/NombreMunicipio.h"
#include "callsigns/Provincias.h"

#include "platform/db/Database.h"

namespace callsigns {

namespace {

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

// Where a table keeps what its look-up gives: a municipality's code, and
// for a town the code of the municipality it belongs to (a town that is not
// a municipality has an empty Codigo of its own).
struct TablaCodigos {
    QString tabla, campoNombre, codigo;
};
const TablaCodigos kMunicipios{QStringLiteral("Municipios"), QStringLiteral("Municipio"), QStringLiteral("Codigo")};
const TablaCodigos kPoblaciones{QStringLiteral("Poblaciones"), QStringLiteral("Poblacion"),
                                QStringLiteral("COALESCE(NULLIF(CodigoMunicipio, ''), Codigo)")};

bool hayCodigo(db::Database &base, const TablaCodigos &t, const QString &claveCodigo)
{
    return !db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(t.tabla, t.codigo),
                                   {claveCodigo}));
}

// The codes of the rows of `t` whose name equals `clave`, of the province when it has a code.
std::vector<QVariantList> porNombre(db::Database &base, const TablaCodigos &t, const QString &clave,
                                    const QString &provincia)
{
    const QString prov = CodigoProvincia(provincia);
    if (!prov.isEmpty())
        return base.rows(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND Prov = ?").arg(t.codigo, t.tabla, t.campoNombre),
            {clave, prov});
    return base.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.codigo, t.tabla, t.campoNombre), {clave});
}

void obtieneCodigo(db::Database &base, const TablaCodigos &t, QString &nombre, QString &codigo,
                   const QString &provincia)
{
    nombre = NormalizaNombreMunicipio(nombre);
    const QString clave = codifica(nombre);
    const auto filas = porNombre(base, t, clave, provincia);
    if (!filas.empty()) {
        const QString guardado = texto(filas.front().value(0));
        codigo = guardado.isEmpty() ? QString() : decodificaInverso(guardado);
        return;
    }
    if (hayCodigo(base, t, codificaInverso(codigo)))
        codigo.clear();
}

void obtieneCodigo(const QString &ruta, const TablaCodigos &t, QString &nombre, QString &codigo,
                   const QString &provincia)
{
    nombre = NormalizaNombreMunicipio(nombre);   // also when the file cannot be opened
    db::Database base = db::Database::open(ruta, db::OpenMode::ReadOnly);
    obtieneCodigo(base, t, nombre, codigo, provincia);
}

} // namespace

void ObtieneCodigoMunicipio(const QString &ruta, QString &nombre, QString &codigo, const QString &provincia)
{
    obtieneCodigo(ruta, kMunicipios, nombre, codigo, provincia);
}

void ObtieneCodigoMunicipio(db::Database &municipios, QString &nombre, QString &codigo, const QString &provincia)
{
    obtieneCodigo(municipios, kMunicipios, nombre, codigo, provincia);
}

void ObtieneCodigoPoblacion(const QString &ruta, const QString &prefijoPais, QString &poblacion, QString &codigo,
                            const QString &provincia)
{
    if (prefijoPais != QStringLiteral("EA"))
        return;
    obtieneCodigo(ruta, kPoblaciones, poblacion, codigo, provincia);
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
    if (!db::isNull(delCodigo) || hayCodigo(base, kMunicipios, claveCodigo)) {
        nombre = decodifica(texto(delCodigo));
        return;
    }
    if (nombreExiste)
        nombre.clear();
}

} // namespace callsigns
