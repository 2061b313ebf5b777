#pragma once
// One receive channel of the modem: mixes its carrier down from the 8 kHz
// stream, narrows the band and decodes BPSK (matched filter, phase against
// an averaged reference, Varicode) or RTTY (tone energies over a bit, ITA2
// start-stop), with automatic frequency control and a squelch on the signal
// quality. Works on sample blocks only:
// no thread, no device.

#include "platform/modem/Modos.h"

#include <array>
#include <complex>
#include <cstdint>
#include <functional>

namespace mmvari {

class CanalRecepcion {
public:
    static constexpr int kMuestrasBit = 16;   // samples a symbol after the first decimation

    // Called with each decoded character (Latin-1).
    using Salida = std::function<void(char)>;

    CanalRecepcion();
    ~CanalRecepcion();
    CanalRecepcion(const CanalRecepcion &) = delete;
    CanalRecepcion &operator=(const CanalRecepcion &) = delete;

    void ajusta(Modo modo, double baudios);
    void ajustaPortadora(double hz);
    void ajustaAfc(bool activo) { afc_ = activo; }
    void ajustaSilenciador(int nivel) { silenciador_ = nivel; }
    void ajustaAncho(int nBPF);

    Modo modo() const { return modo_; }
    double baudios() const { return baudios_; }
    double portadora() const { return portadora_; }
    bool afc() const { return afc_; }
    int silenciador() const { return silenciador_; }
    // Signal quality 0 (noise) to 100 (clean); the squelch opens at or above
    // the squelch level.
    int calidad() const { return int(calidad_ * 100.0 + 0.5); }
    bool abierto() const { return calidad() >= silenciador_; }
    // Tuning error last measured, in hertz (signal above the carrier > 0).
    double errorFrecuencia() const { return error_; }

    // Runs `n` samples of the analytic signal at kMuestreoInterno (no
    // negative frequencies, so the mixer leaves no image) through the channel.
    void procesa(const std::complex<float> *m, int n, const Salida &salida);

private:
    void reinicia();
    void muestraPsk(std::complex<float> ancho, std::complex<float> estrecho, const Salida &salida);
    void simboloPsk(float z, float amplitud, const Salida &salida);
    void bitPsk(int bit, const Salida &salida);
    void muestraRtty(std::complex<float> y, const Salida &salida);
    void caracterRtty(int codigo, const Salida &salida);
    // Moves the carrier by `hz`, at most `paso` hertz at a time.
    void corrige(double hz, double paso = 1.0);
    void buscaPsk();

    Modo modo_ = Modo::Bpsk;
    double baudios_ = 31.25;
    double portadora_ = 1000.0;
    bool afc_ = true;
    int silenciador_ = 30;
    int nBPF_ = 0;

    // mixer and first, boxcar decimation to 16 samples a symbol
    void *oscilador_ = nullptr;  // liquid nco_crcf
    double paso_ = 0.0;          // samples at 8 kHz per output sample
    double reloj_ = 0.0;
    std::complex<float> suma_{};
    int sumadas_ = 0;
    void *filtro_ = nullptr;     // liquid firfilt_crcf: the band filter (nBPF)
    void *adaptado_ = nullptr;   // liquid firfilt_crcf: PSK matched filter

    // PSK
    std::array<float, 16> energia_{};
    int indice_ = 0, mejor_ = 0, desdeSimbolo_ = 0;
    std::complex<float> anterior_{}, cuadradoAnterior_{}, acumuladoAfc_{};
    float potenciaAfc_ = 0.0f;
    std::complex<float> giroFino_{};   // average of the squared symbol-to-symbol products
    float moduloFino_ = 0.0f;          // and of their size
    std::complex<float> referencia_{}; // the carrier's phase, averaged over the last symbols
    int signo_ = 1;                    // the last symbol's sign against it
    // the sequence detector: path metrics and survivors (bit set = negative)
    // of the two states, the last symbol positive or negative
    std::array<float, 2> metrica_{};
    std::array<uint64_t, 2> camino_{};
    int decididos_ = 0;
    // the same, averaged longer, after the matched filter and after the band
    // filter only (a signal well off the carrier): a signal is there
    std::array<std::complex<float>, 2> presencia_{};
    std::array<float, 2> moduloMedio_{};
    std::complex<float> bandaAnterior_{};
    // the squared band signal of the last second, searched for the line a
    // BPSK signal off the carrier leaves at twice its offset
    static constexpr int kBusqueda = 512;
    std::array<std::complex<float>, kBusqueda> cuadrados_{};
    int posCuadrados_ = 0, llenos_ = 0;
    std::array<int, 2> lineasAnteriores_{};   // where the last two searches saw a line (kSinLinea: none)
    bool enganchado_ = false;    // the squared signal holds a steady tone: a signal is there
    unsigned bits_ = 0;
    int longitud_ = 0;
    bool ceroPendiente_ = false;

    // RTTY
    std::complex<float> previa_{};
    // each tone mixed to zero and summed over the last bit (the filter
    // matched to a bit of that tone)
    std::array<std::complex<float>, kMuestrasBit> tonoMarca_{}, tonoEspacio_{};
    std::complex<float> sumaMarca_{}, sumaEspacio_{};
    int posTono_ = 0;
    double faseTono_ = 0.0;
    // the last samples' soft decisions (mark energy less space energy), the
    // two tones' energy and each tone's turn over half a bit, to place each
    // character's bits and measure its frequency error after the fact
    static constexpr int kHistoria = 256;
    std::array<float, kHistoria> blando_{}, energiaBit_{};
    std::array<std::complex<float>, kHistoria> giroMarca_{}, giroEspacio_{};
    long instante_ = 0, evalua_ = 0, centroInicio_ = 0;
    std::array<float, 4> media_{};
    int posMedia_ = 0;
    bool marcaAnterior_ = true;
    int estadoUart_ = -1;
    bool cifras_ = false;

    double calidad_ = 0.0, bruta_ = 0.0;
    double error_ = 0.0;
};

} // namespace mmvari
