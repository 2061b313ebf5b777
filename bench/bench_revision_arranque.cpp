// The start's checks of every database it opens (shell::RevisaFicherosArranque:
// the book's four files of a 10,000-QSO book, the register and the six
// shared files), beside SQLite's own quick check of the same files through
// the plain C API, compared by the median of their runs' CPU time (the
// thread's: the machine may be shared) and held to 1.5x of it. The checks
// of a later activation, when no file changed, are shown beside it.
// Each run of one side is followed by an untimed run of the other, so that
// both meet the files, the caches and the machine in the same state.

#include "Comparacion.h"
#include "LibroSintetico.h"

#include "shell/FicherosDanados.h"
#include "shell/RegistroLibros.h"
#include "shell/Sesion.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kQsos = 10000;
constexpr int kVueltas = 31;

struct Datos {
    QTemporaryDir dir;
    shell::Sesion sesion;
    QStringList ficheros;

    Datos()
    {
        db::instalaFaltantes(dir.path());
        sesion.rutas = shell::rutasLibro(dir.path(), QStringLiteral("EA4ZZ"));
        sintetico::copiaPlantillas({{QStringLiteral("KzLXX01"), sesion.rutas.RutaLibro},
                                    {QStringLiteral("KzPXX02"), sesion.rutas.RutaPaises},
                                    {QStringLiteral("KzDXX03"), sesion.rutas.RutaDiplomas},
                                    {QStringLiteral("KzCXX04"), sesion.rutas.RutaConcursos}});
        shell::CreaBaseLibrosGuardia(sesion.rutas);
        db::Database b = db::Database::open(sesion.rutas.RutaLibro);
        b.beginTrans();
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator) VALUES ('EA4ZZ', 'IN80DK')"));
        for (int i = 0; i < kQsos; ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "Notas) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {i + 1, QDateTime(QDate(2015, 1, 1).addDays(i / 8), QTime()),
                       QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                       sintetico::indicativo(i), sintetico::banda(i), sintetico::modo(i),
                       i % 3 ? QVariant() : QStringLiteral("QSL vía buró, tarjeta %1").arg(i)});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?, LibroPrincipal = 'EA4ZZ'"), {kQsos});
        b.commitTrans();
        b.close();
        shell::GuardaLibroActual(sesion.rutas.registro(), QStringLiteral("EA4ZZ"));
        shell::RegistraLibroGuardia(sesion.rutas, QStringLiteral("EA4ZZ"));
        for (const shell::FicheroArranque &f : shell::FicherosArranque(sesion.rutas))
            ficheros << f.ruta;
        // A damaged file would time another path: every one passes.
        shell::Sesion s = sesion;
        if (!shell::RevisaFicherosArranque(s).empty()) {
            std::fprintf(stderr, "los ficheros de la prueba están dañados\n");
            std::exit(1);
        }
    }
};

Datos &datos()
{
    static Datos d;
    return d;
}

// The start's checks as at its first activation: nothing known of any file.
void revisaAlArrancar(Datos &d)
{
    shell::Sesion s = d.sesion;
    benchmark::DoNotOptimize(shell::RevisaFicherosArranque(s));
}

// SQLite's own quick check of each file: the bare reference.
void compruebaConSqlite(Datos &d)
{
    for (const QString &f : d.ficheros) {
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(f).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            == SQLITE_OK) {
            sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
    }
}

void BM_RevisionArranque(benchmark::State &state)
{
    Datos &d = datos();
    bench::vueltas(state, [&] { revisaAlArrancar(d); }, [&] { compruebaConSqlite(d); });
}

void BM_QuickCheckSqlite(benchmark::State &state)
{
    Datos &d = datos();
    bench::vueltas(state, [&] { compruebaConSqlite(d); }, [&] { revisaAlArrancar(d); });
}

// A later activation: the files as the first one checked them.
void BM_RevisionSinCambios(benchmark::State &state)
{
    Datos &d = datos();
    shell::Sesion s = d.sesion;
    shell::RevisaFicherosArranque(s);
    bench::vueltas(state, [&] { benchmark::DoNotOptimize(shell::RevisaFicherosArranque(s)); },
                   [&] { compruebaConSqlite(d); });
}

} // namespace

BENCHMARK(BM_RevisionArranque)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_QuickCheckSqlite)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_RevisionSinCambios)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_RevisionArranque", "BM_QuickCheckSqlite", 1.5},
                           {"BM_RevisionSinCambios", "BM_QuickCheckSqlite", 0}});
}
