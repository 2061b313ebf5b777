#pragma once
// The yearly roll-over of contest editions, run when the contest editor
// opens: an old edition with QSOs is copied as this year's when it is the
// newest of its contest; one without QSOs is dropped when this year's exists
// and moved to this year otherwise. Contests named "ACT-..." are left alone.

#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace contestdefs {

struct ResultadoRenovacion {
    QStringList copiados;   // "name edition" of each edition copied forward
    QStringList movidos;
    QStringList borrados;
    QStringList fallos;     // one Spanish line per step that failed (and wrote nothing)
};

// `anio`: this year, four digits. Each copy, move and deletion is one
// transaction of its own. Rows with an empty name or edition are skipped.
ResultadoRenovacion RenuevaEdicionesConcursos(db::Database &concursos, db::Database &libro, const QString &anio);

// Stores a copy of contest `numero` and all its per-contest rows under
// UltimoConcurso + 1 with edition `edicion`, and records the new number as
// UltimoConcurso. Runs inside the caller's transaction; gives the new number.
qint64 CopiaConcursoNuevaEdicion(db::Database &concursos, qint64 numero, const QString &edicion);

} // namespace contestdefs
