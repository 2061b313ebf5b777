#include "app/RegistroModulos.h"

#ifdef KZ40_CON_OWNSTATION_UI
#include "ownstation/FBase.h"
#endif

namespace app {

void registraModulos(shell::Modulos &modulos)
{
#ifdef KZ40_CON_OWNSTATION_UI
    modulos.registra(QStringLiteral("FBase"), [](const shell::PeticionModulo &p) { return ownstation::abreFBase(p); });
#endif
    (void)modulos;
}

} // namespace app
