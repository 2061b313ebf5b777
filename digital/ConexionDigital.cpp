#include "digital/ConexionDigital.h"

#include "digital/CanalDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "platform/ui/Mensajes.h"
#include "callsigns/ConversionTextos.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>

namespace digital {

namespace {

const char *const kVelocidades[] = {"15.625", "31.25", "45.45", "62.45", "125", "250"};

// A speed in the system's own notation (15,625 where the decimal sign is a comma).
QString textoVelocidad(double v)
{
    return QLocale::system().toString(v, 'g', 6);
}

void botonCat(ControlesDigitales &c, int i, bool habilitado, rig::ColorRotulo color)
{
    c.CatBoton(i).habilitado = habilitado;
    c.CatBoton(i).color = color;
}

// The channel windows, made (hidden) on first use.
CanalDigital &canal(EstadoDigital &e, int n)
{
    auto &p = e.canales.at(size_t(n - 1));
    if (!p)
        p = std::make_shared<CanalDigital>(n, e);
    return *p;
}

void muestraTexto(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else if (lista->isEditable())
        lista->setEditText(texto);
}

} // namespace

void CargaModosCanales(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    for (int n = 1; n <= 3; ++n)
        canal(c.estado, n).CBmode->clear();
    for (int i = 0; i < c.MMVARI->wModeMax(); ++i)
        for (int n = 1; n <= 3; ++n)
            canal(c.estado, n).CBmode->addItem(c.MMVARI->strModeList(i));
}

void CargaVelocidadesDigitales(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    c.CBSpeed->clear();
    for (const char *t : kVelocidades)
        c.CBSpeed->addItem(textoVelocidad(callsigns::ConvierteTextoADoble(QString::fromLatin1(t))));
}

void CargaVelocidadesCanalesDigitales(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    for (int n = 1; n <= 3; ++n)
        canal(c.estado, n).CBSpeed->clear();
    for (const char *t : kVelocidades) {
        const QString texto = textoVelocidad(callsigns::ConvierteTextoADoble(QString::fromLatin1(t)));
        for (int n = 1; n <= 3; ++n)
            canal(c.estado, n).CBSpeed->addItem(texto);
    }
}

bool ConectaModemDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    EstadoDigital &e = c.estado;
    mmvari::Mmvari &m = *c.MMVARI;
    for (QComboBox *l : {c.CBTX, c.CBRX, c.CBmode, c.CBSpeed, c.AnchoBanda, c.TipoFiltro, c.FormaOnda})
        l->setEnabled(true);
    for (int i : {ControlesDigitales::kCanal1, ControlesDigitales::kCanal2, ControlesDigitales::kCanal3})
        c.CatBoton(i).habilitado = true;
    e.HandleMmvari = m.dwHandle();
    for (int n = 1; n <= 3; ++n)
        canal(e, n).ponDueno(&v);

    c.CBmode->clear();
    for (int i = 0; i < m.wModeMax(); ++i)
        c.CBmode->addItem(m.strModeList(i));
    CargaModosCanales(v);
    CargaVelocidadesDigitales(v);
    CargaVelocidadesCanalesDigitales(v);
    // One character set for the four receive boxes: the modem's default.
    for (int n = 0; n <= 3; ++n)
        m.setWCharset(n, m.wDefaultCharset());

    e.RxIgualTx = true;
    e.AfcDigital = true;
    e.MacroEnCurso = false;
    e.TransmitiendoDigital = false;

    muestraTexto(c.AnchoBanda, QStringLiteral("1000"));
    c.TipoFiltro->setCurrentIndex(c.TipoFiltro->findText(QStringLiteral("Ancho")));
    c.FormaOnda->setCurrentIndex(c.FormaOnda->findText(QStringLiteral("Espectro")));
    c.XMMVView->setWType(c.FormaOnda->currentIndex());
    m.setWCollectType(0);
    c.XMMVView->setWWidthFreq(c.AnchoBanda->currentText().toInt());
    m.setNBPF(c.TipoFiltro->currentIndex());

    m.setBNET(true);
    m.setBAFC(0, e.AfcDigital);
    if (!m.setBActive(true)) {
        DesconectaModemDigital(v);
        ui::mensaje(QStringLiteral("No se puede abrir la tarjeta de sonido:\n%1").arg(m.ultimoError()),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v);
        return false;
    }

    botonCat(c, ControlesDigitales::kConfigurar, false, c.CatBoton(ControlesDigitales::kConfigurar).color);
    botonCat(c, ControlesDigitales::kRxIgualTx, true, rig::ColorRotulo::Azul);
    // Receive follows transmit again: the caption says so, whatever the
    // operator had switched it to in the last connection.
    c.CatBoton(ControlesDigitales::kRxIgualTx).rotulo = QStringLiteral("RX = TX");
    botonCat(c, ControlesDigitales::kAfc, true, rig::ColorRotulo::Azul);
    c.CatBoton(ControlesDigitales::kTx).habilitado = true;
    botonCat(c, ControlesDigitales::kRx, true, rig::ColorRotulo::Azul);
    c.CatBoton(ControlesDigitales::kConectar).color = rig::ColorRotulo::Rojo;
    if (c.ModosDigitales)
        c.ModosDigitales->setEnabled(true);
    botonCat(c, ControlesDigitales::kFijar, true, rig::ColorRotulo::Azul);
    e.PausaRxDigital = false;
    c.CatBoton(ControlesDigitales::kConectar).rotulo = QStringLiteral("DesConectar");
    c.refresca();
    return true;
}

void DesconectaModemDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    EstadoDigital &e = c.estado;
    for (QComboBox *l : {c.CBTX, c.CBRX, c.CBmode, c.CBSpeed, c.AnchoBanda, c.TipoFiltro, c.FormaOnda})
        l->setEnabled(false);
    for (int n = 1; n <= 3; ++n) {
        rig::BotonCat &b = c.CatBoton(ControlesDigitales::kCanal1 + n - 1);
        b.color = rig::ColorRotulo::Azul;
        b.rotulo = QStringLiteral("Canal %1 ON").arg(n);
        b.habilitado = false;
    }
    for (int n = 1; n <= 3; ++n) {
        if (!e.CanalDigitalAbierto.at(size_t(n - 1)))
            continue;
        c.MMVARI->setBRxEnabled(n, false);
        e.CanalDigitalAbierto.at(size_t(n - 1)) = false;
        if (auto &w = e.canales.at(size_t(n - 1)))
            w->close();
    }
    c.MMVARI->setBActive(false);
    botonCat(c, ControlesDigitales::kConfigurar, true, rig::ColorRotulo::Azul);
    if (c.ModosDigitales)
        c.ModosDigitales->setEnabled(false);
    botonCat(c, ControlesDigitales::kFijar, false, rig::ColorRotulo::Azul);
    e.PausaRxDigital = false;
    for (int i : {ControlesDigitales::kTx, ControlesDigitales::kRx, ControlesDigitales::kRxIgualTx,
                  ControlesDigitales::kAfc})
        botonCat(c, i, false, rig::ColorRotulo::Negro);
    c.CatBoton(ControlesDigitales::kConectar).color = rig::ColorRotulo::Azul;
    c.CatBoton(ControlesDigitales::kConectar).rotulo = QStringLiteral("Conectar");
    c.CatBoton(ControlesDigitales::kConectar).habilitado = true;
    c.refresca();
}

void PulsaConexionDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    EstadoDigital &e = c.estado;
    if (!c.modemConectado()) {
        if (e.ModemDigitalActivo) {
            ui::mensaje(QStringLiteral("Ya ha una conexión digital abierta"), QCoreApplication::applicationName(),
                        ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v);
            return;
        }
        e.ModemDigitalActivo = ConectaModemDigital(v);
    } else {
        if (v.isMaximized()) {
            ui::mensaje(QStringLiteral("Debe poner antes la pantalla en estado normal"), QStringLiteral("ERROR"),
                        ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v);
            return;
        }
        for (bool abierto : e.CanalDigitalAbierto) {
            if (abierto) {
                ui::mensaje(QStringLiteral("Cierre previamente los canales abiertos"),
                            QCoreApplication::applicationName(), ui::Icono::Error, ui::Botones::Aceptar,
                            ui::Respuesta::Aceptar, &v);
                return;
            }
        }
        DesconectaModemDigital(v);
        e.ModemDigitalActivo = false;
    }
    c.CatBoton(ControlesDigitales::kConfigurar).habilitado = !e.ModemDigitalActivo;
    c.refresca();
}

} // namespace digital

namespace digital {

void PulsaTxDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    EstadoDigital &e = c.estado;
    if (!c.MMVARI->bActive() || c.MMVARI->bTX())
        return;
    ui::Aviso fallo;
    if (!c.ptt.activa(e, fallo)) {
        ui::mensaje(fallo, &v);
        return;
    }
    e.TipoRepeticionCq.tipo = 0;
    e.TransmitiendoDigital = true;
    e.PttRecienActivado = true;
    e.PosicionTxDigital = 0;
    c.soloLfPendiente = false;
    c.habilitaDuranteTx(false);
    c.CatBoton(ControlesDigitales::kConectar).habilitado = false;
    c.CatBoton(ControlesDigitales::kTx).color = rig::ColorRotulo::Azul;
    c.CatBoton(ControlesDigitales::kRx).color = rig::ColorRotulo::Rojo;
    c.refresca();
    c.RxDigital->setTextColor(Qt::blue);
    for (auto &w : e.canales)
        if (w)
            w->RxDigital->setTextColor(Qt::blue);
    c.MMVARI->setBTX(true);
}

void PulsaRxDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales &c = *v.controlesDigitales();
    c.estado.TipoRepeticionCq.tipo = 0;
    c.estado.TransmitiendoDigital = false;
    c.MMVARI->setBTX(false);
}

} // namespace digital
