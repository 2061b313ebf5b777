/*
 * Runs the voice call on behalf of the window, keeping no state but the reference to it: band,
 * engine, boxes and buttons are all the window's. ctrlF1Voz locks the commands, reads the band's
 * memory and starts the engine; detenidaVoz undoes the lock. Both branch on ModoOperacion, so what
 * one switches off in a state the other has to give back in that state.
 */
#include "nets/VozRuedas.h"

#include "nets/FQsos.h"
#include "nets/LineasRuedas.h"

#include "cluster/PanelCluster.h"
#include "keying/ConfigCq.h"
#include "keying/DispositivosVoz.h"
#include "keying/FGraba.h"
#include "keying/LlamadaCq.h"
#include "keying/LlamadaVentana.h"
#include "keying/PanelLlamadasFonia.h"
#include "qso/Avisador.h"
#include "rig/MotorCat.h"
#include "rig/PuertosCom.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"

#include <QLabel>
#include <QPushButton>

namespace nets {

void VozRuedas::memoriaCqBanda(const QString &banda)
{
    v_.BandaMemoriaCq = banda;
    CargaMemoriaCq(true);
}

void VozRuedas::CargaMemoriaCq(bool crea)
{
    QString memoria = v_.memoriaCq_->text();
    keying::LeeMemoriaCqBanda(v_.sesion_.rutas.RutaLibro, v_.BandaMemoriaCq, crea, v_.llamada_->ajustes, memoria);
    v_.memoriaCq_->setText(memoria);
    v_.llamada_->MemoriaCq = memoria;
}

void VozRuedas::cargaMemoriaAvisando()
{
    try {
        // A db::Error leaves CargaMemoriaCq before its two assignments, so the box and the engine
        // keep their earlier text. Catching it here lets ctrlF1Voz go on to start the call and
        // configurarCq go on to place the focus.
        CargaMemoriaCq();
    } catch (const db::Error &e) {
        v_.servicios_.avisos->mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error);
    }
}

void VozRuedas::ctrlF1Voz()
{
    keying::LlamadaCq &llamada = *v_.llamada_;
    // A second call while one runs must not lock the buttons or suspend the cluster again.
    if (llamada.enCurso())
        return;
    v_.DesactivaBotonesRuedas();
    stations::ActivaBotonesBusqueda(v_, false);
    keying::ColorMemoriaCq(v_.memoriaCq_, true);
    llamada.LlamadaCqEnCurso = true;
    // Follows the general switch-off because this step turns Cancelar on, the way to stop the
    // call.
    v_.aplicaBotones(PasoBotones::Llamada);
    if (EnEstado(v_.ModoOperacion, "ALTA")) {
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else if (EnEstado(v_.ModoOperacion, "CLUSTER")) {
        // The spoken spots and the sound alerts are silent while the call runs.
        v_.cluster_->suspendeAvisos();
        v_.NavegacionActiva = false;
        v_.boton(Aceptar)->setEnabled(true);
        v_.boton(Cancelar)->setFocus();
    } else {
        v_.enfocaNumero();
    }
    cargaMemoriaAvisando();
    llamada.HacerLlamadaCq();
}

void VozRuedas::detenidaVoz()
{
    // Has to come first: FinLlamada turns Cancelar off, and the ALTA and CLUSTER steps below turn
    // it on again. Applied last, it would leave those states without their cancel button.
    v_.aplicaBotones(PasoBotones::FinLlamada);
    stations::ActivaBotonesBusqueda(v_, true);
    keying::ColorMemoriaCq(v_.memoriaCq_, false);
    if (EnEstado(v_.ModoOperacion, "ALTA")) {
        v_.aplicaBotones(PasoBotones::FinLlamadaAlta);
        v_.lineas_->BloqueaCamposLinea(0);
        for (const char *n : {"Banda", "Modo"})
            v_.celdaActual(QLatin1String(n))->setBloqueoRaton(true);
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else if (EnEstado(v_.ModoOperacion, "CLUSTER")) {
        v_.cluster_->reanudaAvisos();
        v_.NavegacionActiva = true;
        v_.aplicaBotones(PasoBotones::FinLlamadaCluster);
        v_.boton(Cancelar)->setFocus();
    } else {
        v_.ActivaBotonesRuedas();
        v_.enfocaNumero();
    }
}

void VozRuedas::configurarCq()
{
    shell::Sesion &sesion = v_.sesion_;
    // Replaces the band memoriaCqBanda may have set, so both the dialog and the later reload work
    // on the session's current band.
    v_.BandaMemoriaCq = sesion.BandaActual;
    const rig::MotorCat *cat = v_.servicios_.cat;
    // Without a CAT engine the port survey gets "not connected" and port 0.
    const keying::AperturaConfigCq a{
        keying::DialogoCq::ConfCqN, sesion.rutas.RutaLibro, v_.BandaMemoriaCq, sesion.rutas.datos,
        rig::SondeoPuertos{sesion.rutas.datos, cat && cat->CatConectado, cat ? cat->PuertoCat : 0, {}}};
    v_.hide();
    // The window is shown again as soon as this branch returns, so a replacement service has to
    // finish its work before returning, as exec() does.
    if (v_.servicios_.abreConfigCq) {
        v_.servicios_.abreConfigCq(a);
    } else {
        keying::ConfigCq dialogo(a);
        dialogo.exec();
    }
    v_.show();
    cargaMemoriaAvisando();
    v_.ColocaFoco();
}

void VozRuedas::graba()
{
    const QString fichero = v_.sesion_.rutas.fichero(QStringLiteral("Graba.wav"));
    if (v_.servicios_.abreGraba) {
        v_.servicios_.abreGraba(fichero);
    } else {
        keying::FGraba g(v_.voz_->dispositivo(), v_.voz_->reloj(), fichero, &v_);
        g.exec();
    }
    // The focus follows AreaFoco as it stands after the recorder closes. CampoActual is used as a
    // box index only from 0 to kCajasQso - 1; in other cases no focus is set.
    if (EnEstado(v_.AreaFoco, "LINEAQSOS")) {
        if (EnEstado(v_.ModoOperacion, "ALTA"))
            v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        else
            v_.enfocaNumero();
    } else if (EnEstado(v_.AreaFoco, "QSO") && v_.CampoActual >= 0 && v_.CampoActual < FQsos::kCajasQso) {
        v_.text1(v_.CampoActual)->setFocus();
    }
}

} // namespace nets
