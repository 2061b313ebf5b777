#pragma once
// Shipped template databases and the data folder.
//
// The build makes every template and shared database from text under data/
// into one folder (plantillasDir()). The program keeps its own copies in the
// data folder and copies a template there when a file is missing.

#include <QString>
#include <QStringList>

namespace db {

// Folder of the shipped templates: $KZ40_PLANTILLAS, else "plantillas" next to
// the program, else the build's folder.
QString plantillasDir();
// Full path of a shipped template or shared database by its file name.
QString plantilla(const QString &fileName);
// Copies `fileName` from the templates into `dataDir` when it is not there,
// as its owner's only file. Returns true when it copied. Throws db::Error
// when the template is missing.
bool instalaSiFalta(const QString &dataDir, const QString &fileName);
// Copies every shipped default file (not the book templates) that is missing.
void instalaFaltantes(const QString &dataDir);
// The default files of a data folder, in the order they are installed.
QStringList ficherosPorDefecto();

} // namespace db
