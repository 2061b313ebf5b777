#include "logbook/ServiciosIndicativo.h"

#include "callsigns/Indicativo.h"

namespace logbook {

QString indicativoCompleto(const QString &indicativo, const QString &barra)
{
    QString completo = indicativo;
    if (!barra.isEmpty())
        callsigns::UneIndicativoBarra(completo, barra);
    return completo;
}

QString quitaGuion(QString indicativo)
{
    const qsizetype i = indicativo.indexOf(QLatin1Char('-'));
    if (i >= 0)
        indicativo.remove(i, 2);
    return indicativo;
}

} // namespace logbook
