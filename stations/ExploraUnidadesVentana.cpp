#include "stations/ExploraUnidadesVentana.h"

#include "stations/ExploraUnidades.h"

#include "platform/callbook/Unidades.h"
#include "platform/ui/Mensajes.h"
#include "shell/Sesion.h"

namespace stations {

void BuscaUnidadesExternas(shell::Sesion &sesion, callbook::BibliotecaCallBook &callBook)
{
    const QString mensaje = BuscaUnidadesExternas(sesion.unidades, callbook::puntosDeMontaje(), &callBook);
    if (!mensaje.isEmpty())
        ui::mensaje(mensaje, QString(), ui::Icono::Informacion);
}

} // namespace stations
