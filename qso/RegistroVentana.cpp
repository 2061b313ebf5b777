#include "qso/RegistroVentana.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/Diplomas.h"
#include "qso/EscrituraQso.h"
#include "qso/PanelPaisVentana.h"
#include "qso/Validaciones.h"
#include "qso/ValidaQso.h"
#include "qso/VentanaRegistro.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Locator.h"
#include "callsigns/ResolucionPais.h"
#include "shell/Sesion.h"

#include "platform/db/Recordset.h"

#include <QLabel>
#include <QListWidget>

namespace qso {

namespace {

std::span<QVariant> buffer(ContextoRegistro &c) { return {c.campos.data(), c.campos.size()}; }

// Steps shared by both writers up to the QSO rules: the boxes into the
// buffer, field types, locators and distance, the normalised values back into
// the boxes, then ValidaQso. False with the focus on the box to correct.
// `numeroGuardado`, for a stored QSO, is its number: the number box of a
// modification takes no key, and the row keeps the number it has whatever
// the box shows (the box then shows it again).
bool leeYValida(VentanaRegistro &v, ContextoRegistro &c, Avisador &a, QString &notasTecleadas,
                const QVariant &numeroGuardado = {})
{
    c.NumeroDiplomaActual = 0;
    LeeCajasEnCampos(v, c);
    if (numeroGuardado.isValid())
        c.campos[campo::NumeroQso] = numeroGuardado;
    notasTecleadas = Texto(c.campos, campo::Notas);
    int foco = 0;
    if (!ValidaCamposTabla(c.definicionLibroGuardia, buffer(c), foco, a)) {
        v.enfocaCampo(CajaDeOrdinal(foco));
        return false;
    }
    float km = 0;
    int caja = 0;
    const QString enviado = Texto(c.campos, campo::QraLocatorEnviado);
    const QString recibido = Texto(c.campos, campo::QraLocatorRecibido);
    if (!callsigns::CalculaKmLocators(enviado, recibido, km, caja, a)) {
        v.enfocaCampo(caja);
        return false;
    }
    // The distance between the two locators, 0 without both. The contest log
    // stores instead the distance its line shows when one is missing (from
    // the contest's locator, or to the station's card, province or country):
    // its box 32 is the distance box as the line left it.
    bool mostrada = false;
    const float kmMostrados = Texto(c.campos, campo::KmDistancia).toFloat(&mostrada);
    c.campos[campo::KmDistancia] =
        v.esLogConcurso() && (enviado.isEmpty() || recibido.isEmpty()) && mostrada ? kmMostrados : km;
    c.campos[campo::Dxcc] = v.prefijo()->text();
    EscribeCamposEnCajas(v, c);
    if (!ValidaQso(c.campos, foco, v.rotulosBandas(), v.rotulosModos(), c, a)) {
        v.enfocaCampo(foco);
        return false;
    }
    return true;
}

// What the writers take from the window; station box 7 gets the country of
// the card's callsign when it resolves.
PanelQso panelDe(VentanaRegistro &v, ContextoRegistro &c, const QString &indicativoTecleado)
{
    PanelQso p;
    p.indicativoTecleado = indicativoTecleado;
    p.prefijo = v.prefijo()->text();
    p.continente = v.continente()->text();
    p.waz = v.waz()->text();
    p.itu = v.itu()->text();
    p.cajasEstacion = v.cajasEstacion();
    p.concurso = v.esLogConcurso();
    p.indiceBanda = c.sesion.IndiceBandaActual;
    p.indiceModo = c.sesion.IndiceModoActual;
    callsigns::BuscaPaisIndicativo(c.paises, p.cajasEstacion.value(0));
    if (c.paises.tablaDxcc.isOpen() && !c.paises.tablaDxcc.noMatch() && !c.paises.tablaDxcc.eof())
        p.cajasEstacion[7] = c.paises.tablaDxcc.text(QStringLiteral("Pais"));
    return p;
}

// The country registered by RegistraPaisDelQso is the QSO's: its code goes
// into slot and box 33 as the panel's would have.
void tomaPaisRegistrado(VentanaRegistro &v, ContextoRegistro &c, const QString &tecleado)
{
    if (!RegistraPaisDelQso(v, c, tecleado))
        return;
    c.campos[campo::Dxcc] = v.prefijo()->text();
    v.ponCaja(33, v.prefijo()->text());
}

bool numeroRepetido(VentanaRegistro &v, Avisador &a, const QString &numero)
{
    a.mensaje(QStringLiteral("Ya existe en el libro un QSO con el número %1").arg(numero),
              QStringLiteral("NÚMERO DE QSO"), ui::Icono::Informacion);
    v.enfocaCampo(0);
    return false;
}

bool falloAlGrabar(Avisador &a, const db::Error &e)
{
    a.mensaje(QStringLiteral("No se ha podido grabar el QSO y no se ha guardado nada de él.\r\n\r\n%1")
                  .arg(e.message()),
              QStringLiteral("ERROR AL GRABAR EL QSO"), ui::Icono::Error);
    return false;
}

// Statistics panel, distance and station box 7 once the QSO is written.
void tras(VentanaRegistro &v, ContextoRegistro &c, const PanelQso &p)
{
    if (!v.esLogConcurso()) {
        if (v.TipoEstadistica == 1) {
            v.muestraBandasPais();
        } else if (v.TipoEstadistica == 2) {
            v.muestraBandasEstacion(Texto(c.campos, campo::Indicativo));
        } else {
            v.TipoEstadistica = 1;
            v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DEL PAIS"));
            v.muestraBandasPais();
        }
    }
    const QString barra = Texto(c.campos, campo::Barra);
    v.calculaDistanciaQso(barra.isEmpty() ? QVariant() : QVariant(barra));
    v.text2(7)->setText(p.cajasEstacion.value(7));
}

} // namespace

bool RegistraPaisDelQso(VentanaRegistro &v, ContextoRegistro &c, const QString &indicativo)
{
    if (indicativo.trimmed().isEmpty())
        return false;   // no callsign yet: its own check tells the operator
    callsigns::BuscaPaisIndicativo(c.paises, indicativo);
    callsigns::AltaPaisDesconocido(c.paises, indicativo);
    if (!c.paises.paisDadoDeAlta)
        return false;
    MuestraDatosPais(v, c.paises, c.sesion);
    return true;
}

void LeeCajasEnCampos(const VentanaRegistro &v, ContextoRegistro &c)
{
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        c.campos[size_t(OrdinalDeCaja(i))] = v.textoCaja(i);
}

void EscribeCamposEnCajas(VentanaRegistro &v, const ContextoRegistro &c)
{
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        v.ponCaja(i, Texto(c.campos, OrdinalDeCaja(i)));
}

void CargaQsoEnFormulario(VentanaRegistro &v, ContextoRegistro &c)
{
    CargaQsoConcursoEnFormulario(v, c, c.consultaLibro);
}

void CargaQsoConcursoEnFormulario(VentanaRegistro &v, ContextoRegistro &c, const db::Recordset &fila)
{
    CargaFilaEnCampos(fila, c.campos);
    EscribeCamposEnCajas(v, c);
    // The stored QSO's place counts as looked up: left as it is, it keeps
    // the locator the QSO was logged with.
    v.Municipios.recuerdaQso(v.textoCaja(7), v.textoCaja(34));
}

bool AltaQso(VentanaRegistro &v, ContextoRegistro &c, Avisador &a)
{
    QString notas;
    if (!leeYValida(v, c, a, notas))
        return false;
    v.ponCaja(31, Texto(c.campos, campo::Notas));
    if (ExisteNumeroQso(*c.baseLibro, c.campos[campo::NumeroQso]))
        return numeroRepetido(v, a, Texto(c.campos, campo::NumeroQso));

    const QString tecleado = v.textoCaja(4);
    PanelQso panel;
    try {
        tomaPaisRegistrado(v, c, tecleado);
        panel = panelDe(v, c, tecleado);
        GrabaQsoNuevo(c, c.campos, panel);
    } catch (const db::Error &e) {
        return falloAlGrabar(a, e);
    }
    tras(v, c, panel);
    v.FechaUltimoQso = Texto(c.campos, campo::FechaQso);
    v.HoraUltimoQso = Texto(c.campos, campo::HoraQso);
    v.FechaEnvioQslUltimoQso = Texto(c.campos, campo::FechaEnvioQsl);
    v.ConcursoUltimoQso = Texto(c.campos, campo::Concurso);
    v.ModoOperacion.clear();
    return true;
}

bool ModificaQso(VentanaRegistro &v, ContextoRegistro &c, db::Recordset &fila, Avisador &a)
{
    QString notasTecleadas;
    const QVariant numeroGuardado = fila.value(campo::NumeroQso);
    if (!leeYValida(v, c, a, notasTecleadas, numeroGuardado))
        return false;

    try {
        const auto enLista = CompruebaQsoEnDiploma(c.diplomas(), qint32(numeroGuardado.toLongLong()), false, a);
        if (enLista && *enLista) {
            v.enfocaCampo(4);
            return false;
        }
    } catch (const db::Error &) {
        // Without the awards database no award list can hold the QSO.
    }

    const QString tecleado = v.textoCaja(4);
    PanelQso panel;
    try {
        tomaPaisRegistrado(v, c, tecleado);
        panel = panelDe(v, c, tecleado);
        GrabaQsoModificado(c, fila, c.campos, panel, notasTecleadas);
    } catch (const MarcasNoActualizadas &e) {
        a.mensaje(QStringLiteral("El QSO se ha modificado, pero no se han podido actualizar las marcas del país.\r\n\r\n%1")
                      .arg(e.message()),
                  QStringLiteral("ERROR AL GRABAR EL QSO"), ui::Icono::Advertencia);
    } catch (const db::Error &e) {
        return falloAlGrabar(a, e);
    }
    tras(v, c, panel);
    return true;
}

void CargaLineasCluster(VentanaRegistro &v, const QStringList &lineasRecibidas)
{
    const bool concurso = v.esLogConcurso();
    for (const QString &linea : lineasRecibidas) {
        if (concurso || linea.startsWith(QLatin1String("DX")))
            v.listaCluster()->addItem(linea);
        else
            v.listaAnuncios()->addItem(linea);
    }
}

} // namespace qso
