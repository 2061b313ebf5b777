#include "callsigns/Codificador.h"

#include <algorithm>

namespace callsigns {

namespace {

constexpr char16_t kPrimero = 45;  // "-", position 1 of the alphabet
constexpr int kLongitud = 52;
constexpr char kClave[] = "KZDXQRPE";
constexpr int kLargoClave = 8;
constexpr int kDesplazamientoLetra = 50; // shift of a key letter = its code - 50 (15 to 40)

// The six characters replaced before the shift, and their stand-ins (the six
// highest characters of the alphabet, codes 91 to 96).
constexpr char16_t kReemplazados[6] = {u' ', u'\'', u'-', u'\u00D1', u'\u00C7', u'\u00DC'};
constexpr char16_t kSustitutos[6] = {u'[', u'\\', u']', u'^', u'_', u'`'};

int desplazamiento(int posicionClave) { return kClave[posicionClave] - kDesplazamientoLetra; }

char16_t sustituye(char16_t c)
{
    for (int i = 0; i < 6; ++i)
        if (c == kReemplazados[i])
            return kSustitutos[i];
    if (c < kPrimero || c > kPrimero + kLongitud - 1)
        return kSustitutos[0];
    return c;
}

char16_t restituye(char16_t c)
{
    for (int i = 0; i < 6; ++i)
        if (c == kSustitutos[i])
            return kReemplazados[i];
    return c;
}

// Upper case one character at a time, so the length never changes ("ß").
QString mayusculas(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

QString invertido(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

} // namespace

void CodificaTexto(QString &texto, QString &resultado)
{
    texto = mayusculas(texto);
    resultado = texto;
    int k = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const int p = sustituye(texto[i].unicode()) - (kPrimero - 1);
        int q = p + desplazamiento(k);
        if (q > kLongitud)
            q -= kLongitud;
        resultado[i] = QChar(char16_t(q + kPrimero - 1));
        k = (k + 1) % kLargoClave;
    }
}

void CodificaTextoInverso(const QString &texto, QString &resultado)
{
    QString copia = invertido(texto);
    CodificaTexto(copia, resultado);
}

void DecodificaTexto(QString &resultado, const QString &texto)
{
    resultado = texto;
    int k = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        const int p0 = (c >= kPrimero && c < kPrimero + kLongitud) ? c - (kPrimero - 1) : 0;
        int p = p0 - desplazamiento(k);
        if (p < 1)
            p += kLongitud;
        resultado[i] = QChar(restituye(char16_t(p + kPrimero - 1)));
        k = (k + 1) % kLargoClave;
    }
}

void DecodificaTextoInverso(QString &resultado, const QString &texto)
{
    DecodificaTexto(resultado, texto);
    resultado = invertido(resultado);
}

QString codifica(const QString &texto)
{
    QString t = texto, r;
    CodificaTexto(t, r);
    return r;
}

QString codificaInverso(const QString &texto)
{
    QString r;
    CodificaTextoInverso(texto, r);
    return r;
}

QString decodifica(const QString &texto)
{
    QString r;
    DecodificaTexto(r, texto);
    return r;
}

QString decodificaInverso(const QString &texto)
{
    QString r;
    DecodificaTextoInverso(r, texto);
    return r;
}

} // namespace callsigns
