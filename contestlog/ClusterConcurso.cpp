#include "contestlog/ClusterConcurso.h"

#include "contestlog/FLogConcurso.h"

#include "callsigns/Indicativo.h"
#include "cluster/ArranqueCluster.h"
#include "cluster/LineaCluster.h"
#include "cluster/ListaClusterConcurso.h"
#include "cluster/SintoniaVentana.h"
#include "contestdefs/Concurso.h"
#include "qso/Avisador.h"
#include "qso/ControlesRegistro.h"
#include "stations/BasesVentana.h"
#include "stations/FichaVentana.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

namespace contestlog {

void ClusterConcurso::creaListaCluster()
{
    cluster::GanchosListaConcurso g;
    g.estado = [this] { return v_.ModoOperacionConcurso; };
    g.pitido = [this] { v_.pitido(); };
    g.focoFecha = [this] { v_.enfocaFecha(); };
    g.liberaEnAlta = [this] {
        ui::CampoTexto *indicativo = v_.celdaActual(QStringLiteral("Indicativo"));
        indicativo->clear();
        indicativo->setFocus();
    };
    g.colocaFoco = [this] { v_.ColocaFoco(); };
    g.bajaALineaNueva = [this] { v_.lineas_.bajaALineaNueva(); };
    g.pasaSpot = [this](const QString &linea) { PasaSpotALineaQso(linea); };
    v_.listaClusterConcurso_ = new cluster::ListaClusterConcurso(v_, v_.servicios_.servidor, std::move(g), &v_);
}

void ClusterConcurso::clusterOn()
{
    qso::ControlesRegistro &c = v_.controles();
    v_.ClusterVisible = true;
    v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Nada);
    c.clusterOn->setEnabled(false);
    c.clusterOff->setEnabled(true);
    if (v_.servicios_.lanzador)
        cluster::AseguraClienteCluster(
            *v_.servicios_.lanzador, v_.sesion_, v_.servicios_.avisos, true, false, cluster::kArranqueSinFoco,
            [](int limite) { return ui::reloj().azar(limite); },
            [] { return ui::reloj().ahoraLocal().time(); });
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA"))
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    else if (v_.ModoOperacionConcurso.isEmpty())
        v_.enfocaFecha();
}

void ClusterConcurso::clusterOff()
{
    qso::ControlesRegistro &c = v_.controles();
    v_.ClusterVisible = false;
    c.clusterOn->setEnabled(true);
    c.clusterOff->setEnabled(false);
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Opciones);
    } else if (v_.ModoOperacionConcurso.isEmpty()) {
        v_.enfocaFecha();
        v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Ficha);
    } else {
        v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Nada);
    }
}

// The taken spot into the entry line: its band must be one the contest
// allows; the rig is tuned to it, the country and distance of the spotted
// station are shown and band, mode, reports and callsign fill the current
// line. The focus ends on the line's callsign either way.
void ClusterConcurso::PasaSpotALineaQso(const QString &linea)
{
    const cluster::DatosSpot spot =
        cluster::DatosDeSpot(cluster::FrecuenciaSpot(linea), cluster::IndicativoSpot(linea));
    ui::CampoTexto *indicativo = v_.celdaActual(QStringLiteral("Indicativo"));
    // The first band option whose caption, blanks aside, is the spot's band.
    int banda = -1;
    const QStringList rotulos = v_.rotulosBandas();
    for (int i = 0; i < rotulos.size() && banda < 0 && !spot.banda.isEmpty(); ++i)
        if (rotulos[i].trimmed() == spot.banda)
            banda = i;
    if (banda < 0 || !v_.ajustes_.si(contestdefs::pPrimeraBanda + banda)) {
        v_.servicios_.avisos->mensaje(QStringLiteral("La banda no es válida según la configuración del concurso"),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        indicativo->setFocus();
        return;
    }
    if (v_.servicios_.sintoniza)
        v_.servicios_.sintoniza(linea, spot.modo);
    else if (auto sintonia = cluster::SintoniaDeVentana(v_.servicios_.cat, *v_.cat_, v_))
        sintonia(linea, spot.modo);
    v_.celdaActual(QStringLiteral("Banda"))->setText(spot.banda);
    const bool bandaLateral = spot.modo == QLatin1String("USB") || spot.modo == QLatin1String("LSB");
    v_.celdaActual(QStringLiteral("Modo"))->setText(bandaLateral ? QStringLiteral("SSB") : spot.modo);
    // The country of the base call, the distance with its designator.
    QString base = spot.indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    if (v_.bases_->ficha->servicios.muestraPais)
        v_.bases_->ficha->servicios.muestraPais(base);
    v_.calculaDistanciaQso(barra);
    // Outside the band's segments the report is empty, and so are both boxes.
    for (const char *columna : {"RsEnviado", "RsRecibido"})
        if (ui::CampoTexto *rs = v_.celdaActual(QLatin1String(columna)))
            rs->setText(spot.rst);
    indicativo->setText(spot.indicativo);
    indicativo->setFocus();
}

} // namespace contestlog
