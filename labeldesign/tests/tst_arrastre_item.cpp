// A placed item dragged over the virtual label: the pointer's start kept in
// whole twips down the label (half to even), the place shown while moving,
// and a drop held to 16 bits and, where the designer asks, above the label's
// bottom edge.

#include "labeldesign/ArrastreItem.h"

#include <gtest/gtest.h>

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

} // namespace
