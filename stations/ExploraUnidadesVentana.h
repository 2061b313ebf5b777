#pragma once
// The start-up scan as the main window runs it: once, while it loads.

namespace callbook { class BibliotecaCallBook; }
namespace shell { struct Sesion; }

namespace stations {

// Scans this machine's mount points for the callbook discs and the maps and
// shows the one summary message (information icon) when something was found.
void BuscaUnidadesExternas(shell::Sesion &sesion, callbook::BibliotecaCallBook &callBook);

} // namespace stations
