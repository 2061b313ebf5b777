/*
 * Handles the boxes of the station card. On leaving a box, SaleCampoEstacion trims it, runs the
 * municipality or town look-up it calls for, and then copies the outcome into the QSO boxes, which
 * for place data happens only when the call has no designator. The look-ups share v.Municipios:
 * its remembered names prevent a repeat for unchanged text, and it supplies the locator that
 * copiaLocatorEstacion puts into the boxes. The look-up therefore has to come before the copies.
 */
#include "qso/CajasEstacion.h"

#include "qso/ContextoRegistro.h"
#include "qso/LocatorMunicipio.h"
#include "qso/OrdenCajas.h"
#include "qso/VentanaEstacion.h"
#include "qso/VentanaRegistro.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Municipios.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"

namespace qso {

namespace {

template <typename F>
void sinFallo(F &&f)
{
    // Only database errors are swallowed; the caller goes on with its variables as the failed
    // look-up left them.
    try {
        f();
    } catch (const db::Error &) {
    }
}

QString caja(const VentanaEstacion &v, int i) { return v.text2(i)->text(); }

// After a look-up of the card: the locator it found into the card (and,
// without a designator, into the QSO's received locator); with none found
// the boxes keep what they show.
void copiaLocatorEstacion(VentanaEstacion &v, const QString &designador)
{
    const QString actual = caja(v, 2);
    const QString locator = v.Municipios.reglaEstacion(actual);
    // A locator that was found but equals the card's still passes, so that QSO box 19 receives it
    // too.
    if (locator == actual && v.Municipios.locatorEstacion().isEmpty())
        return;
    v.text2(2)->setText(locator);
    if (designador.isEmpty())
        v.ponCaja(19, locator);
}

void buscaMunicipio(VentanaEstacion &v, ContextoRegistro &c, const QString &designador, bool daLocator)
{
    MunicipiosRecordados &m = v.Municipios;
    const QString ruta = c.sesion.rutas.municipios();
    if (caja(v, 3).isEmpty())
        m.CodigoMunicipioAnterior.clear();
    // Unchanged text ends here, which also leaves a code edited by hand in box 11 alone.
    if (caja(v, 3) == m.CabeceraMunicipio)
        return;
    QString nombre = caja(v, 3);
    // Starts from the code shown, so a look-up that leaves it unchanged writes the same text back.
    QString codigo = caja(v, 11);
    sinFallo([&] { callsigns::ObtieneCodigoMunicipio(ruta, nombre, codigo, caja(v, 8)); });
    // A second copy of the typed name, so that nothing the first look-up does to nombre reaches
    // this one.
    QString nombreLocator = caja(v, 3);
    sinFallo([&] {
        LocatorMunicipio(ruta, v.prefijo()->text(), nombreLocator, m.CodigoMunicipioAnterior, caja(v, 8), true);
    });
    if (daLocator)
        copiaLocatorEstacion(v, designador);
    v.text2(11)->setText(codigo);
    // Set even when the look-ups failed: they are not tried again until the text changes.
    m.CabeceraMunicipio = caja(v, 3);
}

void buscaPoblacion(VentanaEstacion &v, ContextoRegistro &c, const QString &designador)
{
    MunicipiosRecordados &m = v.Municipios;
    const QString ruta = c.sesion.rutas.municipios();
    if (caja(v, 4).isEmpty())
        m.CodigoMunicipioBuscado.clear();
    if (caja(v, 4) == m.NombreMunicipioBuscado)
        return;
    // Remembered before the look-ups, so a failed one is not repeated for the same town.
    m.NombreMunicipioBuscado = caja(v, 4);
    QString pueblo = caja(v, 4);
    sinFallo([&] {
        LocatorMunicipio(ruta, v.prefijo()->text(), pueblo, m.CodigoMunicipioBuscado, caja(v, 8), false);
    });
    QString codigo = caja(v, 11);
    QString poblacion = caja(v, 4);
    sinFallo([&] { callsigns::ObtieneCodigoPoblacion(ruta, v.prefijo()->text(), poblacion, codigo, caja(v, 8)); });
    // The code may be new or the one already in box 11. Either way the municipality is taken from
    // it, and name and code are remembered together, so leaving box 3 afterwards finds nothing to
    // look up and the town's locator stays.
    if (!codigo.isEmpty()) {
        QString municipio = caja(v, 3);
        sinFallo([&] { callsigns::CompruebaMunicipio(ruta, municipio, codigo); });
        v.text2(3)->setText(municipio);
        v.text2(11)->setText(codigo);
        m.CabeceraMunicipio = municipio;
        m.CodigoMunicipioAnterior = m.CodigoMunicipioBuscado;
    }
    copiaLocatorEstacion(v, designador);
}

} // namespace

void FijaArrastreCamposEstacion(int modo, VentanaEstacion &v)
{
    for (int i = 0; i < VentanaEstacion::kCajasEstacion; ++i)
        v.text2(i)->setBloqueoRaton(modo != 0);
}

void EntraCampoEstacion(int caja, VentanaEstacion &v)
{
    v.CampoActual = caja;
}

bool TeclaCampoEstacion(int caja, int codigo, VentanaEstacion &v)
{
    // Other keys are left to the box.
    if (codigo != 13)
        return false;
    v.text2(SiguienteCajaEstacion(caja))->setFocus();
    return true;
}

void SaleCampoEstacion(int i, VentanaEstacion &v, ContextoRegistro &c, bool municipioDaLocator)
{
    // The call is read from QSO box 4, not from the card, and split to learn whether it carries a
    // designator.
    QString base = v.textoCaja(4);
    QString designador;
    callsigns::SeparaIndicativo(base, designador);
    const bool sinDesignador = designador.isEmpty();
    // In a query the text is a condition and keeps its spaces.
    if (v.ModoOperacion != QLatin1String("CONSULTA"))
        v.text2(i)->setText(caja(v, i).trimmed());
    switch (i) {
    // Copied whether or not the call has a designator, unlike the place data below.
    case 1:
        v.ponCaja(5, caja(v, 1));
        break;
    case 2:
        if (sinDesignador)
            v.ponCaja(19, caja(v, 2));
        break;
    case 3:
        buscaMunicipio(v, c, designador, municipioDaLocator);
        if (sinDesignador) {
            v.ponCaja(7, caja(v, 3));
            v.ponCaja(8, caja(v, 11));
        }
        break;
    case 4:
        buscaPoblacion(v, c, designador);
        // The town look-up may have changed boxes 3 and 11, so they are copied along with the
        // town.
        if (sinDesignador) {
            v.ponCaja(7, caja(v, 3));
            v.ponCaja(8, caja(v, 11));
            v.ponCaja(34, caja(v, 4));
        }
        break;
    case 8:
        if (sinDesignador)
            v.ponCaja(6, caja(v, 8));
        break;
    case 11: {
        MunicipiosRecordados &m = v.Municipios;
        const QString ruta = c.sesion.rutas.municipios();
        QString municipio = caja(v, 3);
        sinFallo([&] { callsigns::CompruebaMunicipio(ruta, municipio, caja(v, 11)); });
        // The code gives the municipality's name; only a name other than the remembered one needs
        // a locator look-up and a new box 3.
        if (municipio != m.CabeceraMunicipio) {
            m.CabeceraMunicipio = municipio;
            QString nombre = municipio;
            sinFallo([&] {
                LocatorMunicipio(ruta, v.prefijo()->text(), nombre, m.CodigoMunicipioAnterior, caja(v, 8), true);
            });
            copiaLocatorEstacion(v, designador);
            v.text2(3)->setText(municipio);
        }
        if (sinDesignador) {
            v.ponCaja(7, caja(v, 3));
            v.ponCaja(8, caja(v, 11));
        }
        break;
    }
    default:
        break;
    }
}

void TituloActualizarEstacion(int, VentanaRegistro &v)
{
    QString prefijo;
    // A contest name takes precedence over the window's label.
    if (v.esLogConcurso())
        prefijo = v.nombreConcurso();
    else if (v.etiqueta() == QLatin1String("FLibroG"))
        prefijo = QStringLiteral("Libro de Guardia");
    else if (v.etiqueta() == QLatin1String("FQsos"))
        prefijo = QStringLiteral("Ruedas");
    v.window()->setWindowTitle(prefijo + QStringLiteral("-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato"));
}

void AjustaLongitudCamposEstacion(int margen, VentanaEstacion &v, const std::vector<db::FieldInfo> &definicion)
{
    // Stops one short of kCajasEstacion, and also at the end of a shorter definition.
    for (int k = 0; k < int(definicion.size()) && k < VentanaEstacion::kCajasEstacion - 1; ++k) {
        const int l = LongitudCajaEstacion(definicion[size_t(k)], margen);
        // A negative length means the box keeps its current one.
        if (l >= 0)
            v.text2(k)->setMaxLength(l);
    }
}

void LimpiaCamposEstacion(VentanaEstacion &v)
{
    for (int i = 0; i < VentanaEstacion::kCajasEstacion; ++i)
        v.text2(i)->clear();
    // Were the old names still remembered, typing the same municipality for the next station would
    // skip its look-up.
    v.Municipios.olvidaEstacion();
}

} // namespace qso
