#pragma once
// Work that may never end or may bring the process down (libmdb reading a
// damaged file loops, calls exit() or reads out of bounds), run in a child
// process instead. The child is a fork of this process without exec: the
// work must touch nothing but the library, plain memory and its descriptor
// (no Qt object, nothing another thread may hold locked), and never return
// into the caller's code.

#include <QByteArray>

#include <chrono>
#include <functional>

namespace jet {

struct SalidaAparte {
    enum class Fin {
        Completo, // the child wrote all it had and ended with status 0
        Colgado,  // nothing came from it for too long: it was killed
        Caido,    // it ended by a signal or with another status
    };
    Fin fin = Fin::Caido;
    QByteArray datos; // what the child wrote, also when it did not finish
};

// Runs `trabajo` in a child, which writes its result to the descriptor it
// is given, and collects that. The child is killed when `sinProgreso` goes
// by without a byte from it, so a long but moving job is never cut short.
// An exception out of `trabajo` ends the child with status 2.
SalidaAparte ejecutaAparte(const std::function<void(int fd)> &trabajo, std::chrono::milliseconds sinProgreso);

} // namespace jet
