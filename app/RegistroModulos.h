#pragma once
// The composition of the program: the shared objects app/ hands to the
// windows, and the module windows of this build by the names the main menu
// uses.

#include "geo/DatosMapa.h"
#include "shell/Modulos.h"

#include "digital/EstadoDigital.h"

#include "platform/callbook/CallBookFichero.h"
#include "platform/callbook/HamCallFichero.h"
#include "platform/callbook/Unidades.h"

#include <QStringList>

#include <functional>

namespace dde { class Lanzador; class ServidorDde; }
namespace keying { class LineaLlave; }
namespace ownstation { class SoporteCopia; }
namespace rig { class MotorCat; }

namespace app {

// Made once by main() (and by the tests that go through the program's own
// composition); outlives every window.
struct Componentes {
    // The two callbook libraries every look-up of the session goes through.
    callbook::CallBookFichero callBook;
    callbook::HamCallFichero hamCall;
    // Where the start-up scan looks for the media: this machine's mount points.
    std::function<QStringList()> puntosDeMontaje = callbook::puntosDeMontaje;
    // The one rig engine, handed to every logging window (null: no rig control).
    rig::MotorCat *cat = nullptr;
    // The session the rig engine works in: its panel's spot button opens the
    // spot window in it (null: the button opens nothing).
    shell::Sesion *sesionCat = nullptr;
    // The program-wide digital-mode state every logging window shares; main()
    // gives it the serial ports and the rig link's port for the PTT.
    digital::EstadoDigital digital;
    // The program's DDE server, where the logging windows serve their cluster
    // topics (null: no topic is served), and the launcher of the family
    // programs (null: the cluster client is never started).
    dde::ServidorDde *servidor = nullptr;
    dde::Lanzador *lanzador = nullptr;
    // The medium the backups write their volumes to and restore them from
    // (null: the system's, asked through QStorageInfo).
    const ownstation::SoporteCopia *soporteCopia = nullptr;
    // The line the contest logs key CW on (null: each window keys the DTR or
    // RTS of the serial port its keyer settings name).
    keying::LineaLlave *lineaCw = nullptr;
};

// Registers the openers of this build's module windows and the main window's
// start-up scan of the media.
void registraModulos(shell::Modulos &modulos, Componentes &componentes);

// The one opener of the general maps (GeoMapas) that every Mapas button uses:
// the log book, the nets, the stations guide and the contest logs take it in
// their services. Empty when this build has no maps window.
geo::AbreMapas abreMapas(shell::Sesion &sesion);

} // namespace app
