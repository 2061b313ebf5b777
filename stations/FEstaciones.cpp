#include "stations/FEstaciones.h"

#include "stations/EstadosEstaciones.h"

#include "geo/MapasRegistro.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/ConsultasCd.h"
#include "stations/FichaVentana.h"
#include "stations/GuiaEstaciones.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"
#include "callsigns/Provincias.h"
#include "callsigns/ResolucionPais.h"
#include "geo/DialogosPaisesVentana.h"
#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/PanelOrdenar.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/Historial.h"
#include "qso/PanelPaisVentana.h"
#include "qso/QslRecibida.h"
#include "qso/TamanoCampo.h"

#include "platform/db/Error.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace stations {

namespace {

const QString kTitulo = QStringLiteral("Base de Datos de Estaciones");
const QString kAyudaHistorial =
    QStringLiteral("Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");

// Down's ring among the station boxes; Up walks it the other way.
constexpr int kAnillo[kCajasEstacion] = {0, 1, 2, 6, 5, 8, 7, 9, 4, 12, 3, 11, 10};

} // namespace

FEstaciones::FEstaciones(shell::Sesion &sesion, ServiciosFEstaciones servicios, QWidget *parent)
    : qso::VentanaEstacion(QStringLiteral("FEstaciones"), parent), sesion_(sesion), servicios_(std::move(servicios))
{
    setWindowTitle(kTitulo);
    if (!servicios_.avisos) {
        avisosPropios_ = std::make_unique<qso::AvisadorVentana>(this);
        servicios_.avisos = avisosPropios_.get();
    }
    if (!servicios_.dialogos) {
        dialogosPropios_ = std::make_unique<geo::DialogosPaisesVentana>(this);
        servicios_.dialogos = dialogosPropios_.get();
    }
    // AbreBasesEstaciones: a database that cannot be opened stops the load.
    paises_ = std::make_unique<callsigns::ContextoPaises>();
    paises_->dialogos = servicios_.dialogos;
    paises_->abre(sesion_.rutas.RutaPaises);
    contexto_ = std::make_unique<qso::ContextoRegistro>(sesion_, *paises_);
    contexto_->abre();
    qso::Avisador *avisos = servicios_.avisos;
    cd_ = std::make_unique<ConsultasCd>(sesion_, servicios_.callBook, servicios_.hamCall,
                                        [avisos](const ui::Aviso &a) { avisos->mensaje(a); });
    guia_ = std::make_unique<GuiaEstaciones>(sesion_, *cd_);
    guia_->abre();
    contexto_->estaciones = guia_.get();
    definicionEstaciones_ = guia_->baseEstaciones().fields(QStringLiteral("Estaciones"));
    resultado_ = std::make_unique<ResultadoEstaciones>(*guia_);
    ficha_ = std::make_unique<ContextoFicha>(ContextoFicha{sesion_, *guia_, {}, {}});

    sesion_.FormularioActivo = QStringLiteral("FEstaciones");
    TipoEstadistica = 1;
    construye();
    longitudesHistorial();
    qso::AjustaLongitudCamposEstacion(0, *this, definicionEstaciones_);
    qso::FijaArrastreCamposEstacion(1, *this);
    controles().panelEstadistica->ponRotulos(contexto_->bandasLibro);
    anchoArea();
    qApp->installEventFilter(this);
    activacion_ = new ui::Activacion(this);
    new ui::EscaladoVentana(this);   // maximised, the controls grow with the window
    connect(activacion_, &ui::Activacion::activacion, this, &FEstaciones::activacion);
}

FEstaciones::~FEstaciones()
{
    qApp->removeEventFilter(this);
    delete consultaWeb_;
    consultaWeb_ = nullptr;
    resultado_.reset();
    if (guia_)
        guia_->cierra();
    if (contexto_)
        contexto_->cierra();
    if (paises_)
        paises_->cierra();
}

qso::CuadriculaQsos *FEstaciones::rejilla() const { return rejilla_; }

// ---------------------------------------------------------------- building

void FEstaciones::construye()
{
    qso::ControlesEstacion &c = controles();
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setVisible(false);
    // The history grid of this window has six rows.
    c.frameLista->deleteLater();
    const QString qsl = QStringLiteral("  Q   S  L");
    std::vector<qso::ColumnaQsos> columnas = {
        {QStringLiteral("NumeroQso"), QStringLiteral("Nún.QSO"), {}, 735, 11},
        {QStringLiteral("FechaQso"), QStringLiteral("FECHA "), {}, 1050, 11},
        {QStringLiteral("HoraQso"), QStringLiteral("QTR"), {}, 585, 6},
        {QStringLiteral("Indicativo"), QStringLiteral("INDICATIVO"), {}, 1500, 20},
        {QStringLiteral("IndicativoPropio"), QString(), {}, 15, 20},
        {QStringLiteral("FechaEnvioQsl"), QStringLiteral("F. E. QSL"), {}, 1095, 10, Qt::blue},
        {QStringLiteral("FechaReciboQsl"), QStringLiteral("F. R.. QSL"), {}, 1095, 10, Qt::red},
        {QStringLiteral("Concurso"), QStringLiteral("CONCURSO"), {}, 1400, 20},
        {QStringLiteral("RsEnviado"), QStringLiteral("RST"), QStringLiteral("E"), 525, 4},
        {QStringLiteral("RsRecibido"), QStringLiteral("RST"), QStringLiteral("R"), 525, 4},
        {QStringLiteral("EnvioQsl"), qsl, {}, 450, 1, Qt::blue},
        {QStringLiteral("QraLocatorRecibido"), QStringLiteral(" LOC"), {}, 900, 6},
        {QStringLiteral("Banda"), QStringLiteral("BANDA"), {}, 705, 5},
        {QStringLiteral("Modo"), QStringLiteral("MODO"), {}, 825, 6},
    };
    rejilla_ = new qso::CuadriculaQsos(std::move(columnas), 6, this);
    rejilla_->setObjectName(QStringLiteral("FrameLista"));
    rejilla_->LineasPorPagina = 6;
    c.frameLista = rejilla_;
    for (int f = 0; f < 6; ++f)
        if (ui::CampoTexto *p = rejilla_->celda(QStringLiteral("IndicativoPropio"), f))
            p->setVisible(false);
    for (const auto &col : rejilla_->columnas())
        for (int f = 0; f < 6; ++f)
            if (ui::CampoTexto *celda = rejilla_->celda(col.nombre, f)) {
                celda->setReadOnly(true);
                celda->setColoresFoco(false);
            }

    auto *menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("FrameMenu"));
    menu->setFrameShape(QFrame::StyledPanel);
    auto *filaMenu = new QGridLayout(menu);
    filaMenu->setContentsMargins(4, 2, 4, 2);
    filaMenu->setSpacing(3);
    const std::pair<const char *, const char *> botones[kBotones] = {
        {"AltaReg", "F1 Alta"},        {"ConsultaReg", "F2 Consulta"}, {"ModificarReg", "F3 Modifica"},
        {"BorrarReg", "F4 Borra"},     {"Qsl", "F5 Imp. QSL"},         {"RecibirQsl", "F6 Rec. QSL"},
        {"AntReg", "F7 Anterior"},     {"SigReg", "F8 Siguiente"},     {"Ordenar", "F9 Ordenar"},
        {"Direccion", "F10 Etiqueta"}, {"Mapas", "F11 Mapas"},         {"Aceptar", "F12 Aceptar"},
        {"Cancelar", "Esc Cancelar"},  {"FinClientes", "Salir"}};
    const char *ayudas[kBotones] = {
        "Para dar de ALTA datos de una nueva Estación",
        "Para realizar CONSULTAS en la base de datos de ESTACIONES",
        "Para realizar MODIFICACIONES de los datos de la Estación actual",
        "Para BORRAR la actual Estación de la base de datos. No borra los QSO's",
        "Para IMPRIMIR la QSL del QSO seleccionado",
        "Pulsar cuando se recibe QSL del QSO seleccionado",
        "Para ver los datos de la anterior Estación de la lista",
        "Para obtener los datos de la SIGUIENTE Estación",
        " Pulsar para ordenar las ESTACIONES por otros conceptos",
        "Para IMPRIMIR los datos de la Estación en ETIQUETA autoadhesiva",
        "Pulsar para acceder al sistema de MAPAS",
        nullptr, nullptr, nullptr};
    // Two rows of six keys: one row of twelve is wider than a small screen.
    constexpr int kPorFila = 6;
    int enMenu = 0;
    for (int i = 0; i < kBotones; ++i) {
        QPushButton *b = nullptr;
        if (i == Direccion)
            b = c.direccion;       // the station panel's address-label button
        else if (i == Mapas)
            b = c.mapas;           // the country panel's maps button
        else {
            b = new QPushButton(QString::fromUtf8(botones[i].second), menu);
            b->setObjectName(QString::fromLatin1(botones[i].first));
            filaMenu->addWidget(b, enMenu / kPorFila, enMenu % kPorFila);
            ++enMenu;
        }
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setEnabled(i == FinClientes);
        if (ayudas[i])
            pistas_.insert(b, [t = QString::fromUtf8(ayudas[i])] { return t; });
        botones_[size_t(i)] = b;
    }
    c.direccion->setText(QStringLiteral("F10 E&tiqueta"));
    c.mapas->setText(QStringLiteral("F11 Ma&pas"));
    msgBoton_ = new QLabel(menu);
    msgBoton_->setObjectName(QStringLiteral("MsgBoton"));
    // The keys hint of the history, while it holds QSOs, over the frames and
    // the keys that leave a state.
    for (QObject *o : std::initializer_list<QObject *>{boton(Aceptar), boton(Cancelar), boton(FinClientes), msgBoton_,
                                                       frameEstaciones(), rejilla_, c.panelEstadistica})
        pistas_.insert(o, [this] { return MensajeGeneral; });
    for (int f = 0; f < 6; ++f)
        if (ui::CampoTexto *p = rejilla_->celda(QStringLiteral("EnvioQsl"), f))
            pistas_.insert(p, [] { return QStringLiteral("Contiene una 'S' si el corresponsal ha solicitado QSL"); });
    numEstaciones_ = new QLabel(menu);
    numEstaciones_->setObjectName(QStringLiteral("NumEstaciones"));
    const int filaAyuda = (enMenu + kPorFila - 1) / kPorFila;
    filaMenu->addWidget(msgBoton_, filaAyuda, 0, 1, kPorFila - 2);
    filaMenu->addWidget(numEstaciones_, filaAyuda, kPorFila - 2, 1, 2);
    // The hint line keeps one height whatever it reads ("Nº", accents), so
    // the window never moves by a pixel when a text comes or goes.
    for (QLabel *l : {msgBoton_, numEstaciones_}) {
        l->setText(QStringLiteral("Nº ÁÉÍÓÚÑ gjpqy"));
        l->setMinimumHeight(l->sizeHint().height());
        l->clear();
    }

    // The ordering panel stands beside the statistics, in room the window
    // keeps for it, so that showing it moves nothing: its note on two
    // lines, the list and its key under it.
    const qso::PanelOrdenar orden = qso::CreaPanelOrdenar(
        this,
        QStringLiteral("Seleccione el concepto por el que serán ordenados las Estaciones.  Por defecto se ordenarán "
                       "por INDICATIVO"),
        QStringLiteral("F12 Continuar"));
    panelOrdenar_ = orden.panel;
    comboOrdenar_ = orden.combo;
    continuar_ = orden.continuar;

    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 6, 6, 6);
    g->setSpacing(4);
    // The station card the whole width of the window, so that the longest
    // names show whole in its boxes; under it the country panel beside the
    // bearing, the statistics beside the ordering panel's room, and the QSO
    // grid the whole width.
    g->addWidget(menu, 0, 0, 1, 2);
    g->addWidget(frameEstaciones(), 1, 0, 1, 2);
    g->addWidget(c.panelDxcc, 2, 0);
    g->addWidget(c.panelDistancia, 2, 1);
    g->addWidget(c.panelEstadistica, 3, 0);
    g->addWidget(panelOrdenar_, 3, 1);
    g->addWidget(rejilla_, 4, 0, 1, 2);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    g->setRowStretch(5, 1);   // the grid keeps its rows together; spare height goes below
    // Hidden, the ordering panel keeps its room.
    QSizePolicy sitio = panelOrdenar_->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    panelOrdenar_->setSizePolicy(sitio);
    for (QWidget *w : {static_cast<QWidget *>(menu), static_cast<QWidget *>(frameEstaciones()),
                       static_cast<QWidget *>(c.panelDxcc), static_cast<QWidget *>(c.panelDistancia),
                       static_cast<QWidget *>(rejilla_), static_cast<QWidget *>(c.panelEstadistica)})
        w->setVisible(true);
    panelOrdenar_->setVisible(false);
    tituloEstadistica()->setText(QStringLiteral("Estadísticas"));

    for (int i = 0; i < kCajasEstacion; ++i) {
        ui::CampoTexto *caja = text2(i);
        caja->setMayusculas(true);
        connect(caja, &ui::CampoTexto::focoRecibido, this, [this, caja, i] {
            CampoActual = i;
            caja->setText(caja->text().trimmed());
        });
        connect(caja, &ui::CampoTexto::focoPerdido, this, [this, caja, i] {
            caja->setText(caja->text().trimmed());
            if (ModoOperacion == QLatin1String("CONSULTA") || caja->isReadOnly())
                return;
            if (i == CampoPoblacion || i == CampoCodigoPostal || i == CampoCodigoMunicipio)
                qso::SaleCampoEstacion(i, *this, *contexto_, false);
        });
    }
    connect(boton(AltaReg), &QPushButton::clicked, this, &FEstaciones::altaReg);
    connect(boton(ConsultaReg), &QPushButton::clicked, this, &FEstaciones::consultaReg);
    connect(boton(ModificarReg), &QPushButton::clicked, this, &FEstaciones::modificarReg);
    connect(boton(BorrarReg), &QPushButton::clicked, this, &FEstaciones::borrarReg);
    connect(boton(Aceptar), &QPushButton::clicked, this, &FEstaciones::aceptar);
    connect(boton(Cancelar), &QPushButton::clicked, this, &FEstaciones::cancelar);
    connect(boton(AntReg), &QPushButton::clicked, this, [this] { mueve(-1); });
    connect(boton(SigReg), &QPushButton::clicked, this, [this] { mueve(1); });
    connect(boton(Ordenar), &QPushButton::clicked, this, &FEstaciones::ordenar);
    connect(continuar_, &QPushButton::clicked, this, &FEstaciones::continuarOrden);
    connect(boton(RecibirQsl), &QPushButton::clicked, this, &FEstaciones::recibirQsl);
    connect(boton(FinClientes), &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, boton(FinClientes));
    connect(boton(Qsl), &QPushButton::clicked, this, &FEstaciones::qsl);
    connect(boton(Direccion), &QPushButton::clicked, this, &FEstaciones::direccion);
    connect(baseLocal(), &QPushButton::clicked, this, [this] { pulsaFuente(PulsaBaseLocal); });
    connect(callBook(), &QPushButton::clicked, this, [this] { pulsaFuente(PulsaCallBook); });
    connect(hamCall(), &QPushButton::clicked, this, [this] { pulsaFuente(PulsaHamCall); });
    GanchosConsultaWeb web;
    web.ventana = VentanaWeb::Estaciones;
    web.libro = [this]() -> db::Database * { return contexto_->baseLibro ? &*contexto_->baseLibro : nullptr; };
    web.inicio = [this] {
        DesactivaBotones();
        if (ModoOperacion == QLatin1String("FichaWeb1"))
            boton(Aceptar)->setEnabled(false);
        else
            armaCancelar();
    };
    web.fin = [this](const QString &estado) {
        if (estado == QLatin1String("FichaWeb1")) {
            boton(Aceptar)->setEnabled(true);
            text2(CampoOperador)->setFocus();
        } else {
            EstadoNormalBotones();
            enfocaFila();
        }
    };
    web.foco = [this] { enfocaFila(); };
    consultaWeb_ = new ConsultaWebVentana(*this, *ficha_, *servicios_.avisos, std::move(web));
    selectores_ = CreaSelectoresFicha(*this, sesion_, servicios_.eligeMunicipio);
    for (QWidget *w : {static_cast<QWidget *>(menu), static_cast<QWidget *>(frameEstaciones()),
                       static_cast<QWidget *>(c.panelDxcc), static_cast<QWidget *>(c.panelEstadistica)})
        qso::BotonesAjustados(w);
    connect(boton(Mapas), &QPushButton::clicked, this, &FEstaciones::mapas);
    connect(c.panelEstadistica->estPais(), &QPushButton::clicked, this, [this] { estadistica(1); });
    connect(c.panelEstadistica->estEstacion(), &QPushButton::clicked, this, [this] { estadistica(2); });
}

// The history boxes hold as much as the log's fields do (a call with its
// designator, a contest's whole name); number, date and time keep their
// design length.
void FEstaciones::longitudesHistorial()
{
    const auto tamano = [this](const char *campo) { return qso::TamanoCampo(contexto_->definicionLibroGuardia, campo); };
    const int barra = tamano("Barra");
    const std::pair<const char *, int> longitudes[] = {
        {"Indicativo", tamano("Indicativo") + barra},
        {"IndicativoPropio", tamano("IndicativoPropio") + barra},
        {"QraLocatorRecibido", tamano("QraLocatorRecibido")},
        {"RsEnviado", tamano("RsEnviado")},
        {"RsRecibido", tamano("RsRecibido")},
        {"Banda", tamano("Banda")},
        {"Modo", tamano("Modo")},
        {"Concurso", tamano("Concurso")},
        {"EnvioQsl", tamano("PideQsl")},
        {"FechaEnvioQsl", 10},
        {"FechaReciboQsl", 10},
    };
    for (const auto &[columna, largo] : longitudes)
        if (largo > 0)
            for (int f = 0; f < rejilla_->filas(); ++f)
                if (ui::CampoTexto *celda = rejilla_->celda(QLatin1String(columna), f))
                    celda->setMaxLength(largo);
}

// The area box takes the longest area name of the countries database whole.
void FEstaciones::anchoArea()
{
    ui::CampoTexto *area = controles().area;
    const QFontMetrics fm = area->fontMetrics();
    int ancho = area->minimumWidth();
    try {
        if (paises_->basePaises)
            paises_->basePaises->forEachRow(QStringLiteral("SELECT DISTINCT \"Region\" FROM \"Regiones\""), {},
                                            [&](const QVariantList &f) {
                                                ancho = std::max(ancho, fm.horizontalAdvance(
                                                                            f.value(0).toString().trimmed()) + 14);
                                            });
    } catch (const db::Error &) {
        // a countries file without areas keeps the panel's own width
    }
    area->setMinimumWidth(ancho);
}

void FEstaciones::CargaComboOrdenar()
{
    comboOrdenar_->clear();
    for (const db::FieldInfo &f : definicionEstaciones_)
        comboOrdenar_->addItem(f.name);
    comboOrdenar_->setCurrentIndex(0);
}

// ---------------------------------------------------------------- life cycle

void FEstaciones::activacion(bool primera)
{
    if (primera) {
        ActivaBotonesBusqueda(*this, false);
        resultado_->NumeroEstaciones = 0;
        rejilla_->FilaActual = rejilla_->PosicionLista = rejilla_->TotalRegistrosLista = 0;
        EstadoNormalBotones();
        CargaComboOrdenar();
    }
    if (AreaTrabajo == QLatin1String("ESTACIONES")) {
        if (ModoOperacion == QLatin1String("ALTA") || ModoOperacion == QLatin1String("CONSULTA"))
            text2(0)->setFocus();
        else if (ModoOperacion == QLatin1String("MODIFICAR"))
            text2(1)->setFocus();
    } else if (AreaTrabajo == QLatin1String("CONTACTOS")) {
        if (ModoOperacion == QLatin1String("CONSULTA"))
            enfocaFila();
        else if (ModoOperacion == QLatin1String("BORRAR"))
            boton(Cancelar)->setFocus();
    } else {
        enfocaFila();
    }
}

void FEstaciones::closeEvent(QCloseEvent *e)
{
    if (sesion_.FormularioActivo == QLatin1String("FEstaciones"))
        sesion_.FormularioActivo.clear();
    e->accept();
}

void FEstaciones::EstadoNormalBotones()
{
    const int n = resultado_->NumeroEstaciones;
    aplicaFila(BotonesEnReposo(n, rejilla_->TotalRegistrosLista != 0));
    faltanVentanas();
    boton(FinClientes)->setVisible(true);
    boton(Cancelar)->setVisible(false);
}

void FEstaciones::DesactivaBotones()
{
    aplicaFila(BotonesApagados());
    boton(FinClientes)->setVisible(false);
}

// The keys whose windows the program was composed without stay off.
void FEstaciones::faltanVentanas()
{
    const std::pair<Boton, bool> ventanas[] = {
        {Direccion, bool(servicios_.direccion)}, {Mapas, bool(servicios_.abreMapas)}, {Qsl, bool(servicios_.qsl)}};
    for (const auto &[b, hay] : ventanas)
        if (!hay)
            boton(b)->setEnabled(false);
}

void FEstaciones::bloqueaCajas(bool bloquear)
{
    qso::FijaArrastreCamposEstacion(bloquear ? 1 : 0, *this);
    for (int i = 0; i < kCajasEstacion; ++i)
        text2(i)->setReadOnly(bloquear);
}

void FEstaciones::armaCancelar()
{
    boton(Cancelar)->setEnabled(true);
    boton(Cancelar)->setVisible(true);
}

// The start of the state ModoOperacion names: its row of the state table
// (the card's keys off, the commit and the cancel on), the exit hidden and
// the cancel in view.
void FEstaciones::entraEnEstado()
{
    const qso::TablaEstados t =
        TablaEstadosEstaciones(resultado_->NumeroEstaciones, rejilla_->TotalRegistrosLista != 0);
    if (const qso::FilaEstado *f = qso::FilaDe(t, ModoOperacion))
        aplicaFila(*f);
    boton(FinClientes)->setVisible(false);
    boton(Cancelar)->setVisible(true);
}

void FEstaciones::limpiaTodo(bool estadistica)
{
    qso::LimpiaCamposEstacion(*this);
    qso::LimpiaDatosPais(*this);
    qso::LimpiaHistorial(*this);
    if (estadistica)
        qso::LimpiaCuadroBandas(*this);
}

void FEstaciones::coloreaLinea(bool encendida)
{
    const int fila = rejilla_->FilaActual;
    for (const auto &col : rejilla_->columnas())
        if (ui::CampoTexto *c = rejilla_->celda(col.nombre, fila)) {
            QPalette p = c->palette();
            p.setColor(QPalette::Base, encendida ? QColor(255, 255, 0) : QColor(255, 255, 255));
            c->setPalette(p);
        }
}

void FEstaciones::enfocaFila()
{
    if (ui::CampoTexto *c = rejilla_->celda(QStringLiteral("NumeroQso"), rejilla_->FilaActual))
        c->setFocus();
}

void FEstaciones::reiniciaHistorial()
{
    coloreaLinea(false);
    rejilla_->FilaActual = rejilla_->PosicionLista = rejilla_->TotalRegistrosLista = 0;
}

// ---------------------------------------------------------------- mode buttons

void FEstaciones::altaReg()
{
    RestauraBotonesBusqueda(*this);
    ActivaBotonesBusqueda(*this, false);
    ModoOperacion = QStringLiteral("ALTA");
    AreaTrabajo = QStringLiteral("ESTACIONES");
    bloqueaCajas(false);
    entraEnEstado();
    reiniciaHistorial();
    resultado_->NumeroEstaciones = 0;
    limpiaTodo(true);
    CampoActual = 0;
    qso::AjustaLongitudCamposEstacion(0, *this, definicionEstaciones_);
    TeclasArea = true;
    text2(0)->setFocus();
}

void FEstaciones::consultaReg()
{
    DesactivaBotones();
    RestauraBotonesBusqueda(*this);
    ActivaBotonesBusqueda(*this, false);
    reiniciaHistorial();
    resultado_->NumeroEstaciones = 0;
    MensajeGeneral.clear();
    limpiaTodo(true);
    ModoOperacion = QStringLiteral("CONSULTA");
    AreaTrabajo = QStringLiteral("ESTACIONES");
    entraEnEstado();
    CampoActual = 0;
    qso::AjustaLongitudCamposEstacion(2, *this, definicionEstaciones_);
    bloqueaCajas(false);
    TeclasArea = true;
    text2(0)->setFocus();
    panelOrdenar_->setVisible(false);
}

void FEstaciones::modificarReg()
{
    ModoOperacion = QStringLiteral("MODIFICAR");
    AreaTrabajo = QStringLiteral("ESTACIONES");
    DesactivaBotones();
    coloreaLinea(false);
    bloqueaCajas(false);
    text2(0)->setReadOnly(true);
    text2(0)->setBloqueoRaton(true);
    TeclasArea = true;
    text2(1)->setFocus();
    entraEnEstado();
}

void FEstaciones::borrarReg()
{
    TeclasArea = false;
    ModoOperacion = QStringLiteral("BORRAR");
    ActivaBotonesBusqueda(*this, false);
    entraEnEstado();
    boton(Cancelar)->setFocus();
}

void FEstaciones::aceptar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ModoOperacion == QLatin1String("BORRAR"))
        borraEstacion();
    else if (ModoOperacion == QLatin1String("ALTA"))
        grabaNueva();
    else if (ModoOperacion == QLatin1String("CONSULTA")) {
        ejecutaConsulta();
        qso::AjustaLongitudCamposEstacion(0, *this, definicionEstaciones_);
    } else if (ModoOperacion == QLatin1String("MODIFICAR"))
        grabaModificada();
    QApplication::restoreOverrideCursor();
}

void FEstaciones::cancelar()
{
    if (consultaWeb_->enCurso()) {
        // The connection stays open: a page that still comes fills the card.
        consultaWeb_->abandona();
    } else if (ModoOperacion == QLatin1String("ALTA")) {
        ModoOperacion.clear();
        ActivaBotonesBusqueda(*this, false);
        qso::LimpiaCamposEstacion(*this);
        qso::LimpiaDatosPais(*this);
        qso::LimpiaCuadroBandas(*this);
        bloqueaCajas(true);
        EstadoNormalBotones();
        boton(AltaReg)->setFocus();
        TeclasArea = false;
    } else if (ModoOperacion == QLatin1String("CONSULTA")) {
        ActivaBotonesBusqueda(*this, false);
        ModoOperacion.clear();
        qso::LimpiaCamposEstacion(*this);
        qso::LimpiaDatosPais(*this);
        bloqueaCajas(true);
        EstadoNormalBotones();
        TeclasArea = false;
        boton(AltaReg)->setFocus();
    } else if (ModoOperacion == QLatin1String("MODIFICAR")) {
        ModoOperacion.clear();
        bloqueaCajas(true);
        EstadoNormalBotones();
        muestraCajas();
        numEstaciones_->setText(TextoNumEstaciones(resultado_->NumeroEstaciones));
        coloreaLinea(true);
        AreaTrabajo = QStringLiteral("CONTACTOS");
        enfocaFila();
        TeclasArea = true;
    } else if (ModoOperacion == QLatin1String("BORRAR")) {
        ModoOperacion.clear();
        ActivaBotonesBusqueda(*this, true);
        EstadoNormalBotones();
        numEstaciones_->setText(TextoNumEstaciones(resultado_->NumeroEstaciones));
        coloreaLinea(true);
        enfocaFila();
        TeclasArea = true;
    }
}

// ---------------------------------------------------------------- query, browsing, ordering

QStringList FEstaciones::cajasPantalla() const { return cajasEstacion(); }

void FEstaciones::muestraCajas()
{
    const QStringList cajas = resultado_->cajas();
    for (int i = 0; i < kCajasEstacion; ++i)
        text2(i)->setText(cajas.value(i));
    // The card's town and municipality become the names looked up last; a
    // card without a locator gets one from them while the country panel
    // still reads "EA".
    DerivaLocatorFicha(*this, sesion_);
}

void FEstaciones::muestraPais(const QString &indicativo)
{
    qso::LimpiaDatosPais(*this);
    callsigns::BuscaPaisIndicativo(*paises_, indicativo);
    qso::MuestraDatosPais(*this, *paises_, sesion_);
}

void FEstaciones::muestraFicha()
{
    qso::LimpiaCamposEstacion(*this);
    sesion_.OrigenDatosEstacion = 1;
    RestauraBotonesBusqueda(*this);
    IluminaBoton(baseLocal(), true);
    // The card's own country first: the locator derived on display follows
    // the prefix the panel reads, not the previous card's.
    muestraPais(resultado_->indicativo());
    muestraCajas();
    if (TipoEstadistica == 2)
        muestraBandasEstacion(text2(0)->text());
    else
        muestraBandasPais();
    numEstaciones_->setText(TextoNumEstaciones(resultado_->NumeroEstaciones));
    cargaHistorial();
    qso::MuestraDistanciaRumbo(*this, sesion_, ObtieneLocatorEstaciones(), QString());
}

void FEstaciones::cargaHistorial()
{
    qso::LimpiaHistorial(*this);
    coloreaLinea(false);
    TeclasArea = false;
    MensajeGeneral.clear();
    rejilla_->FilaActual = rejilla_->PosicionLista = rejilla_->TotalRegistrosLista = 0;
    contexto_->consultaLibro = contexto_->baseLibro->openDynaset(
        QStringLiteral("LibroGuardia"), QStringLiteral("\"Indicativo\" = ?"), {text2(0)->text()},
        QStringLiteral("\"NumeroQso\""));
    if (contexto_->consultaLibro.eof())
        return;
    qso::IniciaHistorial(*this, *contexto_);
    coloreaLinea(true);
    TeclasArea = true;
    MensajeGeneral = kAyudaHistorial;
}

void FEstaciones::ejecutaConsulta()
{
    int caja = 0;
    const auto r = resultado_->ejecuta(cajasPantalla(), *servicios_.avisos, caja);
    if (r == ResultadoEstaciones::Consulta::Rechazada) {
        if (caja >= 0 && caja < kCajasEstacion)
            text2(caja)->setFocus();
        return;
    }
    if (r == ResultadoEstaciones::Consulta::NingunaFicha) {
        servicios_.avisos->pitido();
        servicios_.avisos->mensaje(QStringLiteral("No se han encontrado fichas con estas condiciones"),
                                   QStringLiteral("CONSULTA"), ui::Icono::Informacion);
        muestraPais(text2(0)->text());
        qso::MuestraDistanciaRumbo(*this, sesion_, ObtieneLocatorEstaciones(), QString());
        qso::MuestraEstadistica(*this, *contexto_, *servicios_.avisos, text2(0)->text());
        text2(0)->setFocus();
    } else {
        muestraFicha();
        bloqueaCajas(true);
        EstadoNormalBotones();
        AreaTrabajo = QStringLiteral("CONTACTOS");
        enfocaFila();
    }
    ActivaBotonesBusqueda(*this, true);
}

void FEstaciones::mueve(int paso)
{
    DesactivaBotones();
    const auto m = resultado_->mueve(paso);
    if (m == ResultadoEstaciones::Movimiento::Principio) {
        servicios_.avisos->pitido();
        servicios_.avisos->mensaje(QStringLiteral("Ha llegado al principio de la lista"),
                                   QStringLiteral("VER FICHA ANTERIOR"), ui::Icono::Informacion);
    } else if (m == ResultadoEstaciones::Movimiento::Final) {
        servicios_.avisos->pitido();
        servicios_.avisos->mensaje(QStringLiteral("Ha llegado al final de la lista"),
                                   QStringLiteral("VER SIGUIENTE FICHA"), ui::Icono::Informacion);
    } else {
        coloreaLinea(false);
        muestraFicha();
    }
    EstadoNormalBotones();
    enfocaFila();
}

void FEstaciones::ordenar()
{
    DesactivaBotones();
    boton(Mapas)->setEnabled(false);
    coloreaLinea(false);
    comboOrdenar_->setCurrentIndex(0);
    panelOrdenar_->setVisible(true);
    continuar_->setFocus();
}

void FEstaciones::continuarOrden()
{
    if (resultado_->ordena(comboOrdenar_->currentText()) && resultado_->NumeroEstaciones > 0) {
        muestraFicha();
        bloqueaCajas(true);
        AreaTrabajo = QStringLiteral("CONTACTOS");
    }
    EstadoNormalBotones();
    enfocaFila();
    panelOrdenar_->setVisible(false);
}

// ---------------------------------------------------------------- add, modify, delete

QString FEstaciones::ObtieneLocatorEstaciones() const
{
    QString locator;
    if (!text2(CampoProvincia)->text().isEmpty()) {
        const QString capital = callsigns::DatoProvincia(text2(CampoProvincia)->text());
        if (!capital.isEmpty())
            locator = capital;
    }
    if (!text2(CampoQraLocator)->text().isEmpty())
        locator = text2(CampoQraLocator)->text();
    if (rejilla_->TotalRegistrosLista > 0) {
        // A QSO logged from another province than the card's places the
        // station at that province's capital; its received locator wins.
        const db::Recordset &qso = contexto_->consultaLibro;
        if (!qso.bof() && !qso.eof()) {
            const QString provincia = qso.text(QStringLiteral("Provincia"));
            if (!provincia.isEmpty() && provincia != text2(CampoProvincia)->text()) {
                const QString capital = callsigns::DatoProvincia(provincia);
                if (!capital.isEmpty())
                    locator = capital;
            }
        }
        const QString recibido = rejilla_->celda(QStringLiteral("QraLocatorRecibido"), rejilla_->FilaActual)->text();
        if (!recibido.isEmpty())
            locator = recibido;
    }
    return locator;
}

void FEstaciones::preparaGrabacion()
{
    // Both add and modify resolve box 0 themselves: the last resolution may
    // be that of a history row's call with a designator.
    callsigns::BuscaPaisIndicativo(*paises_, text2(0)->text());
    callsigns::AltaPaisDesconocido(*paises_, text2(0)->text());
    qso::MuestraDatosPais(*this, *paises_, sesion_);
    text2(CampoPais)->setText(controles().pais->text());
    qso::MuestraDistanciaRumbo(*this, sesion_, ObtieneLocatorEstaciones(), QString());
}

void FEstaciones::grabaNueva()
{
    preparaGrabacion();
    const GrabacionFicha g = GrabaEstacionNueva(*guia_, cajasPantalla());
    if (g != GrabacionFicha::Grabada) {
        if (g == GrabacionFicha::IndicativoVacio)
            servicios_.avisos->pitido();
        servicios_.avisos->mensaje(AvisoGrabacion(g));
        text2(g == GrabacionFicha::CodigoPostalLargo ? CampoCodigoPostal : 0)->setFocus();
        return;
    }
    TeclasArea = false;
    ModoOperacion.clear();
    boton(AltaReg)->setEnabled(true);
    boton(ConsultaReg)->setEnabled(true);
    boton(FinClientes)->setVisible(true);
    boton(Aceptar)->setEnabled(false);
    boton(Cancelar)->setVisible(false);
    bloqueaCajas(true);
    boton(AltaReg)->setFocus();
}

void FEstaciones::grabaModificada()
{
    preparaGrabacion();
    const GrabacionFicha g = resultado_->grabaModificada(cajasPantalla());
    if (g != GrabacionFicha::Grabada) {
        servicios_.avisos->mensaje(AvisoGrabacion(g));
        text2(CampoCodigoPostal)->setFocus();
        return;
    }
    EstadoNormalBotones();
    numEstaciones_->setText(TextoNumEstaciones(resultado_->NumeroEstaciones));
    coloreaLinea(true);
    bloqueaCajas(true);
    AreaTrabajo = QStringLiteral("CONTACTOS");
    TeclasArea = true;
    enfocaFila();
}

void FEstaciones::borraEstacion()
{
    const ui::Respuesta r = servicios_.avisos->mensaje(
        ui::Aviso{QStringLiteral("De verdad quiere BORRAR esta ESTACION"),
                  QStringLiteral("VERIFICAR BORRADO DE COMUNIDAD"), ui::Icono::Error, ui::Botones::SiNo,
                  ui::Respuesta::No});
    if (r == ui::Respuesta::Si) {
        resultado_->borra();
        reiniciaHistorial();
        limpiaTodo(false);
        resultado_->NumeroEstaciones = 0;
        ModoOperacion.clear();
        EstadoNormalBotones();
        boton(AltaReg)->setFocus();
        return;
    }
    ModoOperacion.clear();
    ActivaBotonesBusqueda(*this, true);
    numEstaciones_->setText(TextoNumEstaciones(resultado_->NumeroEstaciones));
    TeclasArea = true;
    EstadoNormalBotones();
    coloreaLinea(true);
    enfocaFila();
}

// ---------------------------------------------------------------- sources and address label

// The sources fill the boxes only: the card changes when Modify's accept stores them.
void FEstaciones::pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, ContextoFicha &))
{
    pulsa(*this, *ficha_);
    enfocaFila();
}

// The address label of the shown station: the guide's table goes to its card first.
void FEstaciones::direccion()
{
    if (!servicios_.direccion)
        return;
    guia_->BuscaOCreaEstacion(text2(CampoIndicativo)->text());
    servicios_.direccion(guia_->tabla(), this);
    enfocaFila();
}

// ---------------------------------------------------------------- QSL, statistics, history

void FEstaciones::qsl()
{
    db::Recordset &r = contexto_->consultaLibro;
    if (!servicios_.qsl || rejilla_->TotalRegistrosLista == 0 || r.bof() || r.eof())
        return;
    // The window's state while the QSL dialog is open; none once it closes,
    // whatever it was before.
    ModoOperacion = QStringLiteral("QSL");
    try {
        db::Recordset consultaQsl = contexto_->baseLibro->openDynaset(
            QStringLiteral("LibroGuardia"), QStringLiteral("Indicativo = ? AND NumeroQso = ?"),
            {r.value(QStringLiteral("Indicativo")), r.value(QStringLiteral("NumeroQso"))});
        const bool pendiente = servicios_.qsl(*contexto_->baseLibro, consultaQsl, this);
        if (!pendiente) {
            // An output ran: the QSO's sent date and request mark as stored
            // (today's date and no request when it stamped the QSO).
            const qso::QslGuardada guardada = qso::QslGuardadaActual(consultaQsl);
            rejilla_->celda(QStringLiteral("FechaEnvioQsl"), rejilla_->FilaActual)->setText(guardada.fechaEnvio);
            rejilla_->celda(QStringLiteral("EnvioQsl"), rejilla_->FilaActual)->setText(guardada.pideQsl);
        }
        consultaQsl.close();
    } catch (const db::Error &e) {
        servicios_.avisos->mensaje(QStringLiteral("No se ha podido consultar el Libro de Guardia.\n\n") + e.message(),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
    }
    ModoOperacion.clear();
    enfocaFila();
}

void FEstaciones::recibirQsl()
{
    db::Recordset &r = contexto_->consultaLibro;
    if (rejilla_->TotalRegistrosLista == 0 || r.bof() || r.eof())
        return;
    // The selected QSO itself: its stored call and number, not the split of the shown text.
    const QString indicativo = r.text(QStringLiteral("Indicativo"));
    const QDate hoy = ui::reloj().ahoraLocal().date();
    const QString mostrado = rejilla_->celda(QStringLiteral("Indicativo"), rejilla_->FilaActual)->text();
    // The grid and the marks show the card once it is stored, and only then.
    qso::QslRecibida anotada = qso::QslRecibida::NoEsta;
    try {
        const qso::ConfirmaPais confirma = servicios_.confirmaPais
                                               ? servicios_.confirmaPais
                                               : qso::ConfirmaPais([](const qso::PaisConfirmado &p) { return p; });
        anotada = qso::MarcaQslRecibida(*contexto_->baseLibro, indicativo, r.value(QStringLiteral("NumeroQso")), hoy,
                                        confirma);
    } catch (const db::Error &e) {
        servicios_.avisos->mensaje(QStringLiteral("No se ha podido anotar la QSL recibida.\n\n") + e.message(),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        enfocaFila();
        return;
    }
    if (anotada != qso::QslRecibida::Anotada) {
        servicios_.avisos->mensaje(qso::MotivoQslNoAnotada(anotada), QStringLiteral("ERROR"), ui::Icono::Error);
        enfocaFila();
        return;
    }
    rejilla_->celda(QStringLiteral("FechaReciboQsl"), rejilla_->FilaActual)
        ->setText(hoy.toString(QStringLiteral("dd-MM-yyyy")));
    try {
        callsigns::MarcaBandaModoPais(*paises_, contexto_->bandasLibro, QStringLiteral("C"),
                                      r.text(QStringLiteral("Banda")), r.text(QStringLiteral("Modo")), mostrado);
    } catch (const db::Error &e) {
        servicios_.avisos->mensaje(QStringLiteral("La QSL se ha anotado, pero no se ha podido marcar el país como "
                                                  "confirmado.\n\n") + e.message(),
                                   QStringLiteral("QSL"), ui::Icono::Advertencia);
    }
    callsigns::BuscaPaisIndicativo(*paises_, indicativo);
    if (TipoEstadistica == 2)
        muestraBandasEstacion(text2(0)->text());
    else
        muestraBandasPais();
    enfocaFila();
}

void FEstaciones::estadistica(int tipo)
{
    if (tipo == 2) {
        muestraBandasEstacion(text2(0)->text());
        tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DE LA ESTACIÓN"));
    } else {
        muestraBandasPais();
        tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DEL PAÍS"));
    }
    TipoEstadistica = tipo;
    enfocaFila();
}

void FEstaciones::muestraBandasPais() { qso::MuestraBandasPais(*this, *contexto_); }

void FEstaciones::muestraBandasEstacion(const QString &indicativo)
{
    qso::MuestraBandasEstacion(*this, *contexto_, *servicios_.avisos, indicativo);
}

void FEstaciones::muestraEstacionLinea(int fila, const QString &locator)
{
    Q_UNUSED(locator);
    // The country panel follows the selected row, designator included.
    const QString mostrado = rejilla_->celda(QStringLiteral("Indicativo"), fila)->text();
    muestraPais(mostrado);
    qso::MuestraDistanciaRumbo(*this, sesion_, ObtieneLocatorEstaciones(), QString());
}

// ---------------------------------------------------------------- keys

void FEstaciones::flechasCampos(int &tecla)
{
    if (tecla == Qt::Key_Tab) {
        tecla = 0;
        return;
    }
    if (tecla != Qt::Key_Down && tecla != Qt::Key_Up)
        return;
    const bool modificando = ModoOperacion == QLatin1String("MODIFICAR");
    int pos = 0;
    for (int k = 0; k < kCajasEstacion; ++k)
        if (kAnillo[k] == CampoActual)
            pos = k;
    const int paso = tecla == Qt::Key_Down ? 1 : kCajasEstacion - 1;
    int siguiente = kAnillo[(pos + paso) % kCajasEstacion];
    if (modificando && siguiente == 0)
        siguiente = kAnillo[(pos + 2 * paso) % kCajasEstacion];
    CampoActual = siguiente;
    text2(siguiente)->setFocus();
    tecla = 0;
}

bool FEstaciones::enterCampo(int caja)
{
    // Enter's own order among the station boxes (not the arrow ring).
    static constexpr int kSiguiente[kCajasEstacion] = {1, 2, 6, 11, 12, 8, 5, 9, 7, 4, -1, 10, 3};
    if (caja == CampoIndicativo && ModoOperacion != QLatin1String("CONSULTA")) {
        muestraPais(text2(0)->text());
        qso::MuestraDistanciaRumbo(*this, sesion_, ObtieneLocatorEstaciones(), QString());
        if (TipoEstadistica == 2)
            muestraBandasEstacion(text2(0)->text());
        else
            muestraBandasPais();
        text2(CampoPais)->setText(controles().pais->text());
    }
    int siguiente = kSiguiente[caja];
    if (caja == CampoNotas)
        siguiente = ModoOperacion == QLatin1String("MODIFICAR") ? CampoOperador : CampoIndicativo;
    text2(siguiente)->setFocus();
    return true;
}

bool FEstaciones::teclaVentana(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        for (int i = 0; i < kCajasEstacion; ++i)
            if (QApplication::focusWidget() == text2(i) && !text2(i)->isReadOnly())
                return enterCampo(i);
    const bool sinModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (sinModificador) {
        QPushButton *b = nullptr;
        switch (e->key()) {
        case Qt::Key_F1: b = boton(AltaReg); break;
        case Qt::Key_F2: b = boton(ConsultaReg); break;
        case Qt::Key_F3: b = boton(ModificarReg); break;
        case Qt::Key_F4: b = boton(BorrarReg); break;
        case Qt::Key_F5: b = boton(Qsl); break;
        case Qt::Key_F6: b = boton(RecibirQsl); break;
        case Qt::Key_F7: b = boton(AntReg); break;
        case Qt::Key_F8: b = boton(SigReg); break;
        case Qt::Key_F9: b = boton(Ordenar); break;
        case Qt::Key_F10: b = boton(Direccion); break;
        case Qt::Key_F11: b = boton(Mapas); break;
        case Qt::Key_F12:
            b = !boton(Aceptar)->isEnabled() && panelOrdenar_->isVisible() ? continuar_ : boton(Aceptar);
            break;
        case Qt::Key_Escape: b = boton(Cancelar); break;
        default: break;
        }
        if (b && b->isEnabled() && b->isVisibleTo(this)) {
            b->setFocus();
            b->click();
            return true;
        }
    }
    if (!TeclasArea)
        return false;
    int tecla = e->key();
    if (AreaTrabajo == QLatin1String("ESTACIONES")) {
        flechasCampos(tecla);
        return tecla == 0;
    }
    if (AreaTrabajo == QLatin1String("CONTACTOS")) {
        static const int navegacion[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up,
                                         Qt::Key_Down};
        const bool navega = std::find(std::begin(navegacion), std::end(navegacion), tecla) != std::end(navegacion);
        if (navega && rejilla_->TotalRegistrosLista > 0) {
            coloreaLinea(false);
            qso::NavegaHistorial(tecla, *this, *contexto_, *servicios_.avisos);
            coloreaLinea(true);
        } else {
            servicios_.avisos->pitido();
            if (rejilla_->TotalRegistrosLista > 0)
                muestraEstacionLinea(rejilla_->FilaActual, QString());
        }
        enfocaFila();
        return true;
    }
    return false;
}

bool FEstaciones::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this)
        return teclaVentana(static_cast<QKeyEvent *>(e));
    // The hint line follows the pointer: a control with a hint shows its own
    // as the pointer comes onto it, a frame its own as the pointer leaves one
    // of its controls for it; the text stays until another replaces it.
    if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && o->isWidgetType()
        && static_cast<QWidget *>(o)->window() == this) {
        for (QObject *c = e->type() == QEvent::Enter ? o : o->parent(); c && c != this; c = c->parent()) {
            const auto p = pistas_.constFind(c);
            if (p != pistas_.constEnd()) {
                msgBoton_->setText((*p)());
                break;
            }
            if (e->type() == QEvent::Enter)
                break;
        }
    }
    return qso::VentanaEstacion::eventFilter(o, e);
}

// ---------------------------------------------------------------- opener

QWidget *abreFEstaciones(const shell::PeticionModulo &peticion, ServiciosFEstaciones servicios)
{
    try {
        auto *w = new FEstaciones(peticion.sesion, std::move(servicios));
        // Its own size, within the screen, centred frame and all.
        ui::ajustaAPantalla(w);
        w->show();
        return w;
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir la base de datos de estaciones.\n\n") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    peticion.menu);
        return nullptr;
    }
}

} // namespace stations

namespace stations {

void FEstaciones::mapas()
{
    if (!servicios_.abreMapas)
        return;
    geo::EntradasMapa e = geo::PreparaDatosMapa(geo::VentanaMapaDe(*this), sesion_.estacion.IndicativoEstacionBase);
    // The selected QSO's province: where the station was when it was worked.
    const db::Recordset &qso = contexto_->consultaLibro;
    if (rejilla_->TotalRegistrosLista > 0 && qso.isOpen() && !qso.bof() && !qso.eof()) {
        const QString provincia = qso.text(QStringLiteral("Provincia"));
        if (!provincia.isEmpty())
            e.MapaProvincia = provincia;
    }
    QPointer<FEstaciones> yo(this);
    servicios_.abreMapas(QStringLiteral("FEstaciones"), this, e, [yo] {
        if (!yo)
            return;
        yo->show();
        yo->activacion_->vuelve();
    });
}

} // namespace stations
