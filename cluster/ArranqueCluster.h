#pragma once
// Finding or starting the cluster client KzClusvar, a family program that
// runs on its own: its window is brought up by its title; when it does not
// answer, its program file is started with one scrambled argument.

#include "platform/dde/Lanzador.h"

#include <QString>
#include <QTime>

#include <functional>

namespace qso { class Avisador; }
namespace shell { struct Sesion; }

namespace cluster {

inline constexpr char kProgramaCluster[] = "KzClusvar";
inline constexpr char kFicheroCluster[] = "KzClusvar.Exe";
inline constexpr char kOrdenCluster[] = "KzClusvar.exe";

// The launch argument, scrambled: two digits 0 to 8 (`azar(9)` twice, first
// drawn first), the time "hh:mm:ss" and the own callsign.
QString ArgumentoCluster(const QString &indicativoPropio, const QTime &hora, const std::function<int(int)> &azar);

enum class EstadoCliente {
    EnEjecucion,  // it answered: nothing was started
    Arrancado,    // it was not running and has been started
    NoArrancado,  // its program file is there but did not start
    SinPrograma,  // no program file: nothing was started
};

// How each window starts the client: the log book maximised and focused, the
// nets and contest windows at normal size without the focus.
inline constexpr dde::FormaVentana kArranqueDesdeLibro{dde::EstadoVentana::Maximizada, true};
inline constexpr dde::FormaVentana kArranqueSinFoco{dde::EstadoVentana::Normal, false};

// Brings the client up when it runs. Otherwise starts it with the argument
// `argumento()` builds, its window as `forma` says; the argument is neither
// stored nor shown.
EstadoCliente ActivaOArrancaCluster(dde::Lanzador &lanzador, const std::function<QString()> &argumento,
                                    dde::FormaVentana forma);

// The notice shown when the client was not running (nets and contest windows).
QString MensajeArranqueCluster();

// The messages when the client could not be started: the panel opens all
// the same and lists the lines the link brings.
QString MensajeSinProgramaCluster();
QString MensajeFalloArranqueCluster();

// What a logging window does when its cluster panel opens: the client found
// or started, and the session's EnlaceClusterActivo set as the start went
// (true when started, false when it failed). A client already running sets
// it only with `enlaceSiEnEjecucion`, which also clears it when the program
// file is missing (the log book's way); otherwise it is left as it was. The
// client starts with its window as `forma` says. Through `avisos` (when
// given): the notice once the client has been started, when
// `avisoArranque` (nets and contest windows); a missing program file (as an
// information, once a session) or a start that failed (as an error), always.
void AseguraClienteCluster(dde::Lanzador &lanzador, shell::Sesion &sesion, qso::Avisador *avisos,
                           bool avisoArranque, bool enlaceSiEnEjecucion, dde::FormaVentana forma, const std::function<int(int)> &azar,
                           const std::function<QTime()> &hora);

} // namespace cluster
