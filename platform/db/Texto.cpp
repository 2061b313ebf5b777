/*
 * Converts between QString and bytes through a Qt converter built anew in the call, so no
 * conversion state passes from one call to the next.
 */
#include "platform/db/Texto.h"

#include "platform/db/Error.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace db {

QByteArray encode(const QString &text, const char *codePage)
{
    QStringEncoder enc(codePage, QStringConverter::Flag::Default);
    if (!enc.isValid())
        throw Error(0, QStringLiteral("Página de códigos desconocida: %1").arg(QString::fromLatin1(codePage)));
    // The encoder yields its result lazily; naming QByteArray runs the conversion while enc
    // exists.
    QByteArray out = enc.encode(text);
    return out;
}

QString decode(const QByteArray &bytes, const char *codePage)
{
    QStringDecoder dec(codePage, QStringConverter::Flag::Default);
    if (!dec.isValid())
        throw Error(0, QStringLiteral("Página de códigos desconocida: %1").arg(QString::fromLatin1(codePage)));
    return dec.decode(bytes);
}

} // namespace db
