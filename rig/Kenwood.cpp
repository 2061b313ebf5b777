// KENWOOD: plain-text commands ending in ";"; the rows of "KzCat.Mdb" give
// every command text and the error answers.

#include "rig/MotorCat.h"

#include "rig/Conversiones.h"
#include "rig/PlanBandas.h"

#include "platform/db/Error.h"
#include "platform/serial/Puerto.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCat)

namespace rig {

namespace {

bool es(const QString &a, const char *b) { return a == QLatin1String(b); }

const QStringList kModosKenwood = {"SET_LSB", "SET_AM", "SET_CW", "SET_CW-R", "SET_RTTY", "SET_FM", "SET_WFM"};

void cambiaVfo(PanelCat &p, const QString &destino, const QString &frecuencia, const QString &frecuencia2)
{
    const QString otro = es(destino, "VFO A") ? QStringLiteral("VFO B") : QStringLiteral("VFO A");
    if (p.display(7) == otro) {
        p.display(0) = frecuencia2;
        p.display(6) = frecuencia2;
        p.display(1) = frecuencia;
    }
    p.display(7) = destino;
    p.display(11) = destino;
}

} // namespace

QString ComponeComandoFrecuenciaKenwood(const QString &plantilla, const QString &mostrada)
{
    const QString digitos = digitosFrecuencia(mostrada, 11);
    const int i = plantilla.indexOf(QString(11, QLatin1Char('?')));
    if (digitos.isEmpty() || i < 0)
        return {};
    QString c = plantilla;
    c.replace(i, 11, digitos.rightJustified(11, QLatin1Char('0')));
    return c;
}

void MotorCat::EnviaComandoKenwood(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    const std::optional<FilaComando> fila = filaCabeza(v);
    if (!fila)
        return;
    const QString cabeza = ListaComandosCat.first();
    const QString plantilla = fila->CmdTx;
    QString comando;
    int intervalo = 200;
    EstadoCat = 2;
    if (es(cabeza, "SET_VFOA") || es(cabeza, "SET_VFOB")) {
        comando = ComponeComandoFrecuenciaKenwood(plantilla, p.display(0));
    } else if (es(cabeza, "SEL_VFOA")) {
        cambiaVfo(p, QStringLiteral("VFO A"), FrecuenciaPrevia, Frecuencia2Previa);
        comando = plantilla;
    } else if (es(cabeza, "SEL_VFOB")) {
        cambiaVfo(p, QStringLiteral("VFO B"), FrecuenciaPrevia, Frecuencia2Previa);
        comando = plantilla;
    } else if (es(cabeza, "GET_QRGA") || es(cabeza, "GET_QRGB") || es(cabeza, "GET_INFO")) {
        EstadoCat = 3;
        intervalo = EsperaRespuestaCat(MarcaCat);
        comando = plantilla;
    } else {
        comando = plantilla;
    }
    if (comando.isEmpty()) {
        EstadoCat = 2;
        intervalo = 200;
    } else if (puerto_ && puerto_->abierto()) {
        const QByteArray bytes = comando.toLatin1();
        puerto_->escribe(bytes);
        anotaEnviado(p);
        RegistraTestCat(false, plantilla, bytes, true);
    } else {
        VaciaColaCat();
        EstadoCat = 1;
        intervalo = 1000;
    }
    arrancaTimer(intervalo);
}

void MotorCat::ProcesaRespuestaKenwood(VentanaCat &v, const QByteArray &trama)
{
    PanelCat &p = *v.panel;
    const QString respuesta = QString::fromLatin1(trama);
    RegistraTestCat(false, respuesta, trama, false);
    timer_.stop();
    if (!CatRespondiendo) {
        BorraDisplayCat(v);
        CatRespondiendo = true;
        p.display(9) = ModeloCat;
    }
    if (ListaComandosCat.isEmpty()) {
        sigueSondeo();
        return;
    }
    const QString cabeza = ListaComandosCat.first();
    std::optional<FilaComando> fila;
    try {
        fila = leeComando(ficheroCat(), IdEquipoCat, cabeza);
    } catch (const db::Error &e) {
        qCWarning(lcCat) << e.message();
    }
    if (!fila) {
        quitaCabeza();
        EnviaComandoCat(v);
        return;
    }
    const QString patron = fila->CmdRx;
    bool ng = false;
    for (const QString &error : {fila->CmdRxNG1, fila->CmdRxNG2, fila->CmdRxNG3})
        if (!error.isEmpty() && coincide(respuesta, error))
            ng = true;
    if (es(cabeza, "AUTO_INFO_OFF")) {
    } else if (es(cabeza, "GET_INFO")) {
        if (!ng) {
            DecodificaInformacionKenwood(v, respuesta, patron);
            // The answer that brings the panel to the VFO in use: the window
            // logs on the rig's band and mode, as for the other makes.
            if (v.opciones) {
                SeleccionaBandaCat(p, *v.opciones);
                SeleccionaModoCat(p, *v.opciones);
            }
        }
    } else if (es(cabeza, "GET_QRGA") || es(cabeza, "GET_QRGB")) {
        if (!ng)
            DecodificaFrecuenciaKenwood(v, respuesta, patron);
    } else if (kModosKenwood.contains(cabeza) || es(cabeza, "SET_USB")) {
        if (ng)
            deshaceOrden(v, cabeza, !es(cabeza, "SET_USB"));
    } else if (es(cabeza, "SEL_VFOA") || es(cabeza, "SEL_VFOB")) {
        if (ng)
            deshaceOrden(v, cabeza, true);
    } else if ((es(cabeza, "SET_VFOA") || es(cabeza, "SET_VFOB")) && ng) {
        // The rig refused the frequency ("?;"): as for the other makes, the
        // panel goes back and a beep sounds.
        deshaceOrden(v, cabeza, true);
    } else {
        // Not examined (an accepted set-frequency command sends nothing back):
        // the next tick drops it.
        sigueSondeo();
        return;
    }
    quitaCabeza();
    EnviaComandoCat(v);
}

void MotorCat::DecodificaFrecuenciaKenwood(VentanaCat &v, const QString &respuesta, const QString &patron)
{
    PanelCat &p = *v.panel;
    const int pos = patron.indexOf(QString(11, QLatin1Char('?')));
    if (pos < 0)
        return;
    QString f = respuesta.mid(pos + 1, 10);
    if (f.size() != 10 || !sonDigitos(f))
        return;
    FormateaFrecuencia(f);
    if (patron.startsWith(QLatin1String("FA"))) {
        p.display(0) = f;
        p.display(6) = f;
    } else if (patron.startsWith(QLatin1String("FB"))) {
        p.display(1) = f;
    }
}

void MotorCat::DecodificaInformacionKenwood(VentanaCat &v, const QString &respuesta, const QString &patron)
{
    PanelCat &p = *v.panel;
    const int pos = patron.indexOf(QString(11, QLatin1Char('?')));
    if (pos < 0)
        return;
    QString f = respuesta.mid(pos + 1, 10);
    // A cut answer has no ten digits there: the panel keeps what it shows.
    if (f.size() != 10 || !sonDigitos(f))
        return;
    FormateaFrecuencia(f);
    const int modo = patron.indexOf(QLatin1Char('#'));
    if (modo >= 0 && modo < respuesta.size()) {
        bool hallado = false;
        const QString nombre = modoDeCodigo(respuesta.mid(modo, 1), &hallado);
        if (hallado) {
            p.display(2) = nombre;
            p.display(10) = nombre;
        }
        const int vfo = patron.indexOf(QLatin1Char('#'), modo + 1);
        if (vfo >= 0 && vfo < respuesta.size()) {
            const QChar c = respuesta[vfo];
            const int digito = c.isDigit() ? c.digitValue() : 0;
            // The first answer after connecting names the VFO in use; a later
            // change of VFO moves the old frequency to the other display.
            const QString nuevo = digito == 0 ? QStringLiteral("VFO A") : digito == 1 ? QStringLiteral("VFO B") : QString();
            if (!nuevo.isEmpty() && p.display(7) != nuevo) {
                if (es(p.display(7), "VFO A") || es(p.display(7), "VFO B"))
                    p.display(1) = p.display(0);
                p.display(7) = nuevo;
                p.display(11) = nuevo;
            }
        }
    }
    p.display(0) = f;
    p.display(6) = f;
}

} // namespace rig
