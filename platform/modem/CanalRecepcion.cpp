#include "platform/modem/CanalRecepcion.h"

#include "platform/modem/Ita2.h"
#include "platform/modem/Varicode.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include <liquid/liquid.h>

namespace mmvari {

namespace {

constexpr int kMuestrasSimbolo = CanalRecepcion::kMuestrasBit;
constexpr double kPi = 3.14159265358979323846;
constexpr float kLineaPsk = 16.0f;   // the squared signal's line over the noise, in power
constexpr float kLineaDudosaPsk = 10.0f;   // the same, seen twice half a buffer apart
constexpr int kSinLinea = 1 << 20;       // no line seen
constexpr float kAhoraPsk = 0.5f;
constexpr float kIsiPsk = 1.0f / 6.0f;   // a raised-cosine pulse against its neighbour's
constexpr int kRetardoPsk = 12;
constexpr float kEnganchaPsk = 0.36f, kSueltaPsk = 0.28f;
constexpr int kHolguraRtty = 6;
constexpr double kPasoAfcRtty = 10.0;      // hertz the AFC moves the carrier a character at most
constexpr double kGananciaAfcRtty = 0.5;   // share of a character's frequency error it corrects
constexpr float kCoherenciaRtty = 0.8f;    // how alike a character's bits must turn to be believed
constexpr float kContrasteRtty = 0.65f;    // and how far each bit's tones must stand apart
constexpr double kMediaDesviacion = kDesplazamientoRtty / 2.0;

firfilt_crcf filtroDe(void *p) { return static_cast<firfilt_crcf>(p); }
nco_crcf ncoDe(void *p) { return static_cast<nco_crcf>(p); }

} // namespace

CanalRecepcion::CanalRecepcion()
    : oscilador_(nco_crcf_create(LIQUID_NCO))
{
    reinicia();
}

CanalRecepcion::~CanalRecepcion()
{
    if (filtro_)
        firfilt_crcf_destroy(filtroDe(filtro_));
    if (adaptado_)
        firfilt_crcf_destroy(filtroDe(adaptado_));
    nco_crcf_destroy(ncoDe(oscilador_));
}

void CanalRecepcion::ajusta(Modo modo, double baudios)
{
    modo_ = modo;
    baudios_ = velocidadPosible(modo, baudios);
    reinicia();
}

void CanalRecepcion::ajustaPortadora(double hz)
{
    portadora_ = std::clamp(hz, 100.0, 3900.0);
}

void CanalRecepcion::ajustaAncho(int nBPF)
{
    nBPF_ = std::clamp(nBPF, 0, 3);
    reinicia();
}

void CanalRecepcion::reinicia()
{
    const double salida = baudios_ * kMuestrasSimbolo;
    paso_ = kMuestreoInterno / salida;
    reloj_ = 0.0;
    suma_ = {};
    sumadas_ = 0;
    if (filtro_)
        firfilt_crcf_destroy(filtroDe(filtro_));
    // Cut-off per filter width (wide, medium, narrow, ultra-narrow).
    static constexpr double kPsk[4] = {1.6, 1.3, 1.0, 0.8};
    static constexpr double kRtty[4] = {1.3, 1.15, 1.0, 0.9};
    const double corte = esRtty(modo_) ? (kMediaDesviacion + baudios_) * kRtty[nBPF_] : baudios_ * kPsk[nBPF_];
    filtro_ = firfilt_crcf_create_kaiser(esRtty(modo_) ? 33 : 65, float(std::min(corte / salida, 0.45)), 50.0f, 0.0f);
    firfilt_crcf_set_scale(filtroDe(filtro_), 1.0f);
    // A BPSK symbol is a raised-cosine (Hann) pulse two symbols long, centred
    // on its symbol: the filter matched to it is that same pulse.
    if (adaptado_)
        firfilt_crcf_destroy(filtroDe(adaptado_));
    std::array<float, 2 * kMuestrasSimbolo + 1> pulso{};
    float suma = 0.0f;
    for (size_t i = 0; i < pulso.size(); ++i) {
        pulso[i] = float(0.5 * (1.0 - std::cos(2.0 * kPi * double(i) / double(pulso.size() - 1))));
        suma += pulso[i];
    }
    for (float &h : pulso)
        h /= suma;
    adaptado_ = firfilt_crcf_create(pulso.data(), unsigned(pulso.size()));
    energia_.fill(0.0f);
    indice_ = mejor_ = desdeSimbolo_ = 0;
    anterior_ = cuadradoAnterior_ = acumuladoAfc_ = {};
    potenciaAfc_ = 0.0f;
    enganchado_ = false;
    giroFino_ = {};
    moduloFino_ = 0.0f;
    presencia_ = {};
    moduloMedio_ = {};
    bandaAnterior_ = {};
    cuadrados_.fill({});
    posCuadrados_ = llenos_ = 0;
    lineasAnteriores_.fill(kSinLinea);
    referencia_ = {};
    signo_ = 1;
    metrica_ = {};
    camino_ = {};
    decididos_ = 0;
    bits_ = 0;
    longitud_ = 0;
    ceroPendiente_ = false;
    previa_ = {};
    tonoMarca_.fill({});
    tonoEspacio_.fill({});
    sumaMarca_ = sumaEspacio_ = {};
    posTono_ = 0;
    faseTono_ = 0.0;
    blando_.fill(0.0f);
    giroMarca_.fill({});
    energiaBit_.fill(0.0f);
    giroEspacio_.fill({});
    instante_ = evalua_ = centroInicio_ = 0;
    media_.fill(0.0f);
    posMedia_ = 0;
    marcaAnterior_ = true;
    estadoUart_ = -1;
    cifras_ = false;
    calidad_ = bruta_ = 0.0;
    error_ = 0.0;
}

void CanalRecepcion::corrige(double hz, double paso)
{
    hz = std::clamp(hz, -paso, paso);
    portadora_ = std::clamp(portadora_ + hz, 100.0, 3900.0);
}

void CanalRecepcion::procesa(const std::complex<float> *m, int n, const Salida &salida)
{
    nco_crcf nco = ncoDe(oscilador_);
    nco_crcf_set_frequency(nco, float(2.0 * kPi * portadora_ / kMuestreoInterno));
    for (int i = 0; i < n; ++i) {
        std::complex<float> mezcla;
        nco_crcf_mix_down(nco, m[i], &mezcla);
        nco_crcf_step(nco);
        suma_ += mezcla;
        ++sumadas_;
        reloj_ += 1.0;
        if (reloj_ < paso_)
            continue;
        reloj_ -= paso_;
        const std::complex<float> x = suma_ / float(sumadas_);
        suma_ = {};
        sumadas_ = 0;
        firfilt_crcf_push(filtroDe(filtro_), x);
        std::complex<float> y;
        firfilt_crcf_execute(filtroDe(filtro_), &y);
        if (esRtty(modo_)) {
            muestraRtty(y, salida);
        } else {
            firfilt_crcf_push(filtroDe(adaptado_), y);
            std::complex<float> z;
            firfilt_crcf_execute(filtroDe(adaptado_), &z);
            muestraPsk(y, z, salida);
        }
        nco_crcf_set_frequency(nco, float(2.0 * kPi * portadora_ / kMuestreoInterno));
    }
}

// ---- BPSK

void CanalRecepcion::muestraPsk(std::complex<float> banda, std::complex<float> y, const Salida &salida)
{
    // Frequency error from the squared (modulation-free) signal of the band
    // filter, wide enough to see a signal well off the carrier.
    const std::complex<float> cuadrado = banda * banda;
    constexpr float a = 1.0f / 256.0f;
    acumuladoAfc_ = acumuladoAfc_ * (1.0f - a) + a * cuadrado * std::conj(cuadradoAnterior_);
    potenciaAfc_ = potenciaAfc_ * (1.0f - a) + a * std::norm(cuadrado);
    cuadradoAnterior_ = cuadrado;
    cuadrados_[size_t(posCuadrados_)] = cuadrado;
    posCuadrados_ = (posCuadrados_ + 1) % kBusqueda;
    if (++llenos_ >= kBusqueda / 2 && posCuadrados_ % (kBusqueda / 4) == 0 && afc_)
        buscaPsk();

    energia_[size_t(indice_)] = energia_[size_t(indice_)] * 0.97f + 0.03f * std::norm(y);
    ++desdeSimbolo_;
    if (indice_ == mejor_ && desdeSimbolo_ >= kMuestrasSimbolo / 2) {
        desdeSimbolo_ = 0;
        // Differential detection, turned back by the rotation a symbol that
        // the frequency error causes, so that text decodes while the AFC is
        // still pulling in. Far off, the rotation comes from the squared
        // signal; near, from the squared symbol products averaged over
        // many symbols, far less noisy (it sees only +-7.8 Hz at 31.25 baud).
        const double grueso = std::arg(acumuladoAfc_) * baudios_ * kMuestrasSimbolo / (4.0 * kPi);
        const std::complex<float> bruto = y * std::conj(anterior_);
        anterior_ = y;
        const float n = std::norm(bruto);
        if (n > 0.0f) {
            constexpr float a = 1.0f / 48.0f;
            giroFino_ = giroFino_ * (1.0f - a) + a * bruto * bruto / std::sqrt(n);
            moduloFino_ = moduloFino_ * (1.0f - a) + a * std::sqrt(n);
        }
        // Noise turns the squared products every way and their average stays
        // small against their size; a signal, even a weak one, turns them
        // steadily. The matched filter sees weak signals best, the band
        // filter signals well off the carrier. Hysteresis keeps the decision
        // from flickering.
        const std::complex<float> productoBanda = banda * std::conj(bandaAnterior_);
        bandaAnterior_ = banda;
        bool senal = false;
        for (size_t k = 0; k < 2; ++k) {
            const std::complex<float> p = k == 0 ? bruto : productoBanda;
            const float modulo = std::abs(p);
            if (modulo <= 0.0f)
                continue;
            constexpr float a = 1.0f / 128.0f;
            presencia_[k] = presencia_[k] * (1.0f - a) + a * p * p / modulo;
            moduloMedio_[k] = moduloMedio_[k] * (1.0f - a) + a * modulo;
            senal = senal || std::abs(presencia_[k]) > (enganchado_ ? kSueltaPsk : kEnganchaPsk) * moduloMedio_[k];
        }
        enganchado_ = senal;
        const bool lejos = std::fabs(grueso) > 0.2 * baudios_;
        const double giro = lejos ? 2.0 * kPi * grueso / baudios_ : std::arg(giroFino_) / 2.0;
        error_ = giro * baudios_ / (2.0 * kPi);
        const std::complex<float> d = bruto * std::polar(1.0f, float(-giro));
        if (n > 0.0f)
            calidad_ = std::max(0.0, calidad_ * 0.92 + 0.08 * std::cos(2.0 * std::arg(d)));
        // Each symbol is judged against the carrier's phase averaged over
        // the last few symbols (each turned to a common sign by its decision)
        // rather than against the previous symbol alone: less noise in the
        // reference. A change of sign is a zero.
        referencia_ *= std::polar(1.0f, float(giro));
        const float proyeccion = (y * std::conj(referencia_)).real();
        const int signo = std::norm(referencia_) > 0.0f ? (proyeccion >= 0.0f ? 1 : -1) : (d.real() > 0.0f ? signo_ : -signo_);
        constexpr float b = 1.0f / 6.0f;
        const float modulo = std::abs(referencia_);
        simboloPsk(modulo > 0.0f ? proyeccion / modulo : float(signo) * std::abs(y), modulo, salida);
        referencia_ = referencia_ * (1.0f - b) + b * float(signo) * y;
        signo_ = signo;
        // Near the carrier the AFC follows the averaged rotation, gently, and
        // only on a signal seen both over the last seconds and the last one:
        // when it ends the AFC stops at once rather than chase the noise.
        // Far off, the line search (buscaPsk) retunes.
        const bool ahora = std::abs(giroFino_) > kAhoraPsk * moduloFino_;
        if (afc_ && enganchado_ && ahora && !lejos) {
            const double antes = portadora_;
            corrige(0.02 * error_, 0.2);
            // The measurements so far saw the old carrier: move them with the new one.
            const double movido = portadora_ - antes;
            acumuladoAfc_ *= std::polar(1.0f, float(-4.0 * kPi * movido / (baudios_ * kMuestrasSimbolo)));
            giroFino_ *= std::polar(1.0f, float(-4.0 * kPi * movido / baudios_));
        }
    }
    if (++indice_ == kMuestrasSimbolo) {
        indice_ = 0;
        // The sampling instant follows the peak of the energy over the
        // symbol: the phase of its component at the symbol rate, which all
        // sixteen instants measure together.
        std::complex<float> armonico{};
        for (int k = 0; k < kMuestrasSimbolo; ++k)
            armonico += energia_[size_t(k)] * std::polar(1.0f, float(2.0 * kPi * k / kMuestrasSimbolo));
        if (std::norm(armonico) > 0.0f) {
            const double pico = std::arg(armonico) * kMuestrasSimbolo / (2.0 * kPi);
            mejor_ = (int(std::lround(pico)) + kMuestrasSimbolo) % kMuestrasSimbolo;
        }
    }
}

void CanalRecepcion::buscaPsk()
{
    // The spectrum of the squared signal near zero: a BPSK signal leaves a
    // line at twice its offset, far above the noise even when the signal
    // itself is too weak to decode well. Offsets up to a full symbol rate.
    const double salidaHz = baudios_ * kMuestrasSimbolo;
    const int bins = std::min(kBusqueda / 2 - 1, int(2.0 * baudios_ * kBusqueda / salidaHz));
    float maximo = 0.0f, suma = 0.0f;
    int mejor = 0;
    for (int k = -bins; k <= bins; ++k) {
        std::complex<float> x{};
        const std::complex<float> w = std::polar(1.0f, float(-2.0 * kPi * k / kBusqueda));
        std::complex<float> giro(1.0f, 0.0f);
        for (int n = 0; n < kBusqueda; ++n) {
            x += cuadrados_[size_t((posCuadrados_ + n) % kBusqueda)] * giro;
            giro *= w;
        }
        const float p = std::norm(x);
        suma += p;
        if (p > maximo) {
            maximo = p;
            mejor = k;
        }
    }
    const float ruido = (suma - maximo) / float(2 * bins);
    const double desvio = mejor * salidaHz / kBusqueda / 2.0;
    // A line far above the noise is a signal at once; a weaker one only
    // when the search a quarter of the buffer before that one found it in
    // the same place too (noise seldom does): an early lock within the
    // reversals that start a transmission.
    const bool clara = maximo >= kLineaPsk * ruido;
    const int antes = lineasAnteriores_[0];
    const bool repetida = maximo >= kLineaDudosaPsk * ruido && antes != kSinLinea &&
                          std::abs(mejor - antes) <= 1;
    lineasAnteriores_[0] = lineasAnteriores_[1];
    lineasAnteriores_[1] = maximo >= kLineaDudosaPsk * ruido ? mejor : kSinLinea;
    if ((!clara && !repetida) || std::fabs(desvio) < 3.0)
        return;
    // A clear line off the carrier: tune to it at once.
    corrige(desvio, 2.0 * baudios_);
    acumuladoAfc_ = giroFino_ = referencia_ = {};
    presencia_ = {};
    moduloMedio_ = {};
    moduloFino_ = 0.0f;
    cuadrados_.fill({});
    llenos_ = 0;
    lineasAnteriores_.fill(kSinLinea);
}

void CanalRecepcion::simboloPsk(float z, float amplitud, const Salida &salida)
{
    // Each pulse overlaps its neighbours by a symbol: the matched filter's
    // output at one symbol holds kIsiPsk of each neighbour. The most likely
    // sequence of signs (Viterbi over the last symbol's sign) undoes that
    // overlap; each sign is decided kRetardoPsk symbols late, when the
    // survivors agree.
    const float isi = kIsiPsk * amplitud;
    std::array<float, 2> nueva{};
    std::array<uint64_t, 2> caminos{};
    for (int s = 0; s < 2; ++s) {
        const float a = s == 0 ? 1.0f : -1.0f;
        const float desdeMas = metrica_[0] + a * z - isi * a;
        const float desdeMenos = metrica_[1] + a * z + isi * a;
        const int previo = desdeMas >= desdeMenos ? 0 : 1;
        nueva[size_t(s)] = previo == 0 ? desdeMas : desdeMenos;
        caminos[size_t(s)] = (camino_[size_t(previo)] << 1) | uint64_t(s);
    }
    const float maximo = std::max(nueva[0], nueva[1]);
    metrica_ = {nueva[0] - maximo, nueva[1] - maximo};
    camino_ = caminos;
    if (++decididos_ <= kRetardoPsk + 1)
        return;
    const uint64_t c = camino_[metrica_[0] >= metrica_[1] ? 0 : 1];
    bitPsk(((c >> kRetardoPsk) & 1u) == ((c >> (kRetardoPsk + 1)) & 1u) ? 1 : 0, salida);
}

void CanalRecepcion::bitPsk(int bit, const Salida &salida)
{
    if (bit) {
        if (ceroPendiente_) {
            bits_ <<= 1;
            ++longitud_;
            ceroPendiente_ = false;
        }
        bits_ = (bits_ << 1) | 1u;
        ++longitud_;
        if (longitud_ > 12) {   // no code is that long: noise
            bits_ = 0;
            longitud_ = 0;
        }
        return;
    }
    if (!ceroPendiente_) {
        ceroPendiente_ = true;
        return;
    }
    if (longitud_ > 0) {
        const int c = decodificaVaricode(bits_, longitud_);
        if (c >= 0 && abierto())
            salida(char(c));
    }
    bits_ = 0;
    longitud_ = 0;
    ceroPendiente_ = false;
}

// ---- RTTY

void CanalRecepcion::muestraRtty(std::complex<float> y, const Salida &salida)
{
    const std::complex<float> d = y * std::conj(previa_);
    previa_ = y;
    const double salidaHz = baudios_ * kMuestrasSimbolo;
    media_[size_t(posMedia_)] = float(std::arg(d) * salidaHz / (2.0 * kPi));
    posMedia_ = (posMedia_ + 1) % int(media_.size());
    double f = 0.0;
    for (float v : media_)
        f += v;
    f /= double(media_.size());

    // How near the tone sits to mark or space: noise averages about 0.5, a
    // clean signal about 0.9; scaled so that noise reads 0.
    const double g = std::max(0.0, 1.0 - std::fabs(std::fabs(f) - kMediaDesviacion) / kMediaDesviacion);
    bruta_ = bruta_ * 0.995 + 0.005 * g;
    calidad_ = std::clamp((bruta_ - 0.55) / 0.35, 0.0, 1.0);

    // The bit decision compares the energy of the two tones, each summed
    // over one bit: far less noise than the discriminator's.
    faseTono_ += 2.0 * kPi * kMediaDesviacion / salidaHz;
    if (faseTono_ > 2.0 * kPi)
        faseTono_ -= 2.0 * kPi;
    const std::complex<float> giro = std::polar(1.0f, float(-faseTono_));
    const std::complex<float> alta = y * giro, baja = y * std::conj(giro);
    sumaMarca_ += alta - tonoMarca_[size_t(posTono_)];
    sumaEspacio_ += baja - tonoEspacio_[size_t(posTono_)];
    tonoMarca_[size_t(posTono_)] = alta;
    tonoEspacio_[size_t(posTono_)] = baja;
    posTono_ = (posTono_ + 1) % kMuestrasSimbolo;
    const float diferencia = std::norm(sumaMarca_) - std::norm(sumaEspacio_);
    const float blando = modo_ == Modo::RttyU ? diferencia : -diferencia;   // > 0: mark
    const bool marca = blando > 0.0f;
    ++instante_;
    blando_[size_t(instante_ % kHistoria)] = blando;
    energiaBit_[size_t(instante_ % kHistoria)] = std::norm(sumaMarca_) + std::norm(sumaEspacio_);
    // Each tone's turn from the first half of the last bit to the second:
    // a tone off its place by df turns 2 pi df over half a bit.
    std::complex<float> viejaMarca{}, nuevaMarca{}, viejaEspacio{}, nuevaEspacio{};
    for (int k = 0; k < kMuestrasSimbolo; ++k) {
        const size_t i = size_t((posTono_ + k) % kMuestrasSimbolo);   // oldest first
        (k < kMuestrasSimbolo / 2 ? viejaMarca : nuevaMarca) += tonoMarca_[i];
        (k < kMuestrasSimbolo / 2 ? viejaEspacio : nuevaEspacio) += tonoEspacio_[i];
    }
    giroMarca_[size_t(instante_ % kHistoria)] = nuevaMarca * std::conj(viejaMarca);
    giroEspacio_[size_t(instante_ % kHistoria)] = nuevaEspacio * std::conj(viejaEspacio);
    if (estadoUart_ < 0) {
        // A fall from mark to space: a start bit, its middle half a bit on
        // (each sum covers the bit before it). The character is read once
        // its stop bit is in.
        if (marcaAnterior_ && !marca) {
            estadoUart_ = 0;
            centroInicio_ = instante_ + kMuestrasSimbolo / 2;
            evalua_ = centroInicio_ + 6 * kMuestrasSimbolo + kHolguraRtty;
        }
        marcaAnterior_ = marca;
        return;
    }
    if (instante_ < evalua_)
        return;
    estadoUart_ = -1;
    marcaAnterior_ = marca;
    // Noise moves the fall that started the character: the bits are read at
    // the instant, near it, where start, data and stop bits stand out most.
    auto en = [this](long t) { return blando_[size_t(t % kHistoria)]; };
    long mejor = centroInicio_;
    float mejorValor = -1e30f;
    for (long t = centroInicio_ - kHolguraRtty; t <= centroInicio_ + kHolguraRtty; ++t) {
        float v = -en(t) + en(t + 6 * kMuestrasSimbolo);
        for (int b = 1; b <= 5; ++b)
            v += std::fabs(en(t + b * kMuestrasSimbolo));
        if (v > mejorValor) {
            mejorValor = v;
            mejor = t;
        }
    }
    if (en(mejor) > 0.0f)
        return;   // a glitch, not a start bit
    int codigo = 0;
    // The frequency error from this character alone: each bit's tone turn,
    // taken from the tone the bit was decided on and weighted by its energy.
    std::complex<float> giroCaracter{};
    float suma = 0.0f, contraste = 0.0f, energia = 0.0f;
    for (int b = 0; b <= 6; ++b) {
        const long t = mejor + b * kMuestrasSimbolo;
        const bool m = en(t) > 0.0f;
        if (b >= 1 && b <= 5 && m)
            codigo |= 1 << (b - 1);
        const bool superior = m == (modo_ == Modo::RttyU);   // the bit sat on the upper tone
        const std::complex<float> g = (superior ? giroMarca_ : giroEspacio_)[size_t(t % kHistoria)];
        giroCaracter += g;
        suma += std::abs(g);
        contraste += std::fabs(en(t));
        energia += energiaBit_[size_t(t % kHistoria)];
    }
    if (en(mejor + 6 * kMuestrasSimbolo) <= 0.0f)
        return;   // framing error
    // Noise turns the bits every way and gives both tones alike; a signal
    // turns its bits alike and puts each bit on one tone.
    if (suma > 0.0f && std::abs(giroCaracter) >= kCoherenciaRtty * suma && contraste >= kContrasteRtty * energia) {
        const double df = std::arg(giroCaracter) * salidaHz / (2.0 * kPi * (kMuestrasSimbolo / 2));
        error_ += 0.5 * (df - error_);
        if (afc_ && abierto()) {
            // Half the error a character: a signal 20 Hz off is in within
            // the first few characters, and one character's noise moves
            // the carrier little.
            const double c = std::clamp(kGananciaAfcRtty * df, -kPasoAfcRtty, kPasoAfcRtty);
            corrige(c, kPasoAfcRtty);
            error_ -= c;
        }
    }
    caracterRtty(codigo, salida);
}

void CanalRecepcion::caracterRtty(int codigo, const Salida &salida)
{
    if (codigo == Ita2::kLetras) {
        cifras_ = false;
        return;
    }
    if (codigo == Ita2::kCifras) {
        cifras_ = true;
        return;
    }
    const char c = Ita2::caracter(codigo, cifras_);
    if (codigo == Ita2::kEspacio)
        cifras_ = false;   // unshift on space
    if (c && abierto())
        salida(c);
}

} // namespace mmvari
