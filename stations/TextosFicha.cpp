#include "stations/TextosFicha.h"

namespace stations {

void SeparaCajaPoblacion(const QString &valor, QString &codigoPostal, QString &poblacion)
{
    QString s = valor;
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128)
        ++i;
    if (i < s.size() && s.at(i) == QLatin1Char('-'))
        s[i] = QLatin1Char(' ');
    codigoPostal = s.left(i);
    poblacion = s.mid(i).trimmed();
}

QString QslManagerDeNotas(const QString &notas)
{
    if (notas.left(10).toUpper() != QStringLiteral("QSLMANAGER"))
        return {};
    QString resto = notas.mid(10);
    const qsizetype punto = resto.indexOf(QLatin1Char('.'));
    if (punto >= 0)
        resto.truncate(punto);
    return resto.trimmed();
}

} // namespace stations
