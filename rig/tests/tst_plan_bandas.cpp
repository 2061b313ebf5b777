#include "rig/PlanBandas.h"

#include "rig/PanelCat.h"
#include "rig/tests/EntornoCat.h"

#include <gtest/gtest.h>

using namespace rig;

TEST(PlanBandas, NormalizaFrecuencia)
{
    const std::pair<const char *, const char *> casos[] = {
        {"14.195.000", "14195.0"}, {"144.300.050", "144300.0"}, {"07.050.000", "07050.0"}, {"", ""}};
    for (const auto &[e, s] : casos) {
        QString t = QString::fromLatin1(e);
        NormalizaFrecuencia(t);
        EXPECT_EQ(t, QString::fromLatin1(s)) << e;
    }
}

TEST(PlanBandas, BandaPorFrecuencia)
{
    const std::pair<const char *, const char *> casos[] = {
        {"1838.0", "1.8"}, {"3799.9", "3.5"}, {"29650.0", "28"}, {"145500.0", "144"}, {"146500.0", "146"},
        {"435000.0", "432"}, {"1296200.0", "1296"}, {"5357.0", "5"}, {"DX de", "0"}, {"14195", "14"}, {"70200.0", "70"},
    };
    for (const auto &[e, s] : casos) {
        QString t = QString::fromLatin1(e);
        ObtieneBandaPorFrecuencia(t);
        EXPECT_EQ(t, QString::fromLatin1(s)) << e;
    }
}

TEST(PlanBandas, ModoYRstPorFrecuencia)
{
    struct Caso { const char *banda, *f, *modo, *rst; };
    const Caso casos[] = {
        {"14", "14070.0", "CW", "599"},  {"14", "14070.1", "RTTY", "599"}, {"14", "14100.0", "USB", "igual"},
        {"14", "14200.0", "USB", "59"},  {"1.8", "1860.0", "LSB", "igual"}, {"144", "145500.0", "FM", "igual"},
        {"1296", "1296200.0", "", "igual"}, {"28", "29400.0", "USB", "59"}, {"14", "", "", "igual"},
        {"14", "no es un spot", "", "igual"}, {"7", "7000", "CW", "599"}, {"10", "10145", "RTTY", "599"},
    };
    for (const Caso &c : casos) {
        QString modo = QStringLiteral("previo"), rst = QStringLiteral("igual");
        ObtieneModoRstPorFrecuencia(QString::fromLatin1(c.banda), QString::fromLatin1(c.f), modo, rst);
        EXPECT_EQ(modo, QString::fromLatin1(c.modo)) << c.banda << " " << c.f;
        EXPECT_EQ(rst, QString::fromLatin1(c.rst)) << c.banda << " " << c.f;
    }
}

// The panel's table differs from the spot table on 29300-29510 kHz and
// outside the segments (the rig's mode, FM only on 144-146 MHz).
TEST(PlanBandas, ModoPorFrecuenciaDelPanel)
{
    const std::pair<const char *, const char *> casos[] = {
        {"14.100.000", "AM"}, {"01.838.900", "CW"}, {"145.500.000", "FM"}, {"146.500.000", "AM"},
        {"29.400.000", "AM"}, {"29.600.000", "USB"}, {"432.100.000", "CW"}, {"50.200.000", "USB"}, {"", ""},
        {"1;TX;", ""},
    };
    for (const auto &[f, m] : casos) {
        PanelCat p;
        p.display(0) = QString::fromLatin1(f);
        p.display(2) = QStringLiteral("AM");
        QString modo = QStringLiteral("x");
        ObtieneModoPorFrecuencia(p, modo);
        EXPECT_EQ(modo, QString::fromLatin1(m)) << f;
    }
}

TEST(PlanBandas, SeleccionaBandaYModo)
{
    pruebas::OpcionesFalsas o;
    PanelCat p;
    p.display(0) = QStringLiteral("14.195.000");
    SeleccionaBandaCat(p, o);
    EXPECT_EQ(o.banda, 4);
    EXPECT_FALSE(BandaPuestaPorCat);
    p.display(0) = QStringLiteral("146.500.000");   // no such band: nothing changes
    SeleccionaBandaCat(p, o);
    EXPECT_EQ(o.banda, 4);

    const std::pair<const char *, int> modos[] = {{"CW-R", 0}, {" RTTY-R ", 2}, {"USB", 4}, {"LSB", 4}, {"FM", 3}, {"AM", 5}};
    for (const auto &[m, i] : modos) {
        o.modo = -1;
        p.display(2) = QString::fromLatin1(m);
        SeleccionaModoCat(p, o);
        EXPECT_EQ(o.modo, i) << m;
        EXPECT_FALSE(ModoPuestoPorCat);
    }
    // LSB/USB select option 4 only when a caption reads exactly so.
    o.modos = QStringList{"CW", "SSB", "RTTY", "FM", "SSB", "AM", "", "", "", "", "", ""};
    o.modo = -1;
    p.display(2) = QStringLiteral("USB");
    SeleccionaModoCat(p, o);
    EXPECT_EQ(o.modo, -1);
}

// The flags are up only while the option is being switched on.
TEST(PlanBandas, BanderasDuranteLaSeleccion)
{
    struct Mira : pruebas::OpcionesFalsas {
        bool vistaBanda = false, vistoModo = false;
        void activaBanda(int i) override { vistaBanda = BandaPuestaPorCat; OpcionesFalsas::activaBanda(i); }
        void activaModo(int i) override { vistoModo = ModoPuestoPorCat; OpcionesFalsas::activaModo(i); }
    } o;
    PanelCat p;
    p.display(0) = QStringLiteral("07.050.000");
    p.display(2) = QStringLiteral("CW");
    SeleccionaBandaCat(p, o);
    SeleccionaModoCat(p, o);
    EXPECT_TRUE(o.vistaBanda);
    EXPECT_TRUE(o.vistoModo);
    EXPECT_FALSE(BandaPuestaPorCat);
    EXPECT_FALSE(ModoPuestoPorCat);
}
