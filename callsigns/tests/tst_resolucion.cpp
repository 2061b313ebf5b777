#include "callsigns/ContextoPaises.h"
#include "callsigns/IndicePaises.h"
#include "callsigns/PrefijoCompartido.h"
#include "callsigns/ResolucionPais.h"

#include "FixturaPaises.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using namespace callsigns;
using namespace pruebaspaises;

namespace {

QString region(ContextoPaises &p)
{
    return p.tablaRegiones.eof() ? QStringLiteral("<fin>") : p.tablaRegiones.text(QStringLiteral("Region"));
}

QString pais(ContextoPaises &p)
{
    return p.tablaDxcc.noMatch() ? QStringLiteral("<ninguno>") : p.tablaDxcc.text(QStringLiteral("Dxcc"));
}

// A small database that shows each rule of the search.
class ResolucionPequena : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = creaBasePaises(dir.path());
        db::Database base = db::Database::open(ruta);
        anadePais(base, QStringLiteral("EA"), QStringLiteral("ESPAÑA"));
        anadePais(base, QStringLiteral("EA8"), QStringLiteral("CANARIAS"), QStringLiteral("AF"));
        anadePais(base, QStringLiteral("K"), QStringLiteral("EEUU"), QStringLiteral("NA"));
        anadePais(base, QStringLiteral("KH6"), QStringLiteral("HAWAII"), QStringLiteral("OC"));
        anadePais(base, QStringLiteral("LU"), QStringLiteral("ARGENTINA"), QStringLiteral("SA"));
        anadePais(base, QStringLiteral("F"), QStringLiteral("FRANCIA"));
        anadePrefijo(base, QStringLiteral("EB"), QStringLiteral("EA"));
        anadePrefijo(base, QStringLiteral("KH"), QStringLiteral("K"));      // 2 letters beat the code KH6
        anadePrefijo(base, QStringLiteral("ZZ"), QStringLiteral("XX"));     // country missing
        anadePrefijo(base, QStringLiteral("F-"), QStringLiteral("F"));      // shared mark
        anadePrefijo(base, QStringLiteral("W"), QStringLiteral("K"));
        anadeRegion(base, QStringLiteral("EA1*"), QStringLiteral("EA"), QStringLiteral("NOROESTE"));
        anadeRegion(base, QStringLiteral("EA4*"), QStringLiteral("EA"), QStringLiteral("CENTRO"));
        anadeRegion(base, QStringLiteral("EB7*"), QStringLiteral("EA"), QStringLiteral("SOLO TAL CUAL"));
        anadeRegion(base, QStringLiteral("LU#A*"), QStringLiteral("LU"), QStringLiteral("CAPITAL"));
        anadeRegion(base, QStringLiteral("LU#B*"), QStringLiteral("LU"), QStringLiteral("PROVINCIA"));
        anadeRegion(base, QStringLiteral("LU#GP*"), QStringLiteral("LU"), QStringLiteral("FORMOSA"));
        anadeRegion(base, QStringLiteral("LU#G*"), QStringLiteral("LU"), QStringLiteral("CHACO"));
        anadeRegion(base, QStringLiteral("K1*"), QStringLiteral("K"), QStringLiteral("REESCRITO"));
        anadeRegion(base, QStringLiteral("W1*"), QStringLiteral("K"), QStringLiteral("TAL CUAL"));
        anadeRegion(base, QStringLiteral("w2*"), QStringLiteral("K"), QStringLiteral("MINUSCULAS"));
    }
    QTemporaryDir dir;
    QString ruta;
};

} // namespace

TEST_F(ResolucionPequena, PaisYDistrito)
{
    ContextoPaises p;
    p.abre(ruta);
    struct Caso {
        const char *indicativo, *pais, *region;
    } casos[] = {
        {"EA4ABC", "EA", "CENTRO"},
        {"EB4ABC", "EA", "CENTRO"},          // prefix replaced by the code
        {"EB7ABC", "EA", "SOLO TAL CUAL"},   // as typed first
        {"EA8ABC", "EA8", "<fin>"},          // longest code; country without districts
        {"EA4ABC/P", "EA", "CENTRO"},        // a suffix does not change the country
        {"F/EA1XX/P", "F", "<fin>"},         // a prefix designator decides
        {"EA8/EA4ABC", "EA8", "<fin>"},
        {"KH6XX", "K", "<fin>"},             // a 2-letter Prefijos row beats the 3-letter code
        {"ZZ1A", "<ninguno>", ""},           // its country is missing: no direct search then
        {"W1AW", "K", "TAL CUAL"},           // a pattern for the call as typed decides first...
        {"W1AWX", "K", "TAL CUAL"},
        {"W1", "K", "TAL CUAL"},
        {"W3AW", "K", "<fin>"},
        {"KH1AW", "K", "REESCRITO"},         // ...and the code's pattern reaches the other prefixes
        {"W2XX", "K", "<fin>"},              // patterns compare with case
        {"LU1BXX", "LU", "CAPITAL"},         // B and C in 4th place read as A
        {"LU1CXX", "LU", "CAPITAL"},
        {"LU1EXX", "LU", "PROVINCIA"},       // E reads as B
        {"LU1GQX", "LU", "FORMOSA"},         // G + Q..Z reads as GP
        {"LU1GAX", "LU", "CHACO"},
        {"F5ABC", "F", "<fin>"},             // the shared mark "F-" is no leading part
        {"XYZ", "<ninguno>", ""},
        {"ea4abc", "EA", "<fin>"},           // keys ignore case, patterns do not
    };
    for (const Caso &c : casos) {
        BuscaPaisIndicativo(p, QString::fromLatin1(c.indicativo));
        EXPECT_EQ(pais(p), QString::fromLatin1(c.pais)) << c.indicativo;
        if (!p.tablaDxcc.noMatch()) {
            EXPECT_TRUE(p.tablaRegionesAbierta);
            EXPECT_EQ(region(p), QString::fromLatin1(c.region)) << c.indicativo;
        } else {
            EXPECT_FALSE(p.tablaRegionesAbierta);
        }
    }
}

TEST_F(ResolucionPequena, IndicativoVacioNoTocaLosDistritos)
{
    ContextoPaises p;
    p.abre(ruta);
    BuscaPaisIndicativo(p, QStringLiteral("EA4ABC"));
    BuscaPaisIndicativo(p, QString());
    EXPECT_TRUE(p.tablaDxcc.noMatch());
    EXPECT_TRUE(p.tablaRegionesAbierta);
    EXPECT_EQ(region(p), QStringLiteral("CENTRO"));
}

TEST_F(ResolucionPequena, PaisDeIndicativo)
{
    QString nombre = QStringLiteral("previo");
    PaisDeIndicativo(ruta, QStringLiteral("EB4ABC"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("ESPAÑA"));
    PaisDeIndicativo(ruta, QStringLiteral("XYZ"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("ESPAÑA"));
    PaisDeIndicativo(ruta, QString(), nombre);
    EXPECT_EQ(nombre, QStringLiteral("ESPAÑA"));
    PaisDeIndicativo(ruta, QStringLiteral("KH6XX"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("EEUU"));
}

TEST_F(ResolucionPequena, VeCambiosDeOtraConexion)
{
    // Another connection's commit is seen once the check interval has passed.
    ContextoPaises p;
    p.abre(ruta);
    ASSERT_GT(p.intervaloComprobacionMs, 0);
    BuscaPaisIndicativo(p, QStringLiteral("TM1A"));
    EXPECT_TRUE(p.tablaDxcc.noMatch());
    {
        db::Database otra = db::Database::open(ruta);
        anadePrefijo(otra, QStringLiteral("TM"), QStringLiteral("F"));
        anadeRegion(otra, QStringLiteral("EA5*"), QStringLiteral("EA"), QStringLiteral("LEVANTE"));
    }
    QThread::msleep(p.intervaloComprobacionMs + 20);
    BuscaPaisIndicativo(p, QStringLiteral("TM1A"));
    EXPECT_EQ(pais(p), QStringLiteral("F"));
    BuscaPaisIndicativo(p, QStringLiteral("EA5XX"));
    EXPECT_EQ(region(p), QStringLiteral("LEVANTE"));
}

// Whole callsigns follow the file as the prefixes do: a row another
// connection (the countries window) adds or removes counts once the check
// interval has passed, for the country found and for the code alone.
TEST_F(ResolucionPequena, IndicativoEnteroSigueAlFichero)
{
    ContextoPaises p;
    p.abre(ruta);
    const auto ambos = [&](const char *indicativo) {
        const QString i = QString::fromLatin1(indicativo);
        BuscaPaisIndicativo(p, i);
        return pais(p) + QLatin1Char('|') + CodigoPaisIndicativo(p, i);
    };
    EXPECT_EQ(ambos("EA4ZZY"), QStringLiteral("EA|EA"));
    const auto otraConexion = [&](const QString &sql) {
        db::Database::open(ruta).execute(sql);
        QThread::msleep(p.intervaloComprobacionMs + 20);
    };
    otraConexion(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('=EA4ZZY', 'F')"));
    EXPECT_EQ(ambos("EA4ZZY"), QStringLiteral("F|F"));
    EXPECT_EQ(ambos("EA4ZZ"), QStringLiteral("EA|EA"));
    otraConexion(QStringLiteral("UPDATE Prefijos SET Dxcc = 'K' WHERE Prefijo = '=EA4ZZY'"));
    EXPECT_EQ(ambos("EA4ZZY"), QStringLiteral("K|K"));
    otraConexion(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = '=EA4ZZY'"));
    EXPECT_EQ(ambos("EA4ZZY"), QStringLiteral("EA|EA"));
}

// The districts recordset the resolver leaves is positioned again for the
// next call of the same country, whatever the window did with it meanwhile
// (walked to its end, closed), and another country's call takes its own.
TEST_F(ResolucionPequena, DistritosDelMismoPaisTrasUsarLosEnLaVentana)
{
    ContextoPaises p;
    p.abre(ruta);
    auto resuelve = [&](const char *indicativo) {
        BuscaPaisIndicativo(p, QString::fromLatin1(indicativo));
        return region(p);
    };
    EXPECT_EQ(resuelve("EA4ABC"), "CENTRO");
    for (p.tablaRegiones.moveFirst(); !p.tablaRegiones.eof(); p.tablaRegiones.moveNext())
        p.tablaRegiones.text(QStringLiteral("Region"));
    EXPECT_EQ(resuelve("EA1XX"), "NOROESTE");
    EXPECT_EQ(resuelve("EA4ABC"), "CENTRO");
    EXPECT_EQ(resuelve("EA9ZZ"), "<fin>");
    EXPECT_EQ(resuelve("EA4ABC"), "CENTRO");
    p.tablaRegiones.close();
    EXPECT_EQ(resuelve("EA1XX"), "NOROESTE");
    EXPECT_EQ(resuelve("LU1GAX"), "CHACO");
    EXPECT_EQ(resuelve("EA4ABC"), "CENTRO");
    EXPECT_EQ(resuelve("LU1BXX"), "CAPITAL");
}

TEST_F(ResolucionPequena, RutaRapidaYTablasCoinciden)
{
    // Non-ASCII callsigns go through the recordsets; the same call with an
    // ASCII tail must give the same answer both ways.
    ContextoPaises p;
    p.abre(ruta);
    for (const char *t : {"EB4ABÑ", "EA4ÑÑ", "LU1BÑ", "W1Ñ", "ÑA1"}) {
        const QString ind = QString::fromUtf8(t);
        BuscaPaisIndicativo(p, ind);
        const QString viaTablas = pais(p) + QLatin1Char('|') + (p.tablaDxcc.noMatch() ? QString() : region(p));
        QString ascii = ind;
        ascii.replace(QChar(0xD1), QLatin1Char('X'));
        BuscaPaisIndicativo(p, ascii);
        const QString viaIndice = pais(p) + QLatin1Char('|') + (p.tablaDxcc.noMatch() ? QString() : region(p));
        EXPECT_EQ(viaTablas, viaIndice) << t;
    }
}

// A row "=" + callsign decides that whole callsign alone, as given with its
// designators and before the Argentine rewrite; no other callsign, not even
// one that begins with it, and not the shared-prefix check. The in-memory
// keys, the recordsets (a key the copy cannot hold) and the twin that answers
// the name agree.
TEST_F(ResolucionPequena, IndicativoEnteroSoloElMismoIndicativo)
{
    {
        db::Database base = db::Database::open(ruta);
        anadePais(base, QStringLiteral("I"), QStringLiteral("ITALIA"));
        anadePais(base, QStringLiteral("4U1I"), QStringLiteral("ITU HQ"));
        anadePais(base, QStringLiteral("VP8/o"), QStringLiteral("ORCADAS DEL SUR"), QStringLiteral("SA"));
        anadePrefijo(base, QStringLiteral("4U"), QStringLiteral("I"));
        anadePrefijo(base, QStringLiteral("=4U1ITU"), QStringLiteral("4U1I"));
        anadePrefijo(base, QStringLiteral("=LU2ERA/Z"), QStringLiteral("VP8/o"));
        anadePrefijo(base, QStringLiteral("=W1AW/KH6"), QStringLiteral("XX"));   // country missing
    }
    struct Caso {
        const char *indicativo, *pais, *nombre;
    } casos[] = {
        {"4U1ITU", "4U1I", "ITU HQ"},       {"4u1itu", "4U1I", "ITU HQ"},   // keys compare without case
        {"4U1ITUA", "I", "ITALIA"},         {"4U1IT", "I", "ITALIA"},
        {"4U1ITU/P", "I", "ITALIA"},        {"EA8/4U1ITU", "EA8", "CANARIAS"},
        {"LU2ERA/Z", "VP8/o", "ORCADAS DEL SUR"}, {"LU2ERA", "LU", "ARGENTINA"},
        {"W1AW/KH6", "<ninguno>", "previo"},   // no fall back to the prefixes
    };
    ContextoPaises p;
    p.abre(ruta);
    for (const bool conIndice : {true, false}) {
        if (!conIndice) {
            p.basePaises->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, 'EA')"),
                                  {QStringLiteral("EÑ")});
            p.invalidaIndice();
            ASSERT_EQ(p.indice(), nullptr);
        }
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.indicativo) + (conIndice ? " en memoria" : " en las tablas"));
            const QString indicativo = QString::fromLatin1(c.indicativo);
            BuscaPaisIndicativo(p, indicativo);
            EXPECT_EQ(pais(p), QString::fromLatin1(c.pais));
            QString nombre = QStringLiteral("previo");
            PaisDeIndicativo(ruta, indicativo, nombre);
            EXPECT_EQ(nombre, QString::fromLatin1(c.nombre));
            EXPECT_EQ(PrefijoCompartido(p, indicativo), QString());
        }
    }
}

TEST_F(ResolucionPequena, AltaPaisDesconocido)
{
    ContextoPaises p;
    p.abre(ruta);
    DialogosGuion d;
    p.dialogos = &d;

    // Found before: no dialog.
    BuscaPaisIndicativo(p, QStringLiteral("EA4ABC"));
    EXPECT_TRUE(AltaPaisDesconocido(p, QStringLiteral("EA4ABC")));
    EXPECT_EQ(d.mostradasAlta, 0);

    // Cancelled: nothing written.
    BuscaPaisIndicativo(p, QStringLiteral("9Q1AB"));
    d.altas = {std::nullopt};
    EXPECT_FALSE(AltaPaisDesconocido(p, QStringLiteral("9Q1AB")));
    EXPECT_EQ(p.basePaises->scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc WHERE Dxcc = '9Q'")).toInt(), 0);

    // A prefix that is no leading part: message, dialog again keeping the
    // boxes; then a new country with a prefix of its own.
    DatosAltaPais malo{QStringLiteral("9X"), QStringLiteral("CONGO"), QStringLiteral("9Q"), QStringLiteral("AF"),
                       QStringLiteral("36"), QStringLiteral("52"), QStringLiteral("-4.3"), QStringLiteral("15,3")};
    DatosAltaPais bueno = malo;
    bueno.prefijo = QStringLiteral("9Q1");
    d.altas = {malo, bueno};
    d.mostradasAlta = 0;
    d.avisos.clear();
    d.entradaConservada.clear();
    BuscaPaisIndicativo(p, QStringLiteral("9Q1AB"));
    EXPECT_TRUE(AltaPaisDesconocido(p, QStringLiteral("9Q1AB")));
    EXPECT_EQ(d.mostradasAlta, 2);
    EXPECT_EQ(d.entradaConservada, (std::vector<bool>{false, true}));
    ASSERT_EQ(d.avisos.size(), 2u);
    EXPECT_EQ(d.avisos[0].texto, QStringLiteral("El Prefijo de indicativo no se corresponde con el del nuevo pais"));
    EXPECT_EQ(d.avisos[0].titulo, QStringLiteral("VERIFICAR PREFIJO"));
    EXPECT_EQ(d.avisos[1].texto, QStringLiteral("El nuevo Prefijo o nuevo Pais han sido dados de alta "));
    // Used at once: the context stands on the new country.
    EXPECT_EQ(pais(p), QStringLiteral("9Q"));
    EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Usuario")), QStringLiteral("U"));
    EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Latitud")), QStringLiteral("-4,3"));
    BuscaPaisIndicativo(p, QStringLiteral("9Q1ZZ"));
    EXPECT_EQ(pais(p), QStringLiteral("9Q"));
    BuscaPaisIndicativo(p, QStringLiteral("9Q2ZZ"));   // by its code, no prefix row needed
    EXPECT_EQ(pais(p), QStringLiteral("9Q"));

    // A new prefix for a known country writes only the Prefijos row.
    const int paises = p.basePaises->scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc")).toInt();
    d.altas = {DatosAltaPais{QStringLiteral("AM"), QStringLiteral("ESPAÑA"), QStringLiteral("EA"), QStringLiteral("EU"),
                             QStringLiteral("14"), QStringLiteral("37"), QString(), QString()}};
    d.mostradasAlta = 0;
    BuscaPaisIndicativo(p, QStringLiteral("AM4XX"));
    EXPECT_TRUE(AltaPaisDesconocido(p, QStringLiteral("AM4XX")));
    EXPECT_EQ(pais(p), QStringLiteral("EA"));
    EXPECT_EQ(region(p), QStringLiteral("CENTRO"));
    EXPECT_EQ(p.basePaises->scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc")).toInt(), paises);

    // A new country whose code equals the prefix writes only the Dxcc row.
    d.altas = {DatosAltaPais{QStringLiteral("T'8"), QStringLiteral("O'PALAU"), QStringLiteral("T'8"),
                             QStringLiteral("OC"), QStringLiteral("27"), QStringLiteral("64"), QString(), QString()}};
    d.mostradasAlta = 0;
    BuscaPaisIndicativo(p, QStringLiteral("T'8A"));
    EXPECT_TRUE(AltaPaisDesconocido(p, QStringLiteral("T'8A")));
    EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Pais")), QStringLiteral("O'PALAU"));
    EXPECT_TRUE(db::isNull(p.tablaDxcc.value(QStringLiteral("Latitud"))));
    EXPECT_EQ(p.basePaises->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos WHERE Prefijo = ?"),
                                   {QStringLiteral("T'8")}).toInt(), 0);
}

TEST_F(ResolucionPequena, SinDialogosNoSeRegistraNada)
{
    ContextoPaises p;
    p.abre(ruta);
    BuscaPaisIndicativo(p, QStringLiteral("9Q1AB"));
    EXPECT_FALSE(AltaPaisDesconocido(p, QStringLiteral("9Q1AB")));
}

TEST_F(ResolucionPequena, PrefijoCompartido)
{
    ContextoPaises p;
    p.abre(ruta);
    DialogosGuion d;
    p.dialogos = &d;
    {
        db::Database base = db::Database::open(ruta);
        anadePais(base, QStringLiteral("F/c"), QStringLiteral("CLIPPERTON"));
        anadePais(base, QStringLiteral("FK"), QStringLiteral("NUEVA CALEDONIA"));
        anadePrefijo(base, QStringLiteral("FT5X"), QStringLiteral("F/c"));
        anadePrefijo(base, QStringLiteral("EB-"), QStringLiteral("EA"));   // a mark of an older template
    }
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("F5ABC")), QStringLiteral("F"));
    // An ordinary prefix that also begins the callsign settles nothing: only
    // a row of the whole callsign does.
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FT5XA")), QStringLiteral("F"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FT5ZA")), QStringLiteral("F"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("EB4ABC")), QStringLiteral("EB"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FT5X")), QString());
    // The same over the rows when the callsign is no ASCII text.
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FT5XÑ")), QStringLiteral("F"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FÑ")), QStringLiteral("F"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("EBÑ")), QStringLiteral("EB"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("F-5")), QString());
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("EA4ABC")), QString());

    const auto candidatos = PaisesMismoPrefijo(ruta, QStringLiteral("F"));
    ASSERT_EQ(candidatos.size(), 3u);
    EXPECT_EQ(candidatos[0].first, QStringLiteral("F"));
    EXPECT_EQ(candidatos[1].second, QStringLiteral("CLIPPERTON"));
    EXPECT_TRUE(PaisesMismoPrefijo(ruta, QStringLiteral("F%")).empty());   // literal, not a pattern

    CompruebaPrefijoCompartido(p, QStringLiteral("FO5ABC"));   // cancelled: asked again next time
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FO5ABC")), QStringLiteral("F"));
    d.eleccion = QStringLiteral("F/c");
    CompruebaPrefijoCompartido(p, QStringLiteral("FO5ABC"));
    ASSERT_EQ(d.compartidos.size(), 2u);
    EXPECT_EQ(d.compartidos[1].first, QStringLiteral("FO5ABC"));
    EXPECT_EQ(d.compartidos[1].second, QStringLiteral("F"));
    GrabaPaisMismoPrefijo(ruta, QStringLiteral("FO5ABC"), QStringLiteral("F/c"));   // the pair is there already
    EXPECT_EQ(p.basePaises->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos WHERE Prefijo = 'FO5ABC'")).toInt(), 1);
    // Asked once per callsign; the answer is used from then on.
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("FO5ABC")), QString());
    BuscaPaisIndicativo(p, QStringLiteral("FO5ABC"));
    EXPECT_EQ(pais(p), QStringLiteral("F/c"));
}

// The shipped template, made from the Debian country file.
class DatosReales : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = copiaPlantillaPaises(dir.path());
        p.abre(ruta);
    }
    QTemporaryDir dir;
    QString ruta;
    ContextoPaises p;
};

TEST_F(DatosReales, IndicativosReales)
{
    struct Caso {
        const char *indicativo, *dxcc, *region, *waz, *itu;   // region "" = none; zones of the district or country
    } casos[] = {
        {"EA4/K1ABC", "EA", "CENTRO", "14", "37"},
        {"F/EA1XX/P", "F", "", "14", "27"},
        {"EA1XX/P", "EA", "NOROESTE", "14", "37"},
        {"EC7ABC", "EA", "ANDALUCIA", "14", "37"},
        {"EA8ABC", "EA8", "", "33", "36"},
        {"EA6XX", "EA6", "", "14", "37"},
        {"EA9CE", "EA9", "", "33", "37"},
        {"LU1BXX", "LU", "CAPITAL FEDERAL", "13", "14"},
        {"LU5EXX", "LU", "BUENOS AIRES", "13", "14"},
        {"LU2XQA", "LU", "TIERRA DEL FUEGO", "13", "16"},
        {"LU2XAA", "LU", "SANTA CRUZ", "13", "16"},
        {"LW3GRB", "LU", "FORMOSA", "13", "14"},
        {"4W6A", "4W", "", "28", "54"},
        {"E73A", "E7", "", "15", "28"},
        {"VP2E", "VP2E", "", "8", "11"},
        {"VP2EXX", "VP2E", "", "8", "11"},
        {"K1ABC", "K", "", "5", "8"},
        {"W6XYZ", "K", "ZONAS CQ 3 ITU 6", "3", "6"},
        {"AA0AA", "K", "ZONAS CQ 4 ITU 7", "4", "7"},
        {"KH6ABC", "KH6", "", "31", "61"},
        {"KL7XX", "KL", "", "1", "1"},
        {"VE3ABC", "VE", "ZONAS CQ 4 ITU 4", "4", "4"},
        {"VE2ABC", "VE", "ZONAS CQ 5 ITU 4", "5", "4"},
        {"VF22H", "VE", "ZONAS CQ 5 ITU 9", "5", "9"},         // not read as "VE2H"
        {"UA9ABC", "UA9", "", "17", "30"},
        {"UA0ABC", "UA9", "ZONAS CQ 18 ITU 32", "18", "32"},
        {"UA3ABC", "UA", "ZONAS CQ 16 ITU 29", "16", "29"},   // "UA3" has the districts of "UA" no more
        {"UA9YJE", "UA9", "ZONAS CQ 18 ITU 31", "18", "31"},  // as typed, not as "UA9JE"
        {"R0YJE", "UA9", "ZONAS CQ 23 ITU 32", "23", "32"},
        {"RA9YJE", "UA9", "ZONAS CQ 18 ITU 31", "18", "31"},
        {"IG9ABC", "I", "AFRICAN ITALY", "33", "37"},
        {"IT9ABC", "I", "SICILY", "15", "28"},
        {"DL1ABC", "DL", "", "14", "28"},
        {"JA1ABC", "JA", "", "25", "45"},
        {"VK2ABC", "VK", "", "30", "59"},
        {"ZS6ABC", "ZS", "", "38", "57"},
    };
    for (const Caso &c : casos) {
        BuscaPaisIndicativo(p, QString::fromLatin1(c.indicativo));
        ASSERT_FALSE(p.tablaDxcc.noMatch()) << c.indicativo;
        EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Dxcc")), QString::fromLatin1(c.dxcc)) << c.indicativo;
        const bool hayRegion = !p.tablaRegiones.eof();
        EXPECT_EQ(hayRegion ? p.tablaRegiones.text(QStringLiteral("Region")) : QString(), QString::fromUtf8(c.region))
            << c.indicativo;
        db::Recordset &fuente = hayRegion ? p.tablaRegiones : p.tablaDxcc;
        EXPECT_EQ(fuente.text(QStringLiteral("Waz")), QString::fromLatin1(c.waz)) << c.indicativo;
        EXPECT_EQ(fuente.text(QStringLiteral("Itu")), QString::fromLatin1(c.itu)) << c.indicativo;
    }
}

TEST_F(DatosReales, EntidadesQueSoloDanIndicativosEnteros)
{
    // The entities the country file gives only by whole callsigns are reached
    // by those callsigns exactly, with their designators and the zones the
    // file gives them; the callsigns around them keep the prefixes' country.
    struct Caso {
        const char *indicativo, *dxcc, *waz, *itu, *nombre;
    } casos[] = {
        {"4U1ITU", "4U1I", "14", "28", "ITU HQ"},
        {"4U1WRC", "4U1I", "14", "28", "ITU HQ"},
        {"4U1UN", "4U1U", "5", "8", "UNITED NATIONS HQ"},
        {"VK0EK", "VK0H", "39", "68", "HEARD ISLAND"},
        {"SV2ASP", "SV/a", "20", "28", "MOUNT ATHOS"},
        {"SV2ASP/P", "SV/a", "20", "28", "MOUNT ATHOS"},
        {"3D2CR", "3D2/c", "32", "56", "CONWAY REEF"},
        {"E50W", "E5/n", "32", "63", "NORTH COOK ISLANDS"},   // the file's own ITU zone for it
        {"E51M", "E5/n", "32", "62", "NORTH COOK ISLANDS"},
        {"LU2ERA/Z", "VP8/o", "13", "73", "SOUTH ORKNEY ISLANDS"},   // not rewritten as "LU2BRA/Z"
        {"JD1BCK", "JD/m", "27", "90", "MINAMI TORISHIMA"},
        {"FO/DF6IC", "FO/a", "32", "63", "AUSTRAL ISLANDS"},
        {"3D2CA", "3D2", "32", "56", "FIJI"},
        {"SV2ASQ", "SV", "20", "28", "GREECE"},
        {"SV2ASP/M", "SV", "20", "28", "GREECE"},
        {"4U1ITUA", "I", "15", "28", "ITALY"},
        {"JD1ABC", "JD/o", "27", "45", "OGASAWARA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indicativo);
        const QString indicativo = QString::fromLatin1(c.indicativo);
        BuscaPaisIndicativo(p, indicativo);
        ASSERT_FALSE(p.tablaDxcc.noMatch());
        EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Dxcc")), QString::fromLatin1(c.dxcc));
        db::Recordset &fuente = p.tablaRegiones.eof() ? p.tablaDxcc : p.tablaRegiones;
        EXPECT_EQ(fuente.text(QStringLiteral("Waz")), QString::fromLatin1(c.waz));
        EXPECT_EQ(fuente.text(QStringLiteral("Itu")), QString::fromLatin1(c.itu));
        QString nombre;
        PaisDeIndicativo(ruta, indicativo, nombre);
        EXPECT_EQ(nombre, QString::fromLatin1(c.nombre));
    }
}

// The in-memory keys answer as the recordsets' search does, on the whole
// shipped file: every whole callsign it lists reaches its entity, and
// callsigns made from each of its prefixes and country codes (with
// designators, in lower case, with the Argentine letters) find the same
// country and district both ways; the code alone, as the statistics rebuild
// asks for it, is the code of the country found.
TEST_F(DatosReales, ClavesEnMemoriaComoLasTablas)
{
    // A copy holding a key the in-memory copy cannot hold is searched
    // through its recordsets; that key begins no callsign tried here.
    const QString rutaTablas = dir.filePath(QStringLiteral("Tablas.mdb"));
    ASSERT_TRUE(QFile::copy(ruta, rutaTablas));
    db::Database(db::Database::open(rutaTablas))
        .execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, 'EA')"), {QStringLiteral("EÑ")});
    ContextoPaises t;
    t.abre(rutaTablas);
    ASSERT_EQ(t.indice(), nullptr);
    ASSERT_NE(p.indice(), nullptr);
    const auto resuelto = [](ContextoPaises &c, const QString &indicativo) {
        BuscaPaisIndicativo(c, indicativo);
        if (c.tablaDxcc.noMatch())
            return QStringLiteral("<ninguno>");
        return c.tablaDxcc.text(QStringLiteral("Dxcc")) + QLatin1Char('|') +
               (c.tablaRegiones.eof() ? QString() : c.tablaRegiones.text(QStringLiteral("Region")));
    };
    const auto compara = [&](const QString &indicativo) {
        const QString enMemoria = resuelto(p, indicativo);
        EXPECT_EQ(enMemoria, resuelto(t, indicativo)) << indicativo.toStdString();
        EXPECT_EQ(CodigoPaisIndicativo(p, indicativo), enMemoria.startsWith(QLatin1Char('<')) ? QString()
                                                                                          : enMemoria.section(QLatin1Char('|'), 0, 0))
            << indicativo.toStdString();
        return enMemoria;
    };

    QStringList claves;
    QSet<QString> entidades;
    int enteros = 0;
    for (const QVariantList &r : p.basePaises->rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos"))) {
        const QString clave = r[0].toString();
        if (!clave.startsWith(QLatin1Char('='))) {
            if (!clave.contains(QLatin1Char('-')))
                claves << clave;
            continue;
        }
        const QString entero = clave.mid(1);
        const QString pais = r[1].toString();
        SCOPED_TRACE(entero.toStdString());
        ++enteros;
        entidades.insert(pais);
        EXPECT_EQ(compara(entero).section(QLatin1Char('|'), 0, 0), pais);
        EXPECT_EQ(compara(entero.toLower()).section(QLatin1Char('|'), 0, 0), pais);
        // The whole callsign alone: one more letter goes by the prefixes.
        compara(entero + QLatin1Char('X'));
    }
    EXPECT_GE(enteros, 250);
    EXPECT_GE(entidades.size(), 19);

    for (const QVariantList &r : p.basePaises->rows(QStringLiteral("SELECT Dxcc FROM Dxcc")))
        claves << r[0].toString();
    int ordinarios = 0;
    for (const QString &clave : std::as_const(claves)) {
        const QString base = clave.toUpper() + (clave.back().isDigit() ? QStringLiteral("AB") : QStringLiteral("1AB"));
        for (const QString &indicativo : {base, base.toLower(), base + QStringLiteral("/P"), QStringLiteral("EA8/") + base,
                                          clave + QStringLiteral("/") + base})
            if (IndicePaises::esAscii(indicativo)) {
                compara(indicativo);
                ++ordinarios;
            }
    }
    for (const char *argentino : {"LU1BAA", "LU2CXX", "LU3EZZ", "LU4GQA", "LU5XZZ", "LU6GAA", "LU7XPA", "LW1BAA"})
        compara(QString::fromLatin1(argentino));
    EXPECT_GE(ordinarios, 30000);
}

TEST_F(DatosReales, EntidadesDelPasoDeArranque)
{
    // The start-up step that adds 4W and E7 finds them exactly as it writes them.
    const std::vector<std::vector<const char *>> filas = {
        {"4W", "TIMOR EAST", "-9", "126", "28", "54", "OC"},
        {"E7", "BOSNIA-HERZEGOVINA", "44,587", "18,67", "15", "28", "EU"},
    };
    for (const auto &f : filas) {
        const auto r = p.basePaises->rows(
            QStringLiteral("SELECT Dxcc, Pais, Latitud, Longitud, Waz, Itu, Continente FROM Dxcc WHERE Dxcc = ?"),
            {QString::fromLatin1(f[0])});
        ASSERT_EQ(r.size(), 1u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(r[0][i].toString(), QString::fromUtf8(f[i])) << f[0] << " " << i;
        const auto pre = p.basePaises->rows(QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Dxcc = ?"),
                                            {QString::fromLatin1(f[0])});
        ASSERT_EQ(pre.size(), 1u);
        EXPECT_EQ(pre[0][0].toString(), QString::fromLatin1(f[0]));
    }
}

TEST_F(DatosReales, PrefijoCompartidoPreguntaMientrasElIndicativoNoTieneFila)
{
    // Only "JD" is marked shared in the shipped file: every call under it
    // asks for the country (Minami Torishima or Ogasawara) until the call
    // has a row of its own, even where an ordinary prefix ("JD1") begins it
    // too; calls under no mark resolve without a question.
    struct Caso {
        const char *indicativo, *pais, *compartido;
    } casos[] = {
        {"SV1ABC", "SV", ""},   {"SV9ABC", "SV9", ""}, {"SV5ABC", "SV5", ""}, {"J45A", "SV5", ""},
        {"VP8ABC", "VP8", ""},  {"3D2ABC", "3D2", ""}, {"FO5ABC", "FO", ""},  {"FK8ABC", "FK", ""},
        {"KH8ABC", "KH8", ""},  {"E51ABC", "E5/s", ""}, {"HK0ABC", "HK0/a", ""}, {"HK0MA", "HK0/m", ""},
        {"JD1ABC", "JD/o", "JD"}, {"JD1ABC/P", "JD/o", "JD"}, {"JD2ABC", "<ninguno>", "JD"},
        {"8J1ZIU/JD1", "JD/m", ""},   // a whole-callsign row of the file
    };
    for (const Caso &c : casos) {
        const QString indicativo = QString::fromLatin1(c.indicativo);
        EXPECT_EQ(PrefijoCompartido(p, indicativo), QString::fromLatin1(c.compartido)) << c.indicativo;
        BuscaPaisIndicativo(p, indicativo);
        EXPECT_EQ(pais(p), QString::fromLatin1(c.pais)) << c.indicativo;
    }
    const auto candidatos = PaisesMismoPrefijo(ruta, QStringLiteral("JD"));
    ASSERT_EQ(candidatos.size(), 2u);
    EXPECT_EQ(candidatos[0].first, QStringLiteral("JD/m"));
    EXPECT_EQ(candidatos[1].first, QStringLiteral("JD/o"));
    // The answer is the call's own row: no question again, and the call
    // resolves to the country chosen.
    GrabaPaisMismoPrefijo(ruta, QStringLiteral("JD1ABC"), QStringLiteral("JD/m"));
    p.invalidaIndice();
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("JD1ABC")), QString());
    BuscaPaisIndicativo(p, QStringLiteral("JD1ABC"));
    EXPECT_EQ(pais(p), QStringLiteral("JD/m"));
    EXPECT_EQ(PrefijoCompartido(p, QStringLiteral("JD1XYZ")), QStringLiteral("JD"));
}
