#include "platform/caracteres/TextoImprimible.h"

#include <QChar>

namespace caracteres {

namespace {

constexpr char32_t kEsc = 0x1B;

bool esCorteDeLinea(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool imprimible(char32_t c)
{
    if (c < 0x7F)
        return c >= 0x20;
    if (c < 0xA0)
        return false;
    return QChar::isPrint(c) && c != 0x2028 && c != 0x2029;
}

// The code point at `i`, moving `i` past it; a surrogate half alone gives
// U+FFFF, which is not printable.
char32_t siguiente(QStringView t, qsizetype &i)
{
    const char16_t u = t[i++].unicode();
    if (QChar::isHighSurrogate(u) && i < t.size() && QChar::isLowSurrogate(t[i].unicode()))
        return QChar::surrogateToUcs4(u, t[i++].unicode());
    if (QChar::isSurrogate(u))
        return 0xFFFF;
    return u;
}

} // namespace

bool EsImprimible(QStringView t)
{
    for (qsizetype i = 0; i < t.size();) {
        const char16_t u = t[i].unicode();
        if (u >= 0x20 && u < 0x7F) {   // the common case, without a table
            ++i;
            continue;
        }
        if (!imprimible(siguiente(t, i)))
            return false;
    }
    return true;
}

namespace {

// The reader of SoloImprimible: one code point at a time, in the state the
// characters before it left.
class Lector {
public:
    Lector(qsizetype n, bool lineas) : lineas_(lineas) { r_.reserve(n); }

    void toma(char32_t c)
    {
        switch (e_) {
        case Estado::Texto:
            texto(c);
            return;
        case Estado::Escape:
            if (c == u'[') {
                e_ = Estado::Control;
            } else if (c == u']' || c == u'P' || c == u'X' || c == u'^' || c == u'_') {
                e_ = Estado::Cadena;
            } else if (c >= 0x20 && c <= 0x2F) {
                e_ = Estado::Intermedios;
            } else if (c >= 0x30 && c <= 0x7E) {
                e_ = Estado::Texto;   // ESC and its final byte, as ESC "7" or ESC "c": both go
            } else {
                // ESC before what no sequence holds (a control byte, a letter past ASCII):
                // the ESC goes alone and that character is read on its own.
                e_ = Estado::Texto;
                texto(c);
            }
            return;
        case Estado::Intermedios:
            if (c >= 0x20 && c <= 0x2F)
                return;
            e_ = Estado::Texto;
            if (c < 0x30 || c > 0x7E)   // not a final byte: the sequence ends before it
                texto(c);
            return;
        case Estado::Control:
            if (c >= 0x20 && c <= 0x3F)
                return;
            e_ = Estado::Texto;
            if (c < 0x40 || c > 0x7E)
                texto(c);
            return;
        case Estado::Cadena:
            if (c == 0x07 || c == 0x9C || c == 0x18 || c == 0x1A)
                e_ = Estado::Texto;
            else if (c == kEsc)
                e_ = Estado::CadenaEscape;
            return;
        case Estado::CadenaEscape:
            // ESC "\" is ST; an escape of anything else ends the string and begins a sequence.
            e_ = Estado::Escape;
            if (c == u'\\')
                e_ = Estado::Texto;
            else
                toma(c);
            return;
        }
    }

    QString resultado() && { return std::move(r_); }

private:
    enum class Estado { Texto, Escape, Intermedios, Control, Cadena, CadenaEscape };

    void texto(char32_t c)
    {
        const bool cr = trasCr_;
        trasCr_ = c == 0x0D;
        if (c == kEsc) {
            e_ = Estado::Escape;
        } else if (c == 0x9B) {
            e_ = Estado::Control;
        } else if (c == 0x90 || c == 0x98 || c == 0x9D || c == 0x9E || c == 0x9F) {
            e_ = Estado::Cadena;
        } else if (lineas_ && esCorteDeLinea(c) && c != 0x09) {
            // CR LF is one break; any other break is one of its own.
            if (!(c == 0x0A && cr))
                r_ += QLatin1Char('\n');
        } else if (esCorteDeLinea(c)) {
            if (lineas_ || !blancoPuesto_)   // a tab of several lines is one blank each
                r_ += QLatin1Char(' ');
            blancoPuesto_ = true;
        } else if (imprimible(c)) {
            if (c > 0xFFFF) {
                r_ += QChar(QChar::highSurrogate(c));
                r_ += QChar(QChar::lowSurrogate(c));
            } else {
                r_ += QChar(char16_t(c));
            }
            blancoPuesto_ = false;
        }
    }

    const bool lineas_;    // line breaks stay, each one "\n"
    Estado e_ = Estado::Texto;
    bool trasCr_ = false;  // the last character read as text was CR
    bool blancoPuesto_ = false;   // the last character kept is the blank of a run of line breaks
    QString r_;
};

} // namespace

QString SoloImprimible(const QString &t)
{
    if (EsImprimible(t))
        return t;
    Lector l(t.size(), false);
    for (qsizetype i = 0; i < t.size();)
        l.toma(siguiente(t, i));
    return std::move(l).resultado();
}

QString SoloImprimibleEnLineas(const QString &t)
{
    Lector l(t.size(), true);
    for (qsizetype i = 0; i < t.size();)
        l.toma(siguiente(t, i));
    return std::move(l).resultado();
}

} // namespace caracteres
