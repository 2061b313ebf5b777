#pragma once
// The program-wide digital-mode state: one value made by app/ and handed by
// reference to every logging window; it belongs to the last writer. Also
// what the modem and the push-to-talk line are made from (the sound card
// and the serial ports), so that tests put a loopback card and fake ports.

#include "platform/modem/Mmvari.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace qso { class VentanaRegistro; }
namespace serie { class Puerto; }

namespace digital {

class CanalDigital;

struct EstadoDigital {
    using FabricaPuerto = std::function<std::unique_ptr<serie::Puerto>(int numero)>;

    bool ModemDigitalActivo = false;     // a window holds a modem connection
    bool TransmitiendoDigital = false;   // the program keyed the transmitter
    bool MacroEnCurso = false;           // a memory is being transmitted
    bool PttRecienActivado = false;      // send a CR before the first character
    int PosicionTxDigital = 0;           // characters of TxDigital handed to the modem
    bool PausaRxDigital = false;         // receive view frozen
    bool RxIgualTx = true;
    bool AfcDigital = true;
    quint32 HandleMmvari = 0;
    std::array<bool, 3> CanalDigitalAbierto{};   // channel windows 1 .. 3 shown

    // The kind of call waiting to be repeated (0 none, 1 voice, 2 digital)
    // and the repetition interval in seconds (the settings allow 60).
    struct Repeticion {
        int tipo = 0;
        int segundos = 0;
        // Interval in milliseconds, counted wide: 60 s is 60000 ms.
        int milisegundos() const { return segundos * 1000; }
    } TipoRepeticionCq;

    int PuertoDigital = 0;               // COM port of the PTT line, 0 = VOX
    bool RtsDigital = false;             // PTT on RTS, else DTR
    bool RepetirDigital = false;
    bool NumeroAbreviado = false;

    // The memory bank: elements 1 .. 11 the bank on the log book and nets
    // windows' buttons (0 .. 8 a contest's memories), 12 (6 in a contest) the
    // reply; `$` variables unexpanded. TextoMacro: the memory on air, expanded.
    std::array<QString, 13> MacrosDigital{};
    QString TextoMacro;
    bool BancoMacrosDigital1 = true;     // bank 1 on the log book and nets windows' buttons
    int AmpliacionPanelDigital = 0;      // pixels the connection added to the window

    // The logging windows with a digital panel, by their tag, and the tag of
    // the active one (FormularioActivo): the channel windows' owner.
    std::map<QString, qso::VentanaRegistro *> ventanas;
    std::function<QString()> formularioActivo;
    qso::VentanaRegistro *ventanaActiva() const
    {
        const auto it = formularioActivo ? ventanas.find(formularioActivo()) : ventanas.end();
        return it == ventanas.end() ? nullptr : it->second;
    }
    // Height of the screen in pixels (empty: the primary screen's).
    std::function<int()> altoPantalla;

    // CW through the modem (contest window).
    bool MorseEnCurso = false, FinMorsePuerto = false, FinMorseModem = false;

    // The three program-wide channel windows, made hidden at the first connection.
    std::array<std::shared_ptr<CanalDigital>, 3> canales{};

    // ---- what devices are made from
    mmvari::Mmvari::FabricaAudio fabricaAudio;   // empty: the default sound card
    FabricaPuerto fabricaPuerto;                 // the PTT's keying port (ComMorse)
    // The rig link's port as the PTT sees it: its COM number (PuertoCat, 0
    // when no link is open), the open port (ComCat, null while the link
    // does not hold it open) and the lines the link holds on (RTS, DTR).
    // app/ reads them from the rig engine (rig::enlacePtt).
    struct EnlaceCat {
        int puerto = 0;
        serie::Puerto *com = nullptr;
        std::array<bool, 2> senales{};
    };
    std::function<EnlaceCat()> enlaceCat;

    // Alive as long as this state: a window deleted after the state is gone
    // (its deletion was still queued) checks it before touching the state.
    std::shared_ptr<const bool> vigente = std::make_shared<const bool>(true);
};

} // namespace digital
