#include "rig/EnlaceVentana.h"

#include "rig/PlanBandas.h"

namespace rig {

EnlaceVentana::EnlaceVentana(MotorCat *motor, const QString &etiqueta, OpcionesRegistro *opciones,
                             ui::Avisador *avisos)
    : motor_(motor), ventana_{etiqueta, &panel_, opciones, avisos}
{
}

EnlaceVentana::~EnlaceVentana() { suelta(); }

void EnlaceVentana::carga()
{
    if (!motor_)
        return;
    // The keypad starts idle: a command left open by a window gone would
    // hold the poll of the next link. A contest window opened while another
    // window holds the link leaves that window's command alone.
    if (!motor_->CatConectado) {
        motor_->EstadoTecladoCat = 0;
        motor_->FrecuenciaTecleada = false;
    }
    motor_->DesconectaCat(ventana_);
}

void EnlaceVentana::conecta()
{
    if (motor_)
        motor_->ConectaCat(ventana_);
}

void EnlaceVentana::suelta()
{
    if (motor_ && motor_->ventana() == &ventana_) {
        // Closing the window ends the panel command it had open.
        motor_->EstadoTecladoCat = 0;
        motor_->FrecuenciaTecleada = false;
        motor_->DesconectaCat(ventana_);
    }
}

void EnlaceVentana::seleccionaBandaDelRig()
{
    if (!motor_ || !motor_->CatRespondiendo || !ventana_.opciones)
        return;
    if (ventana_.etiqueta.startsWith(QLatin1String("FLogConcurs")) && motor_->FormularioCat != ventana_.etiqueta)
        return;
    SeleccionaBandaCat(panel_, *ventana_.opciones);
}

} // namespace rig
