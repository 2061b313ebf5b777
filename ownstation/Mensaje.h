#pragma once
// A message box described by the procedures of this folder and shown by the
// window (the widget-free code never shows one itself).

#include <QString>

namespace ownstation {

struct Mensaje {
    enum class Icono { Ninguno, Informacion, Error, Pregunta };
    QString texto;
    QString titulo;             // empty: the program's default title
    Icono icono = Icono::Ninguno;
    bool pitido = false;        // beep before the box
    bool vacio() const { return texto.isEmpty(); }
};

} // namespace ownstation
