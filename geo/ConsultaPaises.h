#pragma once
// Query by example in the countries editor. The operators and the patterns
// are the log book's (qso::AnalizaOperador): ">", "<>", "<" and "=" tested in
// that order on the criterion's first characters (so ">=x" compares ">" with
// "=x"); a text criterion that begins or ends with "*" is a Like pattern in
// which every "*" is the wildcard, with the other wildcards of Jet's Like
// (db::likeCondition). The editor takes no ranges. Every value is bound.

#include "geo/EdicionPaises.h"

#include "platform/db/Field.h"
#include "platform/db/Like.h"

#include <QString>

#include <vector>

namespace geo {

struct OperadorConsulta {
    QString operador;       // "=", "<>", "<", ">" or "LIKE"
    QString valor;          // for LIKE: the whole criterion, its pattern
    bool condicion = false; // false: the criterion makes no condition
};

// AnalizaOperadorConsulta: the operator and value of one box's criterion
// for a field of type `tipo`.
OperadorConsulta AnalizaOperadorConsulta(const QString &criterio, db::FieldType tipo);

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
