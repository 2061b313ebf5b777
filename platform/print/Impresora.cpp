#include "platform/print/Impresora.h"

namespace impresion {

Impresora::~Impresora() = default;

void escalaATwips(QPainter &p, double dpi)
{
    p.resetTransform();
    p.scale(dpi / 1440.0, dpi / 1440.0);
}

} // namespace impresion
