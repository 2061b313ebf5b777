#include "labelstore/ComposicionQsl.h"

#include "labelstore/Medidas.h"
#include "platform/db/Database.h"

#include <utility>

namespace etiquetas {

QString rotuloDeCampo(const QString &campo)
{
    static const std::pair<const char *, const char *> kCampos[] = {
        {"Waz", "Waz"},           {"Itu", "Itu"},
        {"Locator", "Locator"},   {"Estacion Base", "EstacionBase"},
        {"Pais", "Pais"},         {"Corresponsal", "Indicativo"},
        {"Fecha Qso", "FechaQso"}, {"Hora Utc", "HoraQso"},
        {"Rst", "RsEnviado"},     {"Banda", "Banda"},
        {"Modo", "Modo"},         {"Operador", "Operador"},
        {"Calle", "Direccion"},   {"Dir. Postal", "CodigoPostal"},
        {"Municipio", "Municipio"}, {"P. Box", "PioBox"},
        {"QslManager", "QslManager"}, {"Nota", "Nota"},
    };
    for (const auto &[nombre, rotulo] : kCampos)
        if (campo == QLatin1String(nombre))
            return QString::fromLatin1(rotulo);
    return {};
}

std::vector<FilaQslUser> leeQslUser(db::Database &libro)
{
    std::vector<FilaQslUser> out;
    for (const QVariantList &r : libro.rows(QStringLiteral(
             "SELECT \"Campo\", \"Imprimir\", \"Col\", \"Fila\", \"Color\", \"Font\" FROM \"QslUser\" ORDER BY rowid")))
        out.push_back({r[0].toString(), r[1].toString(), r[2].toDouble(), r[3].toDouble(), r[4].toInt(),
                       r[5].toDouble()});
    return out;
}

bool leeTamanoQsl(db::Database &libro, double &alto, double &ancho)
{
    const std::vector<QVariantList> r =
        libro.rows(QStringLiteral("SELECT \"AltoQsl\", \"AnchoQsl\" FROM \"Control\" ORDER BY rowid LIMIT 1"));
    if (r.empty())
        return false;
    alto = r[0][0].toDouble();
    ancho = r[0][1].toDouble();
    return true;
}

void ComponeQslPantalla(PaginaQsl &impQsl, double altoQsl, double anchoQsl, const std::vector<FilaQslUser> &filas)
{
    impQsl.alto = altoQsl;
    impQsl.ancho = anchoQsl;
    for (const FilaQslUser &f : filas) {
        const QString nombre = rotuloDeCampo(f.campo);
        if (nombre.isEmpty())
            continue;
        RotuloQsl &r = impQsl.rotulo(nombre);
        if (f.imprimir == QLatin1String("SI")) {
            r.visible = true;
            r.izquierda = f.col;
            r.color = colorPaleta(f.color);
            r.puntos = f.font;
            r.arriba = float(f.fila - float(r.alto()) / 2.0f);
        } else {
            r.visible = false;
        }
    }
}

} // namespace etiquetas
