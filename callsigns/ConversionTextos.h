#pragma once
// Numbers and dates read from text the same way everywhere: coordinates and
// sizes typed or stored with a decimal comma or point, and dates of files
// written by other programs.

#include <QString>
#include <QVariant>

#include <optional>

class QDate;

namespace callsigns {

// A decimal number written with "," or "." as its sign, whatever the
// regional settings: an optional leading "-", the whole part before the
// first "," (without a comma, before the first "."; none counts as 0) and at
// most six digits of fraction after it (further digits are dropped). Single
// precision, no failure: callers that must refuse a text test it themselves.
// "12,5" -> 12.5, ",5" -> 0.5, "7," -> 7, "1,1234567" -> 1.123456; a whole
// part of any length keeps its size ("99999999999999999999" -> 1e20).
// The one rule for every decimal text of the program: the modem's speeds
// (ConvierteTextoADoble) and the coordinates and sizes (ConvierteTextoANumero,
// the same value in single precision).
double ConvierteTextoADoble(const QString &texto);
float ConvierteTextoANumero(const QString &texto);

// The one check of every numeric box: an optional sign, digits with at most
// one decimal comma or point (digits on at least one side of it), blanks
// around. No exponent: "2e1" is refused, since the sizes and coordinates a
// box stores are read back with ConvierteTextoANumero, which knows none, and
// a value the check lets through must be the value used. Nothing for any
// other text, for blanks and for a lone "-".
std::optional<double> LeeNumeroDecimal(const QString &texto);

// The date a text spells, as dates are read from imported files: day, month
// and year as numbers separated by "/", "-" or "." (day first, or year first
// when the first number has four digits), or eight digits "ddmmyyyy" of a
// year from 1900 (so that "20010305", written year first, is no 20-01-0305); a
// two-digit year is 2000-2029 (00-29) or 1930-1999 (30-99). Nothing for any
// other text or an impossible date.
std::optional<QDate> LeeFecha(const QString &texto);

// An imported date in the form "d/m/yyyy" without leading zeros: true when
// the value reads as a date (a year before 1915 counts 100 years later) or,
// failing that, when NormalizaSeparadorFecha succeeds with "-", "/", "\" or
// " " in this order. False leaves the value unchanged.
bool NormalizaFecha(QVariant &valor);

// The three pieces around the first two `separador` of the value, in
// reverse order and joined by "-" ("2001\03\05" -> "05-03-2001"): when that
// reads as a date the value becomes it and the result is true.
bool NormalizaSeparadorFecha(QVariant &valor, const QString &separador);

} // namespace callsigns
