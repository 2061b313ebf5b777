/*
 * Shows what is known about one callsign in the log window when a query has found no QSO. The
 * steps hand data on through the session and the window's own boxes, so their order counts: the
 * distance is worked out from the locator and province boxes once the card step is over, and after
 * the country look-up.
 */
#include "logbook/ConsultaVentana.h"

#include "qso/Avisador.h"
#include "qso/CajasEstacion.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "qso/Estadisticas.h"
#include "qso/PanelPaisVentana.h"
#include "qso/VentanaRegistro.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Provincias.h"
#include "callsigns/ResolucionPais.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include <QFrame>
#include <QGroupBox>

namespace logbook {

void MuestraIndicativoConsultado(qso::VentanaRegistro &v, qso::ContextoRegistro &contexto,
                                 callsigns::ContextoPaises &paises, stations::ContextoFicha &ficha,
                                 qso::Avisador &avisos)
{
    avisos.pitido();
    avisos.mensaje(QStringLiteral("No se han encontrado QSO's con estas condiciones"), QStringLiteral("CONSULTA"),
                   ui::Icono::Informacion);
    const QString indicativo = v.text1(4)->text().trimmed();
    if (indicativo.isEmpty())
        return;
    shell::Sesion &sesion = ficha.sesion;

    // The guide's card, else the CallBook's, shown but never stored.
    ficha.guia.ExisteEstacion(indicativo);
    if (sesion.OrigenDatosEstacion == 1 || sesion.OrigenDatosEstacion == 3) {
        // Cleared before the card is shown, so that no text of an earlier station is left among
        // its data.
        qso::LimpiaCamposEstacion(v);
        stations::MuestraDatosEstacion(v, ficha);
        qso::ControlesRegistro &c = v.controles();
        for (QWidget *w : std::initializer_list<QWidget *>{c.frameBase, c.frameModo, c.frameBanda, c.frameQsoVia})
            w->setVisible(false);
        v.frameEstaciones()->setVisible(true);
    }

    callsigns::BuscaPaisIndicativo(paises, indicativo);
    qso::MuestraDatosPais(v, paises, sesion);

    QString locator = v.text2(2)->text().trimmed();
    if (locator.isEmpty())
        locator = callsigns::DatoProvincia(v.text2(8)->text().trimmed());
    // MuestraDistanciaRumbo is given no origin of its own, only the session, so the own station's
    // coordinates must be there before the call.
    sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
    sesion.LatitudOrigen = sesion.estacion.LatitudPropia;
    // The split works on base, a copy; indicativo stays whole for the statistics below.
    QString base = indicativo, designador;
    callsigns::SeparaIndicativo(base, designador);
    qso::MuestraDistanciaRumbo(v, sesion, locator, designador);

    qso::MuestraEstadistica(v, contexto, avisos, indicativo);
    v.text1(4)->setFocus();
}

} // namespace logbook
