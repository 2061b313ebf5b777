#pragma once
// The start-up scan as the main window runs it: once, while it loads.

#include <QStringList>

class QWidget;
namespace callbook { class BibliotecaCallBook; }
namespace shell { struct Sesion; }

namespace stations {

// Scans `raices` (this machine's mount points: callbook::puntosDeMontaje())
// for the callbook discs and the maps, sets the session's media flags and
// shows the one summary message (information icon) when something was found.
void BuscaUnidadesExternas(shell::Sesion &sesion, const QStringList &raices, callbook::BibliotecaCallBook &callBook,
                           QWidget *padre = nullptr);

} // namespace stations
