#include "app/RegistroModulos.h"

#include "rig/MotorCat.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#ifdef KZ40_CON_OWNSTATION_UI
#include "geo/FListMun.h"
#include "ownstation/ActEstad.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/FBase.h"
#include "ownstation/RepRnum.h"
#endif
#ifdef KZ40_CON_LOGBOOK_UI
#include "geo/FListMun.h"
#include "logbook/FLibroG.h"
#include "stations/ExploraUnidadesVentana.h"
#endif
#ifdef KZ40_CON_STATIONS_UI
#include "geo/ConfirmaPais.h"
#include "geo/FListMun.h"
#include "stations/FEstaciones.h"
#endif
#ifdef KZ40_CON_NETS_UI
#include "geo/FListMun.h"
#include "nets/FQsos.h"
#endif
#ifdef KZ40_CON_LABELPRINT_UI
#include "labelprint/AbreEtiquetas.h"
#endif
#ifdef KZ40_CON_LABELDESIGN_UI
#include "labeldesign/AbreDisenadores.h"
#endif
#ifdef KZ40_CON_QSL_UI
#include "qsl/AbreQsl.h"
#endif
#ifdef KZ40_CON_GEO_UI
#include "geo/FLocator.h"
#include "geo/GeoMapas.h"
#include "geo/FPaises.h"
#endif
#ifdef KZ40_CON_CONTESTDEFS_UI
#include "contestdefs/FConcursos.h"
#endif
#ifdef KZ40_CON_CONTESTLOG_UI
#include "contestlog/FLogConcurso.h"
#include "contestlog/PuntuacionMotores.h"
#include "geo/FListMun.h"
#endif
#ifdef KZ40_CON_CONTESTOUT_UI
#include "contestout/PanelesSalida.h"
#endif
#ifdef KZ40_CON_IMPORTS_UI
#include "imports/AbreImportaciones.h"
#endif
#ifdef KZ40_CON_CLUSTER_UI
#include "cluster/FEnviaSpot.h"
#endif

namespace app {

namespace {

// The callbook media: every window that looks a callsign up on them (the own
// station, the logging windows, the stations window) asks the session's two
// libraries, which the start-up scan pointed at the mounted media.
template <class Servicios>
void medioCallbook(Servicios &servicios, Componentes &componentes)
{
    servicios.callBook = &componentes.callBook;
    servicios.hamCall = &componentes.hamCall;
}

#if defined(KZ40_CON_OWNSTATION_UI) || defined(KZ40_CON_LOGBOOK_UI) || defined(KZ40_CON_NETS_UI) ||                 \
    defined(KZ40_CON_STATIONS_UI) || defined(KZ40_CON_CONTESTLOG_UI)
// The window FListMun opens over: the one the operator is in.
QWidget *ventanaActual(QWidget *menu)
{
    return QApplication::activeWindow() ? QApplication::activeWindow() : menu;
}
#endif

#if defined(KZ40_CON_LOGBOOK_UI) || defined(KZ40_CON_NETS_UI) || defined(KZ40_CON_STATIONS_UI) ||                   \
    defined(KZ40_CON_CONTESTLOG_UI)
// The station boxes' municipality and town pickers: FListMun over the window.
stations::SelectorMunicipios eligeMunicipio(const shell::PeticionModulo &p)
{
    shell::Sesion *sesion = &p.sesion;
    QWidget *menu = p.menu;
    return [sesion, menu](stations::EleccionMunicipio &e) {
        const auto elegido = geo::eligeMunicipio(ventanaActual(menu), sesion->rutas.municipios(),
                                                 e.ProvinciaMunicipios, e.ElegirMunicipios);
        e.MunicipioElegido = elegido ? elegido->MunicipioElegido : QString();
        e.CodigoDmeElegido = elegido ? elegido->CodigoDmeElegido : QString();
    };
}
#endif

#ifdef KZ40_CON_LABELPRINT_UI
// What the label printing dialog is given wherever it opens: the designers
// for its design button, when they are built.
etiquetas::ServiciosEtiquetas etiquetasConDisenadores([[maybe_unused]] shell::Sesion &sesion)
{
#ifdef KZ40_CON_LABELDESIGN_UI
    return etiquetas::serviciosEtiquetas(sesion);
#else
    return {};
#endif
}
#endif

#ifdef KZ40_CON_QSL_UI
// FTipoQsl for the logging windows and the stations window: one dialog for
// the run, its label button opening the label-sheet printing for the queue.
qso::AbreTipoQsl tipoQsl(const shell::PeticionModulo &p)
{
    qsl::ServiciosTipoQsl servicios;
#ifdef KZ40_CON_LABELPRINT_UI
    shell::Sesion *sesion = &p.sesion;
    servicios.imprimeEtiquetas = [sesion](QWidget *padre) {
        etiquetas::muestraImetiqsl(*sesion, etiquetas::ModoEtiquetas::Qsl, padre, etiquetasConDisenadores(*sesion));
    };
#endif
    return qsl::abridorTipoQsl(p.sesion, p.menu, std::move(servicios));
}
#endif

} // namespace

geo::AbreMapas abreMapas(shell::Sesion &sesion)
{
#ifdef KZ40_CON_GEO_UI
    shell::Sesion *s = &sesion;
    return [s](const QString &formulario, QWidget *ventana, const geo::EntradasMapa &entradas,
               std::function<void()> vuelve) {
        geo::abreGeoMapas(*s, entradas, formulario, ventana, std::move(vuelve));
    };
#else
    (void)sesion;
    return {};
#endif
}

void registraModulos(shell::Modulos &modulos, Componentes &componentes)
{
#ifdef KZ40_CON_OWNSTATION_UI
    modulos.registra(QStringLiteral("FBase"), [&componentes](const shell::PeticionModulo &p) {
        ownstation::ServiciosFBase servicios;
        // The municipality and town pickers show FListMun over the window.
        shell::Sesion *sesion = &p.sesion;
        QWidget *menu = p.menu;
        servicios.eligeMunicipio = [sesion, menu](bool municipios, const QString &provincia) {
            const auto e = geo::eligeMunicipio(ventanaActual(menu), sesion->rutas.municipios(), provincia, municipios);
            return e ? std::pair{e->MunicipioElegido, e->CodigoDmeElegido} : std::pair<QString, QString>{};
        };
        medioCallbook(servicios, componentes);
#ifdef KZ40_CON_GEO_UI
        // The own station alone: the worked station has no call nor position.
        servicios.abreMapas = [sesion](QWidget *fbase, const ownstation::DatosMapaFBase &d) {
            geo::EntradasMapa e;
            e.MapaMiIndicativo = d.MapaMiIndicativo;
            QPointer<ownstation::FBase> ventana(qobject_cast<ownstation::FBase *>(fbase));
            geo::abreGeoMapas(*sesion, e, QStringLiteral("FBase"), fbase, [ventana] {
                if (ventana)
                    ventana->vuelveDeMapas();
            });
        };
#endif
        return ownstation::abreFBase(p, servicios);
    });
    // The upkeep utilities, modal over the menu. The backup offers the
    // removable media among the mount points first.
    modulos.registra(QStringLiteral("ActEstad"), [](const shell::PeticionModulo &p) { return ownstation::abreActEstad(p); });
    modulos.registra(QStringLiteral("RepRnum"), [](const shell::PeticionModulo &p) { return ownstation::abreRepRnum(p); });
    modulos.registra(QStringLiteral("CopiaSeg"), [&componentes](const shell::PeticionModulo &p) {
        return ownstation::abreCopiaSeg(p, componentes.soporteCopia, componentes.puntosDeMontaje());
    });
#endif
#ifdef KZ40_CON_LOGBOOK_UI
    modulos.registra(QStringLiteral("FLibroG"), [&componentes](const shell::PeticionModulo &p) {
        logbook::ServiciosFLibroG servicios;
        medioCallbook(servicios, componentes);
        servicios.cat = componentes.cat;
        servicios.digital = &componentes.digital;
        servicios.eligeMunicipio = eligeMunicipio(p);
        servicios.abreMapas = abreMapas(p.sesion);
#ifdef KZ40_CON_QSL_UI
        servicios.tipoQsl = tipoQsl(p);
#endif
        servicios.servidor = componentes.servidor;
        servicios.lanzador = componentes.lanzador;
        return logbook::abreFLibroG(p, servicios);
    });
    modulos.fijaExploracionUnidades([&componentes](shell::Sesion &sesion, QWidget *padre) {
        stations::BuscaUnidadesExternas(sesion, componentes.puntosDeMontaje(), componentes.callBook, padre);
    });
#endif
#ifdef KZ40_CON_NETS_UI
    modulos.registra(QStringLiteral("FQsos"), [&componentes](const shell::PeticionModulo &p) {
        nets::ServiciosFQsos servicios;
        medioCallbook(servicios, componentes);
        servicios.cat = componentes.cat;
        servicios.digital = &componentes.digital;
        servicios.eligeMunicipio = eligeMunicipio(p);
        servicios.abreMapas = abreMapas(p.sesion);
#ifdef KZ40_CON_QSL_UI
        servicios.tipoQsl = tipoQsl(p);
#endif
        servicios.servidor = componentes.servidor;
        servicios.lanzador = componentes.lanzador;
        return nets::abreFQsos(p, servicios);
    });
#endif
#ifdef KZ40_CON_GEO_UI
    modulos.registra(QStringLiteral("FPaises"), [](const shell::PeticionModulo &p) { return geo::abreFPaises(p); });
    modulos.registra(QStringLiteral("FLocator"), [](const shell::PeticionModulo &p) { return geo::abreFLocator(p); });
#endif
#ifdef KZ40_CON_CONTESTLOG_UI
    // A contest log of the slot the contest editor took (the parameter); it
    // reads sesion.concursos and frees the slot when it closes. It scores
    // with the scoring engines, one scoring per window.
    modulos.registra(QStringLiteral("FLogConcurso"), [&componentes](const shell::PeticionModulo &p) {
        contestlog::ServiciosFLogConcurso servicios;
        servicios.puntuacion = &contestlog::PuntuacionMotores::crea;
        medioCallbook(servicios, componentes);
        servicios.eligeMunicipio = eligeMunicipio(p);
        servicios.abreMapas = abreMapas(p.sesion);
        // CW goes out through the window's own modem on the program's sound card too.
        servicios.digital = &componentes.digital;
        servicios.lineaCw = componentes.lineaCw;
        // The CW port survey marks the port the rig link holds.
        if (rig::MotorCat *cat = componentes.cat)
            servicios.enlaceCat = [cat] { return std::pair<bool, int>{cat->CatConectado, cat->PuertoCat}; };
        servicios.cat = componentes.cat;
#ifdef KZ40_CON_CONTESTOUT_UI
        // The listings and the Cabrillo, ADIF and EDI files of the contest.
#ifdef KZ40_CON_QSL_UI
        servicios.colocaSalidas = [tq = tipoQsl(p)](contestlog::FLogConcurso &v) {
            contestout::ColocaPanelesSalida(v, tq);
        };
#else
        servicios.colocaSalidas = [](contestlog::FLogConcurso &v) { contestout::ColocaPanelesSalida(v); };
#endif
#endif
        servicios.servidor = componentes.servidor;
        servicios.lanzador = componentes.lanzador;
        // The kind of call the contest's repeat timer repeats is the program's.
        servicios.tipoRepeticionCq = &componentes.digital.TipoRepeticionCq.tipo;
        return contestlog::abreFLogConcurso(p, std::move(servicios));
    });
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
#ifdef KZ40_CON_STATIONS_UI
    modulos.registra(QStringLiteral("FEstaciones"), [&componentes](const shell::PeticionModulo &p) {
        stations::ServiciosFEstaciones servicios;
        medioCallbook(servicios, componentes);
        servicios.confirmaPais = [](const qso::PaisConfirmado &actual) {
            const geo::DatosConfirmaPais d = geo::confirmaPais(
                QApplication::activeWindow(), {actual.waz, actual.itu, actual.continente, actual.provincia, actual.tamanos});
            return qso::PaisConfirmado{d.waz, d.itu, d.continente, d.provincia};
        };
        servicios.eligeMunicipio = eligeMunicipio(p);
#ifdef KZ40_CON_LABELPRINT_UI
        shell::Sesion *sesion = &p.sesion;
        servicios.direccion = [sesion](db::Recordset &tabla, QWidget *padre) {
            etiquetas::muestraImetidir(*sesion, tabla, padre, etiquetasConDisenadores(*sesion));
        };
#endif
        servicios.abreMapas = abreMapas(p.sesion);
#ifdef KZ40_CON_QSL_UI
        servicios.qsl = tipoQsl(p);
#endif
        return stations::abreFEstaciones(p, std::move(servicios));
    });
#endif
#ifdef KZ40_CON_LABELDESIGN_UI
    // The three label designers of the menu's design panel.
    for (etiquetas::ClaseEtiqueta c : etiquetas::clases())
        modulos.registra(etiquetas::moduloDisenador(c),
                         [c](const shell::PeticionModulo &p) { return etiquetas::abreDisenador(c, p); });
#endif
#ifdef KZ40_CON_LABELPRINT_UI
    // Both label options ("QSL", "DIRECCIONES").
    modulos.registra(QStringLiteral("imetiqsl"), [](const shell::PeticionModulo &p) {
        return etiquetas::abreImetiqsl(p, etiquetasConDisenadores(p.sesion));
    });
#endif
#ifdef KZ40_CON_IMPORTS_UI
    // The dBase imports ("3" or "4") and the earlier version's log; their
    // drive lists are this machine's mount points.
    modulos.registra(QStringLiteral("SelBases"), [&componentes](const shell::PeticionModulo &p) {
        return imports::abreSelBases(p, componentes.puntosDeMontaje());
    });
    modulos.registra(QStringLiteral("ImporLog"), [&componentes](const shell::PeticionModulo &p) {
        return imports::abreImporLog(p, componentes.puntosDeMontaje());
    });
#endif
#ifdef KZ40_CON_CLUSTER_UI
    // The spot sender, modal; its parameter is cluster::ParametroEnviaSpot's
    // (the callsign being logged and the rig's display). The rig panel's
    // "Enviar SPOT" key (Alt+F9) opens it through this name.
    modulos.registra(QStringLiteral("FEnviaSpot"), [](const shell::PeticionModulo &p) {
        return cluster::abreFEnviaSpot(p);
    });
#endif
#ifdef KZ40_CON_QSL_UI
    // The picture printing of the utilities menu and the card layout editor
    // of the design panel.
    modulos.registra(QStringLiteral("QslBmp"), [](const shell::PeticionModulo &p) { return qsl::abreQslBmp(p); });
    modulos.registra(QStringLiteral("FQslUser"), [](const shell::PeticionModulo &p) { return qsl::abreFQslUser(p); });
#endif
    // The rig panel's spot button opens the spot window once one is
    // registered (it reads the engine's SpotEstacionDx and SpotFrecuencia).
    rig::MotorCat *cat = componentes.cat;
    if (cat && componentes.sesionCat && modulos.tiene(QStringLiteral("FEnviaSpot")))
        cat->AbreEnviaSpot = [&modulos, cat, sesion = componentes.sesionCat](QWidget *padre) {
#ifdef KZ40_CON_CLUSTER_UI
            const QString parametro = cluster::ParametroEnviaSpot(cat->SpotEstacionDx, cat->SpotFrecuencia);
#else
            const QString parametro;
#endif
            QWidget *w = modulos.abre(QStringLiteral("FEnviaSpot"), shell::PeticionModulo{*sesion, padre, parametro});
            // The dialog deletes itself on closing: it may be gone after exec.
            if (QPointer<QDialog> d = qobject_cast<QDialog *>(w)) {
                d->exec();
                delete d.data();
            }
        };
    (void)modulos;
    (void)componentes;
}

} // namespace app
