#pragma once
// Which controls of the nets window are on in each step of its work: the
// command buttons of its menu and the few controls of the shared panels the
// steps switch with them (the address label, the cluster switches, the QRP
// option, the maps). Each step is an ordered list of changes, applied in
// that order: a control that goes off while it has the focus hands the
// focus on, so the order is part of the step.

#include "qso/TablaEstados.h"

#include <vector>

namespace nets {

// The command buttons of the nets window, in the order of its menu table.
enum BotonRuedas {
    Aceptar, Cancelar, FinClientes, ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica, Graba, CtrlF1,
    ConfigurarCq, kBotones
};

// The shared panels' controls the steps switch too.
enum class ControlComun { Direccion, ClusterOn, ClusterOff, OpcionQrp, Mapas };

// One control turned on or off: a BotonRuedas below kBotones, else
// kBotones + a ControlComun.
struct CambioBoton {
    int control;
    bool activo;
    bool operator==(const CambioBoton &) const = default;
};

constexpr int ControlDe(ControlComun c) { return kBotones + int(c); }

enum class PasoBotones {
    Reposo,            // the grid at rest (ActivaBotonesRuedas)
    Bloqueo,           // every command off (DesactivaBotonesRuedas)
    NuevaLinea,        // a new line opens: all off but the cluster panel's ClusterON
    LineaAbierta,      // the new line waits for its callsign: cancel, statistics and the voice call
    Modificacion,      // the record panel of the highlighted QSO, being modified
    Qrt,               // the QRT of the highlighted line waits for its confirmation
    VerLibro,          // the record panel of the highlighted QSO, read only
    Cluster,           // the cluster panel is open
    ConsultaWeb,       // a web look-up runs
    FinConsultaWeb,    // the web look-up ended
    Llamada,           // a voice call starts
    FinLlamada,        // the voice call stopped, before the step of the state it returns to
    FinLlamadaAlta,    // … back on a new line
    FinLlamadaCluster, // … back in the cluster panel
};

// What the steps depend on besides the step.
struct CondicionesBotones {
    bool entrada = false;   // the cursor stands on an entry of the session (not a new line)
    bool mapas = false;     // the maps window can be opened
};

// The changes of `paso`, in the order they are made.
std::vector<CambioBoton> CambiosBotones(PasoBotones paso, const CondicionesBotones &c = {});

// The object name of a control of CambioBoton.
const char *NombreControl(int control);

// Each state of the window as the steps that start it leave the controls,
// by their names: "" at rest, "ALTA" a new line waiting for its callsign,
// "MODIFICAR", "QRT", "VERLIBRO", "VER QSOS" (the list of the station's
// QSOs: only its commit closes it), "CLUSTER" and "CAMBIAR BASE" ("Portable
// en": the situations, the bands and modes 0-11 and every command but the
// commit and the cancel off while the portable place is typed).
qso::TablaEstados TablaEstadosRuedas(const CondicionesBotones &c = {});

} // namespace nets
