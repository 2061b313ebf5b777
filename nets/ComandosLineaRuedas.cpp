#include "nets/ComandosLineaRuedas.h"

#include "nets/ConsultasRuedas.h"
#include "nets/FQsos.h"
#include "nets/LineasRuedas.h"
#include "nets/SesionRuedas.h"

#include "callsigns/Indicativo.h"
#include "logbook/QslLibro.h"
#include "qso/AperturaQsl.h"
#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CajasQso.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/PanelPaisVentana.h"
#include "qso/RegistroVentana.h"
#include "stations/BasesVentana.h"
#include "stations/FichaVentana.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"

#include <QCoreApplication>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace nets {

bool ComandosLineaRuedas::abreQsoLinea()
{
    qso::ContextoRegistro &ctx = v_.contexto();
    const QString numero = v_.celdaActual(QStringLiteral("NumeroQso"))->text();
    const QString indicativo = v_.celdaActual(QStringLiteral("Indicativo"))->text();
    ctx.consultaLibro = AbreQsoLinea(*ctx.baseLibro, numero, indicativo);
    if (!ctx.consultaLibro.eof())
        return true;
    ctx.consultaLibro.close();
    v_.servicios_.avisos->mensaje(QStringLiteral("El QSO nº %1 de %2 ya no está en el Libro de Guardia: se ha "
                                                 "borrado o renumerado después de anotarlo en la rueda.")
                                      .arg(numero, indicativo),
                                  QStringLiteral("QSO NO ENCONTRADO"), ui::Icono::Advertencia);
    v_.enfocaNumero();
    return false;
}

void ComandosLineaRuedas::modificarReg()
{
    if (!abreQsoLinea())
        return;
    qso::ControlesRegistro &c = v_.controles();
    const auto linea = [this](const char *columna) { return v_.celdaActual(QLatin1String(columna))->text(); };
    v_.IndicativoOriginalQso = linea("Indicativo");
    stations::PreparaFichaModificacion(v_, *v_.bases_->ficha, v_.IndicativoOriginalQso, linea("Operador"),
                                       linea("Provincia"));
    qso::AbreCajasEdicion(v_);
    v_.text1(4)->setBloqueoRaton(true);
    qso::CargaQsoEnFormulario(v_, v_.contexto());
    v_.AreaFoco = QStringLiteral("QSO");
    v_.rejilla_->setVisible(false);
    v_.datosQsos()->setVisible(true);
    v_.aplicaBotones(PasoBotones::Modificacion);
    v_.CampoActual = 1;
    c.verBandasModos[0]->setEnabled(true);
    c.verBandasModos[1]->setEnabled(true);
    v_.ModoOperacion = QStringLiteral("MODIFICAR");
    v_.NavegacionActiva = true;
    stations::ActivaBotonesBusqueda(v_, true);
    v_.text1(1)->setFocus();
}

void ComandosLineaRuedas::qrt()
{
    v_.NavegacionActiva = false;
    v_.ModoOperacion = QStringLiteral("QRT");
    v_.aplicaBotones(PasoBotones::Qrt);
    v_.boton(Cancelar)->setFocus();
}

void ComandosLineaRuedas::EliminaLineaQrt()
{
    LineasRuedas &lineas = *v_.lineas_;
    CursorRuedas &cursor = v_.cursor_;
    v_.ModoOperacion.clear();
    v_.bases_->ficha->ultimoIndicativoRueda.clear();
    lineas.ColoreaFechaLinea(false, cursor.linea);
    const CasoQrt caso = nets::EliminaLineaQrt(*v_.sesionRuedas_, cursor);
    lineas.dibujaPagina();
    if (caso == CasoQrt::Vacia) {
        qso::LimpiaDatosPais(v_);
        qso::LimpiaCuadroBandas(v_);
        if (v_.frameEstaciones()->isVisible())
            v_.muestraFicha(false);
    } else {
        v_.muestraEstacionCursor();
        lineas.ColoreaFechaLinea(true, cursor.linea);
    }
    v_.ActivaBotonesRuedas();
}

void ComandosLineaRuedas::qsl()
{
    QString base = v_.celdaActual(QStringLiteral("Indicativo"))->text(), barra;
    callsigns::SeparaIndicativo(base, barra);
    v_.ModoOperacion = QStringLiteral("QSL");
    qso::ContextoRegistro &ctx = v_.contexto();
    db::Recordset consultaQsl = logbook::AbreQslDelQso(ctx, base, v_.celdaActual(QStringLiteral("NumeroQso"))->text());
    // Once an output ran, the line's card-request mark is the QSO's as stored:
    // gone when the output stamped it, kept when it left the QSO out.
    v_.ultimaSeleccionQsl_ = consultaQsl.recordCount();
    if (v_.ultimaSeleccionQsl_ > 0 && v_.servicios_.tipoQsl
        && !v_.servicios_.tipoQsl(*ctx.baseLibro, consultaQsl, &v_)) {
        ui::CampoTexto *pide = v_.celdaActual(QStringLiteral("EnvioQsl"));
        try {
            pide->setText(qso::QslGuardadaActual(consultaQsl).pideQsl);
        } catch (const db::Error &) {
            // The mark stays as it was read.
        }
        const int entrada = v_.cursor_.entrada;
        if (entrada > 0 && entrada <= v_.sesionRuedas_->lineas())
            v_.lineas_->GuardaLineaSesion(entrada);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    v_.ModoOperacion.clear();
    consultaQsl.close();
    v_.enfocaNumero();
}

void ComandosLineaRuedas::libroClic()
{
    if (!abreQsoLinea())
        return;
    v_.fijaArrastre(1);
    qso::CargaQsoEnFormulario(v_, v_.contexto());
    v_.rejilla_->setVisible(false);
    v_.datosQsos()->setVisible(true);
    v_.aplicaBotones(PasoBotones::VerLibro);
    v_.ModoOperacion = QStringLiteral("VERLIBRO");
    v_.NavegacionActiva = false;
    v_.boton(Aceptar)->setFocus();
}

void ComandosLineaRuedas::verQsos()
{
    // Over the cluster panel the station is the one its spot put on the card.
    const bool cluster = v_.controles().panelCluster->isVisible();
    const QString indicativo = cluster                        ? v_.text2(0)->text()
                               : EnEstado(v_.AreaFoco, "QSO") ? v_.text1(4)->text()
                                                              : v_.celdaActual(QStringLiteral("Indicativo"))->text();
    QString base = indicativo.trimmed(), barra;
    callsigns::SeparaIndicativo(base, barra);
    if (base.isEmpty()) {
        v_.pitido();
        return;
    }
    stations::ActivaBotonesBusqueda(v_, false);
    // Hiding the record panel moves the focus on, which would name another box.
    campoVerQsos_ = v_.CampoActual;
    // Twips at the screen's 96 dots per inch.
    const int anchoTwips = v_.width() * 15;
    const QStringList lineas = LineasVerQsos(*v_.contexto().baseLibro, base, anchoTwips);
    v_.DesactivaBotonesRuedas();
    v_.list1_->clear();
    v_.list1_->addItems(lineas);
    v_.NavegacionActiva = false;
    desdeCluster_ = cluster;
    v_.ModoOperacion = QStringLiteral("VER QSOS");
    if (cluster)
        v_.controles().panelCluster->setVisible(false);
    else if (EnEstado(v_.AreaFoco, "LINEAQSOS"))
        v_.rejilla_->setVisible(false);
    else
        v_.datosQsos()->setVisible(false);
    v_.panelVerQsos_->setVisible(true);
    v_.list1_->setFocus();
    v_.controles().clusterOn->setEnabled(false);
    v_.controles().clusterOff->setEnabled(false);
    v_.boton(Cancelar)->setEnabled(false);
    v_.boton(Aceptar)->setEnabled(true);
}

void ComandosLineaRuedas::cierraVerQsos()
{
    stations::ActivaBotonesBusqueda(v_, false);
    v_.panelVerQsos_->setVisible(false);
    if (desdeCluster_) {
        // The cluster panel on again, in the state it was opened from.
        desdeCluster_ = false;
        v_.ModoOperacion = v_.ModoAnteriorCluster;
        v_.clusterOn();
    } else if (EnEstado(v_.AreaFoco, "LINEAQSOS")) {
        v_.rejilla_->setVisible(true);
        v_.ModoOperacion.clear();
        v_.NavegacionActiva = true;
        v_.ActivaBotonesRuedas();
        v_.enfocaNumero();
    } else {
        // Opened from the record panel of a new QSO.
        v_.ModoOperacion = QStringLiteral("ALTA");
        v_.boton(Cancelar)->setEnabled(true);
        v_.datosQsos()->setVisible(true);
        v_.NavegacionActiva = true;
        v_.CampoActual = campoVerQsos_;
        if (v_.CampoActual >= 0 && v_.CampoActual < FQsos::kCajasQso)
            v_.text1(v_.CampoActual)->setFocus();
    }
}

} // namespace nets
