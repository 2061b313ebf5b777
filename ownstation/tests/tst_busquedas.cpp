// Look-ups of the own-station boxes: the guide card, the pickers and Municip.mdb.

#include "ownstation/BusquedasEstacion.h"
#include "ownstation/CamposEstacion.h"
#include "qso/LocatorMunicipio.h"

#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

using namespace ownstation;

namespace {
QStringList vacias()
{
    QStringList c;
    for (int i = 0; i < kCamposEstacion; ++i)
        c << QString();
    return c;
}
} // namespace

TEST(BusquedasEstacion, FichaDeGuiaSeparaCodigoPostalYPoblacion)
{
    pruebas::CarpetaDatos datos;
    BusquedasEstacion b(datos.fichero("Municip.mdb"));
    const qso::MunicipiosRecordados &r = b.recordados();
    b.prefijo = "DL";   // not Spanish: no town or municipality locators are looked up
    struct Caso { QString campo, postal, poblacion; };
    for (const Caso &k : {Caso{"28001-MADRID", "28001", "MADRID"}, Caso{"28001", "28001", ""},
                          Caso{"MADRID", "", "MADRID"}, Caso{"", "", ""}}) {
        QStringList c = vacias();
        c[cHoraUtc] = "-1";
        b.muestraFicha(c, {"DL1AA", "HANS", "JO62", "BERLIN", k.campo, "", "STRASSE", "ALEMANIA", "", "123"});
        EXPECT_EQ(c[cCodigoPostal], k.postal) << k.campo.toStdString();
        EXPECT_EQ(c[cPoblacion], k.poblacion) << k.campo.toStdString();
        EXPECT_EQ(c[cOperador], "HANS");
        EXPECT_EQ(c[cHoraUtc], "-1");
        EXPECT_EQ(r.CabeceraMunicipio, "BERLIN");
    }
}

TEST(BusquedasEstacion, PoblacionEspanolaDaLocatorYMunicipio)
{
    pruebas::CarpetaDatos datos;
    BusquedasEstacion b(datos.fichero("Municip.mdb"));
    const qso::MunicipiosRecordados &r = b.recordados();
    b.prefijo = "EA";
    QStringList c = vacias();
    c[cProvincia] = "MADRID";
    c[cPoblacion] = "MADRID";
    b.saleCaja3(c);
    EXPECT_EQ(c[cQraLocator].size(), 6);
    EXPECT_FALSE(c[cCodigoMunicipio].isEmpty());
    EXPECT_EQ(c[cMunicipio], "MADRID");
    EXPECT_EQ(r.NombreMunicipioBuscado, "MADRID");

    // A town the database does not know leaves a ruled locator empty, and a
    // locator the operator typed as typed.
    struct Caso {
        const char *antes, *despues;
    };
    for (const Caso &k : {Caso{"", ""}, Caso{"IN80DK", "IN80DK"}}) {
        QStringList d = vacias();
        BusquedasEstacion b2(datos.fichero("Municip.mdb"));
        b2.prefijo = "EA";
        d[cProvincia] = "MADRID";
        d[cQraLocator] = k.antes;
        d[cPoblacion] = "NO EXISTE";
        b2.saleCaja3(d);
        EXPECT_EQ(d[cQraLocator], k.despues) << k.antes;
    }
}

TEST(BusquedasEstacion, Selectores)
{
    BusquedasEstacion b{QString()};
    QStringList c = vacias();
    c[cMunicipio] = "ANTES";
    c[cCodigoMunicipio] = "11111";
    // A town without municipality code: the town and its locator only.
    b.eligePoblacion(c, "VILLAR (-----) ===>IN80AA", "00000");
    EXPECT_EQ(c[cPoblacion], "VILLAR ");
    EXPECT_EQ(c[cQraLocator], "IN80AA");
    EXPECT_EQ(c[cMunicipio], "ANTES");
    EXPECT_EQ(c[cCodigoMunicipio], "11111");

    b.eligeMunicipio(c, "GETAFE (28065) ===>IN80CH", "28065");
    EXPECT_EQ(c[cMunicipio], "GETAFE ");
    EXPECT_EQ(c[cCodigoMunicipio], "28065");
    EXPECT_EQ(c[cQraLocator], "IN80AA");   // the town locator wins
    // The municipality already remembered changes nothing; a cancelled picker neither.
    c[cCodigoMunicipio] = "X";
    b.eligeMunicipio(c, "GETAFE (28065) ===>IN80CH", "28065");
    b.eligeMunicipio(c, "", "");
    EXPECT_EQ(c[cCodigoMunicipio], "X");
}
