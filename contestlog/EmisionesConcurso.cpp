#include "contestlog/EmisionesConcurso.h"

#include "contestlog/FLogConcurso.h"

#include "digital/BotonesDigitales.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "keying/ConfigCq.h"
#include "keying/ConfigCw.h"
#include "keying/ConfiguracionCw.h"
#include "keying/LlamadaCq.h"
#include "keying/ManipuladorCw.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"
#include "rig/PuertosCom.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include "platform/serial/RegistroPuertos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EtiquetaPulsable.h"

#include <QLabel>
#include <QPushButton>

namespace contestlog {

bool TransmisionDigitalConcurso::enCurso() const
{
    const digital::ControlesDigitales *c = v_.controlesDigitales();
    return c && c->estado.MacroEnCurso;
}

void TransmisionDigitalConcurso::detiene()
{
    digital::DetieneMacroDigital(v_);
}

void EmisionesConcurso::LeeConfiguracionCw()
{
    db::Database b = db::Database::open(v_.sesion_.rutas.RutaConcursos);
    keying::LeeConfiguracionCw(b, v_.ajustes_.numero(), *v_.ajustesCw_);
    v_.panelCw_->aplicaAjustes(*v_.ajustesCw_);
    const keying::AjustesCw &a = *v_.ajustesCw_;
    v_.llamada_->ajustes = {a.PuertoLlamadaCq, a.RtsLlamadaCq, a.RepetirLlamadaCq, a.SegundosLlamadaCq};
    v_.llamada_->MemoriaCq = a.MemoriaCq;
    v_.panelVoz_->memoriaCq()->setText(a.MemoriaCq);
    cargaMemoriasDigitales();
}

// The contest's keyer row gives the modem panel its memories 0 .. 8, the
// captions of buttons 28 .. 33 and the push-to-talk of the digital modes.
// Without the row only the cut-number preset applies: the program-wide
// state keeps what the window that loaded last put there.
void EmisionesConcurso::cargaMemoriasDigitales()
{
    if (!v_.digital_)
        return;
    digital::EstadoDigital &e = v_.digital_->estado;
    const keying::AjustesCw &a = *v_.ajustesCw_;
    e.NumeroAbreviado = a.NumeroAbreviado;
    if (!a.fila) {
        v_.digital_->refresca();
        return;
    }
    for (size_t i = 0; i < a.memorias.size(); ++i)
        e.MacrosDigital[i] = a.memorias[i];
    for (size_t i = 0; i < a.rotulosDigitales.size(); ++i)
        if (!a.rotulosDigitales[i].isEmpty())
            v_.digital_->CatBoton(28 + int(i)).rotulo = a.rotulosDigitales[i];
    e.PuertoDigital = a.PuertoDigital;
    e.RtsDigital = a.RtsDigital;
    e.RepetirDigital = a.RepetirDigital;
    e.TipoRepeticionCq.segundos = a.SegundosMorse;
    v_.digital_->refresca();
}

QStringList EmisionesConcurso::puertosCom() const
{
    const serie::RegistroPuertos registro(v_.sesion_.rutas.datos);
    const auto cat = v_.servicios_.enlaceCat ? v_.servicios_.enlaceCat() : std::pair<bool, int>{false, 0};
    return rig::LineasPuertosCom(QString(), [&registro](int n) { return registro.estado(n); }, cat.first,
                                    cat.second);
}

// ConfigCw for the keyer's Configurar, or in its digital mode for button 38
// of the modem panel (the contest's digital memories).
void EmisionesConcurso::configurarCw(bool digital)
{
    const keying::AperturaConfigCw a{v_.sesion_.rutas.RutaConcursos, v_.ajustes_.numero(), v_.ajustes_.nombre(), digital,
                                     v_.panelCw_->ppm()->text(), puertosCom()};
    if (v_.servicios_.abreConfigCw) {
        v_.servicios_.abreConfigCw(a);
    } else {
        keying::ConfigCw dialogo(a, &v_);
        dialogo.exec();
    }
    // Saved or not, the window takes the row as it now stands.
    v_.protege([this] { LeeConfiguracionCw(); });
    ColocaFocoLinea();
}

void EmisionesConcurso::ColocaFocoLinea()
{
    if (v_.LineaNuevaAbierta) {
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else {
        v_.ActivaBotonesLibro();
        v_.enfocaFecha();
    }
}

void EmisionesConcurso::ctrlF1Voz()
{
    if (!v_.panelVoz_->ctrlF1()->isEnabled() || v_.llamada_->enCurso())
        return;
    v_.panelVoz_->colorMemoria(true);
    v_.DesactivaBotonesEdicion();
    v_.panelCw_->ActivaMemoriasCw(false);
    for (QWidget *w : std::initializer_list<QWidget *>{v_.panelVoz_->ctrlF1(), v_.panelVoz_->configurarCq(),
                                                      v_.boton(v_.Volver), v_.controles().mapas})
        w->setEnabled(false);
    menusDuranteEmision(false);
    v_.panelVoz_->cqOff()->setEnabled(true);
    v_.boton(v_.Cancelar)->setEnabled(true);
    if (v_.LineaNuevaAbierta)
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    else
        v_.enfocaFecha();
    v_.llamada_->HacerLlamadaCq();
}

void EmisionesConcurso::detenidaVoz()
{
    if (v_.descargada_)
        return;
    v_.panelCw_->ActivaMemoriasCw(true);
    menusDuranteEmision(true);
    // Volver comes back with the log keys when no new line stays open (ColocaFocoLinea).
    for (QWidget *w : std::initializer_list<QWidget *>{v_.panelVoz_->ctrlF1(), v_.panelVoz_->configurarCq(),
                                                      v_.boton(v_.Cancelar)})
        w->setEnabled(true);
    v_.controles().mapas->setEnabled(bool(v_.servicios_.abreMapas));
    v_.panelVoz_->cqOff()->setEnabled(false);
    stations::ActivaBotonesBusqueda(v_, true);
    v_.panelVoz_->colorMemoria(false);
    ColocaFocoLinea();
}

void EmisionesConcurso::configurarCq()
{
    const auto cat = v_.servicios_.enlaceCat ? v_.servicios_.enlaceCat() : std::pair<bool, int>{false, 0};
    const keying::AperturaConfigCq a{keying::DialogoCq::ConfigCq, v_.sesion_.rutas.RutaConcursos, v_.ajustes_.numero(),
                                     v_.sesion_.rutas.datos,
                                     rig::SondeoPuertos{v_.sesion_.rutas.datos, cat.first, cat.second, {}}};
    if (v_.servicios_.abreConfigCq) {
        v_.servicios_.abreConfigCq(a);
    } else {
        keying::ConfigCq dialogo(a, &v_);
        dialogo.exec();
    }
    v_.protege([this] { LeeConfiguracionCw(); });
    ColocaFocoLinea();
}

void EmisionesConcurso::menusDuranteEmision(bool activos)
{
    if (rig::PanelRig *pr = v_.panelRig())
        for (int i = 1; i <= 4; ++i)
            if (QWidget *pagina = pr->frameMenu(i))
                pagina->setEnabled(activos);
    if (v_.modosDigitales_)
        v_.modosDigitales_->setEnabled(activos && v_.digital_ && v_.digital_->modemConectado());
}

TransmisionConcurso *EmisionesConcurso::transmisionActiva() const
{
    if (v_.llamada_ && v_.llamada_->enCurso())
        return v_.llamada_.get();
    if (v_.servicios_.transmision && v_.servicios_.transmision->enCurso())
        return v_.servicios_.transmision;
    if (v_.manipulador_ && v_.manipulador_->enCurso())
        return v_.manipulador_.get();
    if (v_.transmisionDigital_ && v_.transmisionDigital_->enCurso())
        return v_.transmisionDigital_.get();
    return nullptr;
}

} // namespace contestlog
