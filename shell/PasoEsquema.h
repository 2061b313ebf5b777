#pragma once
// Start-up schema steps: records (marker, action) run by one runner.
//
// A step names the database it works on; the runner opens it, asks the
// marker whether the work is already done and, only when it is not, runs the
// action inside a transaction of its own, so a failed step leaves its file as
// it was and the remaining steps still run. Every marker is satisfied once
// its action has run, so running a list again changes nothing.

#include "platform/db/Database.h"
#include "platform/db/RevisionFichero.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace shell {

// The files the steps work on, as full paths.
struct RutasEsquema {
    QString libro;       // log database of the current book (RutaLibro)
    QString concursos;   // contests database (RutaConcursos)
    QString paises;      // countries database (RutaPaises)
    QString estaciones;  // stations guide "Estacion.Mdb"
    QString registro;    // register of books "LibrosGuardia.mdb"
    QString cat;         // rig database "KzCat.Mdb"
    QString informes{};  // report store "AdmRpt.Mdb" of the data folder
    QString municipios{}; // municipalities and towns "Municip.mdb" of the data folder
    QStringList danados{}; // files found damaged: no step opens them
    // Whether each file a step had work on is sound, shared by the steps of
    // one run of a list so that each file is checked once (a run of its own
    // when none).
    QHash<QString, bool> *sanos = nullptr;
    // The connections the steps of one run share, one per file, so that each
    // file is opened (and its schema read) once in the run; each step opens
    // its own when none.
    QHash<QString, std::shared_ptr<db::Database>> *abiertas = nullptr;
    // Read-only connections with the state on the disk they were opened
    // in: each step asks its marker through the one of its file while the
    // file is as it was; the action writes through `abiertas`.
    QHash<QString, std::pair<QString, std::shared_ptr<db::Database>>> *leidas = nullptr;
};

enum class BaseEsquema { Libro, Concursos, Paises, Estaciones, Registro, Cat, Informes, Municipios };

struct PasoEsquema {
    QString nombre;
    BaseEsquema base = BaseEsquema::Libro;
    // True when the step has nothing to do. Throws db::Error when the
    // database lacks what the step works on.
    std::function<bool(db::Database &)> hecho;
    std::function<void(db::Database &, const RutasEsquema &)> accion;
    // What the action changes in the layout of its file (the columns it
    // appends, the ones it widens or removes, the tables it makes): an older
    // layout the step brings up to date is no damaged one.
    db::Actualizaciones cambios{};
};

struct FalloPaso {
    QString paso;
    QString fichero;
    QString mensaje;
    bool danado = false;   // the file is damaged: the repair utility is the way out
};

struct ResultadoPasos {
    QStringList aplicados;          // steps whose action ran and was committed
    std::vector<FalloPaso> fallos;  // steps that failed; their files are unchanged
    // One Spanish text for a message box, one entry per failing file (its
    // first error, and how many steps failed on it), short enough for the
    // screen however many steps failed, ending with the way to the repair
    // when a file is damaged; empty when none.
    QString resumenFallos() const;
};

// Path of `base` in `rutas`.
QString rutaDe(BaseEsquema base, const RutasEsquema &rutas);

// The register is looked for without regard to letter case, as the program
// has always opened it under several spellings; gives the path to use.
QString localizaRegistro(const QString &ruta);

// Runs every step in order. The register is created only when its file is
// absent, beside its name and renamed into place once its step has
// committed; any other database must exist. A file of 0 bytes (SQLite would
// take it for a new database) or one of `rutas.danados` is not opened: its
// steps fail as damaged and it stays as it is.
ResultadoPasos ejecutaPasos(const std::vector<PasoEsquema> &pasos, const RutasEsquema &rutas);

} // namespace shell
