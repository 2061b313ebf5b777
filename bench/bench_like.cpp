// Jet's Like on a pattern full of stars against the reference of a plain
// prefix pattern, on the same 40-character text: the ratio stays small
// because the matcher walks all pattern positions at once.

#include "platform/db/Like.h"

#include <benchmark/benchmark.h>

namespace {

const QString kTexto(40, QLatin1Char('a'));

void BM_LikePrefijo(benchmark::State &state)
{
    const QString patron = QStringLiteral("aaaa*");
    for (auto _ : state)
        benchmark::DoNotOptimize(db::like(kTexto, patron));
}
BENCHMARK(BM_LikePrefijo);

void BM_LikeMuchasEstrellas(benchmark::State &state)
{
    const QString patron = QStringLiteral("*a*a*a*a*a*a*b");
    for (auto _ : state)
        benchmark::DoNotOptimize(db::like(kTexto, patron));
}
BENCHMARK(BM_LikeMuchasEstrellas);

} // namespace

BENCHMARK_MAIN();
