#include "logbook/FLibroG.h"

#include "cluster/PanelCluster.h"
#include "cluster/PanelClusterVentana.h"
#include "digital/BotonesDigitales.h"
#include "digital/ControlesDigitales.h"
#include "digital/MemoriasVentana.h"
#include "digital/PanelDigitalGeneral.h"
#include "digital/SeleccionPalabra.h"
#include "geo/MapasRegistro.h"
#include "rig/PanelRig.h"
#include "platform/ui/Ventanas.h"

#include "labeldesign/AbreDisenadores.h"
#include "labelprint/AbreEtiquetas.h"
#include "logbook/PanelListado.h"
#include "logbook/BorradoQso.h"
#include "logbook/ConsultaVentana.h"
#include "logbook/DisposicionLibro.h"
#include "logbook/NuevoQsoLibro.h"
#include "logbook/QslLibro.h"

#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/ControlesRegistro.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/PanelOrdenar.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/EventosCajas.h"
#include "qso/FilaMenu.h"
#include "qso/Historial.h"
#include "qso/IndicativosEntrada.h"
#include "qso/PanelPaisVentana.h"
#include "qso/PanelesValores.h"
#include "qso/RegistroVentana.h"
#include "qso/SatelitesVentana.h"
#include "qso/SiguienteQso.h"

#include "callsigns/ContextoPaises.h"
#include "geo/ConfirmaPais.h"
#include "geo/DialogosPaisesVentana.h"
#include "shell/EstacionBase.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/EstadosWeb.h"
#include "stations/FichaVentana.h"
#include "stations/GuiaEstaciones.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace logbook {

namespace {

const QString kAyudaTeclas = QStringLiteral(
    " Utilize las teclas [Inicio] [Fin] [Re Pág] [Av Pág] [Flecha-Arriba] [Flecha-Abajo] para desplazarse");

bool es(const QString &estado, const char *valor) { return estado == QLatin1String(valor); }

} // namespace

FLibroG::FLibroG(shell::Sesion &sesion, ServiciosFLibroG servicios, QWidget *parent)
    : qso::VentanaGeneral(qso::TipoVentanaValores::Libro, sesion, parent), servicios_(servicios)
{
    preparaServicios(servicios_, [this] { return std::make_unique<geo::DialogosPaisesVentana>(this); });
    construye();

    // Load: the window builds itself before it shows.
    cargaComun();
    TipoEstadistica.enlaza(sesion_.TipoEstadistica);
    TipoEstadistica = 1;
    NavegacionActiva = false;
    FechaUltimoQso = ui::reloj().ahoraLocal().toString(QStringLiteral("dd-MM-yyyy"));
    AreaFoco = QStringLiteral("QSO");
    abreBasesLibro();
    qso::CargaLineasCluster(*this, sesion_.lineasCluster);
    creaPanelCluster();
    qso::AjustaLongitudCamposQso(0, *this, *contexto_);
    qso::AjustaLongitudCamposEstacion(0, *this, bases_->definicionEstaciones);
    fijaArrastre(1);
    creaPanelesValores();
    conecta();
    CompactaLibro(*this);
    terminaCarga();
    activacion_->sigueModales();
}

// ---------------------------------------------------------------- building

void FLibroG::construye()
{
    qso::ControlesRegistro &c = controles();
    const auto [menu, filaMenu] = qso::CreaFilaMenu(*this, kMenuLibro, kTeclasMenuLibro, [&c](int i) {
        return i == Aceptar ? c.aceptar : i == Cancelar ? c.cancelar : nullptr;
    }, botones_);
    for (int i = 0; i < kBotones; ++i)
        filaMenu->addWidget(botones_[size_t(i)], i / 8, i % 8);

    // The QSO defaults share their place with the station panel.
    zonaValores_ = new QWidget(this);
    auto *valores = new QGridLayout(zonaValores_);
    valores->setContentsMargins(0, 0, 0, 0);
    valores->setSpacing(3);
    valores->addWidget(c.frameBanda, 0, 0, 2, 1);
    valores->addWidget(c.frameDefBanda, 0, 0, 2, 1);   // in the band frame's place while defining
    valores->addWidget(c.frameModo, 0, 1, 2, 1);
    valores->addWidget(c.frameDefModo, 0, 1, 2, 1);
    valores->addWidget(c.frameBase, 0, 2, 2, 1);
    valores->addWidget(c.frameQsoVia, 0, 3, 2, 1);
    frameEstaciones()->installEventFilter(this);

    selectores_ = stations::CreaSelectoresMunicipio(*this, sesion_, servicios_.eligeMunicipio);

    const qso::PanelOrdenar orden = qso::CreaPanelOrdenar(
        this,
        QStringLiteral("Seleccione el concepto por el que serán ordenados los contactos. Por defecto se ordenan por "
                       "número de QSO"),
        QStringLiteral("&Aceptar"));
    panelOrdenar_ = orden.panel;
    comboOrdenar_ = orden.combo;
    continuar_ = orden.continuar;

    selTipoQsl_ = new QFrame(this);
    selTipoQsl_->setObjectName(QStringLiteral("SelTipoQsl"));
    selTipoQsl_->setFrameShape(QFrame::StyledPanel);
    auto *tipoQsl = new QVBoxLayout(selTipoQsl_);
    list1_ = new QListWidget(selTipoQsl_);
    list1_->setObjectName(QStringLiteral("List1"));
    tipoQsl->addWidget(list1_);
    selTipoQsl_->setVisible(false);
    CargaOpcionesQsl();

    tituloEstadistica()->setText(QStringLiteral("Estadísticas"));
    numEstaciones_ = new QLabel(this);
    numEstaciones_->setObjectName(QStringLiteral("NumEstaciones"));
    libro()->setVisible(false);
    frameCluster()->setVisible(false);

    // Beside the record panel the country panel over the statistics (or the
    // cluster, or the digital text); the rig panel goes beside the QSO
    // defaults below.
    QGridLayout *derecha = creaColumnaPais(servicios_.cat, [this] { FocoTrasBotonCat(); });
    derecha->addWidget(c.panelCluster, 1, 0, 1, 2);
    if ((digital_ = digital::CreaPanelDigitalGeneral(*this, servicios_, boton(Estadistica))))
        derecha->addWidget(digital_->PanelDigital, 1, 0, 1, 2);
    derecha->setRowStretch(2, 1);

    // The station card and the QSO defaults take turns in one place: while
    // one is shown before the other hides, the window does not grow.
    auto *zona = new QVBoxLayout;
    zona->setSpacing(3);
    auto *turnos = new QGridLayout;
    turnos->setContentsMargins(0, 0, 0, 0);
    turnos->addWidget(frameEstaciones(), 0, 0);
    turnos->addWidget(zonaValores_, 0, 0);
    zona->addLayout(turnos);
    zona->addWidget(panelOrdenar_);
    zona->addWidget(selTipoQsl_);
    EnlacesListado enlaces;
    enlaces.contexto = [this]() -> qso::ContextoRegistro & { return *contexto_; };
    enlaces.prefijoIndicativo = [this](const QString &indicativo) {
        QString prefijo, distrito;
        if (paises_ && paises_->abierto())
            qso::ObtienePrefijoIndicativo(*paises_->basePaises, indicativo, prefijo, distrito);
        return prefijo;
    };
    enlaces.basePaises = [this]() -> db::Database * {
        return paises_ && paises_->abierto() ? &*paises_->basePaises : nullptr;
    };
    enlaces.activaBotones = [this] { ActivaBotonesLibro(); };
    enlaces.desactivaBotones = [this] { DesactivaBotonesLibro(); };
    enlaces.activaMapas = [this] { activaMapas(); };
    panelListado_ = new PanelListado(*this, sesion_, *servicios_.avisos, std::move(enlaces), this);
    zona->addWidget(panelListado_);

    // The QSO count in the menu's free place, after "Fijar ==>".
    filaMenu->addWidget(numEstaciones_, kBotones / 8, kBotones % 8);

    auto *principal = new QGridLayout(this);
    principal->setContentsMargins(5, 3, 5, 3);
    principal->setSpacing(2);
    principal->addWidget(menu, 0, 0, 1, 2);
    principal->addWidget(datosQsos(), 1, 0);
    principal->addLayout(derecha, 1, 1);
    principal->addLayout(zona, 2, 0);
    principal->addWidget(panelRig(), 2, 1, Qt::AlignTop);
    principal->addWidget(c.frameLista, 3, 0, 1, 2);
    principal->setColumnStretch(0, 3);
    principal->setColumnStretch(1, 2);
    principal->setRowStretch(4, 1);
    frameEstaciones()->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(menu), static_cast<QWidget *>(datosQsos()),
                       static_cast<QWidget *>(frameEstaciones()), static_cast<QWidget *>(c.panelEstadistica)})
        qso::BotonesAjustados(w);
    apagaSinVentana();
}

void FLibroG::conecta()
{
    qso::ControlesRegistro &c = controles();
    eventosCajas_ = new qso::EventosCajas(*this, *contexto_);
    vistaPrevia_ = new qso::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return teclaVentana(e); });

    const std::pair<Boton, void (FLibroG::*)()> acciones[] = {
        {AltaReg, &FLibroG::altaReg}, {Aceptar, &FLibroG::aceptar}, {Cancelar, &FLibroG::cancelar},
        {FinClientes, &FLibroG::finClientes}, {ConsultaReg, &FLibroG::consultaReg},
        {ModificarReg, &FLibroG::modificarReg}, {BorrarReg, &FLibroG::borrarReg}, {Qsl, &FLibroG::qsl},
        {RecibirQsl, &FLibroG::recibirQsl}, {Amplia, &FLibroG::amplia}, {Ordenar, &FLibroG::ordenar}};
    for (const auto &[b, accion] : acciones)
        connect(boton(b), &QPushButton::clicked, this, accion);
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, boton(FinClientes));
    conectaEstadistica(boton(Estadistica), digital_ ? digital_->PanelDigital : nullptr);
    connect(continuar_, &QPushButton::clicked, this, &FLibroG::continuarOrden);
    connect(boton(Listar), &QPushButton::clicked, panelListado_, &PanelListado::abre);
    if (digital_) {
        conectaDigital();
    } else {
        for (Boton b : {CatBoton49, ModosDigitales})
            connect(boton(b), &QPushButton::clicked, this, &FLibroG::noDisponible);
    }
    connect(c.clusterOn, &QPushButton::clicked, this, &FLibroG::clusterOn);
    // ClusterOFF runs the cancel, which in state "CLUSTER" closes the panel.
    connect(c.clusterOff, &QPushButton::clicked, this, &FLibroG::cancelar);
    connect(c.mapas, &QPushButton::clicked, this, &FLibroG::mapas);
    // Direccion (F10): the address label of the card the last look-up found.
    connect(c.direccion, &QPushButton::clicked, this, [this] {
        if (guia_)
            etiquetas::muestraImetidir(sesion_, guia_->tabla(), this, etiquetas::serviciosEtiquetas(sesion_));
    });
    // DatosVextrel only follows the others' enabled state: it has no source here.
    connect(baseLocal(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaBaseLocal); });
    connect(callBook(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaCallBook); });
    connect(hamCall(), &QPushButton::clicked, this, [this] { pulsaFuente(stations::PulsaHamCall); });
    stations::GanchosConsultaWeb web;
    web.ventana = stations::VentanaWeb::Libro;
    web.libro = [this]() -> db::Database * { return contexto_ && contexto_->baseLibro ? &*contexto_->baseLibro : nullptr; };
    web.inicio = [this] { botonesConsultaWeb(true, es(ModoOperacion, "DatosWeb3")); };
    web.fin = [this](const QString &estado) {
        activaMapas();
        botonesConsultaWeb(false, es(estado, "DatosWeb3"));
        focoTrasFicha();
    };
    web.foco = [this] { focoTrasFicha(); };
    consultaWeb_ = new stations::ConsultaWebVentana(*this, *ficha_, *servicios_.avisos, std::move(web));
    activaMapas();
    connect(c.timer2, &QTimer::timeout, this, &FLibroG::tickReloj);

    qso::ConectaCombosTransverter(*this, sesion_.rutas.RutaLibro, *servicios_.avisos);

    // The window's own additions to the entry-box events.
    for (int i = 0; i < kCajasQso; ++i) {
        connect(text1(i), &ui::CampoTexto::focoRecibido, this, [this, i] {
            if (es(ModoOperacion, "ALTA") || es(ModoOperacion, "MODIFICAR"))
                aplicaFila(EnCajaIndicativo(i == 4));
        });
    }

    instalaAyudas();
}

void FLibroG::abreBasesLibro()
{
    bases_ = std::make_unique<stations::BasesVentana>(*this, sesion_, *servicios_.avisos, servicios_.dialogos,
                                                    servicios_.callBook, servicios_.hamCall);
    paises_ = bases_->paises.get();
    contexto_ = bases_->contexto.get();
    guia_ = bases_->guia.get();
    ficha_ = bases_->ficha.get();
}

void FLibroG::creaPanelCluster()
{
    cluster_ = cluster::CreaPanelClusterVentana(*this, cluster::VentanaCluster::Libro, servicios_, sesion_, ficha_,
                                                contexto_, *cat_);
}

void FLibroG::creaPanelesValores()
{
    qso::GanchosValores g;
    g.tipo = qso::TipoVentanaValores::Libro;
    g.altaReg = boton(AltaReg);
    g.finClientes = boton(FinClientes);
    g.activaBotones = [this] { ActivaBotonesLibro(); };
    g.desactivaBotones = [this] { DesactivaBotonesLibro(); };
    g.filaResaltada = [this]() -> QWidget * {
        const qso::CuadriculaQsos &lista = *controles().frameLista;
        return lista.celda(QStringLiteral("NumeroQso"), lista.FilaActual);
    };
    g.panelesCambioBase = [this](bool activos) { aplicaFila(PanelesCambioBase(activos)); };
    valores_ = new qso::PanelesValores(*this, *contexto_, *servicios_.avisos, std::move(g));
    valores_->carga();
    qso::CargaCombosTransverter(*this, valores_->tablaBanda().indiceTransverterDe,
                                valores_->tablaBanda().indiceTransverterA);
}

// ---------------------------------------------------------------- activation

void FLibroG::activacion(bool primera)
{
    sesion_.PermitirSalida = false;
    if (primera)
        primeraActivacion();
    else
        refrescaEnvioQsl();
    ColocaFoco();
    cluster_->SpotsAutomaticos = SpotsAutomaticosGuardado;
}

// Back from a modal window of ours (the address label, the QSL dialog …):
// the focus goes where the state puts it, as on any later activation. The
// automatic-spots flag stays as it is: only the maps window and the rig
// buttons save it before they take it away.
void FLibroG::vueltaDeModal()
{
    refrescaEnvioQsl();
    ColocaFoco();
}

void FLibroG::primeraActivacion()
{
    ModoOperacion.clear();
    numEstaciones_->clear();
    qso::CuadriculaQsos &g = *controles().frameLista;
    g.TotalRegistrosLista = 0;
    g.PosicionLista = 0;
    nuevoQsoLimpio();
    DesactivaBotonesLibro();
    ActivaBotonesLibro();
    valores_->primeraActivacion();
    boton(AltaReg)->setFocus();
    CargaComboOrdenar();
    cat_->conecta();
    if (digital_)
        digital::CargaConfiguracionDigital(*this);
}

// The digital panel's hooks: those shared with the nets window, the line the
// memories read, the word pick and the band from the rig.
void FLibroG::conectaDigital()
{
    digital::EnlazaPanelDigitalGeneral(*this, paises_, boton(ModosDigitales));
    digital::ControlesDigitales &d = *digital_;
    d.filaActual = [this] { return controles().frameLista->FilaActual; };
    d.rxDigital = [this](QTextEdit *caja) {
        digital::AccionesPalabra a;
        a.colocaFoco = [this] { ColocaFoco(); };
        a.clusterVisible = [this] { return es(ModoOperacion, "CLUSTER"); };
        a.cancelar = [this] { cancelar(); };
        a.altaReg = [this] { altaReg(); };
        a.enterIndicativo = [this] { qso::TeclaCampoQso(4, 13, *this, *contexto_); };
        a.bandaDesdeRig = [this] { seleccionaBandaRig(); };
        digital::RxDigitalFLibroG(*this, caja, a);
    };
}

void FLibroG::CargaComboOrdenar()
{
    comboOrdenar_->clear();
    for (const db::FieldInfo &f : contexto_->definicionLibroGuardia)
        comboOrdenar_->addItem(f.name);
    comboOrdenar_->setCurrentIndex(0);
}

// ---------------------------------------------------------------- button sets and panels

// The two digital keys follow the modem: on only while it is connected.
void FLibroG::apagaSinVentana()
{
    for (QPushButton *b : {boton(ModosDigitales), boton(CatBoton49)})
        b->setEnabled(false);
    // The key that shows the modem panel is on while the modem is connected.
    boton(ModosDigitales)->setEnabled(digital_ && digital_->modemConectado());
    // The pause key is the digital panel's button 49: on while the modem is.
    if (digital_)
        boton(CatBoton49)->setEnabled(digital_->CatBoton(digital::ControlesDigitales::kFijar).habilitado);
}

void FLibroG::ponBotones(const BotonesLibro &botones, bool encendidos)
{
    for (int b = 0; b < kBotones; ++b)
        if (botones.test(size_t(b)))
            boton(Boton(b))->setEnabled(encendidos);
}

void FLibroG::ActivaBotonesLibro()
{
    aplicaFila(*qso::FilaDe(TablaEstadosLibro(controles().frameLista->TotalRegistrosLista != 0), QString()));
    apagaSinVentana();
    // A hover hint of the state that ended says nothing now.
    ayudaCaption(MensajeAyuda);
    // Back at rest: the options show what the next QSO gets.
    if (valores_)
        valores_->marcaOpciones();
}

// The start of the state ModoOperacion names: its row of the state table.
void FLibroG::entraEnEstado()
{
    const qso::TablaEstados tabla = TablaEstadosLibro(controles().frameLista->TotalRegistrosLista != 0);
    if (const qso::FilaEstado *f = qso::FilaDe(tabla, ModoOperacion))
        aplicaFila(*f);
    apagaSinVentana();
    ayudaCaption(MensajeAyuda);
}

void FLibroG::DesactivaBotonesLibro()
{
    ponBotones(BotonesApagables(), false);
    qso::ControlesRegistro &c = controles();
    for (QWidget *w : std::initializer_list<QWidget *>{c.direccion, c.option3D3[4], c.clusterOn})
        w->setEnabled(false);
}

void FLibroG::LimpiaPanelesQso()
{
    qso::LimpiaCamposQso(*this);
    qso::LimpiaDatosPais(*this);
    qso::LimpiaCuadroBandas(*this);
}

void FLibroG::MuestraTotalQsos()
{
    numEstaciones_->setText(QStringLiteral(" %1 Qso").arg(controles().frameLista->TotalRegistrosLista));
}

void FLibroG::muestra(VistaPaneles vista)
{
    qso::ControlesRegistro &c = controles();
    const std::initializer_list<QWidget *> paneles[] = {   // in PanelLibro order
        {c.frameBase, c.frameModo, c.frameBanda, c.frameQsoVia}, {frameEstaciones()}, {datosQsos()},
        {c.panelCluster}, {c.panelEstadistica}, {selTipoQsl_}, {zonaValores_}};
    for (const CambioPanel &cambio : vista)
        for (QWidget *w : paneles[size_t(cambio.panel)])
            w->setVisible(cambio.visible);
}

void FLibroG::enfocaFila()
{
    qso::CuadriculaQsos &g = *controles().frameLista;
    if (ui::CampoTexto *celda = g.celda(QStringLiteral("NumeroQso"), g.FilaActual))
        celda->setFocus();
}

void FLibroG::enfoca(DestinoFoco destino, bool siPuede)
{
    QWidget *w = nullptr;
    switch (destino) {
    case DestinoFoco::Ninguno: return;
    case DestinoFoco::AltaReg: w = boton(AltaReg); break;
    case DestinoFoco::Aceptar: w = boton(Aceptar); break;
    case DestinoFoco::Caja: w = text1(CampoActual); break;
    case DestinoFoco::Fila: enfocaFila(); return;
    case DestinoFoco::ListaCluster: w = listaCluster(); break;
    }
    if (siPuede)
        enfocaSiPuede(w);
    else
        w->setFocus();
}

void FLibroG::ColocaFoco()
{
    valores_->ocultaListas();
    enfoca(FocoEnReposo(AreaFoco, ModoOperacion, CampoActual >= 0 && CampoActual < kCajasQso));
}

void FLibroG::FocoTrasBotonCat()
{
    enfoca(FocoTrasRig(ModoOperacion, CampoActual >= 0 && CampoActual < kCajasQso), true);
}

// ---------------------------------------------------------------- keys

bool FLibroG::teclaVentana(QKeyEvent *e)
{
    const int tecla = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // A key while a digital memory goes out only stops it.
    if (digital_ && digital::DetieneMacroDigital(*this))
        return true;
    if (mods == Qt::AltModifier && digital_ && digital::TeclaAccesoDigital(*this, tecla))
        return true;
    if (mods == Qt::AltModifier) {
        teclaAlt(tecla, false);
        return true;
    }
    if (mods == Qt::NoModifier) {
        if (teclaFuncion(tecla, {{Qt::Key_F1, boton(AltaReg)}, {Qt::Key_F2, boton(ConsultaReg)},
                                 {Qt::Key_F3, boton(ModificarReg)}, {Qt::Key_F4, boton(BorrarReg)},
                                 {Qt::Key_F5, boton(Qsl)}, {Qt::Key_F6, boton(RecibirQsl)},
                                 {Qt::Key_F7, boton(Amplia)}, {Qt::Key_F8, boton(Listar)},
                                 {Qt::Key_F9, boton(Ordenar)}, {Qt::Key_F12, boton(Aceptar)},
                                 {Qt::Key_Escape, boton(Cancelar)}}))
            return true;
        if (tecla == Qt::Key_F12 && panelOrdenar_->isVisible() && pulsa(continuar_))
            return true;
    }
    if (esTabulador(tecla))
        return true;
    if (NavegacionActiva && es(AreaFoco, "QSO")) {
        int caja = CampoActual;
        return qso::FlechaCampoQso(tecla, *this, *contexto_, caja);
    }
    if (NavegacionActiva && es(AreaFoco, "CONTACTOS")) {
        qso::NavegaHistorial(tecla, *this, *contexto_, *servicios_.avisos);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- new QSO

void FLibroG::altaReg()
{
    // A book that cannot number the QSO is refused before the window changes.
    const qint64 numero = qso::SiguienteNumeroQso(*contexto_);
    qso::ControlesRegistro &c = controles();
    qso::CuadriculaQsos &g = *c.frameLista;
    ModoOperacion = QStringLiteral("ALTA");
    qso::MarcaLineaHistorial(false, g.FilaActual, *this);
    numEstaciones_->clear();
    MensajeAyuda = QStringLiteral("Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");

    qso::AbreCajasEdicion(*this);

    qso::LimpiaHistorial(*this);
    LimpiaPanelesQso();
    qso::LimpiaCamposEstacion(*this);

    entraEnEstado();
    g.TotalRegistrosLista = 0;
    g.PosicionLista = 0;
    if (datosQsos()->isHidden()) {
        AreaFoco = QStringLiteral("QSO");
        datosQsos()->setVisible(true);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    text1(0)->setText(QString::number(numero));
    const NuevoQso nuevo = ValoresNuevoQso(
        {ui::reloj().ahoraLocal(), sesion_.estacion.DiferenciaHoraUtc, FechaUltimoQso, RelojActivo, sesion_.BandaActual,
         sesion_.ModoActual, sesion_.RstPorDefecto, sesion_.PropagacionActual, sesion_.QrpActual,
         sesion_.estacion.IndicativoEstacionBase, FechaEnvioQslUltimoQso, ConcursoUltimoQso});
    for (const auto &[caja, valor] : nuevo.cajas)
        text1(caja)->setText(valor);
    RelojActivo = nuevo.relojActivo;
    if (nuevo.arrancaReloj)
        c.timer2->start(15000);
    valores_->ponSituacionNuevoQso();
    valores_->ponSateliteNuevoQso();
    muestra(vistas::Selectores);
    valores_->activaVerBandasModos(true);
    NavegacionActiva = true;
    ficha_->ultimoIndicativoRueda.clear();
    CampoActual = nuevo.foco;
    text1(nuevo.foco)->setFocus();
}

void FLibroG::tickReloj()
{
    const auto [fecha, hora] = FechaHoraUtc(ui::reloj().ahoraLocal(), sesion_.estacion.DiferenciaHoraUtc);
    text1(2)->setText(fecha);
    text1(3)->setText(hora);
}

void FLibroG::grabaQsoNuevo()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!qso::AltaQso(*this, *contexto_, *servicios_.avisos))
        return;
    qso::ControlesRegistro &c = controles();
    text1(19)->clear();
    c.operadorDig->clear();
    NavegacionActiva = false;
    fijaArrastre(1);
    muestra(vistas::Selectores);
    c.timer2->stop();
    MensajeAyuda.clear();
    ActivaBotonesLibro();
    ModoOperacion = QStringLiteral("QSL");
    boton(Qsl)->setEnabled(true);
    boton(AltaReg)->setFocus();
    if (AltaDesdeSpot)
        clusterOn();
}

// Every commit and every cancel closes the band, mode and award pick lists
// and switches their buttons off: what the window then shows is no entry
// to pick into. Entering a box of a QSO being edited gives them back.
void FLibroG::cierraListasBandaModo()
{
    valores_->ocultaListas();
    valores_->activaVerBandasModos(false);
}

// ---------------------------------------------------------------- commit

void FLibroG::aceptar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    activaMapas();
    const QString estado = ModoOperacion;
    if (es(estado, "ALTA")) {
        grabaQsoNuevo();
    } else if (es(estado, "VER MAS DATOS")) {
        datosQsos()->setVisible(false);
        ActivaBotonesLibro();
        NavegacionActiva = true;
        ModoOperacion = QStringLiteral("CONSULTA");
        enfocaFila();
    } else if (valores_->acepta()) {
        // "CAMBIAR BASE", "DEFINIR BANDA" and "DEFINIR MODO" end in the panels.
    } else if (es(estado, "CLUSTER")) {
        if (!listaCluster()->currentItem() || !listaCluster()->currentItem()->isSelected()) {
            QApplication::restoreOverrideCursor();
            servicios_.avisos->mensaje(QStringLiteral("No hay ningún DX seleccionado"), QStringLiteral("ERROR"),
                                       ui::Icono::Error);
            boton(Aceptar)->setFocus();
            return;
        }
        tomaSpot();
    } else if (es(estado, "CONSULTA") || es(estado, "MODIFICAR")) {
        if (es(estado, "CONSULTA"))
            ejecutaConsulta();
        else
            grabaQsoModificado();
        nuevoQsoLimpio();   // whatever the outcome
    } else if (es(estado, "BORRAR")) {
        borraQso();
    } else if (es(estado, "ENVIAR QSL")) {
        seleccionaQslEnvio();
    } else if (PanelListado::esEstadoListado(estado)) {
        panelListado_->acepta();
    } else if (stations::EsEstadoConsultaWeb(estado)) {
        // Aceptar is off while a web look-up runs: nothing is committed until it ends.
    }
    cierraListasBandaModo();
    valores_->marcaOpciones();
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- cancel

void FLibroG::cancelar()
{
    cierraListasBandaModo();
    activaMapas();
    if (digital_ && digital::DetieneMacroDigital(*this))
        return;
    qso::ControlesRegistro &c = controles();
    qso::CuadriculaQsos &g = *c.frameLista;
    const QString estado = ModoOperacion;
    if (valores_->cancela()) {
        // "DEFINIR BANDA", "DEFINIR MODO" and "CAMBIAR BASE" end in the panels.
    } else if (es(estado, "ALTA")) {
        cancelaAlta();
    } else if (es(estado, "CONSULTA") || estado.isEmpty()) {
        cancelaConsulta();
    } else if (es(estado, "MODIFICAR")) {
        text1(19)->clear();
        c.operadorDig->clear();
        MensajeAyuda = kAyudaTeclas;
        AreaFoco = QStringLiteral("CONTACTOS");
        datosQsos()->setVisible(false);
        qso::MarcaLineaHistorial(true, g.FilaActual, *this);
        fijaArrastre(1);
        nuevoQsoLimpio();
        ActivaBotonesLibro();
        ModoOperacion.clear();
        enfocaFila();
    } else if (es(estado, "BORRAR") || es(estado, "ENVIAR QSL")) {
        if (es(estado, "BORRAR")) {
            MensajeAyuda = kAyudaTeclas;
            datosQsos()->setVisible(false);
            MuestraTotalQsos();
        } else {
            muestra(vistas::FinTipoQsl);
        }
        ActivaBotonesLibro();
        NavegacionActiva = true;
        ModoOperacion.clear();
        enfocaFila();
    } else if (PanelListado::esEstadoListado(estado)) {
        panelListado_->cancela();
    } else if (es(estado, "CLUSTER")) {
        cluster_->cierra();
        AltaDesdeSpot = false;
        ModoOperacion.clear();
        c.clusterOff->setEnabled(false);
        qso::LimpiaCamposEstacion(*this);
        LimpiaPanelesQso();
        AreaFoco = QStringLiteral("QSO");
        muestra(vistas::FinCluster);
        ActivaBotonesLibro();
        boton(AltaReg)->setFocus();
    } else if (stations::EsEstadoConsultaWeb(estado)) {
        // Nothing of the abandoned look-up arrives after this.
        consultaWeb_->cancela();
    }
    // Whatever the QSO left held, the options show what the QSO gets.
    valores_->marcaOpciones();
}

void FLibroG::cancelaAlta()
{
    qso::ControlesRegistro &c = controles();
    text1(19)->clear();
    c.operadorDig->clear();
    ModoOperacion.clear();
    numEstaciones_->clear();
    MensajeAyuda.clear();
    LimpiaPanelesQso();
    NavegacionActiva = false;
    fijaArrastre(1);
    c.timer2->stop();
    nuevoQsoLimpio();
    muestra(vistas::Selectores);
    qso::LimpiaCamposEstacion(*this);
    ActivaBotonesLibro();
    boton(AltaReg)->setFocus();
    if (AltaDesdeSpot)
        clusterOn();
}

void FLibroG::cancelaConsulta()
{
    qso::ControlesRegistro &c = controles();
    qso::CuadriculaQsos &g = *c.frameLista;
    ModoOperacion.clear();
    numEstaciones_->clear();
    MensajeAyuda.clear();   // no list left to move through
    DesactivaBotonesLibro();
    g.TotalRegistrosLista = 0;
    qso::MarcaLineaHistorial(false, g.FilaActual, *this);
    qso::LimpiaHistorial(*this);
    LimpiaPanelesQso();
    qso::LimpiaCamposEstacion(*this);
    NavegacionActiva = false;
    qso::FijaArrastreCamposQso(1, *this);
    muestra(vistas::Selectores);
    datosQsos()->setVisible(true);
    AreaFoco = QStringLiteral("QSO");
    nuevoQsoLimpio();
    ActivaBotonesLibro();
    qso::AjustaLongitudCamposQso(0, *this, *contexto_);
    boton(AltaReg)->setFocus();
}

// ---------------------------------------------------------------- QSO defaults

void FLibroG::activaMapas()
{
    controles().mapas->setEnabled(bool(servicios_.abreMapas));
}

void FLibroG::mapas()
{
    if (!servicios_.abreMapas)
        return;
    // No spot takes the window over while it is hidden; the activation on
    // return gives the flag back.
    SpotsAutomaticosGuardado = cluster_->SpotsAutomaticos;
    cluster_->SpotsAutomaticos = false;
    muestraMapas(geo::PreparaDatosMapa(geo::VentanaMapaLibro(*this, contexto_->consultaLibro),
                                       sesion_.estacion.IndicativoEstacionBase));
}

// ---------------------------------------------------------------- station card sources

void FLibroG::pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, stations::ContextoFicha &))
{
    const int campo = CampoActual;   // the walk over the station boxes moves it
    try {
        pulsa(*this, *ficha_);
    } catch (const db::Error &e) {
        servicios_.avisos->mensaje(QStringLiteral("No se han podido leer los datos de la estación.\n\n") + e.message(),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
    }
    CampoActual = campo;
    focoTrasFicha();
}

// ClusterON: the panel in the place of the record panel, the cluster client
// found or started, and the newest spot (or, after a QSO taken from a spot,
// that spot) shown.
void FLibroG::clusterOn()
{
    DesactivaBotonesLibro();
    cluster_->ponInterruptores();
    cluster_->aseguraCliente();
    cluster_->SpotsAutomaticos = true;
    muestra(vistas::Cluster);
    ModoOperacion = QStringLiteral("CLUSTER");
    AreaFoco = QStringLiteral("CLUSTER");
    entraEnEstado();
    stations::RestauraBotonesBusqueda(*this);
    cluster_->muestraAlAbrir(AltaDesdeSpot);
    boton(Aceptar)->setFocus();
}

// The commit in state "CLUSTER" with a spot selected: a new QSO filled from it.
void FLibroG::tomaSpot()
{
    qso::ControlesRegistro &c = controles();
    cluster_->SpotsAutomaticos = false;
    AltaDesdeSpot = true;
    muestra(vistas::SpotTomado);
    c.clusterOff->setEnabled(false);
    AreaFoco = QStringLiteral("QSO");
    altaReg();
    const cluster::PanelCluster &p = *cluster_;
    for (const auto &[caja, valor] : CajasDesdeSpot({p.IndicativoSpot, p.BandaSpot, p.ModoSpot, p.RstSpot}))
        ponCaja(caja, valor);
    // The callsign processed as if typed: the box's own Enter, run here.
    CampoActual = 4;
    text1(4)->setFocus();
    qso::TeclaCampoQso(4, 13, *this, *contexto_);
}

void FLibroG::botonesConsultaWeb(bool enCurso, bool tercera)
{
    if (tercera) {
        if (enCurso)
            DesactivaBotonesLibro();
        else
            ActivaBotonesLibro();
        boton(Cancelar)->setEnabled(true);
    } else {
        boton(Estadistica)->setEnabled(!enCurso);
        boton(Aceptar)->setEnabled(!enCurso);
    }
}

void FLibroG::focoTrasFicha()
{
    enfoca(FocoTrasFicha(AreaFoco, ModoOperacion, CampoActual >= 0 && CampoActual < kCajasQso));
}

void FLibroG::avisaFalloConsulta(const db::Error &e)
{
    servicios_.avisos->mensaje(QStringLiteral("No se ha podido consultar el Libro de Guardia.\n\n") + e.message(),
                               QStringLiteral("ERROR"), ui::Icono::Error);
}

void FLibroG::nuevoQsoLimpio()
{
    RelojActivo = true;
    FechaEnvioQslUltimoQso.clear();
    ConcursoUltimoQso.clear();
}

void FLibroG::noDisponible()
{
    servicios_.avisos->mensaje(QStringLiteral("Esta opción aún no está disponible."), QString(),
                               ui::Icono::Informacion);
    ColocaFoco();
}

// ---------------------------------------------------------------- query, order and browse

void FLibroG::consultaReg()
{
    qso::CuadriculaQsos &g = *controles().frameLista;
    ModoOperacion = QStringLiteral("CONSULTA");
    qso::MarcaLineaHistorial(false, g.FilaActual, *this);
    numEstaciones_->clear();
    qso::FijaArrastreCamposQso(0, *this);
    entraEnEstado();
    LimpiaPanelesQso();
    qso::AjustaLongitudCamposQso(2, *this, *contexto_);
    muestra(vistas::Selectores);
    datosQsos()->setVisible(true);
    g.TotalRegistrosLista = 0;
    g.PosicionLista = 0;
    NavegacionActiva = true;
    AreaFoco = QStringLiteral("QSO");
    CampoActual = 4;
    text1(4)->setFocus();
}

void FLibroG::ejecutaConsulta()
{
    numEstaciones_->clear();
    for (QVariant &valor : contexto_->campos)
        valor = QString();
    qso::LeeCajasEnCampos(*this, *contexto_);
    int caja = 4;
    ResultadoConsulta r = ResultadoConsulta::Rechazada;
    try {
        r = EjecutaConsultaLibro(*contexto_, *servicios_.avisos, SqlConsultaLibro, caja);
    } catch (const db::Error &e) {
        avisaFalloConsulta(e);
    }
    if (r != ResultadoConsulta::ConQsos) {
        // The state stays "CONSULTA" with the criteria in the boxes.
        if (r == ResultadoConsulta::SinQsos) {
            MuestraIndicativoConsultado(*this, *contexto_, *paises_, *ficha_, *servicios_.avisos);
            caja = 4;
        }
        CampoActual = caja;
        text1(caja)->setFocus();
        return;
    }
    qso::CuadriculaQsos &g = *controles().frameLista;
    AreaFoco = QStringLiteral("CONTACTOS");
    MensajeAyuda = kAyudaTeclas;
    qso::LimpiaCamposEstacion(*this);
    qso::LimpiaHistorial(*this);
    datosQsos()->setVisible(false);
    g.setVisible(true);
    qso::IniciaHistorial(*this, *contexto_);
    MuestraTotalQsos();
    qso::AjustaLongitudCamposQso(0, *this, *contexto_);
    qso::FijaArrastreCamposQso(1, *this);
    muestra(vistas::Ficha);
    ActivaBotonesLibro();
    boton(Cancelar)->setEnabled(true);
    ModoOperacion.clear();
    enfocaFila();
}

void FLibroG::ordenar()
{
    DesactivaBotonesLibro();
    controles().mapas->setEnabled(false);
    qso::MarcaLineaHistorial(false, controles().frameLista->FilaActual, *this);
    comboOrdenar_->setCurrentIndex(0);
    panelOrdenar_->setVisible(true);
    continuar_->setFocus();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FLibroG::continuarOrden()
{
    qso::CuadriculaQsos &g = *controles().frameLista;
    activaMapas();
    panelOrdenar_->setVisible(false);
    bool reordenada = false;
    try {
        reordenada = OrdenaConsultaLibro(*contexto_, SqlConsultaLibro, comboOrdenar_->currentText());
    } catch (const db::Error &e) {
        avisaFalloConsulta(e);
    }
    if (reordenada) {
        qso::LimpiaCamposEstacion(*this);
        qso::IniciaHistorial(*this, *contexto_);
        MuestraTotalQsos();
    } else {
        // Nothing to show in the new order: the list on screen stays.
        qso::MarcaLineaHistorial(true, g.FilaActual, *this);
    }
    ActivaBotonesLibro();
    enfocaFila();
}

void FLibroG::amplia()
{
    ModoOperacion = QStringLiteral("VER MAS DATOS");
    qso::CargaQsoEnFormulario(*this, *contexto_);
    datosQsos()->setVisible(true);
    entraEnEstado();
    boton(Aceptar)->setFocus();
    NavegacionActiva = false;
}

// ---------------------------------------------------------------- modify and delete

void FLibroG::modificarReg()
{
    const qso::CuadriculaQsos &g = *controles().frameLista;
    const auto celda = [&g](const char *columna) {
        return g.celda(QLatin1String(columna), g.FilaActual)->text();
    };
    IndicativoOriginalQso = celda("Indicativo");
    ModoOperacion = QStringLiteral("MODIFICAR");
    MensajeAyuda = QStringLiteral("Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");
    stations::PreparaFichaModificacion(*this, *ficha_, IndicativoOriginalQso, celda("Operador"), celda("Provincia"));
    qso::AbreCajasEdicion(*this);
    text1(4)->setBloqueoRaton(true);
    qso::CargaQsoEnFormulario(*this, *contexto_);
    datosQsos()->setVisible(true);
    entraEnEstado();
    AreaFoco = QStringLiteral("QSO");
    CampoActual = 1;
    text1(1)->setFocus();
}

void FLibroG::grabaQsoModificado()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!qso::ModificaQso(*this, *contexto_, contexto_->consultaLibro, *servicios_.avisos))
        return;
    qso::CuadriculaQsos &g = *controles().frameLista;
    datosQsos()->setVisible(false);
    fijaArrastre(1);
    ModoOperacion.clear();
    AreaFoco = QStringLiteral("CONTACTOS");
    MensajeAyuda.clear();
    ActivaBotonesLibro();
    qso::MuestraLineaQso(g.FilaActual, *this, *contexto_);
    qso::MarcaLineaHistorial(true, g.FilaActual, *this);
    enfocaFila();
}

void FLibroG::borrarReg()
{
    const qso::CuadriculaQsos &g = *controles().frameLista;
    NavegacionActiva = false;
    ModoOperacion = QStringLiteral("BORRAR");
    numEstaciones_->setText(QStringLiteral("QSO Nº ") + g.celda(QStringLiteral("NumeroQso"), g.FilaActual)->text());
    qso::CargaQsoEnFormulario(*this, *contexto_);
    datosQsos()->setVisible(true);
    entraEnEstado();
    boton(Cancelar)->setFocus();
}

void FLibroG::borraQso()
{
    QApplication::restoreOverrideCursor();
    qso::CuadriculaQsos &g = *controles().frameLista;
    ModoOperacion.clear();
    if (BorraQso(*contexto_, *servicios_.avisos) == ResultadoBorrado::Borrado) {
        // The list is dropped; the operator queries again to see the log.
        numEstaciones_->clear();
        qso::MarcaLineaHistorial(false, g.FilaActual, *this);
        AreaFoco = QStringLiteral("QSO");
        qso::LimpiaHistorial(*this);
        LimpiaPanelesQso();
        g.TotalRegistrosLista = 0;
        muestra(vistas::Selectores);
        ActivaBotonesLibro();
        NavegacionActiva = true;
        // The list is gone: the focus goes to the window's resting key.
        ColocaFoco();
        return;
    }
    MuestraTotalQsos();
    AreaFoco = QStringLiteral("CONTACTOS");
    datosQsos()->setVisible(false);
    NavegacionActiva = true;
    ActivaBotonesLibro();
    enfocaFila();
}

// ---------------------------------------------------------------- QSL cards

void FLibroG::CargaOpcionesQsl()
{
    list1_->clear();
    list1_->addItems(OpcionesQsl());
}

void FLibroG::qsl()
{
    if (es(ModoOperacion, "QSL")) {
        qslDelQsoNuevo();
        return;
    }
    ModoOperacion = QStringLiteral("ENVIAR QSL");
    controles().mapas->setEnabled(false);
    entraEnEstado();
    list1_->setCurrentRow(0);
    muestra(vistas::TipoQsl);
    list1_->setFocus();
    NavegacionActiva = false;
}

void FLibroG::seleccionaQslEnvio()
{
    QApplication::restoreOverrideCursor();
    const int entrada = qBound(0, list1_->currentRow(), int(SeleccionQsl::SinEnviar));
    try {
        db::Recordset consultaQsl = AbreConsultaQsl(*contexto_, SeleccionQsl(entrada));
        entregaQsl(consultaQsl);
        refrescaEnvioQsl();
    } catch (const db::Error &e) {
        avisaFalloConsulta(e);
    }
    muestra(vistas::FinTipoQsl);
    ActivaBotonesLibro();
    NavegacionActiva = true;
    enfocaFila();
    ModoOperacion.clear();
}

// The QSL marks of the rows on show as stored now (an output run stamps QSOs behind this window);
// the rows on show are the list's own: the page's first stands FilaActual rows before the highlighted one.
void FLibroG::refrescaEnvioQsl()
{
    qso::CuadriculaQsos &g = *controles().frameLista;
    if (g.TotalRegistrosLista == 0)
        return;
    std::vector<MarcasQsl> marcas;
    try {
        marcas = MarcasEnvioQsl(contexto_->consultaLibro, g.PosicionLista - 1 - g.FilaActual,
                                std::min(g.LineasPorPagina, g.filas()));
    } catch (const db::Error &) {
        return;   // the marks stay as they were read
    }
    for (int f = 0; f < int(marcas.size()); ++f)
        for (const auto &[columna, marca] : {std::pair(u"FechaEnvioQsl", marcas[size_t(f)].enviada),
                                             std::pair(u"EnvioQsl", marcas[size_t(f)].pideQsl)})
            if (ui::CampoTexto *celda = g.celda(QString::fromUtf16(columna), f))
                celda->setText(marca);
}

void FLibroG::qslDelQsoNuevo()
{
    try {
        db::Recordset consultaQsl = AbreQslDelQso(*contexto_, text1(4)->text(), text1(0)->text());
        entregaQsl(consultaQsl);
        const qso::QslGuardada guardada = qso::QslGuardadaActual(consultaQsl);
        text1(28)->setText(guardada.fechaEnvio);
        text1(13)->setText(guardada.pideQsl);
    } catch (const db::Error &e) {
        avisaFalloConsulta(e);
    }
    boton(AltaReg)->setFocus();
}

void FLibroG::entregaQsl(db::Recordset &consultaQsl)
{
    // FTipoQsl runs one output over the set; an empty set shows nothing.
    ultimaSeleccionQsl_ = consultaQsl.recordCount();
    if (ultimaSeleccionQsl_ > 0 && servicios_.tipoQsl)
        servicios_.tipoQsl(*contexto_->baseLibro, consultaQsl, this);
}

void FLibroG::recibirQsl()
{
    qso::CuadriculaQsos &g = *controles().frameLista;
    const int fila = g.FilaActual;
    ui::CampoTexto *recibida = g.celda(QStringLiteral("FechaReciboQsl"), fila);
    const QString antes = recibida->text();
    recibida->setText(QStringLiteral("R"));
    const QString indicativo = g.celda(QStringLiteral("Indicativo"), fila)->text();
    const auto confirma = [this](const qso::PaisConfirmado &actual) {
        const geo::DatosConfirmaPais d =
            geo::confirmaPais(this, {actual.waz, actual.itu, actual.continente, actual.provincia, actual.tamanos});
        return qso::PaisConfirmado{d.waz, d.itu, d.continente, d.provincia};
    };
    const auto confirmado = RecibeQsl(*contexto_, ui::reloj().ahoraLocal().date(), confirma, *servicios_.avisos);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (confirmado) {
        waz()->setText(confirmado->waz);
        itu()->setText(confirmado->itu);
        continente()->setText(confirmado->continente);
        g.celda(QStringLiteral("Provincia"), fila)->setText(confirmado->provincia);
    } else {
        recibida->setText(antes);   // nothing was stored
    }
    qso::MuestraEstadistica(*this, *contexto_, *servicios_.avisos, indicativo);
    enfocaFila();
}

// ---------------------------------------------------------------- call points

void FLibroG::procesaIndicativoRueda(const QString &indicativo)
{
    stations::ProcesaIndicativoRueda(indicativo, *this, *ficha_);
}

void FLibroG::muestraEstacionLinea(int fila, const QString &locator)
{
    const qso::CuadriculaQsos &g = *controles().frameLista;
    const auto celda = [&g, fila](const char *columna) { return g.celda(QLatin1String(columna), fila)->text(); };
    const stations::LineaQso linea{celda("Indicativo"), celda("Operador"), celda("Provincia"), celda("NumeroQso")};
    stations::MuestraEstacionLinea(linea, locator, *this, *ficha_, cluster_->SpotsAutomaticos);
}

// ---------------------------------------------------------------- closing

FLibroG::~FLibroG()
{
    sueltaEnlaces();
    bases_.reset();
}

void FLibroG::finClientes()
{
    close();
}

void FLibroG::alCerrar()
{
    digital::DesconectaAlCerrar(*this, servicios_);
}

QWidget *abreFLibroG(const shell::PeticionModulo &peticion, const ServiciosFLibroG &servicios)
{
    return qso::AbreVentanaGeneral(peticion, QStringLiteral("No se puede abrir el Libro de Guardia."),
                                   [&] { return new FLibroG(peticion.sesion, servicios); });
}

} // namespace logbook
