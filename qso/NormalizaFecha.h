#pragma once
// Dates written in the many ways other programs and operators write them,
// made into one form. Used for dates of imported logs and for dates typed as
// query criteria.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace qso {

// The general date reader: day, month and year separated by "/", "-" or "."
// (day first, as written in Spain), or year, month and day with the year in
// four digits. A year of one or two digits is 2000-2029 (0-29) or 1930-1999
// (30-99). nullopt for anything else, also for a day the month does not have.
std::optional<QDate> LeeFecha(const QString &texto);

// A value the date reader recognises becomes "d/m/yyyy" (no leading zeros),
// a year up to 1914 being read 100 years later. Otherwise the value is
// rewritten around "-", "/", "\" or " " (NormalizaSeparadorFecha, in that
// order) and the first rewriting that gives a date is kept. False, with the
// value unchanged, when none does.
bool NormalizaFecha(QVariant &valor);

// With the value split at the first two `separador`s into head, middle and
// tail, the candidate "tail-middle-head" (the pieces in reverse order)
// replaces the value when the date reader recognises it.
bool NormalizaSeparadorFecha(QVariant &valor, const QString &separador);

} // namespace qso
