#pragma once
// Reading and storing contest definitions in the contests database, and the
// contest's QSOs in the log. Each store is one transaction: a failure throws
// db::Error and leaves both databases as they were.

#include "contestdefs/Concurso.h"
#include "contestlists/ListasConcurso.h"

#include <QString>

#include <optional>
#include <vector>

namespace db { class Database; }
namespace qso { class Avisador; }

namespace contestdefs {

struct ControlConcursos {
    qint64 UltimoConcurso = 0;
    qint64 ConcursoActivo = 0;
};

// The one row of ControlConcursos (zeros when the table is empty).
ControlConcursos LeeControl(db::Database &concursos);
// UltimoConcurso, from which a new contest number is given. A contests file
// whose ControlConcursos has lost its row (a damaged file) gives none: it
// throws qso::FaltaFilaDeControl's error and nothing changes. The highest
// number its tables hold plus one would be free, but the file's tables may
// have lost contests whose CW memories, lists and Cabrillo row remain; the
// repair makes the row again from every number the kept rows hold.
qint64 UltimoConcursoDado(db::Database &concursos);
void FijaConcursoActivo(db::Database &concursos, qint64 numero);

// One item of the editor's list of contests.
struct EntradaConcurso {
    qint64 numero = 0;
    QString nombre;
    QString edicion;
    QString texto() const { return nombre + QStringLiteral(" .- Edición: ") + edicion; }
};
std::vector<EntradaConcurso> ListaConcursos(db::Database &concursos);

std::optional<Concurso> BuscaConcurso(db::Database &concursos, qint64 numero);

// Whether a definition has that name and edition (compared as the database
// compares text), leaving out the definition numbered `salvo`.
bool ExisteConcursoEdicion(db::Database &concursos, const QString &nombre, const QString &edicion,
                           qint64 salvo = -1);
// Whether the name has an edition greater than `edicion` in text order.
bool ExisteEdicionPosterior(db::Database &concursos, const QString &nombre, const QString &edicion);
// Whether the log holds QSOs of that contest edition.
bool HayQsosConcurso(db::Database &libro, const QString &nombre, const QString &edicion);

// Adds the definition under its number (position 0) with its lists, and
// records the number as UltimoConcurso (never lowered) and ConcursoActivo.
// A new edition of contest `deConcurso` carries that contest's settings rows
// too (contestlists::CopiaAjustesConcurso), as the yearly roll-over's copy does.
void AltaConcurso(db::Database &concursos, const Concurso &c, const contestlists::OpcionesListas &opciones,
                  contestlists::ListasConcurso &listas, std::optional<qint64> deConcurso = std::nullopt);

// Stores the changes to definition `nuevo` (same number as `anterior`, the
// stored row). When the name or the edition changed, that edition's QSOs in
// the log follow. Position 46 (the last serial sent) is written only when
// `conNumeral`: the open log may have moved it since the editor read it.
void ModificaConcurso(db::Database &concursos, db::Database &libro, const Concurso &anterior, const Concurso &nuevo,
                      bool conNumeral, const contestlists::OpcionesListas &opciones,
                      contestlists::ListasConcurso &listas);

// Deletes the definition and its rows of the eight per-contest tables and
// sets ConcursoActivo to 0; UltimoConcurso is kept and the QSOs stay.
void BorraConcurso(db::Database &concursos, qint64 numero);

// Before a contest log opens: every exclusion option ticked must have an
// exclusion stored for the contest (provinces, districts, countries, CQ
// zones, prefixes, in that order). The first that has none is told and
// gives false.
bool VerificaExclusiones(db::Database &concursos, qint64 numero, const std::array<bool, kOpciones> &opciones,
                         qso::Avisador &avisos);

} // namespace contestdefs
