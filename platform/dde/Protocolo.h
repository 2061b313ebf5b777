#pragma once
// The line protocol spoken over the local links between the program and its
// family programs (what DDE did on the original platform).
//
// Each application name is served by one program through a Unix socket named
// after the name (lower case) in the links folder (CarpetaEnlaces.h). A peer
// connects, sends request lines and reads one answer line per request, in
// order. Lines are UTF-8, end with LF and are at most kLineaMaxima bytes long,
// LF included. Fields are separated by one blank; application, topic and item
// names are 1 to 64 characters of [A-Za-z0-9_.-] and compare without regard to
// letter case, as DDE names did. A text field is the rest of the line, with
// "\\" for a backslash, "\n" for LF and "\r" for CR.
//
//   TEMA <tema>                  is the topic served?          OK | ERR TEMA
//   POKE <tema> <item> <texto>   replace the item's text       OK | ERR TEMA | ERR ITEM
//   PIDE <tema> <item>           read the item's text          OK <texto> | ERR TEMA | ERR ITEM | ERR LARGO
//   EJECUTA <tema> <texto>       a command for the topic       OK | ERR TEMA
//   ACTIVA                       bring the program's window up OK
//
// Any other line gets ERR ORDEN. A line longer than the cap gets ERR LINEA and
// the link is closed. The server answers a poke before it hands the text on,
// so an answer means "received", not "handled".

#include <QByteArray>
#include <QString>

namespace dde {
// The name the main program serves its topics under ("FKz40", "KzTopic",
// "TopicRuedas", "TopicConcurso").
inline constexpr char kProgramaPrincipal[] = "Kz40";
} // namespace dde

namespace dde::protocolo {

inline constexpr int kLineaMaxima = 4096;     // bytes of one line, LF included
inline constexpr int kColaMaxima = 256;       // requests read and not yet handled, all peers together
inline constexpr int kConexionesMaximas = 16; // peers linked at once
inline constexpr int kLongitudNombre = 64;

bool nombreValido(const QString &nombre);

QByteArray escapa(const QString &texto);
QString desescapa(QByteArrayView bytes);

struct Orden {
    QByteArray verbo; // empty when the line is malformed
    QString tema;
    QString item;
    QString texto;
};

// Splits one request line (without its LF). Names that are not valid make the
// whole line malformed.
Orden analiza(QByteArrayView linea);

// Builds a request line, LF included. The fields are taken as given: callers
// check names with nombreValido and the length against kLineaMaxima.
QByteArray pokeLinea(const QString &tema, const QString &item, const QString &texto);
QByteArray pideLinea(const QString &tema, const QString &item);
QByteArray ejecutaLinea(const QString &tema, const QString &comando);
QByteArray temaLinea(const QString &tema);
QByteArray activaLinea();

} // namespace dde::protocolo
