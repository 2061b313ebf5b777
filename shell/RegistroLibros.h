#pragma once
// The register of log books (LibrosGuardia.mdb in the data folder) and the
// current book.
//
// Each book keeps four databases named after its main call. The register
// names the current book (table LibroActual) and keeps one row per book used
// (table LibrosGuardia, shaped like EstacionBase). The register itself is
// created by the start-up step VerificaLibrosGuardia.
//
// Every routine opens what it needs and closes it before it returns; database
// failures reach the caller as db::Error.

#include "shell/Sesion.h"

#include <QString>

namespace db { class Recordset; }

namespace shell {

// True when `indicativo` may name a book's files: one or more ASCII letters
// or digits. Anything else ("/", "..", blanks) could lead a path out of the
// data folder or into a file that cannot be made.
bool indicativoValidoParaLibro(const QString &indicativo);

// The four paths of the book `indicativo` in `datos` ("LibroDe" + call +
// ".Mdb" …), the call used as given. Empty `indicativo`: the default files.
// Throws db::Error when the call is not valid for a book (see above).
Rutas rutasLibro(const QString &datos, const QString &indicativo);

struct LibroLocalizado {
    Rutas rutas;
    bool migrado = false;   // the default files were copied to a book's names
    QString aviso;          // a problem the operator must hear about; empty when none
    QString ficheroDanado;  // the damaged file `aviso` tells of, if any
};

// LocalizaLibroActual: the current book of the data folder `datos`.
// - Register present: its LibroActual names the book; no row or an empty
//   value gives the default files.
// - No register: an installation with only the default files whose
//   EstacionBase holds an own station is moved to that call's book names by
//   copying the four default files; an existing book file is never replaced.
// - A register that exists but cannot be read (damaged, locked), or a current
//   call that cannot name a file, is reported in `aviso` and the default
//   files are used; nothing is copied and the register is left as it is. A
//   damaged one (empty, not a database, its LibroActual unreadable) is named
//   with the way to the repair, and in `ficheroDanado`.
LibroLocalizado LocalizaLibroActual(const QString &datos);

// GuardaLibroActual: records `indicativo` as the current book in the register
// at `rutaRegistro` (looked for without regard to letter case). Throws
// db::Error when the call cannot name a book or the register cannot be written.
void GuardaLibroActual(const QString &rutaRegistro, const QString &indicativo);

// LeeLibroPrincipal: the book's main call, from Control.LibroPrincipal of the
// log `rutas.RutaLibro`. When it is empty it is settled once: written as
// `indicativoSesion`, every QSO of the book gets IndicativoPropio =
// `indicativoSesion`, and the call becomes the current book in the register,
// all or nothing. A call that cannot name a book (a "/" in it) throws
// db::Error with nothing written. A Control table without rows leaves
// `indicativoLibro` as it was.
void LeeLibroPrincipal(const Rutas &rutas, QString &indicativoLibro, const QString &indicativoSesion);

// RegistraLibroGuardia: registers the book `indicativoLibro` with a copy of
// the own-station record `estacion` (positioned on its row) when it is not
// registered yet, and adds or refreshes the row of the own call in the log's
// IndicativosPropios. Values go from field to field of the same name, so
// tables whose fields were added in another order still get the right data;
// a field the target lacks is skipped. In the register an empty or Null text
// is stored as empty text (other types stay Null); IndicativosPropios gets
// the values as they are. An empty record does nothing; a book call that
// cannot name a book throws db::Error before anything is written.
void RegistraLibroGuardia(const Rutas &rutas, const QString &indicativoLibro, const db::Recordset &estacion);
// The same, reading the own station from EstacionBase of `rutas.RutaLibro`.
void RegistraLibroGuardia(const Rutas &rutas, const QString &indicativoLibro);

// CreaBaseLibrosGuardia: makes the register when it is missing (the start-up
// step VerificaLibrosGuardia run on its own). Throws db::Error on failure.
void CreaBaseLibrosGuardia(const Rutas &rutas);

// The register as the start makes it for a book of the log template, with
// no row: the template the start's checks and the repair take for it. Made
// once per run in a folder of the program's own; empty when it cannot be.
QString PlantillaRegistro();

} // namespace shell
