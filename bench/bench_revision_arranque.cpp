// The start's checks of every database it opens (shell::RevisaFicherosArranque:
// the book's four files of a 10,000-QSO book, the register and the six
// shared files), beside SQLite's own quick check of the same files through
// the plain C API, compared by the median of their runs' CPU time (the
// thread's: the machine may be shared) and held to 1.5x of it. The checks
// of a later activation, when no file changed, are shown beside it.
// Each run of one side is followed by an untimed run of the other, so that
// both meet the files, the caches and the machine in the same state.

#include "CarpetaArranque.h"
#include "Comparacion.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kQsos = 10000;
constexpr int kVueltas = 31;

using Datos = bench::CarpetaArranque;

Datos &datos()
{
    static Datos d(kQsos);
    return d;
}

// The start's checks as at its first activation: nothing known of any file.
void revisaAlArrancar(Datos &d)
{
    shell::Sesion s = d.sesion;
    benchmark::DoNotOptimize(shell::RevisaFicherosArranque(s));
}

void BM_RevisionArranque(benchmark::State &state)
{
    Datos &d = datos();
    bench::vueltas(state, [&] { revisaAlArrancar(d); }, [&] { bench::compruebaConSqlite(d); });
}

void BM_QuickCheckSqlite(benchmark::State &state)
{
    Datos &d = datos();
    bench::vueltas(state, [&] { bench::compruebaConSqlite(d); }, [&] { revisaAlArrancar(d); });
}

// A later activation: the files as the first one checked them.
void BM_RevisionSinCambios(benchmark::State &state)
{
    Datos &d = datos();
    shell::Sesion s = d.sesion;
    shell::RevisaFicherosArranque(s);
    bench::vueltas(state, [&] { benchmark::DoNotOptimize(shell::RevisaFicherosArranque(s)); },
                   [&] { bench::compruebaConSqlite(d); });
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
