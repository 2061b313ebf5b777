#pragma once
// What of a text an operator can read: the one rule by which every box,
// every cluster line and every file writer keeps printable characters only.
// Text from outside (a cluster node, the clipboard, an old row) may carry a
// terminal's control sequences (colour, cursor moves) and control bytes; they
// are not text, and a text box, a stored field or a written file never holds
// them.

#include <QString>
#include <QStringView>

namespace caracteres {

// True when `t` is all printable: no control character, no format character
// (zero-width, direction marks), no private-use or unassigned code point, no
// surrogate half. The blank and every letter, digit and sign of any script
// are printable.
bool EsImprimible(QStringView t);

// `t` with only what a reader sees of it, in this order:
// - a terminal's escape sequences go whole: a control sequence, ESC "[" or
//   CSI (U+009B), with its parameter and intermediate bytes (0x20 to 0x3F)
//   up to its final byte (0x40 to 0x7E); a control string, ESC "]", "P",
//   "X", "^" or "_" (or OSC, DCS, SOS, PM, APC), up to BEL or ST (ESC "\"
//   or U+009C); any other escape sequence, as a terminal reads it: ESC, its
//   intermediate bytes (0x20 to 0x2F) and one final byte (0x30 to 0x7E), as
//   ESC "7" (save the cursor), ESC "c" or ESC "(B". A sequence not ended
//   goes to the end of `t`; one cut by a character it cannot hold ends
//   there, and that character is taken on its own. ESC before any other
//   character (a control byte, a letter past ASCII) goes alone;
// - a run of line breaks and tabs (HT, LF, VT, FF, CR, NEL, U+2028, U+2029)
//   becomes one blank, so the words on either side stay apart;
// - every other character that is not printable (see EsImprimible) goes.
// Printable text comes back as it is.
QString SoloImprimible(const QString &t);

// `t` as a box of several lines holds it: as SoloImprimible, but each line
// break (LF, CR LF, CR, VT, FF, NEL, U+2028, U+2029) stays one line break,
// "\n"; a tab is a blank. Printable lines joined by "\n" come back as they are.
QString SoloImprimibleEnLineas(const QString &t);

} // namespace caracteres
