#include "qsl/AreaImpresion.h"

#include "callsigns/ConversionTextos.h"

#include <tuple>

namespace qsl {

QString textoPlano(float v)
{
    QString t = QString::number(double(v), 'g', 7);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString textoRevisado(const QString &tecleado, float v)
{
    const QString plano = textoPlano(v);
    return callsigns::LeeNumeroDecimal(plano) ? plano : tecleado.trimmed();
}

QString textoCm(double twips)
{
    return QString::number(twips / 567.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

ResultadoArea VerificaAreaImpresion(const QString &alto, const QString &ancho)
{
    ResultadoArea r;
    r.textoAlto = alto;
    r.textoAncho = ancho;
    const bool altoNumero = callsigns::LeeNumeroDecimal(alto).has_value();
    const bool anchoNumero = callsigns::LeeNumeroDecimal(ancho).has_value();
    r.alto = callsigns::ConvierteTextoANumero(alto);
    r.ancho = callsigns::ConvierteTextoANumero(ancho);
    if (altoNumero)
        r.textoAlto = textoRevisado(alto, r.alto);
    if (anchoNumero)
        r.textoAncho = textoRevisado(ancho, r.ancho);
    auto falla = [&r](CampoArea foco, const char *mensaje) {
        r.foco = foco;
        r.mensaje = QString::fromUtf8(mensaje);
        return r;
    };
    if (!altoNumero)
        return falla(CampoArea::Alto, "");
    if (r.alto > 10.5f)
        return falla(CampoArea::Alto, "Sobrepasado el alto Máximo");
    if (r.alto < 7.0f)
        return falla(CampoArea::Alto, "Sobrepasado el alto Mínimo");
    if (!anchoNumero)
        return falla(CampoArea::Ancho, "");
    if (r.ancho > 14.84f)
        return falla(CampoArea::Ancho, "Sobrepasado el ancho Máximo");
    if (r.ancho < 10.0f)
        return falla(CampoArea::Ancho, "Sobrepasado el ancho Mínimo");
    r.ok = true;
    return r;
}

namespace {

// The A5 sheet's sides, compared in single precision as the area is kept.
const double kLadoLargoA5 = double(21.0f);
const double kLadoCortoA5 = double(14.85f);

bool cabeEnA5(double alto, double ancho)
{
    return (alto <= kLadoLargoA5 && ancho <= kLadoCortoA5) || (alto <= kLadoCortoA5 && ancho <= kLadoLargoA5);
}

} // namespace

QString AreaFueraDeHojaA5(double altoCm, double anchoCm)
{
    if (cabeEnA5(altoCm, anchoCm))
        return {};
    const bool altoCabe = altoCm <= kLadoLargoA5, anchoCabe = anchoCm <= kLadoLargoA5;
    const QString que = altoCabe == anchoCabe ? QStringLiteral("El ALTO y el ANCHO del área de impresión sobrepasan")
                        : altoCabe            ? QStringLiteral("El ANCHO del área de impresión sobrepasa")
                                              : QStringLiteral("El ALTO del área de impresión sobrepasa");
    return que + QStringLiteral(" la hoja A5 (14,85 x 21,00 cm).");
}

ResultadoArea VerificaAreaHojaA5(const QString &alto, const QString &ancho)
{
    // Only the rewritten boxes and the values are taken from the range check.
    ResultadoArea r = VerificaAreaImpresion(alto, ancho);
    // A text that is no number would read 0 and be refused later for a size
    // it does not have: it is refused here as what it is, height first.
    // A side of no length is refused in its own box, after both are numbers.
    const std::tuple<CampoArea, const QString *, const char *> lados[] = {{CampoArea::Alto, &alto, "ALTO"},
                                                                          {CampoArea::Ancho, &ancho, "ANCHO"}};
    const auto rechaza = [&r](CampoArea campo, const char *nombre, const char *que) {
        r.ok = false;
        r.foco = campo;
        r.mensaje = QStringLiteral("El %1 del área de impresión %2.").arg(QLatin1String(nombre), QString::fromUtf8(que));
        return r;
    };
    for (const auto &[campo, texto, nombre] : lados)
        if (!callsigns::LeeNumeroDecimal(*texto))
            return rechaza(campo, nombre, "no es un número");
    for (const auto &[campo, texto, nombre] : lados)
        if (*callsigns::LeeNumeroDecimal(*texto) <= 0)
            return rechaza(campo, nombre, "debe ser mayor que 0");
    r.mensaje = AreaFueraDeHojaA5(r.alto, r.ancho);
    r.ok = r.mensaje.isEmpty();
    r.foco = r.alto <= kLadoLargoA5 && r.ancho > kLadoLargoA5 ? CampoArea::Ancho : CampoArea::Alto;
    return r;
}

} // namespace qsl
