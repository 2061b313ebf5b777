#include "rig/ComprobadorCat.h"

#include "rig/BaseCat.h"
#include "rig/MotorCat.h"

#include "platform/db/Database.h"
#include "platform/serial/Puerto.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace rig {

namespace {

bool es(const QString &a, const char *b) { return a == QLatin1String(b); }

const QStringList kModelosTexto = {"FT-DX9000", "FT-2000", "FT-450"};

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

int cuenta(const QString &s, const QString &sub)
{
    int n = 0;
    for (int i = s.indexOf(sub); i >= 0; i = s.indexOf(sub, i + sub.size()))
        ++n;
    return n;
}

// Hexadecimal text with the placeholders allowed in it; "" when it passes.
QString faltaHex(const QString &t, const QString &permitidos)
{
    for (QChar c : t) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex && !permitidos.contains(c))
            return QStringLiteral("carácter \"%1\" que no es un dígito hexadecimal en mayúscula").arg(c);
    }
    if (t.size() % 2)
        return QStringLiteral("número impar de dígitos hexadecimales");
    return {};
}

// A frame the NG pattern describes: the address in the first "??", "0" for
// every other wildcard, the first character of a bracket list.
QString tramaDePatron(const QString &patron, const QString &direccion)
{
    QString p = patron;
    const int i = p.indexOf(QLatin1String("??"));
    if (i >= 0 && !direccion.isEmpty())
        p.replace(i, 2, direccion);
    QString r;
    for (int k = 0; k < p.size(); ++k) {
        const QChar c = p[k];
        if (c == QLatin1Char('[')) {
            const int fin = p.indexOf(QLatin1Char(']'), k + 1);
            if (fin > k + 1) {
                r += p[k + 1] == QLatin1Char('!') ? QLatin1Char('0') : p[k + 1];
                k = fin;
                continue;
            }
        }
        if (c == QLatin1Char('*'))
            continue;
        r += (c == QLatin1Char('?') || c == QLatin1Char('#')) ? QLatin1Char('0') : c;
    }
    return r;
}

// The bytes the rig sends back to a row the engine waits on, 0 for a row it
// does not wait on: an ICOM frame comes after the bus's echo of the command;
// a YAESU block has the length the sender expects (the FT-767GX first echoes
// its five bytes).
int bytesDeRespuesta(const FilaComando &f, const QString &marca, const QString &modelo, const QString &tipo)
{
    const QString &c = f.Cmd;
    const bool lectura = es(c, "GET_STATUS") || es(c, "GET_INFO") || es(c, "GET_VFOA") || es(c, "GET_VFOB");
    if (es(marca, "ICOM")) {
        if (f.CmdTx.isEmpty())
            return 0;   // the rig's own frames: nothing is awaited
        const qsizetype respuesta = std::max({f.CmdRx.size(), f.CmdRxOK.size(), f.CmdRxNG1.size()});
        return int((f.CmdTx.size() + respuesta) / 2);
    }
    if (es(marca, "KENWOOD"))
        return es(c, "GET_QRGA") || es(c, "GET_QRGB") || es(c, "GET_INFO") ? int(f.CmdRx.size()) : 0;
    if (!es(marca, "YAESU"))
        return 0;
    if (kModelosTexto.contains(modelo))
        return lectura ? int(f.CmdRx.size()) : 0;
    if (es(modelo, "FT-767GX"))
        return std::max(5, LongitudRespuestaYaesu(modelo, tipo, f.CmdRx));
    return lectura ? LongitudRespuestaYaesu(modelo, tipo, f.CmdRx) : 0;
}

} // namespace

QStringList compruebaFilasCat(const QString &fichero)
{
    QStringList faltas;
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    const QStringList vocabulario = {
        "GET_LIM_QRG", "GET_QRG", "GET_MODO", "AUTO_QRG", "AUTO_MODO", "SET_QRG", "SEL_VFOA", "SEL_VFOB",
        "SET_VFOA", "SET_VFOB", "GET_QRGA", "GET_QRGB", "SET_QRGA", "SET_QRGB", "AUTO_INFO_OFF", "AUTO_INFO_ON",
        "AUTO_INFO", "GET_INFO", "GET_STATUS", "VFO_INFO", "GET_VFOA", "GET_VFOB", "CAT_ON", "CAT_OFF", "ACK"};
    const QStringList baudios = {"600", "1200", "2400", "4800", "9600", "14400", "19200"};
    QSet<int> ids;

    for (const QVariantList &e : d.rows(QStringLiteral(
             "SELECT \"IdEquipo\", \"Marca\", \"Modelo\", \"TipoControl\", \"Direccion\", \"Baudios\", \"Bits\", "
             "\"Paridad\", \"BitStop\", \"ControlFlujo\" FROM \"Equipos\" ORDER BY rowid"))) {
        const int id = e.value(0).toInt();
        const QString marca = texto(e.value(1)), modelo = texto(e.value(2)), tipo = texto(e.value(3));
        const QString direccion = texto(e.value(4));
        const QString quien = marca + QLatin1Char(' ') + modelo;
        auto falta = [&](const QString &cmd, const QString &que) {
            faltas << (cmd.isEmpty() ? quien + QStringLiteral(": ") : quien + QStringLiteral(", ") + cmd + QStringLiteral(": ")) + que;
        };
        if (ids.contains(id))
            falta({}, QStringLiteral("IdEquipo %1 repetido").arg(id));
        ids.insert(id);
        if (marca.isEmpty() || modelo.isEmpty())
            falta({}, QStringLiteral("Marca y Modelo no pueden quedar vacíos"));
        if (!baudios.contains(texto(e.value(5))))
            falta({}, QStringLiteral("Baudios \"%1\" no es una velocidad admitida").arg(texto(e.value(5))));
        const int bits = texto(e.value(6)).toInt();
        if (bits < 4 || bits > 8)
            falta({}, QStringLiteral("Bits \"%1\" fuera de 4 a 8").arg(texto(e.value(6))));
        if (texto(e.value(7)).size() != 1 || !QStringLiteral("EMNOS").contains(texto(e.value(7))))
            falta({}, QStringLiteral("Paridad \"%1\" no es E, M, N, O ni S").arg(texto(e.value(7))));
        if (!QStringList{"1", "1.5", "2"}.contains(texto(e.value(8))))
            falta({}, QStringLiteral("BitStop \"%1\" no es 1, 1.5 ni 2").arg(texto(e.value(8))));
        if (!QStringList{"0", "1", "2", "3"}.contains(texto(e.value(9))))
            falta({}, QStringLiteral("ControlFlujo \"%1\" no es 0, 1, 2 ni 3").arg(texto(e.value(9))));
        const bool icom = es(marca, "ICOM"), kenwood = es(marca, "KENWOOD"), yaesu = es(marca, "YAESU");
        if (icom && (direccion.size() != 2 || !faltaHex(direccion, {}).isEmpty()))
            falta({}, QStringLiteral("Direccion \"%1\" no son dos dígitos hexadecimales en mayúscula").arg(direccion));
        if (yaesu && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(tipo).hasMatch())
            falta({}, QStringLiteral("TipoControl \"%1\" no es un número").arg(tipo));
        const bool textoYaesu = yaesu && kModelosTexto.contains(modelo);
        // The line's pace: an answer must be on the wire before the engine
        // stops waiting for it, or the rig is polled forever and never heard.
        const auto linea = serie::Ajustes::lee(texto(e.value(5)) + QLatin1Char(',') + texto(e.value(7)) + QLatin1Char(',')
                                               + texto(e.value(6)) + QLatin1Char(',') + texto(e.value(8)));
        const int espera = EsperaRespuestaCat(marca);

        QStringList modos;
        for (const ModoCat &m : leeModos(fichero, id)) {
            modos << m.Modo;
            if ((icom || (yaesu && !textoYaesu && !es(tipo, "1"))) && (m.CmdRxModo.size() != 2 || !faltaHex(m.CmdRxModo, {}).isEmpty()))
                falta(QStringLiteral("SET_") + m.Modo, QStringLiteral("CmdRxModo \"%1\" no es un byte hexadecimal").arg(m.CmdRxModo));
            if ((kenwood || textoYaesu) && m.CmdRxModo.size() != 1)
                falta(QStringLiteral("SET_") + m.Modo, QStringLiteral("CmdRxModo \"%1\" no es un carácter").arg(m.CmdRxModo));
        }

        const std::vector<FilaComando> filas = leeComandos(fichero, id);
        QStringList ngs;
        for (const FilaComando &f : filas)
            for (const QString &ng : {f.CmdRxNG1, f.CmdRxNG2, f.CmdRxNG3})
                if (!ng.isEmpty())
                    ngs << tramaDePatron(ng, direccion);
        QSet<QString> vistos;
        for (const FilaComando &f : filas) {
            const QString &c = f.Cmd;
            if (vistos.contains(c))
                falta(c, QStringLiteral("orden repetida: sólo se lee la primera fila"));
            vistos.insert(c);
            if (!vocabulario.contains(c) && !(c.startsWith(QLatin1String("SET_")) && modos.contains(c.mid(4))))
                falta(c, QStringLiteral("nombre de orden desconocido (ni del vocabulario ni SET_ y un modo del equipo)"));
            for (const QString &ng : ngs)
                if (!f.CmdRx.isEmpty() && coincide(ng, f.CmdRx))
                    falta(c, QStringLiteral("CmdRx \"%1\" coincide con la respuesta de error \"%2\"").arg(f.CmdRx, ng));
            const bool frecuencia = es(c, "SET_VFOA") || es(c, "SET_VFOB");
            if (const int bytes = bytesDeRespuesta(f, marca, modelo, tipo); linea && bytes > 0) {
                const double segundos = bytes * linea->bitsPorCaracter() / linea->baudios;
                if (segundos >= espera / 1000.0)
                    falta(c, QStringLiteral("la respuesta de %1 bytes tarda %2 s a %3 baudios (%4 bits por byte), "
                                            "más que los %5 s que se espera: el equipo nunca llegaría a contestar")
                                 .arg(bytes)
                                 .arg(segundos, 0, 'f', 2)
                                 .arg(linea->baudios)
                                 .arg(linea->bitsPorCaracter())
                                 .arg(espera / 1000.0));
            }

            if (icom) {
                if (!f.CmdTx.isEmpty() && !f.CmdTx.contains(QLatin1String("??")))
                    falta(c, QStringLiteral("CmdTx sin la marca de dirección \"??\""));
                QString tx = f.CmdTx;
                tx.replace(tx.indexOf(QLatin1String("??")) < 0 ? 0 : tx.indexOf(QLatin1String("??")),
                           tx.contains(QLatin1String("??")) ? 2 : 0, QStringLiteral("00"));
                if (frecuencia) {
                    const int i = tx.indexOf(QString(10, QLatin1Char('?')));
                    if (i < 0)
                        falta(c, QStringLiteral("CmdTx sin la marca de frecuencia \"??????????\""));
                    else
                        tx.replace(i, 10, QString(10, QLatin1Char('0')));
                }
                if (QString m = faltaHex(tx, {}); !m.isEmpty())
                    falta(c, QStringLiteral("CmdTx ") + m);
                for (const auto &[campo, valor] : {std::pair{"CmdRx", f.CmdRx}, {"CmdRxOK", f.CmdRxOK}, {"CmdRxNG1", f.CmdRxNG1}})
                    if (QString m = faltaHex(valor, QStringLiteral("?#")); !m.isEmpty())
                        falta(c, QLatin1String(campo) + QLatin1Char(' ') + m);
                if ((es(c, "GET_QRG") || es(c, "AUTO_QRG")) && !f.CmdRx.contains(QString(10, QLatin1Char('?'))))
                    falta(c, QStringLiteral("CmdRx sin la marca de frecuencia \"??????????\""));
                if ((es(c, "GET_MODO") || es(c, "AUTO_MODO")) && !f.CmdRx.contains(QLatin1String("????")))
                    falta(c, QStringLiteral("CmdRx sin la marca de modo \"????\""));
                if ((es(c, "SEL_VFOA") || es(c, "SEL_VFOB")) && f.CmdRxOK.isEmpty())
                    falta(c, QStringLiteral("sin CmdRxOK: la selección de VFO se desharía siempre"));
            } else if (kenwood || textoYaesu) {
                const int marca = kenwood ? 11 : 8;
                const QString run(marca, QLatin1Char('?'));
                QString tx = f.CmdTx;
                if (frecuencia) {
                    const int i = tx.indexOf(run);
                    if (i < 0)
                        falta(c, QStringLiteral("CmdTx sin la marca de frecuencia \"%1\"").arg(run));
                    else
                        tx.remove(i, marca);
                }
                if (tx.contains(QLatin1Char('?')))
                    falta(c, QStringLiteral("CmdTx con un \"?\" que ningún emisor rellena"));
                if (kenwood && (es(c, "GET_QRGA") || es(c, "GET_QRGB") || es(c, "GET_INFO")) && !f.CmdRx.contains(run))
                    falta(c, QStringLiteral("CmdRx sin la marca de frecuencia \"%1\"").arg(run));
                if (kenwood && es(c, "GET_QRGA") && !f.CmdRx.startsWith(QLatin1String("FA")))
                    falta(c, QStringLiteral("CmdRx no empieza por \"FA\""));
                if (kenwood && es(c, "GET_QRGB") && !f.CmdRx.startsWith(QLatin1String("FB")))
                    falta(c, QStringLiteral("CmdRx no empieza por \"FB\""));
                if (kenwood && es(c, "GET_INFO") && cuenta(f.CmdRx, QStringLiteral("#")) < 2)
                    falta(c, QStringLiteral("CmdRx sin los dos \"#\" de modo y VFO"));
                if (textoYaesu && es(c, "GET_VFOA") && (!f.CmdRx.contains(QLatin1String("????????")) || !f.CmdRx.contains(QLatin1Char('#'))))
                    falta(c, QStringLiteral("CmdRx sin \"????????\" y \"#\""));
                if (textoYaesu && es(c, "GET_VFOB") && !f.CmdRx.contains(QLatin1String("????????")))
                    falta(c, QStringLiteral("CmdRx sin \"????????\""));
                if (textoYaesu && es(c, "VFO_INFO") && !f.CmdRx.contains(QLatin1Char('#')))
                    falta(c, QStringLiteral("CmdRx sin \"#\""));
            } else if (yaesu) {
                QString tx = f.CmdTx;
                if (frecuencia) {
                    const int i = tx.indexOf(QLatin1String("????????"));
                    if (i < 0)
                        falta(c, QStringLiteral("CmdTx sin la marca de frecuencia \"????????\""));
                    else
                        tx.replace(i, 8, QStringLiteral("00000000"));
                }
                if (QString m = faltaHex(tx, {}); !m.isEmpty())
                    falta(c, QStringLiteral("CmdTx ") + m);
                if (QString m = faltaHex(f.CmdRx, QStringLiteral("?#")); !m.isEmpty())
                    falta(c, QStringLiteral("CmdRx ") + m);
                if (es(c, "GET_INFO")) {
                    int ocho = 0, seis = 0;
                    const bool mp = es(tipo, "32") && (es(modelo, "FT-1000MP MARK V") || es(modelo, "FT-1000 MP") || es(modelo, "FT-100"));
                    if (mp || es(tipo, "28"))
                        ocho = 2;
                    else if (es(tipo, "75"))
                        ocho = 3;
                    else if (es(tipo, "5"))
                        ocho = 1;
                    else if (es(tipo, "18") || es(tipo, "1636")
                             || (es(tipo, "32") && (es(modelo, "FT-990") || es(modelo, "FT-1000"))))
                        seis = 2;
                    if (cuenta(f.CmdRx, QStringLiteral("????????")) < ocho)
                        falta(c, QStringLiteral("CmdRx con menos de %1 marcas de frecuencia \"????????\"").arg(ocho));
                    if (cuenta(f.CmdRx, QStringLiteral("??????")) < seis)
                        falta(c, QStringLiteral("CmdRx con menos de %1 marcas de frecuencia \"??????\"").arg(seis));
                    if ((ocho || seis) && !f.CmdRx.contains(QLatin1String("##")))
                        falta(c, QStringLiteral("CmdRx sin la marca de modo \"##\""));
                }
                if (es(c, "GET_STATUS") && BitVfoBYaesu(modelo, tipo) && !f.CmdRx.contains(QLatin1String("##")))
                    falta(c, QStringLiteral("CmdRx sin la marca de estado \"##\""));
                if (es(modelo, "FT-767GX") && (es(c, "GET_STATUS") || es(c, "CAT_ON")) && f.CmdRx.size() != 172)
                    falta(c, QStringLiteral("CmdRx no describe el bloque de estado de 86 bytes"));
            }
        }
    }
    return faltas;
}

} // namespace rig
