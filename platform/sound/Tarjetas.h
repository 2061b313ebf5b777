#pragma once
// The sound card the program plays, records and runs the modem on: the
// system's default output and input. Tests hand in their own (none), so that
// no test reaches the host's sound server.

#include <QAudioDevice>

#include <functional>
#include <memory>

namespace sonido {

class SalidaTarjeta;

struct Tarjetas {
    QAudioDevice salida;
    QAudioDevice entrada;
    // When set, the wave device plays on the streams it makes instead of on
    // `salida`: a test's stand-in for the card that writes down what is
    // heard and when.
    std::function<std::unique_ptr<SalidaTarjeta>()> salidaPropia;
};

// The system's default output and input, or what fijaFuenteTarjetas handed
// in; a null device where there is none.
Tarjetas tarjetas();

// Replaces where tarjetas() looks; an empty function goes back to the system's.
void fijaFuenteTarjetas(std::function<Tarjetas()> fuente);

} // namespace sonido
