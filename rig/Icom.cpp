// ICOM CI-V: frames FE FE <to> <from> <command> <data> FD, all kept as
// hexadecimal text; the rows of "KzCat.Mdb" give every frame and pattern.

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

const QStringList kModosIcom = {"SET_LSB", "SET_USB", "SET_AM", "SET_CW", "SET_CW-R",
                                "SET_RTTY", "SET_RTTY-R", "SET_FM", "SET_WFM"};

// Swaps the panel to VFO `destino` ("VFO A" / "VFO B") before a selection is sent.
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

QString ComponeTramaIcom(const QString &plantilla, const QString &direccion)
{
    if (plantilla.isEmpty())
        return {};
    QString t = plantilla;
    const int i = t.indexOf(QLatin1String("??"));
    if (i >= 0)
        t.replace(i, 2, direccion);
    return t;
}

QString ComponeTramaFrecuenciaIcom(const QString &plantilla, const QString &direccion, const QString &mostrada)
{
    const QString digitos = digitosFrecuencia(mostrada, 10);
    if (digitos.isEmpty())
        return {};
    const QString d = digitos.rightJustified(10, QLatin1Char('0'));
    const QString datos = d.mid(8, 2) + d.mid(6, 2) + d.mid(4, 2) + d.mid(2, 2) + d.mid(0, 2);
    QString t = ComponeTramaIcom(plantilla, direccion);
    const int i = t.indexOf(QString(10, QLatin1Char('?')));
    if (i < 0)
        return {};
    t.replace(i, 10, datos);
    return t;
}


void MotorCat::EnviaComandoIcom(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    const std::optional<FilaComando> fila = filaCabeza(v);
    if (!fila)
        return;
    const QString cabeza = ListaComandosCat.first();
    QString hex;
    if (es(cabeza, "SET_VFOA") || es(cabeza, "SET_VFOB")) {
        hex = ComponeTramaFrecuenciaIcom(fila->CmdTx, DireccionCat, p.display(0));
    } else {
        if (es(cabeza, "SEL_VFOA"))
            cambiaVfo(p, QStringLiteral("VFO A"), FrecuenciaPrevia, Frecuencia2Previa);
        else if (es(cabeza, "SEL_VFOB"))
            cambiaVfo(p, QStringLiteral("VFO B"), FrecuenciaPrevia, Frecuencia2Previa);
        hex = ComponeTramaIcom(fila->CmdTx, DireccionCat);
    }
    QByteArray trama;
    if (!HexadecimalATexto(hex, trama))
        trama.clear();   // a pair that is not hexadecimal never reaches the port
    if (trama.isEmpty()) {
        EstadoCat = 2;
        RegistraTestCat(false, {}, {}, true);
        arrancaTimer(200);
        return;
    }
    QString texto;
    TextoAHexadecimal(texto, trama);
    if (puerto_ && puerto_->abierto()) {
        UltimoComandoCat = texto;
        puerto_->escribe(trama);
        anotaEnviado(p);
        EstadoCat = 3;
        RegistraTestCat(false, texto, trama, true);
        arrancaTimer(EsperaRespuestaCat(MarcaCat));
    } else {
        VaciaColaCat();
        EstadoCat = 1;
        arrancaTimer(1000);
    }
}

void MotorCat::ProcesaRespuestaIcom(VentanaCat &v, const QByteArray &trama)
{
    PanelCat &p = *v.panel;
    QString respuesta;
    TextoAHexadecimal(respuesta, trama);
    RegistraTestCat(false, respuesta, trama, false);
    if (respuesta == UltimoComandoCat)
        return;   // our own frame back from the bus
    timer_.stop();
    if (!CatRespondiendo) {
        BorraDisplayCat(v);
        CatRespondiendo = true;
        p.display(9) = ModeloCat;
    }
    enum class Veredicto { Ninguno, Ok, Ng } veredicto = Veredicto::Ninguno;
    std::vector<FilaComando> filas;
    std::optional<FilaComando> pendiente;
    try {
        if (!ListaComandosCat.isEmpty()) {
            pendiente = leeComando(ficheroCat(), IdEquipoCat, ListaComandosCat.first());
            if (!pendiente) {
                quitaCabeza();
                EnviaComandoCat(v);
                return;
            }
        }
        filas = leeComandos(ficheroCat(), IdEquipoCat);
    } catch (const db::Error &e) {
        qCWarning(lcCat) << e.message();
        sigueSondeo();
        return;
    }
    if (pendiente) {
        if (!pendiente->CmdRxNG1.isEmpty() && coincide(respuesta, pendiente->CmdRxNG1))
            veredicto = Veredicto::Ng;
        else if (!pendiente->CmdRxOK.isEmpty() && coincide(respuesta, pendiente->CmdRxOK))
            veredicto = Veredicto::Ok;
    }
    QString comando, patron;
    bool identificada = false;
    for (const FilaComando &f : filas)
        if (!f.CmdRx.isEmpty() && coincide(respuesta, f.CmdRx)) {
            comando = f.Cmd;
            patron = f.CmdRx;
            identificada = true;
            break;
        }
    if (!identificada && pendiente) {
        // Taken as the pending command's answer; its decoder reads the pending row's pattern.
        comando = pendiente->Cmd;
        patron = pendiente->CmdRx;
    }
    const bool hayCola = !ListaComandosCat.isEmpty();
    auto siguiente = [&] {
        if (hayCola)
            quitaCabeza();
        EnviaComandoCat(v);
    };
    // A frame of the rig's own (the dial turned, the mode changed) or an
    // answer that comes while a panel command holds the poll tells what the
    // rig holds: it goes into the saved panel, not onto the displays.
    auto frecuencia = [&](bool automatica) {
        decodificaEnPanel(v, [&](VentanaCat &w) { DecodificaFrecuenciaIcom(w, respuesta, patron, automatica); });
    };
    auto modo = [&] { decodificaEnPanel(v, [&](VentanaCat &w) { DecodificaModoIcom(w, respuesta, patron); }); };
    if (es(comando, "AUTO_QRG")) {
        frecuencia(true);
        sigueSondeo();
    } else if (es(comando, "AUTO_MODO")) {
        modo();
        sigueSondeo();
    } else if (es(comando, "GET_LIM_QRG")) {
        siguiente();
    } else if (es(comando, "GET_QRG")) {
        if (veredicto != Veredicto::Ng)
            frecuencia(false);
        siguiente();
    } else if (es(comando, "GET_MODO")) {
        if (veredicto != Veredicto::Ng)
            modo();
        siguiente();
    } else if (es(comando, "SET_VFOA") || es(comando, "SET_VFOB") || kModosIcom.contains(comando)) {
        // A set command counts as taken unless the rig says NG.
        if (veredicto == Veredicto::Ng)
            deshaceOrden(v, comando, true);
        siguiente();
    } else if (es(comando, "SEL_VFOA") || es(comando, "SEL_VFOB")) {
        // A VFO selection needs the rig's OK.
        if (veredicto != Veredicto::Ok)
            deshaceOrden(v, comando, true);
        siguiente();
    } else {
        sigueSondeo();
    }
}

void MotorCat::DecodificaFrecuenciaIcom(VentanaCat &v, const QString &respuesta, const QString &patron, bool automatica)
{
    PanelCat &p = *v.panel;
    const int pos = patron.indexOf(QString(10, QLatin1Char('?')));
    if (pos < 0 || respuesta.size() < pos + 10)
        return;
    QString f;
    for (int k = 4; k >= 0; --k)
        f += respuesta.mid(pos + 2 * k, 2);
    if (!sonDigitos(f) || f.size() != 10)
        return;
    FormateaFrecuencia(f);
    if (automatica && p.display(1) == f) {
        // The rig switched VFO: the other display had this frequency.
        p.display(1) = p.display(0);
        const QString vfo = es(p.display(7), "VFO A") ? QStringLiteral("VFO B") : QStringLiteral("VFO A");
        p.display(7) = vfo;
        p.display(11) = vfo;
    }
    p.display(0) = f;
    p.display(6) = f;
    if (v.opciones)
        SeleccionaBandaCat(p, *v.opciones);
}

void MotorCat::DecodificaModoIcom(VentanaCat &v, const QString &respuesta, const QString &patron)
{
    PanelCat &p = *v.panel;
    if (patron.isEmpty())
        return;
    const int pos = patron.indexOf(QString(4, QLatin1Char('?')));
    if (pos >= 0 && respuesta.size() >= pos + 2) {
        bool hallado = false;
        const QString modo = modoDeCodigo(respuesta.mid(pos, 2), &hallado);
        if (hallado) {
            p.display(2) = modo;
            p.display(10) = modo;
        }
    }
    if (v.opciones)
        SeleccionaModoCat(p, *v.opciones);
}

} // namespace rig
