#include "app/RegistroModulos.h"

#ifdef KZ40_CON_OWNSTATION_UI
#include "ownstation/FBase.h"
#endif
#ifdef KZ40_CON_LOGBOOK_UI
#include "logbook/FLibroG.h"
#endif

namespace app {

void registraModulos(shell::Modulos &modulos)
{
#ifdef KZ40_CON_OWNSTATION_UI
    modulos.registra(QStringLiteral("FBase"), [](const shell::PeticionModulo &p) { return ownstation::abreFBase(p); });
#endif
#ifdef KZ40_CON_LOGBOOK_UI
    modulos.registra(QStringLiteral("FLibroG"), [](const shell::PeticionModulo &p) { return logbook::abreFLibroG(p); });
#endif
    (void)modulos;
}

} // namespace app
