#include "app/RegistroModulos.h"

#include <QApplication>

#ifdef KZ40_CON_OWNSTATION_UI
#include "geo/FListMun.h"
#include "ownstation/FBase.h"
#endif
#ifdef KZ40_CON_LOGBOOK_UI
#include "logbook/FLibroG.h"
#endif
#ifdef KZ40_CON_NETS_UI
#include "nets/FQsos.h"
#endif
#ifdef KZ40_CON_GEO_UI
#include "geo/FLocator.h"
#include "geo/FPaises.h"
#endif
#ifdef KZ40_CON_CONTESTDEFS_UI
#include "contestdefs/FConcursos.h"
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
#ifdef KZ40_CON_NETS_UI
    modulos.registra(QStringLiteral("FQsos"), [](const shell::PeticionModulo &p) { return nets::abreFQsos(p); });
#endif
#ifdef KZ40_CON_GEO_UI
    modulos.registra(QStringLiteral("FPaises"), [](const shell::PeticionModulo &p) { return geo::abreFPaises(p); });
    modulos.registra(QStringLiteral("FLocator"), [](const shell::PeticionModulo &p) { return geo::abreFLocator(p); });
#endif
#ifdef KZ40_CON_CONTESTDEFS_UI
    // The contest editor opens the contest logs through the "FLogConcurso"
    // module (the slot as its parameter) once that module is registered.
    shell::Modulos *todos = &modulos;
    modulos.registra(QStringLiteral("FConcursos"), [todos](const shell::PeticionModulo &p) {
        contestdefs::ServiciosFConcursos servicios;
        if (todos->tiene(QStringLiteral("FLogConcurso"))) {
            shell::Sesion *sesion = &p.sesion;
            QWidget *menu = p.menu;
            servicios.abreRegistro = [todos, sesion, menu](int ranura) {
                return todos->abre(QStringLiteral("FLogConcurso"),
                                   shell::PeticionModulo{*sesion, menu, QString::number(ranura)});
            };
        }
        return contestdefs::abreFConcursos(p, std::move(servicios));
    });
#endif
    (void)modulos;
    (void)cat;
}

} // namespace app
