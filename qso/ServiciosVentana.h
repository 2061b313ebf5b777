#pragma once
// What the log book and nets windows take from outside (app/ fills it, tests
// replace parts); empty members get the real ones.

#include "qso/AperturaQsl.h"

#include <QString>

#include <functional>

class QWidget;

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace callsigns { class DialogosPaises; }
namespace cluster { class Locutor; }
namespace dde { class Lanzador; class ServidorDde; }
namespace digital { struct EstadoDigital; }
namespace geo { struct EntradasMapa; }
namespace rig { class MotorCat; }
namespace sonido { class Reproductor; }
namespace stations { struct EleccionMunicipio; }

namespace qso {

class Avisador;

struct ServiciosVentana {
    Avisador *avisos = nullptr;                      // message boxes and the beep
    callsigns::DialogosPaises *dialogos = nullptr;   // new-country and shared-prefix dialogs
    sonido::Reproductor *reproductor = nullptr;      // the spot alerts
    rig::MotorCat *cat = nullptr;                    // the rig link app/ shares (none: no rig control)
    digital::EstadoDigital *digital = nullptr;       // the program's digital state (none: no digital panel)
    // The session's callbook libraries (null: that medium is never asked).
    callbook::BibliotecaCallBook *callBook = nullptr;
    callbook::BibliotecaHamCall *hamCall = nullptr;
    // FListMun shown modally for the four municipality and town pickers
    // (stations::SelectorMunicipios); without it the pickers are disabled.
    std::function<void(stations::EleccionMunicipio &)> eligeMunicipio;
    // The maps window (GeoMapas, geo::AbreMapas); without it the Mapas button
    // stays disabled.
    std::function<void(const QString &formulario, QWidget *ventana, const geo::EntradasMapa &entradas,
                       std::function<void()> vuelve)>
        abreMapas;
    // The QSL print-type dialog over a selection; unset: Qsl builds the
    // selection and prints nothing.
    AbreTipoQsl tipoQsl;
    // The cluster link: the program's DDE server (null: no topic is served),
    // the launcher of the cluster client (null: never started) and the voice
    // of the spoken spots (null: the stored sounds through `reproductor`).
    dde::ServidorDde *servidor = nullptr;
    dde::Lanzador *lanzador = nullptr;
    cluster::Locutor *locutor = nullptr;
    // SintonizaSpotCluster: the rig to a picked spot (unset: nothing is tuned).
    std::function<void(const QString &linea, const QString &modo)> sintoniza;
};

} // namespace qso
