#pragma once
// Texts of the contest editor that depend on no widget: the help line shown
// under the editor for each box and frame the pointer enters, and the
// captions of the option checks (the whole-log ones come from the editor's
// state).

#include "contestdefs/Concurso.h"

#include <QString>

#include <optional>

namespace contestdefs {

// The help line of box `i` of the definition; empty for boxes without one.
QString ayudaCaja(int i);
// The help line of a frame by its object name: its text, an empty text for
// the frames that empty the line, nothing for a frame that leaves the line
// as it is.
std::optional<QString> ayudaMarco(const QString &nombre);
// The help line of a button of the editor by its object name ("AltaReg" …);
// empty for buttons without one.
QString ayudaBoton(const QString &nombre);
QString rotuloOpcion(Opcion o);

} // namespace contestdefs
