// The yearly roll-over with this year fixed at 2026: a table of catalogues
// before and after, and a second run that changes nothing.

#include "FixturaConcursos.h"

#include "contestdefs/RenovacionEdiciones.h"
#include "contestlists/TablasListas.h"

using namespace pruebasconcursos;

namespace {

// Adds helpers to the shared fixture: one seeds a contest edition together with its dependent
// rows, one runs the roll-over, and two read the outcome back as text lines or as a row count. The
// tests work on two databases, concursos for the definitions and libro for the log, because a
// logged QSO decides whether an old edition is copied or merely moved or deleted.
class Renovacion : public FixturaConcursos {
public:
    // Returns the order number given by alta, and the rows added here hang from that number. They
    // come to four: two in ListaProv, one in ListaEspeciales and one in ResumenCabrillo. The tests
    // below rely on that total of 4.
    qint64 fila(const QString &nombre, const QString &edicion)
    {
        const qint64 n = alta(nombre, edicion);
        // Lists and settings rows that must travel with a copy or go with a delete.
        contestlists::ListasConcurso l;
        // Codes and marks are parallel lists: "M" pairs with the blank mark and "B" with "SI", so
        // a copy has to keep both a marked and an unmarked row.
        l.ListaProv = {"M", "B"};
        l.ListaExProv = {"", "SI"};
        l.ListaEstEsp = {"EA4URE"};
        l.ListaPreEsp = l.ListaDistEsp = l.ListaProvEsp = l.ListaBandaEsp = l.ListaPuntosRefEsp = {"*"};
        l.ListaPuntosEsp = {"3"};
        contestlists::OpcionesListas o;
        o.CadaProv = o.ExcluirProv = true;
        o.RecibePuntos = QStringLiteral("SI");
        contestlists::GrabaListas(concursos, n, o, l);
        // Written with plain SQL because this table is not among the lists handed to GrabaListas.
        concursos.execute(QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso) VALUES (?, ?)"),
                          {n, nombre});
        return n;
    }
    // "name edition number" of every definition, in stored order.
    QStringList catalogo()
    {
        QStringList l;
        // Rowid order puts a fresh copy after the rows already there. A NULL name or an empty
        // edition turns into empty text, which leaves a leading space or two spaces in a row in
        // the expected lines.
        for (const auto &f : concursos.rows(QStringLiteral("SELECT Concurso, Edicion, NumeroOrden FROM Concursos ORDER BY rowid")))
            l << QStringLiteral("%1 %2 %3").arg(f[0].toString(), f[1].toString(), f[2].toString());
        return l;
    }
    int filasDe(qint64 n)
    {
        int total = 0;
        // A table name cannot be a bound parameter in SQL, so it is put into the text, while the
        // number is bound.
        for (const char *t : {"ListaProv", "ListaEspeciales", "ResumenCabrillo"})
            total += cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroOrden = ?").arg(QLatin1String(t)), {n});
        return total;
    }
    // The year is passed in as text, so the results do not depend on the clock.
    ResultadoRenovacion renueva() { return RenuevaEdicionesConcursos(concursos, libro, QStringLiteral("2026")); }
};

} // namespace

// Runs the cases on one fixture object, emptying the tables and resetting the counter before each,
// so the expected order numbers start at 1 again.
TEST_F(Renovacion, TablaDeCasos)
{
    struct Caso {
        const char *que;
        // The fixture arrives as a parameter, which lets the case table hold lambdas without
        // captures.
        std::function<void(Renovacion &)> prepara;
        QStringList despues;
    };
    const std::vector<Caso> casos = {
        {"edición anterior con QSO: copia con número nuevo",
         [](Renovacion &f) { f.fila("A", "2025"); f.qso("A", "2025", 1); },
         {"A 2025 1", "A 2026 2"}},
        {"dos ediciones con QSO: sólo la última se copia",
         [](Renovacion &f) {
             // Both editions have QSOs, yet the result has a single new row: 2024 and 2025 stay
             // and the copy takes the next number, 3.
             f.fila("A", "2024"); f.fila("A", "2025");
             f.qso("A", "2024", 1); f.qso("A", "2025", 2);
         },
         {"A 2024 1", "A 2025 2", "A 2026 3"}},
        {"sin QSO y sin edición de este año: pasa a este año",
         [](Renovacion &f) { f.fila("A", "2025"); },
         {"A 2026 1"}},
        {"sin QSO y con edición de este año: se borra",
         [](Renovacion &f) { f.fila("A", "2025"); f.fila("A", "2026"); },
         {"A 2026 2"}},
        {"ACT- nunca se renueva; act- sí",
         [](Renovacion &f) { f.fila("ACT-EA", "2020"); f.fila("act-ea", "2020"); },
         {"ACT-EA 2020 1", "act-ea 2026 2"}},
        {"99 no es menor que 2026 como texto; 2025B sí",
         [](Renovacion &f) { f.fila("A", "99"); f.fila("B", "2025B"); },
         {"A 99 1", "B 2026 2"}},
        {"los QSO de otra edición no cuentan",
         [](Renovacion &f) { f.fila("A", "2025"); f.qso("A", "2024", 1); },
         {"A 2026 1"}},
        {"nombre o edición vacíos se saltan",
         [](Renovacion &f) {
             f.fila("A", "2025");
             // The edition is blanked after fila has created the row, and the next row is inserted
             // directly with a NULL name. Both must come through untouched: "A  1" has nothing
             // between its two spaces, and " 2020 2" starts with the missing name.
             f.concursos.execute(QStringLiteral("UPDATE Concursos SET Edicion = '' WHERE NumeroOrden = 1"));
             f.concursos.execute(QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (2, NULL, '2020')"));
         },
         {"A  1", " 2020 2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // The dependent tables are emptied too, because numbers are reused between cases and
        // leftover rows would attach themselves to the next contest with the same number.
        for (const char *t : {"Concursos", "ListaProv", "ListaEspeciales", "ResumenCabrillo"})
            concursos.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        concursos.execute(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 0, ConcursoActivo = 0"));
        // Leftover QSOs would turn a later "no QSO" case into a copy.
        libro.execute(QStringLiteral("DELETE FROM LibroGuardia"));
        c.prepara(*this);
        const ResultadoRenovacion r = renueva();
        EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.join('\n').toStdString();
        EXPECT_EQ(catalogo(), c.despues);
        // A second run the same year changes nothing.
        const ResultadoRenovacion otra = renueva();
        // In the copy cases the old edition still has its QSOs on this second run, so it is the
        // presence of the 2026 edition that prevents another copy.
        EXPECT_TRUE(otra.copiados.isEmpty() && otra.movidos.isEmpty() && otra.borrados.isEmpty());
        EXPECT_EQ(catalogo(), c.despues);
    }
}

// Follows the numbers 1 (A 2025, with a QSO), 2 (B 2025, no QSO) and 3 (B 2026). The roll-over
// copies 1 to 4 and deletes 2, since B already has this year's edition.
TEST_F(Renovacion, LaCopiaLlevaSusFilasYLaBorradaLasPierde)
{
    const qint64 viejo = fila("A", "2025");
    concursos.execute(QStringLiteral("UPDATE Concursos SET Numeral = 41, PuntosMismoPais = -1, CadaPais = 1 "
                                     "WHERE NumeroOrden = ?"),
                      {viejo});
    qso("A", "2025", 1);
    const qint64 otro = fila("B", "2025");
    const qint64 actual = fila("B", "2026");
    renueva();

    const auto copia = BuscaConcurso(concursos, 4);
    // ASSERT rather than EXPECT, because the lines below dereference the copy.
    ASSERT_TRUE(copia);
    const Concurso original = *BuscaConcurso(concursos, viejo);
    EXPECT_EQ((*copia)[pEdicion], "2026");
    // The edition is checked on its own above, as it has to differ; from position 3 on, the text
    // positions must match the source.
    for (int i = 3; i < kPosiciones; ++i) {
        if (esPosicionTexto(i)) {
            EXPECT_EQ((*copia)[i], original[i]) << "posición " << i;
        }
    }
    EXPECT_EQ(copia->opcion, original.opcion);
    EXPECT_EQ(contestlists::CargaListas(concursos, 4), contestlists::CargaListas(concursos, viejo));
    // Equal counts under both numbers show that the rows were duplicated and not taken away from
    // the old edition.
    EXPECT_EQ(filasDe(4), filasDe(viejo));
    EXPECT_EQ(LeeControl(concursos).UltimoConcurso, 4);

    EXPECT_FALSE(BuscaConcurso(concursos, otro));
    EXPECT_EQ(filasDe(otro), 0);
    EXPECT_EQ(filasDe(actual), 4);

    // A moved edition keeps its number and rows and gets the year's dates.
    concursos.execute(QStringLiteral("DELETE FROM Concursos WHERE NumeroOrden = ?"), {actual});
    // C has neither QSOs nor a 2026 edition, so it is renewed in place under the same number.
    const qint64 movido = fila("C", "2024");
    renueva();
    const auto c = BuscaConcurso(concursos, movido);
    EXPECT_EQ((*c)[pEdicion], "2026");
    EXPECT_EQ((*c)[pDesdeDia], "01-01-2026");
    EXPECT_EQ((*c)[pHastaDia], "01-01-2027");
    EXPECT_EQ((*c)[pDesdeHora], "00:00");
    EXPECT_EQ(filasDe(movido), 4);
}

TEST_F(Renovacion, UnaCopiaQueFallaNoDejaNadaYSeInforma)
{
    fila("A", "2025");
    qso("A", "2025", 1);
    // Created after fila, which itself inserts into ListaEspeciales and would be stopped by the
    // trigger.
    concursos.executeScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ListaEspeciales "
                                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;"));
    const ResultadoRenovacion r = renueva();
    ASSERT_EQ(r.fallos.size(), 1);
    EXPECT_TRUE(r.fallos[0].startsWith("A 2025")) << r.fallos[0].toStdString();
    // One definition, the counter still at 1 and the two ListaProv rows of the source: whatever
    // the copy had written before the abort is undone, the number it took included.
    EXPECT_EQ(catalogo(), QStringList{"A 2025 1"});
    EXPECT_EQ(LeeControl(concursos).UltimoConcurso, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ListaProv")), 2);
}
