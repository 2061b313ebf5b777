#include "qso/VistasEstadistica.h"

#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/Estadisticas.h"
#include "qso/VentanaRegistro.h"

#include <QLabel>

namespace qso {

QString IndicativoEstadisticaEstacion(const VentanaRegistro &v)
{
    const QString &estado = v.ModoOperacion;
    if (estado == QLatin1String("ALTA") || estado == QLatin1String("MODIFICAR"))
        return v.text1(4)->text();
    if (estado == QLatin1String("CLUSTER"))
        return v.text2(0)->text();
    const CuadriculaQsos &g = *v.controles().frameLista;
    const ui::CampoTexto *celda = g.celda(QStringLiteral("Indicativo"), g.FilaActual);
    return celda ? celda->text() : QString();
}

void EstadisticaPais(VentanaRegistro &v, ContextoRegistro &contexto)
{
    MuestraBandasPais(v, contexto);
    v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DEL PAÍS"));
    v.TipoEstadistica = 1;
}

void EstadisticaEstacion(VentanaRegistro &v, ContextoRegistro &contexto, Avisador &avisos)
{
    MuestraBandasEstacion(v, contexto, avisos, IndicativoEstadisticaEstacion(v));
    v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DE LA ESTACIÓN"));
    v.TipoEstadistica = 2;
}

} // namespace qso
