#include "contestlog/EdicionConcurso.h"

#include "contestlog/ColumnasLinea.h"
#include "contestlog/DatosConcurso.h"
#include "contestlog/FLogConcurso.h"
#include "contestlog/LineaNueva.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Locator.h"
#include "keying/PanelManipuladorCw.h"
#include "logbook/BorradoQso.h"
#include "qso/Avisador.h"
#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/EventosCajas.h"
#include "qso/RegistroVentana.h"
#include "qso/SiguienteQso.h"
#include "scoring/MotorPuntos.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/EstadosWeb.h"
#include "stations/FichaVentana.h"
#include "stations/TextosFicha.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace contestlog {

bool EdicionConcurso::VerificaLinea()
{
    const auto l = [this](const char *columna) { return v_.celdaActual(QLatin1String(columna))->text(); };
    LineaValidable v = LineaParaValidar(l);
    EntornoValidacion e;
    e.bandas = v_.rotulosBandas();
    e.modos = v_.rotulosModos();
    e.cuentaProvincias = v_.registro_->opcion(QStringLiteral("CadaProv")) || v_.registro_->opcion(QStringLiteral("ProvPorBanda"));
    e.provinciaValida = [this](const QString &codigo) { return v_.registro_->provinciaEnLista(codigo); };
    e.muestraDistancia = [this](const QString &) { v_.muestraDistanciaLinea(); };
    const QString foco = VerificaLineaQso(v_.ajustes_, v, e, *v_.servicios_.avisos);
    v_.celdaActual(QStringLiteral("FechaQso"))->setText(v.fecha);
    v_.celdaActual(QStringLiteral("HoraQso"))->setText(v.hora);
    if (foco.isEmpty())
        return true;
    v_.celdaActual(foco)->setFocus();
    return false;
}

void EdicionConcurso::UltimaPagina()
{
    v_.lineas_.ultimaPagina(*v_.contexto().baseLibro, v_.ajustes_.nombre(), v_.ajustes_.edicion());
}

void EdicionConcurso::aceptar()
{
    v_.cierraRepeticion();
    // Nothing is stored while a call or CW goes out.
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") && v_.transmisionActiva()) {
        v_.celdaActual(QStringLiteral("RsRecibido"))->setFocus();
        return;
    }
    if (EnEstado(v_.ModoOperacionConcurso, "BORRAR"))
        BorraQso();
    else if (EnEstado(v_.ModoOperacionConcurso, "ALTA"))
        GrabaQsoNuevo();
    else if (EnEstado(v_.ModoOperacionConcurso, "MODIFICAR"))
        GrabaQsoModificado();
}

// What both stores do first: in "DME" the municipality received goes into
// the record and the station card; the municipality's name then follows its
// code, as on leaving the card's code box; the zone joins the RST received
// and the locators are checked. False when the zone or a locator is wrong:
// nothing has been scored or stored then.
bool EdicionConcurso::antesDeGrabar()
{
    if (LiteralEsMunicipio(v_.ajustes_, v_.prefijo()->text())) {
        v_.text1(8)->setText(v_.celdaActual(QStringLiteral("LiteralRecibido"))->text());
        v_.text2(stations::CampoCodigoMunicipio)->setText(v_.text1(8)->text());
    }
    v_.ModoOperacion = QStringLiteral("ALTA");
    qso::SaleCampoQso(8, v_, v_.contexto());
    v_.ModoOperacion.clear();
    return v_.indicativo_.zonaEnRst() && locatorsMedibles();
}

// In a contest of locators the line is stored only with locators its
// distance can be measured with: those the scoring measures, the line's
// sent locator (else the contest's, else the own station's) and the received
// one. A wrong one is told once, before the scoring could count its distance
// or its square: the received one with the focus on it on the line, the
// sent one (which may come from the contest or the own station) on the
// record card's box, where it is corrected for this QSO.
bool EdicionConcurso::locatorsMedibles()
{
    if (!v_.ajustes_.usaLocator())
        return true;
    const QString cercano = scoring::LocatorCercano(v_.celdaActual(QStringLiteral("QraLocatorEnviado"))->text(),
                                                    v_.ajustes_.definicion, v_.sesion_.estacion.LocatorEstacionBase);
    float km = 0;
    int caja = 0;
    if (callsigns::CalculaKmLocators(cercano, v_.celdaActual(QStringLiteral("QraLocatorRecibido"))->text(), km, caja,
                                     *v_.servicios_.avisos))
        return true;
    if (caja == 22) {
        v_.PasaLineaQsoAPanel(v_.LineaActual);
        v_.enfocaCampo(22);
        return false;
    }
    v_.volverALineas();
    v_.celdaActual(QStringLiteral("QraLocatorRecibido"))->setFocus();
    return false;
}

// In a contest of locators a valid received locator decides the distance the
// QSO keeps, however the line was filled in; without one the panel keeps
// what the call gave it (the station's card, its province or its country).
void EdicionConcurso::distanciaDeLocator()
{
    float lon = 0, lat = 0;
    if (v_.ajustes_.usaLocator() &&
        callsigns::LocatorACoordenadas(v_.celdaActual(QStringLiteral("QraLocatorRecibido"))->text().trimmed(), lon,
                                       lat))
        v_.muestraDistanciaLinea();
}

// The QSO is in the log: the line closed and locked, the clock stopped,
// its date marked, the line keys back.
void EdicionConcurso::cierraLineaGrabada()
{
    v_.ModoOperacionConcurso.clear();
    v_.volverALineas();
    v_.TeclasLineaActivas = true;
    v_.BloqueaCamposLinea(1);
    qso::FijaArrastreCamposEstacion(1, v_);
    qso::FijaArrastreCamposQso(1, v_);
    v_.controles().timer2->stop();
    v_.ColoreaFechaLinea(true, v_.LineaActual);
    stations::ActivaBotonesBusqueda(v_, false);
}

// A country the operator registers as the QSO is stored is the one the line
// is scored, measured and stored with. Asked once: the rest of the commit
// runs without the question (SinPreguntas).
void EdicionConcurso::paisDelIndicativo()
{
    if (qso::RegistraPaisDelQso(v_, v_.contexto(), v_.celdaActual(QStringLiteral("Indicativo"))->text().trimmed()))
        v_.muestraDistanciaLinea();
}

void EdicionConcurso::GrabaQsoNuevo()
{
    qso::ContextoRegistro &c = v_.contexto();
    const qint64 numero = qso::SiguienteNumeroQso(c);
    paisDelIndicativo();
    const callsigns::SinPreguntas preguntado(c.paises);
    if (!antesDeGrabar())
        return;
    v_.indicativo_.puntua();
    v_.celdaActual(QStringLiteral("NumeroQso"))->setText(QString::number(numero));
    distanciaDeLocator();
    v_.PasaLineaQsoAPanel(v_.LineaActual);
    v_.PasaPanelALineaQso(v_.LineaActual);
    v_.volverALineas();
    if (!VerificaLinea())
        return;
    v_.ModoOperacion = QStringLiteral("ALTA");
    v_.puntuacion_->antesDeGrabar();
    if (!qso::AltaQso(v_, c, *v_.servicios_.avisos)) {
        v_.ModoOperacion.clear();
        return;
    }
    v_.puntuacion_->qsoGrabado();
    v_.NumeroQsoReservado = 0;
    v_.NumeralReservado = 0;
    UltimaPagina();
    cierraLineaGrabada();
    v_.LineaNuevaAbierta = false;
    v_.CalculaTotalPuntos();
    int abajo = Qt::Key_Down;
    v_.KeyLineaQsosConcurso(abajo);
}

void EdicionConcurso::modificarReg()
{
    v_.IndicativoOriginalQso = v_.celdaActual(QStringLiteral("Indicativo"))->text();
    v_.indicativo_.olvidaZona();
    v_.ModoOperacionConcurso = QStringLiteral("MODIFICAR");
    stations::ActivaBotonesBusqueda(v_, true);
    v_.ActivaPaneles(false);
    v_.volverALineas();
    v_.DesactivaBotonesEdicion();
    v_.BloqueaCamposLinea(0);
    qso::AbreCajasEdicion(v_);
    v_.lineas_.irAQso(v_.PosicionQsoActual);
    qso::CargaQsoConcursoEnFormulario(v_, v_.contexto(), v_.lineas_.qsos());
    v_.PasaLineaQsoAPanel(v_.LineaActual);
    // The line's callsign is the one looked up: Enter on it unchanged keeps
    // the operator, province and received locator the QSO was logged with.
    stations::PreparaFichaModificacion(v_, *v_.bases_->ficha, v_.IndicativoOriginalQso,
                                       v_.celdaActual(QStringLiteral("Operador"))->text(),
                                       v_.celdaActual(QStringLiteral("Provincia"))->text());
    v_.IndicativoConsultado = v_.IndicativoOriginalQso.trimmed();
    v_.TeclasLineaActivas = false;
    v_.boton(v_.Aceptar)->setEnabled(true);
    v_.boton(v_.Cancelar)->setEnabled(true);
    v_.celdaActual(QStringLiteral("HoraQso"))->setFocus();
}

// The six multiplier texts go with the rest of the QSO, in its one
// transaction and only once the checks have passed.
void EdicionConcurso::GrabaQsoModificado()
{
    paisDelIndicativo();
    const callsigns::SinPreguntas preguntado(v_.contexto().paises);
    if (!antesDeGrabar())
        return;
    distanciaDeLocator();
    v_.PasaLineaQsoAPanel(v_.LineaActual);
    v_.PasaPanelALineaQso(v_.LineaActual);
    if (!VerificaLinea()) {
        v_.volverALineas();
        return;
    }
    v_.lineas_.irAQso(v_.PosicionQsoActual);
    v_.ModoOperacion = QStringLiteral("MODIFICAR");
    if (!qso::ModificaQso(v_, v_.contexto(), v_.lineas_.qsos(), *v_.servicios_.avisos))
        return;
    v_.ModoOperacion.clear();
    cierraLineaGrabada();
    v_.ActivaBotonesLibro();
    v_.ActivaPaneles(true);
    const bool reescorado = ReescoraLog();
    v_.ActivaBotonesLibro();
    if (!reescorado) {
        v_.enfocaFecha();
        return;
    }
    // The page keeps its place; its lines show the scores as now stored.
    v_.lineas_.pintaPagina(v_.PosicionQsoActual - v_.LineaActual);
    v_.lineas_.irAQso(v_.PosicionQsoActual);
    v_.ColoreaFechaLinea(true, v_.LineaActual);
    v_.CalculaTotalPuntos();
    v_.enfocaFecha();
}

void EdicionConcurso::borrarReg()
{
    v_.ActivaPaneles(false);
    v_.TeclasLineaActivas = false;
    v_.ModoOperacionConcurso = QStringLiteral("BORRAR");
    v_.DesactivaBotonesEdicion();
    v_.boton(v_.Aceptar)->setEnabled(true);
    v_.boton(v_.Cancelar)->setEnabled(true);
    ColoreaIndicativo(QColor(255, 0, 0));
    v_.enfocaFecha();
}

void EdicionConcurso::ColoreaIndicativo(const QColor &color)
{
    ui::CampoTexto *e = v_.celdaActual(QStringLiteral("Indicativo"));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, color);
    e->setPalette(p);
}

void EdicionConcurso::BorraQso()
{
    v_.lineas_.irAQso(v_.PosicionQsoActual);
    const logbook::ResultadoBorrado r = logbook::BorraQso(
        v_.contexto(), v_.lineas_.qsos(), *v_.servicios_.avisos,
        {QStringLiteral("De verdad quiere BORRAR este Contacto"), QStringLiteral("VERIFICAR BORRADO DE CONTACTO")});
    if (r == logbook::ResultadoBorrado::Fallido) {
        // Nothing deleted (told): the deletion stays asked for, F12 tries it
        // again and Esc gives it up.
        v_.enfocaFecha();
        return;
    }
    ColoreaIndicativo(QColor(255, 255, 255));
    if (r == logbook::ResultadoBorrado::Borrado) {
        v_.lineas_.consulta(*v_.contexto().baseLibro, v_.ajustes_.nombre(), v_.ajustes_.edicion());
        v_.lineas_.limpiaPagina();
        v_.LineaActual = 0;
        v_.PosicionQsoActual = 1;
        if (v_.TotalQsosConcurso == 0) {
            v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Opciones);
            v_.olvidaEstacion();
        } else {
            v_.lineas_.pintaPagina(1);
            v_.lineas_.irAQso(1);
            v_.muestraEstacionActual();
        }
        v_.MuestraTotalQsos();
        if (ReescoraLog() && v_.TotalQsosConcurso > 0) {
            v_.lineas_.pintaPagina(1);
            v_.lineas_.irAQso(1);
        }
        v_.CalculaTotalPuntos();
    }
    v_.ColoreaFechaLinea(true, v_.LineaActual);
    v_.volverALineas();
    v_.ModoOperacionConcurso.clear();
    v_.ActivaBotonesLibro();
    v_.ActivaPaneles(true);
    v_.enfocaFecha();
    v_.TeclasLineaActivas = true;
}

void EdicionConcurso::cancelar()
{
    v_.cierraRepeticion();
    if (TransmisionConcurso *t = v_.transmisionActiva()) {
        t->detiene();
        return;
    }
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
        v_.volverALineas();
        if (v_.LineaNuevaAbierta) {
            int arriba = Qt::Key_Up;
            v_.KeyLineaQsosConcurso(arriba);
        }
    } else if (EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        stations::ActivaBotonesBusqueda(v_, false);
        v_.ModoOperacionConcurso.clear();
        v_.TeclasLineaActivas = true;
        v_.volverALineas();
        v_.lineas_.irAQso(v_.PosicionQsoActual);
        v_.lineas_.muestraLinea(v_.LineaActual);
        v_.muestraEstacionActual();
        v_.BloqueaCamposLinea(1);
        qso::FijaArrastreCamposEstacion(1, v_);
        qso::FijaArrastreCamposQso(1, v_);
        v_.ActivaBotonesLibro();
        v_.ActivaPaneles(true);
        v_.enfocaFecha();
    } else if (EnEstado(v_.ModoOperacionConcurso, "BORRAR")) {
        v_.ModoOperacionConcurso.clear();
        v_.TeclasLineaActivas = true;
        v_.ActivaBotonesLibro();
        v_.volverALineas();
        v_.ActivaPaneles(true);
        ColoreaIndicativo(QColor(255, 255, 255));
        v_.enfocaFecha();
    } else if (stations::EsEstadoConsultaWeb(v_.ModoOperacionConcurso)) {
        // Nothing of the abandoned look-up arrives after this.
        if (auto *web = v_.findChild<stations::ConsultaWebVentana *>())
            web->cancela();
    }
    // Whatever the line left held, the options show what the QSO gets.
    v_.nuevo_.marcaOpciones();
}

// Every QSO scored again, with its progress under the buttons. The frame
// and the bar are painted as they change, but no other event runs until the
// re-score has ended: nothing the operator does can come in between. The
// CW memory and speed keys rest with the editing keys whichever way the
// re-score came (F9, its button, a modify, a delete, a listing) and are
// back when it ends. A failure keeps the earlier scores, says so once and
// gives false; the caller gives the editing keys back.
bool EdicionConcurso::ReescoraLog()
{
    v_.DesactivaBotonesEdicion();
    struct TeclasCwEnReposo {
        keying::PanelManipuladorCw *panel;
        explicit TeclasCwEnReposo(keying::PanelManipuladorCw *p) : panel(p)
        {
            if (panel)
                panel->ActivaMemoriasCw(false);
        }
        ~TeclasCwEnReposo()
        {
            if (panel)
                panel->ActivaMemoriasCw(true);
        }
        TeclasCwEnReposo(const TeclasCwEnReposo &) = delete;
        TeclasCwEnReposo &operator=(const TeclasCwEnReposo &) = delete;
    } reposo(v_.panelCw_);
    v_.volverALineas();
    const auto progreso = [this](int hechos, int total) {
        if (hechos == 0) {
            v_.panelProcesoMult_->setRange(0, total);
            v_.panelProcesoMult_->setValue(0);
            v_.procesoMult_->setVisible(true);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return;
        }
        // Repaints only when the shown percentage moves.
        const int antes = int(qint64(hechos - 1) * 100 / total);
        v_.panelProcesoMult_->setValue(hechos);
        if (int(qint64(hechos) * 100 / total) != antes)
            v_.panelProcesoMult_->repaint();
    };
    ResultadoReescora r;
    try {
        r = v_.puntuacion_->reescoraLog(progreso);
        if (r.correcto)
            v_.lineas_.qsos().requery();
    } catch (const db::Error &e) {
        r = {false, e.message()};
    }
    v_.procesoMult_->setVisible(false);
    if (!r.correcto)
        v_.servicios_.avisos->mensaje(r.error, QStringLiteral("ERROR"), ui::Icono::Error);
    return r.correcto;
}

// F9 Act. Mult.: the whole log re-scored, then its last page shown with the
// station of the last QSO, the totals and the focus on that QSO's date.
void EdicionConcurso::ActMultClic()
{
    if (!ReescoraLog()) {
        v_.ActivaBotonesLibro();
        v_.enfocaFecha();
        return;
    }
    UltimaPagina();
    if (v_.TotalQsosConcurso > 0)
        v_.muestraEstacionActual();
    v_.ActivaBotonesLibro();
    v_.CalculaTotalPuntos();
    v_.enfocaFecha();
}

} // namespace contestlog
