#include "nets/BotonesRuedas.h"

#include <initializer_list>

namespace nets {

namespace {

void ponBotones(std::vector<CambioBoton> &v, std::initializer_list<BotonRuedas> botones, bool activo)
{
    for (BotonRuedas b : botones)
        v.push_back({b, activo});
}

void ponComun(std::vector<CambioBoton> &v, ControlComun c, bool activo)
{
    v.push_back({ControlDe(c), activo});
}

void bloqueoRuedas(std::vector<CambioBoton> &v)
{
    ponBotones(v, {ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica, FinClientes, Aceptar, Cancelar, Graba,
                   CtrlF1, ConfigurarCq},
               false);
    ponComun(v, ControlComun::OpcionQrp, false);
    ponComun(v, ControlComun::Direccion, false);
    ponComun(v, ControlComun::ClusterOn, false);
}

} // namespace

std::vector<CambioBoton> CambiosBotones(PasoBotones paso, const CondicionesBotones &c)
{
    std::vector<CambioBoton> v;
    switch (paso) {
    case PasoBotones::Reposo:
        // The line commands need an entry under the cursor.
        ponBotones(v, {ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica}, c.entrada);
        ponBotones(v, {FinClientes}, true);
        ponBotones(v, {Aceptar, Cancelar}, false);
        ponComun(v, ControlComun::OpcionQrp, true);
        ponComun(v, ControlComun::Direccion, c.entrada);
        ponBotones(v, {Graba, CtrlF1, ConfigurarCq}, true);
        ponComun(v, ControlComun::ClusterOn, true);
        ponComun(v, ControlComun::ClusterOff, false);
        ponComun(v, ControlComun::Mapas, c.mapas);
        break;
    case PasoBotones::Bloqueo:
        bloqueoRuedas(v);
        break;
    case PasoBotones::NuevaLinea:
        bloqueoRuedas(v);
        ponComun(v, ControlComun::ClusterOn, true);
        break;
    case PasoBotones::LineaAbierta:
        ponBotones(v, {Cancelar, Estadistica, Graba, CtrlF1, ConfigurarCq}, true);
        break;
    case PasoBotones::Modificacion:
        bloqueoRuedas(v);
        ponBotones(v, {Estadistica, Aceptar, Cancelar}, true);
        ponComun(v, ControlComun::ClusterOn, false);
        break;
    case PasoBotones::Qrt:
        bloqueoRuedas(v);
        ponComun(v, ControlComun::ClusterOn, false);
        ponBotones(v, {Aceptar, Cancelar}, true);
        break;
    case PasoBotones::VerLibro:
        bloqueoRuedas(v);
        ponComun(v, ControlComun::ClusterOn, false);
        ponBotones(v, {Aceptar}, true);
        break;
    case PasoBotones::Cluster:
        bloqueoRuedas(v);
        ponBotones(v, {Aceptar, Cancelar, Estadistica, CtrlF1, ConfigurarCq}, true);
        ponComun(v, ControlComun::ClusterOn, false);
        ponComun(v, ControlComun::ClusterOff, true);
        break;
    case PasoBotones::ConsultaWeb:
        bloqueoRuedas(v);
        ponComun(v, ControlComun::Mapas, false);
        ponBotones(v, {Aceptar}, false);
        ponBotones(v, {Cancelar}, true);
        break;
    case PasoBotones::FinConsultaWeb:
        // The maps, the voice CQ and its recorder stay off until their windows exist.
        ponBotones(v, {Estadistica, VerQsos, Aceptar}, true);
        break;
    case PasoBotones::Llamada:
        ponComun(v, ControlComun::Mapas, false);
        ponBotones(v, {CtrlF1, ConfigurarCq}, false);
        ponBotones(v, {Cancelar}, true);
        break;
    case PasoBotones::FinLlamada:
        ponBotones(v, {Cancelar}, false);
        ponBotones(v, {CtrlF1, ConfigurarCq}, true);
        ponComun(v, ControlComun::Mapas, c.mapas);
        break;
    case PasoBotones::FinLlamadaAlta:
        ponBotones(v, {Graba, Estadistica, Cancelar}, true);
        break;
    case PasoBotones::FinLlamadaCluster:
        ponBotones(v, {Estadistica, Cancelar, Aceptar}, true);
        break;
    }
    return v;
}

} // namespace nets
