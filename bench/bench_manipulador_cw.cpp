// The keying thread against real time: 500 edges at 60 PPM (19.79 ms units)
// on a line that notes when each edge came, each compared with its absolute
// deadline. Beside it, the minimal reference: a bare loop of
// clock_nanosleep(TIMER_ABSTIME) on the same deadlines, on a thread set up
// as the keying thread is. Reported: median, p99 and worst edge error and
// the end drift (microseconds) of both, and the ratio of the engine's p99 to
// the reference's. Held to: p99 under 500 us and end drift under 1000 us.

#include "keying/LineaLlave.h"
#include "keying/MotorMorse.h"
#include "keying/TablaMorse.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kFlancos = 500;
constexpr int kPpm = 60;

class RelojMedido : public keying::RelojLlave {
public:
    keying::RelojMonotono real;
    std::int64_t inicio = 0;
    std::vector<std::int64_t> plazos;
    std::int64_t ahora() override
    {
        const std::int64_t t = real.ahora();
        if (!inicio)
            inicio = t;
        return t;
    }
    void esperaHasta(std::int64_t plazo) override
    {
        plazos.push_back(plazo);
        real.esperaHasta(plazo);
    }
    void preparaHilo() override { real.preparaHilo(); }
};

class LineaMedida : public keying::LineaLlave {
public:
    keying::RelojMonotono real;
    std::vector<std::int64_t> tiempos;
    bool abre(int, QString *) override { return true; }
    void cierra() override {}
    bool abierta() const override { return true; }
    void pon(bool, bool) override { tiempos.push_back(real.ahora()); }
};

struct Cifras {
    double p50 = 0, p99 = 0, peor = 0, deriva = 0;
};

Cifras cifras(const std::vector<std::int64_t> &plazos, const std::vector<std::int64_t> &tiempos)
{
    std::vector<double> e;
    for (size_t i = 0; i < std::min(plazos.size(), tiempos.size()); ++i)
        e.push_back(double(tiempos[i] - plazos[i]) / 1000.0);
    Cifras c;
    if (e.empty())
        return c;
    c.deriva = e.back();
    std::sort(e.begin(), e.end());
    c.p50 = e[(e.size() - 1) / 2];
    c.p99 = e[size_t(double(e.size() - 1) * 0.99)];
    c.peor = e.back();
    return c;
}

Cifras referenciaEnHilo()
{
    keying::RelojMonotono r;
    r.preparaHilo();
    const std::int64_t t0 = r.ahora();
    std::vector<std::int64_t> plazos, tiempos;
    const int relleno = keying::RellenoPunto(kPpm);
    for (int k = 0; k <= kFlancos; ++k) {
        const std::int64_t p = t0 + keying::NanosCaracteres(qint64(relleno) * (k + 1));
        r.esperaHasta(p);
        tiempos.push_back(r.ahora());
        plazos.push_back(p);
    }
    return cifras(plazos, tiempos);
}

// On a thread of its own prepared as the keying thread is, so that the
// ratio shows the engine's own cost.
Cifras referencia()
{
    Cifras c;
    std::thread([&c] { c = referenciaEnHilo(); }).join();
    return c;
}

void BM_ManipuladorCw(benchmark::State &state)
{
    QString unidades;
    for (int i = 0; i < kFlancos / 2; ++i)
        unidades += QStringLiteral("10");
    Cifras motor, ref;
    for (auto _ : state) {
        RelojMedido reloj;
        LineaMedida linea;
        keying::MotorMorse m(reloj);
        m.inicia(unidades, kPpm, true, linea);
        m.espera();
        // The stop's own drops come after the send's edges and are left out.
        motor = cifras(reloj.plazos, linea.tiempos);
        ref = referencia();
    }
    state.counters["p50_us"] = motor.p50;
    state.counters["p99_us"] = motor.p99;
    state.counters["peor_us"] = motor.peor;
    state.counters["deriva_fin_us"] = motor.deriva;
    state.counters["ref_p50_us"] = ref.p50;
    state.counters["ref_p99_us"] = ref.p99;
    state.counters["ref_deriva_fin_us"] = ref.deriva;
    state.counters["ref_peor_us"] = ref.peor;
    state.counters["ratio_p99"] = ref.p99 > 0 ? motor.p99 / ref.p99 : 0;
}

BENCHMARK(BM_ManipuladorCw)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
