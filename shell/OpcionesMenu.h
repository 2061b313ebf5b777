#pragma once
// The main menu as data: three groups of nine options, each with its caption,
// its description, what it needs before it runs and what it does. The main
// window reads the table; modules are named, and app/ registers an opener for
// each module window that exists.

#include <QString>

#include <array>

namespace shell {

enum class GrupoMenu { Principal = 0, Utilidades = 1, Importaciones = 2 };

// How a module window is shown.
enum class Apertura {
    OcultaYCarga,        // the menu hides; the window shows itself and the menu comes back when it closes
    ModalSobreMenu,      // a modal dialog over the visible menu
    OcultaModalMuestra,  // the menu hides, a modal dialog, the menu shows again
};

enum class Accion {
    Modulo,              // open the module window `modulo`
    ProgramaExterno,     // start `programa` maximised; the menu stays
    ProgramaYTermina,    // start `programa` and end this program when it really started
    PanelDiseno,         // the label and QSL design panel
    ImprimeEtiquetas,    // notice, own station, then the label printing window
    Salir,
};

enum class Requisito { Nada, Estacion, EstacionYConfirmacion };

struct OpcionMenu {
    QString titulo;
    QString descripcion;       // empty: the description is emptied and hidden ("SALIR")
    Requisito requisito = Requisito::Nada;
    Accion accion = Accion::Modulo;
    QString modulo;            // module window name ("FLibroG") for Modulo, ImprimeEtiquetas
    Apertura apertura = Apertura::OcultaYCarga;
    QString parametro;         // what the module is opened for ("REPARAR", "QSL", "4" …)
    QString programa;          // outside program's file name
    QString aviso;             // notice shown first (OK / Cancel, or OK for the label printing)
};

using GrupoOpciones = std::array<OpcionMenu, 9>;

const GrupoOpciones &opcionesMenu(GrupoMenu grupo);

// The text of ConfirmaImportacion.
QString textoConfirmaImportacion(const QString &indicativoLibro, const QString &indicativoEstacion);

// The design panel's four choices, in the order they are tested.
struct OpcionDiseno {
    QString titulo;
    QString modulo;
    Apertura apertura;
};
const std::array<OpcionDiseno, 4> &opcionesDiseno();
inline const QString kTextoPanelDiseno = QStringLiteral(
    "El anterior diseño de la Tarjeta QSL de usuario se mantiene por compabilidad con anteriores versiones, pero el "
    "USUARIO debe probar de realizar el diseño de impresión sobre su Terjeta QSL utilizando el 'Diseño ETIQUETAS para "
    "QSL'.  Consultar la AYUDA, disponible en esa opción, para configurar la impresión sobre nuestra Tarjeta QSL.");

} // namespace shell
