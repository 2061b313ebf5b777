#include "cluster/SintoniaVentana.h"

#include "qso/VentanaRegistro.h"
#include "rig/EnlaceVentana.h"
#include "rig/SintoniaCat.h"

#include <QCheckBox>
#include <QComboBox>

namespace cluster {

std::function<void(const QString &linea, const QString &modo)>
SintoniaDeVentana(rig::MotorCat *motor, rig::EnlaceVentana &enlace, qso::VentanaRegistro &ventana)
{
    if (!motor)
        return {};
    rig::EnlaceVentana *e = &enlace;
    qso::VentanaRegistro *v = &ventana;
    return [motor, e, v](const QString &linea, const QString &modo) {
        const qso::ControlesRegistro &c = v->controles();
        rig::TransverterCat t;
        t.activo = c.transverter && c.transverter->isChecked();
        t.de = c.transverterDe ? c.transverterDe->currentText() : QString();
        t.a = c.transverterA ? c.transverterA->currentText() : QString();
        rig::SintonizaSpotCluster(*motor, e->ventana(), linea, modo, t);
    };
}

} // namespace cluster
