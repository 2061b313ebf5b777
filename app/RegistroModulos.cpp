#include "app/RegistroModulos.h"

#include <QApplication>

#ifdef KZ40_CON_OWNSTATION_UI
#include "geo/FListMun.h"
#include "ownstation/FBase.h"
#endif
#ifdef KZ40_CON_LOGBOOK_UI
#include "logbook/FLibroG.h"
#endif
#ifdef KZ40_CON_GEO_UI
#include "geo/FLocator.h"
#include "geo/FPaises.h"
#endif

namespace app {

void registraModulos(shell::Modulos &modulos, rig::MotorCat &cat)
{
#ifdef KZ40_CON_OWNSTATION_UI
    modulos.registra(QStringLiteral("FBase"), [](const shell::PeticionModulo &p) {
        ownstation::ServiciosFBase servicios;
        // The municipality and town pickers show FListMun over the window.
        shell::Sesion *sesion = &p.sesion;
        QWidget *menu = p.menu;
        servicios.eligeMunicipio = [sesion, menu](bool municipios, const QString &provincia) {
            const auto e = geo::eligeMunicipio(QApplication::activeWindow() ? QApplication::activeWindow() : menu,
                                               sesion->rutas.municipios(), provincia, municipios);
            return e ? std::pair{e->MunicipioElegido, e->CodigoDmeElegido} : std::pair<QString, QString>{};
        };
        return ownstation::abreFBase(p, servicios);
    });
#endif
#ifdef KZ40_CON_LOGBOOK_UI
    modulos.registra(QStringLiteral("FLibroG"), [&cat](const shell::PeticionModulo &p) {
        logbook::ServiciosFLibroG servicios;
        servicios.cat = &cat;
        return logbook::abreFLibroG(p, servicios);
    });
#endif
#ifdef KZ40_CON_GEO_UI
    modulos.registra(QStringLiteral("FPaises"), [](const shell::PeticionModulo &p) { return geo::abreFPaises(p); });
    modulos.registra(QStringLiteral("FLocator"), [](const shell::PeticionModulo &p) { return geo::abreFLocator(p); });
#endif
    (void)modulos;
    (void)cat;
}

} // namespace app
