#include "callsigns/NombreMunicipio.h"

namespace callsigns {

namespace {

// The scrambler's alphabet runs from '-' (45) to '`' (96); besides it, it
// gives back the blank, the apostrophe, Ñ, Ç and Ü.
bool almacenable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 45 && u <= 96) || u == u' ' || u == u'\'' || u == u'Ñ' || u == u'Ç' || u == u'Ü';
}

QChar sinAcento(QChar c)
{
    if (almacenable(c))
        return c;
    const QString d = c.decomposition();
    if (!d.isEmpty() && d.at(0) >= QLatin1Char('A') && d.at(0) <= QLatin1Char('Z'))
        return d.at(0);
    return QLatin1Char(' ');
}

} // namespace

QString LetrasMunicipio(const QString &nombre)
{
    QString t = nombre;
    for (QChar &c : t) {
        if (c == QChar(0x2019) || c == QChar(0x2018))
            c = QLatin1Char('\'');
        // One character at a time, so the length never changes ("ß").
        c = sinAcento(c.toUpper());
    }
    return t;
}

QString NormalizaNombreMunicipio(const QString &nombre) { return LetrasMunicipio(nombre).simplified(); }

} // namespace callsigns
