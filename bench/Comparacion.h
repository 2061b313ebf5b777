#pragma once
// Each benchmark runs beside a minimal reference doing the same work in the
// same binary; after the runs this prints both times and their ratio, with
// the ratio the project holds the benchmark to.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The calling thread's CPU time in ms, system calls included.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median of several runs' times, steadier than their mean on a shared
// machine.
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each side timed alone (the thread's CPU time), the other side run untimed
// after it, so that both meet the machine, its caches and the allocator in
// the same state; the median of the runs is the figure compared.
template <typename F, typename G>
void vueltas(benchmark::State &state, F &&medida, G &&otra)
{
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        medida();
        ms.push_back(cpuMs() - t0);
        otra();
    }
    state.counters["p50_ms"] = mediana(ms);
}

struct Par {
    std::string medido;     // benchmark through the program's code
    std::string referencia; // the minimal reference
    double objetivo;        // highest ratio allowed (0: only shown)
};

class InformeComparado : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.aggregate_name.empty()) {
                // A benchmark that times single operations gives their median;
                // one that times edges against deadlines, the 99th percentile
                // of their lateness.
                auto p50 = r.counters.find("p50_ms");
                if (p50 == r.counters.end())
                    p50 = r.counters.find("p99_ms");
                tiempos_[r.run_name.function_name] =
                    p50 != r.counters.end()
                        ? double(p50->second)
                        : r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            }
    }

    // Milliseconds of CPU per iteration (the machine may be shared: wall time
    // would count the waits for other programs), or the figure a benchmark
    // gives itself: the median of its operations (p50_ms), or the 99th
    // percentile of a timing error (p99_ms).
    double ms(const std::string &nombre) const
    {
        auto it = tiempos_.find(nombre);
        return it == tiempos_.end() ? -1 : it->second;
    }

    // Prints one line per pair; false when a measured pair misses its target.
    bool imprime(const std::vector<Par> &pares) const
    {
        bool bien = true;
        std::printf("\n%-34s %12s %12s %8s %9s\n", "comparación (CPU)", "medido ms", "referencia", "razón", "objetivo");
        for (const Par &p : pares) {
            const double a = ms(p.medido), b = ms(p.referencia);
            if (a < 0 || b <= 0)
                continue;
            const double razon = a / b;
            const bool cumple = p.objetivo <= 0 || razon <= p.objetivo;
            bien = bien && cumple;
            if (p.objetivo > 0)
                std::printf("%-34s %12.2f %12.2f %7.2fx %8s%s\n", p.medido.c_str(), a, b, razon,
                            ("<=" + fmt(p.objetivo) + "x").c_str(), cumple ? "" : "  NO CUMPLE");
            else
                std::printf("%-34s %12.2f %12.2f %7.2fx\n", p.medido.c_str(), a, b, razon);
        }
        return bien;
    }

private:
    static std::string fmt(double v)
    {
        char b[16];
        std::snprintf(b, sizeof b, "%.1f", v);
        return b;
    }
    std::map<std::string, double> tiempos_;
};

// Runs the benchmarks chosen on the command line and prints the comparisons.
inline int ejecuta(int argc, char **argv, const std::vector<Par> &pares)
{
    benchmark::Initialize(&argc, argv);
    InformeComparado informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.imprime(pares);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
