#include "nets/ClusterRuedas.h"

#include "nets/FQsos.h"
#include "nets/SesionRuedas.h"

#include "cluster/LineaCluster.h"
#include "cluster/PanelCluster.h"
#include "qso/Avisador.h"
#include "qso/CajasEstacion.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/PanelPaisVentana.h"

#include "platform/ui/Mensajes.h"

#include <QLabel>
#include <QPushButton>

namespace nets {

namespace {

// The station card, the country panel and the band marks emptied.
void olvidaEstacion(FQsos &v)
{
    qso::LimpiaCamposEstacion(v);
    qso::LimpiaDatosPais(v);
    qso::LimpiaCuadroBandas(v);
}

} // namespace

void ClusterRuedas::abre()
{
    qso::ControlesRegistro &c = v_.controles();
    cluster::PanelCluster &panel = *v_.cluster_;
    v_.ModoAnteriorCluster = v_.ModoOperacion;
    panel.ponInterruptores();
    v_.aplicaBotones(PasoBotones::Cluster);
    v_.ModoOperacion = QStringLiteral("CLUSTER");
    v_.muestraFicha(true);
    v_.rejilla_->setVisible(false);
    v_.pulseEnter_->setVisible(false);
    v_.datosQsos()->setVisible(false);
    c.panelCluster->setVisible(true);
    olvidaEstacion(v_);
    v_.boton(VerQsos)->setText(QStringLiteral("Contactos con...."));
    panel.SpotsAutomaticos = true;
    panel.aseguraCliente();
    panel.muestraAlAbrir(v_.ReanudarCluster);
    v_.boton(Aceptar)->setFocus();
}

void ClusterRuedas::cierra()
{
    v_.cluster_->cierra();
    v_.ReanudarCluster = false;
    v_.controles().panelCluster->setVisible(false);
    v_.rejilla_->setVisible(true);
    // The spot shown last belongs to no line: its card, country and marks go.
    olvidaEstacion(v_);
    v_.ModoOperacion = v_.ModoAnteriorCluster;
    const bool lineaGuardada = !EnEstado(v_.ModoOperacion, "ALTA") && v_.sesionRuedas_->lineas() > 0;
    v_.muestraFicha(lineaGuardada);
    v_.ActivaBotonesRuedas();
    if (EnEstado(v_.ModoOperacion, "ALTA")) {
        // Back on the new line the panel was opened from, with the buttons
        // of a new line (the cluster can be switched on again): its callsign
        // (a spot's, when the panel came back over it) goes, and nothing
        // shows until one is entered there.
        v_.aplicaBotones(PasoBotones::NuevaLinea);
        v_.aplicaBotones(PasoBotones::LineaAbierta);
        ui::CampoTexto *indicativo = v_.celdaActual(QStringLiteral("Indicativo"));
        indicativo->clear();
        indicativo->setFocus();
    } else {
        // Back on a stored line: its station again.
        if (lineaGuardada)
            v_.muestraEstacionCursor();
        v_.enfocaNumero();
    }
    v_.captionVerQsos();
}

void ClusterRuedas::tomaSpot()
{
    const QString linea = v_.cluster_->lineaSeleccionada();
    if (linea.isEmpty()) {
        v_.servicios_.avisos->mensaje(QStringLiteral("No hay ningún DX seleccionado"), QStringLiteral("ERROR"),
                                      ui::Icono::Error);
        v_.boton(Aceptar)->setFocus();
        return;
    }
    v_.cluster_->SpotsAutomaticos = false;
    v_.ReanudarCluster = true;
    v_.controles().clusterOff->setEnabled(false);
    pasaSpotALinea(linea);
}

void ClusterRuedas::pasaSpotALinea(const QString &linea)
{
    v_.muestraFicha(true);
    v_.rejilla_->setVisible(true);
    v_.controles().panelCluster->setVisible(false);
    v_.ModoOperacion = v_.ModoAnteriorCluster;
    // Down until a new line is open; a walk that no longer moves (the
    // session's 1000-line limit) ends here.
    const CursorRuedas &cursor = v_.cursor_;
    while (!EnEstado(v_.ModoOperacion, "ALTA")) {
        const CursorRuedas antes = cursor;
        v_.KeyLineaQsos(Qt::Key_Down);
        if (!EnEstado(v_.ModoOperacion, "ALTA") && cursor.entrada == antes.entrada && cursor.linea == antes.linea &&
            cursor.lineaNueva == antes.lineaNueva) {
            v_.ReanudarCluster = false;
            v_.ActivaBotonesRuedas();
            v_.enfocaNumero();
            return;
        }
    }
    const cluster::DatosSpot spot = cluster::DatosDeSpot(cluster::FrecuenciaSpot(linea),
                                                         cluster::IndicativoSpot(linea), v_.cluster_->RstSpot);
    const std::pair<const char *, QString> textos[] = {
        {"Banda", spot.banda}, {"Modo", spot.modo}, {"RsEnviado", spot.rst}, {"RsRecibido", spot.rst}};
    for (const auto &[columna, texto] : textos)
        v_.celdaActual(QLatin1String(columna))->setText(texto);
    ui::CampoTexto *indicativo = v_.celdaActual(QStringLiteral("Indicativo"));
    indicativo->setText(spot.indicativo);
    indicativo->setFocus();
    // The callsign processed as if typed: the box's own Enter, run here.
    v_.boton(Aceptar)->setEnabled(false);
    v_.enterIndicativo();
}

} // namespace nets
