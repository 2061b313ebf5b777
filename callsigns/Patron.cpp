#include "callsigns/Patron.h"

namespace callsigns {

namespace {

// Matches one bracket list starting after "[" at p[i]; sets `fin` to the index
// after "]". A list without its "]" is taken literally as "[".
bool coincideLista(QChar c, const QString &p, int i, int &fin)
{
    int j = i;
    bool negada = false;
    if (j < p.size() && p[j] == QLatin1Char('!')) {
        negada = true;
        ++j;
    }
    const int cierre = p.indexOf(QLatin1Char(']'), j);
    if (cierre < 0) {
        fin = -1;
        return false;
    }
    bool dentro = false;
    for (int k = j; k < cierre; ++k) {
        if (k + 2 < cierre && p[k + 1] == QLatin1Char('-')) {
            if (c >= p[k] && c <= p[k + 2])
                dentro = true;
            k += 2;
        } else if (c == p[k]) {
            dentro = true;
        }
    }
    fin = cierre + 1;
    return dentro != negada;
}

bool coincide(const QString &t, int ti, const QString &p, int pi)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('*')) {
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = ti; k <= t.size(); ++k)
                if (coincide(t, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        const QChar tc = t[ti];
        if (pc == QLatin1Char('?')) {
            ++pi;
        } else if (pc == QLatin1Char('#')) {
            if (!tc.isDigit() || tc.unicode() > 127)
                return false;
            ++pi;
        } else if (pc == QLatin1Char('[')) {
            int fin = 0;
            const bool ok = coincideLista(tc, p, pi + 1, fin);
            if (fin < 0) {
                if (tc != pc)
                    return false;
                ++pi;
            } else {
                if (!ok)
                    return false;
                pi = fin;
            }
        } else {
            if (tc != pc)
                return false;
            ++pi;
        }
        ++ti;
    }
    return ti == t.size();
}

} // namespace

bool CoincidePatron(const QString &texto, const QString &patron)
{
    return coincide(texto, 0, patron, 0);
}

} // namespace callsigns
