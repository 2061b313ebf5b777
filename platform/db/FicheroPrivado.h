#pragma once
// The program's databases hold the operator's books: names, addresses and
// locations of the stations worked. Every database file the program makes or
// copies is its owner's only (0600) from the moment it exists, and so is the
// data folder the program fills on its first start (0700).

#include <QFileDevice>
#include <QString>

namespace db {

inline constexpr QFileDevice::Permissions kFicheroPrivado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kCarpetaPrivada =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes the new, empty file `ruta`, private from its creation. False when it
// exists already or cannot be made.
bool creaFicheroPrivado(const QString &ruta);

// Copies `origen` into the new file `destino`, private from its creation.
// False when `destino` exists already or the copy fails; a failed copy
// leaves no `destino`.
bool copiaPrivada(const QString &origen, const QString &destino);

} // namespace db
