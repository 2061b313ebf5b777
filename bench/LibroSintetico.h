#pragma once
// What the benchmarks that fill a log book of many QSOs share: the shipped
// empty databases copied into place, and the calls, bands and modes the
// QSOs are made of.

#include "platform/db/Plantillas.h"

#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

namespace sintetico {

// Each shipped template (first) copied to its place (second), writable.
inline void copiaPlantillas(std::initializer_list<std::pair<QString, QString>> copias)
{
    for (const auto &[plantilla, destino] : copias) {
        QFile::copy(db::plantilla(plantilla), destino);
        QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The i-th QSO's call, band and mode: twelve countries, ten bands, five modes.
inline QString indicativo(int i)
{
    static const char *const prefijos[] = {"EA4", "DL1", "F5",  "JA1", "K1",  "EA8",
                                           "I2",  "G3",  "VK2", "PY1", "ZS6", "UA3"};
    return QString::fromLatin1(prefijos[i % 12]) + QString::number(i % 9973, 36).toUpper();
}

inline QString banda(int i)
{
    static const char *const bandas[] = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50"};
    return QString::fromLatin1(bandas[i % 10]);
}

inline QString modo(int i)
{
    static const char *const modos[] = {"SSB", "CW", "RTTY", "FM", "PACKET"};
    return QString::fromLatin1(modos[i % 5]);
}

} // namespace sintetico
