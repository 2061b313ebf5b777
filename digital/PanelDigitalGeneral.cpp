#include "digital/PanelDigitalGeneral.h"

#include "digital/BotonesDigitales.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadroBandas.h"
#include "qso/ServiciosVentana.h"
#include "qso/VentanaGeneral.h"
#include "rig/PanelRig.h"
#include "shell/Sesion.h"

#include <QFrame>
#include <QPushButton>

namespace digital {

ControlesDigitales *CreaPanelDigitalGeneral(qso::VentanaGeneral &v, const qso::ServiciosVentana &s,
                                            QPushButton *estadistica)
{
    if (!s.digital)
        return nullptr;
    s.digital->BancoMacrosDigital1 = true;
    ControlesDigitales *d = CreaControlesDigitales(v, *s.digital, v.panelCat());
    qso::BotonesAjustados(d->PanelDigital);
    qso::BotonesAjustados(v.panelRig());
    if (QWidget *m = d->PanelDigital->findChild<QWidget *>(QStringLiteral("CatBoton_28")))
        qso::RepartePorFilas(m, 5);
    d->XMMVView->setMinimumHeight(40);
    d->habilitaMenus = [&v, &s, estadistica](bool si) {
        estadistica->setEnabled(si);
        v.controles().mapas->setEnabled(si && bool(s.abreMapas));
    };
    return d;
}

void EnlazaPanelDigitalGeneral(qso::VentanaGeneral &v, callsigns::ContextoPaises *paises, QPushButton *modos)
{
    ControlesDigitales &d = *v.controlesDigitales();
    if (!d.estado.formularioActivo)
        d.estado.formularioActivo = [s = &v.sesion()] { return s->FormularioActivo; };
    d.sesion = &v.sesion();
    d.paises = paises;
    EnlazaPanelModemRegistro(v);
    d.colocaFoco = [&v] { v.ColocaFoco(); };
    d.enlazaModosDigitales(modos);
    QObject::connect(modos, &QPushButton::clicked, &v, [&v, &d] {
        d.PanelDigital->setVisible(true);
        v.controles().panelEstadistica->setVisible(false);
        v.ColocaFoco();
    });
}

void DesconectaAlCerrar(qso::VentanaGeneral &v, const qso::ServiciosVentana &s)
{
    ControlesDigitales *d = v.controlesDigitales();
    if (d && s.digital->ModemDigitalActivo && d->MMVARI->bActive()) {
        DesconectaModemDigital(v);
        s.digital->ModemDigitalActivo = false;
    }
}

} // namespace digital
