#include "labelstore/Medidas.h"

#include <algorithm>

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

QFont fuenteEnTwips(const QString &cara, int puntos, bool negrita, bool cursiva)
{
    QFont f(cara);
    f.setPixelSize(std::max(1, int(puntos * kTwipsPorPunto)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

} // namespace etiquetas
