#pragma once
// What the upkeep tests share: a medium of fixed room for the backup
// volumes, and the permission bits of a file.

#include "ownstation/CopiaSeguridad.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace mantenimiento {

// A medium with `libres` bytes of room, present and not write-protected.
class SoporteDePrueba : public ownstation::SoporteCopia {
public:
    qint64 libres = 999'999'999;
    qint64 bytesLibres(const QString &) const override { return libres; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

// The permission bits of a file (Qt's "user" bits, which repeat the owner's, left out).
inline QFile::Permissions permisos(const QString &ruta)
{
    return QFileInfo(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace mantenimiento
