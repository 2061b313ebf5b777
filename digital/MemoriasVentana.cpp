#include "digital/MemoriasVentana.h"

#include "digital/CanalDigital.h"
#include "digital/ConfiguracionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/TransmisionDigital.h"
#include "callsigns/Indicativo.h"
#include "platform/db/Error.h"
#include "platform/modem/Mmvari.h"
#include "platform/ui/Mensajes.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"
#include "shell/Sesion.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QtDebug>

namespace digital {

namespace {

bool usaLinea(qso::VentanaRegistro &v, const ControlesDigitales &c)
{
    return c.celdaLinea && (v.esLogConcurso() || v.AreaFoco == QLatin1String("LINEAQSOS"));
}

QString llamadaPropia(qso::VentanaRegistro &v, const ControlesDigitales &c)
{
    QString indicativo = c.sesion ? c.sesion->estacion.IndicativoEstacionBase : QString();
    const qso::ControlesRegistro &r = v.controles();
    QString rotulo;
    for (QRadioButton *o : r.option3D3)
        if (o && o->isChecked()) {
            rotulo = o->text().remove(QLatin1Char('&'));
            break;
        }
    const QString situacion = DesignadorSituacion(rotulo, r.textBase ? r.textBase->text() : QString());
    if (situacion.isEmpty() || indicativo.isEmpty())
        return indicativo;
    if (c.paises)
        callsigns::ComponeIndicativoPropio(*c.paises, indicativo, situacion);
    else
        indicativo += situacion;
    return indicativo;
}

} // namespace

void CargaConfiguracionDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || !c->sesion)
        return;
    EstadoDigital &e = c->estado;
    std::optional<AjustesDigitales> a;
    try {
        db::Database b = db::Database::open(c->sesion->rutas.RutaLibro, db::OpenMode::ReadOnly);
        a = CargaAjustesDigitales(b, e.BancoMacrosDigital1);
    } catch (const db::Error &error) {
        qWarning() << "ConfiguracionDigital:" << error.what();
        return;
    }
    if (!a)
        return;
    e.PuertoDigital = a->PuertoDigital;
    e.RtsDigital = a->RtsDigital;
    e.NumeroAbreviado = a->NumeroAbreviado;
    e.RepetirDigital = a->RepetirDigital;
    e.TipoRepeticionCq.segundos = a->segundos;
    for (int j = 1; j <= kMemoriasBanco; ++j) {
        e.MacrosDigital[size_t(j)] = a->textos[size_t(j - 1)];
        c->CatBoton(BotonMemoria(j)).rotulo = a->rotulos[size_t(j - 1)];
    }
    c->refresca();
}

ValoresMacro ValoresMacroVentana(qso::VentanaRegistro &v, int fila)
{
    ValoresMacro m;
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return m;
    const bool linea = usaLinea(v, *c);
    const auto celda = [&](const char *columna) { return c->celdaLinea(QLatin1String(columna), fila); };
    m.miQra = llamadaPropia(v, *c);
    m.suQra = linea ? celda("Indicativo") : v.textoCaja(4);
    // The report sent to the other station: the line's RsEnviado, the record's box 11.
    m.miRst = linea ? celda("RsEnviado") : v.textoCaja(11);
    m.numQso = linea ? celda("NumeroQso") : v.textoCaja(0);
    m.ventanaConcurso = v.esLogConcurso();
    if (m.ventanaConcurso) {
        m.miNum = celda("NumeralEnviado");
        m.miControl = celda("LiteralEnviado");
        m.miLocator = celda("QraLocatorEnviado");
        m.concurso = c->textoConcurso ? c->textoConcurso(1) : v.nombreConcurso();
    } else {
        m.miLocator = v.textoCaja(22);
        if (m.miLocator.isEmpty() && c->sesion)
            m.miLocator = c->sesion->estacion.LocatorEstacionBase;
    }
    if (const QLineEdit *o = v.controles().operadorDig)
        m.suNombre = o->text();
    if (c->sesion) {
        const shell::EstacionPropia &s = c->sesion->estacion;
        m.operador = s.OperadorEstacionBase;
        m.poblacion = s.PoblacionEstacionBase;
        m.provincia = s.ProvinciaEstacionBase;
        m.tx = s.TxEstacionBase;
        m.rx = s.RxEstacionBase;
        m.antenas = s.AntenasEstacionBase;
        m.utc = QDateTime::currentDateTime().addSecs(qint64(s.DiferenciaHoraUtc) * 3600);
    } else {
        m.utc = QDateTime::currentDateTimeUtc();
    }
    m.numeroAbreviado = c->estado.NumeroAbreviado;
    return m;
}

void PreparaRespuestaDigital(qso::VentanaRegistro &v, int n)
{
    ControlesDigitales *c = v.controlesDigitales();
    const bool concurso = v.esLogConcurso();
    if (!c || n != MemoriaRespuesta(concurso))
        return;
    const auto si = [&](int ajuste) {
        return concurso && c->textoConcurso && c->textoConcurso(ajuste) == QLatin1String("SI");
    };
    c->estado.MacrosDigital[size_t(n)] = MacroRespuestaDigital(concurso, si(35), si(37), si(36));
}

QString TextoMemoriaDigital(qso::VentanaRegistro &v, int n, int fila)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || n < 0 || n >= int(c->estado.MacrosDigital.size()))
        return {};
    return ExpandeMacroDigital(c->estado.MacrosDigital[size_t(n)], ValoresMacroVentana(v, fila));
}

bool ActivaPttDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return false;
    // The keying's own message: "ERROR" for a port that cannot be keyed,
    // the warning for a line the rig link holds.
    ui::Aviso fallo;
    if (c->ptt.activa(c->estado, fallo))
        return true;
    ui::mensaje(fallo, &v);
    return false;
}

void EnviaMacroDigital(qso::VentanaRegistro &v, int n, int fila)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || n < 0 || n >= int(c->estado.MacrosDigital.size()))
        return;
    EstadoDigital &e = c->estado;
    e.TipoRepeticionCq.tipo = 0;
    PreparaRespuestaDigital(v, n);
    if (n == MemoriaLlamada(v.esLogConcurso()) && e.RepetirDigital)
        e.TipoRepeticionCq.tipo = 2;
    if (e.MacrosDigital[size_t(n)].isEmpty())
        return;
    c->habilitaDuranteTx(false);
    c->CatBoton(ControlesDigitales::kConfigurar).habilitado = false;
    c->CatBoton(ControlesDigitales::kConectar).habilitado = false;
    c->CatBoton(ControlesDigitales::kTx).color = rig::ColorRotulo::Azul;
    c->CatBoton(ControlesDigitales::kRx).color = rig::ColorRotulo::Rojo;
    c->refresca();
    if (!e.PausaRxDigital) {
        std::vector<QTextEdit *> cajas{c->RxDigital};
        for (auto &w : e.canales)
            if (w)
                cajas.push_back(w->RxDigital);
        for (QTextEdit *caja : cajas) {
            QTextCursor cur = caja->textCursor();
            cur.movePosition(QTextCursor::End);
            caja->setTextCursor(cur);
            caja->setTextColor(Qt::blue);
        }
    }
    e.MacroEnCurso = true;
    TransmiteMacroDigital(v, n, fila);
}

void TransmiteMacroDigital(qso::VentanaRegistro &v, int n, int fila)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return;
    EstadoDigital &e = c->estado;
    e.TextoMacro = TextoMemoriaDigital(v, n, fila);
    c->MMVARI->setBTX(true);
    // Each line end of the text (CR LF, or a CR alone) is one line of the box.
    QString t = e.TextoMacro + QStringLiteral("\r\n");
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cur(c->TxDigital->document());
    cur.movePosition(QTextCursor::End);
    cur.insertText(t);
    for (QChar ch : e.TextoMacro)
        TeclaTextoDigital(v, ch.unicode());
}

void PulsaMemoriaDigital(qso::VentanaRegistro &v, int indice)
{
    ControlesDigitales *c = v.controlesDigitales();
    const int n = MemoriaBoton(indice, v.esLogConcurso());
    if (!c || n < 0 || !c->MMVARI->bActive())
        return;
    EstadoDigital &e = c->estado;
    const int fila = c->filaActual ? c->filaActual() : 0;
    PreparaRespuestaDigital(v, n);
    // Keying the transmitter for a memory that sends nothing would leave it on.
    if (TextoMemoriaDigital(v, n, fila).isEmpty()) {
        e.TipoRepeticionCq.tipo = 0;
        return;
    }
    if (!e.TransmitiendoDigital) {
        if (!ActivaPttDigital(v))
            return;
        e.PttRecienActivado = true;
    }
    e.TransmitiendoDigital = true;
    EnviaMacroDigital(v, n, fila);
}

void RepiteLlamadaDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return;
    EstadoDigital &e = c->estado;
    c->Timer5->stop();
    if (e.TipoRepeticionCq.tipo != 2 || !c->MMVARI->bActive())
        return;
    const int n = MemoriaLlamada(v.esLogConcurso());
    const int fila = c->filaActual ? c->filaActual() : 0;
    if (TextoMemoriaDigital(v, n, fila).isEmpty()) {
        e.TipoRepeticionCq.tipo = 0;   // nothing to send: the repeat ends unkeyed
        return;
    }
    if (!ActivaPttDigital(v))
        return;
    e.PttRecienActivado = true;
    EnviaMacroDigital(v, n, fila);
}

} // namespace digital
