#pragma once
// The push-to-talk line of a voice call: keyed on a serial port's RTS or DTR
// line before the call plays and dropped at its pauses and its end. A port
// of 0 keys nothing (the transmitter keys itself by VOX). The port of the rig
// link is shared: only the named line of that port moves and the port stays
// open; any other port is opened on the window's own keying port (ComMorse)
// and closed again when the line drops.

#include "keying/LineaLlave.h"

#include <QString>

#include <array>
#include <functional>

namespace keying {

class PttLlamada {
public:
    virtual ~PttLlamada() = default;
    // Keys the line; false (with the message already shown) when it cannot.
    virtual bool activa(int puerto, bool rts) = 0;
    virtual void desactiva(int puerto, bool rts) = 0;
};

// What the push-to-talk needs of the rig link.
struct EnlacePtt {
    std::function<int()> puertoCat;                   // PuertoCat: 0 none
    std::function<std::array<bool, 2>()> senalesCat;  // SenalesCat: RTS, DTR enabled by the link
    std::function<void(bool rts, bool alto)> lineaCat;
};

class PttPuertos : public PttLlamada {
public:
    // `mensaje(texto, titulo, advertencia)`: the message box of a refusal.
    PttPuertos(LineaLlave &comMorse, EnlacePtt cat,
               std::function<void(const QString &, const QString &, bool)> mensaje);
    bool activa(int puerto, bool rts) override;
    void desactiva(int puerto, bool rts) override;

private:
    bool esCat(int puerto) const;

    LineaLlave &comMorse_;
    EnlacePtt cat_;
    std::function<void(const QString &, const QString &, bool)> mensaje_;
};

} // namespace keying
