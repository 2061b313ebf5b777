#pragma once
// How the rest of the program opens the label windows: the menu's two label
// options, the QSL print-type dialog, and the address button (F10) of the
// log book, nets and stations windows.

#include "labelprint/DireccionEtiqueta.h"
#include "labelprint/RenderEtiqueta.h"
#include "labelprint/ServiciosEtiquetas.h"
#include "shell/Modulos.h"

namespace db {
class Recordset;
}
namespace shell {
struct Sesion;
}

namespace etiquetas {

// Every route to the printing dialog says what it gives the dialog (the
// designers, the printer): none may leave the design button out by default.
// The menu's "imetiqsl": parametro "QSL" or "DIRECCIONES". The shell runs it modally.
QWidget *abreImetiqsl(const shell::PeticionModulo &p, const ServiciosEtiquetas &servicios);
// The printing dialog of a mode, shown modally over `padre` (FTipoQsl, Imetidir).
void muestraImetiqsl(shell::Sesion &sesion, ModoEtiquetas modo, QWidget *padre, const ServiciosEtiquetas &servicios);
// The address-label dialog on the card where `tablaEstaciones` (TablaEstaciones)
// stands, shown modally over `padre`; its print command opens the printing
// dialog with `servicios`.
void muestraImetidir(shell::Sesion &sesion, db::Recordset &tablaEstaciones, QWidget *padre,
                     const ServiciosEtiquetas &servicios);

// The card's address fields; nothing when the recordset has no current record.
std::optional<FichaDireccion> fichaDe(const db::Recordset &tabla);
RemitenteEtiqueta remitenteDe(const shell::Sesion &sesion);

} // namespace etiquetas
