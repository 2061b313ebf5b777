#include "platform/caracteres/LineaRecibida.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace caracteres {

namespace {

constexpr const char *kPaginaNodo = "windows-1252";

// `bytes` as UTF-8, or nothing when they are not valid UTF-8.
std::optional<QString> comoUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return t;
}

} // namespace

QString TextoDeLinea(const QByteArray &bytes)
{
    if (std::optional<QString> t = comoUtf8(bytes))
        return *std::move(t);
    QStringDecoder pagina(kPaginaNodo);
    if (!pagina.isValid())
        return QString::fromLatin1(bytes);   // a Qt without the code page: its first 256 characters
    return pagina.decode(bytes);
}

QString LineaComoLlego(const QString &linea)
{
    QByteArray bytes;
    bytes.reserve(linea.size());
    bool altos = false;   // a byte past ASCII: only then can the bytes read otherwise
    QStringEncoder pagina(kPaginaNodo);
    for (QChar c : linea) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            bytes += char(u);
            altos = altos || u >= 0x80;
            continue;
        }
        // A character of Windows-1252 past Latin-1 ("…" for 0x85).
        const QByteArray b = pagina.isValid() ? pagina.encode(QStringView(&c, 1)) : QByteArray();
        if (pagina.hasError() || b.size() != 1)
            return linea;
        bytes += b;
        altos = true;
    }
    if (!altos)
        return linea;
    // Bytes that make no UTF-8 stay the characters they were handed over as:
    // C1 controls among them (an 8-bit CSI) are controls, as a terminal reads them.
    std::optional<QString> t = comoUtf8(bytes);
    return t ? *std::move(t) : linea;
}

} // namespace caracteres
