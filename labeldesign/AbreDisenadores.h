#pragma once
// How the program opens the three label designers: the menu's design panel
// ("Etiqueta", "EtiqDirec", "EtiqVQso") and the label printing dialog's
// design button. Each designer works on the current log book.

#include "labelprint/ServiciosEtiquetas.h"
#include "labelstore/ClaseEtiqueta.h"
#include "shell/Modulos.h"

namespace etiquetas {

// The module name of a kind's designer.
QString moduloDisenador(ClaseEtiqueta clase);
// The designer of a kind on the session's log book; nullptr, after a
// message, when the book cannot be opened. The menu runs it modally.
QWidget *abreDisenador(ClaseEtiqueta clase, const shell::PeticionModulo &p);
// What every opener of the label printing dialog hands it (the menu, the
// QSL dialog, the address-label dialog of the logging and stations
// windows): its design button shows the designer of the kind it prints,
// modal over the dialog, on the session's log book.
ServiciosEtiquetas serviciosEtiquetas(shell::Sesion &sesion);

} // namespace etiquetas
