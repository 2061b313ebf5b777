#include "qso/PanelPaisVentana.h"

#include "qso/Brujula.h"
#include "qso/PanelDistancia.h"
#include "qso/VentanaEstacion.h"
#include "qso/VentanaRegistro.h"

#include "shell/Sesion.h"

#include <QLabel>

namespace qso {

void LimpiaDatosPais(VentanaEstacion &v)
{
    ControlesEstacion &c = v.controles();
    for (ui::CampoTexto *t : {v.prefijo(), c.pais, c.area, v.continente(), v.waz(), v.itu(), c.latitud,
                              c.longitud, c.distanciaPais, c.rumboPais, c.rumbo})
        t->clear();
    c.brujula->setValue(90);
    c.kmDistancia->setText(QStringLiteral("0"));
}

void MuestraDatosPais(VentanaEstacion &v, callsigns::ContextoPaises &paises, const shell::Sesion &sesion)
{
    LimpiaDatosPais(v);
    const DatosPanelPais d = LeePanelPais(paises, sesion.LongitudOrigen, sesion.LatitudOrigen);
    if (!d.encontrado)
        return;
    ControlesEstacion &c = v.controles();
    v.prefijo()->setText(d.prefijo);
    c.pais->setText(d.pais);
    c.area->setText(d.area);
    c.latitud->setText(d.latitud);
    c.longitud->setText(d.longitud);
    v.continente()->setText(d.continente);
    v.waz()->setText(d.waz);
    v.itu()->setText(d.itu);
    c.distanciaPais->setText(d.distancia);
    c.rumboPais->setText(d.rumbo);
}

void MuestraDistanciaRumbo(VentanaEstacion &v, const shell::Sesion &sesion, const QString &locator,
                           const QString &designador)
{
    ControlesEstacion &c = v.controles();
    const DistanciaMostrada m = EligeDistancia(sesion.LongitudOrigen, sesion.LatitudOrigen, locator.trimmed().isEmpty() ? QString() : locator,
                                               designador, c.distanciaPais->text(), c.rumboPais->text());
    c.catDisplay3->setText(m.titulo);
    c.kmDistancia->setText(m.km);
    c.rumbo->setText(m.rumbo);
    c.brujula->setValue(m.brujula);
}

void CalculaDistanciaQso(VentanaRegistro &v, shell::Sesion &sesion, const QString &designador)
{
    OrigenQso(v.text1(22)->text(), sesion.estacion.LongitudPropia, sesion.estacion.LatitudPropia,
              sesion.LongitudOrigen, sesion.LatitudOrigen);
    MuestraDistanciaQso(v, sesion, designador);
}

void MuestraDistanciaQso(VentanaRegistro &v, const shell::Sesion &sesion, const QString &designador)
{
    EntradaDistanciaQso e;
    e.provinciaFicha = v.text2(8)->text();
    e.locatorFicha = v.text2(2)->text();
    e.provinciaQso = v.text1(6)->text();
    e.locatorRecibido = v.text1(19)->text();
    e.locatorEnviado = v.text1(22)->text();
    e.designador = designador;
    const DestinoQso d = EligeDestinoQso(e);
    MuestraDistanciaRumbo(v, sesion, d.locator, d.designador);
}

} // namespace qso
