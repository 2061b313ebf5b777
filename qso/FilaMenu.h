#pragma once
// FrameMenu(0) of the general logging windows: a framed grid of the
// window's command buttons, each named, captioned and with its function key
// as its tip. Where each button goes in the grid is the window's own.

#include <functional>
#include <span>
#include <utility>

class QFrame;
class QGridLayout;
class QPushButton;
class QWidget;

namespace qso {

struct FilaMenu {
    QFrame *marco = nullptr;
    QGridLayout *rejilla = nullptr;
};

// The frame on `ventana` and, for entry i of `botones` (object name,
// caption) with key `teclas[i]` ("" for none), the button `salida[i]`: the
// window's own button `propio(i)` gives (moved into the frame), or a new one.
// Every button is shown and never a default button.
FilaMenu CreaFilaMenu(QWidget &ventana, std::span<const std::pair<const char *, const char *>> botones,
                      std::span<const char *const> teclas, const std::function<QPushButton *(int)> &propio,
                      std::span<QPushButton *> salida);

} // namespace qso
