#include "cluster/LineaCluster.h"

#include "callsigns/CaracteresIndicativo.h"

#include "platform/caracteres/TextoImprimible.h"

#include "qso/IndicativosEntrada.h"
#include "rig/PlanBandas.h"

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
    const QString campo = caracteres::SoloImprimible(linea).mid(25, 12);
    qsizetype i = 0;
    while (i < campo.size() && campo.at(i).isSpace())
        ++i;
    qsizetype fin = i;
    while (fin < campo.size() && !campo.at(fin).isSpace())
        ++fin;
    return callsigns::SoloIndicativo(campo.mid(i, fin - i));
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
