#pragma once
// A placed item dragged over the virtual label, in twips: where the pointer
// took it, where the item would stand under the pointer, and where a drop
// leaves it; and the drag from the press to the release, with what the
// pointer has crossed on the way. The window turns pointer positions into
// twips from the label's corner and says what lies under the pointer.

#include "labeldesign/ModeloDiseno.h"

#include <QPointF>

#include <optional>
#include <utility>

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

// What lies under the pointer during a drag: the virtual label, a placed
// item (the dragged one among them) or anything else.
struct LugarArrastre {
    enum Tipo { Otro, Etiqueta, Item } tipo = Otro;
    int grupo = -1, indice = -1;
    bool operator==(const LugarArrastre &) const = default;
};

// One drag of a placed item (Arrastrando, EstadoArrastre): from the press on
// it to the release, the pointer starting over the item itself.
class Arrastre {
public:
    bool activo() const { return activo_; }
    // 0 from the press; 1 once the pointer has left an item; 2 while it
    // moves on over the item it is on.
    int estado() const { return estado_; }
    std::pair<int, int> item() const { return {grupo_, indice_}; }
    bool esDe(int grupo, int i) const { return activo_ && grupo_ == grupo && indice_ == i; }

    // The press at `enItem` (twips inside it) on item `grupo`, `i` placed at p.
    void inicia(int grupo, int i, const PropiedadesItem &p, QPointF enItem);
    // The pointer over `lugar`, at `enEtiqueta` twips from the label's
    // corner: where the item would stand there, while it is over the label.
    std::optional<QPointF> mueve(const LugarArrastre &lugar, const PropiedadesItem &p, QPointF enEtiqueta);
    // The release over `lugar` ends the drag: the item's new place, by
    // ArrastreItem::suelta (over the label with the edge check `altoEtiqueta`,
    // over an item it moved on over without it); nothing, and it stays, anywhere else.
    std::optional<QPointF> suelta(const LugarArrastre &lugar, const PropiedadesItem &p, QPointF enEtiqueta,
                                  double altoItem, const std::optional<QString> &altoEtiqueta);

private:
    ArrastreItem geometria_;
    bool activo_ = false;
    int estado_ = 0;
    int grupo_ = -1, indice_ = -1;
    LugarArrastre receptor_;   // under the pointer when it last moved
};

} // namespace etiquetas
