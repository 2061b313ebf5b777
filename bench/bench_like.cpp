// Jet's Like on a pattern full of stars, beside a plain wildcard matcher of
// literals and stars doing the same whole-string, case-insensitive match on
// the same 40-character text. Both go back only to the last star on a
// mismatch; what Like adds is compiling the pattern and Jet's other steps
// (?, #, [...]).

#include "Comparacion.h"
#include "platform/db/Like.h"

#include <benchmark/benchmark.h>

namespace {

const QString kTexto(40, QLatin1Char('a'));
const QString kEstrellas = QStringLiteral("*a*a*a*a*a*a*b");
constexpr int kVeces = 10000;

// The classic two-finger wildcard match: on a mismatch, go back to the last
// star and let it take one character more.
bool comodines(const QString &t, const QString &p)
{
    qsizetype i = 0, j = 0, estrella = -1, marca = 0;
    while (i < t.size()) {
        if (j < p.size() && p[j] != QLatin1Char('*') && p[j].toCaseFolded() == t[i].toCaseFolded()) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == QLatin1Char('*')) {
            estrella = j++;
            marca = i;
        } else if (estrella >= 0) {
            j = estrella + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == QLatin1Char('*'))
        ++j;
    return j == p.size();
}

void BM_LikePrefijo(benchmark::State &state)
{
    const QString patron = QStringLiteral("aaaa*");
    for (auto _ : state)
        for (int k = 0; k < kVeces; ++k)
            benchmark::DoNotOptimize(db::like(kTexto, patron));
}
BENCHMARK(BM_LikePrefijo)->Unit(benchmark::kMillisecond);

void BM_LikeMuchasEstrellas(benchmark::State &state)
{
    for (auto _ : state)
        for (int k = 0; k < kVeces; ++k)
            benchmark::DoNotOptimize(db::like(kTexto, kEstrellas));
}
BENCHMARK(BM_LikeMuchasEstrellas)->Unit(benchmark::kMillisecond);

void BM_ReferenciaComodines(benchmark::State &state)
{
    if (comodines(kTexto, kEstrellas) != db::like(kTexto, kEstrellas)
        || !comodines(kTexto, QStringLiteral("aaaa*"))) {
        state.SkipWithError("la referencia no da lo mismo que Like");
        return;
    }
    for (auto _ : state)
        for (int k = 0; k < kVeces; ++k)
            benchmark::DoNotOptimize(comodines(kTexto, kEstrellas));
}
BENCHMARK(BM_ReferenciaComodines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Many stars beside the plain matcher on the same pattern; the prefix
    // pattern through Like is shown beside it for scale.
    return bench::ejecuta(argc, argv,
                          {{"BM_LikeMuchasEstrellas", "BM_ReferenciaComodines", 3.0},
                           {"BM_LikeMuchasEstrellas", "BM_LikePrefijo", 0}});
}
