#pragma once
// Where the callbook media and the detail maps may sit: this machine's mount
// points stand where the original program scanned the drive letters C to Z.

#include <QString>
#include <QStringList>

namespace callbook {

// Mount points that hold a readable file system, each ending in "/", sorted
// by path so that the first-found rule of the scan is the same on every run.
// Pseudo file systems (proc, sysfs, tmpfs ...) are left out.
QStringList puntosDeMontaje();

// The "HAM0" folder of a root, found without regard to case, with a trailing
// "/"; empty when the root has none.
QString carpetaHamCall(const QString &raiz);

// The maps folder "KzMapas" of a root (trailing "/"), when its database
// GeoMapas.mdb opens read-only; empty otherwise.
QString carpetaMapas(const QString &raiz);

} // namespace callbook
