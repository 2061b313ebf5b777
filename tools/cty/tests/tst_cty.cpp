/*
 * Checks the country import from the text of the file to the answer the resolver gives on the
 * finished database. Small tests call the reader and the two formatting helpers directly. The
 * import tests make a database from the template script, fill it with importa, then open the same
 * file through ContextoPaises and resolve callsigns on it. The resolver leaves its answer in the
 * cursors tablaDxcc and tablaRegiones of that context, so a result has to be read before the next
 * callsign is looked up. The two tests on the installed country file are skipped where it is
 * absent.
 */
#include "tools/cty/ImportaCty.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Patron.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cty;

namespace {

// The lines are chosen for their cases. W60 has no zones of its own below W6(3)[6], so it falls
// back to 5 and 8. "*IG9" shares number 248 with Italy. VP8/g and JD/m have whole callsigns but no
// prefixes, and JD/m and JD/o share the base JD. Longitudes are west positive, so Italy's is
// negative. The assertions index into these lines and their lists, so a new line or prefix belongs
// at the end.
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

// Returns the path, not the open database, so that callers choose when to open it and for how
// long. The file name is fixed: a second database in the same folder needs another name.
QString baseVacia(const QString &carpeta)
{
    QFile f(pruebas::fuentes() + QStringLiteral("/data/plantillas/KzPXX02.sql"));
    // EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. A
    // missing script is reported here and the run goes on to fail later for want of tables.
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
    // The text ends in a newline, so the split gives an eleventh, empty piece, which leeTexto
    // skips.
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].codigo, QStringLiteral("EA"));
    EXPECT_EQ(e[0].prefijos.size(), 4u);   // the "=" entry is kept apart
    ASSERT_EQ(e[0].indicativos.size(), 1u);
    EXPECT_EQ(e[0].indicativos[0].prefijo, QStringLiteral("EA1APV/LH"));
    ASSERT_EQ(e[2].indicativos.size(), 1u);
    // The slash belongs to the callsign, while "(7)" is split off as its CQ zone. With no "[...]"
    // part the ITU zone stays empty.
    EXPECT_EQ(e[2].indicativos[0].prefijo, QStringLiteral("N2NL/MM"));
    EXPECT_EQ(e[2].indicativos[0].cq, QStringLiteral("7"));
    EXPECT_EQ(e[2].prefijos[4].prefijo, QStringLiteral("AA0"));
    EXPECT_EQ(e[2].prefijos[4].cq, QStringLiteral("4"));
    EXPECT_EQ(e[2].prefijos[4].itu, QStringLiteral("7"));
    EXPECT_TRUE(e[4].soloWae());

    // One fault per line: no closing ";", a latitude that is not a number, then "%" in a prefix
    // and in a whole callsign, which go through the same pattern.
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,40.32,3.43,-1.0,EA\n"), QStringLiteral("x")), ErrorCty);
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,cuarenta,3.43,-1.0,EA;\n"), QStringLiteral("x")), ErrorCty);
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,40,3.43,-1.0,E%A;\n"), QStringLiteral("x")), ErrorCty);
    EXPECT_THROW(leeTexto(QStringLiteral("EA,Spain,281,EU,14,37,40,3.43,-1.0,EA =E%A;\n"), QStringLiteral("x")), ErrorCty);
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
    // Formatted as "126.000" first. The zeros go, then the bare point, so zeros before the point
    // are never reached.
    EXPECT_EQ(grados(126), QStringLiteral("126"));
    // Three decimals round this to "-0.000", which is trimmed to "-0". The sign is then dropped so
    // that no negative zero reaches the table.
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
    // The bound is loose because merging works place by place and its result depends on that
    // order. AA0 and UA0 join first as [AU]A0*, which leaves A[BC]0* and UA[1-9]*. With R2F* and
    // [KNW]0* that makes five patterns, not the four one might expect.
    EXPECT_LT(patrones.size(), 7);
    EXPECT_TRUE(patrones.contains(QStringLiteral("[KNW]0*")));
    EXPECT_EQ(patrones.back(), QStringLiteral("[KNW]0*"));   // longer prefixes first
    // Items 6 to 15 are the ten UA prefixes. Without AA0 beside them UA0 stays in the group, and
    // the ten digits, sorted although 0 is listed last, become "#".
    EXPECT_EQ(comprimePrefijos(prefijos.mid(6, 10)), QStringList{QStringLiteral("UA#*")});
    // Every call a pattern matches begins with one of the prefixes, and back.
    const QStringList llamadas = {QStringLiteral("AA0X"), QStringLiteral("AD0X"), QStringLiteral("K0X"),
                                  QStringLiteral("KA0X"), QStringLiteral("UA5X"), QStringLiteral("UB5X"),
                                  QStringLiteral("R2FX"), QStringLiteral("R2KX"), QStringLiteral("W0")};
    // AD0X, KA0X, UB5X and R2KX each miss a listed prefix by one character and must fail both
    // ways. W0 has nothing after the prefix, so the final "*" must also match an empty rest.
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
        // The inner block ends the life of this handle before the resolver opens the same file.
        db::Database base = db::Database::open(ruta);
        const Recuento r = importa(base, leeTexto(QString::fromLatin1(kMuestra), QStringLiteral("muestra")));
        // Nine of the ten lines are countries, "*IG9" being a part of Italy. 4W is updated in
        // place and adds none, so E7 makes ten.
        EXPECT_EQ(r.paises, 10);   // E7 is added though the sample lacks it
        EXPECT_EQ(r.compartidos, 1);   // "JD-"; VP8 is a prefix that decides its calls
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = 'EA8'")).toString(),
                  QStringLiteral("CANARY ISLANDS"));
        // The file says 3.43 with west positive. The table keeps east positive and a decimal
        // comma, so the sign turns.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Longitud FROM Dxcc WHERE Dxcc = 'EA'")).toString(),
                  QStringLiteral("-3,43"));
        // The sample says "Timor - Leste". The fixed texts are written after the file's rows and
        // replace it.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = '4W'")).toString(),
                  QStringLiteral("TIMOR EAST"));
        // IH9 stands on the "*IG9" line and reaches Italy through the shared number 248.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'IH9'")).toString(),
                  QStringLiteral("I"));
        EXPECT_TRUE(db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM Prefijos WHERE Prefijo = 'VP8-'"))));
        // JD/m comes first in the sample and takes the mark. JD/o finds the base already marked
        // and adds no second row.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'JD-'")).toString(),
                  QStringLiteral("JD/m"));
        // Whole callsigns only of the entities no prefix reaches; those the
        // file lists under entities with prefixes (EA1APV/LH, N2NL/MM, IO9Y,
        // 4U1ET) are left to the prefixes.
        EXPECT_EQ(r.indicativos, 2);
        const auto enteros = base.rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos WHERE Prefijo LIKE '=%' "
                                                      "ORDER BY Prefijo"));
        ASSERT_EQ(enteros.size(), 2u);
        // Key and country are joined into one text: "=8J1ZIU/JD1" followed by "JD/m".
        EXPECT_EQ(enteros[0][0].toString() + enteros[0][1].toString(), QStringLiteral("=8J1ZIU/JD1JD/m"));
        EXPECT_EQ(enteros[1][0].toString() + enteros[1][1].toString(), QStringLiteral("=VP8CAVP8/g"));
        EXPECT_TRUE(db::isNull(base.scalar(QStringLiteral("SELECT 1 FROM Dxcc WHERE Dxcc LIKE '*%'"))));
        // Loading twice is refused.
        EXPECT_THROW(importa(base, leeTexto(QString::fromLatin1(kMuestra), QStringLiteral("muestra"))), ErrorCty);
    }
    callsigns::ContextoPaises p;
    p.abre(ruta);
    // waz is the zone of the district where one matches, else the country's. W60 gets a row of its
    // own because W6, with other zones, begins it, and that row is written before W6's since its
    // pattern is longer. VP8CA matches its "=" key, but one letter more or "/P" must fall back to
    // VP8. N2NL/MM gives 5, not the 7 listed for it, because K has prefixes and they decide.
    struct Caso {
        const char *indicativo, *dxcc, *waz;
    } casos[] = {
        {"W6ABC", "K", "3"}, {"W60ABC", "K", "5"},  // W60 has the country's zones again
        {"K0ABC", "K", "4"}, {"K1ABC", "K", "5"},   {"IH9ABC", "I", "33"}, {"IT9ABC", "I", "15"},
        {"EB4XX", "EA", "14"},                       // Spanish districts of the template
        {"VP8CA", "VP8/g", "13"},   {"VP8CAA", "VP8", "13"}, {"VP8CA/P", "VP8", "13"},
        {"8J1ZIU/JD1", "JD/m", "27"}, {"EA1APV/LH", "EA", "14"}, {"N2NL/MM", "K", "5"},
    };
    for (const Caso &c : casos) {
        callsigns::BuscaPaisIndicativo(p, QString::fromLatin1(c.indicativo));
        ASSERT_FALSE(p.tablaDxcc.noMatch()) << c.indicativo;
        EXPECT_EQ(p.tablaDxcc.text(QStringLiteral("Dxcc")), QString::fromLatin1(c.dxcc)) << c.indicativo;
        // At its end tablaRegiones holds no district for the call, so the zone comes from the
        // country row.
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
    // The expected answers are worked out from these parsed lines and not from the database, so an
    // error in the import cannot appear on both sides of the comparison.
    const auto entidades = leeFichero(fichero);
    struct Esperado {
        QString dxcc, cq, itu, continente;
    };
    QHash<QString, Esperado> porPrefijo;
    QHash<int, QString> porNumero;
    // Filled in a pass of its own, so a WAE-only line may stand before the country whose number it
    // shares.
    for (const auto &e : entidades)
        if (!e.soloWae())
            porNumero.insert(e.numero, e.codigo);
    // Same fallback as in importa: the prefix's own zone, else the entity's, with toInt dropping
    // leading zeros. A repeated prefix keeps its last entry here but its first in importa, so the
    // comparison relies on repeats agreeing.
    for (const auto &e : entidades)
        for (const auto &pr : e.prefijos)
            porPrefijo.insert(pr.prefijo, {porNumero.value(e.numero), pr.cq.isEmpty() ? e.cq : QString::number(pr.cq.toInt()),
                                           pr.itu.isEmpty() ? e.itu : QString::number(pr.itu.toInt()), e.continente});
    // The whole callsigns of the entities without prefixes are theirs
    // (FicheroDeDebianEntidadesSoloPorIndicativoEntero): "TX5S" is Clipperton.
    QSet<int> conPrefijos;
    // Keyed by number, so the prefixes of a WAE-only part count for its country, just as importa
    // files them under the country's code.
    for (const auto &e : entidades)
        if (!e.prefijos.empty())
            conPrefijos.insert(e.numero);
    QSet<QString> deEntidadesSolas;
    for (const auto &e : entidades)
        if (!e.soloWae() && !conPrefijos.contains(e.numero))
            for (const auto &c : e.indicativos)
                deEntidadesSolas.insert(c.prefijo);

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
    // Runs on across prefixes instead of starting again. With twelve letters for ten digits, the
    // first prefix uses A to X and the next begins at Y, so a digit meets different letters.
    int n = 0;
    for (auto it = porPrefijo.cbegin(); it != porPrefijo.cend(); ++it) {
        for (QChar digito = QLatin1Char('0'); digito <= QLatin1Char('9'); digito = QChar(digito.unicode() + 1)) {
            const QString llamada = it.key() + digito + letras[n++ % letras.size()];
            // These calls are settled by their "=" row, and the longest prefix says nothing about
            // them.
            if (deEntidadesSolas.contains(llamada))
                continue;
            const Esperado *e = nullptr;
            // Tries the longest leading part first: W60A finds W60 before W6. The prefix the call
            // was built from is itself a leading part, so e is set by the end.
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
                // Every mismatch is counted, but only the first twenty are spelt out, to keep the
                // failure message readable.
                if (++distintas <= 20)
                    ejemplos << QStringLiteral("%1: %2 %3/%4 %5 en lugar de %6 %7/%8 %9")
                                    .arg(llamada, hallado.dxcc, hallado.cq, hallado.itu, hallado.continente, e->dxcc,
                                         e->cq, e->itu, e->continente);
            }
        }
    }
    // Ten calls are made per distinct prefix, less those skipped. The floor keeps a file read
    // almost empty from passing with zero differences.
    EXPECT_GT(llamadas, 70000);
    EXPECT_EQ(distintas, 0) << distintas << " de " << llamadas << ":\n" << ejemplos.join(QLatin1Char('\n')).toStdString();
}

namespace {

// What the resolver leaves for a callsign: country, district, zones and
// continent (of the district where one matched), or "" when nothing matched.
QString respuestaCty(callsigns::ContextoPaises &p, const QString &indicativo)
{
    callsigns::BuscaPaisIndicativo(p, indicativo);
    // Has to be asked before the cursors are read, as without a country there is no row to take
    // texts from.
    if (p.tablaDxcc.noMatch())
        return {};
    db::Recordset &f = p.tablaRegiones.eof() ? p.tablaDxcc : p.tablaRegiones;
    // A call without a district leaves an empty second item and so two spaces, as in "K  5 8 NA".
    // Two answers with equal zones therefore still differ when just one of them came from a
    // district.
    return QStringList{p.tablaDxcc.text(QStringLiteral("Dxcc")),
                       p.tablaRegiones.eof() ? QString() : p.tablaRegiones.text(QStringLiteral("Region")),
                       f.text(QStringLiteral("Waz")), f.text(QStringLiteral("Itu")), f.text(QStringLiteral("Continente"))}
        .join(QLatin1Char(' '));
}

} // namespace

TEST(Importa, FicheroDeDebianEntidadesSoloPorIndicativoEntero)
{
    // The shipped file loaded twice: as it is, and without its whole
    // callsigns (what the import made of it when it left them out). The
    // whole callsigns of the entities no prefix reaches resolve to them,
    // with the zones the file gives them; every other callsign answers the
    // same on both: a representative of every prefix (the prefix, each
    // digit and a letter), every whole callsign the file lists under an
    // entity that has prefixes, and the near misses of the others (one
    // letter more, one less, "/P" added).
    const QString fichero = QStringLiteral("/usr/share/hamradio-files/cty.csv");
    if (!QFile::exists(fichero))
        GTEST_SKIP() << "hamradio-files no instalado";
    const auto entidades = leeFichero(fichero);
    // A deep copy, so clearing its lists leaves entidades whole for the pointers kept below.
    auto sinEnteros = entidades;
    for (auto &e : sinEnteros)
        e.indicativos.clear();

    QSet<int> conPrefijos;
    for (const auto &e : entidades)
        if (!e.prefijos.empty())
            conPrefijos.insert(e.numero);
    // The pointers lead into entidades, which must outlive this table and is not changed after
    // this.
    QHash<QString, const EntidadCty *> enteros;   // whole callsign -> entity no prefix reaches
    QStringList otros;
    QSet<QString> entidadesSolas;
    for (const auto &e : entidades) {
        // WAE-only lines are left out because importa writes no whole callsigns for them. Theirs
        // go to the list that must answer alike on both databases.
        const bool sola = !e.soloWae() && !conPrefijos.contains(e.numero);
        if (sola)
            entidadesSolas.insert(e.codigo);
        for (const auto &c : e.indicativos)
            if (sola)
                enteros.insert(c.prefijo, &e);
            else
                otros << c.prefijo;
    }
    // The letter depends on the length of the prefix and the digit: W6 with 5 gives 2 + 5 = 7, so
    // "W65H".
    for (const auto &e : entidades)
        for (const auto &pr : e.prefijos)
            for (char d = '0'; d <= '9'; ++d)
                otros << pr.prefijo + QLatin1Char(d) + QLatin1Char(char('A' + (pr.prefijo.size() + d) % 26));
    // For a key such as VP8CA these are VP8CAX, VP8C and VP8CA/P. None may be caught by the "="
    // row, which stands for the whole callsign alone.
    for (auto it = enteros.cbegin(); it != enteros.cend(); ++it)
        otros << it.key() + QLatin1Char('X') << it.key().chopped(1) << it.key() + QStringLiteral("/P");
    otros.removeDuplicates();
    // A near miss can itself be one of the whole callsigns. It would rightly answer differently on
    // the two databases, so it is taken out here.
    otros.removeIf([&](const QString &c) { return c.isEmpty() || enteros.contains(c); });

    QTemporaryDir dir;
    const QString rutaAntes = baseVacia(dir.path());
    const QString rutaDespues = QDir(dir.path()).filePath(QStringLiteral("despues.mdb"));
    // Copied before either import, so both start from the same template rows and differ only in
    // what is loaded.
    ASSERT_TRUE(QFile::copy(rutaAntes, rutaDespues));
    {
        db::Database antes = db::Database::open(rutaAntes);
        EXPECT_EQ(importa(antes, sinEnteros).indicativos, 0);
        db::Database despues = db::Database::open(rutaDespues);
        // importa counts each listing while the table holds each callsign once, so equality also
        // means that none of them is listed twice.
        EXPECT_EQ(importa(despues, entidades).indicativos, int(enteros.size()));
    }
    callsigns::ContextoPaises pAntes, pDespues;
    pAntes.abre(rutaAntes);
    pDespues.abre(rutaDespues);

    int suyos = 0;
    QSet<QString> alcanzadas, antesAlcanzadas;
    QStringList fallos;
    for (auto it = enteros.cbegin(); it != enteros.cend(); ++it) {
        const EntidadCty &e = *it.value();
        // Found without fail, since the key was taken from this same entity's list.
        const PrefijoCty *c = nullptr;
        for (const auto &x : e.indicativos)
            if (x.prefijo == it.key())
                c = &x;
        const QString cq = c->cq.isEmpty() ? e.cq : c->cq, itu = c->itu.isEmpty() ? e.itu : c->itu;
        // importa writes a district for a whole callsign only when its zones differ from the
        // entity's. Otherwise the country row answers and the name stays empty.
        const QString zonas = cq == e.cq && itu == e.itu ? QString() : QStringLiteral("ZONAS CQ %1 ITU %2").arg(cq, itu);
        const QString esperada = QStringList{e.codigo, zonas, cq, itu, e.continente}.join(QLatin1Char(' '));
        const QString hallada = respuestaCty(pDespues, it.key());
        if (hallada == esperada) {
            ++suyos;
            alcanzadas.insert(e.codigo);
        } else if (fallos.size() < 20) {
            fallos << QStringLiteral("%1: %2 en lugar de %3").arg(it.key(), hallada, esperada);
        }
        // The space closes the code. Without it an answer of "VP8/g" would count as reaching
        // "VP8".
        if (respuestaCty(pAntes, it.key()).startsWith(e.codigo + QLatin1Char(' ')))
            antesAlcanzadas.insert(e.codigo);
    }
    EXPECT_EQ(suyos, int(enteros.size())) << fallos.join(QLatin1Char('\n')).toStdString();
    // Each such entity must be reached by at least one of its callsigns, and no other entity may
    // appear.
    EXPECT_EQ(alcanzadas, entidadesSolas);
    // Before, only Scarborough Reef was reached, through its code "BS7".
    EXPECT_EQ(antesAlcanzadas, QSet<QString>{QStringLiteral("BS7")});
    // With BS7 that makes nineteen entities without a prefix. The figures describe the installed
    // file, so a different edition of it may call for new ones.
    EXPECT_EQ(entidadesSolas.size() - antesAlcanzadas.size(), 18);
    EXPECT_GT(enteros.size(), 200);

    int distintas = 0;
    QStringList ejemplos;
    for (const QString &c : otros) {
        const QString antes = respuestaCty(pAntes, c), despues = respuestaCty(pDespues, c);
        // The counter moves only when the answers differ, because && stops before it otherwise.
        if (antes != despues && ++distintas <= 20)
            ejemplos << QStringLiteral("%1: %2 en lugar de %3").arg(c, despues, antes);
    }
    // As in the test above, a floor that keeps a nearly empty list from passing as no differences.
    EXPECT_GT(otros.size(), 80000);
    EXPECT_EQ(distintas, 0) << distintas << " de " << otros.size() << ":\n"
                            << ejemplos.join(QLatin1Char('\n')).toStdString();
    // Puts the sizes into the test report, so a passing run still shows how much was compared.
    RecordProperty("indicativos_enteros", suyos);
    RecordProperty("entidades", int(alcanzadas.size()));
    RecordProperty("otros_indicativos", int(otros.size()));
}
