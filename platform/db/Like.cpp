#include "platform/db/Like.h"

namespace db {

namespace {

bool same(QChar a, QChar b)
{
    return a == b || a.toUpper() == b.toUpper();
}

// Matches one bracket set at pattern[pi] ('[' already seen); gives the index
// after ']' in `next`, or -1 when the set is not closed (then '[' is literal).
bool matchSet(const QString &pat, int pi, QChar c, int &next)
{
    int i = pi + 1;
    bool negate = false;
    if (i < pat.size() && pat[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool hit = false;
    bool first = true;
    while (i < pat.size() && (pat[i] != QLatin1Char(']') || first)) {
        first = false;
        QChar lo = pat[i];
        if (i + 2 < pat.size() && pat[i + 1] == QLatin1Char('-') && pat[i + 2] != QLatin1Char(']')) {
            const QChar hi = pat[i + 2];
            const QChar u = c.toUpper();
            if ((u >= lo.toUpper() && u <= hi.toUpper()) || (c >= lo && c <= hi))
                hit = true;
            i += 3;
        } else {
            if (same(c, lo))
                hit = true;
            ++i;
        }
    }
    if (i >= pat.size()) {
        next = -1;
        return false;
    }
    next = i + 1;
    return hit != negate;
}

bool match(const QString &t, int ti, const QString &pat, int pi)
{
    while (pi < pat.size()) {
        const QChar p = pat[pi];
        if (p == QLatin1Char('*')) {
            while (pi < pat.size() && pat[pi] == QLatin1Char('*'))
                ++pi;
            if (pi == pat.size())
                return true;
            for (int k = ti; k <= t.size(); ++k)
                if (match(t, k, pat, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (p == QLatin1Char('?')) {
            ++pi;
        } else if (p == QLatin1Char('#')) {
            if (!t[ti].isDigit())
                return false;
            ++pi;
        } else if (p == QLatin1Char('[')) {
            int next = -1;
            const bool ok = matchSet(pat, pi, t[ti], next);
            if (next < 0) { // unclosed: a literal '['
                if (t[ti] != p)
                    return false;
                ++pi;
            } else {
                if (!ok)
                    return false;
                pi = next;
            }
        } else {
            if (!same(t[ti], p))
                return false;
            ++pi;
        }
        ++ti;
    }
    return ti == t.size();
}

} // namespace

bool like(const QString &text, const QString &pattern)
{
    return match(text, 0, pattern, 0);
}

bool hasWildcards(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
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

Condition likeCondition(const QString &column, const QString &jetPattern)
{
    QString v;
    for (QChar c : jetPattern) {
        if (c == QLatin1Char('*'))
            v += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            v += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            v += QLatin1Char('\\') + QString(c);
        else
            v += c;
    }
    return {quoteIdent(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"), {v}};
}

Condition compareCondition(const QString &column, const QString &op, const QVariant &value)
{
    static const QStringList ops{"=", "<>", "<", ">", "<=", ">="};
    if (!ops.contains(op))
        return {quoteIdent(column) + QStringLiteral(" = ?"), {value}};
    return {quoteIdent(column) + QLatin1Char(' ') + op + QStringLiteral(" ?"), {value}};
}

} // namespace db
