#include "contestlog/FLogConcurso.h"

#include "cluster/ArranqueCluster.h"
#include "cluster/LineaCluster.h"
#include "cluster/ListaClusterConcurso.h"
#include "cluster/SintoniaVentana.h"
#include "contestdefs/Concurso.h"
#include "digital/BotonesDigitales.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/MemoriasVentana.h"
#include "digital/SeleccionPalabra.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "rig/PanelCat.h"

#include "geo/MapasRegistro.h"
#include "rig/EnlaceVentana.h"
#include "rig/PanelRig.h"

#include "contestlog/ConsultaWebConcurso.h"
#include "contestlog/DatosConcurso.h"
#include "contestlog/IntercambioIndicativo.h"
#include "contestlog/LineaNueva.h"
#include "contestlog/Repeticion.h"
#include "contestlog/ValidacionLinea.h"

#include "logbook/BorradoQso.h"

#include "keying/ConfigCq.h"
#include "keying/ConfigCw.h"
#include "keying/ConfiguracionCw.h"
#include "keying/EtiquetaPulsable.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/DispositivosVoz.h"
#include "keying/LineaSerie.h"
#include "keying/ManipuladorCw.h"
#include "keying/ModemCwMmvari.h"
#include "keying/PanelManipuladorCw.h"
#include "rig/PuertosCom.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/sound/RelojSonido.h"

#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/EventosCajas.h"
#include "qso/IndicativosEntrada.h"
#include "qso/PanelPaisVentana.h"
#include "qso/RegistroVentana.h"
#include "qso/Satelites.h"
#include "qso/SatelitesVentana.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "callsigns/PrefijoCompartido.h"
#include "geo/DialogosPaisesVentana.h"
#include "shell/EstacionBase.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/EstadosWeb.h"
#include "stations/FichaVentana.h"
#include "stations/TextosFicha.h"

#include "qso/Validaciones.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
    const auto oculta = [](const char *nombre, const QString &grupo, int largo) {
        return qso::ColumnaQsos{QLatin1String(nombre), grupo, {}, 0, largo};
    };
    std::vector<qso::ColumnaQsos> c = {
        {QStringLiteral("FechaQso"), QStringLiteral("FECHA"), {}, 1095, 10},
        {QStringLiteral("HoraQso"), QStringLiteral("QTR"), {}, 585, 5},
        {QStringLiteral("Banda"), QStringLiteral("MHz."), {}, 640, 6},
        {QStringLiteral("Modo"), QStringLiteral("MODO"), {}, 640, 6},
        {QStringLiteral("Indicativo"), QStringLiteral("INDICATIVO"), {}, 1500, 20},
    };
    if (a.CadaCq) {
        c.push_back({QStringLiteral("ZonaRecibida"), recibidos, QStringLiteral("ZONA"), 480, 5, Qt::blue});
        c.push_back(oculta("RsRecibido", recibidos, 5));
    } else {
        c.push_back({QStringLiteral("RsRecibido"), recibidos, QStringLiteral("RST"), 480, 5, Qt::blue});
        c.push_back(oculta("ZonaRecibida", recibidos, 5));
    }
    c.push_back({QStringLiteral("NumeralRecibido"), recibidos, QStringLiteral("NUM."), 560, 4, Qt::blue});
    if (locator) {
        c.push_back({QStringLiteral("QraLocatorRecibido"), recibidos, letras, 900, 6, Qt::blue});
        c.push_back(oculta("LiteralRecibido", recibidos, 32));
    } else {
        c.push_back({QStringLiteral("LiteralRecibido"), recibidos, letras, 1200, 32, Qt::blue});
        c.push_back(oculta("QraLocatorRecibido", recibidos, 6));
    }
    c.push_back({QStringLiteral("PuntosRecibidos"), recibidos, QStringLiteral("PUNTOS"), 600, 6, Qt::blue});
    c.push_back({QStringLiteral("RsEnviado"), enviados, QStringLiteral("RST"), 480, 5, Qt::red});
    c.push_back({QStringLiteral("NumeralEnviado"), enviados, QStringLiteral("NUM."), 560, 4, Qt::red});
    if (locator) {
        c.push_back({QStringLiteral("QraLocatorEnviado"), enviados, letras, 900, 6, Qt::red});
        c.push_back(oculta("LiteralEnviado", enviados, 32));
    } else {
        c.push_back({QStringLiteral("LiteralEnviado"), enviados, letras, 1200, 32, Qt::red});
        c.push_back(oculta("QraLocatorEnviado", enviados, 6));
    }
    c.push_back({QStringLiteral("PuntosEnviados"), enviados, QStringLiteral("PUNTOS"), 600, 6, Qt::red});
    c.push_back({QStringLiteral("Multiplicador"), QStringLiteral("Mul."), {}, 600, 32});
    c.push_back({QStringLiteral("Duplicado"), QStringLiteral("Dup"), {}, 420, 32});
    for (const char *n : {"NumeroQso", "IndicativoPropio", "Operador", "Provincia"})
        c.push_back(oculta(n, QString(), 20));
    return c;
}

// The columns a line can show, and the four hidden ones.
const char *const kColumnas[] = {"FechaQso",       "HoraQso",         "Banda",          "Modo",
                                 "Indicativo",     "RsRecibido",      "ZonaRecibida",   "NumeralRecibido",
                                 "QraLocatorRecibido", "LiteralRecibido", "PuntosRecibidos", "RsEnviado",
                                 "NumeralEnviado", "QraLocatorEnviado", "LiteralEnviado", "PuntosEnviados",
                                 "Multiplicador",  "Duplicado",       "NumeroQso",      "IndicativoPropio",
                                 "Operador",       "Provincia"};

bool columnaVisible(const AjustesConcurso &a, const QString &n)
{
    if (n == QLatin1String("RsRecibido"))
        return !a.CadaCq;
    if (n == QLatin1String("ZonaRecibida"))
        return a.CadaCq;
    if (n.startsWith(QLatin1String("QraLocator")))
        return a.usaLocator();
    if (n.startsWith(QLatin1String("Literal")))
        return !a.usaLocator();
    for (const char *h : {"NumeroQso", "IndicativoPropio", "Operador", "Provincia"})
        if (n == QLatin1String(h))
            return false;
    return true;
}

QString numeralMostrado(const QString &guardado)
{
    bool ok = false;
    const qint64 n = guardado.trimmed().toLongLong(&ok);
    return ok ? FormatoNumeral(n) : guardado;
}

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

int ultimaPaginaDesde(int total)
{
    // The first position of the block of seven that holds the last QSO.
    const int s = (total + kLineasPorPagina - 1) / kLineasPorPagina * kLineasPorPagina;
    return s - kLineasPorPagina + 1;
}

} // namespace

FLogConcurso::FLogConcurso(shell::Sesion &sesion, ServiciosFLogConcurso servicios, QWidget *parent)
    : qso::VentanaRegistro(sesion.concursos.NombreFormularioConcurso.isEmpty()
                               ? QStringLiteral("FLogConcurso")
                               : sesion.concursos.NombreFormularioConcurso,
                           parent),
      sesion_(sesion), servicios_(std::move(servicios)), ajustes_(TomaAjustes(sesion.concursos))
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

    // Load. The keypad starts idle only when no rig link is open: another
    // window may be in the middle of a keypad command.
    if (servicios_.cat && !servicios_.cat->CatConectado)
        servicios_.cat->EstadoTecladoCat = 0;
    cat_->carga();
    TipoEstadistica = 1;
    controles().frameBase->setTitle(QStringLiteral("Libro de ") + sesion_.IndicativoLibro);
    controles().labelIndicativoPropio->setText(sesion_.estacion.IndicativoEstacionBase);
    bases_ = std::make_unique<stations::BasesVentana>(*this, sesion_, *servicios_.avisos, servicios_.dialogos,
                                                    servicios_.callBook, servicios_.hamCall);
    // A QSO of this contest is measured from this window's origin, whatever
    // the QSO or another window left in the session.
    bases_->ficha->servicios.origenQso = [this](const QString &) { fijaOrigen(); };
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
    qsos_.close();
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
    rep->setContentsMargins(4, 4, 4, 4);
    rep->setSpacing(2);
    auto *tituloRep = new QLabel(QStringLiteral("Estación repetida"), panelRepeticion_);
    tituloRep->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    rep->addWidget(tituloRep, 0, 0, 1, 4);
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
        rep->addWidget(caja, 1 + k / 4, k % 4);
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
    inferior->addLayout(izquierda);
    inferior->addLayout(zonaPanelesInferiores_, 1);

    // Beside the QSO defaults, the keys of the lower panels, one over the other.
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
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setHorizontalSpacing(4);
    principal->setVerticalSpacing(3);
    principal->addWidget(menu, 0, 0, 1, 2);
    principal->addWidget(cabecera, 1, 0, 1, 2);
    principal->addWidget(rejilla_, 2, 0, 1, 2, Qt::AlignTop);
    principal->addWidget(datosQsos(), 2, 0, 2, 1, Qt::AlignTop);
    principal->addWidget(zonaCentral_, 3, 0, Qt::AlignTop);
    principal->addLayout(columnaBotonesPanel_, 3, 1);
    principal->addLayout(inferior, 4, 0, 1, 2);
    principal->setColumnStretch(0, 1);
    principal->setRowStretch(5, 1);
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

// CreaLineasQso and AjustaLongitudCampos: the shown columns, the lengths
// from LibroGuardia, every box locked against the mouse.
void FLogConcurso::preparaRejilla()
{
    const auto tamano = [this](const char *campo) {
        for (const db::FieldInfo &f : contexto().definicionLibroGuardia)
            if (f.name == QLatin1String(campo))
                return f.size;
        return 0;
    };
    const int barra = tamano("Barra");
    std::vector<std::pair<const char *, int>> longitudes = {
        {"FechaQso", 10}, {"HoraQso", 5},     {"RsEnviado", 5},      {"RsRecibido", 5},
        // Four figures as designed, room for a serial past 9999 shown whole.
        {"NumeralRecibido", 6}, {"NumeralEnviado", 6}, {"Multiplicador", 3},
        {"Indicativo", tamano("Indicativo") + barra}, {"IndicativoPropio", tamano("IndicativoPropio") + barra}};
    for (const char *n : {"Banda", "Modo", "Operador", "Provincia", "LiteralRecibido", "LiteralEnviado", "Duplicado"})
        longitudes.push_back({n, tamano(n)});
    if (ajustes_.usaLocator()) {
        longitudes.push_back({"QraLocatorRecibido", 6});
        longitudes.push_back({"QraLocatorEnviado", 6});
    } else {
        longitudes.push_back({"PuntosRecibidos", 3});
        longitudes.push_back({"PuntosEnviados", 3});
    }
    for (int f = 0; f < kLineasPorPagina; ++f) {
        for (const char *n : kColumnas) {
            ui::CampoTexto *e = celda(QLatin1String(n), f);
            e->setVisible(columnaVisible(ajustes_, QLatin1String(n)));
            e->setReadOnly(false);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setBloqueoRaton(true);
            e->installEventFilter(this);
            connect(e, &ui::CampoTexto::focoRecibido, this, [e] {
                // The current line's date keeps its mark while it has the focus.
                if (e->objectName().startsWith(QLatin1String("FechaQso_")))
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
                connect(e, &ui::CampoTexto::focoRecibido, this, [this, f] {
                    if (f == LineaActual)
                        entraIndicativo();
                });
                connect(e, &ui::CampoTexto::focoPerdido, this, [this, f] {
                    if (f == LineaActual)
                        saleIndicativo();
                });
            }
            connect(e, &ui::CampoTexto::focoPerdido, this, [this, e, f] {
                QPalette p = e->palette();
                const bool fechaActual = e->objectName().startsWith(QLatin1String("FechaQso_")) && f == LineaActual;
                p.setColor(QPalette::Base, fechaActual ? QColor(255, 255, 0) : QColor(Qt::white));
                e->setPalette(p);
                QString t = e->text().trimmed();
                // The serials as the grid shows them: received "0012", sent 12.
                const bool editando = es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR");
                if (editando && f == LineaActual && !t.isEmpty()) {
                    bool ok = false;
                    if (e->objectName().startsWith(QLatin1String("NumeralRecibido_"))) {
                        const qint64 n = (t.startsWith(QLatin1Char('-')) ? t.mid(1) : t).toLongLong(&ok);
                        if (ok)
                            t = FormatoNumeral(n);
                    } else if (e->objectName().startsWith(QLatin1String("NumeralEnviado_"))) {
                        const qint64 n = t.toLongLong(&ok);
                        if (ok)
                            t = QString::number(qAbs(n));
                    }
                }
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
    connect(boton(ActMult), &QPushButton::clicked, this, [this] {
        panelCw_->ActivaMemoriasCw(false);
        const bool hecho = protege([this] { ActMultClic(); });
        panelCw_->ActivaMemoriasCw(true);
        if (!hecho)
            ColocaFoco();
    });
    connect(c.timer2, &QTimer::timeout, this, &FLogConcurso::tickReloj);
    // The working date: the window's keys rest while it is typed.
    fechaActual_->installEventFilter(this);
    connect(fechaActual_, &ui::CampoTexto::focoRecibido, this, [this] {
        teclasVentana_ = false;
        ModoOperacionConcurso = QStringLiteral("CAMBIOFECHA");
    });
    connect(fechaActual_, &ui::CampoTexto::focoPerdido, this, [this] {
        if (!es(ModoOperacionConcurso, "CAMBIOFECHA"))
            return;
        ModoOperacionConcurso.clear();
        QVariant fecha = fechaActual_->text();
        if (!qso::ValidaFecha(fecha, *servicios_.avisos)) {
            ModoOperacionConcurso = QStringLiteral("CAMBIOFECHA");
            QTimer::singleShot(0, fechaActual_, [this] { fechaActual_->setFocus(); });
            return;
        }
        const QDate d = QDate::fromString(fecha.toString(), QStringLiteral("dd-MM-yyyy"));
        fechaActual_->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : fecha.toString());
        FechaActualEsHoy = d == ui::reloj().ahoraLocal().date();
        teclasVentana_ = true;
    });
    for (int i = 0; i < kBandas; ++i)
        connect(option3D1(i), &QRadioButton::clicked, this, [this, i] { protege([this, i] { bandaClic(i); }); });
    for (int i = 0; i < kModos; ++i)
        connect(option3D2(i), &QRadioButton::clicked, this, [this, i] { protege([this, i] { modoClic(i); }); });
    for (int i = 0; i < kVias; ++i)
        connect(option3D4(i), &QRadioButton::clicked, this, [this, i] { viaClic(i); });
    connect(c.listaSatelites, &QComboBox::activated, this, [this](int n) { sateliteClic(n); });
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBanda, c.frameModo, c.frameQsoVia, c.frameBase,
                                                       c.panelDxcc, rejilla_, frameEstaciones()})
        w->installEventFilter(this);
    connect(baseLocal(), &QPushButton::clicked, this, [this] {
        protege([this] { stations::PulsaBaseLocal(*this, *bases_->ficha); });
        ColocaFoco();
    });
    connect(callBook(), &QPushButton::clicked, this, [this] {
        protege([this] { stations::PulsaCallBook(*this, *bases_->ficha); });
        ColocaFoco();
    });
    connect(hamCall(), &QPushButton::clicked, this, [this] {
        protege([this] { stations::PulsaHamCall(*this, *bases_->ficha); });
        ColocaFoco();
    });
    ConectaConsultaWebConcurso(*this, *bases_->ficha, *servicios_.avisos);
}

// ---------------------------------------------------------------- activation

void FLogConcurso::activacion(bool primera)
{
    if (primera && !protege([this] { primeraActivacion(); })) {
        // The contest could not be read or its serial not reserved: the
        // message has been shown, the window goes.
        cierrePendiente_ = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    fijaOrigen();
    const QString propio = sesion_.estacion.IndicativoEstacionBase;
    if (!IndicativoInicioConcurso.isEmpty() && IndicativoInicioConcurso != propio) {
        const QString x = IndicativoInicioConcurso;
        servicios_.avisos->mensaje(QStringLiteral("El concurso se ha iniciado con el indicativo ") + x +
                                       QStringLiteral("\r\nActualmente está usando otro indicativo (") + propio +
                                       QStringLiteral(")\r\nDeberá volver al menú principal de Kz40 y "
                                                      "seleccionar el indicativo ") +
                                       x + QStringLiteral("\r\n"),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        cierrePendiente_ = true;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void FLogConcurso::primeraActivacion()
{
    if (digital_)
        digital_->paises = &contexto().paises;
    stations::ActivaBotonesBusqueda(*this, false);
    LineaNuevaAbierta = false;
    sesion_.PermitirSalida = false;
    AreaFoco = QStringLiteral("LINEAQSOS");
    fechaActual_->setText(ui::reloj().ahoraLocal().date().toString(QStringLiteral("dd-MM-yyyy")));
    FechaActualEsHoy = true;
    LimpiaPaginaQsos();
    CargaPaginaInicial();
    CalculaTotalPuntos();
    qso::CargaListaSatelites(*this);
    qso::CargaSateliteActual(*this, sesion_.rutas.fichero(QStringLiteral("KzSat01")));
    controles().listaSatelites->setEnabled(QsoViaConcurso == QLatin1String("SAT"));
    NumeralPorBanda = contestlog::NumeralPorBanda(ajustes_.nombre());
    NumeralPorModo = contestlog::NumeralPorModo(ajustes_.nombre());
    FormatoSalida = FormatoSalidaConcurso(ajustes_.nombre());
    // The allowed bands and modes and the own situation are settled before
    // the first line opens, so that line already has its band and mode.
    AjustaBandasModosConcurso();
    ObtieneSufijoPortable();
    BloqueaCamposLinea(1);
    TeclasLineaActivas = true;
    ActivaBotonesLibro();
    int abajo = Qt::Key_Down;
    KeyLineaQsosConcurso(abajo);
    {
        db::Database b = db::Database::open(sesion_.rutas.RutaConcursos);
        keying::InsertaDatosMemoriasCw(b, ajustes_.numero());
    }
    LeeConfiguracionCw();
    // The rig link: while another window holds it this window shows its
    // bearing page; otherwise this window takes it.
    if (rig::MotorCat *m = servicios_.cat) {
        if (m->CatConectado) {
            cat_->panel().muestraMenu(1);
            panelRig()->refresca();
        } else {
            m->FormularioCat = cat_->ventana().etiqueta;
            cat_->conecta();
        }
    }
}

void FLogConcurso::CargaPaginaInicial()
{
    qsos_ = ConsultaQsosConcurso(*contexto().baseLibro, ajustes_.nombre(), ajustes_.edicion());
    TotalQsosConcurso = 0;
    if (qsos_.eof()) {
        PosicionQsoActual = 1;
        LineaActual = 0;
        ColoreaFechaLinea(true, 0);
    } else {
        IndicativoInicioConcurso = qsos_.text(QStringLiteral("IndicativoPropio"));
        qsos_.moveLast();
        TotalQsosConcurso = qsos_.recordCount();
        const int primera = ultimaPaginaDesde(TotalQsosConcurso);
        pintaPagina(primera);
        LineaActual = TotalQsosConcurso - primera;
        PosicionQsoActual = TotalQsosConcurso;
        irAQso(PosicionQsoActual);
        MuestraTotalQsos();
    }
    setWindowTitle(ajustes_.nombre());
    if (TotalQsosConcurso > 0)
        muestraEstacionActual();
}

bool FLogConcurso::AjustaBandasModosConcurso()
{
    int ultimaBanda = -1, ultimoModo = -1;
    for (int i = 0; i < kBandas; ++i) {
        const bool si = ajustes_.si(pPrimeraBanda + i);
        option3D1(i)->setEnabled(si);
        if (si)
            ultimaBanda = i;
    }
    for (int i = 0; i < kModos; ++i) {
        const bool si = ajustes_.si(posicionModo(i));
        option3D2(i)->setEnabled(si);
        if (si)
            ultimoModo = i;
    }
    const auto elige = [](QRadioButton *o) {
        // An option that is switched off must not stay the selected one.
        o->setAutoExclusive(false);
        o->setChecked(true);
        o->setAutoExclusive(true);
    };
    if (option3D2(4)->isEnabled()) {
        elige(option3D2(4));
        ModoSeleccionado = option3D2(4)->text();
    }
    int banda = qBound(0, sesion_.IndiceBandaActual, kBandas - 1);
    if (!option3D1(banda)->isEnabled())
        banda = qMax(0, ultimaBanda);
    sesion_.IndiceBandaActual = banda;
    int modo = qBound(0, sesion_.IndiceModoActual, kModos - 1);
    if (!option3D2(modo)->isEnabled())
        modo = qMax(0, ultimoModo);
    sesion_.IndiceModoActual = modo;
    for (int i = 0; i < kBandas; ++i)
        option3D1(i)->setChecked(false);
    elige(option3D1(banda));
    BandaSeleccionada = option3D1(banda)->text();
    elige(option3D2(modo));
    ModoSeleccionado = option3D2(modo)->text();
    RstPorDefecto = qso::RstDeModo(ModoSeleccionado, modo, tablaBanda_);

    qso::ControlesRegistro &c = controles();
    for (QRadioButton *o : c.option3D3)
        o->setEnabled(false);
    const auto situacion = [&](int ajuste, int opcion) {
        if (!ajustes_.si(ajuste))
            return;
        c.option3D3[size_t(opcion)]->setEnabled(true);
        c.option3D3[size_t(opcion)]->setChecked(true);
    };
    situacion(pSituacionFija, 0);
    if (ajustes_.si(pSituacionPortable)) {
        situacion(pSituacionPortable, 4);
        c.textBase->setText(ajustes_.texto(pPrefijoPortable));
    }
    situacion(pSituacionMovil, 1);
    return true;
}

void FLogConcurso::ObtieneSufijoPortable()
{
    std::array<bool, 5> marcadas{};
    for (int i = 0; i < 5; ++i)
        marcadas[size_t(i)] = controles().option3D3[size_t(i)]->isChecked();
    BaseConcurso = SufijoPortable(marcadas, BaseConcurso, controles().textBase->text());
}

void FLogConcurso::fijaOrigen()
{
    sesion_.LongitudOrigen = longitudOrigen_;
    sesion_.LatitudOrigen = latitudOrigen_;
}

// ---------------------------------------------------------------- lines and pages

void FLogConcurso::MuestraLineaQsoConcurso(int linea)
{
    const auto pon = [&](const char *columna, const QString &texto) {
        celda(QLatin1String(columna), linea)->setText(texto);
    };
    const QVariant fecha = qsos_.value(QStringLiteral("FechaQso"));
    pon("FechaQso", fecha.isNull() ? QString() : fecha.toDate().toString(QStringLiteral("dd-MM-yyyy")));
    QString indicativo = qsos_.text(QStringLiteral("Indicativo"));
    callsigns::UneIndicativoBarra(indicativo, qsos_.text(QStringLiteral("Barra")));
    pon("Indicativo", indicativo);
    for (const char *n : {"HoraQso", "Banda", "Modo", "RsRecibido", "QraLocatorRecibido", "LiteralRecibido",
                          "PuntosRecibidos", "RsEnviado", "QraLocatorEnviado", "LiteralEnviado", "PuntosEnviados",
                          "Multiplicador", "Duplicado", "NumeroQso", "Operador", "Provincia"})
        pon(n, qsos_.text(QLatin1String(n)));
    pon("ZonaRecibida", ZonaDeRst(qsos_.text(QStringLiteral("RsRecibido"))));
    pon("NumeralRecibido", numeralMostrado(qsos_.text(QStringLiteral("NumeralRecibido"))));
    pon("NumeralEnviado", numeralMostrado(qsos_.text(QStringLiteral("NumeralEnviado"))));
    const QString propio = qsos_.text(QStringLiteral("IndicativoPropio"));
    pon("IndicativoPropio", propio.isEmpty() ? sesion_.IndicativoLibro : propio);
}

void FLogConcurso::LimpiaLineaQso(int linea)
{
    for (const char *n : kColumnas)
        celda(QLatin1String(n), linea)->clear();
}

void FLogConcurso::LimpiaPaginaQsos()
{
    for (int f = 0; f < kLineasPorPagina; ++f)
        LimpiaLineaQso(f);
}

// The page whose line 0 holds the QSO at `primera`; lines past the last QSO
// blank, every date box unmarked. The dynaset is left where it was.
void FLogConcurso::pintaPagina(int primera)
{
    const int actual = qsos_.absolutePosition();
    for (int f = 0; f < kLineasPorPagina; ++f) {
        const int p = primera + f;
        if (p >= 1 && p <= TotalQsosConcurso) {
            qsos_.setAbsolutePosition(p - 1);
            MuestraLineaQsoConcurso(f);
        } else {
            LimpiaLineaQso(f);
        }
        ColoreaFechaLinea(false, f);
    }
    if (actual >= 0)
        qsos_.setAbsolutePosition(actual);
}

void FLogConcurso::irAQso(int posicion)
{
    if (posicion >= 1 && posicion <= TotalQsosConcurso)
        qsos_.setAbsolutePosition(posicion - 1);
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
    const bool cierra = bloqueo == 1;
    const bool modificar = es(ModoOperacionConcurso, "MODIFICAR");
    for (const char *n : {"FechaQso", "Banda", "Modo"})
        celdaActual(QLatin1String(n))->setBloqueoRaton(modificar || cierra);
    for (const char *n : {"HoraQso", "Indicativo", "RsRecibido", "NumeralRecibido", "RsEnviado"})
        celdaActual(QLatin1String(n))->setBloqueoRaton(cierra);
    const std::pair<const char *, int> porAjuste[] = {
        {"NumeralEnviado", pEnviaNumeral},       {"QraLocatorEnviado", pEnviaLocator},
        {"LiteralEnviado", pEnviaLetras},        {"PuntosEnviados", pEnviaPuntos},
        {"QraLocatorRecibido", pRecibeLocator},  {"LiteralRecibido", pRecibeLetras},
        {"PuntosRecibidos", pRecibePuntos},      {"Multiplicador", pUsaMultiplicadores}};
    for (const auto &[n, ajuste] : porAjuste)
        if (ajustes_.si(ajuste))
            celdaActual(QLatin1String(n))->setBloqueoRaton(cierra);
}

void FLogConcurso::muestraEstacionActual()
{
    if (PosicionQsoActual < 1 || PosicionQsoActual > TotalQsosConcurso)
        return;
    irAQso(PosicionQsoActual);
    const QString locator = qsos_.text(QStringLiteral("QraLocatorRecibido"));
    celdaActual(QStringLiteral("Provincia"))->setText(qsos_.text(QStringLiteral("Provincia")));
    muestraEstacionLinea(LineaActual, locator);
}

void FLogConcurso::enfocaFecha()
{
    celdaActual(QStringLiteral("FechaQso"))->setFocus();
}

void FLogConcurso::muestraOpciones(bool opciones)
{
    qso::ControlesRegistro &c = controles();
    frameEstaciones()->setVisible(!opciones);
    zonaOpciones_->setVisible(opciones);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBanda, c.frameModo, c.frameQsoVia, c.frameBase})
        w->setVisible(opciones);
}

// ---------------------------------------------------------------- cluster frame

void FLogConcurso::creaListaCluster()
{
    cluster::GanchosListaConcurso g;
    g.estado = [this] { return ModoOperacionConcurso; };
    g.pitido = [this] { pitido(); };
    g.focoFecha = [this] { enfocaFecha(); };
    g.liberaEnAlta = [this] {
        ui::CampoTexto *indicativo = celdaActual(QStringLiteral("Indicativo"));
        indicativo->clear();
        indicativo->setFocus();
    };
    g.colocaFoco = [this] { ColocaFoco(); };
    g.bajaALineaNueva = [this] { bajaALineaNueva(); };
    g.pasaSpot = [this](const QString &linea) { PasaSpotALineaQso(linea); };
    listaClusterConcurso_ = new cluster::ListaClusterConcurso(*this, servicios_.servidor, std::move(g), this);
}

void FLogConcurso::clusterOn()
{
    qso::ControlesRegistro &c = controles();
    frameEstaciones()->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBanda, c.frameModo, c.frameQsoVia, c.frameBase})
        w->setVisible(false);
    frameCluster()->setVisible(true);
    c.clusterOn->setEnabled(false);
    c.clusterOff->setEnabled(true);
    ClusterVisible = true;
    if (servicios_.lanzador)
        cluster::AseguraClienteCluster(
            *servicios_.lanzador, sesion_, servicios_.avisos, true, false, cluster::kArranqueSinFoco,
            [](int limite) { return ui::reloj().azar(limite); },
            [] { return ui::reloj().ahoraLocal().time(); });
    if (es(ModoOperacionConcurso, "ALTA"))
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
    else if (ModoOperacionConcurso.isEmpty())
        enfocaFecha();
}

void FLogConcurso::clusterOff()
{
    qso::ControlesRegistro &c = controles();
    frameCluster()->setVisible(false);
    ClusterVisible = false;
    c.clusterOn->setEnabled(true);
    c.clusterOff->setEnabled(false);
    if (es(ModoOperacionConcurso, "ALTA")) {
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
        muestraOpciones(true);
    } else if (ModoOperacionConcurso.isEmpty()) {
        enfocaFecha();
        muestraOpciones(false);
    }
}

// Down as the arrow does until a new line stands after the last stored QSO;
// a step that no longer moves ends the walk.
void FLogConcurso::bajaALineaNueva()
{
    while (PosicionQsoActual <= TotalQsosConcurso) {
        const int antes = PosicionQsoActual;
        const QString estadoAntes = ModoOperacionConcurso;
        int tecla = Qt::Key_Down;
        KeyLineaQsosConcurso(tecla);
        if (PosicionQsoActual == antes && ModoOperacionConcurso == estadoAntes)
            break;
    }
}

// The taken spot into the entry line: its band must be one the contest
// allows; the rig is tuned to it, the country and distance of the spotted
// station are shown and band, mode, reports and callsign fill the current
// line. The focus ends on the line's callsign either way.
void FLogConcurso::PasaSpotALineaQso(const QString &linea)
{
    const cluster::DatosSpot spot =
        cluster::DatosDeSpot(cluster::FrecuenciaSpot(linea), cluster::IndicativoSpot(linea));
    ui::CampoTexto *indicativo = celdaActual(QStringLiteral("Indicativo"));
    const int banda = spot.banda.isEmpty() ? -1 : int(rotulosBandas().indexOf(spot.banda));
    if (banda < 0 || !ajustes_.si(contestdefs::pPrimeraBanda + banda)) {
        servicios_.avisos->mensaje(QStringLiteral("La banda no es válida según la configuración del concurso"),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        indicativo->setFocus();
        return;
    }
    if (servicios_.sintoniza)
        servicios_.sintoniza(linea, spot.modo);
    else if (auto sintonia = cluster::SintoniaDeVentana(servicios_.cat, *cat_, *this))
        sintonia(linea, spot.modo);
    celdaActual(QStringLiteral("Banda"))->setText(spot.banda);
    const bool bandaLateral = spot.modo == QLatin1String("USB") || spot.modo == QLatin1String("LSB");
    celdaActual(QStringLiteral("Modo"))->setText(bandaLateral ? QStringLiteral("SSB") : spot.modo);
    // The country of the base call, the distance with its designator.
    QString base = spot.indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    if (bases_->ficha->servicios.muestraPais)
        bases_->ficha->servicios.muestraPais(base);
    calculaDistanciaQso(barra);
    // Outside the band's segments the report is empty, and so are both boxes.
    for (const char *columna : {"RsEnviado", "RsRecibido"})
        if (ui::CampoTexto *rs = celdaActual(QLatin1String(columna)))
            rs->setText(spot.rst);
    indicativo->setText(spot.indicativo);
    indicativo->setFocus();
}

void FLogConcurso::KeyLineaQsosConcurso(int &tecla)
{
    if (es(ModoOperacionConcurso, "LISTAR")) {
        ModoOperacionConcurso.clear();
        ColoreaFechaLinea(true, LineaActual);
        enfocaFecha();
        tecla = 0;
        return;
    }
    const bool alta = es(ModoOperacionConcurso, "ALTA");
    const auto aIndicativo = [this] { celdaActual(QStringLiteral("Indicativo"))->setFocus(); };
    const auto trasMover = [this] {
        ColoreaFechaLinea(true, LineaActual);
        muestraEstacionActual();
        enfocaFecha();
    };
    switch (tecla) {
    case Qt::Key_PageUp: {
        tecla = 0;
        if (alta) {
            pitido();
            return;
        }
        const int primera = PosicionQsoActual - LineaActual;
        if (primera <= kLineasPorPagina || TotalQsosConcurso == 0) {
            pitido();
            enfocaFecha();
            return;
        }
        pintaPagina(primera - kLineasPorPagina);
        LineaActual = kLineasPorPagina - 1;
        PosicionQsoActual = primera - 1;
        trasMover();
        return;
    }
    case Qt::Key_PageDown: {
        tecla = 0;
        if (alta) {
            pitido();
            aIndicativo();
            return;
        }
        const int ultima = PosicionQsoActual - LineaActual + kLineasPorPagina - 1;
        if (ultima >= TotalQsosConcurso) {
            pitido();
            enfocaFecha();
            return;
        }
        pintaPagina(ultima + 1);
        LineaActual = 0;
        PosicionQsoActual = ultima + 1;
        trasMover();
        return;
    }
    case Qt::Key_End:
    case Qt::Key_Home: {
        const bool inicio = tecla == Qt::Key_Home;
        if (alta) {
            pitido();
            if (!inicio)
                aIndicativo();
            return;   // not consumed
        }
        tecla = 0;
        if (TotalQsosConcurso == 0) {
            // An empty log has no first or last QSO to go to.
            pitido();
            enfocaFecha();
            return;
        }
        const int primera = inicio ? 1 : ultimaPaginaDesde(TotalQsosConcurso);
        ColoreaFechaLinea(false, LineaActual);
        pintaPagina(primera);
        LineaActual = 0;
        PosicionQsoActual = primera;
        trasMover();
        return;
    }
    case Qt::Key_Up: {
        tecla = 0;
        cierraRepeticion();
        MuestraTotalQsos();
        qso::ControlesRegistro &c = controles();
        if (TotalQsosConcurso == 0) {
            ModoOperacionConcurso.clear();
            c.timer2->stop();
            ColoreaFechaLinea(false, LineaActual);
            if (!ClusterVisible)
                muestraOpciones(true);
            LimpiaLineaQso(LineaActual);
            BloqueaCamposLinea(1);
            LineaNuevaAbierta = false;
            TeclasLineaActivas = true;
            PosicionQsoActual = 1;
            ActivaBotonesLibro();
            stations::ActivaBotonesBusqueda(*this, false);
            enfocaFecha();
            pitido();
            return;
        }
        LineaNuevaAbierta = false;
        if (PosicionQsoActual > TotalQsosConcurso) {
            ModoOperacionConcurso.clear();
            c.timer2->stop();
            LimpiaLineaQso(LineaActual);
            ColoreaFechaLinea(false, LineaActual);
            BloqueaCamposLinea(1);
            qso::FijaArrastreCamposEstacion(1, *this);
            qso::FijaArrastreCamposQso(1, *this);
            ActivaBotonesLibro();
            if (LineaActual == 0) {
                pintaPagina(PosicionQsoActual - kLineasPorPagina);
                LineaActual = kLineasPorPagina - 1;
            } else {
                --LineaActual;
            }
            PosicionQsoActual = TotalQsosConcurso;
            ColoreaFechaLinea(true, LineaActual);
            muestraEstacionActual();
        } else {
            if (PosicionQsoActual == 1) {
                pitido();
                return;
            }
            ColoreaFechaLinea(false, LineaActual);
            if (LineaActual == 0) {
                pintaPagina(PosicionQsoActual - kLineasPorPagina);
                LineaActual = kLineasPorPagina - 1;
            } else {
                --LineaActual;
            }
            --PosicionQsoActual;
            ColoreaFechaLinea(true, LineaActual);
            muestraEstacionActual();
        }
        stations::ActivaBotonesBusqueda(*this, false);
        enfocaFecha();
        return;
    }
    case Qt::Key_Down: {
        tecla = 0;
        if (alta) {
            pitido();
            aIndicativo();
            return;
        }
        if (PosicionQsoActual > TotalQsosConcurso) {
            pitido();
            LiteralRecibidoAnterior.clear();
            ColoreaFechaLinea(true, LineaActual);
            LineaNuevaAbierta = true;
            PreparaNuevoQso();
        } else if (PosicionQsoActual == TotalQsosConcurso) {
            LiteralRecibidoAnterior = celdaActual(QStringLiteral("LiteralRecibido"))->text();
            ++PosicionQsoActual;
            ColoreaFechaLinea(false, LineaActual);
            if (++LineaActual == kLineasPorPagina) {
                LimpiaPaginaQsos();
                LineaActual = 0;
            }
            ColoreaFechaLinea(true, LineaActual);
            LineaNuevaAbierta = true;
            PreparaNuevoQso();
            qso::LimpiaDatosPais(*this);
            fijaOrigen();
            qso::MuestraDistanciaRumbo(*this, sesion_, QString(), QString());
        } else {
            ColoreaFechaLinea(false, LineaActual);
            if (++LineaActual == kLineasPorPagina) {
                pintaPagina(PosicionQsoActual + 1);
                LineaActual = 0;
            }
            ++PosicionQsoActual;
            trasMover();
        }
        return;
    }
    default:
        if (ModoOperacionConcurso.isEmpty())
            tecla = 0;
        return;
    }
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

void FLogConcurso::ActivaTodo()
{
    ActivaBotonesLibro();
    controles().mapas->setEnabled(bool(servicios_.abreMapas));
}

void FLogConcurso::DesactivaTodo()
{
    DesactivaBotonesEdicion();
    controles().mapas->setEnabled(false);
}

void FLogConcurso::ActivaBotonesLibro()
{
    const bool hay = TotalQsosConcurso > 0;
    for (Boton b : {ModificarReg, BorrarReg, Libro, ActMult})
        boton(b)->setEnabled(hay);
    boton(Volver)->setEnabled(true);
    boton(Aceptar)->setEnabled(false);
    boton(Cancelar)->setEnabled(false);
    fechaActual_->setEnabled(true);
    if (botonesSalida_)
        botonesSalida_(hay, true);
}

void FLogConcurso::DesactivaBotonesEdicion()
{
    for (Boton b : {ModificarReg, BorrarReg, Volver, ActMult, Libro})
        boton(b)->setEnabled(false);
    fechaActual_->setEnabled(false);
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

void FLogConcurso::colocaPanel(int numero, QWidget *panel, QPushButton *boton)
{
    if (numero < 1 || numero > kPanelesInferiores)
        return;
    paneles_[size_t(numero)] = panel;
    botonesPanel_[size_t(numero)] = boton;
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

// Every QSO scored again, with its progress under the buttons. The frame
// and the bar are painted as they change, but no other event runs until the
// re-score has ended: nothing the operator does can come in between. A
// failure keeps the earlier scores, says so once and gives false; the caller
// gives the keys back.
bool FLogConcurso::ReescoraLog()
{
    DesactivaBotonesEdicion();
    volverALineas();
    const auto progreso = [this](int hechos, int total) {
        if (hechos == 0) {
            panelProcesoMult_->setRange(0, total);
            panelProcesoMult_->setValue(0);
            procesoMult_->setVisible(true);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return;
        }
        // Repaints only when the shown percentage moves.
        const int antes = int(qint64(hechos - 1) * 100 / total);
        panelProcesoMult_->setValue(hechos);
        if (int(qint64(hechos) * 100 / total) != antes)
            panelProcesoMult_->repaint();
    };
    ResultadoReescora r;
    try {
        r = puntuacion_->reescoraLog(progreso);
        if (r.correcto)
            qsos_.requery();
    } catch (const db::Error &e) {
        r = {false, e.message()};
    }
    procesoMult_->setVisible(false);
    if (!r.correcto)
        servicios_.avisos->mensaje(r.error, QStringLiteral("ERROR"), ui::Icono::Error);
    return r.correcto;
}

// F9 Act. Mult.: the whole log re-scored, then its last page shown with the
// station of the last QSO, the totals and the focus on that QSO's date.
void FLogConcurso::ActMultClic()
{
    if (!ReescoraLog()) {
        ActivaBotonesLibro();
        enfocaFecha();
        return;
    }
    UltimaPagina();
    if (TotalQsosConcurso > 0)
        muestraEstacionActual();
    ActivaBotonesLibro();
    CalculaTotalPuntos();
    enfocaFecha();
}

// ---------------------------------------------------------------- new line

QString FLogConcurso::numeralLineaNueva()
{
    qso::ContextoRegistro &c = contexto();
    switch (EligeContador(ajustes_, NumeralPorBanda, NumeralPorModo)) {
    case ContadorNumeral::NoSeEnvia:
        celdaActual(QStringLiteral("NumeralEnviado"))->setBloqueoRaton(true);
        return QStringLiteral("0");
    case ContadorNumeral::PorBanda:
        return FormatoNumeral(
            UltimoNumeralPorBanda(*c.baseLibro, ajustes_.nombre(), ajustes_.edicion(), BandaSeleccionada) + 1);
    case ContadorNumeral::PorModo:
        return FormatoNumeral(
            UltimoNumeralPorModo(*c.baseLibro, ajustes_.nombre(), ajustes_.edicion(), ModoSeleccionado) + 1);
    case ContadorNumeral::Concurso:
        break;
    }
    if (NumeralReservado == 0) {
        const qint64 siguiente = registro_->numeral() + 1;
        registro_->reservaNumeral(siguiente);
        NumeralReservado = siguiente;
    }
    return FormatoNumeral(NumeralReservado);
}

void FLogConcurso::PreparaNuevoQso()
{
    qso::ControlesRegistro &c = controles();
    DesactivaBotonesEdicion();
    qso::LimpiaCamposQso(*this);
    for (int i = 38; i <= 43; ++i)
        contexto().campos[size_t(i)] = QVariant();   // the scoring fills the new QSO's own
    zonaUnida_.clear();
    IndicativoConsultado.clear();
    bases_->ficha->ultimoIndicativoRueda.clear();
    const auto ponLinea = [this](const char *columna, const QString &texto) {
        celdaActual(QLatin1String(columna))->setText(texto);
    };

    qso::ContextoRegistro &ctx = contexto();
    if (NumeroQsoReservado == 0) {
        ctx.tablaControl.requery();
        ctx.tablaControl.moveLast();
        NumeroQsoReservado =
            (ctx.tablaControl.eof() ? 0 : ctx.tablaControl.value(QStringLiteral("UltimoQso")).toLongLong()) + 1;
    }
    ponLinea("NumeroQso", QString::number(NumeroQsoReservado));
    if (FechaActualEsHoy) {
        tickReloj();
    } else {
        ponLinea("FechaQso", fechaActual_->text());
        ponLinea("HoraQso", QString());
    }
    const QString propio = sesion_.estacion.IndicativoEstacionBase;
    ponLinea("IndicativoPropio", propio);
    text1(1)->setText(BaseConcurso);
    text1(14)->setText(QsoViaConcurso);
    text1(15)->setText(QrpConcurso);
    text1(38)->setText(propio);
    if (QsoViaConcurso != QLatin1String("SAT")) {
        for (int caja : {35, 36, 37})
            text1(caja)->clear();
        ponLinea("Banda", BandaSeleccionada);
        ponLinea("Modo", ModoSeleccionado);
    } else {
        text1(35)->setText(c.satelite[0]->text());
        text1(9)->setText(c.satelite[1]->text());
        text1(36)->setText(c.satelite[1]->text());
        text1(10)->setText(c.satelite[2]->text());
        text1(37)->setText(c.satelite[3]->text());
        ponLinea("Banda", c.satelite[1]->text());
        ponLinea("Modo", c.satelite[2]->text());
    }
    text1(30)->setText(ajustes_.texto(pManagerConcurso));
    RstPorDefecto = qso::RstDeModo(ModoSeleccionado, sesion_.IndiceModoActual, tablaBanda_);
    ponLinea("RsEnviado", RstPorDefecto);
    ponLinea("RsRecibido", RstPorDefecto);
    ponLinea("NumeralEnviado", numeralLineaNueva());
    for (const EscrituraLinea &e : IntercambioLineaNueva(ajustes_)) {
        ponLinea(e.columna, e.texto);
        if (e.bloquear)
            celdaActual(QLatin1String(e.columna))->setBloqueoRaton(true);
    }
    BloqueaCamposLinea(0);
    qso::FijaArrastreCamposEstacion(0, *this);
    text2(0)->setBloqueoRaton(true);
    qso::FijaArrastreCamposQso(0, *this);
    text1(0)->setBloqueoRaton(true);
    PasaLineaQsoAPanel(LineaActual);
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    stations::ActivaBotonesBusqueda(*this, true);
    if (ClusterVisible) {
        frameEstaciones()->setVisible(false);
        frameCluster()->setVisible(true);
    } else {
        muestraOpciones(true);
    }
    for (const EscrituraLinea &e :
         IntercambioConcursoNombrado(ajustes_, celdaActual(QStringLiteral("NumeralEnviado"))->text(),
                                     LiteralRecibidoAnterior, ui::reloj().ahoraLocal().time()))
        ponLinea(e.columna, e.texto);
    AreaFoco = QStringLiteral("LINEAQSOS");
    if (FechaActualEsHoy) {
        c.timer2->setInterval(30000);
        c.timer2->start();
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else {
        c.timer2->stop();
        celdaActual(QStringLiteral("HoraQso"))->setFocus();
    }
    ModoOperacionConcurso = QStringLiteral("ALTA");
    label11_->setText(QStringLiteral("Pulse [FLECHA-Arriba] o CANCELAR"));
    numQsos_->setText(QStringLiteral("Pulse ENTER"));
}

void FLogConcurso::tickReloj()
{
    const QDateTime utc = ui::reloj().ahoraLocal().addSecs(3600 * sesion_.estacion.DiferenciaHoraUtc);
    celdaActual(QStringLiteral("FechaQso"))->setText(utc.toString(QStringLiteral("dd-MM-yyyy")));
    celdaActual(QStringLiteral("HoraQso"))->setText(utc.toString(QStringLiteral("hh:mm")));
}

void FLogConcurso::PasaLineaQsoAPanel(int linea)
{
    const auto l = [this, linea](const char *columna) { return celda(QLatin1String(columna), linea)->text(); };
    const std::pair<int, const char *> copia[] = {
        {0, "NumeroQso"},         {2, "FechaQso"},           {3, "HoraQso"},         {4, "Indicativo"},
        {38, "IndicativoPropio"}, {9, "Banda"},              {10, "Modo"},           {11, "RsEnviado"},
        {12, "RsRecibido"},       {18, "LiteralRecibido"},   {20, "NumeralRecibido"}, {21, "LiteralEnviado"},
        {22, "QraLocatorEnviado"}, {23, "NumeralEnviado"},   {24, "PuntosEnviados"}, {25, "PuntosRecibidos"},
        {26, "Multiplicador"},    {27, "Duplicado"}};
    for (const auto &[caja, columna] : copia)
        text1(caja)->setText(l(columna));
    text1(1)->setText(BaseConcurso);
    text1(14)->setText(QsoViaConcurso);
    text1(15)->setText(QrpConcurso);
    text1(16)->setText(ajustes_.nombre());
    text1(17)->setText(ajustes_.edicion());
    text1(19)->setText(LocatorEnLetras(ajustes_.nombre()) ? l("LiteralRecibido") : l("QraLocatorRecibido"));
    text1(32)->setText(controles().kmDistancia->text());
}

// ---------------------------------------------------------------- options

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

void FLogConcurso::bandaClic(int i)
{
    option3D1(i)->setChecked(true);
    sesion_.IndiceBandaActual = i;
    BandaSeleccionada = option3D1(i)->text();
    if (BandaPuestaPorCat)
        return;
    if (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR")) {
        celdaActual(QStringLiteral("Banda"))->setText(BandaSeleccionada);
        celdaActual(QStringLiteral("Modo"))->setText(ModoSeleccionado);
        if (es(ModoOperacionConcurso, "ALTA")) {
            if (NumeralPorBanda)
                celdaActual(QStringLiteral("NumeralEnviado"))
                    ->setText(FormatoNumeral(UltimoNumeralPorBanda(*contexto().baseLibro, ajustes_.nombre(),
                                                                   ajustes_.edicion(), BandaSeleccionada) +
                                             1));
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            celdaActual(QStringLiteral("Banda"))->setFocus();
        }
    } else if (rejilla_->isVisible()) {
        enfocaFecha();
    }
}

void FLogConcurso::modoClic(int k)
{
    option3D2(k)->setChecked(true);
    ModoSeleccionado = option3D2(k)->text();
    sesion_.IndiceModoActual = k;
    RstPorDefecto = qso::RstDeModo(ModoSeleccionado, k, tablaBanda_);
    if (ModoPuestoPorCat)
        return;
    if (es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR")) {
        celdaActual(QStringLiteral("RsEnviado"))->setText(RstPorDefecto);
        celdaActual(QStringLiteral("RsRecibido"))->setText(RstPorDefecto);
        celdaActual(QStringLiteral("Modo"))->setText(ModoSeleccionado);
        if (es(ModoOperacionConcurso, "ALTA")) {
            if (NumeralPorModo)
                celdaActual(QStringLiteral("NumeralEnviado"))
                    ->setText(FormatoNumeral(UltimoNumeralPorModo(*contexto().baseLibro, ajustes_.nombre(),
                                                                  ajustes_.edicion(), ModoSeleccionado) +
                                             1));
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            celdaActual(QStringLiteral("Modo"))->setFocus();
        }
    } else if (rejilla_->isVisible()) {
        enfocaFecha();
    }
}

void FLogConcurso::viaClic(int v)
{
    qso::ControlesRegistro &c = controles();
    option3D4(v)->setChecked(true);
    c.listaSatelites->setEnabled(v == 1);
    if (v == 1)
        c.listaSatelites->setFocus();
    qso::ObtieneCodigoPropagacion(v, QsoViaConcurso);
    if (!es(ModoOperacionConcurso, "ALTA") && !es(ModoOperacionConcurso, "MODIFICAR")) {
        enfocaFecha();
        return;
    }
    text1(14)->setText(QsoViaConcurso);
    if (QsoViaConcurso == QLatin1String("SAT")) {
        text1(35)->setText(c.satelite[0]->text());
        text1(9)->setText(c.satelite[1]->text());
        text1(36)->setText(c.satelite[1]->text());
        text1(10)->setText(c.satelite[2]->text());
        text1(37)->setText(c.satelite[3]->text());
        celdaActual(QStringLiteral("Banda"))->setText(c.satelite[1]->text());
        celdaActual(QStringLiteral("Modo"))->setText(c.satelite[2]->text());
    } else {
        for (int caja : {35, 36, 37})
            text1(caja)->clear();
        celdaActual(QStringLiteral("Banda"))->setText(BandaSeleccionada);
        celdaActual(QStringLiteral("Modo"))->setText(ModoSeleccionado);
    }
    celdaActual(es(ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))->setFocus();
}

void FLogConcurso::sateliteClic(int n)
{
    qso::MuestraSatelite(*this, n);
    if (!es(ModoOperacionConcurso, "ALTA") && !es(ModoOperacionConcurso, "MODIFICAR")) {
        enfocaFecha();
        return;
    }
    if (QsoViaConcurso == QLatin1String("SAT")) {
        viaClic(1);
        return;
    }
    text1(14)->setText(QsoViaConcurso);
    for (int caja : {35, 36, 37})
        text1(caja)->clear();
    celdaActual(es(ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))->setFocus();
}

// ---------------------------------------------------------------- lines or card

void FLogConcurso::libroClic()
{
    if (datosQsos()->isVisible()) {
        rejilla_->setVisible(true);
        ActivaTodo();
        AreaFoco = QStringLiteral("LINEAQSOS");
        libro()->setText(QStringLiteral("F7 Ficha QSO"));
        datosQsos()->setVisible(false);
        TeclasLineaActivas = true;
        ColocaFoco();
        return;
    }
    rejilla_->setVisible(false);
    DesactivaTodo();
    AreaFoco = QStringLiteral("QSO");
    libro()->setText(QStringLiteral("F7 Líneas QSO"));
    datosQsos()->setVisible(true);
    libro()->setEnabled(true);
    if (es(ModoOperacionConcurso, "ALTA")) {
        PasaLineaQsoAPanel(LineaActual);
        CampoActual = 5;
        text1(5)->setFocus();
    } else {
        irAQso(PosicionQsoActual);
        if (PosicionQsoActual >= 1 && PosicionQsoActual <= TotalQsosConcurso)
            qso::CargaQsoConcursoEnFormulario(*this, contexto(), qsos_);
        libro()->setFocus();
    }
}

// ---------------------------------------------------------------- keys

bool FLogConcurso::teclaVentana(QKeyEvent *e)
{
    // Off while the working date is typed or a web look-up runs.
    if (!teclasVentana_ || stations::EsEstadoConsultaWeb(ModoOperacionConcurso))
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
    if (llamada_->enCurso()) {
        llamada_->detener();
        return true;
    }
    if (TransmisionConcurso *t = transmisionActiva()) {
        t->detiene();
        boton(Cancelar)->setEnabled(true);
        return true;
    }
    if (panelCw_->tecla(e))
        return true;
    if (mods == Qt::AltModifier) {
        if (tecla == Qt::Key_F1 && panelVoz_->ctrlF1()->isEnabled())
            ctrlF1Voz();
        else if (tecla == Qt::Key_O)
            pulsa(controles().clusterOn);
        else if (tecla == Qt::Key_F)
            pulsa(controles().clusterOff);
        else if (tecla == Qt::Key_F9 && panelRig())
            pulsa(panelRig()->catBoton(23));   // the spot sender
        return true;   // every Alt key ends here
    }
    if (mods == Qt::NoModifier) {
        static const std::pair<int, int> funciones[] = {{Qt::Key_F3, ModificarReg}, {Qt::Key_F4, BorrarReg},
                                                        {Qt::Key_F7, Libro},        {Qt::Key_F9, ActMult},
                                                        {Qt::Key_F12, Aceptar},     {Qt::Key_Escape, Cancelar}};
        for (const auto &[f, b] : funciones)
            if (tecla == f && pulsa(boton(Boton(b))))
                return true;
    }
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
        return true;   // tab stops are off
    if (!TeclasLineaActivas)
        return false;
    if (es(AreaFoco, "LINEAQSOS")) {
        int codigo = tecla;
        protege([this, &codigo] { KeyLineaQsosConcurso(codigo); });
        return codigo == 0;
    }
    if (es(AreaFoco, "QSO")) {
        ModoOperacion = ModoOperacionConcurso;
        int caja = CampoActual;
        return qso::FlechaCampoQso(tecla, *this, contexto(), caja);
    }
    return false;
}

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
    if (e->type() == QEvent::KeyPress)
        if (auto *celda = qobject_cast<ui::CampoTexto *>(o); celda && celda->parent() == rejilla_)
            return teclaCelda(celda, static_cast<QKeyEvent *>(e));
    // A click on a frame's background gives the keyboard back to the line.
    if (e->type() == QEvent::MouseButtonPress && !qobject_cast<ui::CampoTexto *>(o)) {
        ColocaFoco();
        return false;
    }
    return false;
}

// ---------------------------------------------------------------- cancel and closing

// ---------------------------------------------------------------- the callsign

ui::CampoTexto *FLogConcurso::cajaRepeticion(const QString &nombre) const
{
    return panelRepeticion_->findChild<ui::CampoTexto *>(nombre);
}

void FLogConcurso::entraIndicativo()
{
    if (ModoOperacionConcurso.isEmpty())
        ModoOperacionConcurso = QStringLiteral("ALTA");
    stations::ActivaBotonesBusqueda(*this, false);
    boton(Aceptar)->setEnabled(false);
    boton(Libro)->setEnabled(false);
    BloqueaCamposLinea(1);
    celdaActual(QStringLiteral("Indicativo"))->setBloqueoRaton(false);
}

void FLogConcurso::saleIndicativo()
{
    for (const EscrituraLinea &e : SalidaIndicativo(ajustes_, prefijo()->text(), waz()->text()))
        celdaActual(QLatin1String(e.columna))->setText(e.texto);
}

// Enter walks the line: from a column to the next one the contest uses; from
// the duplicate mark to Aceptar. Typing a date or a time stops the clock.
bool FLogConcurso::teclaCelda(ui::CampoTexto *celda, QKeyEvent *e)
{
    const QString columna = celda->objectName().section(QLatin1Char('_'), 0, 0);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (columna == QLatin1String("HoraQso"))
        controles().timer2->stop();   // the time is typed: the clock no longer runs
    if (!enter) {
        if (columna == QLatin1String("FechaQso") && !e->text().isEmpty() && !ModoOperacionConcurso.isEmpty()) {
            controles().timer2->stop();
            celdaActual(QStringLiteral("HoraQso"))->clear();
        }
        return false;
    }
    if (columna == QLatin1String("Indicativo")) {
        protege([this] { enterIndicativo(); });
        return true;
    }
    if (!es(ModoOperacionConcurso, "ALTA") && !es(ModoOperacionConcurso, "MODIFICAR"))
        return true;
    static const char *const cierranPanel[] = {"ZonaRecibida", "RsRecibido", "NumeralRecibido", "QraLocatorRecibido",
                                               "LiteralRecibido", "PuntosRecibidos", "LiteralEnviado",
                                               "Multiplicador", "Duplicado"};
    for (const char *n : cierranPanel)
        if (columna == QLatin1String(n))
            cierraRepeticion();
    if (columna == QLatin1String("ZonaRecibida") && !uneZona(false))
        return true;
    if (columna.startsWith(QLatin1String("QraLocator"))) {
        float lon = 0, lat = 0;
        const QString locator = celda->text().trimmed();
        if (!locator.isEmpty() && !callsigns::LocatorACoordenadas(locator, lon, lat)) {
            servicios_.avisos->mensaje(QStringLiteral("ERROR en QRA LOCATOR "), QStringLiteral("VERIFICAR QRA LOCATOR"),
                                       ui::Icono::Error);
            return true;
        }
    }
    // What Enter recomputes in a new entry.
    if (es(ModoOperacionConcurso, "ALTA")) {
        const auto es_ = [&](const char *c) { return columna == QLatin1String(c); };
        const bool sigue = protege([&] {
            if ((es_("ZonaRecibida") || es_("RsRecibido")) &&
                (registro_->opcion(QStringLiteral("CadaCq")) || registro_->opcion(QStringLiteral("CqPorBanda"))))
                puntua(true, false);
            else if (es_("QraLocatorRecibido"))
                puntua(true, false);
            else if (es_("LiteralRecibido"))
                puntua(true, true);
            else if (es_("PuntosRecibidos") || es_("PuntosEnviados"))
                puntua(false, true);
        });
        if (!sigue)
            return true;
        if (es_("QraLocatorRecibido") || es_("LiteralRecibido"))
            boton(Libro)->setEnabled(true);
    }
    const QString siguiente = SiguienteColumna(ajustes_, columna, es(ModoOperacionConcurso, "MODIFICAR"));
    if (!siguiente.isEmpty())
        celdaActual(siguiente)->setFocus();
    return true;
}

// The zone typed joins the RST received; a join made on this line is
// replaced, never joined again ("599" and 14 give "59914", an empty RST and
// 14 give "14", whether the zone is confirmed once or also left).
bool FLogConcurso::uneZona(bool saliendo)
{
    ui::CampoTexto *zona = celdaActual(QStringLiteral("ZonaRecibida"));
    const QString dos = AjustaZonaDosDigitos(zona->text().trimmed());
    zona->setText(dos);
    if (dos.size() > 2) {
        if (!saliendo)
            pitido();
        zona->setFocus();
        return false;
    }
    ui::CampoTexto *rs = celdaActual(QStringLiteral("RsRecibido"));
    QString rst = rs->text().trimmed();
    if (!zonaUnida_.isEmpty() && rst == zonaUnida_)
        rst = rstSinZona_;
    else
        rst = UneZona(rst, QString());   // the RST without an earlier zone
    rstSinZona_ = rst;
    zonaUnida_ = rst + dos;
    rs->setText(zonaUnida_);
    return true;
}

// The line's zone joins its RST as the line is stored, whatever the focus did.
bool FLogConcurso::zonaEnRst()
{
    return !registro_->opcion(QStringLiteral("CadaCq")) || uneZona(false);
}

void FLogConcurso::enterIndicativo()
{
    ui::CampoTexto *caja = celdaActual(QStringLiteral("Indicativo"));
    const QString indicativo = caja->text();
    if (indicativo.isEmpty()) {
        pitido();
        return;
    }
    qso::ControlesRegistro &c = controles();
    callsigns::CompruebaPrefijoCompartido(*bases_->paises, indicativo.trimmed());
    text1(1)->setText(BaseConcurso);
    text1(14)->setText(QsoViaConcurso);
    text1(15)->setText(QrpConcurso);
    if (QsoViaConcurso == QLatin1String("SAT")) {
        text1(35)->setText(c.satelite[0]->text());
        text1(9)->setText(c.satelite[1]->text());
        text1(36)->setText(text1(9)->text());
        text1(10)->setText(c.satelite[2]->text());
        text1(37)->setText(c.satelite[3]->text());
        celdaActual(QStringLiteral("Banda"))->setText(c.satelite[1]->text());
        celdaActual(QStringLiteral("Modo"))->setText(c.satelite[2]->text());
    } else {
        for (int i : {35, 36, 37})
            text1(i)->clear();
    }
    stations::ActivaBotonesBusqueda(*this, true);
    muestraOpciones(false);
    frameCluster()->setVisible(false);

    // The station: its card, its country, the repeat check.
    const QString consultadoAntes = IndicativoConsultado;
    fijaOrigen();
    stations::ProcesaIndicativoRueda(indicativo.trimmed(), *this, *bases_->ficha);
    if (IndicativoConsultado != indicativo.trimmed())
        IndicativoConsultado = indicativo.trimmed();
    const bool nuevo = IndicativoConsultado != consultadoAntes;
    const qint64 repetido = BuscaQsoRepetido(indicativo.trimmed());
    const bool alta = es(ModoOperacionConcurso, "ALTA");
    const bool cadaCq = registro_->opcion(QStringLiteral("CadaCq"));
    if (alta) {
        EstacionIndicativo e;
        e.nuevo = nuevo;
        e.prefijo = prefijo()->text();
        e.continente = continente()->text();
        e.waz = waz()->text();
        e.itu = itu()->text();
        e.provinciaFicha = text2(stations::CampoProvincia)->text();
        e.locatorFicha = text2(stations::CampoQraLocator)->text();
        e.municipioFicha = text2(stations::CampoCodigoMunicipio)->text();
        for (const EscrituraLinea &w : DefectosIndicativo(ajustes_, e, cadaCq))
            celdaActual(QLatin1String(w.columna))->setText(w.texto);
    }
    if (repetido != 0) {
        pitido();
        MuestraQsoRepetido(repetido);
    }
    QString base = indicativo.trimmed(), barra;
    callsigns::SeparaIndicativo(base, barra);
    if (nuevo) {
        // A station away from home gets no locator from its home card.
        celdaActual(QStringLiteral("QraLocatorRecibido"))
            ->setText(barra.isEmpty() ? text2(stations::CampoQraLocator)->text() : QString());
    }
    text2(stations::CampoIndicativo)->setText(base);
    if (!ajustes_.texto(pManagerConcurso).isEmpty())
        text1(30)->setText(ajustes_.texto(pManagerConcurso));
    if (alta)
        puntua();
    BloqueaCamposLinea(0);
    boton(Aceptar)->setEnabled(true);
    boton(Libro)->setEnabled(true);

    if (ajustes_.si(pEnviaLocator) || ajustes_.si(pRecibeLocator)) {
        float km = 0;
        int cajaMala = 0;
        if (!callsigns::CalculaKmLocators(celdaActual(QStringLiteral("QraLocatorEnviado"))->text(),
                                          celdaActual(QStringLiteral("QraLocatorRecibido"))->text(), km, cajaMala,
                                          *servicios_.avisos)) {
            celdaActual(QStringLiteral("PuntosRecibidos"))->setFocus();
            return;
        }
    }
    celdaActual(FocoTrasIndicativo(ajustes_, es(ModoOperacionConcurso, "MODIFICAR"), prefijo()->text(), cadaCq))
        ->setFocus();
}

qint64 FLogConcurso::BuscaQsoRepetido(const QString &indicativo)
{
    if (TotalQsosConcurso == 0)
        return 0;
    QString base = indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    ui::CampoTexto *horaCaja = celdaActual(QStringLiteral("HoraQso"));
    QVariant hora = horaCaja->text();
    if (!qso::ValidaHora(hora, *servicios_.avisos)) {
        horaCaja->setFocus();
        return 0;
    }
    horaCaja->setText(hora.toString());
    LineaRepeticion l;
    l.momento = QDateTime(QDate::fromString(celdaActual(QStringLiteral("FechaQso"))->text(), QStringLiteral("dd-MM-yyyy")),
                          QTime::fromString(hora.toString(), QStringLiteral("hh:mm")));
    l.banda = celdaActual(QStringLiteral("Banda"))->text();
    l.modo = celdaActual(QStringLiteral("Modo"))->text();
    l.literalRecibido = celdaActual(QStringLiteral("LiteralRecibido"))->text();
    // A QSO being modified is never its own repeat.
    const qint64 salvo = es(ModoOperacionConcurso, "MODIFICAR")
                             ? celdaActual(QStringLiteral("NumeroQso"))->text().toLongLong()
                             : -1;
    const std::vector<CandidatoRepeticion> candidatos =
        CandidatosRepeticion(*contexto().baseLibro, ajustes_, base, l, salvo);
    if (candidatos.empty())
        return 0;
    listaRepeticion_->clear();
    for (const CandidatoRepeticion &c : candidatos)
        listaRepeticion_->addItem(ItemRepeticion(c, l.modo));
    return EligeRepeticion(ajustes_, l, candidatos);
}

void FLogConcurso::MuestraQsoRepetido(qint64 numero)
{
    const auto filas = contexto().baseLibro->rows(
        QStringLiteral("SELECT FechaQso, HoraQso, Banda, Modo, Indicativo, Barra, RsRecibido, NumeralRecibido, "
                       "QraLocatorRecibido, LiteralRecibido, RsEnviado, NumeralEnviado, QraLocatorEnviado, "
                       "LiteralEnviado FROM LibroGuardia WHERE NumeroQso = ?"),
        {numero});
    if (filas.empty())
        return;
    const QVariantList &f = filas.front();
    const auto texto = [&](int i) { return f.at(i).isNull() ? QString() : f.at(i).toString(); };
    const auto pon = [this](const char *caja, const QString &t) { cajaRepeticion(QLatin1String(caja))->setText(t); };
    pon("FechaQsoRep", f.at(0).isNull() ? QString() : f.at(0).toDate().toString(QStringLiteral("dd-MM-yyyy")));
    pon("HoraQsoRep", texto(1));
    const auto igualALinea = [&](const char *caja, int i, const char *columna) {
        ui::CampoTexto *c = cajaRepeticion(QLatin1String(caja));
        if (!texto(i).isEmpty()) {
            QPalette p = c->palette();
            p.setColor(QPalette::Base,
                       texto(i) == celdaActual(QLatin1String(columna))->text() ? QColor(255, 0, 0) : QColor(0, 255, 255));
            c->setPalette(p);
        }
        c->setText(texto(i));
    };
    igualALinea("BandaRep", 2, "Banda");
    igualALinea("ModoRep", 3, "Modo");
    QString indicativo = texto(4);
    callsigns::UneIndicativoBarra(indicativo, texto(5));
    pon("IndicativoRep", indicativo);
    const char *const resto[] = {"RsRecibidoRep", "NumeralRecibidoRep", "QraLocatorRecibidoRep", "LiteralRecibidoRep",
                                 "RsEnviadoRep", "NumeralEnviadoRep", "QraLocatorEnviadoRep", "LiteralEnviadoRep"};
    for (int i = 0; i < 8; ++i)
        pon(resto[i], texto(6 + i));
    panelRepeticion_->setVisible(true);
    controles().panelDxcc->setVisible(false);
    listaRepeticion_->setVisible(true);
}

void FLogConcurso::cierraRepeticion()
{
    if (!panelRepeticion_->isVisible())
        return;
    panelRepeticion_->setVisible(false);
    controles().panelDxcc->setVisible(true);
    listaRepeticion_->setVisible(false);
}

void FLogConcurso::puntua(bool multiplicador, bool puntos)
{
    const auto l = [this](const char *columna) { return celdaActual(QLatin1String(columna))->text(); };
    LineaPuntuacion p;
    p.indicativo = l("Indicativo");
    p.banda = l("Banda");
    p.modo = l("Modo");
    p.fecha = l("FechaQso");
    p.hora = l("HoraQso");
    p.literalRecibido = l("LiteralRecibido");
    p.literalEnviado = l("LiteralEnviado");
    p.multiplicador = l("Multiplicador");
    p.puntosRecibidos = l("PuntosRecibidos");
    p.puntosEnviados = l("PuntosEnviados");
    p.qraLocatorRecibido = l("QraLocatorRecibido");
    p.qraLocatorEnviado = l("QraLocatorEnviado");
    p.duplicado = l("Duplicado");
    p.rsRecibido = l("RsRecibido");
    p.rsEnviado = l("RsEnviado");
    p.prefijo = prefijo()->text();
    p.continente = continente()->text();
    for (int i = 0; i < 6; ++i)
        p.multiplicadores[size_t(i)] = contexto().campos[size_t(38 + i)].toString();
    if (multiplicador)
        puntuacion_->gestionarMult(p);
    if (puntos)
        puntuacion_->gestionarPuntos(p);
    const std::pair<const char *, const QString *> vuelta[] = {
        {"LiteralRecibido", &p.literalRecibido}, {"Multiplicador", &p.multiplicador},
        {"PuntosRecibidos", &p.puntosRecibidos}, {"PuntosEnviados", &p.puntosEnviados},
        {"RsRecibido", &p.rsRecibido},           {"RsEnviado", &p.rsEnviado}};
    for (const auto &[columna, valor] : vuelta)
        celdaActual(QLatin1String(columna))->setText(*valor);
    if (multiplicador) {
        QPalette rojo = celdaActual(QStringLiteral("Multiplicador"))->palette();
        rojo.setColor(QPalette::Text, QColor(255, 0, 0));
        celdaActual(QStringLiteral("Multiplicador"))->setPalette(rojo);
    }
    for (int i = 0; i < 6; ++i)
        contexto().campos[size_t(38 + i)] = p.multiplicadores[size_t(i)].isEmpty() ? QVariant() : QVariant(p.multiplicadores[size_t(i)]);
}

// ---------------------------------------------------------------- storing

void FLogConcurso::PasaPanelALineaQso(int linea)
{
    const auto pon = [this, linea](const char *columna, const QString &t) { celda(QLatin1String(columna), linea)->setText(t); };
    const QDate fecha = QDate::fromString(text1(2)->text().trimmed(), QStringLiteral("dd-MM-yyyy"));
    pon("FechaQso", fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : text1(2)->text());
    const std::pair<const char *, int> copia[] = {
        {"NumeroQso", 0},        {"HoraQso", 3},           {"Indicativo", 4},      {"IndicativoPropio", 38},
        {"Provincia", 6},        {"Banda", 9},             {"Modo", 10},           {"RsEnviado", 11},
        {"RsRecibido", 12},      {"LiteralRecibido", 18},  {"QraLocatorRecibido", 19}, {"NumeralRecibido", 20},
        {"LiteralEnviado", 21},  {"QraLocatorEnviado", 22}, {"NumeralEnviado", 23}, {"PuntosEnviados", 24},
        {"PuntosRecibidos", 25}, {"Multiplicador", 26},    {"Duplicado", 27}};
    for (const auto &[columna, caja] : copia)
        pon(columna, text1(caja)->text());
}

void FLogConcurso::volverALineas()
{
    if (!datosQsos()->isVisible())
        return;
    AreaFoco = QStringLiteral("LINEAQSOS");
    libro()->setText(QStringLiteral("F7 Ficha QSO"));
    datosQsos()->setVisible(false);
    rejilla_->setVisible(true);
}

bool FLogConcurso::VerificaLinea()
{
    const auto l = [this](const char *columna) { return celdaActual(QLatin1String(columna))->text(); };
    LineaValidable v{l("FechaQso"),         l("HoraQso"),          l("Indicativo"),      l("Banda"),
                     l("Modo"),             l("NumeralEnviado"),   l("QraLocatorEnviado"), l("LiteralEnviado"),
                     l("PuntosEnviados"),   l("NumeralRecibido"),  l("QraLocatorRecibido"), l("LiteralRecibido"),
                     l("PuntosRecibidos"),  l("Multiplicador"),    l("Duplicado")};
    EntornoValidacion e;
    e.bandas = rotulosBandas();
    e.modos = rotulosModos();
    e.cuentaProvincias = registro_->opcion(QStringLiteral("CadaProv")) || registro_->opcion(QStringLiteral("ProvPorBanda"));
    e.provinciaValida = [this](const QString &codigo) { return registro_->provinciaEnLista(codigo); };
    e.muestraDistancia = [this](const QString &locator) {
        fijaOrigen();
        qso::MuestraDistanciaRumbo(*this, sesion_, locator, QString());
    };
    const QString foco = VerificaLineaQso(ajustes_, v, e, *servicios_.avisos);
    celdaActual(QStringLiteral("FechaQso"))->setText(v.fecha);
    celdaActual(QStringLiteral("HoraQso"))->setText(v.hora);
    if (foco.isEmpty())
        return true;
    celdaActual(foco)->setFocus();
    return false;
}

void FLogConcurso::UltimaPagina()
{
    qsos_ = ConsultaQsosConcurso(*contexto().baseLibro, ajustes_.nombre(), ajustes_.edicion());
    TotalQsosConcurso = qsos_.eof() ? 0 : qsos_.recordCount();
    ColoreaFechaLinea(false, LineaActual);
    if (TotalQsosConcurso == 0) {
        LimpiaPaginaQsos();
        LineaActual = 0;
        PosicionQsoActual = 1;
        MuestraTotalQsos();
        return;
    }
    const int primera = ultimaPaginaDesde(TotalQsosConcurso);
    pintaPagina(primera);
    LineaActual = TotalQsosConcurso - primera;
    PosicionQsoActual = TotalQsosConcurso;
    irAQso(PosicionQsoActual);
    MuestraTotalQsos();
}

void FLogConcurso::aceptar()
{
    cierraRepeticion();
    // Nothing is stored while a call or CW goes out.
    if (es(ModoOperacionConcurso, "ALTA") && transmisionActiva()) {
        celdaActual(QStringLiteral("RsRecibido"))->setFocus();
        return;
    }
    if (es(ModoOperacionConcurso, "BORRAR"))
        BorraQso();
    else if (es(ModoOperacionConcurso, "ALTA"))
        GrabaQsoNuevo();
    else if (es(ModoOperacionConcurso, "MODIFICAR"))
        GrabaQsoModificado();
}

void FLogConcurso::GrabaQsoNuevo()
{
    if (ajustes_.nombre() == QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)") &&
        CoincideNombre(prefijo()->text(), QStringLiteral("EA*"))) {
        text1(8)->setText(celdaActual(QStringLiteral("LiteralRecibido"))->text());
        text2(stations::CampoCodigoMunicipio)->setText(text1(8)->text());
    }
    if (!zonaEnRst())
        return;
    puntua();
    qso::ContextoRegistro &c = contexto();
    c.tablaControl.requery();
    c.tablaControl.moveLast();
    const qint64 ultimo = c.tablaControl.eof() ? 0 : c.tablaControl.value(QStringLiteral("UltimoQso")).toLongLong();
    celdaActual(QStringLiteral("NumeroQso"))->setText(QString::number(ultimo + 1));
    PasaLineaQsoAPanel(LineaActual);
    PasaPanelALineaQso(LineaActual);
    volverALineas();
    if (!VerificaLinea())
        return;
    ModoOperacion = QStringLiteral("ALTA");
    puntuacion_->antesDeGrabar();
    if (!qso::AltaQso(*this, c, *servicios_.avisos)) {
        ModoOperacion.clear();
        return;
    }
    puntuacion_->qsoGrabado();
    NumeroQsoReservado = 0;
    NumeralReservado = 0;
    UltimaPagina();
    ModoOperacionConcurso.clear();
    volverALineas();
    BloqueaCamposLinea(1);
    qso::FijaArrastreCamposEstacion(1, *this);
    qso::FijaArrastreCamposQso(1, *this);
    controles().timer2->stop();
    TeclasLineaActivas = true;
    ColoreaFechaLinea(true, LineaActual);
    LineaNuevaAbierta = false;
    stations::ActivaBotonesBusqueda(*this, false);
    CalculaTotalPuntos();
    int abajo = Qt::Key_Down;
    KeyLineaQsosConcurso(abajo);
}

void FLogConcurso::modificarReg()
{
    IndicativoOriginalQso = celdaActual(QStringLiteral("Indicativo"))->text();
    zonaUnida_.clear();
    ModoOperacionConcurso = QStringLiteral("MODIFICAR");
    stations::ActivaBotonesBusqueda(*this, true);
    volverALineas();
    DesactivaBotonesEdicion();
    BloqueaCamposLinea(0);
    qso::FijaArrastreCamposEstacion(0, *this);
    text2(0)->setBloqueoRaton(true);
    qso::FijaArrastreCamposQso(0, *this);
    text1(0)->setBloqueoRaton(true);
    irAQso(PosicionQsoActual);
    qso::CargaQsoConcursoEnFormulario(*this, contexto(), qsos_);
    PasaLineaQsoAPanel(LineaActual);
    IndicativoConsultado.clear();
    bases_->ficha->ultimoIndicativoRueda.clear();
    TeclasLineaActivas = false;
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    celdaActual(QStringLiteral("HoraQso"))->setFocus();
}

// The six multiplier texts go with the rest of the QSO, in its one
// transaction and only once the checks have passed.
void FLogConcurso::GrabaQsoModificado()
{
    if (ajustes_.nombre() == QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)") &&
        CoincideNombre(prefijo()->text(), QStringLiteral("EA*"))) {
        text1(8)->setText(celdaActual(QStringLiteral("LiteralRecibido"))->text());
        text2(stations::CampoCodigoMunicipio)->setText(text1(8)->text());
    }
    if (!zonaEnRst())
        return;
    PasaLineaQsoAPanel(LineaActual);
    PasaPanelALineaQso(LineaActual);
    if (!VerificaLinea()) {
        volverALineas();
        return;
    }
    irAQso(PosicionQsoActual);
    ModoOperacion = QStringLiteral("MODIFICAR");
    if (!qso::ModificaQso(*this, contexto(), qsos_, *servicios_.avisos))
        return;
    ModoOperacion.clear();
    ModoOperacionConcurso.clear();
    volverALineas();
    TeclasLineaActivas = true;
    BloqueaCamposLinea(1);
    qso::FijaArrastreCamposEstacion(1, *this);
    qso::FijaArrastreCamposQso(1, *this);
    ActivaBotonesLibro();
    controles().timer2->stop();
    ColoreaFechaLinea(true, LineaActual);
    stations::ActivaBotonesBusqueda(*this, false);
    const bool reescorado = ReescoraLog();
    ActivaBotonesLibro();
    if (!reescorado) {
        enfocaFecha();
        return;
    }
    // The page keeps its place; its lines show the scores as now stored.
    pintaPagina(PosicionQsoActual - LineaActual);
    irAQso(PosicionQsoActual);
    ColoreaFechaLinea(true, LineaActual);
    CalculaTotalPuntos();
    enfocaFecha();
}

void FLogConcurso::borrarReg()
{
    TeclasLineaActivas = false;
    ModoOperacionConcurso = QStringLiteral("BORRAR");
    DesactivaBotonesEdicion();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    ColoreaIndicativo(QColor(255, 0, 0));
    enfocaFecha();
}

void FLogConcurso::ColoreaIndicativo(const QColor &color)
{
    ui::CampoTexto *e = celdaActual(QStringLiteral("Indicativo"));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, color);
    e->setPalette(p);
}

void FLogConcurso::BorraQso()
{
    irAQso(PosicionQsoActual);
    const logbook::ResultadoBorrado r = logbook::BorraQso(
        contexto(), qsos_, *servicios_.avisos,
        {QStringLiteral("De verdad quiere BORRAR este Contacto"), QStringLiteral("VERIFICAR BORRADO DE CONTACTO")});
    if (r == logbook::ResultadoBorrado::Fallido) {
        // Nothing deleted (told): the deletion stays asked for, F12 tries it
        // again and Esc gives it up.
        enfocaFecha();
        return;
    }
    ColoreaIndicativo(QColor(255, 255, 255));
    if (r == logbook::ResultadoBorrado::Borrado) {
        qsos_ = ConsultaQsosConcurso(*contexto().baseLibro, ajustes_.nombre(), ajustes_.edicion());
        TotalQsosConcurso = qsos_.eof() ? 0 : qsos_.recordCount();
        LimpiaPaginaQsos();
        LineaActual = 0;
        PosicionQsoActual = 1;
        if (TotalQsosConcurso == 0) {
            if (!ClusterVisible)
                muestraOpciones(true);
        } else {
            pintaPagina(1);
            irAQso(1);
            muestraEstacionActual();
        }
        MuestraTotalQsos();
        if (ReescoraLog() && TotalQsosConcurso > 0) {
            pintaPagina(1);
            irAQso(1);
        }
        CalculaTotalPuntos();
    }
    ColoreaFechaLinea(true, LineaActual);
    volverALineas();
    ModoOperacionConcurso.clear();
    ActivaBotonesLibro();
    enfocaFecha();
    TeclasLineaActivas = true;
}

void FLogConcurso::cancelar()
{
    cierraRepeticion();
    if (TransmisionConcurso *t = transmisionActiva()) {
        t->detiene();
        return;
    }
    if (es(ModoOperacionConcurso, "ALTA")) {
        volverALineas();
        if (LineaNuevaAbierta) {
            int arriba = Qt::Key_Up;
            KeyLineaQsosConcurso(arriba);
        }
    } else if (es(ModoOperacionConcurso, "MODIFICAR")) {
        stations::ActivaBotonesBusqueda(*this, false);
        ModoOperacionConcurso.clear();
        TeclasLineaActivas = true;
        volverALineas();
        irAQso(PosicionQsoActual);
        MuestraLineaQsoConcurso(LineaActual);
        muestraEstacionActual();
        BloqueaCamposLinea(1);
        qso::FijaArrastreCamposEstacion(1, *this);
        qso::FijaArrastreCamposQso(1, *this);
        ActivaBotonesLibro();
        enfocaFecha();
    } else if (es(ModoOperacionConcurso, "BORRAR")) {
        ModoOperacionConcurso.clear();
        TeclasLineaActivas = true;
        ActivaBotonesLibro();
        volverALineas();
        ColoreaIndicativo(QColor(255, 255, 255));
        enfocaFecha();
    } else if (stations::EsEstadoConsultaWeb(ModoOperacionConcurso)) {
        // Nothing of the abandoned look-up arrives after this.
        if (auto *web = findChild<stations::ConsultaWebVentana *>())
            web->cancela();
    }
}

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
                                       e.message(),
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
    fijaOrigen();
    const stations::LineaQso l{linea("Indicativo"), linea("Operador"), linea("Provincia"), linea("NumeroQso")};
    stations::MuestraEstacionLinea(l, locator, *this, *bases_->ficha, false);
}

void FLogConcurso::calculaDistanciaQso(const QVariant &barra)
{
    fijaOrigen();
    qso::CalculaDistanciaQso(*this, sesion_, barra.toString());
}

// ---------------------------------------------------------------- CW keyer

void FLogConcurso::construyeManipulador()
{
    {
        // Load: the settings table is created or brought up to date.
        db::Database b = db::Database::open(sesion_.rutas.RutaConcursos);
        keying::CrearTablaMemoriasCw(b);
        keying::AmpliaConfiguracionCw(b, ajustes_.numero());
    }
    keying::LineaLlave *linea = servicios_.lineaCw;
    if (!linea) {
        const QString datos = sesion_.rutas.datos;
        lineaCwPropia_ = std::make_unique<keying::LineaSerie>(
            [datos](int numero) { return serie::RegistroPuertos(datos).dispositivo(numero); });
        linea = lineaCwPropia_.get();
    }
    keying::RelojLlave *reloj = servicios_.relojCw;
    if (!reloj) {
        relojCwPropio_ = std::make_unique<keying::RelojMonotono>();
        reloj = relojCwPropio_.get();
    }
    keying::ModemCw *modem = servicios_.modemCw;
    if (!modem && servicios_.digital) {
        modemCwPropio_ = std::make_unique<keying::ModemCwMmvari>(
            servicios_.digital->fabricaAudio, [this](const QString &texto, const QString &titulo) {
                servicios_.avisos->mensaje(texto, titulo, ui::Icono::Error);
            });
        modem = modemCwPropio_.get();
    } else if (!modem) {
        modemCwPropio_ = std::make_unique<keying::ModemAusente>();
        modem = modemCwPropio_.get();
    }
    ajustesCw_ = std::make_unique<keying::AjustesCw>();
    keying::ServiciosManipulador sm;
    sm.valores = [this] {
        keying::ValoresVariables v;
        const auto linea = [this](const char *c) { return celdaActual(QLatin1String(c))->text().trimmed(); };
        v.suQra = linea("Indicativo");
        v.rsEnviado = linea("RsEnviado");
        v.numeralEnviado = linea("NumeralEnviado");
        v.literalEnviado = linea("LiteralEnviado");
        v.locatorEnviado = linea("QraLocatorEnviado");
        v.concurso = ajustes_.nombre();
        v.fechaGmt = linea("FechaQso");
        v.numQso = linea("NumeroQso");
        v.numeroAbreviado = ajustesCw_->NumeroAbreviado;
        v.portable = ajustes_.texto(pSituacionPortable);
        v.prefijoPortable = ajustes_.texto(pPrefijoPortable);
        v.miQra = [this](const QString &situacion) {
            QString propio = sesion_.estacion.IndicativoEstacionBase;
            try {
                callsigns::ComponeIndicativoPropio(contexto().paises, propio, situacion);
            } catch (const db::Error &) {
                // Without the countries the own call goes out as it is.
            }
            return propio;
        };
        return v;
    };
    sm.mensaje = [this](const QString &texto, const QString &titulo) {
        servicios_.avisos->mensaje(texto, titulo, ui::Icono::Error);
    };
    manipulador_ = std::make_unique<keying::ManipuladorCw>(*linea, *reloj, *modem, std::move(sm));
    manipulador_->respuestaNumeral = ajustes_.si(pEnviaNumeral);
    manipulador_->respuestaLiteral = ajustes_.si(pEnviaLetras);
    manipulador_->respuestaLocator = ajustes_.si(pEnviaLocator);

    panelCw_ = new keying::PanelManipuladorCw(*manipulador_, this);
    botonCw_ = new QPushButton(QStringLiteral("Manipulador CW"), this);
    botonCw_->setObjectName(QStringLiteral("ManipuladorCw"));
    anadePanelInferior(panelCw_, botonCw_);
    paneles_[4] = panelCw_;
    botonesPanel_[4] = botonCw_;
    connect(botonCw_, &QPushButton::clicked, this, [this] {
        muestraPanel(4);
        ColocaFoco();
    });
    muestraPanel(4);
    creaPanelDigital();

    // A send takes away what must not run beside it; the stop gives it back.
    connect(manipulador_.get(), &keying::ManipuladorCw::empieza, this, [this] {
        DesactivaBotonesEdicion();
        busquedasAntesCw_ = baseLocal()->isEnabled();
        stations::ActivaBotonesBusqueda(*this, false);
        qso::ControlesRegistro &c = controles();
        for (QPushButton *b : {c.clusterOn, c.clusterOff, c.mapas})
            b->setEnabled(false);
        boton(Cancelar)->setEnabled(true);
    });
    connect(manipulador_.get(), &keying::ManipuladorCw::termina, this, [this] {
        if (descargada_)
            return;
        qso::ControlesRegistro &c = controles();
        (ClusterVisible ? c.clusterOff : c.clusterOn)->setEnabled(true);
        c.mapas->setEnabled(bool(servicios_.abreMapas));
        stations::ActivaBotonesBusqueda(*this, busquedasAntesCw_);
        if (LineaNuevaAbierta || es(ModoOperacionConcurso, "ALTA") || es(ModoOperacionConcurso, "MODIFICAR")) {
            boton(Cancelar)->setEnabled(true);
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            ActivaBotonesLibro();
            boton(Cancelar)->setEnabled(false);
            enfocaFecha();
        }
    });
    connect(panelCw_, &keying::PanelManipuladorCw::focoLinea, this, &FLogConcurso::ColocaFocoLinea);
    connect(panelCw_, &keying::PanelManipuladorCw::configurarPulsado, this, [this] { configurarCw(false); });
}

// A lower panel in the panels' place, its key in the keys' column (at
// `posicion`, else last).
void FLogConcurso::anadePanelInferior(QWidget *panel, QPushButton *boton, int posicion)
{
    zonaPanelesInferiores_->insertWidget(0, panel);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setAutoDefault(false);
    columnaBotonesPanel_->insertWidget(posicion < 0 ? columnaBotonesPanel_->count() - 1 : posicion, boton);
}

// The output panels' keys join the lower panels' keys, and their frames
// (log format, QSL, listing choices, summary sheet, ADIF notice, progress)
// go one over the other in the lower panels' place.
void FLogConcurso::colocaSalidas()
{
    if (auto *zona = findChild<QWidget *>(QStringLiteral("ZonaSalidas"), Qt::FindDirectChildrenOnly)) {
        layout()->removeWidget(zona);
        if (auto *filas = qobject_cast<QBoxLayout *>(zona->layout()))
            filas->setDirection(QBoxLayout::TopToBottom);
        zonaPanelesInferiores_->insertWidget(zonaPanelesInferiores_->count() - 1, zona);
    }
    for (const char *nombre : {"Listar", "ListarHoja", "ImprimirQsl", "FormatoLog"})
        if (auto *b = findChild<QPushButton *>(QLatin1String(nombre))) {
            if (QWidget *padre = b->parentWidget(); padre && padre != this && padre->layout())
                padre->layout()->removeWidget(b);
            columnaBotonesPanel_->insertWidget(columnaBotonesPanel_->count() - 1, b);
        }
}

void FLogConcurso::muestraPanel(int numero)
{
    PanelActivo = numero;
    for (int n = 1; n <= kPanelesInferiores; ++n) {
        if (QWidget *p = paneles_[size_t(n)])
            p->setVisible(n == numero);
        if (QPushButton *b = botonesPanel_[size_t(n)])
            b->setStyleSheet(n == numero ? QStringLiteral("color: #0000ff") : QStringLiteral("color: #000000"));
    }
}

void FLogConcurso::LeeConfiguracionCw()
{
    db::Database b = db::Database::open(sesion_.rutas.RutaConcursos);
    keying::LeeConfiguracionCw(b, ajustes_.numero(), *ajustesCw_);
    panelCw_->aplicaAjustes(*ajustesCw_);
    const keying::AjustesCw &a = *ajustesCw_;
    llamada_->ajustes = {a.PuertoLlamadaCq, a.RtsLlamadaCq, a.RepetirLlamadaCq, a.SegundosLlamadaCq};
    llamada_->MemoriaCq = a.MemoriaCq;
    panelVoz_->memoriaCq()->setText(a.MemoriaCq);
    cargaMemoriasDigitales();
}

namespace {

// A digital memory going out, as the key handler and Cancelar see it.
class TransmisionDigitalConcurso : public TransmisionConcurso {
public:
    explicit TransmisionDigitalConcurso(qso::VentanaRegistro &v) : v_(v) {}
    bool enCurso() const override
    {
        const digital::ControlesDigitales *c = v_.controlesDigitales();
        return c && c->estado.MacroEnCurso;
    }
    void detiene() override { digital::DetieneMacroDigital(v_); }

private:
    qso::VentanaRegistro &v_;
};

} // namespace

// The modem panel beside the keyer's: shown by its button (PanelActivo 5),
// its memories from the contest's keyer settings, its word pick on the
// current line.
void FLogConcurso::creaPanelDigital()
{
    if (!servicios_.digital)
        return;
    digital::EstadoDigital &e = *servicios_.digital;
    if (!e.formularioActivo)
        e.formularioActivo = [s = &sesion_] { return s->FormularioActivo; };
    digital_ = digital::CreaControlesDigitales(*this, e, cat_->panel());
    digital::EnlazaBotonesRigDigitales(*this);
    // On the rig panel's digital page the spectrum keeps three lines' height,
    // so that the page fits under the country panel.
    digital_->XMMVView->setMinimumHeight(digital_->XMMVView->fontMetrics().lineSpacing() * 3);
    modosDigitales_ = new QPushButton(QStringLiteral("Modos Digitales"), this);
    modosDigitales_->setObjectName(QStringLiteral("ModosDigitales"));
    anadePanelInferior(digital_->PanelDigital, modosDigitales_, columnaBotonesPanel_->indexOf(botonCw_) + 1);
    paneles_[5] = digital_->PanelDigital;
    botonesPanel_[5] = modosDigitales_;
    connect(modosDigitales_, &QPushButton::clicked, this, &FLogConcurso::muestraPanelDigital);
    transmisionDigital_ = std::make_unique<TransmisionDigitalConcurso>(*this);

    digital::ControlesDigitales &d = *digital_;
    d.sesion = &sesion_;   // the countries join at the first activation
    d.habilitaMenus = [this](bool si) {
        // The other panels' keys stay off while the modem transmits.
        botonCw_->setEnabled(si);
        if (botonVoz_)
            botonVoz_->setEnabled(si);
        for (const char *clave : {"ImprimirQsl", "FormatoLog"})
            if (auto *b = findChild<QPushButton *>(QLatin1String(clave)))
                b->setEnabled(si);
        controles().mapas->setEnabled(si && bool(servicios_.abreMapas));
    };
    d.configura = [this] { configurarCw(true); };
    d.colocaFoco = [this] { ColocaFoco(); };
    // After the modem's connect button: the modem panel, or the log-format
    // panel as its key shows it (a window without the output panels just
    // hides the modem panel).
    d.muestraPanelModem = [this](bool conectado) {
        if (conectado)
            muestraPanelDigital();
        else if (auto *formato = findChild<QPushButton *>(QStringLiteral("FormatoLog")))
            emit formato->clicked();
        else
            ocultaPanelDigital();
    };
    d.filaActual = [this] { return LineaActual; };
    d.celdaLinea = [this](const QString &columna, int fila) {
        const ui::CampoTexto *c = celda(columna, fila);
        return c ? c->text() : QString();
    };
    d.textoConcurso = [this](int i) { return ajustes_.texto(i); };
    d.rxDigital = [this](QTextEdit *caja) {
        digital::AccionesPalabra a;
        a.colocaFoco = [this] { ColocaFoco(); };
        a.celda = [this](const QString &columna) { return celdaActual(columna); };
        a.debeBajar = [this] {
            return !es(ModoOperacionConcurso, "ALTA") && !es(ModoOperacionConcurso, "MODIFICAR")
                   && (TotalQsosConcurso == 0 || PosicionQsoActual <= TotalQsosConcurso);
        };
        a.lineaAbajo = [this] {
            int tecla = Qt::Key_Down;
            KeyLineaQsosConcurso(tecla);
        };
        digital::RxDigitalFLogConcurso(*this, caja, a);
    };
}

void FLogConcurso::ocultaPanelDigital()
{
    if (!digital_)
        return;
    digital_->PanelDigital->setVisible(false);
    modosDigitales_->setStyleSheet(QString());
}

void FLogConcurso::muestraPanelDigital()
{
    if (!digital_)
        return;
    muestraPanel(5);   // the output panels, when placed, are lower panels 1 and 2
    ColocaFoco();
}

// The contest's keyer row gives the modem panel its memories 0 .. 8, the
// captions of buttons 28 .. 33 and the push-to-talk of the digital modes.
void FLogConcurso::cargaMemoriasDigitales()
{
    if (!digital_)
        return;
    digital::EstadoDigital &e = digital_->estado;
    const keying::AjustesCw &a = *ajustesCw_;
    for (size_t i = 0; i < a.memorias.size(); ++i)
        e.MacrosDigital[i] = a.memorias[i];
    for (size_t i = 0; i < a.rotulosDigitales.size(); ++i)
        if (!a.rotulosDigitales[i].isEmpty())
            digital_->CatBoton(28 + int(i)).rotulo = a.rotulosDigitales[i];
    e.PuertoDigital = a.PuertoDigital;
    e.RtsDigital = a.RtsDigital;
    e.RepetirDigital = a.RepetirDigital;
    e.NumeroAbreviado = a.NumeroAbreviado;
    e.TipoRepeticionCq.segundos = a.SegundosMorse;
    digital_->refresca();
}

QStringList FLogConcurso::puertosCom() const
{
    const serie::RegistroPuertos registro(sesion_.rutas.datos);
    const auto cat = servicios_.enlaceCat ? servicios_.enlaceCat() : std::pair<bool, int>{false, 0};
    return rig::LineasPuertosCom(QString(), [&registro](int n) { return registro.estado(n); }, cat.first,
                                    cat.second);
}

// ConfigCw for the keyer's Configurar, or in its digital mode for button 38
// of the modem panel (the contest's digital memories).
void FLogConcurso::configurarCw(bool digital)
{
    const keying::AperturaConfigCw a{sesion_.rutas.RutaConcursos, ajustes_.numero(), ajustes_.nombre(), digital,
                                     panelCw_->ppm()->text(), puertosCom()};
    if (servicios_.abreConfigCw) {
        servicios_.abreConfigCw(a);
    } else {
        keying::ConfigCw dialogo(a, this);
        dialogo.exec();
    }
    // Saved or not, the window takes the row as it now stands.
    protege([this] { LeeConfiguracionCw(); });
    ColocaFocoLinea();
}

void FLogConcurso::ColocaFocoLinea()
{
    if (LineaNuevaAbierta) {
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else {
        ActivaBotonesLibro();
        enfocaFecha();
    }
}

// ---------------------------------------------------------------- voice call

void FLogConcurso::construyeVoz()
{
    voz_ = std::make_unique<keying::DispositivosVoz>(servicios_.dispositivoVoz, servicios_.relojVoz,
                                                     servicios_.pttVoz, sesion_.rutas.datos, servicios_.cat,
                                                     servicios_.avisos);
    keying::ServiciosLlamadaCq s;
    s.carpeta = sesion_.rutas.datos;
    s.sonidos = sesion_.rutas.fichero(QStringLiteral("AdmClusvar.Mdb"));
    s.avisos = servicios_.avisos;
    s.indicativo = [this] {
        QString propio = sesion_.estacion.IndicativoEstacionBase;
        try {
            callsigns::ComponeIndicativoPropio(contexto().paises, propio, QString());
        } catch (const db::Error &) {
        }
        return propio;
    };
    // A digital call memory waiting to be repeated goes out again through
    // the modem panel (it does nothing while the modem is not connected).
    s.repeticionDigital = [this] { digital::RepiteLlamadaDigital(*this); };
    s.tipoRepeticion = servicios_.tipoRepeticionCq;
    llamada_ = std::make_unique<keying::LlamadaCq>(keying::VentanaLlamada::Concurso, voz_->dispositivo(),
                                                   voz_->reloj(), voz_->ptt(), std::move(s));

    panelVoz_ = new keying::PanelLlamadasFonia(this);
    panelVoz_->setVisible(false);
    botonVoz_ = new QPushButton(QStringLiteral("Llamadas Fonía"), this);
    botonVoz_->setObjectName(QStringLiteral("LLamadasFonia"));
    anadePanelInferior(panelVoz_, botonVoz_, columnaBotonesPanel_->indexOf(botonCw_));
    paneles_[3] = panelVoz_;
    botonesPanel_[3] = botonVoz_;
    connect(botonVoz_, &QPushButton::clicked, this, [this] {
        muestraPanel(3);
        ColocaFoco();
    });
    connect(panelVoz_->ctrlF1(), &keying::EtiquetaPulsable::pulsada, this, &FLogConcurso::ctrlF1Voz);
    connect(panelVoz_->cqOff(), &QPushButton::clicked, this, [this] { llamada_->detener(); });
    connect(panelVoz_->configurarCq(), &QPushButton::clicked, this, &FLogConcurso::configurarCq);
    connect(llamada_.get(), &keying::LlamadaCq::lectura, this, [this](bool enCurso) {
        boton(Cancelar)->setEnabled(!enCurso);
        panelVoz_->cqOff()->setEnabled(!enCurso);
    });
    connect(llamada_.get(), &keying::LlamadaCq::pausa, this, [this] {
        panelVoz_->cqOff()->setEnabled(false);
        boton(Cancelar)->setEnabled(true);
    });
    connect(llamada_.get(), &keying::LlamadaCq::detenida, this, &FLogConcurso::detenidaVoz);
}

void FLogConcurso::ctrlF1Voz()
{
    if (!panelVoz_->ctrlF1()->isEnabled() || llamada_->enCurso())
        return;
    panelVoz_->colorMemoria(true);
    DesactivaBotonesEdicion();
    panelCw_->ActivaMemoriasCw(false);
    for (QWidget *w : std::initializer_list<QWidget *>{panelVoz_->ctrlF1(), panelVoz_->configurarCq(),
                                                      boton(Volver), controles().mapas})
        w->setEnabled(false);
    panelVoz_->cqOff()->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    if (LineaNuevaAbierta)
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
    else
        enfocaFecha();
    llamada_->HacerLlamadaCq();
}

void FLogConcurso::detenidaVoz()
{
    if (descargada_)
        return;
    panelCw_->ActivaMemoriasCw(true);
    for (QWidget *w : std::initializer_list<QWidget *>{panelVoz_->ctrlF1(), panelVoz_->configurarCq(),
                                                      boton(Cancelar), boton(Volver)})
        w->setEnabled(true);
    controles().mapas->setEnabled(bool(servicios_.abreMapas));
    panelVoz_->cqOff()->setEnabled(false);
    stations::ActivaBotonesBusqueda(*this, true);
    panelVoz_->colorMemoria(false);
    ColocaFocoLinea();
}

void FLogConcurso::configurarCq()
{
    const auto cat = servicios_.enlaceCat ? servicios_.enlaceCat() : std::pair<bool, int>{false, 0};
    const keying::AperturaConfigCq a{keying::DialogoCq::ConfigCq, sesion_.rutas.RutaConcursos, ajustes_.numero(),
                                     sesion_.rutas.datos,
                                     rig::SondeoPuertos{sesion_.rutas.datos, cat.first, cat.second, {}}};
    if (servicios_.abreConfigCq) {
        servicios_.abreConfigCq(a);
    } else {
        keying::ConfigCq dialogo(a, this);
        dialogo.exec();
    }
    protege([this] { LeeConfiguracionCw(); });
    ColocaFocoLinea();
}

TransmisionConcurso *FLogConcurso::transmisionActiva() const
{
    if (llamada_ && llamada_->enCurso())
        return llamada_.get();
    if (servicios_.transmision && servicios_.transmision->enCurso())
        return servicios_.transmision;
    if (manipulador_ && manipulador_->enCurso())
        return manipulador_.get();
    if (transmisionDigital_ && transmisionDigital_->enCurso())
        return transmisionDigital_.get();
    return nullptr;
}

QWidget *abreFLogConcurso(const shell::PeticionModulo &peticion, ServiciosFLogConcurso servicios)
{
    shell::Sesion &s = peticion.sesion;
    const int ranura = peticion.parametro.isEmpty() ? s.concursos.IndiceConcursoAbierto : peticion.parametro.toInt();
    try {
        auto *w = new FLogConcurso(s, std::move(servicios));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1280, 740);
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
