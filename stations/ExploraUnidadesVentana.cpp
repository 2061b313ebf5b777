#include "stations/ExploraUnidadesVentana.h"

#include "stations/ExploraUnidades.h"

#include "platform/ui/Mensajes.h"
#include "shell/Sesion.h"

namespace stations {

void BuscaUnidadesExternas(shell::Sesion &sesion, const QStringList &raices, callbook::BibliotecaCallBook &callBook,
                           QWidget *padre)
{
    const QString mensaje = BuscaUnidadesExternas(sesion.unidades, raices, &callBook);
    if (!mensaje.isEmpty())
        ui::mensaje(mensaje, QString(), ui::Icono::Informacion, ui::Botones::Aceptar, ui::Respuesta::Aceptar, padre);
}

} // namespace stations
