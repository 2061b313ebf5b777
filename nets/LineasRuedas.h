#pragma once
// The lines of the nets window's grid over the nets session: what a line
// shows, what it stores back, the page the cursor stands on, the mark of the
// highlighted line, the boxes a line opens or locks, and what leaving a line
// box does. The window keeps the cursor and decides the moves; this class
// puts them on the grid.

#include "nets/ReglasRuedas.h"

#include <QString>

namespace qso { class CuadriculaQsos; class VentanaRegistro; }
namespace shell { struct Sesion; }
namespace ui { class CampoTexto; }

namespace nets {

class SesionRuedas;

class LineasRuedas {
public:
    // `cursor` is the window's: the line and entry the grid shows.
    LineasRuedas(qso::VentanaRegistro &ventana, qso::CuadriculaQsos &rejilla, SesionRuedas &sesionRuedas,
                 shell::Sesion &sesion, CursorRuedas &cursor);

    // Cell `columna` of grid line `fila`; of the cursor line.
    ui::CampoTexto *celda(const QString &columna, int fila) const;
    ui::CampoTexto *celdaActual(const QString &columna) const { return celda(columna, cursor_.linea); }

    // ColoreaFechaLinea: line `fila` marked (and taken as the highlighted row
    // of the shared panels) or plain.
    void ColoreaFechaLinea(bool resaltada, int fila);
    // DescargaLineasLista: the cursor line emptied.
    void DescargaLineasLista();
    // Session entry `entrada` shown on the cursor line, or stored from it.
    void MuestraLineaSesion(int entrada);
    void GuardaLineaSesion(int entrada);
    // BloqueaCamposLinea: modo 1 locks the nine typed boxes of the cursor
    // line against the mouse, 0 opens them.
    void BloqueaCamposLinea(int modo);
    // The page the cursor stands on, entries past the last one blank; the
    // cursor line keeps its number.
    void dibujaPagina();
    // The record panel's boxes copied into the cursor line; `fechaFormateada`:
    // a valid date is written back as dd-MM-yyyy.
    void copiaCajasEnLinea(bool fechaFormateada);
    // A line box left: the white back, the text trimmed, and the operator,
    // province and locator carried into the empty station boxes (the locator
    // with its distance and bearing). Nothing but the colour while the grid
    // rebuilds a page.
    void saleLinea(const QString &columna, int fila);

private:
    qso::VentanaRegistro &v_;
    qso::CuadriculaQsos &rejilla_;
    SesionRuedas &sesionRuedas_;
    shell::Sesion &sesion_;
    CursorRuedas &cursor_;
    bool enLinea_ = false;   // the grid rebuilds a page: the line boxes' leave handling waits
};

} // namespace nets
