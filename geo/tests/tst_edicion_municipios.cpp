#include "geo/EdicionMunicipios.h"

#include "FixturaMunicipios.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

using namespace geo;
using pruebasmunicipios::BaseMunicipios;
using pruebasmunicipios::Fila;

namespace {

const QString P = QStringLiteral("08");

const QString kTresPartes = QStringLiteral(
    "Ya hay una POBLACIÓN (que no es Municipio) con el mismo nombre en esta provincia.- Si quiere asignar un Codigo "
    "DME a esa población debe abrir la carpeta de Poblaciones y borrar previamente la población.");

DatosMunicipio datos(const QString &nombre, const QString &codigo, const QString &lat = QStringLiteral("41,5"),
                     const QString &lon = QStringLiteral("2,1"))
{
    return {nombre, codigo, lat, lon};
}

TEST(VerificaDatos, ElPrimerFalloDaSuMensajeYSuCaja)
{
    struct Caso {
        bool municipios;
        DatosMunicipio d;
        QString texto;   // "" when the boxes pass
        QString titulo;
        CajaMunicipio caja;
    };
    const QString numericos = QStringLiteral("Estos datos tienen que ser numéricos");
    const QString errNum = QStringLiteral("Error en dato numérico");
    const Caso casos[] = {
        {true, datos("  ", "08019"), "El Nombre de la Población no se puede dejar en blanco", errNum,
         CajaMunicipio::Nombre},
        {true, datos("X", "08019", ""), numericos, errNum, CajaMunicipio::Latitud},
        {true, datos("X", "08019", "-"), numericos, errNum, CajaMunicipio::Latitud},
        {true, datos("X", "08019", "41,5", "2-1"), numericos, errNum, CajaMunicipio::Longitud},
        {true, datos("X", "-"), numericos, errNum, CajaMunicipio::Codigo},
        {true, datos("X", "0801"), "El código DME no es correcto", "Error en DME", CajaMunicipio::Codigo},
        {true, datos("X", "28079"), "El código DME no se corresponde con la Provincia", "Error en DME",
         CajaMunicipio::Codigo},
        // The code is checked before the ranges.
        {true, datos("X", "28079", "95", "200"), "El código DME no se corresponde con la Provincia", "Error en DME",
         CajaMunicipio::Codigo},
        {true, datos("X", "08019", "90,5"), "La Latitud tiene que estar comprendida entre -90 y 90 grados",
         "Error en Latitud", CajaMunicipio::Latitud},
        {true, datos("X", "08019", "-41", "-180,01"), "La Longitud tiene que estar comprendida entre -180 y 180 grados",
         "Error en Longitud", CajaMunicipio::Longitud},
        {true, datos("X", "08019", "90", "-180"), "", "", CajaMunicipio::Ninguna},
        {true, datos("X", "08019", ",5", "7,"), "", "", CajaMunicipio::Ninguna},
        // Towns have no code box.
        {false, datos("X", "-"), "", "", CajaMunicipio::Ninguna},
        {false, datos("X", "-", "-90", "-"), numericos, errNum, CajaMunicipio::Longitud},
    };
    for (const auto &c : casos) {
        const auto r = VerificaDatos(c.d, c.municipios, P);
        const std::string caso = (c.d.nombre + "|" + c.d.codigo + "|" + c.d.latitud + "|" + c.d.longitud).toStdString();
        if (c.texto.isEmpty()) {
            EXPECT_FALSE(r) << caso << ": " << (r ? r->texto.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(r) << caso;
        EXPECT_EQ(r->texto, c.texto) << caso;
        EXPECT_EQ(r->titulo, c.titulo) << caso;
        EXPECT_EQ(r->caja, c.caja) << caso;
    }
}

// A province with a municipality and two of its towns (one of them stored
// before the municipality's own town row; as towns that are not
// municipalities they have no code of their own), a town of no known
// municipality and a neighbour municipality whose name begins like the first.
class Edicion : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.poblacion(QStringLiteral("LA SAGRERA"), QString(), P, QStringLiteral("41,42"), QStringLiteral("2,19"),
                       QStringLiteral("08019"));
        base.municipio(QStringLiteral("BARCELONA"), QStringLiteral("08019"), P, QStringLiteral("41,38"),
                       QStringLiteral("2,15"));
        base.poblacion(QStringLiteral("GRACIA"), QString(), P, {}, {}, QStringLiteral("08019"));
        base.municipio(QStringLiteral("BARCELONETA"), QStringLiteral("08020"), P);
        base.poblacion(QStringLiteral("CAN BARO"), QString(), P, QStringLiteral("41,6"), QStringLiteral("2,0"));
        base.municipio(QStringLiteral("MADRID"), QStringLiteral("28079"), QStringLiteral("28"));
    }
    std::vector<Fila> municipios() const { return base.filas(true, P); }
    std::vector<Fila> poblaciones() const { return base.filas(false, P); }
    // The municipality each town of the province belongs to, in storage order.
    std::string suyos() const
    {
        QStringList t;
        for (const QString &c : base.municipiosDePoblaciones(P))
            t << (c.isEmpty() ? QStringLiteral("-") : c);
        return t.join(QLatin1Char(' ')).toStdString();
    }
    BaseMunicipios base;
};

TEST_F(Edicion, AltaDeMunicipioEscribeSusDosFilas)
{
    EXPECT_FALSE(InsertaMunicipios(base.ruta(), P, datos(" l'hospitalet ", " 08101 ", "41,36", "2,1")));
    const Fila nueva{QStringLiteral("L'HOSPITALET"), QStringLiteral("08101"), P, QStringLiteral("41,36"),
                     QStringLiteral("2,1")};
    EXPECT_EQ(municipios().back(), nueva);
    EXPECT_EQ(poblaciones().back(), nueva);
    EXPECT_EQ(suyos(), "08019 08019 08019 08020 - 08101");   // its own town row belongs to it

    // Another province may repeat a name.
    EXPECT_FALSE(InsertaMunicipios(base.ruta(), QStringLiteral("28"), datos("BARCELONA", "28900")));
}

TEST_F(Edicion, AltaDeMunicipioRechazaNombresYCodigosRepetidos)
{
    struct Caso {
        DatosMunicipio d;
        QString texto;
        QString titulo;
    };
    const Caso casos[] = {
        {datos("can baro", "08900"), kTresPartes, "Error en nombre de Municipio"},
        {datos("BARCELONA", "08900"), "Ya hay un MUNICIPIO con el mismo nombre en esta provincia",
         "Error en nombre de Municipio"},
        {datos("BADALONA", "08020"), "Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia",
         "Error en Codigo DME"},
        // A town of another municipality is a town that is not a municipality.
        {datos("GRACIA", "08900"), kTresPartes, "Error en nombre de Municipio"},
    };
    const auto antesM = municipios();
    const auto antesP = poblaciones();
    for (const auto &c : casos) {
        const auto r = InsertaMunicipios(base.ruta(), P, c.d);
        ASSERT_TRUE(r) << c.d.nombre.toStdString();
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->titulo, c.titulo);
    }
    EXPECT_EQ(municipios(), antesM);
    EXPECT_EQ(poblaciones(), antesP);
}

// The editor keeps names in the shipped form: a name typed with accents is
// stored without them and is the same name as the shipped one.
TEST_F(Edicion, NombresTecleadosEnLaFormaGuardada)
{
    EXPECT_FALSE(InsertaMunicipios(base.ruta(), P, datos("Sant Adrià de Besòs (Barcelonès)", "08194")));
    EXPECT_EQ(municipios().back().nombre, QStringLiteral("SANT ADRIA DE BESOS BARCELONES"));
    const auto r = InsertaMunicipios(base.ruta(), P, datos("Barcelóna", "08900"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, QStringLiteral("Ya hay un MUNICIPIO con el mismo nombre en esta provincia"));
    EXPECT_FALSE(InsertaPoblaciones(base.ruta(), P, datos("la Garriga Ñ Ç Ü", "")));
    EXPECT_EQ(poblaciones().back().nombre, QStringLiteral("LA GARRIGA Ñ Ç Ü"));
    EXPECT_EQ(BorraPoblacion(base.ruta(), P, QStringLiteral("Can Baró")), 1);
    // Nothing storable left is a blank name.
    const auto vacio = VerificaDatos(datos("( · )", "08901", "41", "2"), true, P);
    ASSERT_TRUE(vacio);
    EXPECT_EQ(vacio->caja, CajaMunicipio::Nombre);
}

TEST_F(Edicion, AltaDePoblacionSinCodigoYSinRepetirNombre)
{
    EXPECT_FALSE(InsertaPoblaciones(base.ruta(), P, datos("el clot", "08019", "41,41", "2,18")));
    EXPECT_EQ(poblaciones().back(),
              (Fila{QStringLiteral("EL CLOT"), QString(), P, QStringLiteral("41,41"), QStringLiteral("2,18")}));
    EXPECT_EQ(suyos(), "08019 08019 08019 08020 - -");
    for (const QString &nombre : {QStringLiteral("CAN BARO"), QStringLiteral("GRACIA"), QStringLiteral("BARCELONA")}) {
        const auto r = InsertaPoblaciones(base.ruta(), P, datos(nombre, ""));
        ASSERT_TRUE(r) << nombre.toStdString();
        EXPECT_EQ(r->texto, QStringLiteral("Ya hay una población con el mismo nombre en esta provincia"));
        EXPECT_EQ(r->titulo, QStringLiteral("Error en nombre de poblacion"));
    }
}

TEST_F(Edicion, ModificarMunicipioReescribeSuFilaYLaDeSuPoblacion)
{
    // Unchanged name and code pass the checks; only the position changes.
    EXPECT_FALSE(ModificaMunicipios(base.ruta(), P, datos("BARCELONA", "08019", "41,39", "2,17"),
                                    QStringLiteral("BARCELONA"), QStringLiteral("08019")));
    auto m = municipios();
    auto p = poblaciones();
    EXPECT_EQ(m[0], (Fila{"BARCELONA", "08019", P, "41,39", "2,17"}));
    // Its own town row, not a town of it stored before.
    EXPECT_EQ(p[0], (Fila{"LA SAGRERA", "", P, "41,42", "2,19"}));
    EXPECT_EQ(p[1], (Fila{"BARCELONA", "08019", P, "41,39", "2,17"}));

    // A new name and code: the towns of the municipality follow the code.
    EXPECT_FALSE(ModificaMunicipios(base.ruta(), P, datos("BARNA", "08018", "41,39", "2,17"),
                                    QStringLiteral("BARCELONA"), QStringLiteral("08019")));
    m = municipios();
    p = poblaciones();
    EXPECT_EQ(m[0], (Fila{"BARNA", "08018", P, "41,39", "2,17"}));
    EXPECT_EQ(m[1].nombre, QStringLiteral("BARCELONETA"));
    EXPECT_EQ(p[0], (Fila{"LA SAGRERA", "", P, "41,42", "2,19"}));
    EXPECT_EQ(p[1], (Fila{"BARNA", "08018", P, "41,39", "2,17"}));
    EXPECT_EQ(p[2].codigo, QString());
    EXPECT_EQ(p[3], (Fila{"BARCELONETA", "08020", P, "", ""}));
    EXPECT_EQ(p[4].codigo, QString());
    EXPECT_EQ(suyos(), "08018 08018 08018 08020 -");
}

TEST_F(Edicion, ModificarMunicipioRechazaRepetidosYLoQueYaNoEsta)
{
    struct Caso {
        DatosMunicipio d;
        QString nombreAnterior, codigoAnterior, texto, titulo;
    };
    const Caso casos[] = {
        {datos("CAN BARO", "08019"), "BARCELONA", "08019", kTresPartes, "Error en nombre de Municipio"},
        {datos("BARCELONETA", "08019"), "BARCELONA", "08019",
         "Ya hay un MUNICIPIO con el mismo nombre en esta provincia", "Error en nombre de Municipio"},
        {datos("BARCELONA", "08020"), "BARCELONA", "08019",
         "Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia", "Error en Codigo DME"},
        {datos("LA SAGRERA", "08019"), "BARCELONA", "08019", kTresPartes, "Error en nombre de Municipio"},
        // Changed by someone else since the list was loaded.
        {datos("BADALONA", "08015"), "BADALONA", "08015",
         "No se ha encontrado este MUNICIPIO en la base de datos.- Puede que otro programa lo haya cambiado: "
         "cancele y vuelva a abrir la lista.",
         "Error en nombre de Municipio"},
    };
    const auto antesM = municipios();
    const auto antesP = poblaciones();
    for (const auto &c : casos) {
        const auto r = ModificaMunicipios(base.ruta(), P, c.d, c.nombreAnterior, c.codigoAnterior);
        ASSERT_TRUE(r) << c.d.nombre.toStdString();
        EXPECT_EQ(r->texto, c.texto) << c.d.nombre.toStdString();
        EXPECT_EQ(r->titulo, c.titulo) << c.d.nombre.toStdString();
    }
    EXPECT_EQ(municipios(), antesM);
    EXPECT_EQ(poblaciones(), antesP);
}

TEST_F(Edicion, UnMunicipioSinCodigoSeReparaDandoleUno)
{
    base.soloMunicipio(QStringLiteral("TERRASSA"), std::nullopt, P);
    base.poblacion(QStringLiteral("TERRASSA"), QString(), P);
    // The edit box shows "-" for the missing code.
    EXPECT_FALSE(ModificaMunicipios(base.ruta(), P, datos("TERRASSA", "08279", "41,56", "2,01"),
                                    QStringLiteral("TERRASSA"), QStringLiteral("-")));
    const Fila reparada{"TERRASSA", "08279", P, "41,56", "2,01"};
    EXPECT_EQ(municipios().back(), reparada);
    EXPECT_EQ(poblaciones().back(), reparada);
}

TEST_F(Edicion, ModificarPoblacion)
{
    // Saving without renaming skips the name check and keeps the empty code.
    EXPECT_FALSE(ModificaPoblaciones(base.ruta(), P, datos("CAN BARO", "-", "41,61", "2,01"),
                                     QStringLiteral("CAN BARO")));
    EXPECT_EQ(poblaciones()[4], (Fila{"CAN BARO", "", P, "41,61", "2,01"}));

    for (const QString &nombre : {QStringLiteral("GRACIA"), QStringLiteral("BARCELONA")}) {
        const auto r = ModificaPoblaciones(base.ruta(), P, datos(nombre, "-"), QStringLiteral("CAN BARO"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, QStringLiteral("Ya hay una POBLACIÓN con el mismo nombre en esta provincia"));
        EXPECT_EQ(r->titulo, QStringLiteral("Error en nombre de Poblacion"));
    }
    EXPECT_FALSE(ModificaPoblaciones(base.ruta(), P, datos("can baro nou", "-", "41,61", "2,01"),
                                     QStringLiteral("CAN BARO")));
    EXPECT_EQ(poblaciones()[4], (Fila{"CAN BARO NOU", "", P, "41,61", "2,01"}));

    // A town of a municipality is edited as a town and still belongs to it;
    // a municipality's own town row is not.
    EXPECT_FALSE(ModificaPoblaciones(base.ruta(), P, datos("GRACIA VELLA", "-"), QStringLiteral("GRACIA")));
    EXPECT_EQ(poblaciones()[2].nombre, QStringLiteral("GRACIA VELLA"));
    EXPECT_EQ(suyos(), "08019 08019 08019 08020 -");
    const auto r = ModificaPoblaciones(base.ruta(), P, datos("BARNA", "-"), QStringLiteral("BARCELONA"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->titulo, QStringLiteral("Error en nombre de Poblacion"));
    EXPECT_EQ(poblaciones()[1].nombre, QStringLiteral("BARCELONA"));
}

TEST_F(Edicion, BorrarMunicipioQuitaSusDosFilasYLiberaSusPoblaciones)
{
    EXPECT_EQ(BorraMunicipio(base.ruta(), P, QStringLiteral("BARCELONA"), QStringLiteral("08019")), 1);
    const auto m = municipios();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].nombre, QStringLiteral("BARCELONETA"));
    const auto p = poblaciones();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (Fila{"LA SAGRERA", "", P, "41,42", "2,19"}));
    EXPECT_EQ(p[1], (Fila{"GRACIA", "", P, "", ""}));
    EXPECT_EQ(p[2], (Fila{"BARCELONETA", "08020", P, "", ""}));
    // Its towns belong to no municipality any more: the town look-up clears the code.
    EXPECT_EQ(suyos(), "- - 08020 -");

    // Nothing found: nothing deleted, no failure.
    EXPECT_EQ(BorraMunicipio(base.ruta(), P, QStringLiteral("BARCELONA"), QStringLiteral("08019")), 0);
    EXPECT_EQ(base.filas(true, QStringLiteral("28")).size(), 1u);
}

TEST_F(Edicion, BorrarPoblacionSoloQuitaUnaPoblacionSinCodigo)
{
    EXPECT_EQ(BorraPoblacion(base.ruta(), P, QStringLiteral("BARCELONA")), 0);   // a municipality's own row
    EXPECT_EQ(BorraPoblacion(base.ruta(), P, QStringLiteral("CAN BARO")), 1);
    EXPECT_EQ(BorraPoblacion(base.ruta(), P, QStringLiteral("GRACIA")), 1);      // a town of a municipality
    EXPECT_EQ(poblaciones().size(), 3u);
    EXPECT_EQ(BorraPoblacion(base.ruta(), P, QStringLiteral("CAN BARO")), 0);
}

TEST(EdicionSinBase, UnFicheroQueFaltaEsUnErrorDeLaBaseYNoCreaNada)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Municip.mdb"));
    EXPECT_THROW(InsertaPoblaciones(ruta, P, datos("X", "")), db::Error);
    EXPECT_THROW(BorraMunicipio(ruta, P, QStringLiteral("X"), std::nullopt), db::Error);
    EXPECT_FALSE(QFile::exists(ruta));
}

} // namespace
