#pragma once
// Code pages of files and the wire (Windows-1252, DOS 850 ...) through Qt's
// own converters.

#include <QByteArray>
#include <QString>

namespace db {

// Encodes text in a code page such as "windows-1252" or "IBM850"; characters
// the code page lacks become "?". Throws db::Error for an unknown code page.
QByteArray encode(const QString &text, const char *codePage);
QString decode(const QByteArray &bytes, const char *codePage);
inline QByteArray toCp1252(const QString &t) { return encode(t, "windows-1252"); }
inline QString fromCp1252(const QByteArray &b) { return decode(b, "windows-1252"); }

} // namespace db
