#pragma once
// What the rig engine shares with the program's session, as references to
// the session's own fields (live for the engine's lifetime): the data folder,
// where the rig database "KzCat.Mdb" and the trace "TestCat.txt" lie; the
// switch of that trace; and the name of the logging window that owns the rig
// and modem panels, which a contest log takes when its rig panel is used.
// The session itself belongs to a folder above this one, which builds this
// view of it.

#include <QString>

namespace rig {

struct SesionCat {
    const QString &carpetaDatos;
    const bool &trazaCat;
    QString &formularioActivo;
};

} // namespace rig
