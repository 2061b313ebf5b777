#pragma once
// The session as the rig engine sees it: the fields of the one Sesion the
// engine reads and writes, handed down by reference.

#include "rig/SesionCat.h"
#include "shell/Sesion.h"

namespace shell {

inline rig::SesionCat sesionCat(Sesion &s) { return {s.rutas.datos, s.TrazaCat, s.FormularioActivo}; }

} // namespace shell
