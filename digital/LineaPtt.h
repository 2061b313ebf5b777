#pragma once
// The push-to-talk line of a digital transmission: keyed on the RTS or DTR
// line of a serial port, on the rig link's own port when it is the CAT port
// (which then stays open), or not at all (port 0: the transmitter keys itself
// by VOX). The keying itself is the rig's ActivaPtt (rig/Ptt.h).

#include "rig/Ptt.h"

#include <QString>

namespace serie { class Puerto; }

namespace digital {

struct EstadoDigital;

class LineaPtt {
public:
    LineaPtt();
    ~LineaPtt();
    LineaPtt(const LineaPtt &) = delete;
    LineaPtt &operator=(const LineaPtt &) = delete;

    // Keys the line of `e.PuertoDigital`. False with the operator's message
    // in `fallo` (its text, title and icon as the rig's keying gives them)
    // when the keying port cannot be opened or the line is the rig link's.
    bool activa(EstadoDigital &e, ui::Aviso &fallo);
    // Drops the line the settings name: nothing for VOX; only the chosen line
    // of the CAT port, which stays open; both lines of the keying port, then
    // closes it.
    void suelta(EstadoDigital &e);

    serie::Puerto *comMorse() const { return comMorse_.puerto(); }

private:
    rig::ComMorse comMorse_;
};

} // namespace digital
