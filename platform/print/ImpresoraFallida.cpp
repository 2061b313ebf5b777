#include "platform/print/ImpresoraFallida.h"

namespace impresion {

ImpresoraFallida::ImpresoraFallida(int fallos) : fallos_(fallos), hoja_(100, 140, QImage::Format_RGB32) {}

bool ImpresoraFallida::falla()
{
    ++intentos_;
    if (fallos_ < 0)
        return true;
    if (fallos_ > 0) {
        --fallos_;
        return true;
    }
    return false;
}

bool ImpresoraFallida::comienza()
{
    if (falla())
        return false;
    if (!pintor_.isActive())
        pintor_.begin(&hoja_);
    escalaATwips(pintor_, 10);
    paginas_ = 1;
    return true;
}

bool ImpresoraFallida::nuevaPagina()
{
    if (falla())
        return false;
    ++paginas_;
    return true;
}

bool ImpresoraFallida::termina()
{
    if (falla())
        return false;
    if (pintor_.isActive())
        pintor_.end();
    terminadas_ += paginas_;
    paginas_ = 0;
    return true;
}

void ImpresoraFallida::abandona()
{
    if (pintor_.isActive())
        pintor_.end();
    paginas_ = 0;
}

} // namespace impresion
