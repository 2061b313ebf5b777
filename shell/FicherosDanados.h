#pragma once
// Damage the start can see in a database file before it writes to it: a file
// of 0 bytes, one that is not a database, one whose control table has lost
// its row (the row a new QSO or contest takes its number from), or a table
// the start reads that cannot be read. The start changes nothing in such a
// file: it names the file once and points to the repair utility.

#include "shell/Sesion.h"

#include <QString>

#include <vector>

namespace shell {

// What is wrong with the database file `ruta`, as a predicate that follows
// its name ("está vacío: no tiene ninguna tabla"); empty when nothing is
// seen, when the file does not exist (the start makes or copies missing
// files) or when it cannot be read for another reason (a lock, a
// permission), which the reader that meets it tells. `tabla`, when given and
// in the file, is read whole; with `conFila` it must be there and hold a row.
QString DanoDeFichero(const QString &ruta, const QString &tabla = {}, bool conFila = false);

// "El fichero <name> <dano>." and `consecuencia`, then the way to the repair.
QString MensajeFicheroDanado(const QString &ruta, const QString &dano, const QString &consecuencia = {});

struct FicheroDanado {
    QString ruta;
    QString mensaje;   // MensajeFicheroDanado, saying that nothing was changed in it
};

// The damaged ones among the files the start works on: the current book's
// log, countries, awards and contests files, then the shared register,
// stations guide and rig database.
std::vector<FicheroDanado> RevisaFicherosArranque(const Rutas &rutas);

} // namespace shell
