#include "digital/BotonesDigitales.h"

#include "digital/CanalDigital.h"
#include "digital/ConfDig.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/LugarCanal.h"
#include "digital/MemoriasVentana.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Ventanas.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadroBandas.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QWindow>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace digital {

namespace {

// 9200 twips: the screens on which the connection enlarges the panel.
constexpr int kAltoMinimoAmpliacion = 9200 / 15;
constexpr int kMargenPanel = 500 / 15;

int altoPantalla(const EstadoDigital &e)
{
    if (e.altoPantalla)
        return e.altoPantalla();
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() : 0;
}

// CentraFormulario: the window, frame and all, in the middle of its screen.
void centra(QWidget &v)
{
    const QScreen *s = v.screen() ? v.screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect zona = s->availableGeometry();
    const QSize marco = v.frameGeometry().size().expandedTo(v.size());
    v.move(zona.x() + std::max(0, (zona.width() - marco.width()) / 2),
           zona.y() + std::max(0, (zona.height() - marco.height()) / 2));
}

void error(qso::VentanaRegistro &v, const QString &texto)
{
    ui::mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v);
}

// Adds `alto` pixels to the window and to the panel, whose two text boxes
// share them (two thirds to the received text): the panel is laid out, so it
// grows with its boxes and never below what its buttons need. A negative
// `alto` takes off exactly what the same positive one added.
void amplia(qso::VentanaRegistro &v, ControlesDigitales &c, int alto)
{
    const int tx = alto / 3;
    c.RxDigital->setMinimumHeight(std::max(0, c.RxDigital->minimumHeight() + alto - tx));
    c.TxDigital->setMinimumHeight(std::max(0, c.TxDigital->minimumHeight() + tx));
    // Taking the height off, the window's least height first follows its
    // boxes, or the new height would stop at the enlarged least height.
    const int objetivo = v.height() + alto;
    v.resize(v.width(), objetivo);
    if (v.height() != objetivo)
        QTimer::singleShot(0, &v, [w = &v, objetivo] {
            if (w->layout())
                w->layout()->activate();
            if (!w->isMaximized())
                w->resize(w->width(), objetivo);
        });
}

// The modem connection (button 37) and the panel shown with it. On a screen
// taller than 9200 twips the connection enlarges the window by the modem
// panel's height less 500 twips, measured with the panel in view, and
// centres it; never so far that a channel window of its designed height
// would no longer fit under the window. The disconnection takes exactly
// that off again.
void conexion(qso::VentanaRegistro &v, ControlesDigitales &c)
{
    EstadoDigital &e = c.estado;
    const bool conectar = c.CatBoton(ControlesDigitales::kConectar).rotulo == QLatin1String("Conectar");
    const bool antes = e.ModemDigitalActivo;
    PulsaConexionDigital(v);
    if (!conectar && !e.ModemDigitalActivo && antes) {
        amplia(v, c, -e.AmpliacionPanelDigital);
        e.AmpliacionPanelDigital = 0;
    }
    // The modem panel while connected; otherwise the panel it stands in for.
    if (c.muestraPanelModem)
        c.muestraPanelModem(c.CatBoton(ControlesDigitales::kConectar).rotulo != QLatin1String("Conectar"));
    // What a connection adds is its own: a window closed while connected
    // leaves its enlargement behind, which a connection that enlarges
    // nothing (maximised, or on a low screen) must not take off later.
    if (conectar && e.ModemDigitalActivo && !antes)
        e.AmpliacionPanelDigital = 0;
    if (conectar && e.ModemDigitalActivo && !antes && !v.isMaximized() && altoPantalla(e) > kAltoMinimoAmpliacion) {
        // The window as the panel in view needs it, before it is enlarged.
        if (v.layout())
            v.layout()->activate();
        const int altoPanel = c.PanelDigital->isVisible() ? c.PanelDigital->height()
                                                          : c.PanelDigital->sizeHint().height();
        const int libre = altoPantalla(e) - v.frameGeometry().height() - TamanoDisenoCanal(1).height();
        e.AmpliacionPanelDigital = std::clamp(altoPanel - kMargenPanel, 0, std::max(0, libre));
        amplia(v, c, e.AmpliacionPanelDigital);
        if (e.AmpliacionPanelDigital)
            centra(v);
    }
    if (e.ModemDigitalActivo != antes) {
        // The window's height now is the one it rescales from when maximised.
        if (auto *escalado = v.findChild<ui::EscaladoVentana *>(QString(), Qt::FindDirectChildrenOnly))
            escalado->tomaDiseno();
    }
}

void conmuta(ControlesDigitales &c, int indice, bool &valor, const QString &si = {}, const QString &no = {})
{
    valor = !valor;
    rig::BotonCat &b = c.CatBoton(indice);
    b.color = valor ? rig::ColorRotulo::Azul : rig::ColorRotulo::Rojo;
    if (!si.isEmpty())
        b.rotulo = valor ? si : no;
    c.refresca();
}

} // namespace

bool TeclaAccesoDigital(qso::VentanaRegistro &v, int tecla)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || !c->PanelDigital->isVisible())
        return false;
    const bool letra = tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
    if (!letra && !(tecla >= Qt::Key_0 && tecla <= Qt::Key_9))
        return false;
    const QString marca = QLatin1Char('&') + QChar(tecla);
    for (int i : {28, 29, 30, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45}) {
        QPushButton *b = c->botonCat(i);
        if (b && b->isEnabled() && c->CatBoton(i).rotulo.startsWith(marca, Qt::CaseInsensitive)) {
            b->click();   // as the operator's click: the panel's one dispatcher
            return true;
        }
    }
    return false;
}

bool DetieneMacroDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || !c->estado.MacroEnCurso)
        return false;
    FinTransmisionDigital(v);
    c->MMVARI->setBTX(false);
    c->estado.TipoRepeticionCq.tipo = 0;
    if (c->colocaFoco)
        c->colocaFoco();
    return true;
}

QRect ZonaCanales(const EstadoDigital &e, const QWidget &v)
{
    const QScreen *s = v.screen() ? v.screen() : QGuiApplication::primaryScreen();
    QRect zona = s ? s->availableGeometry() : QRect();
    if (e.altoPantalla)
        zona.setHeight(e.altoPantalla());
    return zona;
}

void PulsaCanalDigital(qso::VentanaRegistro &v, int n)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || n < 1 || n > 3)
        return;
    EstadoDigital &e = c->estado;
    const size_t i = size_t(n - 1);
    CanalDigital *w = e.canales[i].get();
    // An open channel always closes, whatever the window's size now.
    if (w && e.CanalDigitalAbierto[i]) {
        w->close();
        return;
    }
    // Under the logging window, put normal at the top of the screen, frame
    // and all: the channel window at its designed height must fit below. A
    // maximised window is measured as it will stand there: back in its
    // normal state, with its controls at their design size, at its normal
    // size or what they need there, whichever is more (a modem connected
    // while it was maximised has not enlarged that size), in the frame of
    // the normal state.
    const QRect zona = ZonaCanales(e, v);
    const bool maximizada = v.isMaximized();
    QRect normal = maximizada ? v.normalGeometry() : v.geometry();
    if (!normal.isValid()) {
        // Never normal for the window system: its design size.
        const auto *escalado = v.findChild<ui::EscaladoVentana *>(QString(), Qt::FindDirectChildrenOnly);
        normal = QRect(v.geometry().topLeft(), escalado && escalado->diseno().isValid() ? escalado->diseno() : v.size());
    }
    const QMargins marco = c->margenesNormales();
    if (maximizada) {
        v.showNormal();
        // The layouts the design sizes have invalidated, laid out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (v.layout())
            v.layout()->activate();
    }
    const QSize necesita = v.minimumSizeHint().expandedTo(v.minimumSize());
    const QSize dentro = normal.size().expandedTo(necesita);
    const std::optional<QRect> lugar = LugarCanal(n, zona, dentro.height() + marco.top() + marco.bottom());
    if (!lugar) {
        if (maximizada)
            v.showMaximized();
        error(v, QStringLiteral("Con esta resolución de pantalla no es posible el uso de otros canales en modos "
                                "digitales. Deberá aumentar la resolución del monitor al menos %1 1024 x 768")
                     .arg(n == 3 ? QStringLiteral("a") : QStringLiteral("A")));
        return;
    }
    if (!w)
        return;   // made by the connection
    rig::BotonCat &b = c->CatBoton(ControlesDigitales::kCanal1 + n - 1);
    b.color = rig::ColorRotulo::Rojo;
    b.rotulo = QStringLiteral("Canal %1 OFF").arg(n);
    c->refresca();
    // Maximised or not, the window keeps to its normal place above the
    // channel: its frame's top at the top of the screen, the whole frame
    // within the screen's width.
    c->sujetaSobreCanales(dentro);
    if (v.size() != dentro)
        v.resize(dentro);
    const int anchoMarco = dentro.width() + marco.left() + marco.right();
    const int x = std::clamp(normal.x() - marco.left(), zona.left(),
                             std::max(zona.left(), zona.left() + zona.width() - anchoMarco));
    c->llevaMarcoA(QPoint(x, zona.top()));
    w->setGeometry(*lugar);
    w->XMMVView->setWWidthFreq(c->AnchoBanda->currentText().toInt());
    // The channel window belongs to its logging window for the window
    // manager: it stays over it when the logging window is active.
    w->winId();
    if (QWindow *canal = w->windowHandle())
        canal->setTransientParent(v.window()->windowHandle());
    w->show();
    w->raise();
    v.activateWindow();
    CargaModosCanales(v);
    CargaVelocidadesCanalesDigitales(v);
    // Filled afresh, the two lists show what channel n runs, as the modem
    // reports it, not their first entries.
    MuestraModoDigital(v, n, w->CBmode->findText(c->MMVARI->strMode(n)));
    MuestraVelocidadDigital(v, n, c->MMVARI->dblSpeed(n));
    e.CanalDigitalAbierto[i] = true;
    c->MMVARI->setBRxEnabled(n, true);
}

void PulsaBancoDigital(qso::VentanaRegistro &v, bool banco1)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || c->estado.BancoMacrosDigital1 == banco1)
        return;
    c->estado.BancoMacrosDigital1 = banco1;
    c->CatBoton(ControlesDigitales::kBanco1).color = banco1 ? rig::ColorRotulo::Azul : rig::ColorRotulo::Gris;
    c->CatBoton(ControlesDigitales::kBanco2).color = banco1 ? rig::ColorRotulo::Gris : rig::ColorRotulo::Azul;
    c->refresca();
    CargaConfiguracionDigital(v);
    if (c->colocaFoco)
        c->colocaFoco();
}

void PulsaBotonDigital(qso::VentanaRegistro &v, int indice)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return;
    EstadoDigital &e = c->estado;
    const bool concurso = v.esLogConcurso();
    switch (indice) {
    case ControlesDigitales::kTx:
        PulsaTxDigital(v);
        c->TxDigital->setFocus();
        return;
    case ControlesDigitales::kRx:
        PulsaRxDigital(v);
        break;
    case ControlesDigitales::kConectar:
        conexion(v, *c);
        break;
    case ControlesDigitales::kConfigurar:
        if (concurso && e.ModemDigitalActivo) {
            ui::mensaje(QStringLiteral("Hay una conexión digital abierta por otro módulo y no se puede configurar "
                                       "desde aquí"),
                        QCoreApplication::applicationName(), ui::Icono::Error, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, &v);
            return;
        }
        if (c->configura)
            c->configura();
        break;
    case ControlesDigitales::kRxIgualTx:
        conmuta(*c, indice, e.RxIgualTx, QStringLiteral("RX = TX"), QStringLiteral("RX <> TX"));
        c->MMVARI->setBNET(e.RxIgualTx);
        break;
    case ControlesDigitales::kAfc:
        conmuta(*c, indice, e.AfcDigital);
        c->MMVARI->setBAFC(0, e.AfcDigital);
        break;
    case ControlesDigitales::kCanal1:
    case ControlesDigitales::kCanal2:
    case ControlesDigitales::kCanal3:
        PulsaCanalDigital(v, indice - ControlesDigitales::kCanal1 + 1);
        break;
    case ControlesDigitales::kFijar: {
        // Red while the receive view is frozen.
        bool sigue = !e.PausaRxDigital;
        conmuta(*c, indice, sigue);
        e.PausaRxDigital = !sigue;
        break;
    }
    case ControlesDigitales::kBanco1:
    case ControlesDigitales::kBanco2:
        if (!concurso)
            PulsaBancoDigital(v, indice == ControlesDigitales::kBanco1);
        return;   // the bank already shown does not move the focus either
    default:
        if (MemoriaBoton(indice, concurso) < 0)
            return;
        PulsaMemoriaDigital(v, indice);
        break;
    }
    if (c->colocaFoco)
        c->colocaFoco();
}

void EnlazaBotonesRigDigitales(qso::VentanaRegistro &v)
{
    if (v.panelRig())
        v.panelRig()->acciones.botonDigital = [&v](int indice, const QString &) { PulsaBotonDigital(v, indice); };
}

void EnlazaPanelModemRegistro(qso::VentanaRegistro &v)
{
    ControlesDigitales &d = *v.controlesDigitales();
    d.configura = [&v] { ConfiguraDigital(v); };
    EnlazaBotonesRigDigitales(v);
    d.muestraPanelModem = [&v, &d](bool conectado) {
        d.PanelDigital->setVisible(conectado);
        v.controles().panelEstadistica->setVisible(!conectado);
    };
}

} // namespace digital
