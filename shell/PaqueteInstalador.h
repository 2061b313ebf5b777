#pragma once
// The update installer package InstKzVer.Kzt: a 32-byte header that is not
// read, then the installer's program file byte for byte.

#include <QString>

namespace shell {

struct InstaladorExtraido {
    bool ok = false;
    QString error;   // Spanish, for the operator
};

// ExtraeInstalador: in `carpeta`, keeps the present "InstKzVer.exe" as
// "VersionesAnteriores/InstKzVer.exe_Rev_<version>" (the version is the
// file's modification time as four numbers, year.month.day.hhmmss, as there
// is no version resource here), then writes "InstKzVer.exe" from the package.
// The new file is written beside and renamed into place, so a package that
// is shorter than its header or cannot be read leaves the old installer where
// it was and no half-written one.
InstaladorExtraido ExtraeInstalador(const QString &carpeta);

} // namespace shell
