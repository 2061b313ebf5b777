#include "geo/MapasRegistro.h"

#include "qso/CuadriculaQsos.h"
#include "qso/RegistroQso.h"
#include "qso/VentanaEstacion.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CampoTexto.h"

namespace geo {

VentanaMapa VentanaMapaDe(const qso::VentanaEstacion &v)
{
    VentanaMapa m;
    m.nombre = v.etiqueta();
    m.modoOperacion = v.ModoOperacion;
    const qso::ControlesEstacion &c = v.controles();
    if (c.latitud)
        m.latitud = c.latitud->text();
    if (c.longitud)
        m.longitud = c.longitud->text();
    m.fichaIndicativo = v.text2(0)->text();
    m.fichaLocator = v.text2(2)->text();
    m.fichaProvincia = v.text2(8)->text();
    m.entradaIndicativo = v.textoCaja(4);
    m.entradaProvincia = v.textoCaja(6);
    m.entradaLocator = v.textoCaja(19);
    if (const qso::CuadriculaQsos *g = c.frameLista) {
        auto celda = [g](const char *columna) {
            const ui::CampoTexto *t = g->celda(QLatin1String(columna), g->FilaActual);
            return t ? t->text() : QString();
        };
        m.filaIndicativo = celda("Indicativo");
        m.filaProvincia = celda("Provincia");
        m.filaLocator = celda("QraLocatorRecibido");
        m.totalRegistros = g->TotalRegistrosLista;
    }
    return m;
}

VentanaMapa VentanaMapaLibro(const qso::VentanaEstacion &v, const db::Recordset &consultaLibro)
{
    VentanaMapa m = VentanaMapaDe(v);
    if (m.totalRegistros > 0 && consultaLibro.isOpen() && !consultaLibro.bof() && !consultaLibro.eof())
        m.registroLocator = qso::LeeLocatorRecibido(consultaLibro);
    return m;
}

} // namespace geo
