#pragma once
// The windows that other windows open (the rig settings from the rig panel,
// the keyer and digital settings, the maps, the lists of towns …), each made
// as the window that opens it makes it, for the screen tests and for the
// program that shows one window by name.

#include "digital/ConfDig.h"
#include "geo/FListMun.h"
#include "geo/GeoMapas.h"
#include "keying/ConfigCq.h"
#include "keying/ConfigCw.h"
#include "keying/FGraba.h"
#include "qsl/FTipoQsl.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"

#include "platform/serial/Puerto.h"

#include "platform/sound/DispositivoOndaFalso.h"
#include "platform/sound/RelojSonido.h"

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace compuesto {

// What those windows take from the window that opens them.
struct Duenos {
    shell::Sesion &sesion;
    QString carpeta;   // the data folder
    rig::SondeoPuertos &sondeo;
    sonido::RelojSonidoQt &relojSonido;
    sonido::DispositivoOndaFalso &onda;
    std::function<rig::MotorCat &()> cat;   // made when first asked for
};

// The owners as a screen test makes them for a session and its data folder:
// a sound clock with a fake wave device, a rig engine with no port, and the
// port probe of the folder.
struct DuenosDePrueba {
    DuenosDePrueba(shell::Sesion &sesion, const QString &carpeta)
        : cat(shell::sesionCat(sesion), [](int) { return std::unique_ptr<serie::Puerto>(); }),
          duenos{sesion, carpeta, sondeo, relojSonido, onda, [this]() -> rig::MotorCat & { return cat; }}
    {
        sondeo.carpetaDatos = carpeta;
    }
    sonido::RelojSonidoQt relojSonido;
    sonido::DispositivoOndaFalso onda{relojSonido};
    rig::MotorCat cat;
    rig::SondeoPuertos sondeo;
    Duenos duenos;
};

// The window `que` (with `parametro`) as its opener makes it; null for a
// name none of them opens.
inline QWidget *abreVentanaDeOtra(const QString &que, const QString &parametro, Duenos &d)
{
    if (que == QLatin1String("ConectarCat"))
        return new rig::ConectarCat(d.cat(), d.sondeo);
    if (que == QLatin1String("ConfDig"))
        return new digital::ConfDig(d.sesion.rutas.RutaLibro, d.sondeo);
    if (que == QLatin1String("ConfigCw")) {
        keying::AperturaConfigCw a;
        a.rutaConcursos = d.sesion.rutas.RutaConcursos;
        a.numero = 1;
        a.nombre = QStringLiteral("CQ WW DX CONTEST");
        a.ppmVentana = QStringLiteral("25");
        auto *cw = new keying::ConfigCw(a);
        cw->activa();
        return cw;
    }
    if (que == QLatin1String("ConfigCq") || que == QLatin1String("ConfCqN")) {
        keying::AperturaConfigCq a;
        const bool concurso = que == QLatin1String("ConfigCq");
        a.dialogo = concurso ? keying::DialogoCq::ConfigCq : keying::DialogoCq::ConfCqN;
        a.base = concurso ? d.sesion.rutas.RutaConcursos : d.sesion.rutas.RutaLibro;
        a.clave = concurso ? QVariant(1) : QVariant(QStringLiteral("14"));
        a.carpeta = d.carpeta;
        a.sondeo = d.sondeo;
        return new keying::ConfigCq(a);
    }
    if (que == QLatin1String("FGraba"))
        return new keying::FGraba(d.onda, d.relojSonido, QDir(d.carpeta).filePath(QStringLiteral("Cq.wav")));
    if (que == QLatin1String("FTipoQsl"))
        return new qsl::FTipoQsl(d.sesion);
    if (que == QLatin1String("FListMun"))
        return new geo::FListMun(d.sesion.rutas.municipios(), parametro != QLatin1String("POBLACIONES"),
                                 QStringLiteral("MADRID"));
    if (que == QLatin1String("GeoMapas")) {
        geo::EntradasMapa e;
        e.MapaMiIndicativo = QStringLiteral("EA4ZZZ");
        return geo::abreGeoMapas(d.sesion, e, QStringLiteral("FLibroG"), nullptr, {});
    }
    return nullptr;
}

} // namespace compuesto
