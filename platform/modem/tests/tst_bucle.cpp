// The transmitter's samples fed back to the receiver with noise and a
// tuning offset: every mode decodes every character it carries.
#include "platform/modem/MotorModem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace mmvari;

namespace {

constexpr int kBloque = 960;   // 20 ms

// Gaussian noise whose power in 3 kHz is the signal's over `snrDb`.
struct Ruido {
    explicit Ruido(double potenciaSenal, double snrDb)
        : sigma(std::sqrt(potenciaSenal / std::pow(10.0, snrDb / 10.0) * (kMuestreo / 2.0) / 3000.0))
    {
    }
    void suma(float *m, int n)
    {
        for (int i = 0; i < n; ++i)
            m[i] += float(sigma * normal(gen));
    }
    double sigma;
    std::mt19937 gen{31};
    std::normal_distribution<double> normal{0.0, 1.0};
};

struct Bucle {
    MotorModem tx, rx;
    Ruido ruido{0.125, 10.0};
    std::vector<std::string> recibido = std::vector<std::string>(4);
    std::string eco;
    std::vector<int> estados;
    int peticiones = 0;

    // Runs `segundos` of signal; `alPedir` answers each character request.
    template <typename F>
    void corre(double segundos, F alPedir)
    {
        std::vector<float> m(kBloque);
        std::vector<EventoModem> ev;
        for (int b = 0; b < int(segundos * kMuestreo / kBloque); ++b) {
            ev.clear();
            tx.genera(m.data(), kBloque, ev);
            ruido.suma(m.data(), kBloque);
            rx.recibe(m.data(), kBloque, ev);
            for (const EventoModem &e : ev) {
                if (e.tipo == EventoModem::PideCaracter) {
                    ++peticiones;
                    alPedir();
                } else if (e.tipo == EventoModem::Caracter) {
                    (e.valor ? eco : recibido[size_t(e.canal)]) += e.texto;
                } else if (e.tipo == EventoModem::EstadoTx) {
                    estados.push_back(e.valor);
                }
            }
        }
    }

    // Sends `texto` one character per request, then asks for receive.
    void envia(const std::string &texto, double segundos)
    {
        std::vector<EventoModem> ev;
        size_t siguiente = 0;
        tx.transmisor().transmite(true, ev);
        corre(segundos, [&] {
            if (siguiente < texto.size())
                tx.transmisor().encola(std::string(1, texto[siguiente++]));
            else
                tx.transmisor().pideRecepcion(true);
        });
    }
};

std::string todosAscii()
{
    std::string t;
    for (int c = 32; c < 127; ++c)
        t += char(c);
    return t + "\r\n";
}

std::string todosIta2()
{
    return "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 -'()+,./:=?\r\n";
}

} // namespace

struct CasoBucle {
    const char *nombre;
    Modo modo;
    double baudios;
    double segundos;
};

class BucleModos : public ::testing::TestWithParam<CasoBucle> {};

TEST_P(BucleModos, DecodificaConRuidoYDesplazamiento)
{
    const CasoBucle caso = GetParam();
    Bucle b;
    std::vector<EventoModem> ev;
    for (MotorModem *m : {&b.tx, &b.rx}) {
        m->ajustaModo(0, caso.modo, ev);
        m->ajustaVelocidad(0, caso.baudios, ev);
        m->ajustaRed(false, ev);
    }
    b.tx.ajustaPortadoraTx(1520.0, ev);
    b.rx.ajustaPortadoraRx(0, 1500.0, ev);
    b.rx.ajustaAfc(0, true);
    const std::string texto = esRtty(caso.modo) ? todosIta2() : todosAscii();
    b.envia(texto, caso.segundos);
    EXPECT_NE(b.recibido[0].find(texto), std::string::npos)
        << caso.nombre << " recibido: [" << b.recibido[0] << "]";
    EXPECT_EQ(b.eco, texto);
    EXPECT_NEAR(b.rx.canal(0).portadora(), 1520.0, esRtty(caso.modo) ? 5.0 : 2.0);
    ASSERT_FALSE(b.estados.empty());
    EXPECT_EQ(b.estados.back(), 0) << "la transmisión no terminó";
}

INSTANTIATE_TEST_SUITE_P(Modos, BucleModos,
                         ::testing::Values(CasoBucle{"BPSK31", Modo::Bpsk, 31.25, 60.0},
                                           CasoBucle{"BPSK63", Modo::Bpsk, 62.5, 32.0},
                                           CasoBucle{"BPSK125", Modo::Bpsk, 125.0, 16.0},
                                           CasoBucle{"RTTYU", Modo::RttyU, 45.45, 18.0},
                                           CasoBucle{"RTTYL", Modo::RttyL, 45.45, 18.0}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// With nothing but noise on the channel and the squelch open, the AFC keeps
// the carrier where it was put: noise must not walk it off.
TEST(BucleModos, AfcQuietoSoloConRuido)
{
    for (Modo modo : {Modo::Bpsk, Modo::RttyU}) {
        Bucle b;
        std::vector<EventoModem> ev;
        b.rx.ajustaModo(0, modo, ev);
        b.rx.ajustaRed(false, ev);
        b.rx.ajustaPortadoraRx(0, 1500.0, ev);
        b.rx.ajustaAfc(0, true);
        b.rx.ajustaSilenciador(0, 0);
        double lejos = 0.0;
        std::vector<float> m(kBloque);
        for (int i = 0; i < 60 * kMuestreo / kBloque; ++i) {
            std::fill(m.begin(), m.end(), 0.0f);
            b.ruido.suma(m.data(), kBloque);
            ev.clear();
            b.rx.recibe(m.data(), kBloque, ev);
            lejos = std::max(lejos, std::fabs(b.rx.canal(0).portadora() - 1500.0));
        }
        EXPECT_LT(lejos, 10.0) << nombresModos()[size_t(modo)];
    }
}

TEST(BucleModos, CuatroCanalesACuatroPortadoras)
{
    // Four transmitters on 600, 1100, 1600 and 2100 Hz (BPSK31, BPSK63,
    // rtty-U, BPSK31) summed into one receiver whose four channels are tuned
    // 15 Hz off each.
    const double portadoras[4] = {600.0, 1100.0, 1600.0, 2100.0};
    const Modo modos[4] = {Modo::Bpsk, Modo::Bpsk, Modo::RttyU, Modo::Bpsk};
    const double baudios[4] = {31.25, 62.5, 45.45, 31.25};
    const std::string textos[4] = {"cq cq de ea4xyz", "EB1ABC 599 TU", "RYRY 73 DE EA4XYZ", "qrz? de ec5aaa"};
    MotorModem tx[4], rx;
    std::vector<EventoModem> ev;
    std::vector<size_t> siguiente(4, 0);
    for (int i = 0; i < 4; ++i) {
        tx[i].ajustaModo(0, modos[i], ev);
        tx[i].ajustaVelocidad(0, baudios[i], ev);
        tx[i].ajustaRed(false, ev);
        tx[i].ajustaPortadoraTx(portadoras[i], ev);
        tx[i].transmisor().transmite(true, ev);
        rx.ajustaModo(i, modos[i], ev);
        rx.ajustaVelocidad(i, baudios[i], ev);
        rx.ajustaRecepcion(i, true);
        rx.ajustaPortadoraRx(i, portadoras[i] - 15.0, ev);
    }
    rx.ajustaRed(false, ev);
    Ruido ruido(4 * 0.125, 10.0);
    std::vector<std::string> recibido(4);
    std::vector<float> suma(kBloque), m(kBloque);
    for (int b = 0; b < 15 * kMuestreo / kBloque; ++b) {
        std::fill(suma.begin(), suma.end(), 0.0f);
        for (int i = 0; i < 4; ++i) {
            ev.clear();
            tx[i].genera(m.data(), kBloque, ev);
            for (int k = 0; k < kBloque; ++k)
                suma[size_t(k)] += m[size_t(k)];
            for (const EventoModem &e : ev)
                if (e.tipo == EventoModem::PideCaracter && siguiente[size_t(i)] < textos[i].size())
                    tx[i].transmisor().encola(std::string(1, textos[i][siguiente[size_t(i)]++]));
        }
        ruido.suma(suma.data(), kBloque);
        ev.clear();
        rx.recibe(suma.data(), kBloque, ev);
        for (const EventoModem &e : ev)
            if (e.tipo == EventoModem::Caracter)
                recibido[size_t(e.canal)] += e.texto;
    }
    for (int i = 0; i < 4; ++i) {
        const std::string &esperado = textos[i];
        EXPECT_NE(recibido[size_t(i)].find(esperado), std::string::npos) << i << ": [" << recibido[size_t(i)] << "]";
        EXPECT_NEAR(rx.canal(i).portadora(), portadoras[i], 5.0) << i;
    }
}

TEST(Transmisor, VelocidadRedondeadaYPeticiones)
{
    MotorModem m;
    std::vector<EventoModem> ev;
    m.ajustaVelocidad(0, 62.45, ev);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].tipo, EventoModem::Velocidad);
    EXPECT_DOUBLE_EQ(ev[0].real, 62.5);
    ev.clear();
    m.ajustaModo(1, Modo::RttyL, ev);
    m.ajustaVelocidad(1, 31.25, ev);
    EXPECT_DOUBLE_EQ(ev.back().real, 45.45);
    EXPECT_EQ(ev.front().tipo, EventoModem::Modo);
    EXPECT_EQ(ev.front().texto, "rtty-L");

    // bTX false ends after the character on air; state 0 comes after the tail.
    ev.clear();
    m.ajustaVelocidad(0, 250.0, ev);
    ev.clear();
    std::vector<float> s(kBloque);
    m.transmisor().transmite(true, ev);
    m.transmisor().encola("abc");
    int peticiones = 0;
    std::vector<int> estados;
    std::string eco;
    for (int b = 0; b < 100; ++b) {
        m.genera(s.data(), kBloque, ev);
        for (const EventoModem &e : ev) {
            if (e.tipo == EventoModem::PideCaracter)
                ++peticiones;
            if (e.tipo == EventoModem::EstadoTx)
                estados.push_back(e.valor);
            if (e.tipo == EventoModem::Caracter) {
                eco += e.texto;
                if (eco == "a")
                    m.transmisor().transmite(false, ev);
            }
        }
        ev.clear();
    }
    EXPECT_EQ(eco, "a");
    EXPECT_EQ(estados, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_GE(peticiones, 1);
}

TEST(Transmisor, PuntoCwSegunPalabrasPorMinuto)
{
    for (int ppm : {12, 24, 40}) {
        Transmisor t;
        std::vector<EventoModem> ev;
        t.enviaCw("E", ppm, ev);
        t.terminaCw();
        std::vector<float> s(static_cast<size_t>(kMuestreo));   // one second
        t.genera(s.data(), int(s.size()), ev);
        // Length of the dot at half amplitude: samples whose carrier cycle
        // around them peaks above half the full amplitude.
        int arriba = 0;
        for (size_t i = 24; i + 24 < s.size(); ++i) {
            float pico = 0.0f;
            for (size_t k = i - 24; k < i + 24; ++k)
                pico = std::max(pico, std::fabs(s[k]));
            arriba += pico > 0.25f;
        }
        ASSERT_GT(arriba, 0);
        const double ms = arriba * 1000.0 / kMuestreo;
        EXPECT_NEAR(ms, 1200.0 / ppm, 0.02 * 1200.0 / ppm) << ppm;
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.front().tipo, EventoModem::EstadoTx);
        EXPECT_EQ(ev.front().valor, int(Transmisor::Tono));
        EXPECT_EQ(ev.back().tipo, EventoModem::EstadoTx);
        EXPECT_EQ(ev.back().valor, 0);
    }
}
