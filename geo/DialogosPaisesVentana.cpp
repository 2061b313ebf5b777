/*
 * Puts the notices and questions of the callsigns code on screen as modal windows over padre_, so
 * that code needs to know only its own types and not the widgets.
 */
#include "geo/DialogosPaisesVentana.h"

#include "callsigns/ContextoPaises.h"
#include "geo/FAltaPais.h"
#include "geo/SelPaisMismoPrefijo.h"

namespace geo {

ui::Icono iconoDe(callsigns::TipoAviso tipo)
{
    switch (tipo) {
    case callsigns::TipoAviso::Error:
        return ui::Icono::Error;
    case callsigns::TipoAviso::Pregunta:
        return ui::Icono::Pregunta;
    // Informacion shares the final return, which also gives any value outside the enumeration an
    // icon.
    case callsigns::TipoAviso::Informacion:
        break;
    }
    return ui::Icono::Informacion;
}

void DialogosPaisesVentana::aviso(const QString &texto, const QString &titulo, callsigns::TipoAviso tipo)
{
    ui::mensaje(texto, titulo, iconoDe(tipo), ui::Botones::Aceptar, ui::Respuesta::Aceptar, padre_);
}

void DialogosPaisesVentana::altaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos)
{
    // exec() returns only when the dialog closes, so the references passed to it outlive it.
    FAltaPais ventana(paises, datos, padre_);
    ventana.exec();
}

void DialogosPaisesVentana::paisMismoPrefijo(callsigns::ContextoPaises &paises, const QString &prefijoBuscado,
                                             const QString &dxccElegido)
{
    SelPaisMismoPrefijo ventana(paises.rutaPaises, prefijoBuscado, dxccElegido, padre_);
    ventana.exec();
}

} // namespace geo
