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

// Creates the data folder when missing and copies into it every shipped
// default database it lacks. Throws db::Error when a template is missing or
// a copy fails.
void preparaCarpetaDatos(const QString &datos);

// One copy of the program per data folder: the lock file "Kz40.bloqueo" in
// `datos`, held while the returned object lives. A lock left by a copy that
// died (killed, crashed) is taken over. nullptr, with the operator's message
// in `error`, when another running copy holds it or the lock cannot be made.
std::unique_ptr<QLockFile> bloqueaCarpetaDatos(const QString &datos, QString &error);

// The paths the schema steps work on, from the session's current book.
RutasEsquema rutasEsquema(const Rutas &rutas);

// A start-up entry that is not a schema step (an in-memory table, a step of
// another part of the program on a database of its own). It reports a
// failure by throwing.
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

// Runs the schema steps and the extra entries; failures are collected, the
// remaining entries still run.
ResultadoPasos ejecutaPrimeraActivacion(Sesion &sesion, const ListasArranque &listas);
ResultadoPasos ejecutaCadaActivacion(Sesion &sesion, const ListasArranque &listas);

} // namespace shell
