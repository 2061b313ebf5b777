#pragma once
// Compaction and repair of database files. Both write a new file first and
// replace the original atomically, so any failure leaves the original as it was.

#include <QString>

namespace db {

// Compacts `source` into the new file `target` (which must not exist).
void compactDatabase(const QString &source, const QString &target);
// Compacts a file in place.
void compactInPlace(const QString &path);
// Checks a file and, when damaged, copies every readable row of every table
// into a fresh file that replaces it. Returns false when the file was sound.
bool repairDatabase(const QString &path);
// True when the file opens and passes SQLite's integrity check.
bool isSound(const QString &path);

} // namespace db
