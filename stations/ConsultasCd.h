#pragma once
// The two callbook CD-ROM look-ups: the CallBook disc (with its QSL-manager
// file) and the HamCall disc. Each fills the session's look-up result record
// and gives the locator (and the QSL manager) as outputs. The discs are read
// through the library interfaces of platform/callbook; a missing library or an
// absent disc answers "not found" at once.

#include "platform/callbook/BibliotecaCallBook.h"
#include "platform/callbook/BibliotecaHamCall.h"
#include "platform/ui/Mensajes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell { struct Sesion; }

namespace stations {

// How a procedure without widgets shows a message box; the windows pass
// ui::mensaje, tests record.
using MuestraAviso = std::function<void(const ui::Aviso &)>;

inline const QString kAvisoCdRetirado = QStringLiteral(
    "El CD-ROM ha sido retirado o la unidad está inoperable. Queda anulada la búsqueda en el CD-ROM");

class ConsultasCd {
public:
    ConsultasCd(shell::Sesion &sesion, callbook::BibliotecaCallBook *callBook, callbook::BibliotecaHamCall *hamCall,
                MuestraAviso aviso);

    // True when the CallBook disc knows `indicativo`; the result record then
    // holds the entry (the town travels inside the postcode value), the QSL
    // manager comes back upper case ("" when none) and `locator` is written
    // for a USA entry only. A removed disc is told once and ends every later
    // look-up of this run.
    bool BuscaEnCallBook(const QString &indicativo, QString &qslManager, QString &locator);
    // True when the HamCall disc knows `indicativo`; `locator` is written only
    // when the entry has one.
    bool BuscaEnHamCall(const QString &indicativo, QString &locator);

private:
    shell::Sesion &sesion_;
    callbook::BibliotecaCallBook *callBook_;
    callbook::BibliotecaHamCall *hamCall_;
    MuestraAviso aviso_;
};

// Fields 1 to 25 of a CallBook reply (entry 0 unused): text before the first
// field code and codes 26 to 31 are dropped; the first NUL or the end of the
// area ends the reply; a field met twice has its texts joined.
QStringList CamposCallBook(const QByteArray &respuesta);

// Spanish town field "postcode town": trims both; a town that begins with a
// digit and holds a blank is split at its first blank.
void SeparaCodigoPostal(QString &poblacion, QString &provincia, QString &codigoPostal);

// Reads the manager's callsign of record `indice` (a whole number, as text)
// of `raiz`/data/Qslmgr.dat: 53-byte records, byte 14 the length, the
// callsign from byte 15 (13 bytes at most). False, and `qslManager`
// untouched, when the file is missing or short, or the index is not a record
// of it.
bool LeeQslManager(const QString &raiz, const QString &indice, QString &qslManager);

inline constexpr int kRegistroQslManager = 53;

} // namespace stations
