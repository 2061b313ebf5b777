// Country panel, distance panel and compass, without widgets.

#include "qso/PanelDistancia.h"

#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"

#include <gtest/gtest.h>

using namespace qso;

TEST(PanelDistancia, CompassPositions)
{
    const std::pair<int, int> casos[] = {{0, 90}, {90, 180}, {180, 270}, {270, 360}, {271, 1}, {360, 90}, {46, 136}};
    for (const auto &[rumbo, valor] : casos)
        EXPECT_EQ(ValorBrujula(rumbo), valor) << rumbo;
}

TEST(PanelDistancia, StationOrCountry)
{
    float lon = 0, lat = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("IN80DK"), lon, lat));
    // A locator that converts, no designator: the station, bearing truncated.
    DistanciaMostrada m = EligeDistancia(lon, lat, QStringLiteral("JN11CK"), {}, QStringLiteral("500"),
                                         QStringLiteral("46"));
    EXPECT_EQ(m.titulo, QStringLiteral("ESTACIÓN A"));
    EXPECT_NE(m.km, QStringLiteral("500"));
    EXPECT_EQ(m.brujula, ValorBrujula(m.rumbo.toInt()));
    // A designator, a blank locator or one that fails: the country's figures.
    for (const auto &[locator, barra] : {std::pair{"JN11CK", "/P"}, std::pair{"   ", ""}, std::pair{"ZZ99", ""}}) {
        m = EligeDistancia(lon, lat, QString::fromLatin1(locator), QString::fromLatin1(barra), QStringLiteral("500"),
                           QStringLiteral("46"));
        EXPECT_EQ(m.titulo, QStringLiteral("PAIS A"));
        EXPECT_EQ(m.km, QStringLiteral("500"));
        EXPECT_EQ(m.rumbo, QStringLiteral("46"));
        EXPECT_EQ(m.brujula, 136);
    }
}

TEST(PanelDistancia, FarEndOfAQso)
{
    const QString capitalMadrid = callsigns::DatoProvincia(QStringLiteral("MADRID"));
    const QString capitalSevilla = callsigns::DatoProvincia(QStringLiteral("SEVILLA"));
    ASSERT_FALSE(capitalMadrid.isEmpty());
    EntradaDistanciaQso e;
    e.designador = QStringLiteral("/P");
    e.provinciaFicha = QStringLiteral("MADRID");
    EXPECT_EQ(EligeDestinoQso(e).locator, capitalMadrid);
    EXPECT_EQ(EligeDestinoQso(e).designador, QStringLiteral("/P"));
    e.locatorFicha = QStringLiteral("IN80AA");
    EXPECT_EQ(EligeDestinoQso(e).locator, QStringLiteral("IN80AA"));
    // The same province as the card keeps the designator.
    e.provinciaQso = QStringLiteral("MADRID");
    EXPECT_EQ(EligeDestinoQso(e).designador, QStringLiteral("/P"));
    // Another province beats the card and drops the designator.
    e.provinciaQso = QStringLiteral("SEVILLA");
    EXPECT_EQ(EligeDestinoQso(e).locator, capitalSevilla);
    EXPECT_TRUE(EligeDestinoQso(e).designador.isEmpty());
    // A name that is no province leaves the far end as it was.
    e.provinciaQso = QStringLiteral("NARNIA");
    EXPECT_EQ(EligeDestinoQso(e).locator, QStringLiteral("IN80AA"));
    // The received locator beats everything.
    e.locatorRecibido = QStringLiteral("JN11CK");
    EXPECT_EQ(EligeDestinoQso(e).locator, QStringLiteral("JN11CK"));
}

TEST(PanelDistancia, ASentLocatorThatFailsNeverMovesTheOrigin)
{
    const float lonPropia = -3.7f * 3600, latPropia = 40.4f * 3600;
    float lon = 123, lat = 456;
    EXPECT_FALSE(OrigenQso(QStringLiteral("IN8"), lonPropia, latPropia, lon, lat));
    EXPECT_EQ(lon, lonPropia);
    EXPECT_EQ(lat, latPropia);
    EXPECT_FALSE(OrigenQso(QStringLiteral("ZZ99ZZ"), lonPropia, latPropia, lon, lat));
    EXPECT_EQ(lon, lonPropia);
    EXPECT_EQ(lat, latPropia);
    float lonEsperada = 0, latEsperada = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("JN11CK"), lonEsperada, latEsperada));
    EXPECT_TRUE(OrigenQso(QStringLiteral("JN11CK"), lonPropia, latPropia, lon, lat));
    EXPECT_EQ(lon, lonEsperada);
    EXPECT_EQ(lat, latEsperada);
}
