// The start's whole work on the files of a book, as its first activation
// does it: the checks of every file it opens (shell::RevisaFicherosArranque),
// then the schema steps of the first-activation list and of the
// every-activation list, on a data folder whose book holds 10,000 QSOs and
// on one whose book holds 150,000; beside SQLite's own quick check of the
// same files through the plain C API. Compared by the median of their runs'
// CPU time (the thread's: the machine may be shared) and held to 2x of it.
// Each run of one side is followed by an untimed run of the other, so that
// both meet the files, the caches and the machine in the same state.

#include "Comparacion.h"
#include "LibroSintetico.h"

#include "shell/Arranque.h"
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
#include <memory>

namespace {

constexpr int kVueltas = 21;

struct Datos {
    QTemporaryDir dir;
    shell::Sesion sesion;
    QStringList ficheros;

    explicit Datos(int qsos)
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
        for (int i = 0; i < qsos; ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "Notas) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {i + 1, QDateTime(QDate(2015, 1, 1).addDays(i / 8), QTime()),
                       QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                       sintetico::indicativo(i), sintetico::banda(i), sintetico::modo(i),
                       i % 3 ? QVariant() : QStringLiteral("QSL vía buró, tarjeta %1").arg(i)});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?, LibroPrincipal = 'EA4ZZ'"), {qsos});
        b.commitTrans();
        b.close();
        shell::GuardaLibroActual(sesion.rutas.registro(), QStringLiteral("EA4ZZ"));
        shell::RegistraLibroGuardia(sesion.rutas, QStringLiteral("EA4ZZ"));
        for (const shell::FicheroArranque &f : shell::FicherosArranque(sesion.rutas))
            ficheros << f.ruta;
        // A damaged file, or a step with work, would time another path:
        // the start finds every file sound and every step done.
        shell::Sesion s = sesion;
        if (!shell::RevisaFicherosArranque(s).empty()) {
            std::fprintf(stderr, "los ficheros de la prueba están dañados\n");
            std::exit(1);
        }
        shell::ejecutaPrimeraActivacion(s, {});
        shell::ejecutaCadaActivacion(s, {});
        const shell::ResultadoPasos otra = shell::ejecutaPrimeraActivacion(s, {});
        if (!otra.aplicados.isEmpty() || !otra.fallos.empty()) {
            std::fprintf(stderr, "un paso tiene trabajo en cada arranque: %s\n",
                         qPrintable(otra.aplicados.join(QStringLiteral(", ")) + otra.resumenFallos()));
            std::exit(1);
        }
    }
};

Datos &datos(int qsos)
{
    static std::unique_ptr<Datos> d10, d150;
    std::unique_ptr<Datos> &d = qsos == 10000 ? d10 : d150;
    if (!d)
        d = std::make_unique<Datos>(qsos);
    return *d;
}

// The start as its first activation does it: nothing known of any file.
void arranca(Datos &d)
{
    shell::Sesion s = d.sesion;
    benchmark::DoNotOptimize(shell::RevisaFicherosArranque(s));
    benchmark::DoNotOptimize(shell::ejecutaPrimeraActivacion(s, {}));
    benchmark::DoNotOptimize(shell::ejecutaCadaActivacion(s, {}));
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

void BM_ArranqueLibro10000(benchmark::State &state)
{
    Datos &d = datos(10000);
    bench::vueltas(state, [&] { arranca(d); }, [&] { compruebaConSqlite(d); });
}

void BM_QuickCheck10000(benchmark::State &state)
{
    Datos &d = datos(10000);
    bench::vueltas(state, [&] { compruebaConSqlite(d); }, [&] { arranca(d); });
}

void BM_ArranqueLibro150000(benchmark::State &state)
{
    Datos &d = datos(150000);
    bench::vueltas(state, [&] { arranca(d); }, [&] { compruebaConSqlite(d); });
}

void BM_QuickCheck150000(benchmark::State &state)
{
    Datos &d = datos(150000);
    bench::vueltas(state, [&] { compruebaConSqlite(d); }, [&] { arranca(d); });
}

} // namespace

BENCHMARK(BM_ArranqueLibro10000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_QuickCheck10000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_ArranqueLibro150000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_QuickCheck150000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_ArranqueLibro10000", "BM_QuickCheck10000", 2.0},
                           {"BM_ArranqueLibro150000", "BM_QuickCheck150000", 2.0}});
}
