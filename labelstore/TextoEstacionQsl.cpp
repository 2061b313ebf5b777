/*
 * Reads one own-station row and writes its values into the labels of both QSL card pages. The
 * public functions fetch the row through lee(), from EstacionBase or IndicativosPropios, and hand
 * it to pon(). pon() assigns every label it handles even when the value is empty, so the text of
 * an earlier station is replaced. The pages are touched only once a row has been found.
 */
#include "labelstore/TextoEstacionQsl.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QImageReader>

#include <optional>

namespace etiquetas {

namespace {

struct FilaEstacion {
    QString waz, itu, pais, dxcc, operador, direccion, poblacion, codigoPostal, provincia, codigoMunicipio, apartado;
};

// Same order as the members of FilaEstacion, because lee() fills them by position. A column added
// or moved here must change there and in lee() too.
const QString kCampos = QStringLiteral("\"Waz\", \"Itu\", \"Pais\", \"Dxcc\", \"Operador\", \"Direccion\", \"Poblacion\", "
                                       "\"Codigo_Postal\", \"Provincia\", \"CodigoMunicipio\", \"P_O_Box\"");

std::optional<FilaEstacion> lee(db::Database &libro, const QString &sql, const QVariantList &params)
{
    const std::vector<QVariantList> filas = libro.rows(sql, params);
    if (filas.empty())
        return std::nullopt;
    const QVariantList &r = filas.front();
    // NULL becomes an empty string, so the isEmpty() tests in pon() cover both.
    const auto t = [&](int i) { return db::isNull(r.at(i)) ? QString() : r.at(i).toString(); };
    return FilaEstacion{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10)};
}

std::optional<FilaEstacion> estacionBase(db::Database &libro)
{
    // With several rows, the one with the lowest rowid is the station.
    return lee(libro, QStringLiteral("SELECT %1 FROM \"EstacionBase\" ORDER BY rowid LIMIT 1").arg(kCampos), {});
}

void pon(PaginasQsl &p, const FilaEstacion &e, QString *resultadoPoblacion)
{
    RotuloQsl &fDireccion = p.fqsl.rotulo(QStringLiteral("Direccion"));
    RotuloQsl &fPoblacion = p.fqsl.rotulo(QStringLiteral("Poblacion"));
    const auto ambos = [&](const char *nombre, const QString &texto) {
        p.fqsl.rotulo(QString::fromLatin1(nombre)).texto = texto;
        p.impQsl.rotulo(QString::fromLatin1(nombre)).texto = texto;
    };
    // The prefix goes in only with a value: "14" gives "WAZ 14", and an empty zone leaves an empty
    // label instead of a bare "WAZ ".
    ambos("Waz", e.waz.isEmpty() ? QString() : QStringLiteral("WAZ ") + e.waz);
    ambos("Itu", e.itu.isEmpty() ? QString() : QStringLiteral("ITU ") + e.itu);
    ambos("Pais", e.pais.toUpper());
    // The flag follows this station: a card of another country has none.
    p.fqsl.banderaVisible = !e.pais.isEmpty() && e.dxcc == QLatin1String("EA");
    ambos("Operador", e.operador);
    p.impQsl.rotulo(QStringLiteral("Direccion")).texto = e.direccion;
    fDireccion.texto = e.direccion.isEmpty() ? QString() : QStringLiteral("C/ ") + e.direccion;

    // The place line is built in the standard card's label and copied.
    if (resultadoPoblacion)
        *resultadoPoblacion = e.poblacion;
    // Postal code 28801, town Alcalá and province Madrid give "28801-Alcalá (Madrid)". When town
    // and province are equal the brackets are dropped: "27001-Lugo".
    fPoblacion.texto = e.codigoPostal;
    if (!e.poblacion.isEmpty())
        fPoblacion.texto += QLatin1Char('-') + e.poblacion;
    if (e.poblacion != e.provincia)
        fPoblacion.texto += QStringLiteral(" (") + e.provincia + QLatin1Char(')');
    p.impQsl.rotulo(QStringLiteral("CodigoPostal")).texto = fPoblacion.texto;

    p.fqsl.rotulo(QStringLiteral("Dme")).texto = e.codigoMunicipio;
    p.impQsl.rotulo(QStringLiteral("Municipio")).texto =
        e.codigoMunicipio.isEmpty() ? QString() : QStringLiteral("DME ") + e.codigoMunicipio;

    if (!e.apartado.isEmpty()) {
        // The standard card has the box at the end of its address label, "C/ Sol 1-P.Box.: 12", so
        // this must follow the assignment of fDireccion.texto above. The other page has a label of
        // its own for it.
        fDireccion.texto += QStringLiteral("-P.Box.: ") + e.apartado;
        p.impQsl.rotulo(QStringLiteral("PioBox")).texto = QStringLiteral("P.Box.: ") + e.apartado;
    } else {
        p.impQsl.rotulo(QStringLiteral("PioBox")).texto.clear();
    }
}

} // namespace

bool CargaQslEstacionBase(db::Database &libro, PaginasQsl &paginas, const QString &carpeta, QString *resultadoPoblacion)
{
    const std::optional<FilaEstacion> e = estacionBase(libro);
    if (!e)
        return false;
    pon(paginas, *e, resultadoPoblacion);
    QImageReader lector(QDir(carpeta).filePath(QStringLiteral("Qsl.bmp")));
    const QImage fondo = lector.read();
    if (!fondo.isNull())
        paginas.fqsl.fondo = fondo;
    return true;
}

bool CargaQslIndicativoPropio(db::Database &libro, const QString &indicativo, PaginasQsl &paginas,
                              QString *resultadoPoblacion)
{
    std::optional<FilaEstacion> e = lee(
        libro, QStringLiteral("SELECT %1 FROM \"IndicativosPropios\" WHERE \"Indicativo\" = ? ORDER BY rowid LIMIT 1").arg(kCampos),
        {indicativo});
    // The fallback depends on the row being absent. A row with empty columns is used as it is, and
    // its gaps are not filled from EstacionBase.
    if (!e)
        e = estacionBase(libro);
    if (!e)
        return false;
    pon(paginas, *e, resultadoPoblacion);
    return true;
}

} // namespace etiquetas
