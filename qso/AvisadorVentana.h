#pragma once
// The Avisador of the windows: every message box through ui::mensaje.

#include "qso/Avisador.h"

class QWidget;

namespace qso {

class AvisadorVentana : public Avisador {
public:
    explicit AvisadorVentana(QWidget *padre = nullptr) : padre_(padre) {}
    using Avisador::mensaje;
    ui::Respuesta mensaje(const ui::Aviso &aviso) override;
    void pitido() override;

private:
    QWidget *padre_;
};

} // namespace qso
