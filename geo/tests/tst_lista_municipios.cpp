/*
 * Checks the municipality and town lists offered for a province, and the reading back of a picked
 * entry. The fixture fills a small database through BaseMunicipios; CargaListaMunicipios gets its
 * path and turns the rows into entries whose text joins name, code and locator, as in "BARCELONA
 * (08019) ===>JN11BJ". EleccionMunicipio goes the other way and gives name, code and locator from
 * such a text and a five-digit code. A change to the text format therefore has to be made on both
 * sides.
 */
#include "geo/ListaMunicipios.h"

#include "FixturaMunicipios.h"

#include "callsigns/Municipios.h"

#include <gtest/gtest.h>

using geo::CargaListaMunicipios;
using geo::EleccionMunicipio;
using pruebasmunicipios::BaseMunicipios;

namespace {

// Keeps the order of the entries, so that one comparison of string lists checks sorting, row count
// and text format together.
QStringList textos(const std::vector<geo::EntradaMunicipio> &l)
{
    QStringList out;
    for (const auto &e : l)
        out << e.texto;
    return out;
}

// A province with the cases the list must show: a code with a leading zero,
// rows without code (empty and Null), without position or with only half of
// it, names that continue one another, and the Spanish Ñ between N and O.
class ListaMunicipios : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows go in out of alphabetical order, so a sorted result cannot come from storage order.
        // OLOT belongs to province 17 and must not appear in the lists for 08.
        base.municipio(QStringLiteral("OLOT"), QStringLiteral("17114"), QStringLiteral("17"), QStringLiteral("42,18"),
                       QStringLiteral("2,49"));   // another province
        base.municipio(QStringLiteral("SANT ADRIA DE BESOS"), QStringLiteral("08194"), QStringLiteral("08"),
                       QStringLiteral("41,43"), QStringLiteral("2,219"));
        base.municipio(QStringLiteral("BARCELONA"), QStringLiteral("08019"), QStringLiteral("08"),
                       QStringLiteral("41,38879"), QStringLiteral("2,15899"));
        base.municipio(QStringLiteral("SANT"), QStringLiteral("08195"), QStringLiteral("08"));
        base.soloMunicipio(QStringLiteral("ÑORA"), std::nullopt, QStringLiteral("08"), QStringLiteral("41,5"),
                           QStringLiteral(""));
        base.soloMunicipio(QStringLiteral("NAVAS"), QStringLiteral(""), QStringLiteral("08"), QStringLiteral("41,9"),
                           QStringLiteral("-1,9"));
        base.soloMunicipio(QStringLiteral("OLESA"), QStringLiteral("08147"), QStringLiteral("08"));
        // The expected lists show that municipio() rows turn up in both modes, soloMunicipio()
        // rows in the municipality list and this row in the town list.
        base.poblacion(QStringLiteral("LA SAGRERA"), QString(), QStringLiteral("08"), QStringLiteral("41,42"),
                       QStringLiteral("2,19"));
    }
    BaseMunicipios base;
};

TEST_F(ListaMunicipios, MuestraCadaFilaDeLaProvinciaOrdenadaYConSuFormato)
{
    // The locators follow from the decimal-comma degrees. For BARCELONA, 2,15899 E gives J, 1 and
    // B (0,15899 x 12 = 1,9) and 41,38879 N gives N, 1 and J (0,38879 x 24 = 9,3), hence JN11BJ.
    // NAVAS, with a negative longitude, checks the west side.
    const auto l = CargaListaMunicipios(base.ruta(), true, QStringLiteral("08"));
    EXPECT_EQ(textos(l), (QStringList{
                             QStringLiteral("BARCELONA (08019) ===>JN11BJ"),
                             QStringLiteral("NAVAS (-----) ===>IN91BV"),
                             QStringLiteral("ÑORA (-----) ===>"),
                             QStringLiteral("OLESA (08147) ===>"),
                             QStringLiteral("SANT (08195) ===>"),
                             QStringLiteral("SANT ADRIA DE BESOS (08194) ===>JN11CK"),
                         }));

    const auto &barcelona = l[0];
    EXPECT_EQ(barcelona.nombre, QStringLiteral("BARCELONA"));
    EXPECT_EQ(barcelona.codigo, QStringLiteral("08019"));
    // The numeric value loses the leading zero, while codigo and codigoDme() must keep all five
    // digits.
    EXPECT_EQ(barcelona.valorCodigo, 8019);
    EXPECT_EQ(barcelona.codigoDme(), QStringLiteral("08019"));
    EXPECT_EQ(barcelona.latitud, QStringLiteral("41,38879"));
    EXPECT_EQ(barcelona.longitud, QStringLiteral("2,15899"));

    // Null and empty codes alike mean no code; half a position is no position.
    EXPECT_FALSE(l[1].codigo);
    // A missing code is "00000" here but (-----) in the text; EleccionMunicipio turns it back into
    // an empty code.
    EXPECT_EQ(l[1].codigoDme(), QStringLiteral("00000"));
    EXPECT_FALSE(l[2].codigo);
    EXPECT_FALSE(l[2].tieneCoordenadas());
    // ÑORA was stored with latitude 41,5 and an empty longitude; the half that is present is
    // dropped too.
    EXPECT_TRUE(l[2].latitud.isEmpty());

    // Names that continue one another keep their own values.
    EXPECT_EQ(l[4].codigoDme(), QStringLiteral("08195"));
    EXPECT_FALSE(l[4].tieneCoordenadas());
    EXPECT_EQ(l[5].codigoDme(), QStringLiteral("08194"));
    EXPECT_EQ(l[5].latitud, QStringLiteral("41,43"));
}

TEST_F(ListaMunicipios, ModoPoblacionesLeeLaTablaDePoblaciones)
{
    const auto l = CargaListaMunicipios(base.ruta(), false, QStringLiteral("08"));
    EXPECT_EQ(textos(l), (QStringList{
                             QStringLiteral("BARCELONA (08019) ===>JN11BJ"),
                             QStringLiteral("LA SAGRERA (-----) ===>JN11CK"),
                             QStringLiteral("SANT (08195) ===>"),
                             QStringLiteral("SANT ADRIA DE BESOS (08194) ===>JN11CK"),
                         }));
    EXPECT_TRUE(CargaListaMunicipios(base.ruta(), false, QStringLiteral("28")).empty());
}

TEST(ListaMunicipiosReal, LaBaseDistribuidaDaCodigosYLocatorsDeLaProvincia)
{
    const BaseMunicipios base(false);
    const auto madrid = CargaListaMunicipios(base.ruta(), true, QStringLiteral("28"));
    EXPECT_EQ(madrid.size(), 179u);   // every municipality of the province
    int conPosicion = 0;
    for (const auto &e : madrid) {
        // Stops the test on a missing code, because the next line dereferences it.
        ASSERT_TRUE(e.codigo) << e.texto.toStdString();
        EXPECT_TRUE(e.codigo->startsWith(QStringLiteral("28"))) << e.texto.toStdString();
        conPosicion += e.tieneCoordenadas();
    }
    EXPECT_EQ(conPosicion, 179);
    const auto it = std::find_if(madrid.begin(), madrid.end(),
                                 [](const auto &e) { return e.nombre == QStringLiteral("MADRID"); });
    ASSERT_NE(it, madrid.end());
    EXPECT_TRUE(it->texto.startsWith(QStringLiteral("MADRID (28079) ===>IN80"))) << it->texto.toStdString();

    // The town list has the municipality's own row, with its code.
    const auto coruna = CargaListaMunicipios(base.ruta(), false, QStringLiteral("15"));
    const auto propia = std::find_if(coruna.begin(), coruna.end(),
                                     [](const auto &e) { return e.nombre == QStringLiteral("A CORUÑA"); });
    ASSERT_NE(propia, coruna.end());
    EXPECT_EQ(propia->codigoDme(), QStringLiteral("15030"));

    // The picker's hand-back agrees with the look-ups of the log book boxes.
    const EleccionMunicipio e = EleccionMunicipio::de(*it);
    QString nombre = e.nombre();
    QString codigo;
    // The look-up starts from the bare name and writes codigo, which begins empty; the result must
    // be the same 28079 that the picked entry carries.
    callsigns::ObtieneCodigoMunicipio(base.ruta(), nombre, codigo, QStringLiteral("MADRID"));
    EXPECT_EQ(codigo, e.codigo());
}

TEST(EleccionMunicipio, LosQueAbrenSacanNombreCodigoYLocator)
{
    struct Caso {
        QString elegido, codigoDme, nombre, codigo, locator;
    };
    const Caso casos[] = {
        {"BARCELONA (08019) ===>JN11BJ", "08019", "BARCELONA", "08019", "JN11BJ"},
        {"LA SAGRERA (-----) ===>JN11CK", "00000", "LA SAGRERA", "", "JN11CK"},
        {"OLESA (08147) ===>", "08147", "OLESA", "08147", ""},
    };
    for (const auto &c : casos) {
        // A choice is built from the entry text and the five-digit code alone. For LA SAGRERA the
        // name ends before the bracket, the locator is what follows the arrow, and "00000" comes
        // back as an empty code.
        const EleccionMunicipio e{c.elegido, c.codigoDme};
        EXPECT_EQ(e.nombre(), c.nombre) << c.elegido.toStdString();
        EXPECT_EQ(e.codigo(), c.codigo) << c.elegido.toStdString();
        EXPECT_EQ(e.locator(), c.locator) << c.elegido.toStdString();
    }
}

} // namespace
