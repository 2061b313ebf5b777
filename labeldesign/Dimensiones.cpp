/*
 * Reads the eight dimension texts, checks them against each other and converts them to twips and
 * screen pixels. The texts are the shared state: calculaFilasColumnas rewrites them as plain
 * numbers, and verificaDimensiones sets some to "0" when a check fails. rechazoAlGuardar and
 * tomaEnSilencio run the same checks on copies, so the caller's fields stay as they were.
 * rechazoDeFormato has to run before anything rewrites the texts, or it would no longer see what
 * was typed.
 */
#include "labeldesign/Dimensiones.h"

#include "labelstore/Medidas.h"
#include "callsigns/ConversionTextos.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace etiquetas {

namespace {

float valor(const QString &t) { return callsigns::ConvierteTextoANumero(t); }

const char *const kErrorAncho = "Error en ANCHO de etiqueta";
const char *const kErrorAlto = "Error en ALTO de etiqueta";
const char *const kErrorAnchoHoja = "Error en ANCHO de hoja";
const char *const kErrorAltoHoja = "Error en ALTO de hoja";

// Rounds a quotient to a whole number within 32 bits. The clamp comes before the rounding, so a
// huge or infinite quotient ends at the limit, where redondeaPar alone would turn infinity into 0.
long long aEntero32(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = double(redondeaPar(std::clamp(v, -2147483648.0, 2147483647.0)));
    return (long long)r;
}

} // namespace

const char *nombreCampo(CampoDimension c)
{
    static const char *const kNombres[] = {"AnchoHoja",      "AltoHoja",       "AnchoEtiqueta",   "AltoEtiqueta",
                                           "MargenSuperior", "MargenInferior", "MargenIzquierdo", "MargenDerecho"};
    return kNombres[c];
}

TextosDimension dimensionesPorDefecto()
{
    // The values follow the order of CampoDimension. They give 210 / 70 = 3 columns and (297 -
    // 8.8) / 25.4 = 11.35, hence 11 rows.
    return {QStringLiteral("210"), QStringLiteral("297"), QStringLiteral("70"), textoNumero(25.4f),
            textoNumero(8.8f),     QStringLiteral("0"),   QStringLiteral("0"),  QStringLiteral("0")};
}

long long redondeaPar(double v)
{
    if (!std::isfinite(v))
        return 0;
    return (long long)std::nearbyint(v);   // the default rounding mode sends halves to the even neighbour
}

QString textoNumero(float v)
{
    // Also catches negative zero, which would otherwise be written "-0".
    if (v == 0)
        return QStringLiteral("0");
    // Seven digits hide the single-precision error: 25.4f is really 25.3999996 and comes out as
    // "25.4".
    QString s = QString::number(double(v), 'g', 7);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString textoMilimetros(double twips)
{
    const double mm = double(redondeaPar(twips / kTwipsPorMm * 100.0)) / 100.0;
    // Tested after rounding to hundredths, so a tiny negative length does not show as "-0,00" cut
    // short.
    if (mm == 0)
        return QStringLiteral("0,0");
    QString s = QString::number(mm, 'f', 2);
    // Drops one zero at most, which keeps at least one decimal: "10.00" becomes "10.0", while
    // "17.64" stays.
    if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool esNumeroDimension(QString &texto)
{
    if (texto.trimmed().isEmpty()) {
        texto = QStringLiteral("0");
        return true;
    }
    return callsigns::LeeNumeroDecimal(texto).has_value();
}

std::optional<QString> rechazoDeCampo(CampoDimension c, const QString &texto)
{
    // Written as a negated comparison so that a NaN is refused too.
    if (c == AnchoHoja && !(valor(texto) > 0))
        return QString::fromUtf8(kErrorAnchoHoja);
    if (c == AltoHoja && !(valor(texto) > 0))
        return QString::fromUtf8(kErrorAltoHoja);
    return std::nullopt;
}

FilasColumnas calculaFilasColumnas(TextosDimension &textos)
{
    // Read (and rewritten) in this order, margins first.
    static const CampoDimension kOrden[] = {MargenSuperior, MargenInferior, MargenIzquierdo, MargenDerecho,
                                            AnchoHoja,      AltoHoja,       AnchoEtiqueta,   AltoEtiqueta};
    std::array<float, kCamposDimension> v{};
    for (CampoDimension c : kOrden) {
        v[c] = valor(textos[c]);
        textos[c] = textoNumero(v[c]);
    }
    FilasColumnas r;
    // A zero size skips the division and leaves the count at 0, which in turn sets estaSeguro
    // below.
    if (v[AnchoEtiqueta] != 0)
        r.columnas = aEntero32(double((v[AnchoHoja] - (v[MargenIzquierdo] + v[MargenDerecho])) / v[AnchoEtiqueta]));
    if (v[AltoEtiqueta] != 0)
        r.filas = aEntero32(double((v[AltoHoja] - (v[MargenInferior] + v[MargenSuperior])) / v[AltoEtiqueta]));
    r.texto = QStringLiteral("%1 Filas x %2 Etiquetas").arg(r.filas).arg(r.columnas);
    r.estaSeguro = r.filas <= 0 || r.filas > 100 || r.columnas <= 0 || r.columnas > 5;
    return r;
}

ResultadoDimensiones verificaDimensiones(TextosDimension &textos)
{
    std::array<float, kCamposDimension> v{};
    for (int c = 0; c < kCamposDimension; ++c)
        v[size_t(c)] = valor(textos[size_t(c)]);
    ResultadoDimensiones r;
    // Zeroes the two fields in the caller's texts and returns a copy of the result, with medidas
    // still all zero. A check that concerns one field passes it twice. The values in v were read
    // earlier and do not change.
    const auto falla = [&](const char *mensaje, CampoDimension a, CampoDimension b, CampoDimension foco) {
        textos[a] = textos[b] = QStringLiteral("0");
        r.fallo = FalloDimensiones{QString::fromUtf8(mensaje), {a, b}, foco};
        return r;
    };
    // No label fits a sheet of no size, whatever its own fields hold: the
    // sheet is put right first, and its field is not zeroed (0 is no size).
    for (CampoDimension hoja : {AnchoHoja, AltoHoja})
        if (const std::optional<QString> m = rechazoDeCampo(hoja, textos[hoja])) {
            r.fallo = FalloDimensiones{*m, {}, hoja};
            return r;
        }
    // A label cannot be wider or taller than its sheet, nor of a negative size.
    if (v[AnchoEtiqueta] > v[AnchoHoja] || v[AnchoEtiqueta] < 0)
        return falla(kErrorAncho, AnchoEtiqueta, AnchoEtiqueta, AnchoEtiqueta);
    if (v[AltoEtiqueta] > v[AltoHoja] || v[AltoEtiqueta] < 0)
        return falla(kErrorAlto, AltoEtiqueta, AltoEtiqueta, AltoEtiqueta);
    const float lateral = v[MargenIzquierdo] + v[MargenDerecho] + v[AnchoEtiqueta];
    // An exact fit passes. With a sheet of 210, margins of 10 and 10 and a label of 195, the sum
    // is 215: both margins go to "0" and the focus to the label's width.
    if (lateral > v[AnchoHoja])
        return falla("Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja", MargenIzquierdo,
                     MargenDerecho, AnchoEtiqueta);
    const float vertical = v[MargenInferior] + v[MargenSuperior] + v[AltoEtiqueta];
    if (vertical > v[AltoHoja])
        return falla("Márgenes superior e inferior y alto de etiqueta mayor que el alto de la hoja", MargenSuperior,
                     MargenInferior, AltoEtiqueta);
    MedidasTwips &m = r.medidas;
    m.anchoEtiqueta = double(v[AnchoEtiqueta]) * kTwipsPorMm;
    m.altoEtiqueta = double(v[AltoEtiqueta]) * kTwipsPorMm;
    m.izquierda = double(v[MargenIzquierdo]) * kTwipsPorMm;
    m.arriba = double(v[MargenSuperior]) * kTwipsPorMm;
    m.anchoHoja = double(v[AnchoHoja]) * kTwipsPorMm;
    m.altoHoja = double(v[AltoHoja]) * kTwipsPorMm;
    return r;
}

std::optional<RechazoGuardado> rechazoAlGuardar(const TextosDimension &textos, long long filas, long long columnas)
{
    TextosDimension comprobados = textos;
    if (const std::optional<FalloDimensiones> f = verificaDimensiones(comprobados).fallo)
        return RechazoGuardado{f->mensaje, f->foco};
    const auto imprimible = [](long long n) { return n >= 1 && n <= std::numeric_limits<qint16>::max(); };
    // verificaDimensiones accepts a label size of 0, since it refuses only negative ones, so the
    // zero has to be caught here before a store.
    if (valor(textos[AnchoEtiqueta]) <= 0 || !imprimible(columnas))
        return RechazoGuardado{QString::fromUtf8(kErrorAncho), AnchoEtiqueta};
    if (valor(textos[AltoEtiqueta]) <= 0 || !imprimible(filas))
        return RechazoGuardado{QString::fromUtf8(kErrorAlto), AltoEtiqueta};
    return std::nullopt;
}

std::optional<RechazoGuardado> rechazoDeFormato(const TextosDimension &textos)
{
    for (int c = 0; c < kCamposDimension; ++c)
        if (QString t = textos[size_t(c)]; !esNumeroDimension(t))
            return RechazoGuardado{QString::fromUtf8(kErrorFormato), CampoDimension(c), true};
    return std::nullopt;
}

bool cabeSobreElBorde(double nuevoArriba, double altoItem, const QString &altoEtiqueta)
{
    // Strictly less: an item that just touches the bottom edge does not fit.
    return nuevoArriba + altoItem < double(valor(altoEtiqueta)) * kTwipsPorMm;
}

int desplazamientoVertical(double arribaEtiqueta, double altoEtiqueta)
{
    if (arribaEtiqueta <= 2700)
        return 0;
    // Centres the label in a view 2700 twips high. With its top at 3000 and a height of 1440, the
    // margin above is (2700 - 1440) / 2 = 630 and the scroll value 2370.
    return int(redondeaPar(arribaEtiqueta - (2700 - altoEtiqueta) / 2));
}

int maximoDesplazamiento(double twips)
{
    return int(std::clamp<long long>(redondeaPar(twips), 0, std::numeric_limits<qint16>::max()));
}

std::optional<QString> tomaEnSilencio(TextosDimension textos, CampoDimension c, QString texto)
{
    // The numeric check goes first because it may rewrite texto: a blank sheet width becomes "0"
    // and is then refused by rechazoDeCampo.
    if (!esNumeroDimension(texto) || rechazoDeCampo(c, texto))
        return std::nullopt;
    textos[c] = texto;
    calculaFilasColumnas(textos);
    if (verificaDimensiones(textos).fallo)
        return std::nullopt;
    return texto;
}

int enPixeles(double twips) { return int(redondeaPar(twips / kTwipsPorPixelPantalla)); }

QRect cajaEnPixeles(double izquierda, double arriba, double ancho, double alto)
{
    const int x = enPixeles(izquierda), y = enPixeles(arriba);
    // The size is the difference of the rounded edges, not the rounded size. With izquierda 22 and
    // ancho 20 the edges fall on pixels 1 and 3, so the box is 2 wide, though 20 twips alone round
    // to 1. A neighbour starting at 42 begins at pixel 3, without overlap.
    return QRect(x, y, std::max(1, enPixeles(izquierda + ancho) - x), std::max(1, enPixeles(arriba + alto) - y));
}

} // namespace etiquetas
