#pragma once
// Where the program's databases live, and the start-up lists of the main
// window's activations.

#include "shell/PasoEsquema.h"
#include "shell/Sesion.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLockFile;

namespace shell {

// The data folder: "--datos DIR" among `argumentos` (the whole command line),
// else $KZ40_DATOS, else the user's data location. Always absolute.
QString carpetaDatos(const QStringList &argumentos);

// Creates the data folder when missing, and copies into it every shipped
// default file it lacks (each database its owner's only). A folder made here,
// or found empty, becomes its owner's only; one that holds files keeps its
// permissions. Throws db::Error when the folder cannot be made, a template
// is missing or a copy fails.
void preparaCarpetaDatos(const QString &datos);

// One copy of the program per data folder: the lock file "Kz40.bloqueo" in
// `datos`, held while the returned object lives. A lock left by a copy that
// died (killed, crashed) is taken over. nullptr, with the operator's message
// in `error`, when another running copy holds it or the lock cannot be made;
// `ocupada` (when given) tells the first case from the second. The companion
// program Sorvent takes the same lock, so neither runs while the other does.
std::unique_ptr<QLockFile> bloqueaCarpetaDatos(const QString &datos, QString &error, bool *ocupada = nullptr);

// The paths the schema steps work on, from the session's current book; with
// the session, the files its last activation found damaged are left alone.
RutasEsquema rutasEsquema(const Rutas &rutas);
RutasEsquema rutasEsquema(const Sesion &sesion);

// A start-up entry that is not a schema step (an in-memory table, a step of
// another part of the program on a database of its own). It reports a
// failure by throwing. `nombre` is the entry's name in the lists below
// ("CargaTamanosFuente", "InicializaTablaSatelites" ...): the entry runs at
// that position, between the schema steps around it.
struct TareaArranque {
    QString nombre;
    std::function<void(Sesion &)> accion;
};

// The lists run by the main window: the first-activation list once per start
// of the program, the every-activation list at each activation (the first
// one included, after the first list). Entries of other parts of the program
// join through `primeraExtra` and `cadaExtra`.
struct ListasArranque {
    std::vector<TareaArranque> primeraExtra;
    std::vector<TareaArranque> cadaExtra;
};

// The names of the two lists in the order they run, schema steps and the
// other parts' entries alike. A schema step is placed by its name without
// the "(...)" that tells apart the steps of one entry; a schema step of ours
// that the table does not name runs right after the step before it; an
// entry whose name is not in the table runs at the end of its list.
const QStringList &ordenPrimeraActivacion();
const QStringList &ordenCadaActivacion();

// One entry of a list as it runs: a schema step or another part's entry,
// with the runner's call that runs it and files its outcome.
struct EntradaArranque {
    QString nombre;
    std::function<void(Sesion &, ResultadoPasos &)> ejecuta;
};

// The two lists, every entry at its position: what ejecutaPrimeraActivacion
// and ejecutaCadaActivacion run, in that order.
std::vector<EntradaArranque> listaPrimeraActivacion(const ListasArranque &listas);
std::vector<EntradaArranque> listaCadaActivacion(const ListasArranque &listas);

// Runs the schema steps and the extra entries, each at its position;
// failures are collected, the remaining entries still run.
ResultadoPasos ejecutaPrimeraActivacion(Sesion &sesion, const ListasArranque &listas);
ResultadoPasos ejecutaCadaActivacion(Sesion &sesion, const ListasArranque &listas);

} // namespace shell
