// The listing work tables: pages of 40 lines, blank rows, the values of a
// QSO row and of the band's summary row, the own operating call.

#include "contestout/Listado.h"

#include "contestout/tests/EntornoSalidas.h"

#include <gtest/gtest.h>

using namespace contestout;
using namespace pruebassalida;

namespace {

// What one page of the listing holds; a full page has qsos + blancas = 40.
struct Pagina {
    int pagina, qsos, blancas;
};

// Rows of Listados per page: (page, QSO rows, blank rows), and TotalPaginas.
std::vector<Pagina> paginas(db::Database &b)
{
    // A blank row is known by its NULL call. The comparison gives 1 or 0 for each row, so its SUM
    // is a count. Pages come in order, ready to compare with the expected list.
    std::vector<Pagina> r;
    for (const auto &v : b.rows(QStringLiteral("SELECT Pagina, SUM(Indicativo IS NOT NULL), SUM(Indicativo IS NULL) "
                                               "FROM Listados GROUP BY Pagina ORDER BY Pagina")))
        r.push_back({v[0].toInt(), v[1].toInt(), v[2].toInt()});
    return r;
}

// Lets EXPECT_EQ compare whole vectors of pages. It sits in the same namespace as Pagina, where
// the lookup by argument type finds it.
bool operator==(const Pagina &a, const Pagina &b)
{
    return a.pagina == b.pagina && a.qsos == b.qsos && a.blancas == b.blancas;
}

// Used by the test library when a comparison fails, so that a page reads as {2,1,39} and not as a
// dump of bytes.
void PrintTo(const Pagina &p, std::ostream *os)
{
    *os << "{" << p.pagina << "," << p.qsos << "," << p.blancas << "}";
}

} // namespace

// Page counts come from rounding up to 40 lines: 41 QSOs need two pages, the second with 1 QSO and
// 39 blanks. By band each one starts on a new page, so 10 + 50 takes 1 + 2 pages, while a single
// list of 60 takes 2.
TEST(ListadoConcurso, PaginasDeCuarentaLineas)
{
    struct Caso {
        const char *nombre;
        std::vector<std::pair<QString, int>> bandas;   // QSOs per band
        bool porBanda;
        std::vector<Pagina> esperadas;
        int resumenes;
    };
    const std::vector<Caso> casos{
        {"40 QSOs: una página llena", {{QStringLiteral("14"), 40}}, true, {{1, 40, 0}}, 1},
        {"41 QSOs: la segunda con 39 blancas", {{QStringLiteral("14"), 41}}, true, {{1, 40, 0}, {2, 1, 39}}, 1},
        {"10 + 50 por banda", {{QStringLiteral("7"), 10}, {QStringLiteral("14"), 50}}, true,
         {{1, 10, 30}, {2, 40, 0}, {3, 10, 30}}, 2},
        {"10 + 50 en una lista", {{QStringLiteral("7"), 10}, {QStringLiteral("14"), 50}}, false,
         {{1, 40, 0}, {2, 20, 20}}, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EntornoSalidas e;
        QStringList bandas;
        for (const auto &[banda, n] : caso.bandas) {
            e.anade(n, banda);
            bandas << banda;
        }
        db::Database b = e.libro();
        EstadoListado estado;
        // This pass runs for the single list too, because it writes the summary row of each band.
        // The same estado goes through all the calls, so the second band's pages follow on from
        // the first one's.
        for (const QString &banda : bandas)
            EXPECT_TRUE(ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), banda, true, true, {}, estado));
        // For a single list the page counter goes back to 0 and the rows by band are thrown away
        // before listing again. Resumen is not emptied, and the second pass adds nothing to it, so
        // two bands still leave two summaries.
        if (!caso.porBanda) {
            estado.totalPaginas = 0;
            VaciaListados(b);
            QStringList rotulos;
            EXPECT_TRUE(ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), QStringLiteral("1"), false, false, {},
                                        estado, [&](const QString &r, int) { rotulos << r; }));
            // In this mode "1" is not a band filter: the pages hold the QSOs of both bands. It
            // still shows up in the first progress caption.
            EXPECT_EQ(rotulos.value(0), QStringLiteral("PROCESANDO LOG DE BANDA 1"));
        }
        // The total can be written only at the end, since it is not known until the last band has
        // been paged. The query further down looks for rows left with another total.
        FijaTotalPaginas(b, estado.totalPaginas);
        EXPECT_EQ(paginas(b), caso.esperadas);
        EXPECT_EQ(estado.totalPaginas, int(caso.esperadas.size()));
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Listados WHERE TotalPaginas <> ?"),
                           {estado.totalPaginas}).toInt(), 0);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Resumen")).toInt(), caso.resumenes);
        // Lines run 1 .. 40 on every page.
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM (SELECT Pagina, MIN(Linea) a, MAX(Linea) z, "
                                          "count(*) n FROM Listados GROUP BY Pagina) WHERE a <> 1 OR z <> 40 OR n <> 40"))
                      .toInt(),
                  0);
    }
}

// A band without QSOs returns false and leaves the caller's state alone. The state starts at 5
// pages and MAF, not at its defaults, so any change to either would be seen.
TEST(ListadoConcurso, BandaSinQsosNoEscribeNada)
{
    EntornoSalidas e;
    e.anade(3, QStringLiteral("14"));
    db::Database b = e.libro();
    EstadoListado estado{5, QStringLiteral("MAF")};
    EXPECT_FALSE(ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), QStringLiteral("7"), true, true, {}, estado));
    EXPECT_EQ(estado.totalPaginas, 5);
    EXPECT_EQ(estado.familiaInforme, QStringLiteral("MAF"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Listados")).toInt(), 0);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Resumen")).toInt(), 0);
}

// Two QSOs on one band, the second a duplicate, give a single page: 2 rows with a call and 38
// blank ones. Most fields get values whose written form differs from the stored one.
TEST(ListadoConcurso, ValoresDeLaFilaYDelResumen)
{
    EntornoSalidas e;
    e.c[pLocatorConcurso] = QStringLiteral("IN80DK");
    e.c[pComentarioResumen] = QStringLiteral("Buen concurso");
    e.c[pSituacionFija] = QStringLiteral("SI");
    e.c[pSituacionPortable] = QStringLiteral("SI");
    e.c[pCategoriaMonoOperador] = QStringLiteral("SI");
    QsoPrueba q;
    q.numeralRecibido = 7;
    q.numeralEnviado = 0;
    q.literalRecibido = QStringLiteral("EA-4");
    q.puntos = 3;
    q.multiplicador = 2;
    q.modo = QStringLiteral("RTTY");
    e.anade(q);
    // Copied after the first QSO is complete, so it has the same 3 points and multiplier 2. The
    // zeros expected in its row come from the duplicate mark and not from the data.
    QsoPrueba d = q;   // a duplicate: listed with nothing, its mode still counts
    d.duplicado = QStringLiteral("D");
    d.numeralRecibido = 12345;
    d.modo = QStringLiteral("CW");
    e.anade(d);
    db::Database b = e.libro();
    EstadoListado estado;
    ASSERT_TRUE(ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ/P"), QStringLiteral("14"), true, true, {}, estado));

    const auto filas = b.rows(QStringLiteral("SELECT NumeralRecibido, NumeralEnviado, LiteralRecibido, "
                                             "PuntosRecibidos, Multi, SubTotal, EstacionBase, EdicionConcurso, "
                                             "FechaConcurso, ModoConcurso FROM Listados WHERE Indicativo IS NOT NULL "
                                             "ORDER BY Linea"));
    ASSERT_EQ(filas.size(), 2u);
    // Numbers are padded to four digits, 7 giving 0007, while 12345 is kept whole. A sent number
    // of 0 is left blank and does not become 0000.
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("0007"));
    EXPECT_TRUE(filas[0][1].toString().isEmpty());
    EXPECT_EQ(filas[0][2].toString(), QStringLiteral("EA4"));
    EXPECT_EQ(filas[0][3].toInt(), 3);
    EXPECT_EQ(filas[0][4].toInt(), 2);
    EXPECT_EQ(filas[0][5].toInt(), 3);
    EXPECT_EQ(filas[0][6].toString(), QStringLiteral("EA4ZZ/P"));
    EXPECT_EQ(filas[0][7].toString(), QStringLiteral("2026"));
    EXPECT_EQ(filas[0][8].toString(), QStringLiteral("01-03-2026"));
    // This column holds the contest's mode, SSB, although the QSO itself was made in RTTY.
    EXPECT_EQ(filas[0][9].toString(), QStringLiteral("SSB"));
    EXPECT_EQ(filas[1][0].toString(), QStringLiteral("12345"));
    EXPECT_EQ(filas[1][3].toInt(), 0);
    EXPECT_EQ(filas[1][4].toInt(), 0);
    // The subtotal runs on from row to row: 3 after the first QSO and still 3 after the duplicate.
    // The blank rows repeat that last value.
    EXPECT_EQ(filas[1][5].toInt(), 3);
    // Blank rows carry the section and the final subtotal.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Listados WHERE Indicativo IS NULL AND SubTotal = 3 "
                                      "AND EstacionBase = 'EA4ZZ/P'")).toInt(), 38);

    const auto r = b.rows(QStringLiteral("SELECT Concurso, Banda, NumeroQsos, Puntos, Multi, Duplicados, QthLocator, "
                                         "MsgHojaResumen, ModoCw, ModoRtty, ModoFonia, TipoEstacion, MonoOperador, "
                                         "UnaBanda, Base FROM Resumen"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("PRUEBA"));
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("14"));
    // The summary counts the duplicate apart: 1 QSO with 3 points and multiplier 2, plus 1
    // duplicate.
    EXPECT_EQ(r[0][2].toInt(), 1);
    EXPECT_EQ(r[0][3].toInt(), 3);
    EXPECT_EQ(r[0][4].toInt(), 2);
    EXPECT_EQ(r[0][5].toInt(), 1);
    EXPECT_EQ(r[0][6].toString(), QStringLiteral("IN80DK"));
    EXPECT_EQ(r[0][7].toString(), QStringLiteral("Buen concurso"));
    EXPECT_EQ(r[0][8].toString(), QStringLiteral("X"));   // the last mode is the duplicate's CW
    EXPECT_TRUE(r[0][9].isNull());
    EXPECT_TRUE(r[0][10].isNull());
    // Both fixed and portable are marked in the contest, and portable wins.
    EXPECT_EQ(r[0][11].toString(), QStringLiteral("Portable"));
    EXPECT_EQ(r[0][12].toString(), QStringLiteral("X"));
    EXPECT_TRUE(r[0][13].isNull());
    EXPECT_EQ(r[0][14].toString(), QStringLiteral(" "));
    EXPECT_EQ(estado.familiaInforme, QStringLiteral("HF"));
}

// Hyphens are removed from the received letters, all of them, so "A-B-C" gives ABC. RSGB-IOTA
// keeps them, since they are part of references such as EU-005. A lone hyphen means no letters in
// either case.
TEST(ListadoConcurso, LiteralesSegunElConcurso)
{
    struct Caso {
        const char *concurso, *literal, *listado;
    };
    const Caso casos[] = {
        {"PRUEBA", "EA-4", "EA4"},      {"PRUEBA", "-", ""},          {"RSGB-IOTA", "EU-005", "EU-005"},
        {"RSGB-IOTA", "-", ""},         {"PRUEBA", "A-B-C", "ABC"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.concurso) + " " + caso.literal);
        EntornoSalidas e;
        e.c[pConcurso] = QLatin1String(caso.concurso);
        QsoPrueba q;
        q.literalRecibido = QLatin1String(caso.literal);
        e.anade(q);
        db::Database b = e.libro();
        EstadoListado estado;
        ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), QStringLiteral("14"), true, true, {}, estado);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT ifnull(LiteralRecibido, '') FROM Listados WHERE Linea = 1"))
                      .toString(),
                  QLatin1String(caso.listado));
    }
}

// Distances count only with the option on and on bands such as 50 and 144: 300.4 + 520.6 gives 821
// points. On 14 and 3.5 the option changes nothing and the family is HF. Without it, 144 gives the
// 2 plain points and the family MAF1.
TEST(ListadoConcurso, DistanciasEnModoKm)
{
    struct Caso {
        const char *concurso, *banda;
        bool km;
        int puntos, multi;
        double maxima;
        const char *familia;
    };
    // Two QSOs of 1 point and multiplier 1, at 300.4 and 520.6 km.
    const Caso casos[] = {
        {"PRUEBA", "144", true, 821, 2, 520.6, "MAF"},
        {"PRUEBA", "144", false, 2, 2, 0, "MAF1"},
        {"PRUEBA", "14", true, 2, 2, 0, "HF"},
        {"PZK SUMMER V-U-SHF", "144", true, 2, 0, 520.6, "MAF"},
        {"PRUEBA", "3.5", true, 2, 2, 0, "HF"},
        {"PRUEBA", "50", true, 821, 2, 520.6, "MAF"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.concurso) + " " + caso.banda);
        EntornoSalidas e;
        e.c[pConcurso] = QLatin1String(caso.concurso);
        // Each QSO keeps the test's default of 1 point, so 2 in the results means that points were
        // added and 821 that kilometres were. The PZK contest mixes both: plain points and no
        // multipliers, but the greatest distance is still recorded.
        for (double km : {300.4, 520.6}) {
            QsoPrueba q;
            q.banda = QLatin1String(caso.banda);
            q.km = km;
            q.multiplicador = 1;
            e.anade(q);
        }
        db::Database b = e.libro();
        EstadoListado estado;
        OpcionesListado o;
        o.modoKm = caso.km;
        ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), QLatin1String(caso.banda), true, true, o, estado);
        const auto r = b.rows(QStringLiteral("SELECT Puntos, Multi, MaximaDistancia FROM Resumen"));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].toInt(), caso.puntos);
        EXPECT_EQ(r[0][1].toInt(), caso.multi);
        EXPECT_NEAR(r[0][2].toDouble(), caso.maxima, 1e-3);
        EXPECT_EQ(estado.familiaInforme, QLatin1String(caso.familia));
    }
}

// The QSOs go in as CC, AA, BB, so log order differs from a sorted one. Numbers and letters rise
// together, 10 with AA up to 30 with CC, which is why both sorted cases expect the same result.
TEST(ListadoConcurso, OrdenDeLaLista)
{
    EntornoSalidas e;
    const std::pair<int, const char *> qsos[] = {{30, "CC"}, {10, "AA"}, {20, "BB"}};
    for (const auto &[n, l] : qsos) {
        QsoPrueba q;
        q.numeralRecibido = n;
        q.literalRecibido = QLatin1String(l);
        q.indicativo = QLatin1String(l);
        e.anade(q);
    }
    const std::pair<OrdenListado, QString> casos[] = {{OrdenListado::Qso, QStringLiteral("CC,AA,BB")},
                                                      {OrdenListado::Numeral, QStringLiteral("AA,BB,CC")},
                                                      {OrdenListado::Letras, QStringLiteral("AA,BB,CC")}};
    for (const auto &[orden, esperado] : casos) {
        db::Database b = e.libro();
        // The three cases share one log book, so the rows of the case before must be removed, or
        // they would be read back along with the new ones.
        VaciaListados(b);
        EstadoListado estado;
        OpcionesListado o;
        o.orden = orden;
        ProcesaLogBanda(b, e.c, QStringLiteral("EA4ZZ"), QStringLiteral("1"), false, false, o, estado);
        QStringList orden_;
        // Read by line, the order in which the listing placed the rows, and without the blank rows
        // that complete the page.
        for (const auto &v : b.rows(QStringLiteral("SELECT Indicativo FROM Listados WHERE Indicativo IS NOT NULL "
                                                   "ORDER BY Linea")))
            orden_ << v[0].toString();
        EXPECT_EQ(orden_.join(QLatin1Char(',')), esperado);
    }
}

// Whatever the user typed, the result has one slash in front and none behind: "EA4", "/3" and
// "EA8/" give /EA4, /3 and /EA8. A blank or a lone slash gives "/P", and a station that is not
// portable has no designator.
TEST(ListadoConcurso, DesignadorDeLaEstacionPropia)
{
    const std::pair<const char *, const char *> casos[] = {
        {"", "/P"}, {"/P", "/P"}, {"P", "/P"}, {"/3", "/3"}, {"EA4", "/EA4"}, {"3", "/3"}, {"/MM", "/MM"}, {"M", "/M"},
        // Written with the "/" that parts it from the call.
        {"EA8/", "/EA8"}, {"CT/", "/CT"}, {"/", "/P"},
    };
    Concurso c;
    c[pSituacionPortable] = QStringLiteral("NO");
    EXPECT_EQ(DesignadorPropio(c), QString());
    c[pSituacionPortable] = QStringLiteral("SI");
    for (const auto &[prefijo, designador] : casos) {
        c[pPrefijoPortable] = QLatin1String(prefijo);
        EXPECT_EQ(DesignadorPropio(c), QLatin1String(designador)) << prefijo;
    }
}

// Covers the case that is easy to get wrong: a guard that found the tables busy must not free them
// when it is destroyed.
TEST(ListadoConcurso, UnSoloListadoALaVez)
{
    GuardaListado primera;
    EXPECT_FALSE(primera.ocupada());
    {
        // The inner block destroys this guard before the third is made, so the last check sees
        // what its destructor did.
        GuardaListado segunda;
        EXPECT_TRUE(segunda.ocupada());
    }
    // The second holder gives nothing back: the first still holds the tables.
    GuardaListado tercera;
    EXPECT_TRUE(tercera.ocupada());
}
