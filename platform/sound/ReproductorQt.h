#pragma once
// The player of the running program: Qt Multimedia's QSoundEffect, waited
// for in a local event loop so that the play is synchronous; the default
// sound is the system beep.

#include "platform/sound/Reproductor.h"

namespace sonido {

class ReproductorQt : public Reproductor {
public:
    // A sound longer than `limiteMs` is cut there, so nothing can hang.
    explicit ReproductorQt(int limiteMs = 30000) : limiteMs_(limiteMs) {}
    Resultado reproduce(const QString &fichero) override;

private:
    int limiteMs_;
};

} // namespace sonido
