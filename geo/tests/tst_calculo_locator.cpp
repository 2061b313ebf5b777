// The locator calculator's arithmetic: showing positions, rounding and the
// compass value.

#include "geo/CalculoLocator.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace geo;

namespace {

TEST(CalculoLocator, UnLocatorDeCuatroSeTomaEnElCentroDeSuSubcuadro)
{
    ResultadoDistancia r;
    ASSERT_EQ(CalculaDistancia(QStringLiteral("JN00"), QStringLiteral("JN00LL"), r), 0);
    const CoordenadaMostrada lg = MuestraCoordenada(r.longitud1, true);
    const CoordenadaMostrada lt = MuestraCoordenada(r.latitud1, false);
    EXPECT_EQ(QStringList({lg.grados, lg.minutos, lg.segundos, lg.letra}),
              (QStringList{QStringLiteral("0"), QStringLiteral("57"), QStringLiteral("30"), QStringLiteral("E")}));
    EXPECT_EQ(QStringList({lt.grados, lt.minutos, lt.segundos, lt.letra}),
              (QStringList{QStringLiteral("40"), QStringLiteral("28"), QStringLiteral("45"), QStringLiteral("N")}));
    EXPECT_EQ(r.km, QStringLiteral("0"));
    EXPECT_EQ(r.rumbo, 360);   // equal points: north
    EXPECT_EQ(r.brujula, 90);

    EXPECT_EQ(CalculaDistancia(QStringLiteral("jn00"), QStringLiteral("JN00"), r), 1);
    EXPECT_EQ(CalculaDistancia(QStringLiteral("JN00"), QStringLiteral("ZZ00"), r), 2);
}

TEST(CalculoLocator, RedondeosAlParMasCercano)
{
    struct Caso {
        float segundos;
        bool longitud;
        const char *g, *m, *s, *letra;
    };
    const Caso casos[] = {
        {2.5f, true, "0", "0", "2", "E"},
        {3.5f, true, "0", "0", "4", "E"},
        {-2.5f, true, "0", "0", "2", "O"},
        {-0.0f, false, "0", "0", "0", "N"},
        {-3661.0f, false, "1", "1", "1", "S"},
        {3599.5f, false, "0", "60", "0", "N"},   // as the rule gives: whole degrees first
        {648000.0f, true, "180", "0", "0", "E"},
    };
    for (const Caso &c : casos) {
        const CoordenadaMostrada m = MuestraCoordenada(c.segundos, c.longitud);
        EXPECT_EQ(QStringList({m.grados, m.minutos, m.segundos, m.letra}),
                  (QStringList{QString::fromLatin1(c.g), QString::fromLatin1(c.m), QString::fromLatin1(c.s),
                               QString::fromLatin1(c.letra)}))
            << c.segundos;
    }
    EXPECT_EQ(RumboMostrado(10.5f), 10);
    EXPECT_EQ(RumboMostrado(11.5f), 12);
    EXPECT_EQ(RumboMostrado(359.6f), 360);
}

TEST(CalculoLocator, BrujulaConElNorteEn90)
{
    const std::pair<int, int> casos[] = {{0, 90}, {360, 90}, {270, 360}, {271, 1}, {90, 180}, {180, 270}};
    for (const auto &[rumbo, valor] : casos)
        EXPECT_EQ(ValorBrujula(rumbo), valor) << rumbo;
}

} // namespace
