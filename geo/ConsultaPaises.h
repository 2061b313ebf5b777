#pragma once
// Query by example in the countries editor. The grammar is the editor's own,
// narrower than the log book's: no ranges; ">", "<>", "<" and "=" are tested
// in that order on the criterion's first characters (so ">=x" compares ">"
// with "=x"); "*" is a wildcard only as the first or the last character, and
// the only one ("#", "?" and "[" match themselves). Every value is bound.

#include "geo/EdicionPaises.h"

#include "platform/db/Field.h"
#include "platform/db/Like.h"

#include <QString>

#include <vector>

namespace geo {

struct OperadorConsulta {
    QString operador;       // "=", "<>", "<", ">" or "LIKE"
    QString valor;          // for LIKE: the criterion with its edge stars
    bool condicion = false; // false: the criterion makes no condition
};

// AnalizaOperadorConsulta: the operator and value of one box's criterion
// for a field of type `tipo`.
OperadorConsulta AnalizaOperadorConsulta(const QString &criterio, db::FieldType tipo);

// The condition on `columna` for a LIKE criterion: a star at the start or
// the end stands for any run of characters; every other character,
// a star inside included, stands for itself.
db::Condition condicionExtremos(const QString &columna, const QString &criterio);

// ComponeConsultaPaises: the conditions of the first `n` fields of `def`
// from `campos`, joined with AND (none: every row). An integer field whose
// value is not a number is refused with the number message and its ordinal.
NegativaPaises ComponeConsultaPaises(const std::vector<db::FieldInfo> &def, int n, const CamposPais &campos,
                               db::Condition &donde);

// EjecutaConsulta*: the panel's boxes become the criteria; the selection
// built from them is loaded into the panel (standing on its first row).
// Gives the number of rows found, or a refusal before anything ran.
NegativaPaises EjecutaConsulta(TablasPaises &t, Panel p, const QStringList &cajas, int &encontradas);

} // namespace geo
