// A placed item dragged over the virtual label: the pointer's start kept in
// whole twips down the label (half to even), the place shown while moving,
// and a drop held to 16 bits and, where the designer asks, above the label's
// bottom edge; a drop on an item moves it only after the pointer has moved
// on over that item.

#include "labeldesign/ArrastreItem.h"

#include <gtest/gtest.h>

#include <vector>

using namespace etiquetas;

namespace {

PropiedadesItem en(double izquierda, double arriba)
{
    PropiedadesItem p;
    p.izquierda = izquierda;
    p.arriba = arriba;
    return p;
}

TEST(ArrastreItem, ElInicioSeGuardaEnTwipsEnterosHaciaAbajo)
{
    struct Caso {
        QPointF enItem;
        double xInicio;
        int yInicio;
    };
    const Caso casos[] = {
        {{7.5, 22.5}, 107.5, 222},   // 222.5: to the even neighbour
        {{0, 23.5}, 100, 224},       // 223.5
        {{15, 30}, 115, 230},
    };
    for (const Caso &c : casos) {
        const ArrastreItem a = ArrastreItem::desde(en(100, 200), c.enItem);
        EXPECT_DOUBLE_EQ(a.xInicio, c.xInicio);
        EXPECT_EQ(a.yInicio, c.yInicio);
    }
}

TEST(ArrastreItem, DestinoYSueltaConLimitesYBorde)
{
    const PropiedadesItem p = en(100, 200);
    const ArrastreItem a = ArrastreItem::desde(p, {7.5, 22.5});
    EXPECT_EQ(a.destino(p, {300, 400}), QPointF(292.5, 378));

    struct Caso {
        QPointF enEtiqueta;
        std::optional<QString> altoEtiqueta;
        std::optional<QPointF> queda;
    };
    // "25,4" mm is 1440,18 twips: a 216-twip item keeps its top above 1224,18.
    const Caso casos[] = {
        {{300, 400}, std::nullopt, QPointF(292.5, 378)},
        {{40000, -40000}, std::nullopt, QPointF(32767, -32768)},              // held to 16 bits
        {{-40000, 40000}, std::nullopt, QPointF(-32768, 32767)},
        {{300, 1246}, QStringLiteral("25,4"), QPointF(292.5, 1224)},          // just above the edge
        {{300, 1247}, QStringLiteral("25,4"), std::nullopt},                  // past it: stays
        {{300, -40000}, QStringLiteral("25,4"), QPointF(292.5, -32768)},      // above the label is accepted
    };
    for (const Caso &c : casos) {
        const std::optional<QPointF> q = a.suelta(p, c.enEtiqueta, 216, c.altoEtiqueta);
        ASSERT_EQ(q.has_value(), c.queda.has_value()) << c.enEtiqueta.y();
        if (q) {
            EXPECT_EQ(*q, *c.queda);
        }
    }
}

TEST(Arrastre, LoQueCruzaElPunteroDecideLaSuelta)
{
    using L = LugarArrastre;
    const L etiqueta{L::Etiqueta}, otro{}, propio{L::Item, 0, 0}, vecino{L::Item, 1, 0};
    struct Caso {
        const char *nombre;
        std::vector<L> pasos;   // where the pointer moves, in order
        L suelta;
        int estado;             // before the release
        std::optional<QPointF> queda;
    };
    const QPointF destino(300, 400);   // taken at its corner, 100, 200: where the pointer lets it go
    const Caso casos[] = {
        {"sobre la etiqueta", {etiqueta}, etiqueta, 1, destino},
        {"sin salir de sí mismo", {propio}, propio, 2, destino},
        {"sobre otro elemento sin moverse en él", {etiqueta}, vecino, 1, std::nullopt},
        {"sobre otro elemento tras moverse en él", {etiqueta, vecino, vecino}, vecino, 2, destino},
        {"fuera de la etiqueta", {otro}, otro, 1, std::nullopt},
        {"sin moverse", {}, propio, 0, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const PropiedadesItem p = en(100, 200);
        Arrastre a;
        a.inicia(0, 0, p, {0, 0});
        EXPECT_TRUE(a.esDe(0, 0));
        for (const L &l : c.pasos) {
            // The place is shown only over the label.
            const std::optional<QPointF> q = a.mueve(l, p, destino);
            EXPECT_EQ(q.has_value(), l == etiqueta);
        }
        EXPECT_EQ(a.estado(), c.estado);
        const std::optional<QPointF> q = a.suelta(c.suelta, p, destino, 216, QStringLiteral("25,4"));
        ASSERT_EQ(q.has_value(), c.queda.has_value());
        if (q) {
            EXPECT_EQ(*q, *c.queda);
        }
        EXPECT_FALSE(a.activo());
    }
}

} // namespace
