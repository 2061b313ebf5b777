#include "geo/EdicionMunicipios.h"

#include "geo/ListaMunicipios.h"

#include "callsigns/Codificador.h"
#include "callsigns/ConversionTextos.h"
#include "callsigns/NombreMunicipio.h"

#include "platform/db/Database.h"

#include <cmath>

namespace geo {

namespace {

// Rows whose code is missing are stored with "" or Null: both compare as "".
const QLatin1String kCodigo("COALESCE(Codigo, '')");

const QString kTituloMunicipio = QStringLiteral("Error en nombre de Municipio");

// One writer's connection and transaction: rolled back unless confirmed.
class Escritura {
public:
    explicit Escritura(const QString &ruta) : base(db::Database::open(ruta)) { base.beginTrans(); }
    ~Escritura()
    {
        if (!confirmada && base.isOpen() && base.inTransaction()) {
            try {
                base.rollback();
            } catch (const db::Error &) {
                // closing the connection drops the transaction anyway
            }
        }
    }
    void confirma()
    {
        base.commitTrans();
        confirmada = true;
    }
    bool hay(const QString &sql, const QVariantList &params)
    {
        return !base.rows(sql + QStringLiteral(" LIMIT 1"), params).empty();
    }
    // rowid of the first row found, or nullopt.
    std::optional<qint64> primera(const QString &sql, const QVariantList &params)
    {
        const QVariant v = base.scalar(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), params);
        if (db::isNull(v))
            return std::nullopt;
        return v.toLongLong();
    }

    db::Database base;
    bool confirmada = false;
};

// A typed name is brought to the stored form before it is scrambled, so the
// same municipality typed with accents or in small letters is found.
QString claveNombre(const QString &nombre) { return callsigns::codifica(callsigns::NormalizaNombreMunicipio(nombre)); }

// Stored form of a code; "" for none ("-" is what the edit box shows then).
QString claveCodigo(const QString &codigo)
{
    if (codigo.isEmpty() || codigo == QLatin1String("-"))
        return {};
    return callsigns::codificaInverso(codigo);
}

Negativa poblacionSinCodigoConEseNombre()
{
    return {QStringLiteral("Ya hay una POBLACIÓN (que no es Municipio) con el mismo nombre en esta provincia.- ") +
                QStringLiteral("Si quiere asignar un Codigo DME a esa población debe abrir la carpeta de Poblaciones ") +
                QStringLiteral("y borrar previamente la población."),
            kTituloMunicipio, CajaMunicipio::Nombre};
}

Negativa municipioConEseNombre()
{
    return {QStringLiteral("Ya hay un MUNICIPIO con el mismo nombre en esta provincia"), kTituloMunicipio,
            CajaMunicipio::Nombre};
}

Negativa municipioConEseCodigo()
{
    return {QStringLiteral("Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia"),
            QStringLiteral("Error en Codigo DME"), CajaMunicipio::Codigo};
}

// A town of another municipality already has the name: a second town row of
// that name would make the name ambiguous for the look-ups and the deletes.
Negativa poblacionDeOtroMunicipio()
{
    return {QStringLiteral("Ya hay una población con el mismo nombre en esta provincia"), kTituloMunicipio,
            CajaMunicipio::Nombre};
}

Negativa numerica(CajaMunicipio caja)
{
    return {QStringLiteral("Estos datos tienen que ser numéricos"), QStringLiteral("Error en dato numérico"), caja};
}

bool soloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<Negativa> VerificaDatos(const DatosMunicipio &d, bool municipios, const QString &codigoProvincia)
{
    const QString latitud = d.latitud.trimmed();
    const QString longitud = d.longitud.trimmed();
    const QString codigo = d.codigo.trimmed();
    if (callsigns::NormalizaNombreMunicipio(d.nombre).isEmpty())
        return Negativa{QStringLiteral("El Nombre de la Población no se puede dejar en blanco"),
                        QStringLiteral("Error en dato numérico"), CajaMunicipio::Nombre};
    if (!callsigns::LeeNumeroDecimal(latitud))
        return numerica(CajaMunicipio::Latitud);
    if (!callsigns::LeeNumeroDecimal(longitud))
        return numerica(CajaMunicipio::Longitud);
    if (municipios) {
        // A code is digits only: its box takes nothing else.
        if (!soloDigitos(codigo))
            return numerica(CajaMunicipio::Codigo);
        if (codigo.size() != 5)
            return Negativa{QStringLiteral("El código DME no es correcto"), QStringLiteral("Error en DME"),
                            CajaMunicipio::Codigo};
        if (codigo.left(2) != codigoProvincia)
            return Negativa{QStringLiteral("El código DME no se corresponde con la Provincia"),
                            QStringLiteral("Error en DME"), CajaMunicipio::Codigo};
    }
    if (std::fabs(callsigns::ConvierteTextoANumero(latitud)) > 90.0f)
        return Negativa{QStringLiteral("La Latitud tiene que estar comprendida entre -90 y 90 grados"),
                        QStringLiteral("Error en Latitud"), CajaMunicipio::Latitud};
    if (std::fabs(callsigns::ConvierteTextoANumero(longitud)) > 180.0f)
        return Negativa{QStringLiteral("La Longitud tiene que estar comprendida entre -180 y 180 grados"),
                        QStringLiteral("Error en Longitud"), CajaMunicipio::Longitud};
    return std::nullopt;
}

std::optional<Negativa> InsertaMunicipios(const QString &ruta, const QString &p, const DatosMunicipio &d)
{
    const QString n = claveNombre(d.nombre.trimmed());
    const QString c = claveCodigo(d.codigo.trimmed());
    Escritura e(ruta);
    if (e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ? AND %1 = ''").arg(kCodigo),
              {n, p}))
        return poblacionSinCodigoConEseNombre();
    if (e.hay(QStringLiteral("SELECT 1 FROM Municipios WHERE Municipio = ? AND Prov = ?"), {n, p}))
        return municipioConEseNombre();
    if (e.hay(QStringLiteral("SELECT 1 FROM Municipios WHERE Codigo = ? AND Prov = ?"), {c, p}))
        return municipioConEseCodigo();
    if (e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ?"), {n, p}))
        return poblacionDeOtroMunicipio();

    const QVariantList fila{d.latitud.trimmed(), d.longitud.trimmed(), n, c, p};
    e.base.execute(QStringLiteral("INSERT INTO Municipios (Latitud, Longitud, Municipio, Codigo, Prov) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   fila);
    // Its own town row belongs to it.
    e.base.execute(QStringLiteral("INSERT INTO Poblaciones (Latitud, Longitud, Poblacion, Codigo, Prov, "
                                  "CodigoMunicipio) VALUES (?, ?, ?, ?, ?, ?)"),
                   fila + QVariantList{c});
    e.confirma();
    return std::nullopt;
}

std::optional<Negativa> InsertaPoblaciones(const QString &ruta, const QString &p, const DatosMunicipio &d)
{
    const QString n = claveNombre(d.nombre.trimmed());
    Escritura e(ruta);
    if (e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ?"), {n, p}))
        return Negativa{QStringLiteral("Ya hay una población con el mismo nombre en esta provincia"),
                        QStringLiteral("Error en nombre de poblacion"), CajaMunicipio::Nombre};
    // Neither a municipality nor known to belong to one.
    e.base.execute(QStringLiteral("INSERT INTO Poblaciones (Latitud, Longitud, Poblacion, Prov, Codigo, "
                                  "CodigoMunicipio) VALUES (?, ?, ?, ?, '', '')"),
                   {d.latitud.trimmed(), d.longitud.trimmed(), n, p});
    e.confirma();
    return std::nullopt;
}

std::optional<Negativa> ModificaMunicipios(const QString &ruta, const QString &p, const DatosMunicipio &d,
                                           const QString &nombreAnterior, const QString &codigoAnterior)
{
    const QString n = claveNombre(d.nombre.trimmed());
    const QString c = claveCodigo(d.codigo.trimmed());
    // The former name is matched as it was stored, blanks included.
    const QString n0 = claveNombre(nombreAnterior);
    const QString c0 = claveCodigo(codigoAnterior.trimmed());
    Escritura e(ruta);
    // A municipality stored without code has a town row without code: its own.
    if (e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ? AND %1 = '' "
                             "AND NOT (Poblacion = ? AND ? = '')").arg(kCodigo),
              {n, p, n0, c0}))
        return poblacionSinCodigoConEseNombre();
    if (e.hay(QStringLiteral("SELECT 1 FROM Municipios WHERE Municipio = ? AND Prov = ? AND %1 <> ?").arg(kCodigo),
              {n, p, c0}))
        return municipioConEseNombre();
    if (e.hay(QStringLiteral("SELECT 1 FROM Municipios WHERE Codigo = ? AND Prov = ? AND Municipio <> ?"), {c, p, n0}))
        return municipioConEseCodigo();
    if (e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ? AND %1 <> '' "
                             "AND NOT (Poblacion = ? AND %1 = ?)").arg(kCodigo),
              {n, p, n0, c0}))
        return poblacionDeOtroMunicipio();

    // Name and code together: a municipality whose row lacks a code is found
    // (and so repaired) by its name.
    const auto municipio = e.primera(
        QStringLiteral("SELECT rowid FROM Municipios WHERE Municipio = ? AND %1 = ? AND Prov = ?").arg(kCodigo),
        {n0, c0, p});
    if (!municipio)
        return Negativa{QStringLiteral("No se ha encontrado este MUNICIPIO en la base de datos.- "
                                       "Puede que otro programa lo haya cambiado: cancele y vuelva a abrir la lista."),
                        kTituloMunicipio, CajaMunicipio::Nombre};
    const QString latitud = d.latitud.trimmed();
    const QString longitud = d.longitud.trimmed();
    e.base.execute(QStringLiteral("UPDATE Municipios SET Latitud = ?, Longitud = ?, Municipio = ?, Codigo = ? "
                                  "WHERE rowid = ?"),
                   {latitud, longitud, n, c, *municipio});
    // Its own town row, by former name as well as code.
    const auto poblacion = e.primera(
        QStringLiteral("SELECT rowid FROM Poblaciones WHERE Poblacion = ? AND %1 = ? AND Prov = ?").arg(kCodigo),
        {n0, c0, p});
    if (poblacion)
        e.base.execute(QStringLiteral("UPDATE Poblaciones SET Latitud = ?, Longitud = ?, Poblacion = ?, Codigo = ?, "
                                      "CodigoMunicipio = ? WHERE rowid = ?"),
                       {latitud, longitud, n, c, c, *poblacion});
    // Its towns follow its code, so that the town look-up keeps finding it.
    if (!c0.isEmpty() && c != c0)
        e.base.execute(QStringLiteral("UPDATE Poblaciones SET CodigoMunicipio = ? WHERE CodigoMunicipio = ? AND Prov = ?"),
                       {c, c0, p});
    e.confirma();
    return std::nullopt;
}

std::optional<Negativa> ModificaPoblaciones(const QString &ruta, const QString &p, const DatosMunicipio &d,
                                            const QString &nombreAnterior)
{
    const QString n = claveNombre(d.nombre.trimmed());
    const QString n0 = claveNombre(nombreAnterior);
    Escritura e(ruta);
    if (n != n0 && e.hay(QStringLiteral("SELECT 1 FROM Poblaciones WHERE Poblacion = ? AND Prov = ?"), {n, p}))
        return Negativa{QStringLiteral("Ya hay una POBLACIÓN con el mismo nombre en esta provincia"),
                        QStringLiteral("Error en nombre de Poblacion"), CajaMunicipio::Nombre};
    // Only towns without code are edited as towns.
    const auto fila = e.primera(
        QStringLiteral("SELECT rowid FROM Poblaciones WHERE Poblacion = ? AND Prov = ? AND %1 = ''").arg(kCodigo),
        {n0, p});
    if (!fila)
        return Negativa{QStringLiteral("No se ha encontrado esta POBLACIÓN en la base de datos.- "
                                       "Puede que otro programa la haya cambiado: cancele y vuelva a abrir la lista."),
                        QStringLiteral("Error en nombre de Poblacion"), CajaMunicipio::Nombre};
    e.base.execute(QStringLiteral("UPDATE Poblaciones SET Latitud = ?, Longitud = ?, Poblacion = ? WHERE rowid = ?"),
                   {d.latitud.trimmed(), d.longitud.trimmed(), n, *fila});
    e.confirma();
    return std::nullopt;
}

int BorraMunicipio(const QString &ruta, const QString &p, const QString &nombre, const std::optional<QString> &codigo)
{
    const QString n = claveNombre(nombre);
    const QString c = codigo ? claveCodigo(*codigo) : QString();
    Escritura e(ruta);
    int borrados = 0;
    if (const auto fila = e.primera(
            QStringLiteral("SELECT rowid FROM Municipios WHERE Municipio = ? AND %1 = ? AND Prov = ?").arg(kCodigo),
            {n, c, p}))
        borrados = e.base.execute(QStringLiteral("DELETE FROM Municipios WHERE rowid = ?"), {*fila});
    if (const auto fila = e.primera(
            QStringLiteral("SELECT rowid FROM Poblaciones WHERE Poblacion = ? AND %1 = ? AND Prov = ?").arg(kCodigo),
            {n, c, p}))
        e.base.execute(QStringLiteral("DELETE FROM Poblaciones WHERE rowid = ?"), {*fila});
    // Its towns would keep belonging to a municipality that no longer is
    // (the town look-up would give its code), and a town row still carrying
    // the code could be neither edited nor deleted in the town list.
    if (borrados > 0 && !c.isEmpty() &&
        !e.hay(QStringLiteral("SELECT 1 FROM Municipios WHERE Codigo = ? AND Prov = ?"), {c, p}))
        e.base.execute(QStringLiteral("UPDATE Poblaciones SET Codigo = '', CodigoMunicipio = '' "
                                      "WHERE (Codigo = ? OR CodigoMunicipio = ?) AND Prov = ?"),
                       {c, c, p});
    e.confirma();
    return borrados;
}

int BorraPoblacion(const QString &ruta, const QString &p, const QString &nombre)
{
    const QString n = claveNombre(nombre);
    Escritura e(ruta);
    int borrados = 0;
    if (const auto fila = e.primera(
            QStringLiteral("SELECT rowid FROM Poblaciones WHERE Poblacion = ? AND Prov = ? AND %1 = ''").arg(kCodigo),
            {n, p}))
        borrados = e.base.execute(QStringLiteral("DELETE FROM Poblaciones WHERE rowid = ?"), {*fila});
    e.confirma();
    return borrados;
}

} // namespace geo
