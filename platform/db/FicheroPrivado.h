#pragma once
// The program's databases hold the operator's books: names, addresses and
// locations of the stations worked. Every database file the program makes or
// copies is its owner's only (0600) from the moment it exists, and so is
// every folder it makes for them (0700).

#include <QFileDevice>
#include <QString>

namespace db {

inline constexpr QFileDevice::Permissions kFicheroPrivado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kCarpetaPrivada =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The work copy beside `destino` that a new file is written to before one
// rename puts it in its place (a template installed, a file of a new book,
// the rebuilt awards file): "<destino>.tmp-kz40". A kill can leave it
// behind; the program's next start removes it.
QString copiaDeTrabajo(const QString &destino);
// The name of the file whose work copy is named `nombre`; empty when
// `nombre` names no work copy.
QString destinoDeCopiaDeTrabajo(const QString &nombre);

// Makes the folder `ruta` with every missing folder above it, each one the
// owner's only (0700) from its creation; folders that exist keep what they
// have. Every folder the program makes for its files is made here. False
// when one cannot be made.
bool creaCarpetaPrivada(const QString &ruta);

// Makes the new, empty file `ruta`, private from its creation. False when it
// exists already or cannot be made.
bool creaFicheroPrivado(const QString &ruta);

// Copies `origen` into the new file `destino`, private from its creation.
// False when `destino` exists already or the copy fails; a failed copy
// leaves no `destino`.
bool copiaPrivada(const QString &origen, const QString &destino);

// Puts a private copy of `origen` in the place of `destino` in one step: the
// copy is written to the new file `trabajo` beside `destino`, synced to the
// disk and renamed over `destino`, so that a kill or a crash at any moment
// leaves the old `destino` or the whole copy, never a part of it (at most
// `trabajo` stays, for the caller's clean-up to remove). False when the copy
// fails, with `destino` as it was and no `trabajo`.
bool reemplazaPorCopiaPrivada(const QString &origen, const QString &destino, const QString &trabajo);

// The bytes written to `f` are on the disk (flushed and synced); false when
// either step fails.
bool vuelcaADisco(QFileDevice &f);

// Renames the whole file `trabajo` over `destino` and puts the new name on
// the disk, so that a power cut after it returns keeps the new file. False
// when the rename fails, with both files as they were.
bool renombraADisco(const QString &trabajo, const QString &destino);

} // namespace db
