#pragma once
// The module windows of this build, by the names the main menu uses.

#include "shell/Modulos.h"

namespace app {

void registraModulos(shell::Modulos &modulos);

} // namespace app
