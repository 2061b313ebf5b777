#pragma once
// What a callsign may hold: the letters A to Z, the digits and "/", the
// characters the designator split (SeparaIndicativo) works on. A call box
// holds a call in upper case and nothing else, whether the call was typed,
// pasted or taken from a spot.

#include <QChar>
#include <QString>

namespace callsigns {

// A to Z in either case, 0 to 9 and "/".
bool EsCaracterDeIndicativo(QChar c);

// `texto` as a call box holds it: its letters A to Z in upper case and none
// of what a call cannot hold (blanks, signs, other letters). Control
// sequences go whole first (caracteres::SoloImprimible), so what a colour
// sequence carries ("ESC[0m") never joins the call.
QString SoloIndicativo(const QString &texto);

} // namespace callsigns
