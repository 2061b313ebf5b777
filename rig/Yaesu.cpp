// YAESU: fixed-length binary command blocks (hexadecimal text in the rows)
// and, for the text-command models, plain text ending in ";". The replies
// are read by the fields the row's CmdRx marks.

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

bool modeloTexto(const QString &m) { return es(m, "FT-DX9000") || es(m, "FT-2000") || es(m, "FT-450"); }

const QString kMarcaFrecuencia = QStringLiteral("????????");

// The 86-byte status block of the FT-767GX, bytes in reverse order of arrival.
const QString kEstadoFt767 = QStringLiteral(
    "000000000000##00000000000000????????00##????????00##00000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000");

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

// Eight digits of tens of hertz, or empty (no frequency, or 1 GHz and more).
QString decenasDeHercio(const QString &frecuencia)
{
    QString d = digitosFrecuencia(frecuencia, 10);
    if (d.isEmpty())
        return {};
    d.chop(1);
    if (d.isEmpty())
        d = QStringLiteral("0");
    if (d.size() > 8)
        return {};
    return d.rightJustified(8, QLatin1Char('0'));
}

// The records of a two-VFO answer come in a fixed order, VFO A's then VFO
// B's, whichever is in use: the VFO the panel's label names is the one in
// use, its record fills the main display and the mode, the other's the
// other display.
void porRotulo(PanelCat &p, const QString &f1, const QString &f2, const QString &modo1, const QString &modo2)
{
    const bool a = p.display(7) == QLatin1String("VFO A");
    p.display(0) = a ? f1 : f2;
    p.display(6) = p.display(0);
    p.display(1) = a ? f2 : f1;
    p.display(2) = a ? modo1 : modo2;
    p.display(10) = p.display(2);
}

} // namespace

int BitVfoBYaesu(const QString &modelo, const QString &tipoControl)
{
    if (es(tipoControl, "18"))
        return 0x40;
    if (!es(tipoControl, "32"))
        return 0;
    if (es(modelo, "FT-990"))
        return 0x02;
    // The FT-1000MP and its MARK V: "Read Flags" (FA, fourth byte 00) answers
    // three status-flag bytes and two identification bytes; bit 4 of the
    // first is "SUB VFO-B in use".
    if (es(modelo, "FT-1000MP MARK V") || es(modelo, "FT-1000 MP"))
        return 0x10;
    return 0;
}

int LongitudRespuestaYaesu(const QString &modelo, const QString &tipoControl, const QString &cmdRx)
{
    if (es(modelo, "FT-1000") || es(modelo, "FT-757GXII"))
        return tipoControl.toInt();
    // Half of the pattern's length; an exact half goes to the even neighbour.
    const int longitud = int(cmdRx.size());
    const int q = longitud / 2;
    return (longitud % 2) ? q + (q % 2) : q;
}

bool MotorCat::ComponeComandoFrecuenciaYaesu(QString &comando, QByteArray &bytes, const QString &frecuencia)
{
    const int marca = comando.indexOf(kMarcaFrecuencia);
    if (modeloTexto(ModeloCat)) {
        // Eight digits in hertz, 30 kHz to 60 MHz; anything else is not sent.
        const QString d = digitosFrecuencia(frecuencia, 10);
        const qlonglong hz = d.toLongLong();
        if (marca < 0)
            return true;   // a command without the mark goes as it stands
        if (d.isEmpty() || hz < 30000 || hz > 60000000) {
            comando.clear();
            return false;
        }
        comando.replace(marca, 8, d.rightJustified(8, QLatin1Char('0')));
        return true;
    }
    const QString decenas = decenasDeHercio(frecuencia);
    if (marca < 0 || decenas.isEmpty())
        return false;
    const bool directa = es(ModeloCat, "FT-817") || es(ModeloCat, "FT-847") || es(ModeloCat, "FT-857")
        || es(ModeloCat, "FT-897");
    QString campo = decenas;
    if (!directa)
        campo = decenas.mid(6, 2) + decenas.mid(4, 2) + decenas.mid(2, 2) + decenas.mid(0, 2);
    QString lleno = comando;
    lleno.replace(marca, 8, campo);
    if (!HexadecimalATexto(lleno, bytes)) {
        bytes.clear();
        return false;
    }
    if (!directa)
        comando = lleno;
    return true;
}

void MotorCat::EnviaComandoYaesu(VentanaCat &v)
{
    PanelCat &p = *v.panel;
    const std::optional<FilaComando> fila = filaCabeza(v);
    if (!fila)
        return;
    const QString cabeza = ListaComandosCat.first();
    QString comando = fila->CmdTx;
    if (const int longitud = LongitudRespuestaYaesu(ModeloCat, TipoControlCat, fila->CmdRx); longitud > 0)
        LongitudRespuestaCat = longitud;

    const bool texto = modeloTexto(ModeloCat);
    QByteArray bytes;
    int intervalo = 200;
    EstadoCat = 2;
    auto bytesDelComando = [&] {
        if (!texto && !HexadecimalATexto(comando, bytes))
            bytes.clear();
    };
    if (es(cabeza, "SET_VFOA") || es(cabeza, "SET_VFOB")) {
        if (!ComponeComandoFrecuenciaYaesu(comando, bytes, p.display(0)))
            bytes.clear();
    } else if (es(cabeza, "GET_STATUS") || es(cabeza, "GET_INFO") || es(cabeza, "GET_VFOA") || es(cabeza, "GET_VFOB")) {
        EstadoCat = 3;
        intervalo = EsperaRespuestaCat(MarcaCat);
        bytesDelComando();
    } else if (es(cabeza, "SEL_VFOA") || es(cabeza, "SEL_VFOB")) {
        cambiaVfo(p, es(cabeza, "SEL_VFOA") ? QStringLiteral("VFO A") : QStringLiteral("VFO B"), FrecuenciaPrevia,
                  Frecuencia2Previa);
        if (es(ModeloCat, "FT-920"))
            comando.clear();   // this model chooses the VFO on the panel only
        bytesDelComando();
    } else {
        if ((es(ModeloCat, "FT-DX9000") || es(ModeloCat, "FT-2000")) && comando.startsWith(QLatin1String("MD"))
            && comando.size() >= 3)
            comando[2] = es(p.display(7), "VFO A") ? QLatin1Char('0') : QLatin1Char('1');
        else if (es(ModeloCat, "FT-450") && comando.startsWith(QLatin1String("MD")) && comando.size() >= 3)
            comando[2] = QLatin1Char('0');
        if (es(ModeloCat, "FT-767GX") && es(cabeza, "CAT_ON"))
            EsperaCatOnFt767 = true;
        bytesDelComando();
    }
    if (texto)
        bytes = comando.toLatin1();

    if (bytes.isEmpty()) {
        EstadoCat = 2;
        intervalo = 200;
    } else if (!puerto_ || !puerto_->abierto()) {
        VaciaColaCat();
        EstadoCat = 1;
        intervalo = 1000;
    } else {
        RespuestaPendienteCat.clear();
        // One command is on the wire at a time: what the rig sent before
        // this one went out (a late answer, a stray byte) answers none of
        // ours, and left in the buffer it would shift every fixed-length
        // answer after it.
        BufferRecepcionCat.clear();
        if (es(ModeloCat, "FT-767GX")) {
            EstadoCat = 3;
            intervalo = EsperaRespuestaCat(MarcaCat);
            if (es(cabeza, "ACK")) {
                LongitudRespuestaCat = LongitudRespuestaCatGuardada;
            } else {
                LongitudRespuestaCatGuardada = LongitudRespuestaCat;
                LongitudRespuestaCat = 5;
                TextoAHexadecimal(RespuestaPendienteCat, bytes);
            }
        }
        puerto_->escribe(bytes);
        anotaEnviado(p);
        QString hex;
        TextoAHexadecimal(hex, bytes);
        RegistraTestCat(false, hex, bytes, true);
    }
    arrancaTimer(intervalo);
}

// ---------------------------------------------------------------- replies

void MotorCat::ProcesaRespuestaYaesu(VentanaCat &v, const QByteArray &trama)
{
    PanelCat &p = *v.panel;
    QString hex;
    TextoAHexadecimal(hex, trama);
    RegistraTestCat(false, hex, trama, false);
    timer_.stop();
    if (!RespuestaPendienteCat.isEmpty()) {
        if (hex == RespuestaPendienteCat) {
            RespuestaPendienteCat.clear();
            quitaCabeza();
            EnviaComandoCat(v);
        } else {
            // A wrong echo: the rig did not take the command.
            RespuestaPendienteCat.clear();
            enviado_.reset();
            quitaCabeza();
            EstadoCat = 3;
            arrancaTimer(EsperaRespuestaCat(MarcaCat));
        }
        return;
    }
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
    CatRespondiendo = true;
    const QString texto = QString::fromLatin1(trama);
    bool recuperado = false;
    bool cambia = false;   // a command that changes the rig, checked for its refusal
    if (es(cabeza, "ACK"))
        DecodificaAckYaesu(v, hex);
    else if (es(cabeza, "GET_STATUS"))
        DecodificaEstadoYaesu(v, hex, patron);
    else if (es(cabeza, "VFO_INFO"))
        DecodificaVfoYaesu(v, texto, patron);
    else if (es(cabeza, "GET_VFOA"))
        recuperado = !DecodificaVfoAYaesu(v, texto, patron);
    else if (es(cabeza, "GET_VFOB"))
        recuperado = !DecodificaVfoBYaesu(v, texto, patron);
    else if (es(cabeza, "GET_INFO"))
        DecodificaRespuestaYaesu(v, hex, patron, recuperado);
    else
        cambia = true;
    if (recuperado) {
        if (es(cabeza, "GET_VFOA") || es(cabeza, "GET_VFOB"))
            RecuperaYaesu(v);
        // The link was opened again with a fresh queue: its first start-up
        // command is already on its way, nothing of it may be removed here.
        return;
    }
    // Refused: the pattern is not empty and the reply is anything but 00.
    if (cambia && !patron.isEmpty() && hex != QLatin1String("00"))
        deshaceOrden(v, cabeza, true);
    quitaCabeza();
    EnviaComandoCat(v);
}

void MotorCat::RecuperaYaesu(VentanaCat &v)
{
    timer_.stop();
    CatRespondiendo = false;
    DesconectaCat(v);
    ConectaCat(v);
}

void MotorCat::DecodificaRespuestaYaesu(VentanaCat &v, const QString &hex, const QString &patron, bool &recuperado)
{
    const QString &t = TipoControlCat;
    bool ok = true;
    if (es(t, "32")) {
        if (es(ModeloCat, "FT-1000MP MARK V") || es(ModeloCat, "FT-1000 MP"))
            ok = DecodificaInformacionFt1000Mp(v, hex, patron);
        else if (es(ModeloCat, "FT-990") || es(ModeloCat, "FT-1000"))
            ok = DecodificaInformacionTresBytes(v, hex, patron);   // the FT-1000: its two VFO records
        else if (es(ModeloCat, "FT-100"))
            ok = DecodificaInformacionFt100(v, hex, patron);
    } else if (es(t, "5")) {
        ok = DecodificaInformacionTipo5(v, hex, patron);
    } else if (es(t, "18") || es(t, "1636")) {
        ok = DecodificaInformacionTresBytes(v, hex, patron);
    } else if (es(t, "28")) {
        ok = DecodificaInformacionTipo28(v, hex, patron);
    } else if (es(t, "75")) {
        ok = DecodificaInformacionTipo75(v, hex, patron);
    }
    if (!ok) {
        RecuperaYaesu(v);
        recuperado = true;
    }
    if (v.opciones) {
        SeleccionaBandaCat(*v.panel, *v.opciones);
        SeleccionaModoCat(*v.panel, *v.opciones);
    }
}

namespace {

// A field of `ancho` characters of the reply at the pattern's mark.
struct Lector {
    const QString &hex;
    const QString &patron;

    // Position of `marca` from `desde`, or -1.
    int busca(const QString &marca, int desde) const { return desde < 0 ? -1 : patron.indexOf(marca, desde); }
    bool campo(int pos, int ancho, QString &salida) const
    {
        if (pos < 0 || pos + ancho > hex.size())
            return false;
        salida = hex.mid(pos, ancho);
        return true;
    }
    // Hexadecimal digits as one number.
    static bool numero(const QString &digitos, qulonglong &valor)
    {
        for (QChar c : digitos)
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
                return false;
        bool ok = false;
        valor = digitos.toULongLong(&ok, 16);
        return ok;
    }
};

// Hertz as ten digits; false when it does not fit.
bool diezDigitos(qulonglong hz, QString &f)
{
    f = QString::number(hz);
    if (f.size() > 10)
        return false;
    f = f.rightJustified(10, QLatin1Char('0'));
    return true;
}

QString modoBajo(const QString &par)
{
    qint16 valor = 0;
    ObtieneValorHexadecimal(par, valor);
    return QStringLiteral("0") + QString::number(valor & 7, 16).toUpper();
}

} // namespace

// The FT-1000MP, its MARK V and the FT-100 answer the VFO-A record and then
// the VFO-B record: the first is not the VFO in use, so neither the label
// nor the mode is taken from which record comes first.
bool MotorCat::DecodificaInformacionFt1000Mp(VentanaCat &v, const QString &hex, const QString &patron)
{
    PanelCat &p = *v.panel;
    const Lector l{hex, patron};
    QString c1, c2, m1, m2;
    const int p1 = l.busca(kMarcaFrecuencia, 0);
    const int p2 = l.busca(kMarcaFrecuencia, p1 < 0 ? -1 : p1 + 8);
    qulonglong n1 = 0, n2 = 0;
    if (!l.campo(p1, 7, c1) || !l.campo(p2, 7, c2) || !Lector::numero(c1, n1) || !Lector::numero(c2, n2))
        return false;
    QString f1, f2;
    if (!diezDigitos(n1 * 10, f1) || !diezDigitos(n2 * 10, f2))
        return false;
    const int q1 = l.busca(QStringLiteral("##"), 0);
    const int q2 = l.busca(QStringLiteral("##"), q1 < 0 ? -1 : q1 + 2);
    if (!l.campo(q1, 2, m1) || !l.campo(q2, 2, m2))
        return false;
    FormateaFrecuencia(f1);
    FormateaFrecuencia(f2);
    porRotulo(p, f1, f2, modoDeCodigo(modoBajo(m1)), modoDeCodigo(modoBajo(m2)));
    return true;
}

bool MotorCat::DecodificaInformacionFt100(VentanaCat &v, const QString &hex, const QString &patron)
{
    PanelCat &p = *v.panel;
    const Lector l{hex, patron};
    QString c1, c2, m1, m2;
    const int p1 = l.busca(kMarcaFrecuencia, 0);
    const int p2 = l.busca(kMarcaFrecuencia, p1 < 0 ? -1 : p1 + 8);
    qulonglong n1 = 0, n2 = 0;
    if (!l.campo(p1, 8, c1) || !l.campo(p2, 8, c2) || !Lector::numero(c1, n1) || !Lector::numero(c2, n2))
        return false;
    QString f1, f2;
    // Units of 1.25 Hz; a fraction of a hertz is dropped.
    if (!diezDigitos(n1 * 5 / 4, f1) || !diezDigitos(n2 * 5 / 4, f2))
        return false;
    const int q1 = l.busca(QStringLiteral("##"), 0);
    const int q2 = l.busca(QStringLiteral("##"), q1 < 0 ? -1 : q1 + 2);
    if (!l.campo(q1, 2, m1) || !l.campo(q2, 2, m2))
        return false;
    FormateaFrecuencia(f1);
    FormateaFrecuencia(f2);
    porRotulo(p, f1, f2, modoDeCodigo(modoBajo(m1)), modoDeCodigo(modoBajo(m2)));
    return true;
}

bool MotorCat::DecodificaInformacionTresBytes(VentanaCat &v, const QString &hex, const QString &patron)
{
    const Lector l{hex, patron};
    const QString marca(6, QLatin1Char('?'));
    QString c1, c2, m1, m2;
    const int p1 = l.busca(marca, 0);
    const int p2 = l.busca(marca, p1 < 0 ? -1 : p1 + 6);
    qulonglong n1 = 0, n2 = 0;
    if (!l.campo(p1, 6, c1) || !l.campo(p2, 6, c2) || !Lector::numero(c1, n1) || !Lector::numero(c2, n2))
        return false;
    QString f1, f2;
    if (!diezDigitos(n1 * 10, f1) || !diezDigitos(n2 * 10, f2))
        return false;
    const int q1 = l.busca(QStringLiteral("##"), 0);
    const int q2 = l.busca(QStringLiteral("##"), q1 < 0 ? -1 : q1 + 2);
    if (!l.campo(q1, 2, m1) || !l.campo(q2, 2, m2))
        return false;
    FormateaFrecuencia(f1);
    FormateaFrecuencia(f2);
    porRotulo(*v.panel, f1, f2, modoDeCodigo(m1), modoDeCodigo(m2));
    return true;
}

// Control type 28 is the FT-920: its VFO-A and VFO-B records come back as 28
// bytes, each frequency a binary count of hertz, most significant byte first.
bool MotorCat::DecodificaInformacionTipo28(VentanaCat &v, const QString &hex, const QString &patron)
{
    const Lector l{hex, patron};
    QString c1, c2, m1, m2;
    const int p1 = l.busca(kMarcaFrecuencia, 0);
    const int p2 = l.busca(kMarcaFrecuencia, p1 < 0 ? -1 : p1 + 8);
    qulonglong n1 = 0, n2 = 0;
    if (!l.campo(p1, 8, c1) || !l.campo(p2, 8, c2) || !Lector::numero(c1, n1) || !Lector::numero(c2, n2))
        return false;
    QString f1, f2;
    if (!diezDigitos(n1, f1) || !diezDigitos(n2, f2))
        return false;
    const int q1 = l.busca(QStringLiteral("##"), 0);
    const int q2 = l.busca(QStringLiteral("##"), q1 < 0 ? -1 : q1 + 2);
    if (!l.campo(q1, 2, m1) || !l.campo(q2, 2, m2))
        return false;
    auto codigo = [](const QString &par) {
        qint16 b = 0;
        ObtieneValorHexadecimal(par, b);
        switch (b & 7) {
        case 0: return QString::fromLatin1((b & 0x40) ? "01" : "00");
        case 1: return QString::fromLatin1((b & 0x40) ? "03" : "02");
        case 2: return QStringLiteral("04");
        case 3: return QString::fromLatin1((b & 0x80) ? "07" : "06");
        case 4: return QStringLiteral("08");
        case 5: return QStringLiteral("09");
        case 6: return QStringLiteral("10");
        default: return par;
        }
    };
    FormateaFrecuencia(f1);
    FormateaFrecuencia(f2);
    porRotulo(*v.panel, f1, f2, modoDeCodigo(codigo(m1)), modoDeCodigo(codigo(m2)));
    return true;
}

bool MotorCat::DecodificaInformacionTipo75(VentanaCat &v, const QString &hex, const QString &patron)
{
    PanelCat &p = *v.panel;
    const Lector l{hex, patron};
    QString c[3];
    const int p1 = l.busca(kMarcaFrecuencia, 0);
    const int p2 = l.busca(kMarcaFrecuencia, p1 < 0 ? -1 : p1 + 8);
    const int p3 = l.busca(kMarcaFrecuencia, p2 < 0 ? -1 : p2 + 16);
    if (!l.campo(p1, 8, c[0]) || !l.campo(p2, 8, c[1]) || !l.campo(p3, 8, c[2]))
        return false;
    QString m;
    if (!l.campo(l.busca(QStringLiteral("##"), 0), 2, m))
        return false;
    bool hallado = false;
    const QString modo = modoDeCodigo(m, &hallado);
    if (hallado) {
        p.display(2) = modo;
        p.display(10) = modo;
    }
    QString f[3];
    for (int i = 0; i < 3; ++i) {
        const QString &d = c[i];   // packed BCD, least significant byte first
        f[i] = d.mid(6, 2) + d.mid(4, 2) + d.mid(2, 2) + d.mid(0, 2) + QLatin1Char('0');
        f[i] = f[i].rightJustified(10, QLatin1Char('0'));
        if (!sonDigitos(f[i]))
            return true;   // not a number: nothing written, no recovery
    }
    const bool a = f[1] == f[0];
    QString uso = f[0], otra = a ? f[2] : f[1];
    FormateaFrecuencia(uso);
    FormateaFrecuencia(otra);
    p.display(7) = a ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
    p.display(11) = p.display(7);
    p.display(0) = uso;
    p.display(6) = uso;
    p.display(1) = otra;
    return true;
}

bool MotorCat::DecodificaInformacionTipo5(VentanaCat &v, const QString &hex, const QString &patron)
{
    PanelCat &p = *v.panel;
    const Lector l{hex, patron};
    QString c, m;
    if (!l.campo(l.busca(kMarcaFrecuencia, 0), 8, c))
        return false;
    if (!l.campo(l.busca(QStringLiteral("##"), 0), 2, m))
        return false;
    bool hallado = false;
    const QString modo = modoDeCodigo(m, &hallado);
    if (hallado) {
        p.display(2) = modo;
        p.display(10) = modo;
    }
    QString f = c + QLatin1Char('0');
    if (!sonDigitos(f))
        return true;   // not a number: nothing written, no recovery
    FormateaFrecuencia(f);
    if (p.display(0) != QLatin1String("000.000") && p.display(1) != p.display(0) && p.display(1) == f) {
        p.display(1) = p.display(0);
        p.display(7) = es(p.display(7), "VFO A") ? QStringLiteral("VFO B") : QStringLiteral("VFO A");
        p.display(11) = p.display(7);
    }
    p.display(0) = f;
    p.display(6) = f;
    return true;
}

void MotorCat::DecodificaEstadoYaesu(VentanaCat &v, const QString &hex, const QString &patron)
{
    const int bit = BitVfoBYaesu(ModeloCat, TipoControlCat);
    if (!bit)
        return;
    qint16 b = 0;
    const int pos = patron.indexOf(QLatin1String("##"));
    if (pos >= 0 && pos + 2 <= hex.size())
        ObtieneValorHexadecimal(hex.mid(pos, 2), b);
    PanelCat &p = *v.panel;
    p.display(7) = (b & bit) ? QStringLiteral("VFO B") : QStringLiteral("VFO A");
    p.display(11) = p.display(7);
}

void MotorCat::DecodificaAckYaesu(VentanaCat &v, const QString &hex)
{
    if (LongitudRespuestaCat == 86)
        DecodificaEstadoFt767(v, hex);
}

void MotorCat::DecodificaEstadoFt767(VentanaCat &v, const QString &hex)
{
    if (EsperaCatOnFt767) {
        EsperaCatOnFt767 = false;
        return;
    }
    PanelCat &p = *v.panel;
    QString r;
    for (int i = int(hex.size()) - 2; i >= 0; i -= 2)
        r += hex.mid(i, 2);
    auto bytes = [&](int desde, int hasta) { return r.mid(2 * (desde - 1), 2 * (hasta - desde + 1)); };
    QString fa = bytes(15, 18) + QLatin1Char('0');
    QString fb = bytes(21, 24) + QLatin1Char('0');
    const bool frecuencias = fa.size() == 9 && fb.size() == 9 && sonDigitos(fa) && sonDigitos(fb);
    if (frecuencias) {
        FormateaFrecuencia(fa);
        FormateaFrecuencia(fb);
    }
    const int posModo = kEstadoFt767.indexOf(QLatin1String("##"));
    QString modo;
    if (posModo + 2 <= r.size())
        modo = modoDeCodigo(modoBajo(r.mid(posModo, 2)));
    qint16 estado = 0;
    if (r.size() >= 2)
        ObtieneValorHexadecimal(r.left(2), estado);
    const bool b = estado & 0x10;
    p.display(7) = b ? QStringLiteral("VFO B") : QStringLiteral("VFO A");
    p.display(11) = p.display(7);
    if (frecuencias) {
        p.display(0) = b ? fb : fa;
        p.display(6) = p.display(0);
        p.display(1) = b ? fa : fb;
    }
    if (!modo.isEmpty()) {
        p.display(2) = modo;
        p.display(10) = modo;
    }
}

void MotorCat::DecodificaVfoYaesu(VentanaCat &v, const QString &texto, const QString &patron)
{
    // A character that is not a digit, or a reply too short: the panel stays as it is.
    const int pos = patron.indexOf(QLatin1Char('#'));
    if (pos < 0 || pos >= texto.size() || !texto[pos].isDigit())
        return;
    PanelCat &p = *v.panel;
    p.display(7) = texto[pos] == QLatin1Char('0') ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
    p.display(11) = p.display(7);
}

bool MotorCat::DecodificaVfoAYaesu(VentanaCat &v, const QString &texto, const QString &patron)
{
    PanelCat &p = *v.panel;
    const int pos = patron.indexOf(kMarcaFrecuencia);
    if (pos < 0 || pos + 8 > texto.size())
        return false;
    QString f = texto.mid(pos, 8).rightJustified(10, QLatin1Char('0'));
    const int posModo = patron.indexOf(QLatin1Char('#'));
    if (posModo < 0 || posModo >= texto.size())
        return false;
    const QString modo = modoDeCodigo(texto.mid(posModo, 1));
    if (!sonDigitos(f))
        return true;
    FormateaFrecuencia(f);
    p.display(0) = f;
    p.display(2) = modo;
    p.display(6) = p.display(0);
    p.display(10) = p.display(2);
    return true;
}

bool MotorCat::DecodificaVfoBYaesu(VentanaCat &v, const QString &texto, const QString &patron)
{
    const int pos = patron.indexOf(kMarcaFrecuencia);
    if (pos < 0 || pos + 8 > texto.size())
        return false;
    QString f = texto.mid(pos, 8).rightJustified(10, QLatin1Char('0'));
    if (!sonDigitos(f))
        return true;
    FormateaFrecuencia(f);
    v.panel->display(1) = f;
    return true;
}

} // namespace rig
