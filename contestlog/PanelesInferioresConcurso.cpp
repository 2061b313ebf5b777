#include "contestlog/FLogConcurso.h"

// The lower panels of the contest log: the CW keyer, the voice calls, the
// modem panel and the output panels' place, built into the window and
// switched by their keys (PanelActivo).

#include "contestlog/DisposicionConcurso.h"
#include "contestlog/EmisionesConcurso.h"

#include "callsigns/Indicativo.h"
#include "digital/BotonesDigitales.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/MemoriasVentana.h"
#include "digital/SeleccionPalabra.h"
#include "digital/TransmisionDigital.h"
#include "keying/ConfiguracionCw.h"
#include "keying/DispositivosVoz.h"
#include "keying/LineaSerie.h"
#include "keying/LlamadaCq.h"
#include "keying/LlamadaVentana.h"
#include "keying/ManipuladorCw.h"
#include "keying/ModemCwMmvari.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVLvl.h"
#include "platform/modem/XMMVView.h"
#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "rig/EnlaceVentana.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include "platform/db/Error.h"
#include "platform/serial/PuertoDescriptor.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/sound/RelojSonido.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EtiquetaPulsable.h"
#include "platform/ui/Mensajes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace contestlog {

using namespace contestdefs;

void FLogConcurso::colocaPanel(int numero, QWidget *panel, QPushButton *boton)
{
    if (numero < 1 || numero > kPanelesInferiores)
        return;
    paneles_[size_t(numero)] = panel;
    botonesPanel_[size_t(numero)] = boton;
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
        lineaCwPropia_ = std::make_unique<keying::LineaSerie>([datos](int numero) -> std::unique_ptr<serie::Puerto> {
            const QString dispositivo = serie::RegistroPuertos(datos).dispositivo(numero);
            if (dispositivo.isEmpty())
                return nullptr;
            return std::make_unique<serie::PuertoDescriptor>(dispositivo);
        });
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
        v.prefijoPortable = ajustes_.definicion.prefijoPortable();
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
        // No voice call beside the CW, no rig page, no modem panel.
        if (panelVoz_)
            for (QWidget *w : std::initializer_list<QWidget *>{panelVoz_->ctrlF1(), panelVoz_->configurarCq(),
                                                              panelVoz_->cqOff()})
                w->setEnabled(false);
        emisiones_.menusDuranteEmision(false);
        boton(Cancelar)->setEnabled(true);
    });
    connect(manipulador_.get(), &keying::ManipuladorCw::termina, this, [this] {
        if (descargada_)
            return;
        qso::ControlesRegistro &c = controles();
        (ClusterVisible ? c.clusterOff : c.clusterOn)->setEnabled(true);
        c.mapas->setEnabled(bool(servicios_.abreMapas));
        if (panelVoz_) {
            panelVoz_->ctrlF1()->setEnabled(true);
            panelVoz_->configurarCq()->setEnabled(true);
            panelVoz_->cqOff()->setEnabled(false);
        }
        emisiones_.menusDuranteEmision(true);
        stations::ActivaBotonesBusqueda(*this, busquedasAntesCw_);
        if (LineaNuevaAbierta || EnEstado(ModoOperacionConcurso, "ALTA")
            || EnEstado(ModoOperacionConcurso, "MODIFICAR")) {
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
    if (auto *zona = findChild<QWidget *>(QStringLiteral("ZonaSalidas"))) {
        // Narrow enough to stand beside the rig panel: the formats three to
        // a row, every frame with small margins.
        CajaEnRejilla(zona->findChild<QWidget *>(QStringLiteral("PanelFormatoLog")), 3);
        AjustaMargenes(zona);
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
        // The shown panel's key in blue; the others in the style's colours, so
        // that a key turned off (the modem's, while it is not connected) looks off.
        if (QPushButton *b = botonesPanel_[size_t(n)])
            b->setStyleSheet(n == numero ? QStringLiteral("QPushButton:enabled { color: #0000ff }") : QString());
    }
}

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
    // On the rig panel's digital page the spectrum keeps two lines' height,
    // so that the page fits under the country panel.
    digital_->XMMVView->setMinimumHeight(digital_->XMMVView->fontMetrics().lineSpacing() * 2);
    digital_->XMMVLvl->setMinimumHeight(digital_->XMMVView->minimumHeight());
    // Beside the lower panels the page has less room than its keys take in
    // one row: short captions, the long fixing key beside the last three
    // lists, the other keys five to a row.
    if (QWidget *pagina = panelRig()->frameMenu(4)) {
        qso::BotonesAjustados(pagina);
        QPushButton *tx = digital_->botonCat(digital::ControlesDigitales::kTx);
        QPushButton *fijar = digital_->botonCat(digital::ControlesDigitales::kFijar);
        QGridLayout *listas = qso::RejillaConMiembro(digital_->CBmode);
        if (tx && tx->parentWidget() && pagina->isAncestorOf(tx)) {
            QGridLayout *teclas = qso::RejillaConMiembro(tx);
            if (fijar && listas && teclas && teclas->indexOf(fijar) >= 0) {
                teclas->removeWidget(fijar);
                listas->addWidget(fijar, 1, 3);
            }
            qso::RepartePorFilas(tx, 5);
        }
    }
    // The modem panel beside the country panel: the received and the typed
    // text side by side over the memory keys, each two lines high until the
    // connection adds its height to them.
    if (auto *g = qobject_cast<QGridLayout *>(digital_->PanelDigital->layout())) {
        QGridLayout *memorias = qso::RejillaConMiembro(digital_->botonCat(28));
        g->removeWidget(digital_->RxDigital);
        g->removeWidget(digital_->TxDigital);
        if (memorias)
            g->removeItem(memorias);
        for (int f = 0; f < 4; ++f)
            g->setRowStretch(f, 0);
        g->addWidget(digital_->RxDigital, 0, 0);
        g->addWidget(digital_->TxDigital, 0, 1);
        if (memorias)
            g->addLayout(memorias, 1, 0, 1, 2);
        g->setRowStretch(0, 1);
        g->setColumnStretch(0, 2);
        g->setColumnStretch(1, 1);
        for (QTextEdit *caja : {digital_->RxDigital, digital_->TxDigital}) {
            caja->setMinimumHeight(caja->fontMetrics().lineSpacing() * 2 + 8);
            // At least two lines; shown, the boxes take the whole height of
            // the lower panels' place, and what the connection adds.
            caja->setSizePolicy(caja->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        }
        QSizePolicy p = digital_->PanelDigital->sizePolicy();
        p.setVerticalPolicy(QSizePolicy::Expanding);
        digital_->PanelDigital->setSizePolicy(p);
        qso::BotonesAjustados(digital_->PanelDigital);
    }
    modosDigitales_ = new QPushButton(QStringLiteral("Ventana Modos Digitales"), this);
    modosDigitales_->setObjectName(QStringLiteral("ModosDigitales"));
    anadePanelInferior(digital_->PanelDigital, modosDigitales_, columnaBotonesPanel_->indexOf(botonCw_) + 1);
    zonaPanelesInferiores_->setStretchFactor(digital_->PanelDigital, 1);
    paneles_[5] = digital_->PanelDigital;
    botonesPanel_[5] = modosDigitales_;
    digital_->enlazaModosDigitales(modosDigitales_);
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
            return !EnEstado(ModoOperacionConcurso, "ALTA") && !EnEstado(ModoOperacionConcurso, "MODIFICAR")
                   && (TotalQsosConcurso == 0 || PosicionQsoActual <= TotalQsosConcurso);
        };
        a.lineaAbajo = [this] {
            int tecla = Qt::Key_Down;
            KeyLineaQsosConcurso(tecla);
        };
        a.bandaDesdeRig = [this] { cat_->seleccionaBandaDelRig(); };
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

// ---------------------------------------------------------------- voice call

void FLogConcurso::construyeVoz()
{
    keying::ServiciosLlamadaCq s = keying::ServiciosLlamadaVentana(
        sesion_, servicios_.avisos, [this]() -> callsigns::ContextoPaises & { return contexto().paises; });
    // A digital call memory waiting to be repeated goes out again through
    // the modem panel (it does nothing while the modem is not connected).
    s.repeticionDigital = [this] { digital::RepiteLlamadaDigital(*this); };
    s.tipoRepeticion = servicios_.tipoRepeticionCq;
    voz_ = std::make_unique<keying::DispositivosVoz>(servicios_.dispositivoVoz, servicios_.relojVoz,
                                                     servicios_.pttVoz, sesion_.rutas.datos, servicios_.cat,
                                                     servicios_.avisos);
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
    connect(panelVoz_->ctrlF1(), &ui::EtiquetaPulsable::pulsada, this, &FLogConcurso::ctrlF1Voz);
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

} // namespace contestlog
