#include "labelstore/Medidas.h"

namespace etiquetas {

int puntosDeTamano(int sizeItem)
{
    if (sizeItem < 0 || sizeItem >= int(kTamanosFuente.size()))
        return 0;
    return QString::fromLatin1(kTamanosFuente[size_t(sizeItem)]).toInt();
}

QColor colorPaleta(int n)
{
    if (n < 0 || n >= int(kPaleta.size()))
        n = 0;
    const ColorPaleta &c = kPaleta[size_t(n)];
    return QColor(c.rojo, c.verde, c.azul);
}

} // namespace etiquetas
