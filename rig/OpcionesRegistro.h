#pragma once
// The band and mode options of a logging window, as the band plan selects
// them: the caption of each option and switching one on (which runs the
// window's own option behaviour). qso::VentanaRegistro implements it.

#include <QString>

namespace rig {

class OpcionesRegistro {
public:
    static constexpr int kBandas = 14;   // Option3D1(0) .. (13)
    static constexpr int kModos = 12;    // Option3D2(0) .. (11): the band plan looks at no more

    virtual ~OpcionesRegistro() = default;
    virtual QString rotuloBanda(int i) const = 0;
    virtual QString rotuloModo(int i) const = 0;
    virtual void activaBanda(int i) = 0;
    virtual void activaModo(int i) = 0;
};

} // namespace rig
