#include "cluster/PanelClusterVentana.h"

#include "cluster/SintoniaVentana.h"
#include "qso/ServiciosVentana.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelRig.h"

#include "platform/ui/Reloj.h"

#include <QDateTime>

namespace cluster {

PanelCluster *CreaPanelClusterVentana(qso::VentanaRegistro &ventana, VentanaCluster tipo,
                                      const qso::ServiciosVentana &servicios, shell::Sesion &sesion,
                                      stations::ContextoFicha *ficha, qso::ContextoRegistro *contexto,
                                      rig::EnlaceVentana &enlace, std::function<void()> trasMostrar)
{
    ServiciosPanelCluster s;
    s.sesion = &sesion;
    s.ficha = ficha;
    s.contexto = contexto;
    s.avisos = servicios.avisos;
    s.reproductor = servicios.reproductor;
    s.locutor = servicios.locutor;
    s.servidor = servicios.servidor;
    s.lanzador = servicios.lanzador;
    s.sintoniza = servicios.sintoniza ? servicios.sintoniza : SintoniaDeVentana(servicios.cat, enlace, ventana);
    s.azar = [](int limite) { return ui::reloj().azar(limite); };
    s.hora = [] { return ui::reloj().ahoraLocal().time(); };
    s.trasMostrar = std::move(trasMostrar);
    auto *panel = new PanelCluster(ventana, tipo, std::move(s), &ventana);
    // A rig-panel button keeps the spots off while it (or its dialog) runs.
    if (ventana.panelRig())
        ventana.panelRig()->clusterEnPantalla = &panel->SpotsAutomaticos;
    return panel;
}

} // namespace cluster
