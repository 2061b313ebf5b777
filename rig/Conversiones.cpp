#include "rig/Conversiones.h"

namespace rig {

namespace {

int valorDigito(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

bool FormateaFrecuencia(QString &texto)
{
    if (texto.size() > 10)
        return false;
    const QString t = texto.rightJustified(10, QLatin1Char('0'));
    QString r = t.left(4) + QLatin1Char('.') + t.mid(4, 3) + QLatin1Char('.') + t.mid(7, 3);
    if (r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    if (r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    texto = r;
    return true;
}

void TextoAHexadecimal(QString &hex, const QByteArray &bytes)
{
    static const char digitos[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += QLatin1Char(digitos[b >> 4]);
        hex += QLatin1Char(digitos[b & 15]);
    }
}

bool ObtieneValorHexadecimal(const QString &par, qint16 &valor)
{
    if (par.isEmpty())
        return false;
    bool ok = true;
    const int alto = valorDigito(par.front());
    if (alto >= 0)
        valor = qint16(16 * alto);
    else
        ok = false;
    const int bajo = valorDigito(par.back());
    if (bajo >= 0)
        valor = qint16(valor + bajo);
    else
        ok = false;
    return ok;
}

bool HexadecimalATexto(const QString &hex, QByteArray &bytes)
{
    if (hex.isEmpty()) {
        bytes.clear();
        return true;
    }
    for (QChar c : hex)
        if (valorDigito(c) < 0)
            return false;
    qint16 valor = 0;   // one value for all pairs, as the original routine keeps it
    for (int i = 0; i < hex.size(); i += 2) {
        ObtieneValorHexadecimal(hex.mid(i, 2), valor);
        bytes.append(char(valor & 0xFF));
    }
    return true;
}

bool sonDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString digitosFrecuencia(const QString &mostrada, int maximo)
{
    QString d = mostrada;
    d.remove(QLatin1Char('.'));
    if (!sonDigitos(d) || d.size() > maximo)
        return {};
    return d;
}

} // namespace rig
