#pragma once
// The cluster panel of the log book or the nets window, made from the
// window's services: the panel takes the session, the station card and the
// record context, tunes the rig through the window's link where no tuning is
// given, draws the launch argument from the program clock and, while a
// rig-panel button (or its dialog) runs, keeps the spots off.

#include "cluster/PanelCluster.h"

#include <functional>

namespace qso { class ContextoRegistro; class VentanaRegistro; struct ServiciosVentana; }
namespace rig { class EnlaceVentana; }
namespace shell { struct Sesion; }
namespace stations { struct ContextoFicha; }

namespace cluster {

// `trasMostrar`: the nets window's caption of VerQsos after a spot is shown.
PanelCluster *CreaPanelClusterVentana(qso::VentanaRegistro &ventana, VentanaCluster tipo,
                                      const qso::ServiciosVentana &servicios, shell::Sesion &sesion,
                                      stations::ContextoFicha *ficha, qso::ContextoRegistro *contexto,
                                      rig::EnlaceVentana &enlace, std::function<void()> trasMostrar = {});

} // namespace cluster
