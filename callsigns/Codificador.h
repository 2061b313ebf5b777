#pragma once
// The program's own text scrambler: a polyalphabetic shift over the 52
// characters from "-" (45) to "`" (96) with a fixed 8-letter key. Municip.mdb
// keeps its names and codes in this form, and the club and cluster clients
// receive their launch argument in it. Key, letter offset and the pairing of
// the six replaced characters are fixed: changing any of them makes every
// stored Municip.mdb and every family program unreadable.
//
// Every result has the length of its input; a scrambled text holds only
// characters of the alphabet, so never an apostrophe.

#include <QString>

namespace callsigns {

// Scrambles `texto` into `resultado`; `texto` itself becomes upper case.
void CodificaTexto(QString &texto, QString &resultado);
// Reverses `texto` (left unchanged) and scrambles the reversed text.
void CodificaTextoInverso(const QString &texto, QString &resultado);
// Unscrambles `texto` into `resultado` (result first, as callers pass it).
void DecodificaTexto(QString &resultado, const QString &texto);
// Unscrambles, then reverses.
void DecodificaTextoInverso(QString &resultado, const QString &texto);

// Value-returning forms of the same transforms.
QString codifica(const QString &texto);
QString codificaInverso(const QString &texto);
QString decodifica(const QString &texto);
QString decodificaInverso(const QString &texto);

} // namespace callsigns
