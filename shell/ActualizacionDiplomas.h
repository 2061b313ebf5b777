#pragma once
// The awards database update: a shipped database "ActDiplo.Mdb" in the
// templates folder (db::plantillasDir(), built from the awards schema text) carries the current layout of the awards database; when its
// AdmDiplomas.Version differs from the book's awards file, the awards file is
// rebuilt in the update's layout with the operator's rows.

#include <QString>

namespace shell {

inline const QString kActDiplo = QStringLiteral("ActDiplo.Mdb");

// CompruebaVersionDiplomas: true when no rebuild is to be offered (equal
// versions, or either database missing or unreadable); false with
// `nuevaVersion` = the update's version when they differ.
bool CompruebaVersionDiplomas(const QString &rutaDiplomas, const QString &carpetaPlantillas, QString &nuevaVersion);

// ActualizaBaseDiplomas: builds the new awards file from a copy of the update
// database (the shipped file is left untouched). The copy is refused before
// anything is written when it fails the integrity check or its schema holds
// what would run code (a trigger would run inside the rebuild:
// db::foreignSchema; a view is no code, and stays). Every table of the awards
// file replaces the rows of the same table of the copy, field by position
// (its indexes of the operator's own that are not unique kept); a
// table the update lacks is carried over whole (its definition, indexes and
// rows), and so are the awards file's views and virtual tables the update
// lacks (refused, db::Error, when the update gives the name of one to
// something else). Then the version, and the
// fixed data corrections (award 26: rows that repeat a province already
// listed are removed, at most 52, so a doubled list is mended and a clean
// one left alone). The old awards file is kept as "Diplomas.Bak" beside it
// and the new one then takes its name in one rename, so that the book has
// its old or its new awards file under its name at every moment. On
// failure nothing has been replaced and db::Error is thrown.
void ActualizaBaseDiplomas(const QString &rutaDiplomas, const QString &carpetaPlantillas, const QString &nuevaVersion);

} // namespace shell
