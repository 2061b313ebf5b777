#pragma once
// Jet's Like patterns and their use in queries.

#include <QString>
#include <QVariantList>

namespace db {

// Whole-string match of a Jet Like pattern, case-insensitive as Jet compares:
//   *  any run of characters     ?  one character     #  one digit
//   [abc] [a-z]  one of the set  [!abc]  one not in the set
// Characters between brackets are literal ("[*]" matches a star). Time is
// linear in the text for a given pattern, however many stars it holds.
bool like(const QString &text, const QString &pattern);
// SQL's LIKE (% and _, `escape` making the next character literal; a null
// QChar for none), case-insensitive for every letter, linear as above.
bool sqlLike(const QString &text, const QString &pattern, QChar escape = {});

// A condition for a query, as SQL text with "?" placeholders and its values.
struct Condition {
    QString sql;
    QVariantList params;
    bool empty() const { return sql.isEmpty(); }
    // Joins with " AND " (empty sides are skipped).
    Condition &operator&=(const Condition &other);
};

// `column` Like a pattern typed in Jet's syntax (*, ?, #, [...]), matched by
// like() above; the pattern is bound, so nothing the operator types reaches
// the SQL text. `column` is the program's own, quoted here.
Condition likeCondition(const QString &column, const QString &jetPattern);
// `column` <op> ?, op one of = <> < > <= >=.
Condition compareCondition(const QString &column, const QString &op, const QVariant &value);
// The same for a query by example: "=" and "<>" with a text compare as the
// ordering's first level does, without regard to accents ("CÔTE" = "cote",
// "PEÑA" <> "PENA"); every other comparison is compareCondition's.
Condition exampleCondition(const QString &column, const QString &op, const QVariant &value);

// SQL text, without values, true where the date column `column` (the
// program's own) holds a date, or holds none. Blank text, which only another
// tool can have stored there, is no date, as a Date field reads (Statement).
QString conFecha(const QString &column);
QString sinFecha(const QString &column);

// Quotes an identifier of the program's own ("Campo" -> "\"Campo\"").
QString quoteIdent(const QString &name);

} // namespace db
