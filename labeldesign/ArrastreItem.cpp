/*
 * Works out where a placed item goes while the pointer drags it. Arrastre::inicia notes the
 * pointer's starting point through ArrastreItem, mueve then follows what lies under the pointer,
 * and suelta ends the drag and decides the new place. The placement p given to mueve and suelta
 * must still be the one from the press, because the whole displacement is added to it on each
 * call.
 */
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
    // With arriba 100 and the pointer 20.5 twips inside, 120.5 is kept as 120, so an unmoved
    // pointer gives 100.5.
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

void Arrastre::inicia(int grupo, int i, const PropiedadesItem &p, QPointF enItem)
{
    geometria_ = ArrastreItem::desde(p, enItem);
    activo_ = true;
    estado_ = 0;
    grupo_ = grupo;
    indice_ = i;
    receptor_ = {LugarArrastre::Item, grupo, i};
}

std::optional<QPointF> Arrastre::mueve(const LugarArrastre &lugar, const PropiedadesItem &p, QPointF enEtiqueta)
{
    // Compared before receptor_ is replaced: coming back to an item from the label leaves the
    // state at 1, and only a second move over that item makes it 2.
    if (lugar != receptor_ && receptor_.tipo == LugarArrastre::Item)
        estado_ = 1;
    else if (lugar == receptor_ && lugar.tipo == LugarArrastre::Item)
        estado_ = 2;
    receptor_ = lugar;
    if (lugar.tipo != LugarArrastre::Etiqueta)
        return std::nullopt;
    return geometria_.destino(p, enEtiqueta);
}

std::optional<QPointF> Arrastre::suelta(const LugarArrastre &lugar, const PropiedadesItem &p, QPointF enEtiqueta,
                                        double altoItem, const std::optional<QString> &altoEtiqueta)
{
    activo_ = false;
    receptor_ = {};
    if (lugar.tipo == LugarArrastre::Etiqueta)
        return geometria_.suelta(p, enEtiqueta, altoItem, altoEtiqueta);
    // Dropped on an item after moving over it: where a drop on the label would put it, with no edge check.
    if (lugar.tipo == LugarArrastre::Item && estado_ == 2)
        return geometria_.suelta(p, enEtiqueta, 0, std::nullopt);
    return std::nullopt;
}

} // namespace etiquetas
