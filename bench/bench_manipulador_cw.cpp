// The keying thread against real time: three sends of 500 edges at 60 PPM
// (19.79 ms units) on a line that notes when each edge came, each compared
// with its absolute deadline. Beside it, the minimal reference: a bare loop
// of clock_nanosleep(TIMER_ABSTIME) on the same deadlines 0.2 ms later, on a
// thread set up as the keying thread is. Both run at the same time on the
// same processor: whatever holds that processor (other programs, the host
// of a virtual machine) holds both, and the difference left is the engine's
// own. Reported: median, 99th percentile and worst lateness of the edges and
// the end drift (microseconds) of both, each the median of the three sends'
// figures (the worst edge: the worst of all).
//
// What is compared is the 99th percentile of the lateness. The keyer's units
// are whole 8N1 characters at 19200 baud: the serial line that times them
// can place an edge no finer than one character (0.5208 ms). An edge within
// one character of where the bare timer of the same machine puts it is thus
// as exact as keying can be, and that is the bound: the engine's p99 at most
// 1.0x the bare loop's p99 plus one character. The ratio to the bare loop's
// p99 alone is shown without a bound.

#include "Comparacion.h"

#include "keying/LineaLlave.h"
#include "keying/MotorMorse.h"
#include "keying/TablaMorse.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kFlancos = 500;
constexpr int kPpm = 60;
constexpr int kRondas = 3;
// The reference's edges come this long after the engine's.
constexpr std::int64_t kDesfaseNs = 200000;
// One 8N1 character (10 bits) at 19200 baud, in ms.
constexpr double kCaracterMs = 10.0 * 1000.0 / 19200.0;

class RelojMedido : public keying::RelojLlave {
public:
    keying::RelojMonotono real;
    std::vector<std::int64_t> plazos;
    std::atomic<std::int64_t> inicio{0};   // the send's start, read by the reference
    std::int64_t ahora() override
    {
        const std::int64_t t = real.ahora();
        std::int64_t cero = 0;
        inicio.compare_exchange_strong(cero, t);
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
    double p50 = 0, p99 = 0, peor = 0, deriva = 0;   // microseconds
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

// The bare loop, on a thread prepared as the keying thread is, on the
// engine's deadlines moved kDesfase later.
Cifras referenciaEnHilo(const std::atomic<std::int64_t> &inicio)
{
    keying::RelojMonotono r;
    r.preparaHilo();
    while (!inicio.load())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const int relleno = keying::RellenoPunto(kPpm);
    const std::int64_t t0 = inicio.load() + kDesfaseNs;
    std::vector<std::int64_t> plazos, tiempos;
    plazos.reserve(kFlancos + 1);
    tiempos.reserve(kFlancos + 1);
    for (int k = 0; k <= kFlancos; ++k) {
        const std::int64_t p = t0 + keying::NanosCaracteres(qint64(relleno) * (k + 1));
        r.esperaHasta(p);
        tiempos.push_back(r.ahora());
        plazos.push_back(p);
    }
    return cifras(plazos, tiempos);
}

// Keeps the calling thread, and the threads it starts, on the processor it
// is on; gives the old set back at the end.
class UnProcesador {
public:
    UnProcesador()
    {
        bien_ = sched_getaffinity(0, sizeof antes_, &antes_) == 0;
        cpu_set_t uno;
        CPU_ZERO(&uno);
        CPU_SET(sched_getcpu(), &uno);
        bien_ = bien_ && sched_setaffinity(0, sizeof uno, &uno) == 0;
    }
    ~UnProcesador()
    {
        if (bien_)
            sched_setaffinity(0, sizeof antes_, &antes_);
    }

private:
    cpu_set_t antes_{};
    bool bien_ = false;
};

struct Medida {
    Cifras motor, ref;
};

// One send through the engine with the bare loop running beside it.
Medida unaRonda()
{
    QString unidades;
    for (int i = 0; i < kFlancos / 2; ++i)
        unidades += QStringLiteral("10");
    Medida m;
    RelojMedido reloj;
    LineaMedida linea;
    // Room for every edge beforehand: the notes must not fault pages in
    // while the thread keys.
    reloj.plazos.reserve(kFlancos + 2);
    linea.tiempos.reserve(kFlancos + 2);
    keying::MotorMorse motor(reloj);
    {
        const UnProcesador uno;
        motor.inicia(unidades, kPpm, true, linea);
        std::thread([&m, &reloj] { m.ref = referenciaEnHilo(reloj.inicio); }).join();
        motor.espera();
    }
    // The stop's own drops come after the send's edges and are left out.
    m.motor = cifras(reloj.plazos, linea.tiempos);
    return m;
}

// The figures of several rounds: the medians, and the worst edge of all. A
// virtual machine's host can hold the processor for milliseconds at any
// moment; one round full of such stalls does not decide the comparison.
Cifras combina(const std::vector<Cifras> &v)
{
    std::vector<double> p50, p99, deriva;
    Cifras c;
    for (const Cifras &x : v) {
        p50.push_back(x.p50);
        p99.push_back(x.p99);
        deriva.push_back(x.deriva);
        c.peor = std::max(c.peor, x.peor);
    }
    c.p50 = bench::mediana(p50);
    c.p99 = bench::mediana(p99);
    c.deriva = bench::mediana(deriva);
    return c;
}

Medida mide()
{
    std::vector<Cifras> motor, ref;
    for (int i = 0; i < kRondas; ++i) {
        const Medida m = unaRonda();
        motor.push_back(m.motor);
        ref.push_back(m.ref);
    }
    return {combina(motor), combina(ref)};
}

std::optional<Medida> medida;

const Medida &laMedida()
{
    if (!medida)
        medida = mide();
    return *medida;
}

void informa(benchmark::State &state, const Cifras &c, double p99ms)
{
    state.counters["p50_us"] = c.p50;
    state.counters["p99_us"] = c.p99;
    state.counters["peor_us"] = c.peor;
    state.counters["deriva_fin_us"] = c.deriva;
    state.counters["p99_ms"] = p99ms;   // what the comparison reads
}

void BM_ManipuladorCw(benchmark::State &state)
{
    for (auto _ : state)
        medida = mide();
    informa(state, medida->motor, medida->motor.p99 / 1000.0);
}
BENCHMARK(BM_ManipuladorCw)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare loop that ran beside the engine.
void BM_ReferenciaSueno(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(laMedida());
    informa(state, medida->ref, medida->ref.p99 / 1000.0);
}
BENCHMARK(BM_ReferenciaSueno)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same loop with the one character the keying is allowed.
void BM_ReferenciaSuenoCaracter(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(laMedida());
    informa(state, medida->ref, medida->ref.p99 / 1000.0 + kCaracterMs);
}
BENCHMARK(BM_ReferenciaSuenoCaracter)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv,
                          {{"BM_ManipuladorCw", "BM_ReferenciaSueno", 0},
                           {"BM_ManipuladorCw", "BM_ReferenciaSuenoCaracter", 1.0}});
}
