#pragma once
// A client link to "Aplicacion|Tema" of a family program: poke an item, read
// an item, send a command, like the hidden link boxes of the original windows.
//
// Every operation is synchronous and bounded by the link's time-out: it waits
// on the socket only (no event loop runs meanwhile, so no handler of ours can
// run halfway through). A program that is not running is known at once
// (Resultado::NoEjecuta). A server in the same thread as a client would never
// get to answer: links between programs only.
//
// With errors ignored (the notices at session start and exit), poke and
// ejecuta hand the line over and return without waiting for the peer's answer,
// so a peer that hangs cannot hold the program up.

#include "platform/dde/Resultado.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QLocalSocket;

namespace dde {

class EnlaceDde {
public:
    static constexpr int kTiempoPorOmision = 5000; // ms

    EnlaceDde();
    explicit EnlaceDde(const QString &aplicacionYTema);
    ~EnlaceDde();
    EnlaceDde(const EnlaceDde &) = delete;
    EnlaceDde &operator=(const EnlaceDde &) = delete;

    // "Aplicacion|Tema". Closes any link held.
    void fijaTema(const QString &aplicacionYTema);
    QString aplicacion() const { return aplicacion_; }
    QString tema() const { return tema_; }

    void fijaTiempoMaximo(int milisegundos) { tiempoMaximo_ = qMax(0, milisegundos); }
    int tiempoMaximo() const { return tiempoMaximo_; }
    void fijaErroresIgnorados(bool ignorados) { erroresIgnorados_ = ignorados; }
    bool erroresIgnorados() const { return erroresIgnorados_; }

    // Opens the link: Ok when the program runs and serves the topic.
    Resultado abre();
    Resultado poke(const QString &item, const QString &texto);
    // The item's current text into *valor (left alone on failure).
    Resultado pide(const QString &item, QString *valor);
    Resultado ejecuta(const QString &comando);
    void cierra();
    bool abierto() const;

    // Asks the program served under the name to show its window and come to the
    // front: Ok when it answered, NoEjecuta when nobody serves the name.
    static Resultado activa(const QString &aplicacion, int tiempoMaximo = 2000);

private:
    Resultado conecta(const QDeadlineTimer &plazo);
    Resultado envia(const QByteArray &linea, bool esperaRespuesta, QByteArray *respuesta);
    bool nombresValidos(const QString &item) const;

    QString aplicacion_;
    QString tema_;
    int tiempoMaximo_ = kTiempoPorOmision;
    bool erroresIgnorados_ = false;
    std::unique_ptr<QLocalSocket> socket_;
};

} // namespace dde
