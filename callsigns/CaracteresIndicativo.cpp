#include "callsigns/CaracteresIndicativo.h"

#include "platform/caracteres/TextoImprimible.h"

namespace callsigns {

bool EsCaracterDeIndicativo(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'/';
}

QString SoloIndicativo(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : caracteres::SoloImprimible(texto))
        if (EsCaracterDeIndicativo(c))
            r += c.unicode() >= u'a' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    return r;
}

} // namespace callsigns
