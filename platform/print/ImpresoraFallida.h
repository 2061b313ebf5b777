#pragma once
// A printer that fails: the first `fallos` steps (opening, new sheet or end)
// fail, later ones succeed, drawing into a picture that nobody sees. Tests
// drive the printer-error prompt with it.

#include "platform/print/Impresora.h"

#include <QImage>

namespace impresion {

class ImpresoraFallida : public Impresora {
public:
    // -1: every step fails.
    explicit ImpresoraFallida(int fallos = -1);
    bool comienza() override;
    QPainter &pintor() override { return pintor_; }
    bool nuevaPagina() override;
    bool termina() override;
    void abandona() override;
    int intentos() const { return intentos_; }
    int paginasTerminadas() const { return terminadas_; }

private:
    bool falla();
    int fallos_;
    int intentos_ = 0;
    int paginas_ = 0;
    int terminadas_ = 0;
    QImage hoja_;
    QPainter pintor_;
};

} // namespace impresion
