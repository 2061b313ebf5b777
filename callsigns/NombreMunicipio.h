#pragma once
// Names of Spanish municipalities and towns in the form Municip.mdb keeps them
// before they are scrambled: upper case, vowels without accents, Ñ, Ç and Ü
// kept. Every typed name is brought to this form before it is scrambled, so
// "Córdoba", "córdoba" and "CORDOBA" are the same municipality.

#include <QString>

namespace callsigns {

// Character by character: upper case; accents dropped except on Ñ, Ç and Ü;
// the typographic apostrophe becomes "'"; any character the scrambler
// cannot give back (commas, brackets, the middle dot ...) becomes a blank.
// The length never changes. For matching typed initials.
QString LetrasMunicipio(const QString &nombre);

// LetrasMunicipio with blanks collapsed and trimmed: the stored form.
// "A Coruña" -> "A CORUÑA", "Noáin (Valle de Elorz)" -> "NOAIN VALLE DE ELORZ".
// Empty when nothing is left.
QString NormalizaNombreMunicipio(const QString &nombre);

} // namespace callsigns
