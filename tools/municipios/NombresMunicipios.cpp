#include "tools/municipios/NombresMunicipios.h"

#include "callsigns/NombreMunicipio.h"

#include <QRegularExpression>
#include <QSet>

namespace municipios {

namespace {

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

QString nombreAlmacenado(const QString &nombre) { return callsigns::NormalizaNombreMunicipio(nombre); }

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
