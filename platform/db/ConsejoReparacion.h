#pragma once
// The one wording of every message that reports a damaged database file:
// it names the file, says what is wrong with it and ends with the way out,
// the repair utility, always in the same words.

#include <QString>

namespace db {

class Error;

// The way out of a damaged database file, the sentence that ends every
// message about one.
QString consejoReparacion();

// "El fichero <name> <dano>." and `consecuencia` when given, then the way
// to the repair. `dano` follows the file's name ("está vacío: no tiene
// ninguna tabla").
QString mensajeFicheroDanado(const QString &ruta, const QString &dano, const QString &consecuencia = {});

// What SQLite's damage codes say of the file that gave them, as `dano` above.
QString danoDeCodigo(int code);

// True when `texto` already is, or ends with, such a message.
bool terminaConConsejo(const QString &texto);

} // namespace db
