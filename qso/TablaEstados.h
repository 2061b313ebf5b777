#pragma once
// A window's enabling as data: for each of its states, the controls the
// state turns on and off on entry, by the names the window gives them (the
// object names: "Aceptar", "FrameMenu_2", "Option3D3_4"). A window applies
// the row of the state it enters; a control the row does not name keeps
// what it had. The four windows that log or keep stations (log book, nets,
// contest log, stations guide) each keep one table beside their window.

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <vector>

namespace qso {

struct Encendido {
    QString control;
    bool activo = false;
};

struct FilaEstado {
    // The state, or the state and the condition the row stands for ("",
    // "ALTA", "CON QSOS" ...).
    QString estado;
    // Applied in this order: a control named twice ends as its last entry.
    std::vector<Encendido> controles;

    // `nombres` turned on or off; "Option3D1_0-13" stands for the run
    // Option3D1_0 .. Option3D1_13.
    FilaEstado &pon(std::initializer_list<const char *> nombres, bool activo);
    // The rows of `otra` appended (a row built on another one).
    FilaEstado &sigue(const FilaEstado &otra);
    // What the row leaves `control` as; nullopt when it does not name it.
    std::optional<bool> activo(QStringView control) const;
};

using TablaEstados = std::vector<FilaEstado>;

// The row of `estado`; null when the table has none.
const FilaEstado *FilaDe(const TablaEstados &tabla, QStringView estado);

} // namespace qso
