#include "digital/LugarCanal.h"

#include <algorithm>

namespace digital {

namespace {

struct DisenoCanal {
    int ancho, alto;   // twips
};
constexpr DisenoCanal kDisenosCanal[] = {{5028, 1416}, {5028, 1404}, {5016, 1404}};
constexpr int kSeparacionCanales = 100;   // twips between two channel windows

} // namespace

QSize TamanoDisenoCanal(int n)
{
    const DisenoCanal &d = kDisenosCanal[std::clamp(n, 1, 3) - 1];
    return {PixelesDeTwips(d.ancho), PixelesDeTwips(d.alto)};
}

std::optional<QRect> LugarCanal(int n, const QRect &zona, int altoMarcoDueno)
{
    const QSize diseno = TamanoDisenoCanal(n);
    const int alto = zona.height() - altoMarcoDueno;
    if (altoMarcoDueno < 0 || alto < diseno.height())
        return std::nullopt;
    const DisenoCanal &d = kDisenosCanal[std::clamp(n, 1, 3) - 1];
    const int izquierda = PixelesDeTwips((std::clamp(n, 1, 3) - 1) * (d.ancho + kSeparacionCanales));
    const int x = std::max(0, std::min(izquierda, zona.width() - diseno.width()));
    return QRect(zona.x() + x, zona.y() + altoMarcoDueno, std::min(diseno.width(), zona.width()), alto);
}

} // namespace digital
