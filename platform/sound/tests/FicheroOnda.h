#pragma once
// Writes a wave file for a test's fixture.

#include "platform/sound/OndaPcm.h"

#include <QFile>

namespace sonido {

inline bool EscribeFicheroOnda(const QString &fichero, const OndaPcm &onda)
{
    QFile f(fichero);
    return f.open(QIODevice::WriteOnly) && f.write(EscribeOnda(onda)) >= 0;
}

} // namespace sonido
