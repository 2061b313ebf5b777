#pragma once
// The default system printer, chosen without a dialog; the origin is the
// corner of its printable area.

#include "platform/print/Impresora.h"

#include <QPrinter>

#include <memory>

namespace impresion {

class ImpresoraSistema : public Impresora {
public:
    ImpresoraSistema();
    ~ImpresoraSistema() override;
    bool comienza() override;
    QPainter &pintor() override { return pintor_; }
    bool nuevaPagina() override;
    bool termina() override;
    void abandona() override;

private:
    std::unique_ptr<QPrinter> impresora_;
    QPainter pintor_;
};

} // namespace impresion
