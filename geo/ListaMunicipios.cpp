#include "geo/ListaMunicipios.h"

#include "callsigns/Codificador.h"
#include "callsigns/Locator.h"

#include "platform/db/Database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace geo {

namespace {

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

// Up to six decimals as a fraction.
float fraccion(const QString &decimales)
{
    const QString d = decimales.left(6);
    if (d.isEmpty())
        return 0.0f;
    float divisor = 1.0f;
    for (int i = 0; i < d.size(); ++i)
        divisor *= 10.0f;
    return float(d.toLong()) / divisor;
}

} // namespace

QString EntradaMunicipio::codigoDme() const
{
    return QStringLiteral("%1").arg(valorCodigo, 5, 10, QLatin1Char('0'));
}

QString textoEntrada(const QString &nombre, const std::optional<QString> &codigo, const QString &locator)
{
    return nombre + QStringLiteral(" (") + (codigo ? *codigo : QStringLiteral("-----")) + QStringLiteral(") ===>") +
           locator;
}

std::vector<EntradaMunicipio> CargaListaMunicipios(const QString &rutaMunicipios, bool municipios,
                                                   const QString &codigoProvincia)
{
    const QString sql = municipios
        ? QStringLiteral("SELECT Municipio, Codigo, Latitud, Longitud FROM Municipios WHERE Prov = ? ORDER BY rowid")
        : QStringLiteral("SELECT Poblacion, Codigo, Latitud, Longitud FROM Poblaciones WHERE Prov = ? ORDER BY rowid");
    std::vector<QVariantList> filas;
    {
        db::Database base = db::Database::open(rutaMunicipios, db::OpenMode::ReadOnly);
        filas = base.rows(sql, {codigoProvincia});
    }

    std::vector<EntradaMunicipio> lista;
    lista.reserve(filas.size());
    for (const QVariantList &f : filas) {
        EntradaMunicipio e;
        e.nombre = callsigns::decodifica(texto(f.value(0)));
        const QString codigo = texto(f.value(1));
        if (!codigo.isEmpty()) {
            e.codigo = callsigns::decodificaInverso(codigo);
            e.valorCodigo = e.codigo->trimmed().toInt();
        }
        QString locator;
        const QString latitud = texto(f.value(2));
        const QString longitud = texto(f.value(3));
        if (!latitud.isEmpty() && !longitud.isEmpty()) {
            e.latitud = latitud;
            e.longitud = longitud;
            const float lat = ConvierteTextoANumero(latitud) * 3600.0f;
            const float lon = ConvierteTextoANumero(longitud) * 3600.0f;
            locator = callsigns::CalculaLocator(lon, lat);
        }
        e.texto = textoEntrada(e.nombre, e.codigo, locator);
        lista.push_back(std::move(e));
    }

    QCollator orden{QLocale(QLocale::Spanish, QLocale::Spain)};
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lista.begin(), lista.end(), [&orden](const EntradaMunicipio &a, const EntradaMunicipio &b) {
        return orden.compare(a.texto, b.texto) < 0;
    });
    return lista;
}

QString EleccionMunicipio::nombre() const
{
    const int i = MunicipioElegido.indexOf(QLatin1Char('('));
    return (i < 0 ? MunicipioElegido : MunicipioElegido.left(i)).trimmed();
}

QString EleccionMunicipio::locator() const
{
    const int i = MunicipioElegido.indexOf(QLatin1String("===>"));
    return i < 0 ? QString() : MunicipioElegido.mid(i + 4).trimmed();
}

QString EleccionMunicipio::codigo() const
{
    return CodigoDmeElegido == QLatin1String("00000") ? QString() : CodigoDmeElegido;
}

float ConvierteTextoANumero(const QString &textoNumero)
{
    QString t = textoNumero;
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    QString entera = t;
    QString resto = t;
    float parte = 0.0f;
    const int coma = t.indexOf(QLatin1Char(','));
    if (coma >= 0) {
        entera = t.left(coma);
        resto = t.mid(coma + 1);
        parte = fraccion(resto);
        resto = resto.left(6);
    }
    const int punto = resto.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        entera = resto.left(punto);
        parte = fraccion(resto.mid(punto + 1));
    }
    const float valor = parte + float(entera.toLong());
    return negativo ? -valor : valor;
}

} // namespace geo
