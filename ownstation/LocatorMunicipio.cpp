#include "ownstation/LocatorMunicipio.h"

#include "callsigns/Codificador.h"
#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"

#include "platform/db/Database.h"

namespace ownstation {

void LocatorMunicipio(const QString &rutaMunicipios, const QString &prefijoPais, QString &nombre,
                      QString &locator, const QString &provincia, bool esMunicipio)
{
    if (prefijoPais != QLatin1String("EA"))
        return;
    QString clave;
    callsigns::CodificaTexto(nombre, clave);
    nombre = callsigns::decodifica(clave);
    const QString tabla = esMunicipio ? QStringLiteral("Municipios") : QStringLiteral("Poblaciones");
    const QString campo = esMunicipio ? QStringLiteral("Municipio") : QStringLiteral("Poblacion");
    db::Database base = db::Database::open(rutaMunicipios, db::OpenMode::ReadOnly);
    const QString prov = callsigns::CodigoProvincia(provincia);
    QString sql = QStringLiteral("SELECT Latitud, Longitud FROM %1 WHERE %2 = ?").arg(tabla, campo);
    QVariantList params{clave};
    if (!prov.isEmpty()) {
        sql += QStringLiteral(" AND Prov = ?");
        params << prov;
    }
    locator.clear();
    const auto filas = base.rows(sql + QStringLiteral(" LIMIT 1"), params);
    if (filas.empty())
        return;
    QString lat = filas.front().value(0).toString().trimmed();
    QString lon = filas.front().value(1).toString().trimmed();
    if (lat.isEmpty() || lon.isEmpty())
        return;
    lat.replace(QLatin1Char(','), QLatin1Char('.'));
    lon.replace(QLatin1Char(','), QLatin1Char('.'));
    locator = callsigns::CalculaLocator(float(lon.toDouble() * 3600), float(lat.toDouble() * 3600));
}

} // namespace ownstation
