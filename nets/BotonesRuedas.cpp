/*
 * Turns a step of the window's work into an ordered list of controls to switch on or off, without
 * touching any widget or keeping state. Most steps start from the common block and then append
 * what they need, so a control may appear twice and the later entry decides. Other steps list only
 * their differences and rely on the step made before them. The state table is built from the same
 * lists, with control numbers turned into object names, so a changed step changes its row as well.
 */
#include "nets/BotonesRuedas.h"

#include <initializer_list>

namespace nets {

namespace {

void ponBotones(std::vector<CambioBoton> &v, std::initializer_list<BotonRuedas> botones, bool activo)
{
    for (BotonRuedas b : botones)
        v.push_back({b, activo});
}

// Shared controls are numbered after the twelve buttons, so both kinds fit in one list: Mapas, the
// fifth, becomes 12 + 4 = 16.
void ponComun(std::vector<CambioBoton> &v, ControlComun c, bool activo)
{
    v.push_back({ControlDe(c), activo});
}

// Switches off all twelve buttons and three shared controls. ClusterOff and Mapas are not in the
// list, so they keep their state unless the step sets them itself.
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

// `c` matters only to Reposo, FinConsultaWeb and FinLlamada. The switch has no default, so a step
// added to the enum without a case here would return an empty list.
std::vector<CambioBoton> CambiosBotones(PasoBotones paso, const CondicionesBotones &c)
{
    std::vector<CambioBoton> v;
    switch (paso) {
    case PasoBotones::Reposo:
        // The line commands need an entry under the cursor.
        ponBotones(v, {ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica}, c.entrada);
        // Together with the other lines of this step, each of the 17 controls is set exactly once,
        // so rest can be reached from any step.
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
        // Must follow the block, which has just switched ClusterOn off.
        ponComun(v, ControlComun::ClusterOn, true);
        break;
    case PasoBotones::LineaAbierta:
        // There is no block here: this step builds on NuevaLinea, and alone it would leave the
        // other controls as they were.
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
        // The QSOs of the station a spot put on the card can be listed.
        ponBotones(v, {Aceptar, Cancelar, Estadistica, VerQsos, CtrlF1, ConfigurarCq}, true);
        ponComun(v, ControlComun::ClusterOn, false);
        // The two switches change places while the panel is open; Reposo puts them back.
        ponComun(v, ControlComun::ClusterOff, true);
        break;
    case PasoBotones::ConsultaWeb:
        bloqueoRuedas(v);
        // The block leaves the maps alone, so they are switched off here and given back by
        // FinConsultaWeb.
        ponComun(v, ControlComun::Mapas, false);
        ponBotones(v, {Aceptar}, false);
        ponBotones(v, {Cancelar}, true);
        break;
    case PasoBotones::FinConsultaWeb:
        // Back to the QSO with what the look-up switched off: the maps (when
        // a maps window can open), the statistics, the voice CQ, the
        // recorder, the station's QSOs and the accept key.
        ponComun(v, ControlComun::Mapas, c.mapas);
        ponBotones(v, {Estadistica, CtrlF1, Graba, VerQsos, Aceptar}, true);
        break;
    case PasoBotones::Llamada:
        ponComun(v, ControlComun::Mapas, false);
        ponBotones(v, {CtrlF1, ConfigurarCq}, false);
        ponBotones(v, {Cancelar}, true);
        break;
    case PasoBotones::FinLlamada:
        // Has to come before FinLlamadaAlta or FinLlamadaCluster, which switch Cancelar on again;
        // in the reverse order it would end up off.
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

// The names follow the order of BotonRuedas and then ControlComun, so a change in either enum must
// be made here too. OpcionQrp is 12 + 3 = 15, "Option3D3_4". The index is not checked: it must lie
// between 0 and 16.
const char *NombreControl(int control)
{
    static const char *const nombres[] = {"Aceptar",      "Cancelar",    "FinClientes", "ModificarReg",
                                          "Qrt",          "Qsl",         "Libro",       "VerQsos",
                                          "Estadistica",  "Graba",       "CtrlF1",      "ConfigurarCq",
                                          "Direccion",    "ClusterON",   "ClusterOFF",  "Option3D3_4",
                                          "Mapas"};
    return nombres[control];
}

namespace {

// Joins the changes of the steps in the order given and keeps repeated controls, so a later step
// has the last word.
qso::FilaEstado filaDe(const char *estado, std::initializer_list<PasoBotones> pasos, const CondicionesBotones &c)
{
    qso::FilaEstado f{QLatin1String(estado), {}};
    for (PasoBotones p : pasos)
        for (const CambioBoton &cambio : CambiosBotones(p, c))
            f.controles.push_back({QLatin1String(NombreControl(cambio.control)), cambio.activo});
    return f;
}

} // namespace

qso::TablaEstados TablaEstadosRuedas(const CondicionesBotones &c)
{
    qso::TablaEstados t;
    t.push_back(filaDe("", {PasoBotones::Reposo}, c));
    // NuevaLinea switches Cancelar off and LineaAbierta switches it on again, so the order of the
    // two steps matters.
    t.push_back(filaDe("ALTA", {PasoBotones::NuevaLinea, PasoBotones::LineaAbierta}, c));
    t.push_back(filaDe("MODIFICAR", {PasoBotones::Modificacion}, c));
    t.push_back(filaDe("QRT", {PasoBotones::Qrt}, c));
    t.push_back(filaDe("VERLIBRO", {PasoBotones::VerLibro}, c));
    t.push_back(filaDe("VER QSOS", {PasoBotones::Bloqueo}, c).pon({"ClusterOFF", "Cancelar"}, false).pon({"Aceptar"}, true));
    t.push_back(filaDe("CLUSTER", {PasoBotones::Cluster}, c));
    // These names are given directly because controls such as TextBase have no number in
    // CambioBoton.
    t.push_back(filaDe("CAMBIAR BASE", {PasoBotones::Bloqueo}, c)
                    .pon({"Option3D3_0-4", "Option3D1_0-13", "Option3D2_0-11", "FinClientes"}, false)
                    .pon({"Aceptar", "Cancelar", "TextBase", "MiLocatorPortable"}, true));
    return t;
}

} // namespace nets
