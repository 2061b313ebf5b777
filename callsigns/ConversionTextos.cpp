#include "callsigns/ConversionTextos.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace callsigns {

namespace {

// Up to six decimals as a fraction of their own count of places.
double fraccion(const QString &decimales)
{
    const QString d = decimales.left(6);
    if (d.isEmpty())
        return 0.0;
    double divisor = 1.0;
    for (int i = 0; i < d.size(); ++i)
        divisor *= 10.0;
    return double(d.toLong()) / divisor;
}

// The whole part. A run of digits too long for a long integer is still the
// number it spells: the number check lets it through, so its value is the
// one used, never 0.
double parteEntera(const QString &entera)
{
    bool ok = false;
    const long n = entera.toLong(&ok);
    if (ok)
        return double(n);
    const QString digitos = entera.trimmed();
    const bool soloDigitos = !digitos.isEmpty() && std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return soloDigitos ? digitos.toDouble() : 0.0;
}

int anioCompleto(const QString &anio)
{
    const int a = anio.toInt();
    if (anio.size() > 2)
        return a;
    return a < 30 ? 2000 + a : 1900 + a;
}

} // namespace

double ConvierteTextoADoble(const QString &textoNumero)
{
    QString t = textoNumero;
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    QString entera = t;
    QString resto = t;
    double parte = 0.0;
    const int coma = t.indexOf(QLatin1Char(','));
    if (coma >= 0) {
        entera = t.left(coma);
        resto = t.mid(coma + 1);
        parte = fraccion(resto);
        resto = resto.left(6);
    }
    const int punto = resto.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        entera = resto.left(punto);
        const QString decimales = resto.mid(punto + 1);
        if (!decimales.isEmpty())
            parte = fraccion(decimales);
    }
    const double valor = parte + parteEntera(entera);
    return negativo ? -valor : valor;
}

float ConvierteTextoANumero(const QString &textoNumero)
{
    // Beyond single precision the value is an infinity of its sign, as the
    // range checks of every box refuse it.
    const double d = ConvierteTextoADoble(textoNumero);
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return float(d);
}

std::optional<double> LeeNumeroDecimal(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?)(\\d+(?:[.,]\\d*)?|[.,]\\d+)\\s*$"));
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    QString cuerpo = m.captured(2);
    cuerpo.replace(QLatin1Char(','), QLatin1Char('.'));
    if (cuerpo.startsWith(QLatin1Char('.')))
        cuerpo.prepend(QLatin1Char('0'));
    bool ok = false;
    const double d = (m.captured(1) + cuerpo).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// The first year an eight-digit date may have.
constexpr int kPrimerAnioSeguido = 1900;

std::optional<QDate> LeeFecha(const QString &texto)
{
    static const QRegularExpression diaPrimero(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    static const QRegularExpression anioPrimero(QStringLiteral("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})$"));
    static const QRegularExpression seguido(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString t = texto.trimmed();
    QDate fecha;
    QRegularExpressionMatch m = anioPrimero.match(t);
    if (m.hasMatch()) {
        fecha = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if ((m = diaPrimero.match(t)).hasMatch()) {
        fecha = QDate(anioCompleto(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    } else if ((m = seguido.match(t)).hasMatch()) {
        // Eight digits are day, month and year only with a year of radio:
        // "20010305" (a date written year first) would read 20-01-0305.
        fecha = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (fecha.year() < kPrimerAnioSeguido)
            fecha = QDate();
    }
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

bool NormalizaFecha(QVariant &valor)
{
    if (const auto fecha = LeeFecha(valor.toString())) {
        int anio = fecha->year();
        if (anio < 1915)
            anio += 100;
        valor = QStringLiteral("%1/%2/%3").arg(fecha->day()).arg(fecha->month()).arg(anio);
        return true;
    }
    for (const char *separador : {"-", "/", "\\", " "})
        if (NormalizaSeparadorFecha(valor, QString::fromLatin1(separador)))
            return true;
    return false;
}

bool NormalizaSeparadorFecha(QVariant &valor, const QString &separador)
{
    const QString t = valor.toString();
    const qsizetype p = t.indexOf(separador);
    const qsizetype q = p < 0 ? -1 : t.indexOf(separador, p + separador.size());
    const QString cabeza = p < 0 ? t : t.left(p);
    const QString medio = p < 0 ? QString() : (q < 0 ? t.mid(p + separador.size()) : t.mid(p + separador.size(), q - p - separador.size()));
    const QString cola = q < 0 ? QString() : t.mid(q + separador.size());
    const QString candidato = cola + QLatin1Char('-') + medio + QLatin1Char('-') + cabeza;
    if (!LeeFecha(candidato))
        return false;
    valor = candidato;
    return true;
}

} // namespace callsigns
