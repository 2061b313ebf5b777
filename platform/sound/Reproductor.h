#pragma once
// Playback of wave files. Every play is synchronous: play() returns once the
// sound has ended, so a caller may delete the file right after it.

#include <QString>

namespace sonido {

enum class Resultado {
    Reproducido,     // the file was played to its end
    SinFichero,      // no such file: the platform's default sound was played instead
    NoDisponible,    // the file could not be played (no audio device, bad format)
};

class Reproductor {
public:
    virtual ~Reproductor() = default;
    // Plays `fichero` and returns when it has ended. A missing file plays the
    // platform's default sound in its place (as the system's synchronous
    // playback does when it is not told to stay silent).
    virtual Resultado reproduce(const QString &fichero) = 0;
};

} // namespace sonido
