#include "labeldesign/ArrastreItem.h"

#include <algorithm>
#include <limits>

namespace etiquetas {

namespace {

double aLimite16(double v)
{
    return std::clamp(v, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max()));
}

} // namespace

ArrastreItem ArrastreItem::desde(const PropiedadesItem &p, QPointF enItem)
{
    return {enItem.x() + p.izquierda, int(redondeaPar(enItem.y() + p.arriba))};
}

QPointF ArrastreItem::destino(const PropiedadesItem &p, QPointF enEtiqueta) const
{
    return {p.izquierda + (enEtiqueta.x() - xInicio), p.arriba + (enEtiqueta.y() - yInicio)};
}

std::optional<QPointF> ArrastreItem::suelta(const PropiedadesItem &p, QPointF enEtiqueta, double altoItem,
                                            const std::optional<QString> &altoEtiqueta) const
{
    const QPointF d = destino(p, enEtiqueta);
    if (altoEtiqueta && !cabeSobreElBorde(d.y(), altoItem, *altoEtiqueta))
        return std::nullopt;
    return QPointF(aLimite16(d.x()), aLimite16(d.y()));
}

} // namespace etiquetas
