#pragma once
// The defaults of a new contest line that depend only on the contest's
// settings and the moment: which counter gives the serial sent, the parts of
// the exchange with their locks, the exchange of the named contests and the
// own-station situation text. The window writes them into its line.

#include "contestlog/AjustesConcurso.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <QTime>

#include <array>
#include <vector>

namespace db { class Database; }

namespace contestlog {

class RegistroConcurso;

// Where the serial sent of a new line comes from.
enum class ContadorNumeral {
    NoSeEnvia,    // EnviaNumeral is not "SI": "0", locked
    PorBanda,     // the last serial on the band + 1, counted from the log
    PorModo,      // the same per mode
    Concurso,     // the contest row's Numeral + 1, reserved at once
};
ContadorNumeral EligeContador(const AjustesConcurso &a, bool porBanda, bool porModo);

// The serial sent of a new line from its counter. The contest's own counter
// is reserved in the contest row once per line: `reservado` (0: none yet)
// keeps it until the line is stored or the reservation given back.
struct NumeralNuevo {
    QString texto;
    bool bloquear = false;   // not sent: the box is locked
};
NumeralNuevo NumeralLineaNueva(const AjustesConcurso &a, bool porBanda, bool porModo, db::Database &libro,
                               RegistroConcurso &registro, const QString &banda, const QString &modo,
                               qint64 &reservado);

// One write into a box of the new line. `poner`: the text is written;
// `bloquear`: the box is locked against the mouse (it is never freed here).
struct EscrituraLinea {
    const char *columna;
    QString texto;
    bool poner = true;
    bool bloquear = false;
};

// The parts of the exchange after the serial, as the settings ask: a sent
// part is locked unless its setting is "SI", a received part only when its
// setting is "NO" (an empty setting leaves its box alone).
std::vector<EscrituraLinea> IntercambioLineaNueva(const AjustesConcurso &a);

// The named contests' own exchange: "BARTG-RTTY (SPRING)" sends and receives
// the local time "hhmm"; "LZ OPEN CW" sends the serial's last three figures
// and the first three of the previous QSO's received letters ("000" for the
// first QSO).
std::vector<EscrituraLinea> IntercambioConcursoNombrado(const AjustesConcurso &a, const QString &numeralEnviado,
                                                        const QString &literalRecibidoAnterior, QTime horaLocal);

// The own-station situation text of new QSOs from the five situation options
// (FIJA, Móvil, Móvil A., Móvil M., Portable en; the last selected wins, as
// SituacionABarra turns its caption) and
// the place typed beside "Portable en": "EA5/" stays a prefix, "5" becomes
// "/5"; with no place "/P". With none selected `actual` stays.
QString SufijoPortable(const std::array<bool, 5> &marcadas, const QString &actual, const QString &lugar);

} // namespace contestlog
