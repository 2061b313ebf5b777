// Sensitivity of the modem's BPSK31 and RTTY receivers beside an independent
// decoder, on the same recordings (bench/modem: our transmitter's known text
// with white noise at set SNRs, noise power in 3 kHz). Prints the character
// error rate per SNR: ours and the independent decoder's (bench/modem/juez.txt,
// measured once on these files) with the receiver on the signal's carrier, as
// an operator tunes it, and ours tuned 20 Hz off with AFC on. The decoder's
// own figures 20 Hz off are not shown: its BPSK AFC does not pull in a signal
// that far off at any SNR of the series (71 to 75 % errors, also where it
// decodes the signal on its carrier without an error), so they measure its
// pull-in range, not its sensitivity.
//
// Bounds (exit status 1 when one fails):
// - sensitivity: ours within 1 dB of the independent decoder: at every SNR s
//   of the series, our error rate at s + 1 dB is at most the decoder's at s
//   (one character of slack);
// - AFC: at every SNR where ours decodes on frequency (error rate at most
//   10 %), it decodes 20 Hz above and below with AFC on, within 3 points of
//   its on-frequency figure.
//
// `bench_sensibilidad_modem graba [folder]` makes the recordings again
// (fixed seeds): the independent decoder must then be run again on them.

#include "platform/modem/tests/Grabaciones.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#ifndef KZ40_GRABACIONES_MODEM
#define KZ40_GRABACIONES_MODEM "bench/modem"
#endif

namespace {

using Clave = std::tuple<std::string, int, int>;   // series, SNR, tuning offset

std::map<Clave, double> leeJuez(const std::string &ruta, std::string &nombreJuez)
{
    std::map<Clave, double> r;
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.rfind("# juez:", 0) == 0)
            nombreJuez = linea.substr(7);
        if (linea.empty() || linea[0] == '#')
            continue;
        std::istringstream s(linea);
        std::string serie;
        int snr = 0, desplazamiento = 0;
        double tasa = 0.0;
        if (s >> serie >> snr >> desplazamiento >> tasa)
            r[{serie, snr, desplazamiento}] = tasa / 100.0;
    }
    return r;
}

int graba(const std::string &carpeta)
{
    for (const grabaciones::Serie &s : grabaciones::series()) {
        double potencia = 0.0;
        const std::vector<float> limpia = grabaciones::senalLimpia(s.modo, s.baudios, potencia);
        for (int snr : s.snrs) {
            const unsigned semilla = unsigned(1000 * (int(s.modo) + 1) + (snr + 100));
            const std::string r = grabaciones::ruta(carpeta, s, snr);
            if (!grabaciones::escribeWav(r, grabaciones::conRuido(limpia, potencia, snr, semilla))) {
                std::fprintf(stderr, "no se pudo escribir %s\n", r.c_str());
                return 1;
            }
            std::printf("%s\n", r.c_str());
        }
    }
    return 0;
}

std::string cifra(double tasa)
{
    if (tasa < 0.0)
        return "     -";
    char b[16];
    std::snprintf(b, sizeof b, "%5.1f%%", 100.0 * tasa);
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string carpeta = argc > 2 ? argv[2] : KZ40_GRABACIONES_MODEM;
    if (argc > 1 && std::string(argv[1]) == "graba")
        return graba(carpeta);

    std::string nombreJuez = "independiente";
    const std::map<Clave, double> juez = leeJuez(carpeta + "/juez.txt", nombreJuez);
    std::printf("Juez:%s\n", nombreJuez.c_str());
    std::printf("Tasa de errores de caracteres; SNR con el ruido en 3 kHz. Columnas:\n"
                "  nuestra  nuestro receptor en la portadora de la señal, AFC apagado\n"
                "  juez     el receptor del juez en la portadora de la señal, AFC apagado\n"
                "  +20 Hz   nuestro receptor sintonizado 20 Hz por encima de la señal, AFC encendido\n"
                "  -20 Hz   nuestro receptor sintonizado 20 Hz por debajo de la señal, AFC encendido\n"
                "  1 dB     cota: la nuestra a SNR + 1 dB no es peor que la del juez a SNR (un carácter de holgura)\n"
                "  AFC      cota: donde la nuestra descodifica en la portadora (<= 10 %%), a +-20 Hz no pierde\n"
                "           más de 3 puntos\n"
                "Las cifras del juez a +-20 Hz con AFC (juez.txt) no se muestran: en BPSK su AFC no engancha una\n"
                "señal a 20 Hz a ninguna SNR de la serie (71-75 %% de errores), así que miden su margen de\n"
                "captura y no su sensibilidad.\n");
    bool dentro = true;
    for (const grabaciones::Serie &s : grabaciones::series()) {
        const std::string &texto = grabaciones::texto(s.modo);
        const double holgura = 1.0 / double(texto.size());
        std::map<Clave, double> nuestra;
        for (int snr : s.snrs) {
            std::vector<float> m;
            if (!grabaciones::leeWav(grabaciones::ruta(carpeta, s, snr), m)) {
                std::fprintf(stderr, "falta %s\n", grabaciones::ruta(carpeta, s, snr).c_str());
                return 1;
            }
            for (int d : {0, 20, -20}) {
                // The signal sits on kPortadora; the receiver is tuned `d` off it.
                const std::string rx =
                    grabaciones::decodifica(m, s.modo, s.baudios, grabaciones::kPortadora - d, d != 0);
                nuestra[{s.nombre, snr, d}] = grabaciones::tasaErrores(texto, rx);
            }
        }
        auto de = [](const std::map<Clave, double> &t, const Clave &k) {
            auto i = t.find(k);
            return i == t.end() ? -1.0 : i->second;
        };
        std::printf("\n%s (%zu caracteres)\n", s.nombre, texto.size());
        std::printf("  SNR dB   nuestra    juez |  +20 Hz  -20 Hz | 1 dB  AFC\n");
        for (int snr : s.snrs) {
            const double n0 = de(nuestra, {s.nombre, snr, 0}), j0 = de(juez, {s.nombre, snr, 0});
            const double n1 = de(nuestra, {s.nombre, snr + 1, 0});
            // within 1 dB: ours one dB up is no worse than the judge here
            std::string cota = "  - ";
            if (n1 >= 0.0 && j0 >= 0.0) {
                const bool bien = n1 <= j0 + holgura;
                cota = bien ? " si " : " NO ";
                dentro = dentro && bien;
            }
            std::string afc = "  - ";
            if (n0 <= 0.10) {
                const bool bien = de(nuestra, {s.nombre, snr, 20}) <= n0 + 0.03 &&
                                  de(nuestra, {s.nombre, snr, -20}) <= n0 + 0.03;
                afc = bien ? " si " : " NO ";
                dentro = dentro && bien;
            }
            std::printf("  %6d  %s  %s |  %s  %s | %s %s\n", snr, cifra(n0).c_str(), cifra(j0).c_str(),
                        cifra(de(nuestra, {s.nombre, snr, 20})).c_str(),
                        cifra(de(nuestra, {s.nombre, snr, -20})).c_str(), cota.c_str(), afc.c_str());
        }
    }
    std::printf("\n%s\n", dentro ? "Dentro de las cotas" : "FUERA de las cotas");
    return dentro ? 0 : 1;
}
