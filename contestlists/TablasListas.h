#pragma once
// The per-contest tables of the contests database: the five list tables and
// the special stations (rows the editor keeps with a contest), and the two
// settings rows ResumenCabrillo and ConfiguracionCw that live and die with
// it. Every row carries the contest number NumeroOrden as its first field.
//
// Table names come only from the fixed list below; contest numbers and codes
// reach the database as bound values. None of these routines opens a
// transaction: the caller wraps a whole store in one.

#include "contestlists/ListasConcurso.h"

#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace contestlists {

// The eight per-contest tables, in the order a contest's rows are deleted.
const QStringList &tablasConcurso();
// The six list tables, in the order a contest's rows are copied.
const QStringList &tablasListas();

// Loads the contest's stored lists (CargaListaProv ... CargaListaEspeciales).
ListasConcurso CargaListas(db::Database &concursos, qint64 numero);

// Stores the lists of a new contest under `numero` (GrabaListaProv ...
// GrabaListaEspeciales, in that order). `listas` comes back as stored: the
// lists of options that are off emptied, exclusion marks not stored wiped.
void GrabaListas(db::Database &concursos, qint64 numero, const OpcionesListas &opciones, ListasConcurso &listas);

// Brings the stored rows of an existing contest in line with the lists
// (ActualizaListaProv ... ActualizaListaPrefijos, in the editor's order):
// codes still listed keep their row with the mark brought up to date, codes
// taken out lose it, new codes get one; special stations are written anew.
void ActualizaListas(db::Database &concursos, qint64 numero, const OpcionesListas &opciones,
                     ListasConcurso &listas);

// Deletes the contest's rows of the eight tables; a table the database does
// not have yet (ConfiguracionCw before the first contest log) is skipped.
void BorraListasConcurso(db::Database &concursos, qint64 numero);

// Deletes the rows of one table of the fixed list with that number; a name
// outside the list, or a table the database lacks, deletes nothing.
void BorraListaConcurso(db::Database &concursos, const QString &tabla, qint64 numero);

// Copies the contest's rows of the eight tables under `nuevo`, field by
// field: every row of the six lists, then its settings (CopiaAjustesConcurso).
void CopiaListasConcurso(db::Database &concursos, qint64 numero, qint64 nuevo);

// Copies the contest's settings rows under `nuevo`, field by field: the first
// row of ResumenCabrillo (its Cabrillo header) and of ConfiguracionCw (its CW
// keying), each when there is one. What a new edition carries besides its
// lists, whether the yearly roll-over or the contest editor makes it.
void CopiaAjustesConcurso(db::Database &concursos, qint64 numero, qint64 nuevo);

} // namespace contestlists
