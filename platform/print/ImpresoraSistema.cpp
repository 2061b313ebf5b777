#include "platform/print/ImpresoraSistema.h"

#include <QPrinterInfo>

namespace impresion {

ImpresoraSistema::ImpresoraSistema() = default;

ImpresoraSistema::~ImpresoraSistema()
{
    abandona();
}

bool ImpresoraSistema::comienza()
{
    const QPrinterInfo defecto = QPrinterInfo::defaultPrinter();
    if (defecto.isNull())
        return false;
    impresora_ = std::make_unique<QPrinter>(defecto, QPrinter::HighResolution);
    impresora_->setFullPage(false);
    if (!impresora_->isValid() || !pintor_.begin(impresora_.get()))
        return false;
    escalaATwips(pintor_, impresora_->resolution());
    return true;
}

bool ImpresoraSistema::nuevaPagina()
{
    return impresora_ && pintor_.isActive() && impresora_->newPage();
}

bool ImpresoraSistema::termina()
{
    if (!pintor_.isActive())
        return false;
    const bool bien = pintor_.end();
    impresora_.reset();
    return bien;
}

void ImpresoraSistema::abandona()
{
    if (impresora_ && pintor_.isActive())
        impresora_->abort();
    if (pintor_.isActive())
        pintor_.end();
    impresora_.reset();
}

} // namespace impresion
