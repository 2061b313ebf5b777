#include "tools/municipios/NombresMunicipios.h"

#include <QRegularExpression>
#include <QSet>

namespace municipios {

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

QStringList sinRepetir(const QStringList &formas)
{
    QStringList out;
    QSet<QString> vistas;
    for (const QString &f : formas) {
        const QString n = nombreAlmacenado(f);
        if (!n.isEmpty() && !vistas.contains(n)) {
            vistas.insert(n);
            out << n;
        }
    }
    return out;
}

} // namespace

QString nombreAlmacenado(const QString &nombre)
{
    QString t = nombre;
    t.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
    t = t.toUpper();
    for (QChar &c : t)
        c = sinAcento(c);
    return t.simplified();
}

QStringList formasIne(const QString &nombre)
{
    // INE puts the article after the name: "Coruña, A", "Alfàs del Pi, l'".
    static const QSet<QString> articulos = {
        QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"),
        QStringLiteral("l'"), QStringLiteral("els"), QStringLiteral("les"), QStringLiteral("es"),
        QStringLiteral("sa"), QStringLiteral("ses"), QStringLiteral("a"), QStringLiteral("o"),
        QStringLiteral("as"), QStringLiteral("os")};
    static const QRegularExpression invertido(QStringLiteral("^(.*), (\\S+)$"));
    QStringList formas;
    for (QString f : nombre.split(QLatin1Char('/'))) {
        f = f.trimmed();
        const QRegularExpressionMatch m = invertido.match(f);
        if (m.hasMatch() && articulos.contains(m.captured(2).toLower())) {
            const QString art = m.captured(2);
            f = art.endsWith(QLatin1Char('\'')) ? art + m.captured(1) : art + QLatin1Char(' ') + m.captured(1);
        }
        formas << f;
    }
    return sinRepetir(formas);
}

QStringList formasLugar(const QString &nombre)
{
    static const QRegularExpression separador(QStringLiteral("/|,(?! )"));
    return sinRepetir(nombre.split(separador));
}

} // namespace municipios
