#include "callsigns/Codificador.h"
#include "callsigns/Municipios.h"
#include "callsigns/Provincias.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace callsigns;

TEST(Provincias, CodigosYLocators)
{
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"MADRID", "28", "IN80DK"},       {"A CORUÑA", "15", "IN53TI"},  {"LA CORUÑA", "15", "IN53TI"},
        {"CORUÑA", "", ""},               {"madrid", "", ""},            {"ALAVA", "01", "IN82PU"},
        {"ARABA", "01", "IN82PU"},        {"MELILLA", "52", "IM85MH"},   {"TENERIFE", "38", "IL18UL"},
        {"SANTA CRUZ DE TENERIFE", "38", "IL18UL"},                      {"", "", ""},
        {"MADRI*", "", ""},               {"-", "", ""},
    };
    for (const auto &[nombre, codigo, locator] : casos) {
        EXPECT_EQ(CodigoProvincia(QString::fromUtf8(nombre)), QString::fromLatin1(codigo)) << nombre;
        EXPECT_EQ(DatoProvincia(QString::fromUtf8(nombre)), QString::fromLatin1(locator)) << nombre;
    }
    EXPECT_STREQ(DatosProvincia(12).nombres, "-CASTELLON-CASTELLO-");
    EXPECT_STREQ(DatosProvincia(52).locator, "IM85MH");
}

namespace {

// A Municip.mdb in the stored forms, with the shipped schema.
class MunicipiosPequeno : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = QDir(dir.path()).filePath(QStringLiteral("Municip.mdb"));
        db::Database base = db::Database::create(ruta);
        base.executeScript(QStringLiteral(
            "CREATE TABLE Municipios (Municipio TEXT(50) COLLATE JET, Codigo TEXTZ(5) COLLATE JET,"
            " Prov TEXT(2) COLLATE JET, Latitud TEXTZ(20) COLLATE JET, Longitud TEXTZ(20) COLLATE JET);"
            "CREATE INDEX ClaveCodigo ON Municipios (Codigo);"
            "CREATE INDEX ClaveMunicipio ON Municipios (Municipio);"
            "CREATE TABLE Poblaciones (Poblacion TEXT(50) COLLATE JET, Codigo TEXTZ(5) COLLATE JET,"
            " Prov TEXT(2) COLLATE JET, Latitud TEXTZ(20) COLLATE JET, Longitud TEXTZ(20) COLLATE JET,"
            " CodigoMunicipio TEXTZ(5) COLLATE JET);"
            "CREATE INDEX \"Poblaciones$ClaveCodigo\" ON Poblaciones (Codigo);"));
        auto municipio = [&](const char *nombre, const char *codigo, const char *prov) {
            base.execute(QStringLiteral("INSERT INTO Municipios (Municipio, Codigo, Prov) VALUES (?, ?, ?)"),
                         {codifica(QString::fromUtf8(nombre)), codificaInverso(QString::fromLatin1(codigo)),
                          QString::fromLatin1(prov)});
        };
        // `codigo`: the row's own (a municipality's town row); `de`: the
        // municipality the town belongs to.
        auto poblacion = [&](const char *nombre, const char *codigo, const char *de, const char *prov) {
            base.execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Codigo, CodigoMunicipio, Prov) "
                                        "VALUES (?, ?, ?, ?)"),
                         {codifica(QString::fromUtf8(nombre)), codificaInverso(QString::fromLatin1(codigo)),
                          codificaInverso(QString::fromLatin1(de)), QString::fromLatin1(prov)});
        };
        municipio("MADRID", "28079", "28");
        municipio("ALCALA DE HENARES", "28005", "28");   // stored form: no accents but on Ñ, Ç, Ü
        municipio("A CORUÑA", "15030", "15");
        municipio("VILLANUEVA", "33077", "33");   // one name in two provinces
        municipio("VILLANUEVA", "50292", "50");
        municipio("L'ESTARTIT", "17999", "17");
        poblacion("MADRID", "28079", "28079", "28");
        poblacion("ARAVACA", "", "28079", "28");   // a town of Madrid, no municipality itself
        poblacion("EL CASAR", "", "", "19");
    }
    QTemporaryDir dir;
    QString ruta;
};

} // namespace

TEST_F(MunicipiosPequeno, CodigoDeMunicipio)
{
    struct Caso {
        const char *nombre, *codigo, *provincia, *nombreFinal, *codigoFinal;
    } casos[] = {
        {"madrid", "", "", "MADRID", "28079"},
        // Typed names are brought to the stored form before they are scrambled.
        {"Alcalá de Henares", "", "MADRID", "ALCALA DE HENARES", "28005"},
        {" alcalá  de  henares ", "", "", "ALCALA DE HENARES", "28005"},
        {"a coruña", "", "", "A CORUÑA", "15030"},
        {"L\u2019Estartit", "", "", "L'ESTARTIT", "17999"},
        {"VILLANUEVA", "", "", "VILLANUEVA", "33077"},                // first row
        {"VILLANUEVA", "", "ZARAGOZA", "VILLANUEVA", "50292"},
        {"NO EXISTE", "28079", "", "NO EXISTE", ""},                  // code of another municipality
        {"NO EXISTE", "99999", "", "NO EXISTE", "99999"},             // code of nobody
        {"l'estartit", "", "", "L'ESTARTIT", "17999"},
    };
    for (const Caso &c : casos) {
        QString nombre = QString::fromUtf8(c.nombre), codigo = QString::fromLatin1(c.codigo);
        ObtieneCodigoMunicipio(ruta, nombre, codigo, QString::fromUtf8(c.provincia));
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombreFinal)) << c.nombre;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigoFinal)) << c.nombre;
    }
}

TEST_F(MunicipiosPequeno, CodigoDePoblacion)
{
    QString pueblo = QStringLiteral("aravaca"), codigo;
    ObtieneCodigoPoblacion(ruta, QStringLiteral("EA8"), pueblo, codigo, QString());
    EXPECT_EQ(pueblo, QStringLiteral("aravaca"));   // only for "EA"
    EXPECT_EQ(codigo, QString());
    ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), pueblo, codigo, QString());
    EXPECT_EQ(pueblo, QStringLiteral("ARAVACA"));
    EXPECT_EQ(codigo, QStringLiteral("28079"));   // its municipality's
    QString madrid = QStringLiteral("Madrid"), suCodigo;
    ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), madrid, suCodigo, QStringLiteral("MADRID"));
    EXPECT_EQ(suCodigo, QStringLiteral("28079"));

    QString casar = QStringLiteral("EL CASAR"), otro = QStringLiteral("12345");
    ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), casar, otro, QString());
    EXPECT_EQ(otro, QString());   // a town of no known municipality clears it

    QString nada = QStringLiteral("NINGUNO"), suyo = QStringLiteral("28079");
    ObtieneCodigoPoblacion(ruta, QStringLiteral("EA"), nada, suyo, QString());
    EXPECT_EQ(suyo, QString());   // some town belongs to that code's municipality
}

TEST_F(MunicipiosPequeno, CompruebaMunicipio)
{
    struct Caso {
        const char *nombre, *codigo, *nombreFinal;
    } casos[] = {
        {"madrid", "28079", "MADRID"},      // agree
        {"Alcalá de Henares", "28005", "ALCALA DE HENARES"},
        {"", "28079", "MADRID"},            // name filled from the code
        {"VILLANUEVA", "28079", "MADRID"},  // name corrected to the code's
        {"MADRID", "99999", ""},            // code in no row, name a municipality
        {"NO EXISTE", "99999", "NO EXISTE"},
        {"cualquiera", "", "cualquiera"},   // no code: nothing is done
    };
    for (const Caso &c : casos) {
        QString nombre = QString::fromUtf8(c.nombre);
        CompruebaMunicipio(ruta, nombre, QString::fromLatin1(c.codigo));
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombreFinal)) << c.nombre << " " << c.codigo;
    }
}

TEST(Municipios, FicheroQueFaltaLlegaAlLlamador)
{
    QString nombre = QStringLiteral("MADRID"), codigo;
    EXPECT_THROW(ObtieneCodigoMunicipio(QStringLiteral("/no/existe/Municip.mdb"), nombre, codigo, QString()),
                 db::Error);
}
