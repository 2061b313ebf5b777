#include "cluster/LineaCluster.h"

#include "qso/IndicativosEntrada.h"
#include "rig/PlanBandas.h"

namespace cluster {

namespace {

// What a callsign can hold: letters, digits and "/".
bool esCaracterDeIndicativoSpot(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'/';
}

} // namespace

bool EsLineaSpot(const QString &linea)
{
    return linea.startsWith(QLatin1String("DX"));
}

QString FrecuenciaSpot(const QString &linea)
{
    return linea.mid(15, 9).trimmed();
}

QString IndicativoSpot(const QString &linea)
{
    QString indicativo;
    for (QChar c : linea.mid(25, 12))
        if (esCaracterDeIndicativoSpot(c))
            indicativo += c;
    return indicativo;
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
