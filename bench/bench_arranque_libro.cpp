// The start's whole work on the files of a book, as its first activation
// does it: the checks of every file it opens (shell::RevisaFicherosArranque),
// then the schema steps of the first-activation list and of the
// every-activation list, on a data folder whose book holds 10,000 QSOs and
// on one whose book holds 150,000; beside SQLite's own quick check of the
// same files through the plain C API. Compared by the median of their runs'
// CPU time (the thread's: the machine may be shared) and held to 2x of it.
// Each run of one side is followed by an untimed run of the other, so that
// both meet the files, the caches and the machine in the same state.

#include "CarpetaArranque.h"
#include "Comparacion.h"

#include "shell/Arranque.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kVueltas = 21;

// The folder of the start's benchmarks, and the schema steps found with
// nothing to do, so that the run times the start of a book in use.
struct Datos : bench::CarpetaArranque {
    explicit Datos(int qsos) : CarpetaArranque(qsos)
    {
        // A step with work would time another path: every step is done.
        shell::Sesion s = sesion;
        shell::RevisaFicherosArranque(s);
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

void BM_ArranqueLibro10000(benchmark::State &state)
{
    Datos &d = datos(10000);
    bench::vueltas(state, [&] { arranca(d); }, [&] { bench::compruebaConSqlite(d); });
}

void BM_QuickCheck10000(benchmark::State &state)
{
    Datos &d = datos(10000);
    bench::vueltas(state, [&] { bench::compruebaConSqlite(d); }, [&] { arranca(d); });
}

void BM_ArranqueLibro150000(benchmark::State &state)
{
    Datos &d = datos(150000);
    bench::vueltas(state, [&] { arranca(d); }, [&] { bench::compruebaConSqlite(d); });
}

void BM_QuickCheck150000(benchmark::State &state)
{
    Datos &d = datos(150000);
    bench::vueltas(state, [&] { bench::compruebaConSqlite(d); }, [&] { arranca(d); });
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
