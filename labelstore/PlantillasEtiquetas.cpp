/*
 * Builds the JSON text of label report templates by filling one skeleton with the measurements of
 * a sheet. plantillasEtiquetas() lists the template classes, each with its table, fields and
 * typical line length, and calls escribe() for formats 1 to 10 of each. escribe() gets rows,
 * columns and label size from formatoHoja(), derives line height and font size from them and
 * returns UTF-8. Nothing is kept between calls.
 */
#include "labelstore/PlantillasEtiquetas.h"

#include "labelstore/FormatosHoja.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace etiquetas {

namespace {

constexpr double kMmPorPunto = 25.4 / 72;
constexpr double kMargenTexto = 4;   // mm of label left blank at each side

QString num(double v)
{
    // Tenths of a millimetre and halves of a point are enough; no trailing zeros.
    return QString::number(std::round(v * 100) / 100, 'g', 6);
}

struct Clase {
    const char *prefijo;
    const char *titulo;
    const char *tabla;
    QStringList campos;
    int caracteres;   // a typical long line must fit the width
};

QByteArray escribe(const Clase &c, int formato)
{
    const FormatoHoja &f = formatoHoja(formato);
    const int lineas = int(c.campos.size());
    const double margenSuperior = (kAltoA4 - f.filas * f.altoMm) / 2;
    // Line height from the label height, font from the line and from the width.
    const double alto = std::min(5.5, (f.altoMm - 3) / lineas);
    const double porAlto = alto / kMmPorPunto * 0.8;
    // Takes a character as half the font size wide. A 70 mm label with 48 characters gives 62 /
    // (48 * 0.5 * 0.3528) = 7.32 points.
    const double porAncho = (f.anchoMm - 2 * kMargenTexto) / (c.caracteres * 0.5 * kMmPorPunto);
    // Rounds down to a half point, so the font never exceeds either limit: 7.32 becomes 7.
    const double puntos = std::floor(std::min({porAlto, porAncho, 11.0}) * 2) / 2;
    const double arriba = (f.altoMm - lineas * alto) / 2;

    QStringList elementos;
    for (int i = 0; i < lineas; ++i)
        elementos << QStringLiteral(R"(    {"tipo": "campo", "campo": "%1", "x": %2, "y": %3, "ancho": %4, "alto": %5%6})")
                         .arg(c.campos[i], num(kMargenTexto), num(arriba + i * alto),
                              num(f.anchoMm - 2 * kMargenTexto), num(alto),
                              i == 0 ? QStringLiteral(R"(, "fuente": {"negrita": true})") : QString());
    // The second arg() fills %10 and %11. The joined elements go in last, so no later substitution
    // scans their text.
    const QString texto =
        QStringLiteral("{\n"
                       "  \"formato\": 1,\n"
                       "  \"titulo\": \"%1 (%2, %3)\",\n"
                       "  \"papel\": {\"tamano\": \"A4\", \"orientacion\": \"vertical\", \"margenes\": "
                       "{\"izquierdo\": 0, \"derecho\": 0, \"superior\": %4, \"inferior\": %4}},\n"
                       "  \"fuente\": {\"familia\": \"Arial\", \"tamano\": %5},\n"
                       "  \"origen\": {\"tabla\": \"%6\"},\n"
                       "  \"disposicion\": {\"tipo\": \"etiquetas\", \"filas\": %7, \"columnas\": %8, \"ancho\": %9, "
                       "\"alto\": %10, \"pasoHorizontal\": %9, \"pasoVertical\": %10},\n"
                       "  \"detalle\": {\"alto\": %10, \"elementos\": [\n%11\n  ]}\n"
                       "}\n")
            .arg(QString::fromUtf8(c.titulo), QString::fromUtf8(f.arriba), QString::fromUtf8(f.abajo),
                 num(margenSuperior), num(puntos), QString::fromLatin1(c.tabla), QString::number(f.filas),
                 QString::number(f.columnas), num(f.anchoMm))
            .arg(num(f.altoMm), elementos.join(QStringLiteral(",\n")));
    return texto.toUtf8();
}

} // namespace

std::vector<PlantillaEtiquetas> plantillasEtiquetas()
{
    QStringList lineas;
    for (int i = 1; i <= 7; ++i)
        lineas << QStringLiteral("Linea%1Etiqueta").arg(i);
    const Clase clasesPlantilla[] = {
        {"EtiqQsl", "Etiquetas QSL", "ListadoEtiquetasQsl", lineas, 48},
        {"EQslV", "Etiquetas QSL con varios QSO", "ListadoEtiquetasQsl", lineas, 50},
        {"EtiqDir", "Etiquetas de direcciones", "ListadoDirecciones",
         {QStringLiteral("Nombre"), QStringLiteral("Direccion"), QStringLiteral("Poblacion"),
          QStringLiteral("Provincia")},
         40},
    };
    std::vector<PlantillaEtiquetas> out;
    // Format 10 takes the digit 0, which keeps the key one digit long: EtiqQsl0.
    for (const Clase &c : clasesPlantilla)
        for (int formato = 1; formato <= 10; ++formato)
            out.push_back({QString::fromLatin1(c.prefijo) + QString::number(formato % 10), escribe(c, formato)});
    return out;
}

} // namespace etiquetas
