#pragma once
// Damage done to the stored text of a table's definition alone, its pages
// left as they are: the rows keep the values they were written with, in
// the layout they were written in, while SQLite reads them through the
// definition changed. For the tests of the start's check and the repair.

#include "platform/db/RevisionFichero.h"

#include <QString>

namespace pruebas {

// The column definitions of `tabla` in the file `ruta` (closed), each as its
// CREATE text holds it ("\"Notas\" LONGTEXTZ COLLATE JET"), in order.
QStringList definicionesDeColumnas(const QString &ruta, const QString &tabla);

// Writes `columnas` as the column list of the CREATE text of `tabla`.
void cambiaColumnas(const QString &ruta, const QString &tabla, const QStringList &columnas);

// The usual damages, on the column named `columna` (`otra` the second of a
// swap, or the column a new one goes after).
void cambiaTipo(const QString &ruta, const QString &tabla, const QString &columna, const QString &tipo);
void quitaColumna(const QString &ruta, const QString &tabla, const QString &columna);
void cruzaNombres(const QString &ruta, const QString &tabla, const QString &columna, const QString &otra);
void anadeColumna(const QString &ruta, const QString &tabla, const QString &otra, const QString &definicion);

// `texto` added at the end of the definition of the column `columna`
// (" CHECK(...)", " DEFAULT 'X'"), before any comment on its last line.
void anadeAColumna(const QString &ruta, const QString &tabla, const QString &columna, const QString &texto);
// The collation of the column `columna` made `colacion`.
void cambiaColacion(const QString &ruta, const QString &tabla, const QString &columna, const QString &colacion);

// The name a column definition begins with, without its quotes.
QString nombreDeColumna(const QString &definicion);

// The file `ruta` (closed), a copy of its template, made the oldest layout
// `a` knows of it: every group of columns it appends left out, every column
// it widens at the widest size it still widens; rows and indexes kept.
void dejaComoDisposicionAnterior(const QString &ruta, const db::Actualizaciones &a);

} // namespace pruebas
