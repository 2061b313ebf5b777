// The entry line, the totals and the re-score of a whole log, on a contest's
// QSO table in a data folder made from the shipped templates.

#include "EntornoScoring.h"

#include "scoring/LineaConcurso.h"
#include "scoring/Repuntuacion.h"
#include "scoring/TotalesConcurso.h"

namespace scoring::pruebas_scoring {
namespace {

// Checks scoring at three levels on a contest's QSO table: the line being entered, the totals of a
// log, and the re-score of a whole log. The line tests fill a LineaPuntuacion by hand and read
// back what GestionarMult and GestionarPuntos leave in it. The totals tests store QSOs with given
// scores and compare CalculaTotalPuntos, which reads the log, with TotalesDeSumas over the sums
// QsosRecordados keeps. The re-score tests store QSOs, run Repuntua and read the columns back. The
// tests share the contest settings, the log and the notices of the base fixture, so options and
// name are set before scoring.
class Registro : public EntornoScoring {
protected:
    // A column name cannot be bound as a value, so campo goes into the SQL text and must be a
    // plain column name, while the number is bound. Rows are picked by number alone, so this suits
    // logs where the number is unique.
    QVariant columna(qint64 numero, const char *campo)
    {
        return libro.scalar(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(campo), {numero});
    }
    // Fills only the four fields given here; tests that need a text, an hour or a duplicate mark
    // set it on the returned copy before storing it.
    static Qso n(qint64 numero, QString indicativo, QString dxcc, QString banda)
    {
        Qso q;
        q.numero = numero;
        q.indicativo = indicativo;
        q.dxcc = dxcc;
        q.banda = banda;
        return q;
    }
};

// One line and one set of marks go through all the calls, and GestionarMult rewrites
// LiteralRecibido in place, so the text is set again before each call. JN11CK is cut to JN11,
// already worked on 144 by QSO 1, and gives no multiplier; JN12CK is cut to JN12, which is new and
// lands in MultReferencia.
TEST_F(Registro, LineaDeEntrada)
{
    opciones({Opcion::Otros, Opcion::OtrosPorBanda});
    nombre("CQ-VHF-JUN");
    Qso antes = n(1, "K1ABC", "K", "144");
    antes.literal = "JN11";
    guarda(antes);
    LineaPuntuacion l;
    l.Banda = "144";
    l.Indicativo = "W2AB";
    l.Prefijo = "K";
    l.Continente = "NA";
    l.LiteralRecibido = "JN11CK";
    MarcasMultiplicador m;
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.LiteralRecibido, "JN11");     // CQ-VHF keeps the square
    EXPECT_EQ(l.Multiplicador, "");
    l.LiteralRecibido = "JN12CK";
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.LiteralRecibido, "JN12");
    EXPECT_EQ(m.MultReferencia, "JN12");

    nombre("ARRL-VHF-JUN");
    // The previous call left the cut JN12 here, so the full text has to be put back to show that
    // this contest returns it uncut while still marking the square.
    l.LiteralRecibido = "JN12CK";
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.LiteralRecibido, "JN12CK");    // ARRL gets the text back
    EXPECT_EQ(m.MultReferencia, "JN12");

    // IARU-HF formats a numeric zone; other names with the same start do not.
    c.o(Opcion::OtrosPorBanda) = false;
    // A single digit gains a leading zero, a trailing blank is dropped, a text that is no number
    // stays as it is and a negative number is emptied. The last row shows that the whole name has
    // to match.
    struct {
        const char *nombre, *entrada, *salida;
    } zonas[] = {{"IARU-HF", "5", "05"}, {"IARU-HF", "28 ", "28"}, {"IARU-HF", "URE", "URE"},
                 {"IARU-HF", "-5", ""},  {"IARU-HF 2026", "5", "5"}};
    for (const auto &z : zonas) {
        nombre(z.nombre);
        l.LiteralRecibido = z.entrada;
        GestionarMult(e(), l, m);
        EXPECT_EQ(l.LiteralRecibido, z.salida) << z.nombre << " " << z.entrada;
    }
}

// The apostrophe would end a quoted SQL literal, so the name must reach the query as a value. DL
// is worked under the first name and gives nothing there; under the second name it is new and
// gives 1, until a QSO with DL is stored there too.
TEST_F(Registro, LineaBuscaElConcursoComoValor)
{
    opciones({Opcion::CadaPais});
    nombre("O'HIGGINS *");
    guarda(n(1, "DL1ABC", "DL", "14"));
    LineaPuntuacion l;
    l.Banda = "14";
    l.Indicativo = "DL2ABC";
    l.Prefijo = "DL";
    MarcasMultiplicador m;
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.Multiplicador, "");
    nombre("O'HIGGINS X");
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.Multiplicador, "1");
    // A QSO saved since is seen by the next scoring.
    guarda(n(2, "DL1ABC", "DL", "14"));
    GestionarMult(e(), l, m);
    EXPECT_EQ(l.Multiplicador, "");
}

TEST_F(Registro, PuntosDeLaLinea)
{
    // With no other point rule set, this value comes back as the received points and the next one
    // as the sent points, both as text. Marking the same line as a duplicate then turns both to 0.
    c[69] = "3";
    c[contestdefs::pPuntosAEnviar] = "1";
    LineaPuntuacion l;
    l.Banda = "14";
    l.Prefijo = "F";
    l.Continente = "EU";
    GestionarPuntos(e(), l);
    EXPECT_EQ(l.PuntosRecibidos, "3");
    EXPECT_EQ(l.PuntosEnviados, "1");
    l.Duplicado = "D";
    GestionarPuntos(e(), l);
    EXPECT_EQ(l.PuntosRecibidos, "0");
    EXPECT_EQ(l.PuntosEnviados, "0");
}

// Each case empties the log, stores its QSOs and checks points and multipliers by both ways of
// adding them up.
TEST_F(Registro, Totales)
{
    struct Caso {
        const char *caso, *nombre, *recibeLocator;
        std::vector<std::tuple<QString, QVariant, QVariant, QVariant, QString>> qsos;   // band, points, mult, km, dup
        qint64 puntos, mult;
    };
    // No value at all, as distinct from a stored 0; the case "P sin M" mixes both and neither adds
    // a multiplier.
    const QVariant vacio;
    // With "NO" the points are summed and multiplied by the multipliers: (100 + 20) * (10 + 5) =
    // 1800. With "SI" or an empty setting the km take the place of the points: 3500 * 4 = 14000. A
    // multiplier sum of 0 leaves the base as it is. Km are rounded for each QSO, halves to even,
    // so 2.5 and 0.5 give 2 + 0 = 2, where rounding the sum would give 3. The "64 bits" case needs
    // 3000000000 * 2, too large for 32 bits.
    const Caso casos[] = {
        {"vacio", "PRUEBA", "NO", {}, 0, 0},
        {"solo duplicados", "PRUEBA", "NO", {{"14", 10, 2, 100, "D"}}, 0, 0},
        {"P sin M", "PRUEBA", "NO", {{"14", 100, vacio, vacio, ""}, {"7", 20, 0, vacio, ""}}, 120, 0},
        {"P por M", "PRUEBA", "NO", {{"14", 100, 10, vacio, ""}, {"7", 20, 5, vacio, ""}}, 1800, 15},
        {"K sin M", "PRUEBA", "SI", {{"144", 5, vacio, 3500.0, ""}}, 3500, 0},
        {"K por M", "PRUEBA", "SI", {{"144", 5, 4, 3500.0, ""}}, 14000, 4},
        {"40 vacio", "PRUEBA", "", {{"144", 5, 4, 3500.0, ""}}, 14000, 4},
        {"PZK", "PZK SUMMER V-U-SHF", "SI", {{"144", 5, 4, 3500.0, ""}}, 5, 4},
        {"mitad al par", "PRUEBA", "SI", {{"144", 0, vacio, 2.5, ""}, {"144", 0, vacio, 0.5, ""}}, 2, 0},
        {"texto no numerico", "PRUEBA", "NO", {{"14", "abc", vacio, vacio, ""}, {"14", 7, vacio, vacio, ""}}, 7, 0},
        {"64 bits", "PRUEBA", "NO", {{"14", 1500000000, 1, vacio, ""}, {"7", 1500000000, 1, vacio, ""}}, 6000000000LL, 2},
        {"NACIONAL 432", "NACIONAL DE V-U-SHF", "SI", {{"432", 0, 3, 1000.0, ""}}, 6000, 3},
        {"NACIONAL sin M", "NACIONAL DE V-U-SHF", "SI", {{"432", 0, vacio, 1000.0, ""}}, 2000, 0},
        {"CNFM 1296", "CNFM", "SI", {{"1296", 0, 7, 800.0, ""}}, 4000, 7},
        {"bandas fuera", "MEDITERRANEO", "SI", {{"2320", 0, 3, 800.0, ""}, {"28", 0, 3, 800.0, ""}}, 0, 0},
    };
    // Some names have rules of their own. NACIONAL doubles the km on 432: 1000 * 2 * 3 = 6000.
    // CNFM counts 1296 five times, 800 * 5 = 4000, and reports its 7 multipliers without applying
    // them. PZK gives the bare 5 points. In MEDITERRANEO the bands 2320 and 28 add neither km nor
    // multipliers.
    for (const Caso &k : casos) {
        libro.execute("DELETE FROM LibroGuardia");
        nombre(k.nombre);
        c[contestdefs::pRecibeLocator] = k.recibeLocator;
        qint64 numero = 0;
        for (const auto &[banda, puntos, mult, km, dup] : k.qsos) {
            Qso q = n(++numero, "EA4ABC", "EA", banda);
            q.duplicado = dup;
            guarda(q, km, puntos, mult);
        }
        const TotalesConcurso t = CalculaTotalPuntos(libro, c, ajustes);
        EXPECT_EQ(t.puntos, k.puntos) << k.caso;
        EXPECT_EQ(t.multiplicadores, k.mult) << k.caso;
        // The sums the contest window keeps give the same figures.
        QsosRecordados guardados;
        // guardados is new in each case, so its sums start from the stored log and not from QSOs
        // added one at a time.
        EXPECT_EQ(TotalesDeSumas(guardados.sumas(libro, c[1], c[2]), c, ajustes), t) << k.caso;
    }
}

// The totals the window keeps as QSOs are stored equal those read from the
// whole log after every store, modify and delete, also for a QSO numbered
// before the kept ones and for a contest scored band by band.
TEST_F(Registro, TotalesGuardadosSiguenAlLibro)
{
    for (const char *concurso : {"PRUEBA", "NACIONAL DE V-U-SHF"}) {
        libro.execute("DELETE FROM LibroGuardia");
        nombre(concurso);
        c[contestdefs::pRecibeLocator] = "NO";
        QsosRecordados guardados;
        // Compares the kept totals with a fresh read, and the count of kept QSOs with the rows in
        // the table. The count needs no contest filter because the log was emptied and holds this
        // contest only. Asking for the sums also brings guardados up to date, so the next step
        // starts from a known state.
        const auto comprueba = [&](const char *paso) {
            const TotalesConcurso leidos = CalculaTotalPuntos(libro, c, ajustes);
            const TotalesConcurso mantenidos = TotalesDeSumas(guardados.sumas(libro, c[1], c[2]), c, ajustes);
            EXPECT_EQ(mantenidos, leidos) << concurso << ": " << paso;
            EXPECT_EQ(guardados.de(libro, c[1], c[2]).size(),
                      size_t(libro.scalar("SELECT COUNT(*) FROM LibroGuardia").toLongLong()))
                << concurso << ": " << paso;
        };
        const char *bandas[] = {"144", "432", "1296", "14", "50"};
        // Numbers run 10, 20 up to 100, leaving gaps for a later QSO to fall between them. Each
        // band gets two QSOs, and the third, sixth and ninth have no multiplier.
        for (int i = 1; i <= 10; ++i)
            guarda(n(i * 10, "EA4ABC", "EA", bandas[i % 5]), 100.0 * i, i, i % 3 ? QVariant(1) : QVariant());
        comprueba("apertura");
        const TotalesConcurso inicio = TotalesDeSumas(guardados.sumas(libro, c[1], c[2]), c, ajustes);

        // A store at the end, one numbered between kept QSOs, a duplicate,
        // a text that is no number and a half km that rounds to even.
        const struct {
            qint64 numero;
            const char *banda, *duplicado;
            QVariant km, puntos, mult;
        } altas[] = {
            {200, "144", "", 250.0, 3, 1},     {15, "432", "", 120.5, 2, 1}, {210, "1296", "D", 900.0, 9, 2},
            {220, "14", "", QVariant(), "abc", 1}, {230, "144", "", 0.5, 1, QVariant()},
        };
        for (const auto &a : altas) {
            Qso q = n(a.numero, "DL1ABC", "DL", a.banda);
            q.duplicado = a.duplicado;
            // The stamp must be read before the store: anotaAltas needs it to tell whether the log
            // was still the one the kept QSOs came from when this QSO was added.
            const quint64 antes = libro.changeStamp();
            guarda(q, a.km, a.puntos, a.mult);
            guardados.anotaAltas(libro, c[1], c[2], antes);
            comprueba("alta");
        }
        // Guards the loop above: if the stores had left the totals as they were at the start, the
        // comparisons would prove nothing.
        EXPECT_NE(TotalesDeSumas(guardados.sumas(libro, c[1], c[2]), c, ajustes), inicio) << concurso;

        // guardados is not told of this change or of the delete below, so it has to notice them
        // from the log itself when the sums are asked for. QSO 15 is one of those added in the
        // loop.
        libro.execute("UPDATE LibroGuardia SET Multiplicador = 3, KmDistancia = 777 WHERE NumeroQso = 40");
        comprueba("modificación");
        libro.execute("DELETE FROM LibroGuardia WHERE NumeroQso IN (15, 60)");
        comprueba("borrado");
        // A store after a change the window was not told of reads the log.
        libro.execute("UPDATE LibroGuardia SET PuntosRecibidos = 50 WHERE NumeroQso = 70");
        // Read after the update, so this stamp already includes a change guardados has not seen.
        // Adding just QSO 240 to the kept sums would leave QSO 70 at its old 7 points instead of
        // 50.
        const quint64 antes = libro.changeStamp();
        guarda(n(240, "F5ABC", "F", "144"), 10.0, 1, 1);
        guardados.anotaAltas(libro, c[1], c[2], antes);
        comprueba("alta tras un cambio");
    }
}

// Duplicates add no points or multipliers but do count in the number of QSOs that multiplies the
// result. The two duplicates carry 5 points each, so adding them by mistake would give 106 points
// instead of 96.
TEST_F(Registro, TotalesVoltaCuentaDuplicados)
{
    nombre("VOLTA-RTTY");
    libro.beginTrans();
    for (int i = 1; i <= 50; ++i) {
        Qso q = n(i, "EA4ABC", "EA", "14");
        const bool dup = i > 48;
        q.duplicado = dup ? "D" : "";
        guarda(q, {}, i <= 48 ? QVariant(2) : QVariant(5), i <= 12 ? QVariant(1) : QVariant());
    }
    libro.commitTrans();
    // 48 counted QSOs of 2 points, 12 multipliers, 50 QSOs in the list.
    EXPECT_EQ(CalculaTotalPuntos(libro, c, ajustes), (TotalesConcurso{96 * 12 * 50, 12}));
}

// A multiplier belongs to the lowest QSO number, not to the first row stored. Number 1 goes in
// last and still takes the multiplier of 2, leaving 0 for numbers 2 and 3, which have the same
// band and country.
TEST_F(Registro, RepuntuaEnOrdenDeNumero)
{
    opciones({Opcion::CadaBanda, Opcion::CadaPais, Opcion::PaisPorBanda});
    c[69] = "2";
    // Entered out of order: number 2 is stored first.
    guarda(n(2, "DL1ABC", "DL", "14"));
    guarda(n(3, "DL2ABC", "DL", "14"));
    guarda(n(1, "DL3ABC", "DL", "14"));
    std::vector<std::pair<int, int>> avance;
    // Progress is reported once before the first QSO and again after each one, so three QSOs make
    // four calls.
    const ResultadoRepuntuacion r = Repuntua(e(), [&](int h, int t) { avance.emplace_back(h, t); });
    ASSERT_TRUE(r.correcto) << r.error.toStdString();
    EXPECT_EQ(r.qsos, 3);
    EXPECT_EQ(avance, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(columna(1, "Multiplicador").toInt(), 2);
    EXPECT_EQ(columna(1, "MultPais").toString(), "DL");
    EXPECT_EQ(columna(1, "MultNuevo").toString(), "x");
    EXPECT_EQ(columna(2, "Multiplicador").toInt(), 0);
    EXPECT_EQ(columna(2, "MultPais").toString(), "");
    EXPECT_EQ(columna(3, "Multiplicador").toInt(), 0);
    EXPECT_EQ(columna(3, "PuntosRecibidos").toInt(), 2);
    EXPECT_EQ(columna(3, "PuntosEnviados").toInt(), 0);
    // Three QSOs of 2 points make 6, times the multiplier sum of 2.
    EXPECT_EQ(r.totales, (TotalesConcurso{6 * 2, 2}));
}

// A second run writes only rows whose scores differ from the stored ones,
// and a difference of letter case, of Null against a value or of a number
// stored as text is one.
TEST_F(Registro, RepuntuaDeNuevoCorrigeLoQueDifiereAunqueSeaPoco)
{
    opciones({Opcion::CadaBanda, Opcion::CadaPais, Opcion::PaisPorBanda});
    c[69] = "2";
    guarda(n(1, "DL3ABC", "DL", "14"));
    guarda(n(2, "DL1ABC", "DL", "14"));
    guarda(n(3, "F5ABC", "F", "14"));
    // The first run brings the rows to their right scores; the snapshot taken after it is what
    // each later run must restore.
    ASSERT_TRUE(Repuntua(e()).correcto);
    // The typeof columns tell a number from the same number stored as text, which a comparison of
    // values could let pass. The fixed order makes two snapshots comparable row by row.
    const auto fotografia = [&] {
        return libro.rows("SELECT NumeroQso, RsEnviado, RsRecibido, MultPais, MultPrefijo, MultZona, MultReferencia, "
                          "MultNuevo, MultReserva, Multiplicador, PuntosRecibidos, PuntosEnviados, "
                          "typeof(Multiplicador), typeof(MultPais) FROM LibroGuardia ORDER BY NumeroQso");
    };
    const auto antes = fotografia();
    const struct {
        const char *cambio;
    } casos[] = {
        {"UPDATE LibroGuardia SET MultPais = 'dl' WHERE NumeroQso = 1"},
        {"UPDATE LibroGuardia SET MultPais = NULL WHERE NumeroQso = 3"},
        {"UPDATE LibroGuardia SET MultNuevo = 'X' WHERE NumeroQso = 1"},
        {"UPDATE LibroGuardia SET Multiplicador = NULL WHERE NumeroQso = 2"},
        {"UPDATE LibroGuardia SET PuntosRecibidos = 7 WHERE NumeroQso = 2"},
        {"UPDATE LibroGuardia SET MultReserva = 'x' WHERE NumeroQso = 3"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cambio);
        libro.execute(QString::fromLatin1(caso.cambio));
        // Makes sure the change really altered the row; otherwise the check after the re-score
        // would pass without anything having been corrected. Each case starts from the state the
        // previous re-score restored.
        ASSERT_NE(fotografia(), antes);
        ASSERT_TRUE(Repuntua(e()).correcto);
        EXPECT_EQ(fotografia(), antes);
    }
}

// A QSO is checked only against those with a lower number. The two rows numbered 1 do not see each
// other, so both earn the country, and number 2 sees it worked and gets 0.
TEST_F(Registro, NumerosRepetidosNoSeVenEntreSi)
{
    opciones({Opcion::CadaPais});
    guarda(n(1, "DL1ABC", "DL", "14"));
    guarda(n(1, "DL2ABC", "DL", "14"));     // the same number twice: neither is lower
    guarda(n(2, "DL3ABC", "DL", "14"));
    ASSERT_TRUE(Repuntua(e()).correcto);
    // The rowid separates the two rows that share a number, which a lookup by number could not do.
    const auto mult = libro.rows("SELECT Multiplicador FROM LibroGuardia ORDER BY NumeroQso, rowid");
    ASSERT_EQ(mult.size(), 3u);
    EXPECT_EQ(mult[0][0].toInt(), 1);
    EXPECT_EQ(mult[1][0].toInt(), 1);
    EXPECT_EQ(mult[2][0].toInt(), 0);
}

// An empty log is a success with zero QSOs, and even the initial progress call is left out.
TEST_F(Registro, RepuntuaSinQsosNoAvisaProgreso)
{
    bool llamado = false;
    const ResultadoRepuntuacion r = Repuntua(e(), [&](int, int) { llamado = true; });
    EXPECT_TRUE(r.correcto);
    EXPECT_EQ(r.qsos, 0);
    EXPECT_FALSE(llamado);
}

// With both manual options on, a re-score keeps the stored multiplier and points, here 4 and 9,
// and the km. A duplicate is still set to 0, although it was stored with 5 points and a multiplier
// of 3.
TEST_F(Registro, RepuntuaDuplicadosYGestionManual)
{
    opciones({Opcion::CadaBanda});
    Qso dup = n(1, "EA4ABC", "EA", "14");
    dup.duplicado = "D";
    guarda(dup, {}, 5, 3);
    guarda(n(2, "EA4ABD", "EA", "14"), 321.0, 9, 4);
    c.o(Opcion::GestionManualMult) = true;
    c.o(Opcion::GestionManualPuntos) = true;
    ASSERT_TRUE(Repuntua(e()).correcto);
    EXPECT_EQ(columna(1, "Duplicado").toString(), "D");
    EXPECT_EQ(columna(1, "Multiplicador").toInt(), 0);
    EXPECT_EQ(columna(1, "PuntosRecibidos").toInt(), 0);
    EXPECT_EQ(columna(2, "Multiplicador").toInt(), 4);
    EXPECT_EQ(columna(2, "PuntosRecibidos").toInt(), 9);
    EXPECT_EQ(columna(2, "KmDistancia").toDouble(), 321.0);
}

// The cut applies to the reference that is compared and marked, never to the received text in the
// log. The 30 characters of QSO 3 become 4 under CQ-VHF and 20 under RSGB-IOTA.
TEST_F(Registro, RepuntuaCortaReferenciasYConservaElTexto)
{
    opciones({Opcion::Otros, Opcion::OtrosPorBanda});
    nombre("CQ-VHF-SEP");
    Qso a = n(1, "K1ABC", "K", "144");
    a.literal = "JN11";
    Qso b = n(2, "K2ABC", "K", "144");
    b.literal = "JN11CK";
    Qso largo = n(3, "K3ABC", "K", "432");
    largo.literal = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    guarda(a);
    guarda(b);
    guarda(largo);
    ASSERT_TRUE(Repuntua(e()).correcto);
    EXPECT_EQ(columna(2, "LiteralRecibido").toString(), "JN11CK");
    EXPECT_EQ(columna(2, "Multiplicador").toInt(), 0);      // square JN11 worked already
    EXPECT_EQ(columna(3, "MultReferencia").toString(), "ABCD");

    nombre("RSGB-IOTA");
    // The rows were stored under the earlier name, so they have to be moved to the new one for the
    // re-score to find them.
    libro.execute("UPDATE LibroGuardia SET Concurso = 'RSGB-IOTA'");
    ASSERT_TRUE(Repuntua(e()).correcto);
    EXPECT_EQ(columna(3, "MultReferencia").toString(), "ABCDEFGHIJKLMNOPQRST");   // cut to 20
    EXPECT_EQ(columna(3, "LiteralRecibido").toString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
}

// QSOs 1 and 2 have the same station and text and differ only in the hour, yet both count 1.
// Scoring them at one common hour would make the second a repeat.
TEST_F(Registro, RepuntuaUsaLaHoraDeCadaQso)
{
    opciones({Opcion::CadaProv});
    lista("ListaProv", "CodigoProv", "TF", false);
    nombre("LA PALMA ISLA BONITA VHF");
    Qso a = n(1, "EA8AA", "EA8", "144");
    a.literal = "TF";
    a.hora = "16:10";
    Qso b = a;
    b.numero = 2;
    b.hora = "16:40";
    Qso fuera = a;
    fuera.numero = 3;
    fuera.hora = "21:00";
    guarda(a, {}, {}, 9);
    guarda(b);
    guarda(fuera, {}, {}, 9);
    ASSERT_TRUE(Repuntua(e()).correcto);
    // The QSO outside the hours is passed over without a notice to the user.
    EXPECT_TRUE(avisos.avisos.empty());
    EXPECT_EQ(columna(1, "Multiplicador").toInt(), 1);
    EXPECT_EQ(columna(2, "Multiplicador").toInt(), 1);
    EXPECT_EQ(columna(3, "Multiplicador").toInt(), 9);      // out of hours: left as stored
}

// QSO 1 is written before QSO 2 fails, so finding its old 7 again shows that the whole run is
// undone. The stored 7 also matters because unchanged rows are not written: the new score must
// differ for the trigger to fire.
TEST_F(Registro, FalloDeshaceTodaLaRepuntuacion)
{
    opciones({Opcion::CadaPais});
    guarda(n(1, "DL1ABC", "DL", "14"), {}, {}, 7);
    guarda(n(2, "F1ABC", "F", "14"), {}, {}, 7);
    // The second write fails: its row refuses a multiplier.
    libro.execute("CREATE TRIGGER falla BEFORE UPDATE ON LibroGuardia WHEN NEW.NumeroQso = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'prueba'); END");
    const ResultadoRepuntuacion r = Repuntua(e());
    EXPECT_FALSE(r.correcto);
    EXPECT_TRUE(r.error.contains("conserva la puntuación anterior")) << r.error.toStdString();
    EXPECT_EQ(columna(1, "Multiplicador").toInt(), 7);
    EXPECT_EQ(columna(2, "Multiplicador").toInt(), 7);
    // A transaction left open would take in whatever is written to the log next.
    EXPECT_FALSE(libro.inTransaction());
}

} // namespace
} // namespace scoring::pruebas_scoring
