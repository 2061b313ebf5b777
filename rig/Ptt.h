#pragma once
// Push-to-talk: the transmitter is keyed by raising RTS or DTR of the COM
// port wired to its PTT input. Port 0 (or less) keys nothing: the rig keys
// itself by VOX. On the port of the rig link only the line the link leaves
// off may be used, and the port is the link's: it is neither opened nor
// closed here. Any other port is opened as the window's keying port
// (ComMorse) with the chosen line raised and the other lowered at once, and
// stays open until the caller releases it.
//
// Callers: the digital memories and their repeat timer (PuertoDigital,
// RtsDigital), the voice CQ (the window's CQ port and line).

#include "platform/serial/Puerto.h"
#include "platform/ui/Mensajes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace ui { class Avisador; }

namespace rig {

class MotorCat;

// The rig link as the push-to-talk sees it.
struct EnlacePtt {
    int PuertoCat = 0;                 // COM number of the link, 0 when none
    std::array<bool, 2> SenalesCat{};  // the link holds RTS on, DTR on
    // The link's port, only while the link holds it open: a "Sin CAT" choice
    // or a link that failed leaves PuertoCat set with nothing open, and the
    // PTT then keys that port through ComMorse like any other.
    serie::Puerto *comCat = nullptr;
};

// The engine's link now (null engine: no link).
EnlacePtt enlacePtt(const MotorCat *m);

// A logging window's keying port. One port at a time; opening it while it is
// already open fails, so a second keying (or the CW keyer holding it) is
// refused rather than stealing the line.
class ComMorse {
public:
    using Fabrica = std::function<std::unique_ptr<serie::Puerto>(int numero)>;

    explicit ComMorse(Fabrica fabrica = {});
    ~ComMorse();
    ComMorse(const ComMorse &) = delete;
    ComMorse &operator=(const ComMorse &) = delete;

    void ponFabrica(Fabrica fabrica) { fabrica_ = std::move(fabrica); }
    // Opens COMn with its lines set as `lineas` asks, the others low; false
    // when it is already open, there is no such port or it cannot be opened.
    bool abre(int numero, serie::Lineas lineas);
    // Drops DTR and RTS and closes the port when it is open.
    void cierra();
    bool abierto() const;
    int numero() const { return numero_; }
    serie::Puerto *puerto() const { return puerto_.get(); }

private:
    Fabrica fabrica_;
    std::unique_ptr<serie::Puerto> puerto_;
    int numero_ = 0;
};

// The operator's messages of a refused keying.
ui::Aviso AvisoPuertoPtt();
ui::Aviso AvisoLineaCat(bool rts);

// True when the link does not hold the chosen line (`rts` true: RTS, else
// DTR); otherwise the warning goes in `fallo` and false.
bool CompruebaPttPuertoCat(const EnlacePtt &cat, bool rts, ui::Aviso *fallo);

// Raises the chosen line of `puerto`. True when it is raised or no port is
// set; false when nothing was keyed, with the message in `fallo`.
bool ActivaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts, ui::Aviso *fallo);
// The same, showing the message through `avisos` (may be null).
bool ActivaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts, ui::Avisador *avisos);

// The callers' release: on the link's port the same line goes down; on
// another both lines of ComMorse go down and it is closed.
void SueltaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts);

} // namespace rig
