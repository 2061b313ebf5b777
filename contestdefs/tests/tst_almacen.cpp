// Storing contest definitions: add, modify (with its QSOs following a new
// name or edition), delete, numbering, and every store undone by a failure.

#include "FixturaConcursos.h"

#include "contestlists/TablasListas.h"

using namespace pruebasconcursos;

namespace {

// Runs the functions that store definitions against databases made from the templates, and reads
// the outcome back with BuscaConcurso, LeeControl or a count in SQL. Definitions, their lists and
// the numbering live in concursos, while the QSOs live in libro and refer to a contest by name and
// edition, not by number. A rename therefore has to reach both databases, and a failure has to
// leave both as they were.
class Almacen : public FixturaConcursos {};

// Turns on the province multiplier and its exclusion, so that the tests that need it get rows
// written to ListaProv: one to delete them again, the other to run into its trigger.
contestlists::OpcionesListas conProvincias()
{
    contestlists::OpcionesListas o;
    o.CadaProv = o.ExcluirProv = true;
    o.RecibePuntos = QStringLiteral("SI");
    return o;
}

} // namespace

TEST_F(Almacen, AltaGuardaPorPosicionYLeeIgual)
{
    EditorConcurso ed;
    Concurso c = nuevo(QStringLiteral("CQ-WW-SSB"), QStringLiteral("2026"), &ed);
    // Changed after nuevo has gathered the definition, so these values reach AltaConcurso without
    // passing through the editor's checks.
    c[pPuntosMismoPais] = QStringLiteral("-");
    c[pHorasRepeticion] = QString();
    c.o(Opcion::CadaPais) = true;
    c.subfijo[4] = true;
    contestlists::ListasConcurso l;
    AltaConcurso(concursos, c, {}, l);

    const auto leido = BuscaConcurso(concursos, c.numero());
    ASSERT_TRUE(leido);
    EXPECT_EQ((*leido)[pConcurso], "CQ-WW-SSB");
    EXPECT_EQ((*leido)[pDesdeDia], "01-03-2026");
    EXPECT_EQ((*leido)[pHastaHora], "23:59");
    EXPECT_EQ((*leido)[pPuntosMismoPais], "-1");          // "-" is stored as -1
    EXPECT_EQ((*leido)[pNumeral], "0");                    // a blank number is stored as 0
    EXPECT_EQ((*leido)[pPrimeraBanda + 1], "SI");
    // A new definition leaves this band's box blank, yet it comes back as "NO".
    EXPECT_EQ((*leido)[pPrimeraBanda], "NO");
    EXPECT_EQ((*leido)[posicionModo(4)], "SI");
    EXPECT_EQ((*leido)[posicionModo(12)], "NO");           // position 126
    EXPECT_TRUE(leido->o(Opcion::CadaPais));
    EXPECT_TRUE(leido->subfijo[4]);
    EXPECT_EQ(leido->campos().size(), 132);
    // Fields are found by position, so an empty one keeps its place among the 132; dropping it
    // would shift the fields that follow.
    EXPECT_TRUE(leido->campos()[100].isEmpty());

    const ControlConcursos control = LeeControl(concursos);
    EXPECT_EQ(control.UltimoConcurso, 1);                  // numbered from UltimoConcurso 0
    EXPECT_EQ(control.ConcursoActivo, 1);
}

TEST_F(Almacen, NombreYEdicionIgualesSeDetectanSinDistinguirMayusculas)
{
    const qint64 n = alta(QStringLiteral("URE-HF"), QStringLiteral("2026"));
    EXPECT_TRUE(ExisteConcursoEdicion(concursos, QStringLiteral("ure-hf"), QStringLiteral("2026")));
    EXPECT_FALSE(ExisteConcursoEdicion(concursos, QStringLiteral("URE-HF"), QStringLiteral("2025")));
    // The contest itself does not count against a change of its own name.
    EXPECT_FALSE(ExisteConcursoEdicion(concursos, QStringLiteral("ure-hf"), QStringLiteral("2026"), n));
    // Later means strictly later: with only 2026 stored, asking from 2025 finds it and asking from
    // 2026 does not.
    EXPECT_TRUE(ExisteEdicionPosterior(concursos, QStringLiteral("URE-HF"), QStringLiteral("2025")));
    EXPECT_FALSE(ExisteEdicionPosterior(concursos, QStringLiteral("URE-HF"), QStringLiteral("2026")));
}

// B is number 2, the highest. After its deletion UltimoConcurso must still be 2 so that C gets 3;
// numbering from the highest row left would hand out 2 again.
TEST_F(Almacen, BorrarElMasAltoNoBajaLaNumeracion)
{
    alta(QStringLiteral("A"), QStringLiteral("2026"));
    const qint64 dos = alta(QStringLiteral("B"), QStringLiteral("2026"));
    qso(QStringLiteral("B"), QStringLiteral("2026"), 1);
    contestlists::ListasConcurso l;
    l.ListaProv = {"M"};
    l.ListaExProv = {"SI"};
    contestlists::GrabaListas(concursos, dos, conProvincias(), l);
    concursos.execute(QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden) VALUES (?)"), {dos});

    BorraConcurso(concursos, dos);
    EXPECT_FALSE(BuscaConcurso(concursos, dos));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ListaProv WHERE NumeroOrden = ?"), {dos}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo WHERE NumeroOrden = ?"), {dos}), 0);
    // The QSO logged under B outlives its contest: BorraConcurso receives only the contests
    // database.
    EXPECT_EQ(cuentaLibro(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Concurso = 'B'")), 1);
    EXPECT_EQ(LeeControl(concursos).UltimoConcurso, 2);
    // No contest is active after the deletion, although A is still stored.
    EXPECT_EQ(LeeControl(concursos).ConcursoActivo, 0);
    EXPECT_EQ(alta(QStringLiteral("C"), QStringLiteral("2026")), 3);
}

TEST_F(Almacen, CambiarNombreOEdicionMueveSoloLosQsosDeEsaEdicion)
{
    struct Caso {
        const char *nombre;
        const char *edicion;
    };
    // A new name, a new edition, both.
    for (const Caso &k : {Caso{"URE-VHF", "2026"}, Caso{"URE-HF", "2027"}, Caso{"URE-VHF", "2027"}}) {
        SCOPED_TRACE(k.nombre + std::string(" ") + k.edicion);
        // Each round starts with no QSOs and no definitions, so the counts below belong to the
        // current case alone.
        libro.execute(QStringLiteral("DELETE FROM LibroGuardia"));
        concursos.execute(QStringLiteral("DELETE FROM Concursos"));
        const qint64 n = alta(QStringLiteral("URE-HF"), QStringLiteral("2026"));
        qso(QStringLiteral("URE-HF"), QStringLiteral("2026"), 1);
        qso(QStringLiteral("URE-HF"), QStringLiteral("2026"), 2);
        // This QSO has the old name but another edition. An update that matched by name alone
        // would carry it along, and the counts would be 3 and 0 instead of 2 and 1.
        qso(QStringLiteral("URE-HF"), QStringLiteral("2025"), 3);

        const Concurso antes = *BuscaConcurso(concursos, n);
        Concurso despues = antes;
        despues[pConcurso] = QString::fromLatin1(k.nombre);
        despues[pEdicion] = QString::fromLatin1(k.edicion);
        contestlists::ListasConcurso l;
        ModificaConcurso(concursos, libro, antes, despues, true, {}, l);

        EXPECT_EQ(cuentaLibro(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Concurso = ? AND Edicion = ?"),
                              {despues[pConcurso], despues[pEdicion]}),
                  2);
        EXPECT_EQ(cuentaLibro(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Concurso = 'URE-HF' AND "
                                             "Edicion = '2025'")),
                  1);
        EXPECT_EQ((*BuscaConcurso(concursos, n))[pEdicion], despues[pEdicion]);
    }
}

TEST_F(Almacen, ModificarSinTocarElNumeralRespetaElQueReservoElRegistro)
{
    const qint64 n = alta(QStringLiteral("URE-HF"), QStringLiteral("2026"));
    const Concurso antes = *BuscaConcurso(concursos, n);
    // The open log reserved serials since the editor read the row.
    concursos.execute(QStringLiteral("UPDATE Concursos SET Numeral = 57 WHERE NumeroOrden = ?"), {n});
    Concurso despues = antes;
    despues[pModoTrabajo] = QStringLiteral("CW");
    contestlists::ListasConcurso l;
    // The false says that the serial was not edited. despues still carries the "0" read before the
    // log moved on, and writing it would hand out serials 1 to 57 again; the mode is written all
    // the same.
    ModificaConcurso(concursos, libro, antes, despues, false, {}, l);
    EXPECT_EQ((*BuscaConcurso(concursos, n))[pNumeral], "57");
    EXPECT_EQ((*BuscaConcurso(concursos, n))[pModoTrabajo], "CW");
    // Changed by the operator: written.
    despues[pNumeral] = QStringLiteral("10");
    // With true, the value in despues wins even though 10 is lower than the 57 in the row.
    ModificaConcurso(concursos, libro, antes, despues, true, {}, l);
    EXPECT_EQ((*BuscaConcurso(concursos, n))[pNumeral], "10");
}

TEST_F(Almacen, UnFalloAlGrabarLasListasNoDejaNada)
{
    const qint64 uno = alta(QStringLiteral("A"), QStringLiteral("2026"));
    qso(QStringLiteral("A"), QStringLiteral("2026"), 1);
    // ABORT undoes just the failing INSERT and keeps earlier statements of the same transaction,
    // so the definition row and the new number are gone only if the store function rolls back the
    // rest.
    concursos.executeScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ListaProv "
                                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;"));
    contestlists::ListasConcurso l;
    l.ListaProv = {"M"};
    l.ListaExProv = {""};

    // Add.
    Concurso c = nuevo(QStringLiteral("B"), QStringLiteral("2026"));
    EXPECT_THROW(AltaConcurso(concursos, c, conProvincias(), l), db::Error);
    EXPECT_FALSE(BuscaConcurso(concursos, c.numero()));
    EXPECT_EQ(LeeControl(concursos).UltimoConcurso, 1);
    // The caller's lists also survive the failure, and the same l serves for the next attempt.
    EXPECT_EQ(l.ListaProv, QStringList{"M"});

    // Modify with a rename: neither the row nor the QSOs change.
    const Concurso antes = *BuscaConcurso(concursos, uno);
    Concurso despues = antes;
    despues[pConcurso] = QStringLiteral("Z");
    // The failure happens in concursos, but the rename also concerns libro, a separate database.
    // Both must still say "A", or the QSOs would no longer match their contest.
    EXPECT_THROW(ModificaConcurso(concursos, libro, antes, despues, true, conProvincias(), l), db::Error);
    EXPECT_EQ((*BuscaConcurso(concursos, uno))[pConcurso], "A");
    EXPECT_EQ(cuentaLibro(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Concurso = 'A'")), 1);

    // Delete.
    concursos.executeScript(QStringLiteral("CREATE TRIGGER falla2 BEFORE DELETE ON ListaEspeciales "
                                           "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END;"));
    // A delete trigger fires once per deleted row, so without this row falla2 would not run and
    // the deletion would succeed.
    concursos.execute(QStringLiteral("INSERT INTO ListaEspeciales (NumeroOrden, Estacion) VALUES (?, 'EA4URE')"), {uno});
    EXPECT_THROW(BorraConcurso(concursos, uno), db::Error);
    EXPECT_TRUE(BuscaConcurso(concursos, uno));
    EXPECT_EQ(LeeControl(concursos).ConcursoActivo, 1);
}
