#pragma once
// The keying line of a serial port (DTR or RTS) as the keying thread moves
// it, and the clock that times its edges. Both are reached from the keying
// thread: implementations must not touch Qt objects.

#include <QString>

#include <cstdint>

namespace keying {

class LineaLlave {
public:
    virtual ~LineaLlave() = default;
    // Opens COM`puerto` with both lines down; false with the reason in `error`.
    virtual bool abre(int puerto, QString *error) = 0;
    virtual void cierra() = 0;
    virtual bool abierta() const = 0;
    // Moves one line; `dtr` false is RTS. May be called from any thread.
    virtual void pon(bool dtr, bool alto) = 0;
};

// Monotonic time in nanoseconds and a wait up to an absolute deadline.
class RelojLlave {
public:
    virtual ~RelojLlave() = default;
    virtual std::int64_t ahora() = 0;
    virtual void esperaHasta(std::int64_t plazo) = 0;
    // Called once by the keying thread before its first wait.
    virtual void preparaHilo() {}
};

// CLOCK_MONOTONIC with clock_nanosleep(TIMER_ABSTIME): errors never add up.
// The keying thread sleeps with no timer slack (50 us by default) and, where
// the system grants it, at a low real-time priority, so that on a busy
// machine an edge does not wait in the run queue behind other programs.
class RelojMonotono : public RelojLlave {
public:
    std::int64_t ahora() override;
    void esperaHasta(std::int64_t plazo) override;
    void preparaHilo() override;
};

} // namespace keying
