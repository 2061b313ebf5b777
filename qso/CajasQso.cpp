/*
 * Drives the QSO boxes of a logging window. EntraCampoQso locks the boxes while the call in box 4
 * is entered; Enter, Up or Down processes the call and opens them again; SaleCampoQso then does
 * the work of the box being left. In ALTA and MODIFICAR that work is look-ups and copies into the
 * station card, where a designator in the call holds back the place data. The look-ups share
 * v.Municipios and the province kept in the session, so SaleCampoQso refreshes the province before
 * calling them.
 */
#include "qso/CajasQso.h"

#include "qso/CajasEstacion.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "qso/Diplomas.h"
#include "qso/LocatorMunicipio.h"
#include "qso/OrdenCajas.h"
#include "qso/PanelPaisVentana.h"
#include "qso/RegistroQso.h"
#include "qso/VentanaRegistro.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "callsigns/Municipios.h"
#include "callsigns/PrefijoCompartido.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace qso {

namespace {

bool altaOModificar(const VentanaRegistro &v)
{
    return v.ModoOperacion == QLatin1String("ALTA") || v.ModoOperacion == QLatin1String("MODIFICAR");
}

bool consulta(const VentanaRegistro &v)
{
    return v.ModoOperacion == QLatin1String("CONSULTA");
}

QString caja(const VentanaRegistro &v, int i) { return v.text1(i)->text(); }
void ponCaja(VentanaRegistro &v, int i, const QString &t) { v.text1(i)->setText(t); }

void vaciaSatelite(VentanaRegistro &v)
{
    for (int i : {35, 36, 37})
        v.text1(i)->clear();
}

// After a look-up of the QSO: the locator it found into the received
// locator (and, without a designator, into the card's locator); with none
// found the boxes keep what they show.
void copiaLocatorQso(VentanaRegistro &v, const QString &designador)
{
    const QString actual = caja(v, 19);
    const QString locator = v.Municipios.reglaQso(actual);
    // A locator that was found but equals box 19 still passes, so that the card receives it too.
    if (locator == actual && v.Municipios.locatorQso().isEmpty())
        return;
    ponCaja(v, 19, locator);
    if (designador.isEmpty())
        v.text2(2)->setText(locator);
}

// The look-ups read Municip.mdb; without it they leave the boxes as typed.
template <typename F>
void sinFallo(F &&f)
{
    try {
        f();
    } catch (const db::Error &) {
    }
}

void buscaMunicipio(VentanaRegistro &v, ContextoRegistro &c, const QString &designador)
{
    shell::Sesion &s = c.sesion;
    MunicipiosRecordados &m = v.Municipios;
    const QString ruta = s.rutas.municipios();
    // Comes from the session, where SaleCampoQso has just put the text of box 6.
    const QString provincia = s.resultadoBusqueda.ResultadoProvincia;
    // Cleared before the comparison below, so an emptied box drops the old code even when no
    // look-up follows.
    if (caja(v, 7).isEmpty())
        m.CodigoPoblacionAnterior.clear();
    // Unchanged text ends here, so a code corrected by hand in box 8 is not replaced on passing
    // through box 7 again.
    if (caja(v, 7) == m.CabeceraPoblacion)
        return;
    QString nombre = caja(v, 7);
    // Starts from the code shown, so a look-up that leaves it unchanged writes the same text back.
    QString codigo = caja(v, 8);
    sinFallo([&] { callsigns::ObtieneCodigoMunicipio(ruta, nombre, codigo, provincia); });
    QString nombreLocator = caja(v, 7);
    sinFallo([&] {
        LocatorMunicipio(ruta, v.prefijo()->text(), nombreLocator, m.CodigoPoblacionAnterior, provincia, true);
    });
    copiaLocatorQso(v, designador);
    ponCaja(v, 8, codigo);
    // Set even after failed look-ups, which are then not tried again until the text changes.
    m.CabeceraPoblacion = caja(v, 7);
}

void buscaPoblacion(VentanaRegistro &v, ContextoRegistro &c, const QString &designador)
{
    shell::Sesion &s = c.sesion;
    MunicipiosRecordados &m = v.Municipios;
    const QString ruta = s.rutas.municipios();
    const QString provincia = s.resultadoBusqueda.ResultadoProvincia;
    if (caja(v, 34).isEmpty())
        m.CodigoPoblacionBuscado.clear();
    if (caja(v, 34) == m.NombrePoblacionBuscado)
        return;
    // Remembered before the look-ups, so a failed one is not repeated for the same town.
    m.NombrePoblacionBuscado = caja(v, 34);
    QString pueblo = caja(v, 34);
    sinFallo([&] {
        LocatorMunicipio(ruta, v.prefijo()->text(), pueblo, m.CodigoPoblacionBuscado, provincia, false);
    });
    QString codigo = caja(v, 8);
    QString poblacion = caja(v, 34);
    sinFallo([&] { callsigns::ObtieneCodigoPoblacion(ruta, v.prefijo()->text(), poblacion, codigo, provincia); });
    // The code may be new or the one already in box 8. The municipality taken from it is
    // remembered as if it had been looked up; otherwise leaving box 7 next would search again and
    // could replace the town's locator with the municipality's.
    if (!codigo.isEmpty()) {
        QString municipio = caja(v, 7);
        sinFallo([&] { callsigns::CompruebaMunicipio(ruta, municipio, codigo); });
        ponCaja(v, 7, municipio);
        ponCaja(v, 8, codigo);
        m.CabeceraPoblacion = municipio;
        m.CodigoPoblacionAnterior = m.CodigoPoblacionBuscado;
    }
    copiaLocatorQso(v, designador);
}

} // namespace

void FijaArrastreCamposQso(int modo, VentanaRegistro &v)
{
    // Any modo other than 0 locks the boxes.
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        v.text1(i)->setBloqueoRaton(modo != 0);
    QLineEdit *op = v.controles().operadorDig;
    // The operator box takes focus by mouse only in ALTA with the boxes open; in other cases only
    // by Tab.
    const bool libre = v.ModoOperacion == QLatin1String("ALTA") && modo == 0;
    op->setFocusPolicy(libre ? Qt::StrongFocus : Qt::TabFocus);
}

void AbreCajasEdicion(VentanaRegistro &v)
{
    // Opens all the boxes, so box 0 must be locked again after it; the same goes for the card
    // below.
    FijaArrastreCamposQso(0, v);
    v.text1(0)->setBloqueoRaton(true);
    FijaArrastreCamposEstacion(0, v);
    v.text2(0)->setBloqueoRaton(true);
}

void EntraCampoQso(int caja, VentanaRegistro &v)
{
    v.CampoActual = caja;
    // Until the call is processed the QSO cannot be accepted nor another box picked with the
    // mouse; ProcesaCampoIndicativo undoes both.
    if (altaOModificar(v) && caja == 4) {
        v.controles().aceptar->setEnabled(false);
        FijaArrastreCamposQso(1, v);
        FijaArrastreCamposEstacion(1, v);
    }
}

bool TeclaCampoQso(int caja, int codigo, VentanaRegistro &v, ContextoRegistro &c)
{
    if (codigo == 13) {
        // SiguienteCampoQso returns the box number less one, hence the + 1. In box 4 the call also
        // processes the indicative, so it is not a plain query.
        const int siguiente = SiguienteCampoQso(v, c, caja) + 1;
        v.CampoActual = siguiente;
        v.text1(siguiente)->setFocus();
        return true;
    }
    // Any key but Enter in these boxes stops the clock, both flag and timer, and is still handed
    // on to the box because the result is false.
    if (caja == 2 || caja == 3) {
        v.RelojActivo = false;
        v.controles().timer2->stop();
        if (caja == 2)
            v.text1(3)->clear();
    }
    return false;
}

void ProcesaCampoIndicativo(VentanaRegistro &v, ContextoRegistro &c)
{
    // The call is checked and processed first; only then are the boxes opened and accepting
    // allowed.
    const QString indicativo = caja(v, 4);
    callsigns::CompruebaPrefijoCompartido(c.paises, indicativo);
    v.procesaIndicativoRueda(indicativo);
    AbreCajasEdicion(v);
    v.controles().aceptar->setEnabled(true);
}

int SiguienteCampoQso(VentanaRegistro &v, ContextoRegistro &c, int caja)
{
    if (caja == 4 && altaOModificar(v))
        ProcesaCampoIndicativo(v, c);
    // Returns one less than the next box; both callers here add it back.
    return SiguienteCajaQso(caja, consulta(v)) - 1;
}

bool FlechaCampoQso(int tecla, VentanaRegistro &v, ContextoRegistro &c, int &caja)
{
    // With no valid box there is nothing to move from, and the index must not reach text1.
    if (caja < 0 || caja >= VentanaRegistro::kCajasQso)
        return tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
    switch (tecla) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab is consumed without moving the focus.
        return true;
    case Qt::Key_Down:
        caja = SiguienteCampoQso(v, c, caja) + 1;
        break;
    case Qt::Key_Up:
        // Going up does not pass through SiguienteCampoQso, so the call has to be processed here.
        if (caja == 4 && altaOModificar(v))
            ProcesaCampoIndicativo(v, c);
        caja = CajaAnteriorQso(caja, consulta(v));
        break;
    default:
        return false;
    }
    // caja is a reference, so the caller learns the new box as well.
    v.CampoActual = caja;
    v.text1(caja)->setFocus();
    return true;
}

void SaleCampoQso(int i, VentanaRegistro &v, ContextoRegistro &c)
{
    // Query conditions keep their spaces.
    if (!consulta(v))
        ponCaja(v, i, caja(v, i).trimmed());
    QString base = caja(v, 4);
    QString designador;
    callsigns::SeparaIndicativo(base, designador);
    const bool sinDesignador = designador.isEmpty();
    shell::Sesion &s = c.sesion;
    // Set before the switch because buscaMunicipio and buscaPoblacion take the province from here.
    s.resultadoBusqueda.ResultadoProvincia = caja(v, 6);
    s.resultadoBusqueda.ResultadoPoblacion = caja(v, 34);
    const bool sat = c.sesion.PropagacionActual == QLatin1String("SAT");

    if (altaOModificar(v)) {
        switch (i) {
        case 5:
            v.text2(1)->setText(caja(v, 5));
            break;
        case 6:
            if (sinDesignador)
                v.text2(8)->setText(caja(v, 6));
            break;
        case 7:
            // Runs before the copies, since it may change box 8.
            buscaMunicipio(v, c, designador);
            if (sinDesignador) {
                v.text2(3)->setText(caja(v, 7));
                v.text2(11)->setText(caja(v, 8));
            }
            break;
        case 8: {
            QString municipio = caja(v, 7);
            // The code decides the name here. Unlike box 11 of the card, no locator is looked up.
            sinFallo([&] { callsigns::CompruebaMunicipio(s.rutas.municipios(), municipio, caja(v, 8)); });
            ponCaja(v, 7, municipio);
            if (sinDesignador) {
                v.text2(11)->setText(caja(v, 8));
                v.text2(3)->setText(caja(v, 7));
            }
            break;
        }
        case 9:
            // With SAT, boxes 9 and 36 mirror each other, each copied on being left; otherwise
            // boxes 35 to 37 are emptied.
            if (sat)
                ponCaja(v, 36, caja(v, 9));
            else
                vaciaSatelite(v);
            break;
        case 13:
            // Leaving box 13 updates the card's note from box 30; with box 30 empty the note stays
            // as it is.
            if (!caja(v, 30).isEmpty())
                v.text2(10)->setText(NotaQslManager(v.text2(10)->text(), caja(v, 30), v.text2(10)->maxLength()));
            break;
        case 14:
            if (!sat)
                vaciaSatelite(v);
            break;
        case 18:
            // Reset first, so the award of an earlier reference does not outlast an unknown one or
            // a failed look-up.
            c.NumeroDiplomaActual = 0;
            // Only empty notes are filled in; text already in box 31 is kept.
            if (caja(v, 31).isEmpty()) {
                QString notas = caja(v, 31);
                try {
                    ValidaReferenciaDiploma(c.diplomas(), caja(v, 18), notas, c.NumeroDiplomaActual);
                } catch (const db::Error &) {
                    // Without the awards database no reference is known.
                }
                ponCaja(v, 31, notas);
            }
            break;
        case 19:
            if (sinDesignador)
                v.text2(2)->setText(caja(v, 19));
            break;
        case 34:
            // May change boxes 7 and 8, so the card gets those as well as the town.
            buscaPoblacion(v, c, designador);
            if (sinDesignador) {
                v.text2(3)->setText(caja(v, 7));
                v.text2(11)->setText(caja(v, 8));
                v.text2(4)->setText(caja(v, 34));
            }
            break;
        case 36:
            // Without SAT, text typed in box 36 is removed on leaving it.
            if (sat)
                ponCaja(v, 9, caja(v, 36));
            else
                vaciaSatelite(v);
            break;
        default:
            break;
        }
    }
    // Applies in every mode but CONSULTA, and after the switch. The card's box 0 gets the call as
    // SeparaIndicativo left it in base, and the distance gets the designator, or an empty QVariant
    // without one.
    if (!consulta(v)) {
        if (i == 4)
            v.text2(0)->setText(base);
        else if (i == 6 || i == 19 || i == 22)
            v.calculaDistanciaQso(designador.isEmpty() ? QVariant() : QVariant(designador));
    }
}

void AyudaCampoQso(int caja, VentanaRegistro &v)
{
    const QString prefijo = PrefijoAyuda(v.etiqueta(), v.nombreConcurso());
    const QString ayuda = AyudaCajaQso(caja);
    // A box without help text shows its caption instead.
    v.window()->setWindowTitle(prefijo + (ayuda.isEmpty() ? RotuloCajaQso(caja) : ayuda));
}

void AjustaLongitudCamposQso(int margen, VentanaRegistro &v, const ContextoRegistro &c)
{
    // Both arrays have 39 places, so kCajasQso must not exceed that. The current lengths are
    // collected before any is changed.
    std::array<int, 39> actuales{};
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        actuales[size_t(i)] = v.text1(i)->maxLength();
    const std::array<int, 39> l = LongitudesCajasQso(c.definicionLibroGuardia, margen, actuales);
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        v.text1(i)->setMaxLength(l[size_t(i)]);
}

void MuestraKmLocators(VentanaRegistro &v)
{
    // In contests and outside ALTA and MODIFICAR, box 32 is left alone.
    if (v.esLogConcurso() || !altaOModificar(v))
        return;
    float km = 0;
    int rechazada = 0;
    // Keeps the check silent: when the locators give no distance, no message appears and box 32
    // keeps its text.
    callsigns::SinAvisos sinAvisos;
    if (callsigns::CalculaKmLocators(caja(v, 22), caja(v, 19), km, rechazada, sinAvisos))
        ponCaja(v, 32, Texto(QVariant(km)));
}

void LimpiaCamposQso(VentanaRegistro &v)
{
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i)
        v.text1(i)->clear();
    // Without this, the same municipality or town in the next QSO would count as already looked
    // up.
    v.Municipios.olvidaQso();
}

} // namespace qso
