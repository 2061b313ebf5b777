#pragma once
// A logging window's hold on the rig link: its rig panel, the window as the
// engine sees it, and the three moments the window touches the link. The
// link starts disconnected when the window loads, the first activation opens
// it, and the window lets it go when it closes, only when it is the one
// holding it. Without an engine (no rig control) every step does nothing.

#include "rig/MotorCat.h"
#include "rig/PanelCat.h"

#include <QString>

namespace ui { class Avisador; }

namespace rig {

class OpcionesRegistro;

class EnlaceVentana {
public:
    EnlaceVentana(MotorCat *motor, const QString &etiqueta, OpcionesRegistro *opciones, ui::Avisador *avisos);
    ~EnlaceVentana();
    EnlaceVentana(const EnlaceVentana &) = delete;
    EnlaceVentana &operator=(const EnlaceVentana &) = delete;

    // Load: the rig panel in the disconnected look.
    void carga();
    // First activation: the link opens for this window.
    void conecta();
    // Unload: the link this window holds is closed; one another window holds is left alone.
    void suelta();

    // The band option of the rig's frequency (SeleccionaBandaCat), once the
    // rig answers; a contest window only while it holds the link. The word
    // picks of the three logging windows call it.
    void seleccionaBandaDelRig();

    PanelCat &panel() { return panel_; }
    VentanaCat &ventana() { return ventana_; }

private:
    MotorCat *motor_;
    PanelCat panel_;
    VentanaCat ventana_;
};

} // namespace rig
