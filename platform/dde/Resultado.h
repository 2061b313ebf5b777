#pragma once
// Outcome of one operation over a link between programs.

#include <QString>

namespace dde {

enum class Resultado {
    Ok,
    NoEjecuta,           // nobody serves the application name (not running, or a stale socket)
    TemaDesconocido,     // the program runs but does not serve the topic
    ItemDesconocido,     // the topic has no such item
    TextoDemasiadoLargo, // the line would exceed the link's cap; nothing was sent
    TiempoAgotado,       // no answer within the link's time-out
    Rechazado,           // the peer closed the link or answered with an error
};

// Spanish text for a message box or a log line.
QString textoResultado(Resultado r);

} // namespace dde
