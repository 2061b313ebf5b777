#pragma once
// What the contest log sends besides the line: the CW keyer's settings row
// (memories, call repetition, the modem panel's memories), the settings
// dialogs of the keyer and the voice call, the voice call started with
// Ctrl-F1 and stopped, and which transmission is going out now.

#include "keying/TransmisionConcurso.h"

#include <QStringList>

namespace qso { class VentanaRegistro; }

namespace contestlog {

class FLogConcurso;

// A digital memory going out, as the key handler and Cancelar see it.
class TransmisionDigitalConcurso : public keying::TransmisionConcurso {
public:
    explicit TransmisionDigitalConcurso(qso::VentanaRegistro &v) : v_(v) {}
    bool enCurso() const override;
    void detiene() override;

private:
    qso::VentanaRegistro &v_;
};

class EmisionesConcurso {
public:
    explicit EmisionesConcurso(FLogConcurso &v) : v_(v) {}

    // The contest's keyer row into the keyer, the voice call and the modem panel.
    void LeeConfiguracionCw();
    // The contest's keyer row gives the modem panel its memories 0 .. 8, the
    // captions of buttons 28 .. 33 and the push-to-talk of the digital modes.
    void cargaMemoriasDigitales();
    // The survey of COM1 .. COM16 for a port list, first line empty.
    QStringList puertosCom() const;
    // ConfigCw for the keyer's Configurar, or in its digital mode for button
    // 38 of the modem panel (the contest's digital memories).
    void configurarCw(bool digital);
    // The focus back on the line after a send: the new line's callsign or the date.
    void ColocaFocoLinea();
    // The voice call: its start (Ctrl-F1), the window's part of its stop, its settings.
    void ctrlF1Voz();
    void detenidaVoz();
    void configurarCq();
    // While a CW send or a voice call goes out, the rig panel's four pages
    // and the modem panel's key are off; its end gives them back, the
    // modem's key as the connection says.
    void menusDuranteEmision(bool activos);
    // The voice call, a keyer panel's send, CW or a digital memory going out; null: none.
    keying::TransmisionConcurso *transmisionActiva() const;

private:
    FLogConcurso &v_;
};

} // namespace contestlog
