#pragma once
// Where the local links live: a folder only this user can enter, so that no
// other account can reach or squat the sockets.

#include <QString>

namespace dde {

// The links folder: "kz40" under $XDG_RUNTIME_DIR, or "/tmp/kz40-<uid>" when
// that is unset. Created with mode 0700 when missing; an existing one must be
// a real folder (not a link) owned by this user, and loose permission bits are
// tightened to 0700. Empty, with a Spanish reason in *error, when it is not safe.
QString carpetaEnlaces(QString *error = nullptr);

// Socket path of an application name inside the links folder; empty when the
// folder is not safe or the name is not valid.
QString rutaSocket(const QString &aplicacion, QString *error = nullptr);

} // namespace dde
