#pragma once
// How the QSO procedures talk to the operator without depending on widgets:
// the message boxes and the beep of ui::Avisador, which also carries the
// locator checks' messages of callsigns/. The logging windows hand in qso_ui's
// AvisadorVentana (ui::mensaje); tests record and answer.

#include "callsigns/DialogosPaises.h"
#include "platform/ui/Avisador.h"

#include <QString>

#include <deque>
#include <vector>

namespace qso {

class Avisador : public ui::Avisador, public callsigns::Avisos {
public:
    // The locator checks of callsigns/ report through here.
    void aviso(const QString &texto, const QString &titulo, callsigns::TipoAviso tipo) override;
    // How many of those reports have been told: a caller that checks again
    // what a procedure it ran has just checked tells a fault only once.
    int avisosDados() const { return avisosDados_; }

private:
    int avisosDados_ = 0;
};

// Records every message and answers from a queue, then with the default
// button. For tests and for runs without an operator (benchmarks).
class AvisadorGrabado : public Avisador {
public:
    using Avisador::mensaje;
    ui::Respuesta mensaje(const ui::Aviso &aviso) override;
    void pitido() override { ++pitidos; }

    std::vector<ui::Aviso> avisos;
    std::deque<ui::Respuesta> respuestas;
    int pitidos = 0;
    void borra() { avisos.clear(); pitidos = 0; }
};

} // namespace qso
