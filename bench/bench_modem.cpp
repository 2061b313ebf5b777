// The modem engine on one core: four BPSK31 channels and the waterfall on one
// second of sound, against the reference of one channel. The counter
// "veces_tiempo_real" is seconds of sound handled per second of CPU; the
// target is at least 20 for the four channels with the waterfall, and the
// four channels with the waterfall within four times the one channel.

#include "Comparacion.h"
#include "platform/modem/MotorModem.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

std::vector<float> unSegundo()
{
    // Four BPSK31 signals on the four channels' carriers, and noise.
    std::vector<float> suma(mmvari::kMuestreo, 0.0f), m(mmvari::kMuestreo);
    std::vector<mmvari::EventoModem> ev;
    for (double f : {1000.0, 1500.0, 2000.0, 2500.0}) {
        mmvari::Transmisor t;
        t.ajustaPortadora(f);
        t.transmite(true, ev);
        t.encola("cq cq de ea4xyz");
        t.genera(m.data(), int(m.size()), ev);
        for (size_t i = 0; i < m.size(); ++i)
            suma[i] += m[i];
    }
    std::mt19937 gen(5);
    std::normal_distribution<float> ruido(0.0f, 0.2f);
    for (float &x : suma)
        x += ruido(gen);
    return suma;
}

void corre(benchmark::State &state, int canales)
{
    const std::vector<float> sonido = unSegundo();
    mmvari::MotorModem motor;
    std::vector<mmvari::EventoModem> ev;
    for (int c = 0; c < mmvari::MotorModem::kCanales; ++c)
        motor.ajustaRecepcion(c, c < canales);
    constexpr int kBloque = 960;
    for (auto _ : state) {
        for (size_t i = 0; i + kBloque <= sonido.size(); i += kBloque) {
            ev.clear();
            motor.recibe(sonido.data() + i, kBloque, ev);
        }
        benchmark::DoNotOptimize(ev.data());
    }
    state.counters["veces_tiempo_real"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReferenciaUnCanal(benchmark::State &state) { corre(state, 1); }
BENCHMARK(BM_ReferenciaUnCanal)->Unit(benchmark::kMillisecond);

void BM_CuatroCanalesYCascada(benchmark::State &state) { corre(state, 4); }
BENCHMARK(BM_CuatroCanalesYCascada)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Four channels do four times one channel's work, and the waterfall
    // comes on top: the pair is held to those four shares.
    return bench::ejecuta(argc, argv, {{"BM_CuatroCanalesYCascada", "BM_ReferenciaUnCanal", 4.0}});
}
