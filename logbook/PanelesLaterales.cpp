#include "logbook/PanelesLaterales.h"

#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/Estadisticas.h"
#include "qso/VentanaRegistro.h"

#include <QLabel>

namespace logbook {

QString IndicativoEstadisticaEstacion(const qso::VentanaRegistro &v)
{
    const QString &estado = v.ModoOperacion;
    if (estado == QLatin1String("ALTA") || estado == QLatin1String("MODIFICAR"))
        return v.text1(4)->text();
    if (estado == QLatin1String("CLUSTER"))
        return v.text2(0)->text();
    const qso::CuadriculaQsos &g = *v.controles().frameLista;
    const ui::CampoTexto *celda = g.celda(QStringLiteral("Indicativo"), g.FilaActual);
    return celda ? celda->text() : QString();
}

void EstadisticaPais(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto)
{
    qso::MuestraBandasPais(v, contexto);
    v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DEL PAÍS"));
    v.TipoEstadistica = 1;
}

void EstadisticaEstacion(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto, qso::Avisador &avisos)
{
    qso::MuestraBandasEstacion(v, contexto, avisos, IndicativoEstadisticaEstacion(v));
    v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DE LA ESTACIÓN"));
    v.TipoEstadistica = 2;
}

} // namespace logbook
