#include "qso/IndicativosEntrada.h"
#include "qso/PrefijoConBusqueda.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Database.h"

namespace qso {

namespace {

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool esNumero(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!esDigito(c))
            return false;
    return true;
}

// "/" followed by exactly one digit.
bool esBarraDigito(const QString &g) { return g.size() == 2 && g[0] == QLatin1Char('/') && esDigito(g[1]); }

// A prefix written before the call ("R9/", "EA8/").
bool esDesignadorDelante(const QString &g) { return !g.isEmpty() && !g.startsWith(QLatin1Char('/')); }

// Where the call-area digit of a Prefijos key stands: its last digit after
// the first character, before any "/" ("N9", "KA8", "R9K", "BA2A", a whole
// call kept with its country); -1 when the key holds none ("EA", "4X", "3DA").
qsizetype digitoDeArea(QStringView clave)
{
    const qsizetype barra = clave.indexOf(QLatin1Char('/'));
    for (qsizetype i = (barra < 0 ? clave.size() : barra) - 1; i >= 1; --i)
        if (esDigito(clave[i]))
            return i;
    return -1;
}

// The district of a call whose area digit came with the key: the country code
// and that digit ("K" and 9 give K9), or the code alone when it carries a
// digit of its own ("UA9" for R9ABC, "EA8", "D2") or names a part of a
// country ("JD/o").
void distritoConDigitoDeClave(QString &distrito, QChar digito)
{
    for (QChar c : distrito)
        if (esDigito(c) || c == QLatin1Char('/'))
            return;
    distrito += digito;
}

} // namespace

void NormalizaIndicativoPortable(QString &indicativo)
{
    const qsizetype barra = indicativo.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return;
    const QString antes = indicativo.left(barra);
    QString despues = indicativo.mid(barra + 1);
    if (despues == QLatin1String("M") || despues == QLatin1String("P") || despues == QLatin1String("MM")
        || despues == QLatin1String("MA"))
        return;
    const qsizetype otra = despues.indexOf(QLatin1Char('/'));
    if (otra >= 0)
        despues = despues.left(otra);
    if (esNumero(despues))
        indicativo = antes + QStringLiteral("/P");
    else if (antes.size() > despues.size())
        indicativo = despues + QLatin1Char('/') + antes;
    else
        indicativo = antes + QLatin1Char('/') + despues;
}

void ObtienePrefijoIndicativo(db::Database &basePaises, const QString &indicativo, QString &prefijo,
                              QString &distrito)
{
    ObtienePrefijoIndicativo(
        [&basePaises](QStringView parte, QString &dxcc) {
            const QVariant v = basePaises.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = ? LIMIT 1"),
                                                 {parte.toString()});
            if (db::isNull(v))
                return false;
            dxcc = v.toString();
            return true;
        },
        indicativo, prefijo, distrito);
}

void ObtienePrefijoIndicativo(const BuscaPrefijo &busca, const QString &indicativo, QString &prefijo,
                              QString &distrito)
{
    prefijo.clear();
    const qsizetype n = indicativo.size();
    if (n == 0)
        return;
    QString base = indicativo, g;
    callsigns::SeparaIndicativo(base, g);

    // Longest leading part of the call that Prefijos holds.
    qsizetype m = 0;
    for (qsizetype k = n; k >= 1; --k) {
        QString dxcc;
        if (busca(QStringView(indicativo).left(k), dxcc)) {
            prefijo = indicativo.left(k);
            distrito = dxcc;
            m = k;
            break;
        }
    }
    if (m == 0)
        prefijo = indicativo.left(1);
    const qsizetype areaClave = digitoDeArea(QStringView(indicativo).left(m));

    if (prefijo.size() >= 3) {
        if (areaClave >= 0) {
            // Up to the key's area digit: R9KAB is R9, whatever the key adds.
            prefijo.truncate(areaClave + 1);
            distritoConDigitoDeClave(distrito, prefijo.back());
        } else {
            // A key without it (3DA): up to the first digit of the call after it.
            for (qsizetype l = m; l < n && indicativo[l] != QLatin1Char('/'); ++l)
                if (esDigito(indicativo[l])) {
                    prefijo = indicativo.left(l + 1);
                    break;
                }
        }
        if (esBarraDigito(g)) {
            prefijo[prefijo.size() - 1] = g[1];
            if (!distrito.isEmpty())
                distrito[distrito.size() - 1] = g[1];
        }
        return;
    }

    if (areaClave >= 0 && esDesignadorDelante(g) && m < g.size()) {
        // A designator written before the call that is itself a key ending in
        // its area digit (R9/DL1ABC, W7/KH7X): the prefix and district are the
        // designator's, not those of the call behind it.
        prefijo = indicativo.left(areaClave + 1);
        distritoConDigitoDeClave(distrito, prefijo.back());
        return;
    }

    // Extended up to the call-area digit.
    QString digito;
    for (qsizetype l = m + 1;; ++l) {
        if (l > n) {
            prefijo = indicativo;
            break;
        }
        prefijo = indicativo.left(l);
        if (esDigito(indicativo[l - 1])) {
            digito = indicativo[l - 1];
            break;
        }
    }
    if (digito.isEmpty() && areaClave >= 0) {
        // No digit after a key that ends in the area digit (N9AGK, W8XYZ/P):
        // the key is the prefix.
        prefijo = indicativo.left(m);
        distritoConDigitoDeClave(distrito, prefijo.back());
        return;
    }
    if (prefijo.size() > 3)
        prefijo = indicativo.left(distrito.size()) + QLatin1Char('0');
    if (!esDigito(prefijo.back()))
        prefijo[prefijo.size() - 1] = QLatin1Char('0');

    if (g.isEmpty() || (g.startsWith(QLatin1Char('/')) && !esBarraDigito(g))) {
        distrito += digito;
    } else if (esBarraDigito(g)) {
        prefijo = prefijo.left(distrito.size()) + g[1];
        distrito += g[1];
    }
    // A prefix written before the call leaves the district code as it is.
}

void ObtieneCodigoPropagacion(int indice, QString &codigo)
{
    static const char *const codigos[] = {"N", "SAT", "MS", "EME", "REP", "TR"};
    if (indice >= 0 && indice < 6)
        codigo = QLatin1String(codigos[indice]);
}

} // namespace qso
