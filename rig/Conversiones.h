#pragma once
// Frequency and byte-text conversions of the rig engine. Frequencies travel
// as decimal digits in hertz and show in the dotted display form; ICOM and
// YAESU frames are kept as hexadecimal text (two upper-case digits a byte)
// and become bytes only at the port.

#include <QByteArray>
#include <QString>

namespace rig {

// Digits in hertz (at most ten) to the display form: "14200000" gives
// "14.200.000", "7050000" "07.050.000", "1296000000" "1296.000.000".
// A text longer than ten characters is left as it is and false is returned.
bool FormateaFrecuencia(QString &texto);

// Appends the hexadecimal text of `bytes` to `hex`.
void TextoAHexadecimal(QString &hex, const QByteArray &bytes);

// Appends the bytes of each pair of `hex` to `bytes`; an empty `hex` empties
// `bytes`. Only "0"-"9" and "A"-"F" are hexadecimal digits: a text holding
// anything else (a "?" left from a template, a lower-case letter) gives no
// bytes at all and false, so it can never reach the port.
bool HexadecimalATexto(const QString &hex, QByteArray &bytes);

// Value of a two-character pair; a character that is not an upper-case
// hexadecimal digit leaves `valor` as it was at that step (false then).
bool ObtieneValorHexadecimal(const QString &par, qint16 &valor);

// True when every character is "0"-"9" (and there is at least one).
bool sonDigitos(const QString &texto);

// A display-form frequency with its points removed, when what remains is
// 1 to `maximo` decimal digits; empty otherwise. Senders fill a frequency
// mark only from this, so a stray text never reaches the rig.
QString digitosFrecuencia(const QString &mostrada, int maximo);

} // namespace rig
