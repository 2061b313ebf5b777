#pragma once
// Output files of the contest exports: names kept inside the export folder,
// written whole or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace contestout {

// A file name of letters, digits, ".", "-" and "_": any other character
// (a "/" of a band caption or a call, a blank) becomes "_", so the name
// never leaves its folder.
QString NombreFicheroSeguro(const QString &nombre);

// A value as one line of a submitted log: its printable characters, each run
// of line breaks and tabs one blank (caracteres::SoloImprimible), so no value
// splits its line, adds lines of its own or carries a control character.
QString EnUnaLinea(const QString &texto);
// The lines in Windows-1252, each made one line and ended with CR LF.
QByteArray LineasCp1252(const QStringList &lineas);

// Writes `bytes` as `carpeta`/`nombre` through a file beside it that takes the
// old one's place only when whole: a failure leaves the old file as it was.
// Gives the reason of a failure, empty when written.
QString GuardaFichero(const QString &carpeta, const QString &nombre, const QByteArray &bytes);

} // namespace contestout
