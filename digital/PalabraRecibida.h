#pragma once
// A word clicked in received text: where it lies, what it is (a number, a
// locator, a callsign or a name), and the log mode of the modem's mode, for
// the logging windows' word picks. No widgets.

#include <QString>

namespace digital {

struct PalabraRecibida {
    int inicio = 0;   // the selection the pick shows: the word with the
    int largo = 0;    // separator on each side where there is one
    QString palabra;  // trimmed, as received
};

// The word around `caret` of `texto`. Blanks and line ends bound words: a
// caret on a separator gives an empty word, so does one past the end.
PalabraRecibida BuscaPalabra(const QString &texto, int caret);

enum class TipoPalabra { Numero, Locator, Indicativo, Nombre };

// Of an upper-cased word: a number when it reads as one (in the system's
// notation or with a point), a locator when it is a 4-character square or a
// 6-character locator, a callsign when it holds a digit, a name otherwise.
TipoPalabra ClasificaPalabra(const QString &palabra);

// The log mode of a modem mode: "BPSK" / "bpsk" give "PSK31"; "rtty-L",
// "rtty-U", "FSK", "FSK-W" give "RTTY"; anything else an empty name, which
// selects no mode option.
QString ModoLogDeModem(const QString &modo);

} // namespace digital
