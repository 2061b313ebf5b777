#include "qso/NormalizaFecha.h"

#include <QRegularExpression>

namespace qso {

namespace {

int anoCompleto(const QString &ano)
{
    const int a = ano.toInt();
    if (ano.size() <= 2)
        return a + (a < 30 ? 2000 : 1900);
    return a;
}

} // namespace

std::optional<QDate> LeeFecha(const QString &texto)
{
    static const QRegularExpression diaPrimero(
        QStringLiteral("^\\s*(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{1,4})\\s*$"));
    static const QRegularExpression anoPrimero(
        QStringLiteral("^\\s*(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})\\s*$"));
    QDate d;
    if (const auto m = diaPrimero.match(texto); m.hasMatch() && m.capturedLength(4) != 3)
        d = QDate(anoCompleto(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
    else if (const auto n = anoPrimero.match(texto); n.hasMatch())
        d = QDate(n.captured(1).toInt(), n.captured(3).toInt(), n.captured(4).toInt());
    if (!d.isValid() || d.year() < 100)
        return std::nullopt;
    return d;
}

bool NormalizaFecha(QVariant &valor)
{
    if (const auto d = LeeFecha(valor.toString())) {
        const int ano = d->year() < 1915 ? d->year() + 100 : d->year();
        valor = QStringLiteral("%1/%2/%3").arg(d->day()).arg(d->month()).arg(ano);
        return true;
    }
    for (const char *sep : {"-", "/", "\\", " "})
        if (NormalizaSeparadorFecha(valor, QString::fromLatin1(sep)))
            return true;
    return false;
}

bool NormalizaSeparadorFecha(QVariant &valor, const QString &separador)
{
    const QString texto = valor.toString();
    const qsizetype p = texto.indexOf(separador);
    if (p < 0)
        return false;
    const qsizetype q = texto.indexOf(separador, p + separador.size());
    if (q < 0)
        return false;
    const QString cabeza = texto.left(p);
    const QString medio = texto.mid(p + separador.size(), q - p - separador.size());
    const QString cola = texto.mid(q + separador.size());
    const QString candidato = cola + QLatin1Char('-') + medio + QLatin1Char('-') + cabeza;
    if (!LeeFecha(candidato))
        return false;
    valor = candidato;
    return true;
}

} // namespace qso
