#include "ownstation/FichaGuia.h"

#include "stations/ConsultasCd.h"
#include "stations/GuiaEstaciones.h"

#include "callsigns/Indicativo.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ownstation {

std::optional<QStringList> FichaDeEstacion(shell::Sesion &sesion, callbook::BibliotecaCallBook *callBook,
                                           callbook::BibliotecaHamCall *hamCall, const QString &indicativo,
                                           const std::function<void(const ui::Aviso &)> &aviso)
{
    if (indicativo.trimmed().isEmpty())
        return std::nullopt;
    stations::ConsultasCd cd(sesion, callBook, hamCall, aviso);
    stations::GuiaEstaciones guia(sesion, cd);
    guia.abre();
    guia.BuscaOCreaEstacion(indicativo.trimmed().toUpper());
    std::optional<QStringList> f;
    if (sesion.OrigenDatosEstacion != 0) {
        f.emplace();
        for (int i = 0; i < 10; ++i)
            f->append(guia.campo(i));
    }
    guia.cierra();   // the pending new card is dropped: this window stores no card
    return f;
}

} // namespace ownstation
