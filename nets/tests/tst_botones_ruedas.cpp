// The nets window's button table: what each step turns on, turns off and
// leaves as it was, and that a control switched twice in one step ends as
// the later change says.

#include "nets/BotonesRuedas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <vector>

using namespace nets;

namespace {

constexpr int kControles = ControlDe(ControlComun::Mapas) + 1;
constexpr int kDireccion = ControlDe(ControlComun::Direccion);
constexpr int kClusterOn = ControlDe(ControlComun::ClusterOn);
constexpr int kClusterOff = ControlDe(ControlComun::ClusterOff);
constexpr int kOpcionQrp = ControlDe(ControlComun::OpcionQrp);
constexpr int kMapas = ControlDe(ControlComun::Mapas);

// Every control as the step leaves it: on, off, or untouched.
std::array<std::optional<bool>, kControles> resultado(PasoBotones paso, CondicionesBotones c)
{
    std::array<std::optional<bool>, kControles> r;
    for (const CambioBoton &cambio : CambiosBotones(paso, c)) {
        EXPECT_GE(cambio.control, 0);
        EXPECT_LT(cambio.control, kControles);
        r[size_t(cambio.control)] = cambio.activo;
    }
    return r;
}

const std::vector<int> kTodosLosBotones = {Aceptar, Cancelar, FinClientes, ModificarReg, nets::Qrt, Qsl,
                                           Libro,   VerQsos,  Estadistica, Graba,        CtrlF1, ConfigurarCq};
const std::vector<int> kComandosLinea = {ModificarReg, nets::Qrt, Qsl, Libro, VerQsos, Estadistica};

std::vector<int> mas(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int> menos(const std::vector<int> &a, const std::vector<int> &b)
{
    std::vector<int> r;
    for (int x : a)
        if (std::find(b.begin(), b.end(), x) == b.end())
            r.push_back(x);
    return r;
}

struct CasoBotones {
    const char *nombre;
    PasoBotones paso;
    CondicionesBotones condiciones;
    std::vector<int> activos, inactivos;   // every other control is left as it was
};

void PrintTo(const CasoBotones &c, std::ostream *os) { *os << c.nombre; }

class Botones : public testing::TestWithParam<CasoBotones> {};

TEST_P(Botones, EachStepSwitchesItsControlsAndLeavesTheRest)
{
    const CasoBotones &c = GetParam();
    const auto r = resultado(c.paso, c.condiciones);
    for (int i = 0; i < kControles; ++i) {
        std::optional<bool> esperado;
        if (std::find(c.activos.begin(), c.activos.end(), i) != c.activos.end())
            esperado = true;
        if (std::find(c.inactivos.begin(), c.inactivos.end(), i) != c.inactivos.end())
            esperado = false;
        EXPECT_EQ(r[size_t(i)], esperado) << "control " << i;
    }
}

const std::vector<int> kBloqueo = mas(kTodosLosBotones, {kOpcionQrp, kDireccion, kClusterOn});
const std::vector<int> kEnReposo = {FinClientes, kOpcionQrp, Graba, CtrlF1, ConfigurarCq, kClusterOn};

INSTANTIATE_TEST_SUITE_P(
    Ruedas, Botones,
    testing::Values(
        // At rest the line commands and the address label need an entry under
        // the cursor, and the maps a maps window.
        CasoBotones{"ReposoConEntrada", PasoBotones::Reposo, {true, true},
                    mas(kEnReposo, mas(kComandosLinea, {kDireccion, kMapas})), {Aceptar, Cancelar, kClusterOff}},
        CasoBotones{"ReposoSinEntrada", PasoBotones::Reposo, {false, false}, kEnReposo,
                    mas(kComandosLinea, {kDireccion, kMapas, Aceptar, Cancelar, kClusterOff})},
        // The lock leaves the cluster switch-off and the maps alone.
        CasoBotones{"Bloqueo", PasoBotones::Bloqueo, {true, true}, {}, kBloqueo},
        CasoBotones{"NuevaLinea", PasoBotones::NuevaLinea, {true, true}, {kClusterOn}, menos(kBloqueo, {kClusterOn})},
        CasoBotones{"LineaAbierta", PasoBotones::LineaAbierta, {}, {Cancelar, Estadistica, Graba, CtrlF1, ConfigurarCq},
                    {}},
        CasoBotones{"Modificacion", PasoBotones::Modificacion, {true, true}, {Estadistica, Aceptar, Cancelar},
                    menos(kBloqueo, {Estadistica, Aceptar, Cancelar})},
        CasoBotones{"Qrt", PasoBotones::Qrt, {true, true}, {Aceptar, Cancelar}, menos(kBloqueo, {Aceptar, Cancelar})},
        CasoBotones{"VerLibro", PasoBotones::VerLibro, {true, true}, {Aceptar}, menos(kBloqueo, {Aceptar})},
        CasoBotones{"Cluster", PasoBotones::Cluster, {true, true},
                    {Aceptar, Cancelar, Estadistica, VerQsos, CtrlF1, ConfigurarCq, kClusterOff},
                    menos(kBloqueo, {Aceptar, Cancelar, Estadistica, VerQsos, CtrlF1, ConfigurarCq})},
        CasoBotones{"ConsultaWeb", PasoBotones::ConsultaWeb, {true, true}, {Cancelar},
                    mas(menos(kBloqueo, {Cancelar}), {kMapas})},
        CasoBotones{"FinConsultaWebConMapas", PasoBotones::FinConsultaWeb, {false, true},
                    {kMapas, Estadistica, CtrlF1, Graba, VerQsos, Aceptar}, {}},
        CasoBotones{"FinConsultaWebSinMapas", PasoBotones::FinConsultaWeb, {true, false},
                    {Estadistica, CtrlF1, Graba, VerQsos, Aceptar}, {kMapas}},
        CasoBotones{"Llamada", PasoBotones::Llamada, {true, true}, {Cancelar}, {kMapas, CtrlF1, ConfigurarCq}},
        CasoBotones{"FinLlamadaConMapas", PasoBotones::FinLlamada, {false, true}, {CtrlF1, ConfigurarCq, kMapas},
                    {Cancelar}},
        CasoBotones{"FinLlamadaSinMapas", PasoBotones::FinLlamada, {true, false}, {CtrlF1, ConfigurarCq},
                    {Cancelar, kMapas}},
        CasoBotones{"FinLlamadaAlta", PasoBotones::FinLlamadaAlta, {}, {Graba, Estadistica, Cancelar}, {}},
        CasoBotones{"FinLlamadaCluster", PasoBotones::FinLlamadaCluster, {}, {Estadistica, Cancelar, Aceptar}, {}}),
    [](const testing::TestParamInfo<CasoBotones> &i) { return std::string(i.param.nombre); });

// A step that locks first and then opens some commands switches those off
// before it switches them on: a focused button gives its focus away while
// the lock runs, as the window always did.
TEST(Botones, TheLockComesBeforeWhatTheStepOpens)
{
    const std::vector<CambioBoton> v = CambiosBotones(PasoBotones::Cluster, {true, true});
    const auto primero = [&v](int control, bool activo) {
        return std::find(v.begin(), v.end(), CambioBoton{control, activo}) - v.begin();
    };
    for (int b : {Aceptar, Cancelar, Estadistica, CtrlF1, ConfigurarCq})
        EXPECT_LT(primero(b, false), primero(b, true)) << b;
}

} // namespace
