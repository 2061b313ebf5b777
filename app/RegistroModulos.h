#pragma once
// The module windows of this build, by the names the main menu uses.

#include "shell/Modulos.h"

namespace rig { class MotorCat; }

namespace app {

// `cat`: the one rig engine, handed to every logging window.
void registraModulos(shell::Modulos &modulos, rig::MotorCat &cat);

} // namespace app
