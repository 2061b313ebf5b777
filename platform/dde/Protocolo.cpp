#include "platform/dde/Protocolo.h"

#include <QList>

namespace dde::protocolo {

bool nombreValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre.size() > kLongitudNombre)
        return false;
    for (QChar c : nombre) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
                        || u == '_' || u == '.' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

QByteArray escapa(const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    QByteArray salida;
    salida.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\':
            salida += "\\\\";
            break;
        case '\n':
            salida += "\\n";
            break;
        case '\r':
            salida += "\\r";
            break;
        default:
            salida += c;
        }
    }
    return salida;
}

QString desescapa(QByteArrayView bytes)
{
    QByteArray utf8;
    utf8.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (++i == bytes.size())
            break; // a lone backslash at the end says nothing
        const char s = bytes[i];
        utf8 += s == 'n' ? '\n' : s == 'r' ? '\r' : s;
    }
    return QString::fromUtf8(utf8);
}

namespace {

// The next blank-separated field from pos on; pos moves past the blank.
QByteArrayView campo(QByteArrayView linea, qsizetype &pos)
{
    const qsizetype inicio = pos;
    qsizetype fin = linea.indexOf(' ', inicio);
    if (fin < 0)
        fin = linea.size();
    pos = fin + 1;
    return linea.sliced(inicio, fin - inicio);
}

bool nombre(QByteArrayView bytes, QString &destino)
{
    destino = QString::fromLatin1(bytes);
    return nombreValido(destino);
}

} // namespace

Orden analiza(QByteArrayView linea)
{
    Orden orden;
    qsizetype pos = 0;
    const QByteArray verbo = campo(linea, pos).toByteArray();
    const bool hayMas = pos <= linea.size();
    const auto resto = [&] { return hayMas ? linea.sliced(qMin(pos, linea.size())) : QByteArrayView(); };

    if (verbo == "ACTIVA") {
        orden.verbo = verbo;
    } else if (verbo == "TEMA") {
        if (hayMas && nombre(resto(), orden.tema))
            orden.verbo = verbo;
    } else if (verbo == "PIDE") {
        if (hayMas && nombre(campo(linea, pos), orden.tema) && pos <= linea.size()
            && nombre(resto(), orden.item))
            orden.verbo = verbo;
    } else if (verbo == "POKE") {
        if (hayMas && nombre(campo(linea, pos), orden.tema) && pos <= linea.size()
            && nombre(campo(linea, pos), orden.item) && pos <= linea.size()) {
            orden.texto = desescapa(linea.sliced(pos));
            orden.verbo = verbo;
        }
    } else if (verbo == "EJECUTA") {
        if (hayMas && nombre(campo(linea, pos), orden.tema) && pos <= linea.size()) {
            orden.texto = desescapa(linea.sliced(pos));
            orden.verbo = verbo;
        }
    }
    return orden;
}

QByteArray pokeLinea(const QString &tema, const QString &item, const QString &texto)
{
    return "POKE " + tema.toLatin1() + ' ' + item.toLatin1() + ' ' + escapa(texto) + '\n';
}

QByteArray pideLinea(const QString &tema, const QString &item)
{
    return "PIDE " + tema.toLatin1() + ' ' + item.toLatin1() + '\n';
}

QByteArray ejecutaLinea(const QString &tema, const QString &comando)
{
    return "EJECUTA " + tema.toLatin1() + ' ' + escapa(comando) + '\n';
}

QByteArray temaLinea(const QString &tema)
{
    return "TEMA " + tema.toLatin1() + '\n';
}

QByteArray activaLinea()
{
    return "ACTIVA\n";
}

} // namespace dde::protocolo
