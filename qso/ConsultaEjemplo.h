#pragma once
// Query by example: the conditions an operator types into the boxes of a
// record become one query on the table, every typed value a bound parameter.
//
// Grammar of one box: a leading ">", "<>", "<" or "=" compares with the rest;
// for a text field a value that begins or ends with "*" is a Like pattern
// (other types lose those asterisks), with Jet's wildcards * ? # [...];
// "desde|hasta" is a range; "=" alone asks for an empty field and "<>" alone
// for a filled one; ">" and "<" alone select no row, except on a number,
// where an empty value reads 0 (also at either end of a range).

#include "platform/db/Field.h"
#include "platform/db/Like.h"

#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace qso {

class Avisador;

// Reads and removes a leading comparison operator of `valor`. `operador`
// becomes " > ", " <> ", " < ", " = " or, for a text pattern, " LIKE ". True
// when the field takes part: always after an operator, otherwise only when
// the value is not blank (a value of spaces is emptied).
bool AnalizaOperador(QString &valor, db::FieldType tipo, QString &operador);

struct ConsultaEjemplo {
    QString tabla;
    db::Condition donde;     // empty when no box had a condition
    // "SELECT * FROM <tabla> [WHERE ...]": the caller adds its ORDER BY.
    QString sql() const;
};

enum class FalloConsulta {
    Ninguno,
    Formato,     // a number or date that does not read; the window says "Error en formato numérico o fecha"
    Incompleto,  // a text or date range without one of its ends; the message has been shown already
};

// Builds the query for `tabla` from `valores` (one per field ordinal of
// `definicion`). False at the first value that cannot be used: `indice` names
// its ordinal and `fallo` tells why. The date and number checks show their
// own messages.
bool ConstruyeConsulta(const QString &tabla, const std::vector<db::FieldInfo> &definicion,
                       std::span<const QVariant> valores, ConsultaEjemplo &consulta, int &indice, Avisador &avisos,
                       FalloConsulta *fallo = nullptr);

} // namespace qso
