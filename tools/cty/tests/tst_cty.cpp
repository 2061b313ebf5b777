#include "tools/cty/ImportaCty.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Patron.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cty;

namespace {

const char *kMuestra =
    "EA,Spain,281,EU,14,37,40.32,3.43,-1.0,AM AN EA EB =EA1APV/LH;\n"
    "EA8,Canary Islands,29,AF,33,36,28.32,15.85,0.0,AM8 EA8 EB8;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W AA0(4)[7] K0(4)[7] N0(4)[7] W0(4)[7] W6(3)[6] W60 =N2NL/MM(7);\n"
    "I,Italy,248,EU,15,28,42.82,-12.58,-1.0,I IG IT;\n"
    "*IG9,African Italy,248,AF,33,37,35.67,-12.67,-1.0,IG9 IH9 =IO9Y;\n"
    "VP8,Falkland Islands,141,SA,13,16,-51.63,58.72,4.0,VP8;\n"
    "VP8/g,South Georgia Island,235,SA,13,73,-54.48,37.08,2.0,=VP8CA;\n"
    "JD/m,Minami Torishima,177,OC,27,90,24.28,-153.97,-10.0,=8J1ZIU/JD1;\n"
    "JD/o,Ogasawara,192,AS,27,45,27.05,-142.20,-9.0,JD1;\n"
    "4W,Timor - Leste,511,OC,28,54,-8.80,-126.05,-9.0,4W =4U1ET;\n";

QString baseVacia(const QString &carpeta)
{
    QFile f(pruebas::fuentes() + QStringLiteral("/data/plantillas/KzPXX02.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("p.mdb"));
    db::Database base = db::Database::create(ruta);
    base.executeScript(QString::fromUtf8(f.readAll()));
    return ruta;
}

} // namespace

TEST(LeeCty, LineasYErrores)
{
    const auto e = leeTexto(QString::fromLatin1(kMuestra), QStringLiteral("muestra"));
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].codigo, QStringLiteral("EA"));
    EXPECT_EQ(e[0].prefijos.size(), 4u);   // the "=" entry is left out
    EXPECT_EQ(e[2].prefijos[4].prefijo, QStringLiteral("AA0"));
    EXPECT_EQ(e[2].prefijos[4].cq, QStringLiteral("4"));
    EXPECT_EQ(e[2].prefijos[4].itu, QStringLiteral("7"));
    EXPECT_TRUE(e[4].soloWae());

    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,40.32,3.43,-1.0,EA\n"), QStringLiteral("x")), ErrorCty);
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,cuarenta,3.43,-1.0,EA;\n"), QStringLiteral("x")), ErrorCty);
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,40,3.43,-1.0,E%A;\n"), QStringLiteral("x")), ErrorCty);
    try {
        leeTexto(QStringLiteral("\nEA,Spain\n"), QStringLiteral("cty.csv"));
        FAIL();
    } catch (const ErrorCty &err) {
        EXPECT_TRUE(err.mensaje.contains(QStringLiteral("cty.csv, línea 2")));
    }
}

TEST(Grados, ComaYSinCerosFinales)
{
    EXPECT_EQ(grados(41.90), QStringLiteral("41,9"));
    EXPECT_EQ(grados(-12.43), QStringLiteral("-12,43"));
    EXPECT_EQ(grados(126), QStringLiteral("126"));
    EXPECT_EQ(grados(-0.0001), QStringLiteral("0"));
}

TEST(ComprimePrefijos, PatronesExactos)
{
    const QStringList prefijos = {QStringLiteral("AA0"), QStringLiteral("AB0"), QStringLiteral("AC0"),
                                  QStringLiteral("K0"),  QStringLiteral("N0"),  QStringLiteral("W0"),
                                  QStringLiteral("UA1"), QStringLiteral("UA2"), QStringLiteral("UA3"),
                                  QStringLiteral("UA4"), QStringLiteral("UA5"), QStringLiteral("UA6"),
                                  QStringLiteral("UA7"), QStringLiteral("UA8"), QStringLiteral("UA9"),
                                  QStringLiteral("UA0"), QStringLiteral("R2F")};
    const QStringList patrones = comprimePrefijos(prefijos);
    EXPECT_LT(patrones.size(), 7);
    EXPECT_TRUE(patrones.contains(QStringLiteral("[KNW]0*")));
    EXPECT_EQ(patrones.back(), QStringLiteral("[KNW]0*"));   // longer prefixes first
    EXPECT_EQ(comprimePrefijos(prefijos.mid(6, 10)), QStringList{QStringLiteral("UA#*")});
    // Every call a pattern matches begins with one of the prefixes, and back.
    const QStringList llamadas = {QStringLiteral("AA0X"), QStringLiteral("AD0X"), QStringLiteral("K0X"),
                                  QStringLiteral("KA0X"), QStringLiteral("UA5X"), QStringLiteral("UB5X"),
                                  QStringLiteral("R2FX"), QStringLiteral("R2KX"), QStringLiteral("W0")};
    for (const QString &l : llamadas) {
        bool porPrefijo = false, porPatron = false;
        for (const QString &p : prefijos)
            porPrefijo |= l.startsWith(p);
        for (const QString &p : patrones)
            porPatron |= callsigns::CoincidePatron(l, p);
        EXPECT_EQ(porPrefijo, porPatron) << l.toStdString();
    }
}

TEST(Importa, MuestraCompleta)
{
    QTemporaryDir dir;
    const QString ruta = baseVacia(dir.path());
    {
        db::Database base = db::Database::open(ruta);
        const Recuento r = importa(base, leeTexto(QString::fromLatin1(kMuestra), QStringLiteral("muestra")));
        EXPECT_EQ(r.paises, 10);   // E7 is added though the sample lacks it
        EXPECT_EQ(r.compartidos, 1);   // "JD-"; VP8 is a prefix that decides its calls
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = 'EA8'")).toString(),
                  QStringLiteral("CANARY ISLANDS"));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Longitud FROM Dxcc WHERE Dxcc = 'EA'")).toString(),
                  QStringLiteral("-3,43"));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = '4W'")).toString(),
                  QStringLiteral("TIMOR EAST"));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'IH9'")).toString(),
                  QStringLiteral("I"));
        EXPECT_TRUE(db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM Prefijos WHERE Prefijo = 'VP8-'"))));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'JD-'")).toString(),
                  QStringLiteral("JD/m"));
        EXPECT_TRUE(db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM Prefijos WHERE Prefijo LIKE '=%'"))));
        EXPECT_TRUE(db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM Dxcc WHERE Dxcc LIKE '*%'"))));
        // Loading twice is refused.
        EXPECT_THROW(importa(base, leeTexto(QString::fromLatin1(kMuestra), QStringLiteral("muestra"))), ErrorCty);
    }
    callsigns::ContextoPaises p;
    p.abre(ruta);
    struct Caso {
        const char *indicativo, *dxcc, *waz;
    } casos[] = {
        {"W6ABC", "K", "3"}, {"W60ABC", "K", "5"},  // W60 has the country's zones again
        {"K0ABC", "K", "4"}, {"K1ABC", "K", "5"},   {"IH9ABC", "I", "33"}, {"IT9ABC", "I", "15"},
        {"EB4XX", "EA", "14"},                       // Spanish districts of the template
    };
    for (const Caso &c : casos) {
        callsigns::BuscaPaisIndicativo(p, QString::fromLatin1(c.indicativo));
        ASSERT_FALSE(p.tablaDxcc.noMatch()) << c.indicativo;
        EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Dxcc")), QString::fromLatin1(c.dxcc)) << c.indicativo;
        db::Recordset &f = p.tablaRegiones.eof() ? p.tablaDxcc : p.tablaRegiones;
        EXPECT_EQ(f.text(QStringLiteral("Waz")), QString::fromLatin1(c.waz)) << c.indicativo;
    }
}

TEST(Importa, FicheroDeDebianContraSusPropiasZonas)
{
    // Calls made of every prefix of the shipped file, a digit and a letter,
    // resolved on the template the build makes from it: country, zones and
    // continent as the file's own rule gives them (the longest prefix of the
    // call decides; a WAE-only part gives its zones and continent to its
    // DXCC country).
    const QString fichero = QStringLiteral("/usr/share/hamradio-files/cty.csv");
    if (!QFile::exists(fichero))
        GTEST_SKIP() << "hamradio-files no instalado";
    const auto entidades = leeFichero(fichero);
    struct Esperado {
        QString dxcc, cq, itu, continente;
    };
    QHash<QString, Esperado> porPrefijo;
    QHash<int, QString> porNumero;
    for (const auto &e : entidades)
        if (!e.soloWae())
            porNumero.insert(e.numero, e.codigo);
    for (const auto &e : entidades)
        for (const auto &pr : e.prefijos)
            porPrefijo.insert(pr.prefijo, {porNumero.value(e.numero), pr.cq.isEmpty() ? e.cq : QString::number(pr.cq.toInt()),
                                           pr.itu.isEmpty() ? e.itu : QString::number(pr.itu.toInt()), e.continente});

    QTemporaryDir dir;
    const QString ruta = baseVacia(dir.path());
    {
        db::Database base = db::Database::open(ruta);
        importa(base, entidades);
    }
    callsigns::ContextoPaises p;
    p.abre(ruta);
    int llamadas = 0, distintas = 0;
    QStringList ejemplos;
    const QString letras = QStringLiteral("AEHJKOQSVXYZ");
    int n = 0;
    for (auto it = porPrefijo.cbegin(); it != porPrefijo.cend(); ++it) {
        for (QChar digito = QLatin1Char('0'); digito <= QLatin1Char('9'); digito = QChar(digito.unicode() + 1)) {
            const QString llamada = it.key() + digito + letras[n++ % letras.size()];
            const Esperado *e = nullptr;
            for (int k = llamada.size(); k >= 1 && !e; --k)
                if (porPrefijo.contains(llamada.left(k)))
                    e = &porPrefijo.find(llamada.left(k)).value();
            ++llamadas;
            callsigns::BuscaPaisIndicativo(p, llamada);
            ASSERT_FALSE(p.tablaDxcc.noMatch()) << llamada.toStdString();
            db::Recordset &f = p.tablaRegiones.eof() ? p.tablaDxcc : p.tablaRegiones;
            const Esperado hallado{p.tablaDxcc.text(QStringLiteral("Dxcc")), f.text(QStringLiteral("Waz")),
                                   f.text(QStringLiteral("Itu")), f.text(QStringLiteral("Continente"))};
            if (hallado.dxcc != e->dxcc || hallado.cq != e->cq || hallado.itu != e->itu
                || hallado.continente != e->continente) {
                if (++distintas <= 20)
                    ejemplos << QStringLiteral("%1: %2 %3/%4 %5 en lugar de %6 %7/%8 %9")
                                    .arg(llamada, hallado.dxcc, hallado.cq, hallado.itu, hallado.continente, e->dxcc,
                                         e->cq, e->itu, e->continente);
            }
        }
    }
    EXPECT_GT(llamadas, 70000);
    EXPECT_EQ(distintas, 0) << distintas << " de " << llamadas << ":\n" << ejemplos.join(QLatin1Char('\n')).toStdString();
}
