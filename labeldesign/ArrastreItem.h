#pragma once
// A placed item dragged over the virtual label, in twips: where the pointer
// took it, where the item would stand under the pointer, and where a drop
// leaves it. The window turns pointer positions into twips from the label's
// corner and gives them here.

#include "labeldesign/ModeloDiseno.h"

#include <QPointF>

#include <optional>

namespace etiquetas {

struct ArrastreItem {
    double xInicio = 0;
    int yInicio = 0;   // the pointer's start down the label, kept in whole twips

    // The pointer pressed at `enItem` (twips inside the item) of an item placed at p.
    static ArrastreItem desde(const PropiedadesItem &p, QPointF enItem);
    // Where the item would stand with the pointer at `enEtiqueta`.
    QPointF destino(const PropiedadesItem &p, QPointF enEtiqueta) const;
    // A drop there: the new place, each coordinate held to 16 bits; nothing
    // when `altoEtiqueta` (the label's height text, mm) is given and the item,
    // `altoItem` twips high, would pass the label's bottom edge.
    std::optional<QPointF> suelta(const PropiedadesItem &p, QPointF enEtiqueta, double altoItem,
                                  const std::optional<QString> &altoEtiqueta) const;
};

} // namespace etiquetas
