#include "contestlog/TeclasConcurso.h"

#include "contestlog/FLogConcurso.h"

#include "digital/BotonesDigitales.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "qso/CajasQso.h"
#include "rig/PanelRig.h"
#include "stations/EstadosWeb.h"

#include "platform/ui/EtiquetaPulsable.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace contestlog {

bool TeclasConcurso::teclaVentana(QKeyEvent *e)
{
    // Off while the working date is typed or a web look-up runs.
    if (!v_.teclasVentana_ || stations::EsEstadoConsultaWeb(v_.ModoOperacionConcurso))
        return false;
    const int tecla = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const auto pulsa = [](QPushButton *b) {
        if (!b->isEnabled())
            return false;
        b->setFocus();
        b->click();
        return true;
    };
    // A key pressed while a call, CW or a digital memory goes out only stops it.
    if (v_.llamada_->enCurso()) {
        v_.llamada_->detener();
        return true;
    }
    if (TransmisionConcurso *t = v_.transmisionActiva()) {
        t->detiene();
        v_.boton(v_.Cancelar)->setEnabled(true);
        return true;
    }
    if (v_.panelCw_->tecla(e))
        return true;
    if (mods == Qt::AltModifier) {
        if (tecla == Qt::Key_F1)
            v_.panelVoz_->ctrlF1()->pulsa();   // the voice CQ, while its label is enabled
        else if (tecla == Qt::Key_O)
            pulsa(v_.controles().clusterOn);
        else if (tecla == Qt::Key_F)
            pulsa(v_.controles().clusterOff);
        else if (tecla == Qt::Key_F9 && v_.panelRig())
            pulsa(v_.panelRig()->catBoton(23));   // the spot sender
        else if (tecla == Qt::Key_T || tecla == Qt::Key_R)
            digital::TeclaAccesoDigital(v_, tecla);   // the modem's transmit and receive
        return true;   // every Alt key ends here
    }
    if (mods == Qt::NoModifier) {
        static const std::pair<int, int> funciones[] = {{Qt::Key_F3, v_.ModificarReg}, {Qt::Key_F4, v_.BorrarReg},
                                                        {Qt::Key_F7, v_.Libro},        {Qt::Key_F9, v_.ActMult},
                                                        {Qt::Key_F12, v_.Aceptar},     {Qt::Key_Escape, v_.Cancelar}};
        for (const auto &[f, b] : funciones)
            if (tecla == f && pulsa(v_.boton(FLogConcurso::Boton(b))))
                return true;
        if (tecla == Qt::Key_F2 && v_.teclaSalida_ && v_.teclaSalida_(tecla))
            return true;
        if (tecla == Qt::Key_F8) {
            if (v_.teclaSalida_)
                v_.teclaSalida_(tecla);
            return true;   // consumed whether a listing runs or not
        }
        if (tecla == Qt::Key_F11) {
            pulsa(v_.controles().mapas);
            return true;   // consumed whether the maps open or not
        }
    }
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
        return true;   // tab stops are off
    if (!v_.TeclasLineaActivas)
        return false;
    if (EnEstado(v_.AreaFoco, "LINEAQSOS")) {
        // With no operation the line keys swallow the grid's typing; a
        // satellite box outside the grid still gets its typing and its Enter.
        // The page and arrow keys act on the lines wherever the focus is.
        static const int kTeclasDeLinea[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                             Qt::Key_End,    Qt::Key_Up,       Qt::Key_Down};
        const auto &satelite = v_.controles().satelite;
        if (v_.ModoOperacionConcurso.isEmpty() &&
            std::find(std::begin(kTeclasDeLinea), std::end(kTeclasDeLinea), tecla) == std::end(kTeclasDeLinea) &&
            std::find(satelite.begin(), satelite.end(), QApplication::focusWidget()) != satelite.end())
            return false;
        int codigo = tecla;
        v_.protege([this, &codigo] { v_.KeyLineaQsosConcurso(codigo); });
        return codigo == 0;
    }
    if (EnEstado(v_.AreaFoco, "QSO")) {
        v_.ModoOperacion = v_.ModoOperacionConcurso;
        int caja = v_.CampoActual;
        return qso::FlechaCampoQso(tecla, v_, v_.contexto(), caja);
    }
    return false;
}

} // namespace contestlog
