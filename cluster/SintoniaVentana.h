#pragma once
// SintonizaSpotCluster for a logging window: its rig link and the
// transverter row of its rig panel. Does nothing without rig control or
// while the rig has not answered.

#include <QString>

#include <functional>

namespace qso { class VentanaRegistro; }
namespace rig { class EnlaceVentana; class MotorCat; }

namespace cluster {

std::function<void(const QString &linea, const QString &modo)>
SintoniaDeVentana(rig::MotorCat *motor, rig::EnlaceVentana &enlace, qso::VentanaRegistro &ventana);

} // namespace cluster
