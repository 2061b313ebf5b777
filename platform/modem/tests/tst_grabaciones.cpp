// The receivers on the noisy recordings kept in bench/modem (our transmitter's
// known text with white noise at a set SNR, noise in 3 kHz): each decodes
// its text within a character error limit, on frequency and tuned 20 Hz off
// with AFC on.
#include "platform/modem/tests/Grabaciones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace mmvari;

namespace {

std::string carpeta()
{
    const char *f = std::getenv("KZ40_FUENTES");
    return std::string(f ? f : ".") + "/bench/modem";
}

const grabaciones::Serie &serie(const std::string &nombre)
{
    for (const grabaciones::Serie &s : grabaciones::series())
        if (nombre == s.nombre)
            return s;
    return grabaciones::series().front();
}

} // namespace

TEST(TasaErrores, SoloCuentaLoQueFaltaOSobraDentroDelTexto)
{
    struct Caso {
        const char *enviado, *recibido;
        double tasa;
    } casos[] = {
        {"cq de ea4xyz", "cq de ea4xyz", 0.0},
        {"cq de ea4xyz", "e t ncq de ea4xyzee", 0.0},   // noise before and after
        {"cq de ea4xyz", "cq dx ea4xyz", 1.0 / 12},     // one changed
        {"cq de ea4xyz", "cq de a4xyz", 1.0 / 12},      // one lost
        {"cq de ea4xyz", "cq dde ea4xyz", 1.0 / 12},    // one added
        {"cq de ea4xyz", "", 1.0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(grabaciones::tasaErrores(c.enviado, c.recibido), c.tasa) << c.recibido;
}

struct CasoGrabacion {
    const char *serie;
    int snr;
    int desplazamiento;   // receiver tuned this far off the signal, AFC on (0: on it, AFC off)
    double limite;
};

class Grabaciones : public ::testing::TestWithParam<CasoGrabacion> {};

TEST_P(Grabaciones, DecodificaDentroDelLimiteDeErrores)
{
    const CasoGrabacion c = GetParam();
    const grabaciones::Serie &s = serie(c.serie);
    std::vector<float> m;
    ASSERT_TRUE(grabaciones::leeWav(grabaciones::ruta(carpeta(), s, c.snr), m));
    const std::string rx =
        grabaciones::decodifica(m, s.modo, s.baudios, grabaciones::kPortadora - c.desplazamiento, c.desplazamiento != 0);
    EXPECT_LE(grabaciones::tasaErrores(grabaciones::texto(s.modo), rx), c.limite) << "recibido: [" << rx << "]";
}

// The BPSK31 limits hold where the receiver before matched filtering and the
// averaged phase reference made about 30 % errors (at -13 dB, where the one
// without the sequence detector and the symbol-rate timing made 10 to 16 %),
// the RTTY ones where the discriminator made about 60 %.
INSTANTIATE_TEST_SUITE_P(Modem, Grabaciones,
                         ::testing::Values(CasoGrabacion{"bpsk31", -13, 0, 0.05},
                                           CasoGrabacion{"bpsk31", -13, 20, 0.05},
                                           CasoGrabacion{"bpsk31", -13, -20, 0.05},
                                           CasoGrabacion{"bpsk31", -12, 0, 0.08},
                                           CasoGrabacion{"bpsk31", -12, 20, 0.08},
                                           CasoGrabacion{"bpsk31", -12, -20, 0.08},
                                           CasoGrabacion{"rtty45", -7, 0, 0.04},
                                           CasoGrabacion{"rtty45", -7, 20, 0.04},
                                           CasoGrabacion{"rtty45", -7, -20, 0.04},
                                           CasoGrabacion{"rtty45", -6, 20, 0.05},
                                           CasoGrabacion{"rtty45", -6, -20, 0.05}),
                         [](const auto &i) {
                             const CasoGrabacion &c = i.param;
                             return std::string(c.serie) + "_" + std::to_string(-c.snr) + "dB_" +
                                    (c.desplazamiento > 0 ? "mas" : c.desplazamiento < 0 ? "menos" : "cero");
                         });
