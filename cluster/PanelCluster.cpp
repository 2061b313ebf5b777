#include "cluster/PanelCluster.h"

#include "cluster/ArranqueCluster.h"
#include "cluster/ColaLineas.h"
#include "cluster/Locucion.h"

#include "callsigns/Indicativo.h"
#include "qso/Avisador.h"
#include "qso/CajasEstacion.h"
#include "qso/ContextoRegistro.h"
#include "qso/Estadisticas.h"
#include "qso/PanelPaisVentana.h"
#include "qso/VentanaRegistro.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include "platform/db/Error.h"
#include "platform/dde/Lanzador.h"
#include "platform/dde/TemaDde.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>

namespace cluster {

Q_LOGGING_CATEGORY(lcCluster, "kz40.cluster")

namespace {

const DiferenciasCluster kDiferencias[] = {
    // tema        item            fuentes mensaje enlace detiene arranque
    {"KzTopic", "KzItem", false, false, true, true, kArranqueDesdeLibro},             // FLibroG
    {"TopicRuedas", "KzItemRuedas", true, true, false, false, kArranqueSinFoco},     // FQsos
};

// The toggles' pictures: a note for the alerts, a loudspeaker for the
// speech; the "off" one of each pair struck through in red.
QIcon dibujo(bool nota, bool tachado)
{
    QPixmap mapa(32, 32);
    mapa.fill(Qt::transparent);
    QPainter p(&mapa);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::black);
    if (nota) {
        p.drawEllipse(QRectF(7, 20, 9, 7));
        p.drawLine(QPointF(15, 23), QPointF(15, 5));
        p.drawLine(QPointF(15, 5), QPointF(24, 10));
    } else {
        p.drawRect(QRectF(5, 12, 5, 8));
        p.drawPolygon(QPolygonF({QPointF(10, 12), QPointF(17, 6), QPointF(17, 26), QPointF(10, 20)}));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 6, 14, 20), -60 * 16, 120 * 16);
    }
    if (tachado) {
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(QPointF(4, 28), QPointF(28, 4));
    }
    return QIcon(mapa);
}

// Selects line `fila` (which scrolls it into view) and clears the selection again.
void muestraFila(QListWidget *lista, int fila)
{
    lista->setCurrentRow(fila);
    lista->scrollToItem(lista->item(fila));
    lista->clearSelection();
}

} // namespace

const DiferenciasCluster &Diferencias(VentanaCluster ventana)
{
    return kDiferencias[ventana == VentanaCluster::Libro ? 0 : 1];
}

PanelCluster::PanelCluster(qso::VentanaRegistro &ventana, VentanaCluster tipo, ServiciosPanelCluster servicios,
                           QObject *parent)
    : QObject(parent), v_(ventana), d_(Diferencias(tipo)), s_(std::move(servicios))
{
    setObjectName(QStringLiteral("PanelClusterRegistro"));
    if (!s_.locutor && s_.reproductor && s_.sesion) {
        locutorPropio_ = std::make_unique<LocutorSonidos>(s_.sesion->rutas.fichero(QStringLiteral("AdmClusvar.Mdb")),
                                                          s_.sesion->rutas.fichero(QStringLiteral("Sonido.wav")),
                                                          *s_.reproductor);
        s_.locutor = locutorPropio_.get();
    }
    if (!s_.azar)
        s_.azar = [](int limite) { return int(QRandomGenerator::global()->bounded(limite)); };
    if (!s_.hora)
        s_.hora = [] { return QTime::currentTime(); };

    QListWidget *spots = v_.listaCluster();
    spots->setObjectName(QStringLiteral("ListaCluster"));
    spots->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    spots->setSelectionMode(QAbstractItemView::SingleSelection);
    v_.listaAnuncios()->setObjectName(QStringLiteral("ListaAnuncios"));
    connect(spots, &QListWidget::itemClicked, this, [this, spots](QListWidgetItem *item) {
        clicLista(spots->row(item));
    });

    // FijarDx and the two toggle pairs above the lists.
    QWidget *marco = v_.controles().panelCluster;
    auto *fila = new QWidget(marco);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    fijarDx_ = new QCheckBox(QStringLiteral("Fijar Lista Spot"), fila);
    fijarDx_->setObjectName(QStringLiteral("FijarDx"));
    fijarDx_->setFocusPolicy(Qt::NoFocus);
    h->addWidget(fijarDx_);
    const auto boton = [fila, h](const char *nombre, bool nota, bool tachado) {
        auto *b = new QPushButton(fila);
        b->setObjectName(QLatin1String(nombre));
        b->setAccessibleName(QLatin1String(nombre));
        b->setIcon(dibujo(nota, tachado));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(28, 28);
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        return b;
    };
    notaSi_ = boton("NotaSi", true, false);
    notaNo_ = boton("NotaNo", true, true);
    vozOn_ = boton("VozON", false, false);
    vozOff_ = boton("VozOff", false, true);
    h->addStretch();
    connect(notaSi_, &QPushButton::clicked, this, [this] { ponAviso(false); });
    connect(notaNo_, &QPushButton::clicked, this, [this] { ponAviso(true); });
    connect(vozOff_, &QPushButton::clicked, this, [this] { ponLocucion(true); });
    connect(vozOn_, &QPushButton::clicked, this, [this] { ponLocucion(false); });
    ponAviso(false);
    ponLocucion(false);
    if (auto *caja = qobject_cast<QBoxLayout *>(marco->layout()))
        caja->insertWidget(0, fila);

    cola_ = new ColaLineas([this](const QString &linea) { ProcesaLineaCluster(linea); }, this);
    if (s_.servidor) {
        tema_ = new dde::TemaDde(*s_.servidor, QString::fromLatin1(d_.tema), this);
        tema_->fijaValor(QString::fromLatin1(d_.item));
        const QString item = QString::fromLatin1(d_.item);
        connect(tema_, &dde::TemaDde::pokeRecibido, this, [this, item](const QString &i, const QString &texto) {
            if (i.compare(item, Qt::CaseInsensitive) == 0)
                cola_->recibe(texto);
        });
    }
}

PanelCluster::~PanelCluster() = default;

void PanelCluster::anadeALista(QListWidget *lista, const QString &linea)
{
    lista->addItem(linea);
    if (lista->count() <= kLineasMaximas)
        return;
    delete lista->takeItem(0);
    if (lista != v_.listaCluster() || !SpotSeleccionado)
        return;
    // The held spot's line goes with the oldest: the hold ends with it.
    if (IndiceSpotSeleccionado == 0) {
        SpotSeleccionado = false;
        IndiceSpotSeleccionado = -1;
    } else {
        --IndiceSpotSeleccionado;
    }
}

void PanelCluster::activaFuentes()
{
    if (d_.activaFuentes)
        stations::ActivaBotonesBusqueda(v_, true);
}

void PanelCluster::ProcesaLineaCluster(const QString &linea)
{
    if (!EsLineaSpot(linea)) {
        QListWidget *anuncios = v_.listaAnuncios();
        anadeALista(anuncios, linea);
        if (!fijarDx_->isChecked())
            muestraFila(anuncios, anuncios->count() - 1);
        return;
    }
    QListWidget *spots = v_.listaCluster();
    const QString frecuencia = FrecuenciaSpot(linea);
    const QString indicativo = cluster::IndicativoSpot(linea);
    anadeALista(spots, linea);
    if (SpotSeleccionado || !SpotsAutomaticos)
        return;
    activaFuentes();
    if (fijarDx_->isChecked())
        return;
    ClickClusterPermitido = false;
    muestraFila(spots, spots->count() - 1);
    MuestraLineaCluster(frecuencia, indicativo);
    if (LocutarSpots && s_.locutor)
        LocutaIndicativo(*s_.locutor, IndicativoSpot, frecuencia);
    ClickClusterPermitido = true;
}

void PanelCluster::MuestraLineaCluster(const QString &bandaTemp, const QString &indicativoTemp)
{
    const DatosSpot spot = DatosDeSpot(bandaTemp, indicativoTemp, RstSpot);
    IndicativoSpot = spot.indicativo;
    BandaSpot = spot.banda;
    ModoSpot = spot.modo;
    RstSpot = spot.rst;

    qso::LimpiaCamposEstacion(v_);
    qso::LimpiaDatosPais(v_);
    qso::LimpiaCuadroBandas(v_);
    try {
        if (stations::ContextoFicha *f = s_.ficha) {
            f->guia.BuscaOCreaEstacion(IndicativoSpot);
            stations::MuestraDatosEstacion(v_, *f);
            if (f->servicios.muestraPais)
                f->servicios.muestraPais(IndicativoSpot);
            const QString locator = v_.text2(2)->text();
            if (f->servicios.estadistica)
                f->servicios.estadistica(IndicativoSpot);
            QString base = IndicativoSpot;
            QString barra;
            callsigns::SeparaIndicativo(base, barra);
            if (s_.sesion) {
                s_.sesion->LongitudOrigen = s_.sesion->estacion.LongitudPropia;
                s_.sesion->LatitudOrigen = s_.sesion->estacion.LatitudPropia;
            }
            if (f->servicios.distanciaRumbo)
                f->servicios.distanciaRumbo(locator, barra);
        }
    } catch (const db::Error &e) {
        // A spot comes unasked: a database that fails is not put to the operator each time.
        qCWarning(lcCluster) << "spot" << IndicativoSpot << e.message();
    }
    if (s_.trasMostrar)
        s_.trasMostrar();
    if (AvisoSonoro && s_.contexto && s_.reproductor)
        qso::AvisoBandaNueva(*s_.contexto, *s_.reproductor, BandaSpot);
}

void PanelCluster::muestraLinea(const QString &linea)
{
    if (!linea.isEmpty())
        MuestraLineaCluster(FrecuenciaSpot(linea), cluster::IndicativoSpot(linea));
}

void PanelCluster::clicLista(int fila)
{
    if (!ClickClusterPermitido)
        return;
    QListWidget *spots = v_.listaCluster();
    if (fila < 0 || fila >= spots->count())
        return;
    if (SpotSeleccionado && fila == IndiceSpotSeleccionado) {
        ClickClusterPermitido = false;
        if (!fijarDx_->isChecked() && spots->count() > 0) {
            const int ultima = spots->count() - 1;
            spots->setCurrentRow(ultima);
            muestraLinea(spots->item(ultima)->text());
        }
        spots->clearSelection();
        SpotSeleccionado = false;
        ClickClusterPermitido = true;
        return;
    }
    IndiceSpotSeleccionado = fila;
    spots->setCurrentRow(fila);
    const QString linea = spots->item(fila)->text();
    muestraLinea(linea);
    if (s_.sintoniza)
        s_.sintoniza(linea, ModoSpot);
    SpotSeleccionado = true;
}

void PanelCluster::ponInterruptores()
{
    ponLocucion(false);
    ponAviso(true);
}

void PanelCluster::ponLocucion(bool si)
{
    vozOn_->setVisible(si);
    vozOff_->setVisible(!si);
    LocutarSpots = si;
}

void PanelCluster::ponAviso(bool si)
{
    notaSi_->setVisible(si);
    notaNo_->setVisible(!si);
    AvisoSonoro = si;
}

void PanelCluster::suspendeAvisos()
{
    for (QPushButton *b : {notaSi_, notaNo_, vozOn_, vozOff_})
        b->setEnabled(false);
    if (!suspendidos_) {
        locucionGuardada_ = LocutarSpots;
        avisoGuardado_ = AvisoSonoro;
        suspendidos_ = true;
    }
    LocutarSpots = AvisoSonoro = false;
}

void PanelCluster::reanudaAvisos()
{
    for (QPushButton *b : {notaSi_, notaNo_, vozOn_, vozOff_})
        b->setEnabled(true);
    if (!suspendidos_)
        return;
    suspendidos_ = false;
    LocutarSpots = locucionGuardada_;
    AvisoSonoro = avisoGuardado_;
}

void PanelCluster::aseguraCliente()
{
    if (s_.lanzador && s_.sesion)
        AseguraClienteCluster(*s_.lanzador, *s_.sesion, s_.avisos, d_.mensajeArranque, d_.enlaceSiEnEjecucion,
                              d_.arranque, s_.azar, s_.hora);
}

void PanelCluster::muestraAlAbrir(bool reanudar)
{
    QListWidget *spots = v_.listaCluster();
    ClickClusterPermitido = false;
    QString linea;
    if (reanudar) {
        linea = lineaSeleccionada();
    } else {
        activaFuentes();
        if (spots->count() > 0) {
            const int ultima = spots->count() - 1;
            spots->setCurrentRow(ultima);
            linea = spots->item(ultima)->text();
            spots->clearSelection();
        }
        SpotSeleccionado = false;
    }
    muestraLinea(linea);
    ClickClusterPermitido = true;
}

void PanelCluster::cierra()
{
    SpotsAutomaticos = false;
    SpotSeleccionado = false;
    if (d_.detieneColaAlCerrar)
        cola_->detiene();
}

QString PanelCluster::lineaSeleccionada() const
{
    const QListWidgetItem *item = v_.listaCluster()->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace cluster
