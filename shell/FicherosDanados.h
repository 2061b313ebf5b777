#pragma once
// Damage the start sees in a database file before it works on it: every
// database it opens (the current book's four, the register, the stations
// guide, the rigs file, the report templates, the maps, the municipalities
// and the cluster client's sounds) passes the checks of
// platform/db/RevisionFichero.h against its template. The start changes
// nothing in a damaged file: it names the file once, points to the repair
// utility, and notes it so that nothing opens it to write until it is
// repaired.

#include "shell/Sesion.h"

#include "platform/db/RevisionFichero.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace shell {

// A file the start checks: its template, the one-row tables it cannot do
// without and the older layouts of it that the program's steps bring up to
// date.
struct FicheroArranque {
    QString ruta;
    QString plantilla;
    QStringList conFila;
    db::Actualizaciones actualizaciones;
};
// The one-row tables that hand out the numbers of a file made from
// `plantilla` (Control of a log, ControlConcursos of a contests file): a file
// that lost their row cannot give the next QSO or contest its number.
QStringList TablasConFila(const QString &plantilla);
// What the program's steps change in the layout of the files made from
// `plantilla` (actualizacionesDe of the database they stand for): nothing
// for a template no step works on.
db::Actualizaciones ActualizacionesDe(const QString &plantilla);

// The current book's log, countries, awards and contests files, the
// register, then the shared files, in that order.
std::vector<FicheroArranque> FicherosArranque(const Rutas &rutas);

// `ruta` as the start checks it when it is one of FicherosArranque(rutas),
// else without a template.
FicheroArranque FicheroArranqueDe(const Rutas &rutas, const QString &ruta);

// Whether `ruta` is one of FicherosArranque(rutas): a file the session reads.
bool FicheroDeLaSesion(const Rutas &rutas, const QString &ruta);

// What is wrong with `ruta` (as db::danoDeFichero says it), checked as the
// start checks it when it is one of FicherosArranque(rutas), else without a
// template. With `sesion`, each state of a file on the disk is checked once
// in the run.
QString DanoDeFichero(const Rutas &rutas, const QString &ruta);
QString DanoDeFichero(Sesion &sesion, const QString &ruta);

// A file's state on the disk: any write changes it (and a file put in its
// place); empty when there is no such file.
QString EstadoEnDisco(const QString &ruta);

struct FicheroDanado {
    QString ruta;
    QString mensaje;   // db::mensajeFicheroDanado, saying that nothing was changed in it
};

// The damaged ones among FicherosArranque(sesion.rutas), noted damaged
// (db::anotaDanado), the others noted sound and left open, read-only, in
// sesion.ConexionesLeidas for the schema steps of the same activation.
std::vector<FicheroDanado> RevisaFicherosArranque(Sesion &sesion);

} // namespace shell
