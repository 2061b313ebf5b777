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

    if (prefijo.size() >= 3) {
        if (esBarraDigito(g)) {
            prefijo[prefijo.size() - 1] = g[1];
            if (!distrito.isEmpty())
                distrito[distrito.size() - 1] = g[1];
        }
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
