#include "contestlog/FLogConcurso.h"

#include "contestlog/EstadosConcurso.h"

#include "cluster/ListaClusterConcurso.h"
#include "contestdefs/Concurso.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "rig/PanelCat.h"

#include "geo/MapasRegistro.h"
#include "rig/EnlaceVentana.h"
#include "rig/PanelRig.h"

#include "contestlog/ColumnasLinea.h"
#include "contestlog/ConsultaWebConcurso.h"
#include "contestlog/DisposicionConcurso.h"
#include "contestlog/DatosConcurso.h"


#include "keying/ConfiguracionCw.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/DispositivosVoz.h"
#include "keying/LineaSerie.h"
#include "keying/ManipuladorCw.h"
#include "keying/ModemCwMmvari.h"
#include "keying/PanelManipuladorCw.h"
#include "platform/sound/RelojSonido.h"

#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/CajaIndicativo.h"
#include "qso/CajasQso.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/EventosCajas.h"
#include "qso/FocoEnMarcos.h"
#include "qso/IndicativosEntrada.h"
#include "qso/PanelesValores.h"
#include "qso/PanelDistancia.h"
#include "qso/PanelPaisVentana.h"
#include "qso/RegistroVentana.h"
#include "qso/SatelitesVentana.h"
#include "qso/TamanoCampo.h"
#include "qso/Validaciones.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "geo/DialogosPaisesVentana.h"
#include "scoring/MotorPuntos.h"
#include "shell/EstacionBase.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/FichaVentana.h"


#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace contestlog {

using namespace contestdefs;

namespace {

bool es(const QString &estado, const char *valor) { return estado == QLatin1String(valor); }

const QString kPulseAbajo = QStringLiteral("Pulse [FLECHA-Abajo] para un nuevo contacto");

// The 22 columns of a line, the one of each shared place that the contest
// shows placed first (so the group heading sits over it), the other with no
// width and no heading.
std::vector<qso::ColumnaQsos> columnasConcurso(const AjustesConcurso &a)
{
    const QString recibidos = QStringLiteral("CONTROLES RECIBIDOS");
    const QString enviados = QStringLiteral("CONTROLES ENVIADOS");
    const QString letras = RotuloLetras(a);
    const bool locator = a.usaLocator();
    std::vector<qso::ColumnaQsos> c = {
        {QStringLiteral("FechaQso"), QStringLiteral("FECHA"), {}, 1095, 10},
        {QStringLiteral("HoraQso"), QStringLiteral("QTR"), {}, 585, 5},
        {QStringLiteral("Banda"), QStringLiteral("MHz."), {}, 640, 6},
        {QStringLiteral("Modo"), QStringLiteral("MODO"), {}, 640, 6},
        {QStringLiteral("Indicativo"), QStringLiteral("INDICATIVO"), {}, 1500, 20},
    };
    // Two columns share one place: the one the contest shows, then the other hidden.
    const auto compartida = [&c](bool primera, const qso::ColumnaQsos &uno, const qso::ColumnaQsos &otra) {
        const qso::ColumnaQsos &oculta = primera ? otra : uno;
        c.push_back(primera ? uno : otra);
        c.push_back({oculta.nombre, oculta.cabecera, {}, 0, oculta.maxCaracteres});
    };
    compartida(a.CadaCq, {QStringLiteral("ZonaRecibida"), recibidos, QStringLiteral("ZONA"), 480, 5, Qt::blue},
               {QStringLiteral("RsRecibido"), recibidos, QStringLiteral("RST"), 480, 5, Qt::blue});
    c.push_back({QStringLiteral("NumeralRecibido"), recibidos, QStringLiteral("NUM."), 560, 4, Qt::blue});
    compartida(locator, {QStringLiteral("QraLocatorRecibido"), recibidos, letras, 900, 6, Qt::blue},
               {QStringLiteral("LiteralRecibido"), recibidos, letras, 1200, 32, Qt::blue});
    c.push_back({QStringLiteral("PuntosRecibidos"), recibidos, QStringLiteral("PUNTOS"), 600, 6, Qt::blue});
    c.push_back({QStringLiteral("RsEnviado"), enviados, QStringLiteral("RST"), 480, 5, Qt::red});
    c.push_back({QStringLiteral("NumeralEnviado"), enviados, QStringLiteral("NUM."), 560, 4, Qt::red});
    compartida(locator, {QStringLiteral("QraLocatorEnviado"), enviados, letras, 900, 6, Qt::red},
               {QStringLiteral("LiteralEnviado"), enviados, letras, 1200, 32, Qt::red});
    c.push_back({QStringLiteral("PuntosEnviados"), enviados, QStringLiteral("PUNTOS"), 600, 6, Qt::red});
    c.push_back({QStringLiteral("Multiplicador"), QStringLiteral("Mul."), {}, 600, 32});
    c.push_back({QStringLiteral("Duplicado"), QStringLiteral("Dup"), {}, 420, 32});
    for (const char *n : {"NumeroQso", "IndicativoPropio", "Operador", "Provincia"})
        c.push_back({QLatin1String(n), QString(), {}, 0, 20});
    // The headings of the received exchange are blue, those of the sent one red, as their values.
    for (qso::ColumnaQsos &columna : c)
        if (columna.cabecera == recibidos || columna.cabecera == enviados)
            columna.colorSubcabecera = columna.texto;
    return c;
}

// The columns a line can show, and the four hidden ones.
const auto &kColumnas = kColumnasLinea;

bool columnaVisible(const AjustesConcurso &a, const QString &n) { return ColumnaVisible(a, n); }

// The record card covers the grid and the place of the QSO defaults under
// it: that place is left empty while the card is shown.
class TarjetaCubreZona : public QObject {
public:
    TarjetaCubreZona(QWidget *zona, QObject *parent) : QObject(parent), zona_(zona) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
            zona_->setVisible(static_cast<QWidget *>(o)->isHidden());
        return QObject::eventFilter(o, e);
    }

private:
    QWidget *zona_;
};

} // namespace

FLogConcurso::FLogConcurso(shell::Sesion &sesion, ServiciosFLogConcurso servicios, QWidget *parent)
    : qso::VentanaRegistro(sesion.concursos.NombreFormularioConcurso.isEmpty()
                               ? QStringLiteral("FLogConcurso")
                               : sesion.concursos.NombreFormularioConcurso,
                           parent),
      sesion_(sesion), servicios_(std::move(servicios)), ajustes_(TomaAjustes(sesion.concursos)),
      lineas_(*this, *this, sesion.IndicativoLibro)
{
    setWindowTitle(ajustes_.nombre());
    if (!servicios_.avisos) {
        avisosPropios_ = std::make_unique<qso::AvisadorVentana>(this);
        servicios_.avisos = avisosPropios_.get();
    }
    if (!servicios_.dialogos) {
        dialogosPropios_ = std::make_unique<geo::DialogosPaisesVentana>(this);
        servicios_.dialogos = dialogosPropios_.get();
    }
    registro_ = std::make_unique<RegistroConcurso>(sesion_.rutas.RutaConcursos, ajustes_.numero());
    cat_ = std::make_unique<rig::EnlaceVentana>(servicios_.cat, objectName(), this, servicios_.avisos);
    construye();
    construyeManipulador();
    construyeVoz();

    // Load (the keypad starts idle unless another window holds the link).
    cat_->carga();
    TipoEstadistica = 1;
    controles().frameBase->setTitle(QStringLiteral("Libro de ") + sesion_.IndicativoLibro);
    controles().labelIndicativoPropio->setText(sesion_.estacion.IndicativoEstacionBase);
    bases_ = std::make_unique<stations::BasesVentana>(*this, sesion_, *servicios_.avisos, servicios_.dialogos,
                                                    servicios_.callBook, servicios_.hamCall);
    // A QSO of this contest is measured from its line's near end, whatever
    // another window left in the session: muestraEstacionLinea sets it
    // before it shows the QSO.
    bases_->ficha->servicios.origenQso = nullptr;
    // So is the distance of a callsign looked up on the line.
    bases_->ficha->servicios.distanciaQso = [this](const QString &barra) {
        calculaDistanciaQso(barra.isEmpty() ? QVariant() : QVariant(barra));
    };
    if (sesion_.UltimaQslLeidaDe != sesion_.rutas.RutaLibro) {
        shell::LeeUltimaQsl(sesion_);
        sesion_.UltimaQslLeidaDe = sesion_.rutas.RutaLibro;
    }
    tablaBanda_ = qso::LeeTablaBanda(*contexto().baseLibro);
    ponRotulosBandas(tablaBanda_.bandas);
    ponRotulosModos(tablaBanda_.modos);
    qso::CargaLineasCluster(*this, sesion_.lineasCluster);
    creaListaCluster();
    preparaRejilla();
    qso::AjustaLongitudCamposQso(0, *this, contexto());
    // The store reads the record card the line is copied into: each box
    // holds whatever its column holds (a serial past 9999, five-figure points).
    for (const auto &[caja, columna] : LineaATarjeta())
        text1(caja)->setMaxLength(std::max(text1(caja)->maxLength(), celda(QLatin1String(columna), 0)->maxLength()));
    qso::AjustaLongitudCamposEstacion(0, *this, bases_->definicionEstaciones);
    qso::FijaArrastreCamposQso(1, *this);
    qso::FijaArrastreCamposEstacion(1, *this);
    qso::CargaCombosTransverter(*this, tablaBanda_.indiceTransverterDe, tablaBanda_.indiceTransverterA);
    qso::ConectaCombosTransverter(*this, sesion_.rutas.RutaLibro, *servicios_.avisos);
    for (int i = 0; i < kVias; ++i)
        if (option3D4(i)->isChecked())
            qso::ObtieneCodigoPropagacion(i, QsoViaConcurso);

    // The distance origin is this window's: the contest's locator, converted
    // into temporaries so a wrong one leaves the own position.
    longitudOrigen_ = sesion_.estacion.LongitudPropia;
    latitudOrigen_ = sesion_.estacion.LatitudPropia;
    float lon = 0, lat = 0;
    if (callsigns::LocatorACoordenadas(ajustes_.texto(pLocatorConcurso), lon, lat)) {
        longitudOrigen_ = lon;
        latitudOrigen_ = lat;
    } else {
        servicios_.avisos->mensaje(QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"),
                                   QStringLiteral("VERIFICAR QRA LOCATOR"), ui::Icono::Error);
    }
    fijaOrigen();

    puntuacion_ = servicios_.puntuacion
                      ? servicios_.puntuacion({ajustes_, *contexto().baseLibro, registro_->base(),
                                               *bases_->paises->basePaises, *servicios_.avisos, sesion_.estacion})
                      : std::make_unique<PuntuacionConcurso>();
    conecta();
    if (servicios_.colocaSalidas) {
        servicios_.colocaSalidas(*this);
        colocaSalidas();
    }
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, &FLogConcurso::activacion);
    // Maximised, every control grows with the window; restored, it goes back.
    new ui::EscaladoVentana(this);
}

FLogConcurso::~FLogConcurso()
{
    // The keyer goes first: the key is left up and the port closed.
    manipulador_.reset();
    puntuacion_.reset();   // it reads the databases closed below
    if (panelRig())
        panelRig()->suelta();
    cat_.reset();
    delete vistaPrevia_;
    vistaPrevia_ = nullptr;
    lineas_.qsos().close();
    bases_.reset();
}

qso::ContextoRegistro &FLogConcurso::contexto()
{
    return *bases_->contexto;
}

ui::CampoTexto *FLogConcurso::celda(const QString &columna, int fila) const
{
    return rejilla_->celda(columna, fila);
}

// ---------------------------------------------------------------- building

void FLogConcurso::construye()
{
    qso::ControlesRegistro &c = controles();
    auto *menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("FrameMenu_0"));
    menu->setFrameShape(QFrame::StyledPanel);
    auto *filaMenu = new QHBoxLayout(menu);
    filaMenu->setContentsMargins(4, 2, 4, 2);
    const std::pair<const char *, const char *> botones[kBotones] = {
        {"Aceptar", "F12 Aceptar"},      {"Cancelar", "Esc Cancelar"},  {"ModificarReg", "F3 Modificar"},
        {"BorrarReg", "F4 Borrar"},      {"Libro", "F7 Ficha QSO"},     {"ActMult", "F9 Act. Mult."},
        {"Volver", "FIN"}};
    for (int i = 0; i < kBotones; ++i) {
        QPushButton *b = i == Aceptar ? c.aceptar : i == Cancelar ? c.cancelar : i == Libro ? libro() : new QPushButton(menu);
        b->setParent(menu);
        b->setText(QString::fromUtf8(botones[i].second));
        b->setObjectName(QString::fromLatin1(botones[i].first));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setVisible(true);
        botones_[size_t(i)] = b;
        filaMenu->addWidget(b);
    }
    filaMenu->addWidget(c.mapas);
    for (QPushButton *b : {c.clusterOn, c.clusterOff}) {
        b->setParent(menu);
        filaMenu->addWidget(b);
    }
    connect(c.clusterOn, &QPushButton::clicked, this, &FLogConcurso::clusterOn);
    connect(c.clusterOff, &QPushButton::clicked, this, &FLogConcurso::clusterOff);
    filaMenu->addStretch();

    // Above the grid: the working date, the counter and the totals.
    auto *cabecera = new QWidget(this);
    auto *fc = new QHBoxLayout(cabecera);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->addWidget(new QLabel(QStringLiteral("Fecha Ac."), cabecera));
    fechaActual_ = new ui::CampoTexto(cabecera);
    fechaActual_->setObjectName(QStringLiteral("FechaActual"));
    fechaActual_->setMaxLength(10);
    fechaActual_->setFixedWidth(90);
    fechaActual_->setFocusPolicy(Qt::ClickFocus);
    fc->addWidget(fechaActual_);
    numQsos_ = new QLabel(cabecera);
    numQsos_->setObjectName(QStringLiteral("NumQsos"));
    numQsos_->setStyleSheet(QStringLiteral("font-weight: bold"));
    numQsos_->setMinimumWidth(110);
    fc->addSpacing(20);
    fc->addWidget(numQsos_);
    label11_ = new QLabel(kPulseAbajo, cabecera);
    label11_->setObjectName(QStringLiteral("Label11"));
    label11_->setStyleSheet(QStringLiteral("color: #00007f"));
    fc->addWidget(label11_, 1);
    // The progress of a re-score, shown only while one runs, beside the
    // totals it recomputes.
    procesoMult_ = new QGroupBox(QStringLiteral("Procesando QSO"), cabecera);
    procesoMult_->setObjectName(QStringLiteral("ProcesoMult"));
    auto *filaProceso = new QHBoxLayout(procesoMult_);
    filaProceso->setContentsMargins(4, 0, 4, 2);
    panelProcesoMult_ = new QProgressBar(procesoMult_);
    panelProcesoMult_->setObjectName(QStringLiteral("PanelProcesoMult"));
    panelProcesoMult_->setMinimumWidth(120);
    filaProceso->addWidget(panelProcesoMult_);
    procesoMult_->setVisible(false);
    fc->addWidget(procesoMult_);
    fc->addWidget(new QLabel(QStringLiteral("Puntos"), cabecera));
    lTotalPuntos_ = new QLabel(cabecera);
    lTotalPuntos_->setObjectName(QStringLiteral("LTotalPuntos"));
    lTotalPuntos_->setMinimumWidth(50);
    fc->addWidget(lTotalPuntos_);
    fc->addWidget(new QLabel(QStringLiteral("Mult."), cabecera));
    lTotalMul_ = new QLabel(cabecera);
    lTotalMul_->setObjectName(QStringLiteral("LTotalMul"));
    lTotalMul_->setMinimumWidth(40);
    fc->addWidget(lTotalMul_);

    rejilla_ = new qso::CuadriculaQsos(columnasConcurso(ajustes_), kLineasPorPagina, this);
    delete c.frameLista;
    c.frameLista = rejilla_;
    for (int f = 0; f < kLineasPorPagina; ++f)
        qso::HazCajaIndicativo(rejilla_->celda(QStringLiteral("Indicativo"), f));

    // The QSO defaults share their place with the station panel.
    zonaOpciones_ = new QWidget(this);
    auto *opciones = new QHBoxLayout(zonaOpciones_);
    opciones->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBanda, c.frameModo, c.frameQsoVia, c.frameBase})
        opciones->addWidget(w);
    c.frameDefBanda->setVisible(false);
    c.frameDefModo->setVisible(false);
    frameCluster()->setVisible(false);
    c.panelCluster->setVisible(false);
    tituloEstadistica()->setText(QStringLiteral("Estadísticas"));
    c.panelEstadistica->setVisible(false);

    // The earlier QSO of a repeated station, in the country panel's place.
    panelRepeticion_ = new QFrame(this);
    panelRepeticion_->setObjectName(QStringLiteral("PanelRepeticion"));
    panelRepeticion_->setFrameShape(QFrame::StyledPanel);
    auto *rep = new QGridLayout(panelRepeticion_);
    // No taller than the country panel whose place it takes: five boxes to
    // a row, each as high as its text.
    rep->setContentsMargins(4, 2, 4, 2);
    rep->setHorizontalSpacing(2);
    rep->setVerticalSpacing(1);
    auto *tituloRep = new QLabel(QStringLiteral("Estación repetida"), panelRepeticion_);
    tituloRep->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    rep->addWidget(tituloRep, 0, 0, 1, 5);
    const char *const cajasRep[] = {"FechaQsoRep", "HoraQsoRep", "BandaRep", "ModoRep", "IndicativoRep",
                                    "RsRecibidoRep", "NumeralRecibidoRep", "QraLocatorRecibidoRep",
                                    "LiteralRecibidoRep", "RsEnviadoRep", "NumeralEnviadoRep",
                                    "QraLocatorEnviadoRep", "LiteralEnviadoRep"};
    int k = 0;
    for (const char *n : cajasRep) {
        auto *caja = new ui::CampoTexto(panelRepeticion_);
        caja->setObjectName(QLatin1String(n));
        caja->setReadOnly(true);
        caja->setFocusPolicy(Qt::NoFocus);
        caja->setColoresFoco(false);
        caja->setMinimumWidth(k == 0 ? 86 : 48);
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, k == 4 ? QColor(255, 0, 0) : QColor(0, 255, 255));
        caja->setPalette(p);
        caja->setFixedHeight(qso::AltoCaja(caja));
        rep->addWidget(caja, 1 + k / 5, k % 5);
        ++k;
    }
    listaRepeticion_ = new QListWidget(this);
    listaRepeticion_->setObjectName(QStringLiteral("ListaRepeticion"));
    listaRepeticion_->setStyleSheet(QStringLiteral("background: rgb(192, 255, 255); color: red"));
    listaRepeticion_->setMaximumHeight(110);
    // Wide enough for an earlier QSO: date, time, band and mode.
    listaRepeticion_->setMinimumWidth(
        listaRepeticion_->fontMetrics().horizontalAdvance(QStringLiteral("16-12-2026 10:20 144 RTTY")) + 8);
    listaRepeticion_->setFocusPolicy(Qt::NoFocus);
    connect(listaRepeticion_, &QListWidget::itemClicked, this,
            [this] { celdaActual(QStringLiteral("RsRecibido"))->setFocus(); });
    panelRepeticion_->setVisible(false);
    listaRepeticion_->setVisible(false);

    // Under the grid, left: the country panel (or the earlier QSO of a
    // repeated station in its place, with its list beside it) over the rig
    // panel; right: the lower panel shown and the listing frames.
    // The two share one cell, so that the window keeps its width while one
    // gives way to the other.
    auto *filaRepeticion = new QHBoxLayout;
    filaRepeticion->setSpacing(3);
    filaRepeticion->addWidget(panelRepeticion_);
    filaRepeticion->addWidget(listaRepeticion_, 1);
    auto *pais = new QGridLayout;
    pais->addLayout(filaRepeticion, 0, 0);
    pais->addWidget(c.panelDxcc, 0, 0);
    auto *izquierda = new QVBoxLayout;
    izquierda->setSpacing(3);
    izquierda->addLayout(pais);
    izquierda->addWidget(creaPanelRig(servicios_.cat, *cat_));
    // The rig panel's four pages share one place: while one page gives way
    // to another the panel is as tall as the taller of the two, not both.
    if (auto *paginasRig = qobject_cast<QBoxLayout *>(panelRig()->layout())) {
        auto *pila = new QGridLayout;
        pila->setContentsMargins(0, 0, 0, 0);
        for (int i = 1; i <= 4; ++i) {
            QFrame *pagina = panelRig()->frameMenu(i);
            paginasRig->removeWidget(pagina);
            pila->addWidget(pagina, 0, 0);
            // The place keeps the tallest page's height, so that the window
            // does not change its size as the pages take turns.
            QSizePolicy p = pagina->sizePolicy();
            p.setRetainSizeWhenHidden(true);
            pagina->setSizePolicy(p);
        }
        paginasRig->addLayout(pila, 1);
    }
    panelRig()->colocaFoco = [this] { ColocaFoco(); };
    panelRig()->operacion = [this] { return ModoOperacionConcurso; };
    panelRig()->estacionDx = [this]() -> QString {
        const ui::CampoTexto *c = celdaActual(QStringLiteral("Indicativo"));
        return c ? c->text() : QString();
    };
    izquierda->addStretch();
    zonaPanelesInferiores_ = new QVBoxLayout;
    zonaPanelesInferiores_->setSpacing(3);
    zonaPanelesInferiores_->addStretch();
    auto *inferior = new QHBoxLayout;
    inferior->setSpacing(4);
    // Half the width each: the rig panel's pages and the lower panels both
    // keep their rows.
    inferior->addLayout(izquierda, 1);
    inferior->addLayout(zonaPanelesInferiores_, 1);

    // Beside the grid, the keys of the lower panels, one over the other.
    columnaBotonesPanel_ = new QVBoxLayout;
    columnaBotonesPanel_->setSpacing(1);
    columnaBotonesPanel_->addStretch();

    // The station card, the cluster frame and the QSO defaults share one
    // place under the grid; the record card covers the grid and that place.
    zonaCentral_ = new QWidget(this);
    zonaCentral_->setObjectName(QStringLiteral("ZonaCentral"));
    auto *zona = new QVBoxLayout(zonaCentral_);
    zona->setContentsMargins(0, 0, 0, 0);
    zona->setSpacing(3);
    frameEstaciones()->setParent(zonaCentral_);
    frameCluster()->setParent(zonaCentral_);
    zonaOpciones_->setParent(zonaCentral_);
    zona->addWidget(frameEstaciones());
    zona->addWidget(frameCluster());
    zona->addWidget(zonaOpciones_);
    zonaOpciones_->show();
    datosQsos()->installEventFilter(new TarjetaCubreZona(zonaCentral_, datosQsos()));

    auto *principal = new QGridLayout(this);
    principal->setContentsMargins(4, 2, 4, 2);
    principal->setHorizontalSpacing(4);
    principal->setVerticalSpacing(2);
    principal->addWidget(menu, 0, 0, 1, 2);
    principal->addWidget(cabecera, 1, 0, 1, 2);
    // The lower panels' keys beside the grid: the QSO defaults have the
    // window's whole width under it.
    principal->addWidget(rejilla_, 2, 0, Qt::AlignTop);
    principal->addLayout(columnaBotonesPanel_, 2, 1);
    principal->addWidget(datosQsos(), 2, 0, 2, 1, Qt::AlignTop);
    principal->addWidget(zonaCentral_, 3, 0, 1, 2, Qt::AlignTop);
    principal->addLayout(inferior, 4, 0, 1, 2);
    principal->setColumnStretch(0, 1);
    principal->setRowStretch(4, 1);
    compactaGrupos();
    stations::CreaSelectoresMunicipio(*this, sesion_, servicios_.eligeMunicipio);
    // The card's contest box shows this contest's name whole.
    text1(16)->setMinimumWidth(text1(16)->fontMetrics().horizontalAdvance(ajustes_.nombre()) + 12);
    datosQsos()->setVisible(false);
    frameEstaciones()->setVisible(false);
    // The panels of the keyer, digital modes, cluster and outputs join with
    // their own work.
    c.mapas->setEnabled(bool(servicios_.abreMapas));
    connect(c.mapas, &QPushButton::clicked, this, &FLogConcurso::mapas);
    c.direccion->setEnabled(false);
}

// The QSO defaults in four rows, the country panel in four: the lower part
// of the window is as short as its groups allow.
void FLogConcurso::compactaGrupos()
{
    qso::ControlesRegistro &c = controles();
    std::vector<QWidget *> bandas, modos, vias;
    for (int i = 0; i < kBandas; ++i)
        bandas.push_back(option3D1(i));
    for (int i = 0; i < kModos; ++i)
        modos.push_back(option3D2(i));
    for (int i = 0; i < kVias; ++i)
        vias.push_back(option3D4(i));
    ColocaPorColumnas(qobject_cast<QGridLayout *>(c.frameBanda->layout()), bandas, 4);
    ColocaPorColumnas(qobject_cast<QGridLayout *>(c.frameModo->layout()), modos, 4);
    // The satellite list as wide as a satellite's name, not its longest.
    c.listaSatelites->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.listaSatelites->setMinimumContentsLength(8);
    ViasEnTresFilas(c.frameQsoVia, vias, c.listaSatelites, c.option3D3[4], c.textBase, c.miLocatorPortable);
    CajaEnRejilla(c.frameBase, 2);
    AjustaMargenes(zonaOpciones_);
    PanelPaisEnCuatroFilas(c.panelDxcc, c.cabeceraPais,
                           {prefijo(), c.pais, c.area, continente(), waz(), itu(), c.rumboPais, c.latitud,
                            c.longitud, c.distanciaPais});
    // The rig's copies share their row with the own call and the DXCC box
    // here: each keeps the room of the longest text it shows.
    const char *copias[] = {"1296.200.000", "RTTY-R", "VFO A"};
    for (size_t i = 0; i < c.espejoCat.size(); ++i)
        c.espejoCat[i]->setMinimumWidth(c.espejoCat[i]->fontMetrics().horizontalAdvance(QLatin1String(copias[i])) + 12);
    // The station card in their place too, four boxes to a row: name and
    // address, town and area, locator and telephone, the notes.
    std::vector<QWidget *> cajasEstacion;
    for (int i : {0, 1, 6, 5, 12, 4, 3, 11, 8, 7, 2, 9, 10})
        cajasEstacion.push_back(text2(i));
    ParesEnFilas(qso::RejillaConMiembro(text2(0)), cajasEstacion, 4);
    // The cluster frame takes the defaults' place, no taller than they are.
    frameCluster()->setMaximumHeight(
        std::max(zonaOpciones_->minimumSizeHint().height(), frameCluster()->minimumSizeHint().height()));
}

QSize FLogConcurso::sizeHint() const
{
    return {qso::VentanaRegistro::sizeHint().width(), minimumSizeHint().height()};
}

// CreaLineasQso and AjustaLongitudCampos: the shown columns, the lengths
// from LibroGuardia, every box locked against the mouse.
void FLogConcurso::preparaRejilla()
{
    const auto longitudes = LongitudesLinea(
        ajustes_, [this](const char *campo) { return qso::TamanoCampo(contexto().definicionLibroGuardia, campo); });
    for (int f = 0; f < kLineasPorPagina; ++f) {
        for (const char *n : kColumnas) {
            ui::CampoTexto *e = celda(QLatin1String(n), f);
            e->setVisible(columnaVisible(ajustes_, QLatin1String(n)));
            e->setReadOnly(false);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setBloqueoRaton(true);
            e->installEventFilter(this);
            connect(e, &ui::CampoTexto::focoRecibido, this, [this, e] {
                // With no operation under way the date keeps the current
                // line's mark while it has the focus; typed into, it is cyan.
                if (e->objectName().startsWith(QLatin1String("FechaQso_")) && ModoOperacionConcurso.isEmpty())
                    return;
                QPalette p = e->palette();
                p.setColor(QPalette::Base, QColor(0, 255, 255));
                e->setPalette(p);
            });
            if (QLatin1String(n) == QLatin1String("HoraQso"))
                connect(e, &ui::CampoTexto::focoRecibido, this, [this] {
                    if (ModoOperacionConcurso.isEmpty())
                        ModoOperacionConcurso = QStringLiteral("ALTA");
                });
            if (QLatin1String(n) == QLatin1String("ZonaRecibida"))
                connect(e, &ui::CampoTexto::focoPerdido, this, [this, f] {
                    if (f == LineaActual && (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR")))
                        uneZona(true);
                });
            if (QLatin1String(n) == QLatin1String("Indicativo")) {
                // A message box giving the focus back is no entering of the box.
                connect(e, &ui::CampoTexto::focoRecibido, this, [this, e, f] {
                    if (f == LineaActual && !e->focoDevuelto())
                        entraIndicativo();
                });
                connect(e, &ui::CampoTexto::focoPerdido, this, [this, f] {
                    if (f == LineaActual)
                        saleIndicativo();
                });
            }
            connect(e, &ui::CampoTexto::focoPerdido, this, [this, e, f] {
                // A column that took the focus back as it was left (a zone
                // too long) is still the one being typed: it stays cyan.
                const bool fechaActual = e->objectName().startsWith(QLatin1String("FechaQso_")) && f == LineaActual;
                if (!e->hasFocus() || fechaActual) {
                    QPalette p = e->palette();
                    p.setColor(QPalette::Base, fechaActual ? QColor(255, 255, 0) : QColor(Qt::white));
                    e->setPalette(p);
                }
                QString t = e->text().trimmed();
                const bool editando = es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR");
                if (editando && f == LineaActual && !t.isEmpty())
                    t = NumeralAlSalir(e->objectName().section(QLatin1Char('_'), 0, 0), t);
                if (t != e->text())
                    e->setText(t);
            });
        }
        for (const auto &[n, largo] : longitudes)
            if (largo > 0)
                celda(QLatin1String(n), f)->setMaxLength(largo);
    }
}

void FLogConcurso::conecta()
{
    qso::ControlesRegistro &c = controles();
    new qso::EventosCajas(*this, contexto());
    // The card's and the station panel's boxes work in the window's own
    // operation (the shared box routines read ModoOperacion); a card box
    // left gives its value back to the line, so that the line, copied into
    // the card again as the QSO is stored, carries what was typed there.
    for (int i = 0; i < kCajasQso; ++i) {
        ui::CampoTexto *caja = text1(i);
        caja->installEventFilter(this);
        connect(caja, &ui::CampoTexto::focoPerdido, this, [this, caja] {
            if (!caja->salidaSoloDeVentana())
                PasaPanelALineaQso(LineaActual);
        });
    }
    for (int i = 0; i < kCajasEstacion; ++i)
        text2(i)->installEventFilter(this);
    columnas_.conecta();
    vistaPrevia_ = new qso::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return teclaVentana(e); });
    connect(boton(Libro), &QPushButton::clicked, this, [this] { protege([this] { libroClic(); }); });
    connect(boton(Cancelar), &QPushButton::clicked, this, [this] { protege([this] { cancelar(); }); });
    connect(boton(Aceptar), &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        protege([this] { aceptar(); });
        QApplication::restoreOverrideCursor();
    });
    connect(boton(ModificarReg), &QPushButton::clicked, this, [this] { protege([this] { modificarReg(); }); });
    connect(boton(BorrarReg), &QPushButton::clicked, this, [this] { protege([this] { borrarReg(); }); });
    connect(boton(Volver), &QPushButton::clicked, this, &FLogConcurso::volver);
    // Closed from its frame, it leaves as FIN does, and only where FIN is offered.
    ui::cierraComo(this, boton(Volver));
    connect(boton(ActMult), &QPushButton::clicked, this, [this] {
        const bool hecho = protege([this] { ActMultClic(); });
        if (!hecho)
            ColocaFoco();
    });
    connect(c.timer2, &QTimer::timeout, this, &FLogConcurso::tickReloj);
    // What is typed on the record card goes into its column of the open
    // line at once: a store made straight from the card (F12) keeps it.
    for (const CopiaTarjetaLinea &copia : TarjetaALinea())
        connect(text1(copia.second), &QLineEdit::textEdited, this, [this, columna = copia.first](const QString &t) {
            if (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR"))
                celdaActual(QLatin1String(columna))->setText(TextoEnLinea(QLatin1String(columna), t));
        });
    // The working date: the window's keys rest while it is typed.
    fechaActual_->installEventFilter(this);
    connect(fechaActual_, &ui::CampoTexto::focoRecibido, this, [this] {
        teclasVentana_ = false;
        ModoOperacionConcurso = QStringLiteral("CAMBIOFECHA");
    });
    connect(fechaActual_, &ui::CampoTexto::focoPerdido, this, [this] { nuevo_.fechaTecleada(); });
    for (int i = 0; i < kBandas; ++i)
        connect(option3D1(i), &QRadioButton::clicked, this, [this, i] { protege([this, i] { bandaClic(i); }); });
    for (int i = 0; i < kModos; ++i)
        connect(option3D2(i), &QRadioButton::clicked, this, [this, i] { protege([this, i] { modoClic(i); }); });
    for (int i = 0; i < kVias; ++i)
        connect(option3D4(i), &QRadioButton::clicked, this, [this, i] { viaClic(i); });
    connect(c.listaSatelites, &QComboBox::activated, this, [this](int n) { sateliteClic(n); });
    connect(c.ssCheck1, &QCheckBox::clicked, this, [this](bool marcado) { qrpClic(marcado); });
    // The QRP caption shows the mark from the start: grey while clear.
    qso::PintaQrp(c.ssCheck1, c.ssCheck1->isChecked());
    for (ui::CampoTexto *s : c.satelite)
        s->installEventFilter(this);
    // The frames whose click gives the keyboard back to the line.
    qso::ColocaFocoAlPulsarMarcos(*this,
                                  {QStringLiteral("FrameBanda"), QStringLiteral("FrameBase"),
                                   QStringLiteral("FrameCluster"), QStringLiteral("FrameEstaciones"),
                                   QStringLiteral("FrameLista"), QStringLiteral("FrameMenu"),
                                   QStringLiteral("FrameModo"), QStringLiteral("FrameQsoVia"),
                                   QStringLiteral("PanelDxcc")},
                                  [this] { ColocaFoco(); });
    // The local guide and the CDs complete within their click; the entry
    // goes on at the report received.
    const std::pair<QPushButton *, bool (*)(qso::VentanaEstacion &, stations::ContextoFicha &)> fuentes[] = {
        {baseLocal(), stations::PulsaBaseLocal}, {callBook(), stations::PulsaCallBook}, {hamCall(), stations::PulsaHamCall}};
    for (const auto &[boton, pulsa] : fuentes)
        connect(boton, &QPushButton::clicked, this, [this, pulsa] {
            protege([this, pulsa] { pulsa(*this, *bases_->ficha); });
            celdaActual(QStringLiteral("RsRecibido"))->setFocus();
        });
    ConectaConsultaWebConcurso(*this, *bases_->ficha, *servicios_.avisos);
}

// ---------------------------------------------------------------- distance origin

void FLogConcurso::fijaOrigen()
{
    sesion_.LongitudOrigen = longitudOrigen_;
    sesion_.LatitudOrigen = latitudOrigen_;
}

void FLogConcurso::fijaOrigenLinea(const QString &locatorEnviado)
{
    qso::OrigenQso(scoring::LocatorCercano(locatorEnviado.trimmed(), ajustes_.definicion,
                                           sesion_.estacion.LocatorEstacionBase),
                   longitudOrigen_, latitudOrigen_, sesion_.LongitudOrigen, sesion_.LatitudOrigen);
}

void FLogConcurso::muestraDistanciaLinea()
{
    fijaOrigenLinea(celdaActual(QStringLiteral("QraLocatorEnviado"))->text());
    qso::MuestraDistanciaRumbo(*this, sesion_, celdaActual(QStringLiteral("QraLocatorRecibido"))->text(), QString());
}

// ---------------------------------------------------------------- lines and pages

void FLogConcurso::muestraLinea(int linea, const TextosLinea &textos)
{
    for (const auto &[columna, texto] : textos)
        celda(QLatin1String(columna), linea)->setText(texto);
}

void FLogConcurso::LimpiaLineaQso(int linea)
{
    for (const char *n : kColumnas)
        celda(QLatin1String(n), linea)->clear();
}

void FLogConcurso::ColoreaFechaLinea(bool marca, int linea)
{
    ui::CampoTexto *e = celda(QStringLiteral("FechaQso"), linea);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, marca ? QColor(255, 255, 0) : QColor(255, 255, 255));
    e->setPalette(p);
}

void FLogConcurso::BloqueaCamposLinea(int bloqueo)
{
    for (const auto &[n, bloqueada] : BloqueoCeldasLinea(ajustes_, es(ModoOperacionConcurso, "MODIFICAR"), bloqueo == 1))
        celdaActual(QLatin1String(n))->setBloqueoRaton(bloqueada);
}

void FLogConcurso::muestraEstacionActual()
{
    if (PosicionQsoActual < 1 || PosicionQsoActual > TotalQsosConcurso)
        return;
    lineas_.irAQso(PosicionQsoActual);
    const QString locator = lineas_.qsos().text(QStringLiteral("QraLocatorRecibido"));
    celdaActual(QStringLiteral("Provincia"))->setText(lineas_.qsos().text(QStringLiteral("Provincia")));
    muestraEstacionLinea(LineaActual, locator);
}

void FLogConcurso::enfocaFecha()
{
    celdaActual(QStringLiteral("FechaQso"))->setFocus();
}

void FLogConcurso::muestraBajoRejilla(BajoRejilla pedido)
{
    qso::ControlesRegistro &c = controles();
    const bool cluster = ClusterVisible;
    const bool opciones = !cluster && pedido == BajoRejilla::Opciones;
    const bool ficha = !cluster && pedido == BajoRejilla::Ficha;
    // What goes is hidden before what comes is shown: two never stand in the
    // window together, so that it keeps its size.
    if (!ficha)
        frameEstaciones()->setVisible(false);
    if (!cluster)
        frameCluster()->setVisible(false);
    if (!opciones)
        zonaOpciones_->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBanda, c.frameModo, c.frameQsoVia, c.frameBase})
        w->setVisible(opciones);
    if (opciones)
        zonaOpciones_->setVisible(true);
    if (ficha)
        frameEstaciones()->setVisible(true);
    if (cluster)
        frameCluster()->setVisible(true);
}

// ---------------------------------------------------------------- the lines' keys and what they ask of the window

void FLogConcurso::KeyLineaQsosConcurso(int &tecla)
{
    lineas_.tecla(tecla);
}

void FLogConcurso::enfocaIndicativo()
{
    celdaActual(QStringLiteral("Indicativo"))->setFocus();
}

void FLogConcurso::cierraLineaNueva(bool sinQsos)
{
    controles().timer2->stop();
    ColoreaFechaLinea(false, LineaActual);
    if (sinQsos) {
        muestraBajoRejilla(BajoRejilla::Opciones);
        olvidaEstacion();
    }
    LimpiaLineaQso(LineaActual);
    BloqueaCamposLinea(1);
    if (!sinQsos) {
        qso::FijaArrastreCamposEstacion(1, *this);
        qso::FijaArrastreCamposQso(1, *this);
    }
    ActivaBotonesLibro();
}

void FLogConcurso::desactivaBusquedas()
{
    stations::ActivaBotonesBusqueda(*this, false);
}

QString FLogConcurso::literalRecibidoActual()
{
    return celdaActual(QStringLiteral("LiteralRecibido"))->text();
}

void FLogConcurso::olvidaEstacion()
{
    IndicativoConsultado.clear();
    stations::ProcesaIndicativoRueda(QString(), *this, *bases_->ficha);
    qso::LimpiaDatosPais(*this);
    fijaOrigen();
    qso::MuestraDistanciaRumbo(*this, sesion_, QString(), QString());
}

// ---------------------------------------------------------------- enabling and focus

void FLogConcurso::ColocaFoco()
{
    if (es(AreaFoco, "LINEAQSOS")) {
        if (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR")) {
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else if (es(ModoOperacionConcurso, "BORRAR")) {
            boton(Cancelar)->setFocus();
        } else if (LineaNuevaAbierta) {
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            enfocaFecha();
            ColoreaFechaLinea(true, LineaActual);
        }
    } else if (es(AreaFoco, "QSO")) {
        if (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR"))
            text1(4)->setFocus();
    }
}

void FLogConcurso::mapas()
{
    if (!servicios_.abreMapas)
        return;
    geo::VentanaMapa v = geo::VentanaMapaDe(*this);
    // Element 40 of the settings copy: the contest receives locators.
    v.concursoConLocator = ajustes_.texto(40) == QLatin1String("SI");
    const geo::EntradasMapa e = geo::PreparaDatosMapa(v, sesion_.estacion.IndicativoEstacionBase);
    // The maps come back to this very log, whichever of the eight it is.
    QPointer<FLogConcurso> yo(this);
    servicios_.abreMapas(QStringLiteral("FLogConcurso"), this, e, [yo] {
        if (!yo)
            return;
        yo->show();
        yo->activacion_->vuelve();
    });
}

// Back from the record card: the keys and panels of the state the lines are
// in (a new line keeps its commit and cancel, a modification its panels off).
void FLogConcurso::ActivaTodo()
{
    const QString estado = FilaEstadoConcurso(ModoOperacionConcurso, TotalQsosConcurso > 0)
                               ? ModoOperacionConcurso
                               : QString();
    if (estado.isEmpty())
        ActivaBotonesLibro();
    else
        DesactivaBotonesEdicion();
    aplicaFila(*FilaEstadoConcurso(estado, TotalQsosConcurso > 0));
    aplicaFila(filas::Menus(true));
    controles().mapas->setEnabled(bool(servicios_.abreMapas));
}

void FLogConcurso::DesactivaTodo()
{
    DesactivaBotonesEdicion();
    ActivaPaneles(false);
    aplicaFila(filas::Menus(false));
}

void FLogConcurso::ActivaPaneles(bool activos)
{
    aplicaFila(filas::Paneles(activos));
}

void FLogConcurso::ActivaBotonesLibro()
{
    const bool hay = TotalQsosConcurso > 0;
    aplicaFila(filas::Reposo(hay));
    if (botonesSalida_)
        botonesSalida_(hay, true);
    // Back at rest: the options show what the next line gets.
    nuevo_.marcaOpciones();
}

void FLogConcurso::DesactivaBotonesEdicion()
{
    aplicaFila(filas::EdicionApagada());
    if (botonesSalida_)
        botonesSalida_(false, false);
}

// A listing or export runs: no editing, no other output, no line keys.
void FLogConcurso::DesactivaEntrada()
{
    DesactivaBotonesEdicion();
    TeclasLineaActivas = false;
}

void FLogConcurso::RestauraEntrada(bool listado)
{
    if (descargada_)
        return;
    ActivaBotonesLibro();
    TeclasLineaActivas = true;
    if (listado)
        ModoOperacionConcurso = QStringLiteral("LISTAR");
    enfocaFecha();
}

void FLogConcurso::MuestraMenuActual(bool visible)
{
    if (rig::PanelRig *r = panelRig())
        r->muestraMenuActual(visible);
}

void FLogConcurso::MuestraTotalQsos()
{
    label11_->setText(kPulseAbajo);
    numQsos_->setText(QLatin1Char(' ') + QString::number(TotalQsosConcurso) + QStringLiteral(" QSO"));
}

TotalesConcurso FLogConcurso::totales() { return puntuacion_->calculaTotalPuntos(); }

void FLogConcurso::CalculaTotalPuntos()
{
    const TotalesConcurso t = puntuacion_->calculaTotalPuntos();
    lTotalPuntos_->setText(t.puntos);
    lTotalMul_->setText(t.multiplicadores);
}

// ---------------------------------------------------------------- band and mode set by the rig

void FLogConcurso::activaBanda(int i)
{
    if (i < 0 || i >= kBandas)
        return;
    option3D1(i)->setChecked(true);
    protege([this, i] { bandaClic(i); });
}

void FLogConcurso::activaModo(int i)
{
    if (i < 0 || i >= kModos)
        return;
    option3D2(i)->setChecked(true);
    protege([this, i] { modoClic(i); });
}

// ---------------------------------------------------------------- events

bool FLogConcurso::eventFilter(QObject *o, QEvent *e)
{
    if (o == fechaActual_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            enfocaFecha();
            return true;
        }
        return false;
    }
    if (qso::EventoCajaSatelite(*this, o, e, [this] { nuevo_.enterSatelite(); }))
        return true;
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::KeyPress) {
        for (int i = 0; i < kCajasQso; ++i)
            if (o == text1(i) || (i < kCajasEstacion && o == text2(i)))
                ModoOperacion = ModoOperacionConcurso;
    }
    if (e->type() == QEvent::KeyPress)
        if (auto *celda = qobject_cast<ui::CampoTexto *>(o); celda && celda->parent() == rejilla_)
            return indicativo_.teclaCelda(celda, static_cast<QKeyEvent *>(e));
    return false;
}

void FLogConcurso::marcoConFoco(QWidget *marco)
{
    qso::ColocaFocoAlPulsarMarcos(*this, {marco->objectName()}, [this] { ColocaFoco(); });
}

// ---------------------------------------------------------------- the repeat panel

ui::CampoTexto *FLogConcurso::cajaRepeticion(const QString &nombre) const
{
    return panelRepeticion_->findChild<ui::CampoTexto *>(nombre);
}

// ---------------------------------------------------------------- closing

void FLogConcurso::volver()
{
    if (!qso::GuardaSateliteActual(*this, sesion_.rutas.fichero(QStringLiteral("KzSat01"))))
        servicios_.avisos->mensaje(QStringLiteral("No se ha podido guardar el satélite elegido en el fichero "
                                                  "\"KzSat01\"."),
                                   QStringLiteral("ADVERTENCIA"), ui::Icono::Advertencia);
    close();
}

void FLogConcurso::closeEvent(QCloseEvent *e)
{
    e->accept();
    if (descargada_)
        return;
    descargada_ = true;
    controles().timer2->stop();
    if (digital_ && digital_->estado.ModemDigitalActivo && digital_->MMVARI->bActive()) {
        digital::DesconectaModemDigital(*this);
        digital_->estado.ModemDigitalActivo = false;
    }
    // Closing leaves the key up: the send stops and the port closes; a voice
    // call stops with its push-to-talk.
    if (manipulador_->enCurso())
        manipulador_->detener();
    if (llamada_->enCurso())
        llamada_->detener();
    if (NumeralReservado > 0) {
        try {
            registro_->devuelveNumeral(NumeralReservado);
        } catch (const db::Error &error) {
            servicios_.avisos->mensaje(QStringLiteral("No se ha podido devolver el número de serie reservado (%1) "
                                                      "al concurso.\n\n")
                                               .arg(FormatoNumeral(NumeralReservado)) +
                                           error.message(),
                                       QStringLiteral("ERROR"), ui::Icono::Error);
        }
    }
    sesion_.PermitirSalida = true;
    sesion_.concursos.libera(ajustes_.ranura);
    delete vistaPrevia_;
    vistaPrevia_ = nullptr;
}

ui::Avisador &FLogConcurso::avisosLineas()
{
    return *servicios_.avisos;
}

void FLogConcurso::pitido()
{
    servicios_.avisos->pitido();
}

bool FLogConcurso::protege(const std::function<void()> &accion)
{
    try {
        accion();
        return true;
    } catch (const db::Error &e) {
        QApplication::restoreOverrideCursor();
        servicios_.avisos->mensaje(QStringLiteral("No se ha podido leer o escribir el concurso \"%1\".\n\n")
                                           .arg(ajustes_.nombre()) +
                                       e.message() + ConsejoFicheroDanado(e, sesion_.rutas),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        return false;
    }
}

// ---------------------------------------------------------------- call points

void FLogConcurso::muestraEstacionLinea(int fila, const QString &locator)
{
    const auto linea = [this, fila](const char *columna) { return celda(QLatin1String(columna), fila)->text(); };
    if (linea("Indicativo").isEmpty())
        return;
    fijaOrigenLinea(linea("QraLocatorEnviado"));
    const stations::LineaQso l{linea("Indicativo"), linea("Operador"), linea("Provincia"), linea("NumeroQso")};
    stations::MuestraEstacionLinea(l, locator, *this, *bases_->ficha, false);
}

// The QSO of the line measured from the line's near end, as its stored QSO
// is shown when the line is browsed, so that a new QSO stores the distance
// a modified one stores: towards the received locator, the card's locator,
// the province or the country.
void FLogConcurso::calculaDistanciaQso(const QVariant &barra)
{
    fijaOrigenLinea(celdaActual(QStringLiteral("QraLocatorEnviado"))->text());
    qso::MuestraDistanciaQso(*this, sesion_, barra.toString());
}


QWidget *abreFLogConcurso(const shell::PeticionModulo &peticion, ServiciosFLogConcurso servicios)
{
    shell::Sesion &s = peticion.sesion;
    const int ranura = peticion.parametro.isEmpty() ? s.concursos.IndiceConcursoAbierto : peticion.parametro.toInt();
    try {
        auto *w = new FLogConcurso(s, std::move(servicios));
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Its least height as it will be shown, in the style's fonts, with
        // the groups as they were placed again.
        w->ensurePolished();
        for (QWidget *hijo : w->findChildren<QWidget *>()) {
            if (hijo->layout())
                hijo->layout()->invalidate();
            hijo->updateGeometry();
        }
        if (w->layout()) {
            w->layout()->invalidate();
            w->layout()->activate();
        }
        w->resize(1280, w->sizeHint().height());
        ui::ajustaAPantalla(w);
        w->show();
        if (w->cierrePendiente()) {
            // It refused the contest while opening (own callsign, contest row):
            // it goes now, before the editor arranges it.
            w->close();
            return nullptr;
        }
        return w;
    } catch (const db::Error &e) {
        s.concursos.libera(ranura);
        ui::mensaje(QStringLiteral("No se puede abrir el registro del concurso \"%1\".\n\n")
                            .arg(s.concursos.CamposConcurso.value(pConcurso)) +
                        e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    peticion.menu);
        return nullptr;
    }
}

} // namespace contestlog
