#include "callsigns/Indicativo.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/ResolucionPais.h"

namespace callsigns {

void SeparaIndicativo(QString &indicativo, QString &barra)
{
    const int p = indicativo.indexOf(QLatin1Char('/'));
    if (p < 0) {
        barra.clear();
        return;
    }
    const QString izquierda = indicativo.left(p);
    const QString derecha = indicativo.mid(p + 1);
    if (derecha.size() <= 3 && izquierda.size() > 3) {
        indicativo = izquierda;
        barra = QLatin1Char('/') + derecha;
    } else {
        indicativo = derecha;
        barra = izquierda + QLatin1Char('/');
    }
}

void UneIndicativoBarra(QString &indicativo, const QString &barra)
{
    static const QString invertidas[] = {QStringLiteral("P/"), QStringLiteral("M/"), QStringLiteral("MM/"),
                                         QStringLiteral("MA/"), QStringLiteral("QRP/")};
    for (const QString &b : invertidas)
        if (barra == b) {
            indicativo += QLatin1Char('/') + barra.left(barra.size() - 1);
            return;
        }
    if (barra.endsWith(QLatin1Char('/')))
        indicativo = barra + indicativo;
    else if (barra.startsWith(QLatin1Char('/')))
        indicativo += barra;
}

void SituacionABarra(QString &situacion)
{
    if (situacion == QStringLiteral("Móvil"))
        situacion = QStringLiteral("/M");
    else if (situacion == QStringLiteral("Móvil M."))
        situacion = QStringLiteral("/MM");
    else if (situacion == QStringLiteral("Móvil A."))
        situacion = QStringLiteral("/MA");
    else if (situacion == QStringLiteral("Portable en"))
        situacion = QStringLiteral("/P");
}

void ComponeIndicativoPropio(ContextoPaises &paises, QString &indicativo, const QString &situacion)
{
    if (situacion.isEmpty())
        return;
    if (situacion == QStringLiteral("/P") || situacion == QStringLiteral("/M") || situacion == QStringLiteral("/MM")
        || situacion == QStringLiteral("/MA")) {
        indicativo += situacion;
        return;
    }
    if (situacion == QStringLiteral("FIJA"))
        return;
    if (situacion.size() == 2 && situacion[0] == QLatin1Char('/') && situacion[1] >= QLatin1Char('0')
        && situacion[1] <= QLatin1Char('9')) {
        indicativo += situacion;
        return;
    }
    const QString prefijo = situacion.mid(1);
    BuscaPaisIndicativo(paises, prefijo);
    if (!paises.tablaDxcc.noMatch() && paises.tablaDxcc.text(QStringLiteral("Dxcc")) == QStringLiteral("EA"))
        indicativo = indicativo + QLatin1Char('/') + prefijo;
    else
        indicativo = prefijo + QLatin1Char('/') + indicativo;
}

} // namespace callsigns
