#pragma once
// A click on the bare surface of a logging window's frame gives the keyboard
// back where the window's state wants it (its ColocaFoco), so that the keys
// never stay with a frame or a list beside it.

#include <QStringList>

#include <functional>

class QWidget;

namespace qso {

// The frames of `ventana` named in `nombres` ("FrameMenu" stands for every
// FrameMenu_n as well); a mouse press on one of them, on its own surface or
// on a label of it, runs `colocaFoco`. A name that meets no frame is warned
// of: the list is the window's, and a frame renamed would drop out of it.
void ColocaFocoAlPulsarMarcos(QWidget &ventana, const QStringList &nombres, std::function<void()> colocaFoco);

} // namespace qso
