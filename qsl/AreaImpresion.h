#pragma once
// The print area of the card page and of the picture printing: height 7 to
// 10,5 cm and width 10 to 14,84 cm, bounds included and compared in single
// precision, the height checked first.

#include <QString>

namespace qsl {

// A number as the boxes show it again: up to seven significant digits,
// decimal comma, no trailing zeros ("10,50" -> "10,5").
QString textoPlano(float v);
// What a number box shows after its check: `v` (the value of `tecleado`) in
// plain form, or what was typed where the plain form would be no number the
// check reads ("99999999999999999999" stays, not "1e+20").
QString textoRevisado(const QString &tecleado, float v);
// Centimetres with two decimals and a decimal comma, from twips ("#0.00").
QString textoCm(double twips);

enum class CampoArea { Alto, Ancho };

struct ResultadoArea {
    bool ok = false;
    CampoArea foco = CampoArea::Alto;
    QString mensaje;       // empty on failure: a bare beep (the text is no number)
    float alto = 0, ancho = 0;   // cm
    QString textoAlto, textoAncho;   // the boxes rewritten where they hold a number
};

// VerificaAreaImpresion over the two box texts.
ResultadoArea VerificaAreaImpresion(const QString &alto, const QString &ancho);

// The card with its picture (first option of the QSL dialog) has no range
// of its own: only an area bigger than that option's A5 sheet, in either
// orientation, is refused. The boxes are rewritten as VerificaAreaImpresion
// rewrites them; a text that LeeNumeroDecimal does not read ("abc", "1e5",
// "NaN") is refused first, then a side of 0 or less, each naming its box,
// the height before the width.
ResultadoArea VerificaAreaHojaA5(const QString &alto, const QString &ancho);
// The message that refuses an area (cm) bigger than the A5 sheet, naming
// the box or boxes that pass it; empty when it fits.
QString AreaFueraDeHojaA5(double altoCm, double anchoCm);

} // namespace qsl
