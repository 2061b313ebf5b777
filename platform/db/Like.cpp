#include "platform/db/Like.h"

#include <vector>

namespace db {

namespace {

// A pattern compiled into steps: stars, and steps that each take exactly one
// character.
struct Paso {
    enum Tipo { Cualquiera, Uno, Digito, Conjunto, Literal };
    Paso(Tipo t, QChar ch = {}) : tipo(t), c(ch) {}
    Tipo tipo;
    QChar c;                                   // Literal
    bool niega = false;                        // Conjunto
    std::vector<std::pair<QChar, QChar>> rangos; // Conjunto: inclusive ranges, single characters as c..c
};

bool same(QChar a, QChar b)
{
    return a == b || a.toUpper() == b.toUpper();
}

bool cumple(const Paso &p, QChar t)
{
    switch (p.tipo) {
    case Paso::Cualquiera:
    case Paso::Uno:
        return true;
    case Paso::Digito:
        return t.isDigit();
    case Paso::Literal:
        return same(t, p.c);
    case Paso::Conjunto: {
        bool hit = false;
        const QChar u = t.toUpper();
        for (const auto &[lo, hi] : p.rangos) {
            if (lo == hi ? same(t, lo) : ((u >= lo.toUpper() && u <= hi.toUpper()) || (t >= lo && t <= hi))) {
                hit = true;
                break;
            }
        }
        return hit != p.niega;
    }
    }
    return false;
}

// Runs the compiled steps over the whole text. Every step but a star takes
// exactly one character, so on a mismatch it is enough to go back to the last
// star passed and let it take one character more: time grows with text length
// times pattern length at worst, never exponentially, whatever the stars.
bool recorre(const std::vector<Paso> &pasos, const QString &t)
{
    const qsizetype m = qsizetype(pasos.size());
    qsizetype i = 0, j = 0, estrella = -1, marca = 0;
    while (i < t.size()) {
        if (j < m && pasos[size_t(j)].tipo == Paso::Cualquiera) {
            estrella = j++;
            marca = i;
        } else if (j < m && cumple(pasos[size_t(j)], t[i])) {
            ++i;
            ++j;
        } else if (estrella >= 0) {
            j = estrella + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < m && pasos[size_t(j)].tipo == Paso::Cualquiera)
        ++j;
    return j == m;
}

// Jet's syntax. A '[' without its ']' is a literal '['.
std::vector<Paso> compilaJet(const QString &pat)
{
    std::vector<Paso> out;
    for (qsizetype i = 0; i < pat.size(); ++i) {
        const QChar p = pat[i];
        if (p == QLatin1Char('*')) {
            if (out.empty() || out.back().tipo != Paso::Cualquiera)
                out.push_back({Paso::Cualquiera, {}});
        } else if (p == QLatin1Char('?')) {
            out.push_back({Paso::Uno, {}});
        } else if (p == QLatin1Char('#')) {
            out.push_back({Paso::Digito, {}});
        } else if (p == QLatin1Char('[')) {
            Paso s{Paso::Conjunto, {}};
            qsizetype j = i + 1;
            if (j < pat.size() && pat[j] == QLatin1Char('!')) {
                s.niega = true;
                ++j;
            }
            bool primero = true;
            while (j < pat.size() && (pat[j] != QLatin1Char(']') || primero)) {
                primero = false;
                if (j + 2 < pat.size() && pat[j + 1] == QLatin1Char('-') && pat[j + 2] != QLatin1Char(']')) {
                    s.rangos.emplace_back(pat[j], pat[j + 2]);
                    j += 3;
                } else {
                    s.rangos.emplace_back(pat[j], pat[j]);
                    ++j;
                }
            }
            if (j >= pat.size()) {
                out.push_back({Paso::Literal, p});
            } else {
                out.push_back(std::move(s));
                i = j;
            }
        } else {
            out.push_back({Paso::Literal, p});
        }
    }
    return out;
}

// SQL's syntax: % and _, and an escape character that makes the next one literal.
std::vector<Paso> compilaSql(const QString &pat, QChar esc)
{
    std::vector<Paso> out;
    for (qsizetype i = 0; i < pat.size(); ++i) {
        const QChar p = pat[i];
        if (!esc.isNull() && p == esc && i + 1 < pat.size()) {
            out.push_back({Paso::Literal, pat[++i]});
        } else if (p == QLatin1Char('%')) {
            if (out.empty() || out.back().tipo != Paso::Cualquiera)
                out.push_back({Paso::Cualquiera, {}});
        } else if (p == QLatin1Char('_')) {
            out.push_back({Paso::Uno, {}});
        } else {
            out.push_back({Paso::Literal, p});
        }
    }
    return out;
}

} // namespace

bool like(const QString &text, const QString &pattern)
{
    return recorre(compilaJet(pattern), text);
}

bool sqlLike(const QString &text, const QString &pattern, QChar escape)
{
    return recorre(compilaSql(pattern, escape), text);
}

Condition &Condition::operator&=(const Condition &other)
{
    if (other.empty())
        return *this;
    if (empty()) {
        *this = other;
        return *this;
    }
    sql = sql + QStringLiteral(" AND ") + other.sql;
    params += other.params;
    return *this;
}

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString conFecha(const QString &column)
{
    return QStringLiteral("(TRIM(COALESCE(%1, '')) <> '')").arg(quoteIdent(column));
}

QString sinFecha(const QString &column)
{
    return QStringLiteral("(TRIM(COALESCE(%1, '')) = '')").arg(quoteIdent(column));
}

Condition likeCondition(const QString &column, const QString &jetPattern)
{
    // Jet's own matcher, so "#" and "[...]" work as Jet's Like; the pattern
    // is a bound value, never SQL text.
    return {QStringLiteral("JETLIKE(%1, ?)").arg(quoteIdent(column)), {jetPattern}};
}

Condition compareCondition(const QString &column, const QString &op, const QVariant &value)
{
    static const QStringList ops{"=", "<>", "<", ">", "<=", ">="};
    if (!ops.contains(op))
        return {quoteIdent(column) + QStringLiteral(" = ?"), {value}};
    return {quoteIdent(column) + QLatin1Char(' ') + op + QStringLiteral(" ?"), {value}};
}

Condition exampleCondition(const QString &column, const QString &op, const QVariant &value)
{
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && value.typeId() == QMetaType::QString)
        return {quoteIdent(column) + QLatin1Char(' ') + op + QStringLiteral(" ? COLLATE JETSINACENTOS"), {value}};
    return compareCondition(column, op, value);
}

} // namespace db
