#pragma once
// The plain exported callbook files our two CD libraries read (README.md):
// UTF-8 text (a byte-order mark before the tag is allowed); the first line is a format tag; then one line per callsign,
// sorted by callsign in byte order, upper case:
//   CALLSIGN<TAB>code=text<TAB>code=text ...
// A look-up is a binary search over the file, so a large export answers at
// once without being loaded.

#include <QByteArray>
#include <QString>

#include <vector>

namespace callbook {

struct CampoExportado {
    int codigo = 0;
    QString texto;
};

enum class Busqueda { Encontrado, NoEncontrado, Ilegible };

// True when `ruta` can be read and its first line is `etiqueta`.
bool tieneFormato(const QString &ruta, const QByteArray &etiqueta);

// Finds the line of `indicativo` (compared in upper case) and gives its
// fields in file order. Ilegible: the file cannot be opened or read, or its
// tag is not `etiqueta`.
Busqueda buscaIndicativo(const QString &ruta, const QByteArray &etiqueta, const QByteArray &indicativo,
                         std::vector<CampoExportado> &campos);

// Path of the entry `nombre` of `carpeta` compared without regard to case
// (media written on other systems name their folders in any case); empty when
// there is none.
QString buscaEntrada(const QString &carpeta, const QString &nombre);

} // namespace callbook
