#include "digital/PalabraRecibida.h"

#include "callsigns/Locator.h"

#include <QLocale>

#include <cmath>

namespace digital {

namespace {

bool separa(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

PalabraRecibida BuscaPalabra(const QString &texto, int caret)
{
    const int n = int(texto.size());
    const int c = std::clamp(caret, 0, n);
    int r = c;
    while (r < n && !separa(texto.at(r)))
        ++r;
    int l = c;
    while (l > 0 && (l >= n || !separa(texto.at(l))))
        --l;
    if (c >= n || separa(texto.at(c)))
        l = c;   // on a separator or past the end: nothing picked
    PalabraRecibida p;
    p.inicio = l;
    p.largo = std::min(r + 1, n) - l;
    QString w = texto.mid(p.inicio, p.largo);
    while (!w.isEmpty() && separa(w.front()))
        w.remove(0, 1);
    while (!w.isEmpty() && separa(w.back()))
        w.chop(1);
    p.palabra = w;
    return p;
}

TipoPalabra ClasificaPalabra(const QString &palabra)
{
    bool ok = false;
    double v = QLocale::system().toDouble(palabra, &ok);
    if (!ok)
        v = palabra.toDouble(&ok);
    if (ok && std::isfinite(v))
        return TipoPalabra::Numero;
    float lon = 0, lat = 0;
    if ((palabra.size() == 4 || palabra.size() == 6) && callsigns::LocatorACoordenadas(palabra, lon, lat))
        return TipoPalabra::Locator;
    for (QChar ch : palabra)
        if (ch.isDigit())
            return TipoPalabra::Indicativo;
    return TipoPalabra::Nombre;
}

QString ModoLogDeModem(const QString &modo)
{
    if (modo == QLatin1String("BPSK") || modo == QLatin1String("bpsk"))
        return QStringLiteral("PSK31");
    for (const char *r : {"rtty-L", "rtty-U", "FSK", "FSK-W"})
        if (modo == QLatin1String(r))
            return QStringLiteral("RTTY");
    return {};
}

} // namespace digital
