#pragma once
// Names of municipalities and towns as Municip.mdb keeps them (before they are
// scrambled): upper case, vowels without accents, only characters the
// scrambler gives back unchanged.

#include <QString>
#include <QStringList>

namespace municipios {

// Upper case; accents dropped except on Ñ, Ç and Ü; any character the
// scrambler cannot give back (commas, brackets, the middle dot ...) becomes a
// blank; blanks collapsed and trimmed. "A Coruña" -> "A CORUÑA",
// "Noáin (Valle de Elorz)" -> "NOAIN VALLE DE ELORZ". Empty when nothing is left.
QString nombreAlmacenado(const QString &nombre);

// The names of a municipality as the INE list writes it, in reading order and
// stored form, the official first: "Coruña, A" -> {"A CORUÑA"},
// "Alfàs del Pi, l'" -> {"L'ALFAS DEL PI"}, "Alicante/Alacant" -> {"ALICANTE", "ALACANT"}.
// No empties, no repeats.
QStringList formasIne(const QString &nombre);

// The names of a GeoNames place in stored form: "Gasteiz / Vitoria" and
// "Xeraco,Jaraco" give two each. A comma followed by a blank belongs to the
// name. No empties, no repeats.
QStringList formasLugar(const QString &nombre);

} // namespace municipios
