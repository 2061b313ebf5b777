#include "cluster/LineaCluster.h"

#include "callsigns/CaracteresIndicativo.h"

#include "platform/caracteres/TextoImprimible.h"

#include "qso/IndicativosEntrada.h"
#include "rig/PlanBandas.h"

#include <algorithm>

namespace cluster {

bool EsLineaSpot(const QString &linea)
{
    return caracteres::SoloImprimible(linea).startsWith(QLatin1String("DX"));
}

QString FrecuenciaSpot(const QString &linea)
{
    return caracteres::SoloImprimible(linea).mid(15, 9).trimmed();
}

QString IndicativoSpot(const QString &linea)
{
    // Its first word: what follows a blank is another word, not the call.
    const QString campo = caracteres::SoloImprimible(linea).mid(25, 12).trimmed();
    const auto fin = std::find_if(campo.cbegin(), campo.cend(), [](QChar c) { return c.isSpace(); });
    return callsigns::SoloIndicativo(campo.left(fin - campo.cbegin()));
}

DatosSpot DatosDeSpot(const QString &frecuencia, const QString &indicativo, const QString &rstAnterior)
{
    DatosSpot d;
    d.indicativo = indicativo;
    qso::NormalizaIndicativoPortable(d.indicativo);
    d.banda = frecuencia;
    rig::ObtieneBandaPorFrecuencia(d.banda);
    d.rst = rstAnterior;
    rig::ObtieneModoRstPorFrecuencia(d.banda, frecuencia, d.modo, d.rst);
    return d;
}

int AnadeLineaAcotada(QStringList &lineas, const QString &linea)
{
    lineas.append(linea);
    const int sobran = int(lineas.size()) - kLineasMaximas;
    if (sobran > 0)
        lineas.remove(0, sobran);
    return qMax(0, sobran);
}

} // namespace cluster
