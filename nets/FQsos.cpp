#include "nets/FQsos.h"

#include "cluster/PanelCluster.h"
#include "cluster/PanelClusterVentana.h"
#include "platform/sound/ReproductorQt.h"
#include "digital/BotonesDigitales.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/MemoriasVentana.h"
#include "digital/PanelDigitalGeneral.h"
#include "digital/SeleccionPalabra.h"
#include "platform/modem/Mmvari.h"

#include "geo/MapasRegistro.h"
#include "rig/PanelRig.h"

#include "nets/DisposicionRuedas.h"
#include "nets/LineasRuedas.h"
#include "nets/NuevaLineaRuedas.h"
#include "nets/SesionRuedas.h"


#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/CajaIndicativo.h"
#include "qso/CajasQso.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/EventosCajas.h"
#include "qso/FilaMenu.h"
#include "qso/Historial.h"
#include "qso/PanelDistancia.h"
#include "qso/PanelPaisVentana.h"
#include "qso/PanelesValores.h"
#include "qso/RegistroVentana.h"
#include "qso/Satelites.h"
#include "qso/SatelitesVentana.h"
#include "qso/SiguienteQso.h"
#include "qso/TamanoCampo.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/PrefijoCompartido.h"
#include "geo/DialogosPaisesVentana.h"
#include "keying/ConfiguracionCw.h"
#include "keying/LlamadaCq.h"
#include "keying/LlamadaVentana.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/DispositivosVoz.h"
#include "labeldesign/AbreDisenadores.h"
#include "labelprint/AbreEtiquetas.h"
#include "rig/MotorCat.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/FichaVentana.h"
#include "stations/GuiaEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/sound/RelojSonido.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCaja.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace nets {

namespace {

const QString kAyudaReposo = QStringLiteral("Utilize [FLECHA-ABAJO] para un nuevo QSO");
const QString kAyudaAlta =
    QStringLiteral("Pulse ACEPTAR para grabar el QSO .- Utilize [FLECHA-ARRIBA] para CANCELAR el QSO");

} // namespace

FQsos::FQsos(shell::Sesion &sesion, ServiciosFQsos servicios, QWidget *parent)
    : qso::VentanaGeneral(qso::TipoVentanaValores::Ruedas, sesion, parent), servicios_(std::move(servicios))
{
    sesionRuedas_ = std::make_unique<SesionRuedas>(sesion_);
    preparaServicios(servicios_, [this] { return std::make_unique<geo::DialogosPaisesVentana>(this); });
    construye();
    lineas_ = std::make_unique<LineasRuedas>(*this, *rejilla_, *sesionRuedas_, sesion_, cursor_);

    // Load.
    cargaComun();
    TipoEstadistica = 1;
    bases_ = std::make_unique<stations::BasesVentana>(*this, sesion_, *servicios_.avisos, servicios_.dialogos,
                                                    servicios_.callBook, servicios_.hamCall);
    sesionRuedas_->compruebaLibro(sesion_.rutas.RutaLibro);
    qso::CargaLineasCluster(*this, sesion_.lineasCluster);
    creaPanelCluster();
    preparaRejilla();
    qso::AjustaLongitudCamposEstacion(0, *this, bases_->definicionEstaciones);
    qso::AjustaLongitudCamposQso(0, *this, contexto());
    fijaArrastre(1);
    construyeVoz();
    creaPanelesValores();
    conecta();
    cursor_ = {};
    NavegacionActiva = true;
    MensajeAyuda = kAyudaReposo;
    terminaCarga();
    activacion_->sigueModales();
}

FQsos::~FQsos()
{
    sueltaEnlaces();
    bases_.reset();
}

// ---------------------------------------------------------------- building

void FQsos::construye()
{
    qso::ControlesRegistro &c = controles();
    const std::pair<const char *, const char *> botones[kBotones] = {
        {"Aceptar", "Aceptar"},          {"Cancelar", "Cancelar"},  {"FinClientes", "Salir"},
        {"ModificarReg", "Modifica"},    {"Qrt", "QRT "},           {"Qsl", "Imp. QSL"},
        {"Libro", "Ver QSO"},            {"VerQsos", "Contactos con...."}, {"Estadistica", "Estadist."},
        {"Graba", "&Graba "},            {"CtrlF1", "ALT+F1=> CQ"}, {"ConfigurarCq", "Configurar"}};
    const char *teclas[kBotones] = {"F12", "Esc", "", "F3", "F4", "F5", "F7", "F8", "", "", "Alt+F1", ""};
    const auto [menu, filaMenu] = qso::CreaFilaMenu(*this, botones, teclas, [&c, this](int i) {
        return i == Aceptar ? c.aceptar : i == Cancelar ? c.cancelar : i == Libro ? libro() : nullptr;
    }, botones_);
    // The commands of the line first, then the entry's own, then the exit.
    const Boton orden[] = {ModificarReg, Qrt, Qsl, Libro, VerQsos, Estadistica, Aceptar, Cancelar,
                           CtrlF1,       ConfigurarCq, Graba, FinClientes};
    int k = 0;
    for (Boton b : orden) {
        filaMenu->addWidget(boton(b), k / 8, k % 8);
        ++k;
    }
    filaMenu->addWidget(c.clusterOn, k / 8, k % 8);
    ++k;
    ++k;   // the digital panel's button goes under Estadist.
    c.mapas->setText(QStringLiteral("Mapas"));   // without the log book's accelerator
    filaMenu->addWidget(c.mapas, k / 8, k % 8);
    ++k;
    memoriaCq_ = new QLabel(keying::kGenericoVextrel, menu);
    memoriaCq_->setObjectName(QStringLiteral("MemoriaCq"));
    keying::ColorMemoriaCq(memoriaCq_, false);
    filaMenu->addWidget(memoriaCq_, k / 8, k % 8);

    // The session grid in FrameLista's place.
    rejilla_ = new qso::CuadriculaQsos(qso::CuadriculaQsos::columnasRuedas(), kLineasPorPagina, this);
    delete c.frameLista;
    c.frameLista = rejilla_;
    for (int f = 0; f < kLineasPorPagina; ++f)
        qso::HazCajaIndicativo(rejilla_->celda(QStringLiteral("Indicativo"), f));
    pulseEnter_ = new QLabel(QStringLiteral("Pulse ENTER"), this);
    pulseEnter_->setObjectName(QStringLiteral("Label4_1"));
    pulseEnter_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pulseEnter_->setVisible(false);

    panelVerQsos_ = new QFrame(this);
    panelVerQsos_->setObjectName(QStringLiteral("PanelVerQsos"));
    panelVerQsos_->setFrameShape(QFrame::StyledPanel);
    auto *verQsos = new QVBoxLayout(panelVerQsos_);
    auto *cabecera = new QLabel(panelVerQsos_);
    list1_ = new QListWidget(panelVerQsos_);
    list1_->setObjectName(QStringLiteral("List1"));
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setBold(false);
    list1_->setFont(fija);
    cabecera->setFont(fija);
    cabecera->setText(LineaVerQsos({QStringLiteral("Num.Qso"), QStringLiteral("Fecha QSO"), QStringLiteral("Hora Qso"),
                                    QStringLiteral("Banda"), QStringLiteral("Modo"), QStringLiteral("QSL Rec."),
                                    QStringLiteral("QSL Env."), QStringLiteral("CONCURSO")},
                                   AnchosVerQsos(12150)));
    verQsos->addWidget(cabecera);
    verQsos->addWidget(list1_);
    panelVerQsos_->setVisible(false);
    panelVerQsos_->installEventFilter(this);

    // The QSO defaults share their place with the station panel; the
    // situation frame, which shows and hides with them, stands in the row
    // below, beside the country and statistics panels, so that the defaults
    // and the rig panel share one row of the designed width.
    zonaValores_ = new QWidget(this);
    auto *valores = new QGridLayout(zonaValores_);
    valores->setContentsMargins(0, 0, 0, 0);
    valores->setSpacing(2);
    valores->addWidget(c.frameBanda, 0, 0);
    valores->addWidget(c.frameDefBanda, 0, 0);
    valores->addWidget(c.frameModo, 0, 1);
    valores->addWidget(c.frameDefModo, 0, 1);
    valores->addWidget(c.frameQsoVia, 0, 2);
    valores->setColumnStretch(3, 1);
    c.frameBase->setParent(this);
    SigueVisibilidad(zonaValores_, c.frameBase);
    frameEstaciones()->installEventFilter(this);

    tituloEstadistica()->setText(QStringLiteral("Estadísticas"));
    fichaWeb()->setEnabled(false);
    frameCluster()->setVisible(false);
    c.panelCluster->setVisible(false);

    creaPanelRig(servicios_.cat, *cat_);
    panelRig()->colocaFoco = [this] { FocoTrasBotonCat(); };

    // The grid, the record panel and the QSO list take turns in one place,
    // across the window as the grid's columns are designed.
    auto *centro = new QGridLayout;
    centro->setSpacing(2);
    centro->addWidget(rejilla_, 0, 0, Qt::AlignTop);
    centro->addWidget(datosQsos(), 0, 0, Qt::AlignTop);
    centro->addWidget(panelVerQsos_, 0, 0);
    // The cluster panel takes the grid's place while it is open.
    centro->addWidget(c.panelCluster, 0, 0);
    centro->addWidget(pulseEnter_, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    // Under them the station card (or the QSO defaults) beside the rig panel.
    auto *zona = new QGridLayout;
    zona->setContentsMargins(0, 0, 0, 0);
    zona->setSpacing(3);
    zona->addWidget(frameEstaciones(), 0, 0);
    zona->addWidget(zonaValores_, 0, 0);
    zona->addWidget(panelRig(), 0, 1, Qt::AlignTop | Qt::AlignRight);
    zona->setColumnStretch(0, 1);

    // At the foot the country panel, the statistics (or the digital text in
    // their place) and the situation frame.
    auto *pie = new QGridLayout;
    pie->setContentsMargins(0, 0, 0, 0);
    pie->setSpacing(3);
    pie->addWidget(c.panelDxcc, 0, 0, Qt::AlignTop);
    pie->addWidget(c.panelEstadistica, 0, 1, Qt::AlignTop);
    pie->addWidget(c.frameBase, 0, 2, Qt::AlignTop);
    pie->setColumnStretch(0, 1);
    pie->setColumnStretch(1, 1);

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(5, 4, 5, 4);
    principal->setSpacing(3);
    principal->addWidget(menu);
    principal->addLayout(centro);
    principal->addLayout(zona);
    principal->addLayout(pie);
    principal->addStretch(1);
    selectores_ = stations::CreaSelectoresMunicipio(*this, sesion_, servicios_.eligeMunicipio);
    // The station card's municipality and town pickers beside its locator and
    // telephone boxes: its heading row then leaves the card narrow enough to
    // stand beside the rig panel.
    ColocaEnFilaDe(text2(2), 4, 2, {selectores_[0], selectores_[1]});
    for (QWidget *w : {static_cast<QWidget *>(menu), static_cast<QWidget *>(datosQsos()),
                       static_cast<QWidget *>(frameEstaciones()), static_cast<QWidget *>(c.panelEstadistica)})
        qso::BotonesAjustados(w);
    datosQsos()->setVisible(false);
    frameEstaciones()->setVisible(false);
}

QSize FQsos::sizeHint() const
{
    return TamanoDisenoRuedas().expandedTo(minimumSizeHint());
}

// AjustaLongitudCampos and CreaLineasQso: the line boxes take their lengths
// from LibroGuardia, the number, date and time keep theirs.
void FQsos::preparaRejilla()
{
    const auto tamano = [this](const char *campo) { return qso::TamanoCampo(contexto().definicionLibroGuardia, campo); };
    const int barra = tamano("Barra");
    const std::pair<const char *, int> longitudes[] = {
        {"Indicativo", tamano("Indicativo") + barra}, {"IndicativoPropio", tamano("IndicativoPropio") + barra},
        {"Operador", tamano("Operador")},             {"Provincia", tamano("Provincia")},
        {"QraLocatorRecibido", tamano("QraLocatorRecibido")}, {"RsEnviado", tamano("RsEnviado")},
        {"RsRecibido", tamano("RsRecibido")},         {"Banda", tamano("Banda")},
        {"Modo", tamano("Modo")},                     {"EnvioQsl", tamano("PideQsl")}};
    for (int f = 0; f < kLineasPorPagina; ++f) {
        for (const QString &n : nombresColumnas()) {
            ui::CampoTexto *e = celda(n, f);
            if (n == QLatin1String("IndicativoPropio")) {
                e->setVisible(false);
                continue;
            }
            e->setReadOnly(false);
            e->setFocusPolicy(Qt::ClickFocus);
            e->setBloqueoRaton(true);
            e->installEventFilter(this);
            connect(e, &ui::CampoTexto::focoRecibido, this, [this, e] {
                QPalette p = e->palette();
                if (e->objectName().startsWith(QLatin1String("NumeroQso")))
                    return;
                p.setColor(QPalette::Base, QColor(0, 255, 255));
                e->setPalette(p);
                if (e->objectName().startsWith(QLatin1String("Indicativo_")))
                    boton(Aceptar)->setEnabled(false);
            });
            connect(e, &ui::CampoTexto::focoPerdido, this, [this, n, f] { saleLinea(n, f); });
        }
        for (const auto &[n, largo] : longitudes)
            if (largo > 0)
                celda(QLatin1String(n), f)->setMaxLength(largo);
    }
}

void FQsos::conecta()
{
    qso::ControlesRegistro &c = controles();
    ui::LimitaACampo(c.textBanda, kLargoBandaUsuario);
    eventosCajas_ = new qso::EventosCajas(*this, contexto());
    vistaPrevia_ = new qso::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return teclaVentana(e); });
    creaPanelDigital();

    // A database fault inside any handler ends in the program's one guard
    // (ui::Aplicacion), which tells the operator and keeps the window usable.
    const std::pair<Boton, void (FQsos::*)()> acciones[] = {
        {Aceptar, &FQsos::aceptar},   {Cancelar, &FQsos::cancelar},         {FinClientes, &FQsos::finClientes},
        {ModificarReg, &FQsos::modificarReg}, {Qrt, &FQsos::qrt}, {Qsl, &FQsos::qsl}, {Libro, &FQsos::libroClic},
        {VerQsos, &FQsos::verQsos},   {CtrlF1, &FQsos::ctrlF1Voz}, {ConfigurarCq, &FQsos::configurarCq},
        {Graba, &FQsos::graba}};
    for (const auto &[b, accion] : acciones)
        connect(boton(b), &QPushButton::clicked, this, accion);
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, boton(FinClientes));
    conectaEstadistica(boton(Estadistica), digital_ ? digital_->PanelDigital : nullptr);
    connect(c.timer2, &QTimer::timeout, this, &FQsos::tickReloj);
    connect(c.mapas, &QPushButton::clicked, this, &FQsos::mapas);
    connect(baseLocal(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaBaseLocal); });
    connect(callBook(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaCallBook); });
    connect(hamCall(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaHamCall); });
    stations::GanchosConsultaWeb web;
    web.ventana = stations::VentanaWeb::Ruedas;
    web.libro = [this]() -> db::Database * {
        qso::ContextoRegistro &ctx = contexto();
        return ctx.baseLibro ? &*ctx.baseLibro : nullptr;
    };
    web.inicio = [this] {
        aplicaBotones(PasoBotones::ConsultaWeb);
    };
    web.fin = [this](const QString &) {
        aplicaBotones(PasoBotones::FinConsultaWeb);
        ColocaFoco();
    };
    web.foco = [this] { ColocaFoco(); };
    consultaWeb_ = new stations::ConsultaWebVentana(*this, *bases_->ficha, *servicios_.avisos, std::move(web));
    // Direccion (F10): the address label of the card the station panel shows.
    connect(c.direccion, &QPushButton::clicked, this, [this] {
        etiquetas::muestraImetidir(sesion_, bases_->guia->tabla(), this, etiquetas::serviciosEtiquetas(sesion_));
    });
    qso::ConectaCombosTransverter(*this, sesion_.rutas.RutaLibro, *servicios_.avisos);

    // The record panel's additions for this window.
    for (int i = 0; i < kCajasQso; ++i) {
        connect(text1(i), &ui::CampoTexto::focoRecibido, this, [this, i] {
            if (EnEstado(ModoOperacion, "ALTA") || EnEstado(ModoOperacion, "MODIFICAR"))
                valores_->activaVerBandasModos(i != 4);
        });
    }
    connect(text1(4), &ui::CampoTexto::focoPerdido, this, [this] {
        if (ui::CampoTexto *l = celdaActual(QStringLiteral("Indicativo")))
            l->setText(text1(4)->text());
        if (EnEstado(ModoOperacion, "ALTA")) {
            boton(VerQsos)->setEnabled(true);
            boton(VerQsos)->setText(QStringLiteral("Contactos ") + text1(4)->text());
        }
    });

    instalaAyudas();
}

void FQsos::creaPanelesValores()
{
    qso::GanchosValores g;
    g.tipo = qso::TipoVentanaValores::Ruedas;
    g.finClientes = boton(FinClientes);
    g.activaBotones = [this] { ActivaBotonesRuedas(); };
    g.desactivaBotones = [this] { DesactivaBotonesRuedas(); };
    g.celdaLinea = [this](const QString &columna) -> QLineEdit * { return celdaActual(columna); };
    g.memoriaCq = [this](const QString &banda) { memoriaCqBanda(banda); };
    valores_ = new qso::PanelesValores(*this, contexto(), *servicios_.avisos, std::move(g));
    valores_->carga();
    qso::CargaCombosTransverter(*this, valores_->tablaBanda().indiceTransverterDe,
                                valores_->tablaBanda().indiceTransverterA);
}

// ---------------------------------------------------------------- activation

void FQsos::mapas()
{
    if (!servicios_.abreMapas)
        return;
    // No spot takes the window over while it is hidden; the activation on
    // return gives the flag back in the cluster state.
    cluster_->SpotsAutomaticosGuardado = cluster_->SpotsAutomaticos;
    cluster_->SpotsAutomaticos = false;
    geo::VentanaMapa v = geo::VentanaMapaDe(*this);
    v.totalRegistros = sesionRuedas_->lineas();
    muestraMapas(geo::PreparaDatosMapa(v, sesion_.estacion.IndicativoEstacionBase));
}

void FQsos::activacion(bool primera)
{
    sesion_.PermitirSalida = false;
    if (primera)
        primeraActivacion();
    if (EnEstado(ModoOperacion, "CLUSTER"))
        cluster_->SpotsAutomaticos = cluster_->SpotsAutomaticosGuardado;
    enfocaEn(FocoAlActivar(AreaFoco, ModoOperacion), false);
}

// Back from a modal window of ours (the address label, the QSL printing,
// the voice-call settings …): the focus goes where the state puts it, as on
// any later activation; the automatic-spots flag stays as it is.
void FQsos::vueltaDeModal()
{
    enfocaEn(FocoAlActivar(AreaFoco, ModoOperacion), false);
}

void FQsos::primeraActivacion()
{
    AreaFoco = QStringLiteral("LINEAQSOS");
    ModoOperacion.clear();
    datosQsos()->setVisible(false);
    rejilla_->setVisible(true);
    valores_->primeraActivacion();
    const int n = sesionRuedas_->lineas();
    if (n > 0) {
        // The walk down from entry 1 ends on the last entry: go there, then
        // one Down opens the new line below it (or meets the limit, once).
        cursor_ = {(n - 1) % kLineasPorPagina, n, false};
        lineas_->dibujaPagina();
        lineas_->ColoreaFechaLinea(true, cursor_.linea);
        muestraFicha(true);
        muestraEstacionCursor();
    }
    ActivaBotonesRuedas();
    LimiteSesionAlcanzado = false;
    KeyLineaQsos(Qt::Key_Down);
    cat_->conecta();
    if (digital_)
        digital::CargaConfiguracionDigital(*this);
    // The hint the window's surface gives from now on; the caption keeps the
    // new line's until the mouse or a step changes it.
    MensajeAyuda = kAyudaReposo;
    captionVerQsos();
}

// The digital panel in the statistics panel's place, with its button beside
// Estadistica, and its hooks: the settings window, the focus, the grid line
// the memories read and the word pick.
void FQsos::creaPanelDigital()
{
    if (!(digital_ = digital::CreaPanelDigitalGeneral(*this, servicios_, boton(Estadistica))))
        return;
    // The modem's page of the rig panel: its keys four to a row, so that the
    // page stands beside the QSO defaults within the designed width.
    qso::RepartePorFilas(digital_->botonCat(digital::ControlesDigitales::kConectar), 4);
    modosDigitales_ = new QPushButton(QStringLiteral("Ventana Modos Digitales"), this);
    modosDigitales_->setObjectName(QStringLiteral("ModosDigitales"));
    digital::ColocaPanelDigital(*digital_, controles().panelEstadistica, modosDigitales_, boton(Estadistica));
    digital::EnlazaPanelDigitalGeneral(*this, &contexto().paises, modosDigitales_);
    digital::ControlesDigitales &d = *digital_;
    d.filaActual = [this] { return cursor_.linea; };
    d.celdaLinea = [this](const QString &columna, int fila) {
        const ui::CampoTexto *c = celda(columna, fila);
        return c ? c->text() : QString();
    };
    d.rxDigital = [this](QTextEdit *caja) {
        digital::AccionesPalabra a;
        a.colocaFoco = [this] { ColocaFoco(); };
        a.celda = [this](const QString &columna) { return celdaActual(columna); };
        a.lineaAbajo = [this] { KeyLineaQsos(Qt::Key_Down); };
        a.enterLinea = [this] { enterIndicativo(); };
        a.enterIndicativo = [this] { qso::TeclaCampoQso(4, 13, *this, contexto()); };
        a.fechaHoraUtc = [this] {
            const QDateTime utc = HoraUtcRueda(ui::reloj().ahoraLocal(), sesion_.estacion.DiferenciaHoraUtc);
            return std::pair<QString, QString>{utc.toString(QStringLiteral("dd-MM-yyyy")),
                                               utc.toString(QStringLiteral("hh:mm"))};
        };
        a.bandaDesdeRig = [this] { seleccionaBandaRig(); };
        digital::RxDigitalFqsos(*this, caja, a);
    };
}

void FQsos::ColocaFoco()
{
    valores_->ocultaListas();
    FocoTrasBotonCat();
}

void FQsos::FocoTrasBotonCat()
{
    // A box the state leaves hidden or off (the grid under the record panel
    // or a list) keeps the focus where it is.
    enfocaEn(FocoColocado(AreaFoco, ModoOperacion), true);
}

void FQsos::enfocaEn(FocoRuedas destino, bool siPuede)
{
    QWidget *w = nullptr;
    switch (destino) {
    case FocoRuedas::Queda:
        break;
    case FocoRuedas::Aceptar:
        w = boton(Aceptar);
        break;
    case FocoRuedas::Cancelar:
        w = boton(Cancelar);
        break;
    case FocoRuedas::Indicativo:
        w = celdaActual(QStringLiteral("Indicativo"));
        break;
    case FocoRuedas::Numero:
        w = celdaActual(QStringLiteral("NumeroQso"));
        break;
    case FocoRuedas::Lista:
        w = list1_;
        break;
    case FocoRuedas::Caja:
        w = CampoActual >= 0 && CampoActual < kCajasQso ? text1(CampoActual) : nullptr;
        break;
    }
    if (siPuede)
        enfocaSiPuede(w);
    else if (w)
        w->setFocus();
}

// ---------------------------------------------------------------- buttons, lines and panels

void FQsos::ActivaBotonesRuedas()
{
    aplicaBotones(PasoBotones::Reposo);
    // Back at rest: the options show what the next line gets.
    if (valores_)
        valores_->marcaOpciones();
}

void FQsos::aplicaBotones(PasoBotones paso)
{
    qso::ControlesRegistro &c = controles();
    // By ControlComun.
    QWidget *const comunes[] = {c.direccion, c.clusterOn, c.clusterOff, c.option3D3[4], c.mapas};
    const CondicionesBotones condiciones{
        sesionRuedas_->lineas() > 0 && cursor_.entrada > 0 && !cursor_.lineaNueva, bool(servicios_.abreMapas)};
    for (const CambioBoton &cambio : CambiosBotones(paso, condiciones))
        (cambio.control < kBotones ? boton(Boton(cambio.control)) : comunes[cambio.control - kBotones])
            ->setEnabled(cambio.activo);
}

void FQsos::muestraEstacionCursor()
{
    muestraEstacionLinea(cursor_.linea, celdaActual(QStringLiteral("QraLocatorRecibido"))->text());
}

// The station panel, or the band, mode, situation and via panels.
void FQsos::muestraFicha(bool ficha)
{
    qso::ControlesRegistro &c = controles();
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameModo, c.frameBase, c.frameBanda, c.frameQsoVia})
        w->setVisible(!ficha);
    frameEstaciones()->setVisible(ficha);
}

void FQsos::captionVerQsos()
{
    boton(VerQsos)->setText(QStringLiteral("Contactos ") + celdaActual(QStringLiteral("Indicativo"))->text());
}

void FQsos::enfocaNumero()
{
    celdaActual(QStringLiteral("NumeroQso"))->setFocus();
}

void FQsos::pitido()
{
    servicios_.avisos->pitido();
}

// ---------------------------------------------------------------- keys

bool FQsos::teclaVentana(QKeyEvent *e)
{
    const int tecla = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Any key during a voice call only stops it.
    if (llamada_->enCurso()) {
        llamada_->detener();
        return true;
    }
    // A key while a digital memory goes out only stops it.
    if (digital_ && digital::DetieneMacroDigital(*this))
        return true;
    if (consultaWeb_->enCurso())
        return false;   // the window's keys are off while a web look-up runs
    if (mods == Qt::AltModifier && digital_ && digital::TeclaAccesoDigital(*this, tecla))
        return true;
    if (mods == Qt::AltModifier) {
        if (tecla == Qt::Key_F1)
            pulsa(boton(CtrlF1));
        else
            teclaAlt(tecla, true);
        return true;   // every Alt key ends here
    }
    if (mods == Qt::NoModifier
        && teclaFuncion(tecla, {{Qt::Key_F3, boton(ModificarReg)}, {Qt::Key_F4, boton(Qrt)}, {Qt::Key_F5, boton(Qsl)},
                                {Qt::Key_F7, boton(Libro)}, {Qt::Key_F8, boton(VerQsos)},
                                {Qt::Key_F12, boton(Aceptar)}, {Qt::Key_Escape, boton(Cancelar)}}))
        return true;
    if (esTabulador(tecla))
        return true;
    if (!NavegacionActiva)
        return false;
    if (EnEstado(AreaFoco, "LINEAQSOS")) {
        if (tecla != Qt::Key_Up && tecla != Qt::Key_Down)
            return false;
        KeyLineaQsos(tecla);
        return true;
    }
    if (EnEstado(AreaFoco, "QSO")) {
        int caja = CampoActual;
        return qso::FlechaCampoQso(tecla, *this, contexto(), caja);
    }
    return false;
}

void FQsos::KeyLineaQsos(int tecla)
{
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down)
        return;
    const int n = sesionRuedas_->lineas();
    const CursorRuedas antes = cursor_;
    if (tecla == Qt::Key_Down) {
        const Paso paso = Abajo(cursor_, n);
        switch (paso) {
        case Paso::Desbordamiento:
            servicios_.avisos->mensaje(
                QStringLiteral("Ha llegado al límite de 1000 QSO en una sesión. Ponga en QRT algunos QSO si quiere "
                               "introducir mas contactos o reinicie Kz40"),
                QStringLiteral("DESBORDAMIENTO"), ui::Icono::Error);
            LimiteSesionAlcanzado = true;
            pitido();
            return;
        case Paso::Pitido:
            pitido();
            return;
        case Paso::AbreLinea: {
            // A book that cannot number the QSO leaves the cursor where it was.
            qint64 numero = 0;
            try {
                numero = qso::SiguienteNumeroQso(contexto());
            } catch (...) {
                cursor_ = antes;
                throw;
            }
            lineas_->ColoreaFechaLinea(false, antes.linea);
            if (RedibujaTrasPaso(paso, antes, cursor_))
                lineas_->dibujaPagina();
            PreparaNuevoQso(numero);
            lineas_->ColoreaFechaLinea(true, cursor_.linea);
            boton(VerQsos)->setText(QStringLiteral("Contactos "));
            return;
        }
        default:
            lineas_->ColoreaFechaLinea(false, antes.linea);
            if (RedibujaTrasPaso(paso, antes, cursor_))
                lineas_->dibujaPagina();
            muestraEstacionCursor();
            lineas_->ColoreaFechaLinea(true, cursor_.linea);
            captionVerQsos();
            enfocaNumero();
            return;
        }
    }

    pulseEnter_->setVisible(false);
    const Paso paso = Arriba(cursor_, n);
    qso::ControlesRegistro &c = controles();
    if (paso == Paso::CancelaLinea || paso == Paso::CancelaVacia) {
        stations::ActivaBotonesBusqueda(*this, false);
        ModoOperacion.clear();
        c.timer2->stop();
        MensajeAyuda = kAyudaReposo;
        ayudaCaption(MensajeAyuda);
        const int linea = cursor_.linea;
        cursor_.linea = antes.linea;
        lineas_->BloqueaCamposLinea(1);
        lineas_->DescargaLineasLista();
        lineas_->ColoreaFechaLinea(false, antes.linea);
        cursor_.linea = linea;
        fijaArrastre(1);
        NavegacionActiva = true;
        bases_->ficha->ultimoIndicativoRueda.clear();
    }
    switch (paso) {
    case Paso::CancelaVacia:
        qso::LimpiaDatosPais(*this);
        qso::LimpiaCuadroBandas(*this);
        if (!ReanudarCluster)
            muestraFicha(false);
        ActivaBotonesRuedas();
        pitido();
        if (ReanudarCluster) {
            // A line opened from a spot: back to the cluster panel, as the
            // cancel of such a line goes back, with the empty state to return to.
            clusterOn();
            return;
        }
        break;
    case Paso::CancelaLinea:
    case Paso::Mueve:
        lineas_->ColoreaFechaLinea(false, antes.linea);
        if (RedibujaTrasPaso(paso, antes, cursor_))
            lineas_->dibujaPagina();
        lineas_->ColoreaFechaLinea(true, cursor_.linea);
        muestraEstacionCursor();
        muestraFicha(true);
        if (paso == Paso::CancelaLinea)
            ActivaBotonesRuedas();
        break;
    default:
        pitido();
        break;
    }
    captionVerQsos();
    enfocaNumero();
}

// ---------------------------------------------------------------- new line

void FQsos::PreparaNuevoQso(qint64 numero)
{
    qso::ControlesRegistro &c = controles();
    aplicaBotones(PasoBotones::NuevaLinea);
    bases_->ficha->ultimoIndicativoRueda.clear();
    Municipios.olvida();
    qso::LimpiaCamposQso(*this);
    qso::LimpiaDatosPais(*this);
    qso::LimpiaCuadroBandas(*this);
    lineas_->DescargaLineasLista();

    valores_->ponSateliteNuevoQso();
    const EntornoNuevaLinea nueva{int(numero),
                                  HoraUtcRueda(ui::reloj().ahoraLocal(), sesion_.estacion.DiferenciaHoraUtc),
                                  sesion_.PropagacionActual,
                                  c.satelite[1]->text(),
                                  c.satelite[2]->text(),
                                  sesion_.BandaActual,
                                  sesion_.ModoActual,
                                  sesion_.RstPorDefecto,
                                  sesion_.estacion.IndicativoEstacionBase};
    for (const auto &[columna, texto] : TextosNuevaLinea(nueva))
        celdaActual(QLatin1String(columna))->setText(texto);

    muestraFicha(false);
    rejilla_->setVisible(true);
    lineas_->BloqueaCamposLinea(1);
    celdaActual(QStringLiteral("Indicativo"))->setBloqueoRaton(false);
    aplicaBotones(PasoBotones::LineaAbierta);
    MensajeAyuda = kAyudaAlta;
    ayudaCaption(MensajeAyuda);
    c.verBandasModos[0]->setEnabled(true);
    c.verBandasModos[1]->setEnabled(true);
    ModoOperacion = QStringLiteral("ALTA");
    AreaFoco = QStringLiteral("LINEAQSOS");
    c.timer2->start(15000);
    CampoActual = 4;
    stations::ActivaBotonesBusqueda(*this, true);
    celdaActual(QStringLiteral("Indicativo"))->setFocus();
    pulseEnter_->setVisible(true);
}

void FQsos::tickReloj()
{
    for (const auto &[columna, texto] :
         FechaHoraLinea(HoraUtcRueda(ui::reloj().ahoraLocal(), sesion_.estacion.DiferenciaHoraUtc)))
        celdaActual(QLatin1String(columna))->setText(texto);
}

bool FQsos::eventFilter(QObject *o, QEvent *e)
{
    if (o == panelVerQsos_ && e->type() == QEvent::MouseButtonPress) {
        list1_->setFocus();
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        if (auto *campo = qobject_cast<ui::CampoTexto *>(o); campo && campo->parent() == rejilla_) {
            const QString nombre = campo->objectName().section(QLatin1Char('_'), 0, 0);
            return teclaLinea(nombre, campo->objectName().section(QLatin1Char('_'), 1).toInt(),
                              static_cast<QKeyEvent *>(e));
        }
    }
    return qso::VentanaGeneral::eventFilter(o, e);
}

// The line boxes' keys: the number is never typed, Enter walks the line and
// on the callsign opens the record panel.
bool FQsos::teclaLinea(const QString &columna, int fila, QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    switch (TeclaDeLinea(columna, enter, !e->text().isEmpty())) {
    case TeclaLinea::Pitido:
        pitido();
        return true;
    case TeclaLinea::TecleaIndicativo:
        boton(Aceptar)->setEnabled(false);
        return false;
    case TeclaLinea::EnterIndicativo:
        boton(Aceptar)->setEnabled(false);
        enterIndicativo();
        return true;
    case TeclaLinea::Siguiente:
        celda(SiguienteEnter(columna), fila)->setFocus();
        return true;
    case TeclaLinea::Pasa:
        break;
    }
    return false;
}

void FQsos::saleLinea(const QString &columna, int fila)
{
    lineas_->saleLinea(columna, fila);
}

void FQsos::enterIndicativo()
{
    ui::CampoTexto *campo = celdaActual(QStringLiteral("Indicativo"));
    const QString indicativo = campo->text().trimmed();
    if (indicativo.isEmpty()) {
        pitido();
        return;
    }
    if (!EnEstado(ModoOperacion, "ALTA"))
        return;   // only a new line's callsign opens the record panel
    callsigns::CompruebaPrefijoCompartido(*bases_->paises, indicativo);
    for (const CajaDeLinea &d : CajasDeLinea())
        text1(d.caja)->setText(celdaActual(QLatin1String(d.columna))->text());
    text1(14)->setText(sesion_.PropagacionActual);
    text1(15)->setText(sesion_.QrpActual);
    text1(16)->setText(ConcursoUltimoQso);
    valores_->ponSituacionNuevoQso();
    valores_->ponSateliteNuevoQso();
    procesaIndicativoRueda(indicativo);
    QString base = indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    text2(stations::CampoIndicativo)->setText(base);
    boton(VerQsos)->setText(QStringLiteral("Contactos ") + indicativo);
    for (Boton b : {CtrlF1, ConfigurarCq})
        boton(b)->setEnabled(false);
    AbrePanelDatosQso();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CampoActual = CajaTrasIndicativo([this](int caja) { return text1(caja)->text(); });
    text1(CampoActual)->setFocus();
}

void FQsos::AbrePanelDatosQso()
{
    qso::ControlesRegistro &c = controles();
    c.clusterOn->setEnabled(false);
    if (sesion_.SituacionBase == QLatin1String("/P") && !c.textBase->text().trimmed().isEmpty())
        text1(1)->setText(QStringLiteral("/") + c.textBase->text().trimmed());
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameModo, c.frameBase, c.frameBanda, c.frameQsoVia})
        w->setVisible(false);
    rejilla_->setVisible(false);
    pulseEnter_->setVisible(false);
    AreaFoco = QStringLiteral("QSO");
    datosQsos()->setVisible(true);
    qso::AbreCajasEdicion(*this);
    for (Boton b : {Aceptar, Cancelar, VerQsos})
        boton(b)->setEnabled(true);
    NavegacionActiva = true;
    c.timer2->start(15000);
    CampoActual = 1;
    stations::ActivaBotonesBusqueda(*this, true);
}

// ---------------------------------------------------------------- cluster panel

void FQsos::creaPanelCluster()
{
    cluster_ = cluster::CreaPanelClusterVentana(*this, cluster::VentanaCluster::Ruedas, servicios_, sesion_,
                                                bases_->ficha.get(), &contexto(), *cat_, [this] {
                                                    boton(VerQsos)->setEnabled(true);
                                                    boton(VerQsos)->setText(QStringLiteral("Contactos ") +
                                                                            text2(0)->text());
                                                });
    connect(controles().clusterOn, &QPushButton::clicked, this, &FQsos::clusterOn);
    // ClusterOFF runs the cancel, which in state "CLUSTER" closes the panel.
    connect(controles().clusterOff, &QPushButton::clicked, this, &FQsos::cancelar);
}

// ---------------------------------------------------------------- accept

void FQsos::aceptar()
{
    if (EnEstado(ModoOperacion, "CLUSTER")) {
        if (llamada_->enCurso())
            llamada_->detener();
        clusterRuedas_.tomaSpot();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString estado = ModoOperacion;
    bool grabado = false;
    bool rechazado = false;   // a store refused: the QSO stays open as it was
    if (EnEstado(estado, "VER QSOS")) {
        comandos_.cierraVerQsos();
    } else if (EnEstado(estado, "QRT")) {
        comandos_.EliminaLineaQrt();
        captionVerQsos();
        NavegacionActiva = true;
        enfocaNumero();
    } else if (EnEstado(estado, "ALTA")) {
        grabado = GrabaQsoNuevo();
        rechazado = !grabado;
    } else if (EnEstado(estado, "MODIFICAR")) {
        GrabaQsoModificado();
        rechazado = EnEstado(ModoOperacion, "MODIFICAR");
        captionVerQsos();
    } else if (EnEstado(estado, "VERLIBRO")) {
        contexto().consultaLibro.close();
        ModoOperacion.clear();
        datosQsos()->setVisible(false);
        rejilla_->setVisible(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        NavegacionActiva = true;
        ActivaBotonesRuedas();
        enfocaNumero();
    } else if (valores_->acepta()) {
        // "DEFINIR BANDA", "DEFINIR MODO" and "CAMBIAR BASE" end in the panels.
    }
    valores_->ocultaListas();
    valores_->marcaOpciones();
    if (!rechazado)
        for (QPushButton *b : controles().verBandasModos)
            b->setEnabled(false);
    QApplication::restoreOverrideCursor();
    // A QSO taken from a spot is stored: the panel comes back (the store has
    // already opened the next new line).
    if (grabado && ReanudarCluster)
        clusterOn();
}

bool FQsos::GrabaQsoNuevo()
{
    if (!qso::AltaQso(*this, contexto(), *servicios_.avisos))
        return false;
    qso::ControlesRegistro &c = controles();
    lineas_->copiaCajasEnLinea(true);
    text1(19)->clear();
    c.operadorDig->clear();
    const int entrada = sesionRuedas_->lineas() + 1;
    lineas_->GuardaLineaSesion(entrada);
    cursor_.entrada = entrada;
    cursor_.lineaNueva = false;
    ModoOperacion.clear();
    NavegacionActiva = true;
    AreaFoco = QStringLiteral("LINEAQSOS");
    datosQsos()->setVisible(false);
    rejilla_->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lineas_->BloqueaCamposLinea(1);
    fijaArrastre(1);
    MensajeAyuda = kAyudaReposo;
    ayudaCaption(MensajeAyuda);
    c.timer2->stop();
    ActivaBotonesRuedas();
    stations::ActivaBotonesBusqueda(*this, false);
    KeyLineaQsos(Qt::Key_Down);
    captionVerQsos();
    // At the session's limit no line opened: the window rests on the stored
    // line, whose callsign takes no typing.
    if (cursor_.lineaNueva)
        celdaActual(QStringLiteral("Indicativo"))->setFocus();
    else
        enfocaNumero();
    return true;
}

void FQsos::GrabaQsoModificado()
{
    qso::ContextoRegistro &ctx = contexto();
    if (!qso::ModificaQso(*this, ctx, ctx.consultaLibro, *servicios_.avisos))
        return;
    lineas_->copiaCajasEnLinea(false);
    ctx.consultaLibro.close();
    ModoOperacion.clear();
    AreaFoco = QStringLiteral("LINEAQSOS");
    datosQsos()->setVisible(false);
    rejilla_->setVisible(true);
    lineas_->GuardaLineaSesion(cursor_.entrada);
    lineas_->BloqueaCamposLinea(1);
    fijaArrastre(1);
    NavegacionActiva = true;
    ActivaBotonesRuedas();
    stations::ActivaBotonesBusqueda(*this, false);
    enfocaNumero();
}

// ---------------------------------------------------------------- cancel

void FQsos::cancelar()
{
    if (llamada_->enCurso()) {
        llamada_->detener();
        return;
    }
    if (digital_ && digital::DetieneMacroDigital(*this))
        return;
    qso::ControlesRegistro &c = controles();
    valores_->ocultaListas();
    for (QPushButton *b : c.verBandasModos)
        b->setEnabled(false);
    // Whatever the line left held, the options show what the QSO gets.
    const auto alSalir = qScopeGuard([this] { valores_->marcaOpciones(); });
    const QString estado = ModoOperacion;
    if (consultaWeb_->enCurso()) {
        // Nothing of the abandoned look-up arrives after this; the window is
        // back in "ALTA" or "MODIFICAR" with the focus in its record box.
        consultaWeb_->cancela();
    } else if (valores_->cancela()) {
        // "DEFINIR BANDA", "DEFINIR MODO" and "CAMBIAR BASE" end in the panels.
    } else if (EnEstado(estado, "CLUSTER")) {
        clusterRuedas_.cierra();
    } else if (EnEstado(estado, "ALTA")) {
        text1(19)->clear();
        c.operadorDig->clear();
        datosQsos()->setVisible(false);
        rejilla_->setVisible(true);
        lineas_->BloqueaCamposLinea(1);
        fijaArrastre(1);
        // The voice CQ the record panel turned off comes back with the line.
        for (Boton b : {CtrlF1, ConfigurarCq})
            boton(b)->setEnabled(true);
        boton(Aceptar)->setEnabled(false);
        boton(Cancelar)->setEnabled(false);
        NavegacionActiva = true;
        bases_->ficha->ultimoIndicativoRueda.clear();
        // The QSO given up leaves nothing in the record panel: the line's
        // next Enter fills it afresh, as a new line does.
        qso::LimpiaCamposQso(*this);
        if (ReanudarCluster) {
            // A line opened from a spot stays open under the panel, which
            // comes back and keeps "ALTA" as the state to return to: the next
            // spot taken fills that same line.
            AreaFoco = QStringLiteral("LINEAQSOS");
            clusterOn();
            return;
        }
        if (!EnEstado(AreaFoco, "LINEAQSOS")) {
            // Back to the new line with the callsign still typed.
            qso::LimpiaCamposEstacion(*this);
            stations::ActivaBotonesBusqueda(*this, false);
            AreaFoco = QStringLiteral("LINEAQSOS");
            muestraFicha(false);
            boton(Cancelar)->setEnabled(true);
            // The record panel took the cluster switch away; the new line
            // has it, as when it opened.
            c.clusterOn->setEnabled(true);
            celdaActual(QStringLiteral("Indicativo"))->setBloqueoRaton(false);
            celdaActual(QStringLiteral("Indicativo"))->setFocus();
            pulseEnter_->setVisible(true);
            return;
        }
        KeyLineaQsos(Qt::Key_Up);
        enfocaNumero();
    } else if (EnEstado(estado, "MODIFICAR")) {
        text1(19)->clear();
        c.operadorDig->clear();
        stations::ActivaBotonesBusqueda(*this, false);
        contexto().consultaLibro.close();
        ModoOperacion.clear();
        lineas_->BloqueaCamposLinea(1);
        fijaArrastre(1);
        muestraEstacionCursor();
        NavegacionActiva = true;
        AreaFoco = QStringLiteral("LINEAQSOS");
        datosQsos()->setVisible(false);
        rejilla_->setVisible(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ActivaBotonesRuedas();
        enfocaNumero();
    } else if (EnEstado(estado, "QRT")) {
        ModoOperacion.clear();
        ActivaBotonesRuedas();
        NavegacionActiva = true;
        enfocaNumero();
    }
}

void FQsos::pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, stations::ContextoFicha &))
{
    const int campo = CampoActual;   // the walk over the station boxes moves it
    pulsa(*this, *bases_->ficha);
    CampoActual = campo;
    ColocaFoco();
}

// ---------------------------------------------------------------- call points

qso::ContextoRegistro &FQsos::contexto()
{
    return *bases_->contexto;
}

ui::CampoTexto *FQsos::celda(const QString &columna, int fila) const
{
    return rejilla_->celda(columna, fila);
}

void FQsos::procesaIndicativoRueda(const QString &indicativo)
{
    stations::ProcesaIndicativoRueda(indicativo, *this, *bases_->ficha);
}

void FQsos::muestraEstacionLinea(int fila, const QString &locator)
{
    const auto linea = [this, fila](const char *columna) { return celda(QLatin1String(columna), fila)->text(); };
    if (linea("Indicativo").isEmpty())
        return;
    const stations::LineaQso l{linea("Indicativo"), linea("Operador"), linea("Provincia"), linea("NumeroQso")};
    stations::MuestraEstacionLinea(l, locator, *this, *bases_->ficha, false);
}

// ---------------------------------------------------------------- closing

void FQsos::finClientes()
{
    close();
}

// Salir and the title bar's close box alike.
void FQsos::alCerrar()
{
    if (llamada_->enCurso())
        llamada_->detener();
    digital::DesconectaAlCerrar(*this, servicios_);
}

// ---------------------------------------------------------------- voice call

void FQsos::construyeVoz()
{
    voz_ = std::make_unique<keying::DispositivosVoz>(servicios_.dispositivoVoz, servicios_.relojVoz,
                                                     servicios_.pttVoz, sesion_.rutas.datos, servicios_.cat,
                                                     servicios_.avisos);
    keying::ServiciosLlamadaCq s = keying::ServiciosLlamadaVentana(
        sesion_, servicios_.avisos, [this]() -> callsigns::ContextoPaises & { return contexto().paises; });
    llamada_ = std::make_unique<keying::LlamadaCq>(keying::VentanaLlamada::Ruedas, voz_->dispositivo(), voz_->reloj(),
                                                   voz_->ptt(), std::move(s));
    connect(llamada_.get(), &keying::LlamadaCq::lectura, this,
            [this](bool enCurso) { boton(Cancelar)->setEnabled(!enCurso); });
    connect(llamada_.get(), &keying::LlamadaCq::pausa, this, [this] { boton(Cancelar)->setEnabled(true); });
    connect(llamada_.get(), &keying::LlamadaCq::detenida, this, &FQsos::detenidaVoz);
}

QWidget *abreFQsos(const shell::PeticionModulo &peticion, ServiciosFQsos servicios)
{
    return qso::AbreVentanaGeneral(peticion, QStringLiteral("No se puede abrir la ventana de Ruedas."), [&] {
        auto *w = new FQsos(peticion.sesion, std::move(servicios));
        w->resize(TamanoDisenoRuedas());
        return w;
    });
}

} // namespace nets
