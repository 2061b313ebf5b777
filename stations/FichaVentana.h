#pragma once
// The station card in a logging or stations window: the five source
// buttons, the card display, the callsign processing of the entry line, the
// station line of a QSO list and the municipality and town pickers. A
// procedure that touches only the card takes the stations-window base class
// VentanaEstacion, one that also writes QSO boxes the logging-window base
// class; each names its boxes through their members.

#include "stations/GuiaEstaciones.h"

#include <QRgb>
#include <QString>

#include <array>
#include <functional>

class QPushButton;

namespace qso { class VentanaEstacion; class VentanaRegistro; }
namespace shell { struct Sesion; }

namespace stations {

// What these procedures use of other subsystems' window procedures; the
// logging windows set them, tests record the calls. Unset entries do nothing.
struct ServiciosFicha {
    // BuscaPaisIndicativo and MuestraDatosPais: resolve the callsign as
    // written and fill the country panel (Prefijo ...).
    std::function<void(const QString &indicativo)> muestraPais;
    // CalculaDistanciaQso with the designator ("" for a station at home).
    // Unset: the window's own calculaDistanciaQso.
    std::function<void(const QString &barra)> distanciaQso;
    // MuestraEstadistica with the callsign as entered.
    std::function<void(const QString &indicativo)> estadistica;
    // ObtieneOrigenQso for the QSO number of a list row.
    std::function<void(const QString &numeroQso)> origenQso;
    // MuestraDistanciaRumbo to the far end `locator`.
    std::function<void(const QString &locator, const QString &barra)> distanciaRumbo;
};

struct ContextoFicha {
    shell::Sesion &sesion;
    GuiaEstaciones &guia;
    ServiciosFicha servicios;
    // The callsign of the entry line whose card, country and distance this
    // window has looked up; the window clears it for each new line, so a
    // callsign is looked up once per line and never skipped because another
    // window or line looked it up.
    QString ultimoIndicativoRueda;
};

// ---- the source buttons
void ActivaBotonesBusqueda(qso::VentanaEstacion &v, bool activar);
void RestauraBotonesBusqueda(qso::VentanaEstacion &v);
// The lit look (green text, bold) or the reset look (black, not bold).
inline constexpr QRgb kVerdeIluminado = 0xff00ff00;
void IluminaBoton(QPushButton *boton, bool encendido);


// Shows the card buffer in the station boxes, lights its source and, for a
// card without a locator, derives locator, municipality and DME code from the
// town or the municipality.
void MuestraDatosEstacion(qso::VentanaEstacion &v, ContextoFicha &c);
// A logged QSO of `indicativo` is about to be modified: `indicativo` becomes
// the callsign this window last processed, so the call box passed with it
// unchanged repeats no look-up and leaves the QSO's operator, province and
// locator as logged; a station without card gets a new one from the QSO's
// operator and province, shown in the station boxes and stored only if the
// change is accepted.
void PreparaFichaModificacion(qso::VentanaEstacion &v, ContextoFicha &c, const QString &indicativo,
                              const QString &operador, const QString &provincia);
// The display's second half, for boxes already filled (town in box 4, postcode
// in box 12): the town and municipality become the names looked up last and,
// for a card without a locator, locator, municipality and DME code are
// derived from the town or the municipality while the country panel's prefix
// reads "EA".
void DerivaLocatorFicha(qso::VentanaEstacion &v, shell::Sesion &s);

// Everything that hangs on the callsign of the entry line; a callsign equal
// to the last one this window processed on this line repeats nothing.
void ProcesaIndicativoRueda(const QString &indicativo, qso::VentanaRegistro &v, ContextoFicha &c);

// One row of a window's QSO list, as its boxes read.
struct LineaQso {
    QString indicativo;
    QString operador;
    QString provincia;
    QString numeroQso;
};
// The station, country, distance and statistics of a list row; `locator` is
// the row's received locator. `reanudarCluster`: the cluster list stays on top.
void MuestraEstacionLinea(const LineaQso &fila, const QString &locator, qso::VentanaRegistro &v, ContextoFicha &c,
                          bool reanudarCluster);

// The source buttons of the logging windows: BaseLocal seeks the base call of
// station box 0; CallBook and HamCall refill the buffer from the disc with the
// box as typed. A found card is shown and the focus walks the station boxes.
// False: nothing found, the boxes stay as they were.
bool PulsaBaseLocal(qso::VentanaEstacion &v, ContextoFicha &c);
bool PulsaCallBook(qso::VentanaEstacion &v, ContextoFicha &c);
bool PulsaHamCall(qso::VentanaEstacion &v, ContextoFicha &c);
// The end of a web look-up asked for `indicativo`: the page fills the card
// only while station box 0 still holds that callsign, so a reply that comes
// late never lands on another station's card. True when the card was filled.
bool CargaConsultaWeb(qso::VentanaEstacion &v, ContextoFicha &c, const QString &indicativo, const QString &pagina);

// ---- municipalities and towns
// The locator the window's last look-up of one side found, into that side's
// locator box (and the other side's too when `barra` is empty); with none
// found the boxes keep what they show.
void CopiaLocatorEstacion(qso::VentanaRegistro &v, const QString &barra);
void CopiaLocatorQso(qso::VentanaRegistro &v, const QString &barra);

// What the list window FListMun is given and gives back.
struct EleccionMunicipio {
    bool ElegirMunicipios = false;   // true: municipalities; false: towns
    QString ProvinciaMunicipios;
    QString MunicipioElegido;        // "NAME (code) ===>locator"; "" when cancelled
    QString CodigoDmeElegido;        // five digits, "00000" when none; "" when cancelled
};
// Shows FListMun modally and returns when the operator has chosen or cancelled.
using SelectorMunicipios = std::function<void(EleccionMunicipio &)>;

void EligeProvinciaEstacion(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector);
void EligeProvinciaQso(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector);
void EligeMunicipioEstacion(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector);
void EligeMunicipioQso(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector);
// The stations window's card pickers (municipalities, or towns): as the
// station-side ones, but no callsign is split and no QSO box is touched;
// the name keeps the blank before its bracket, in the box and in the
// remembered name (the box trims itself on the focus, so leaving it looks
// the name up again); box 2 takes the locator rule's result only when the
// name changed.
void EligeMunicipioFicha(qso::VentanaEstacion &v, shell::Sesion &s, const SelectorMunicipios &selector,
                         bool municipios);

// The municipality and town pickers of a logging window, in this order:
// VerMunEst, VerPobEst (station panel, in the row of the source keys) and
// VerMunLibro, VerPobLibro (record panel, beside the province boxes). Each
// opens FListMun through `selector`; without one they stay disabled.
std::array<QPushButton *, 4> CreaSelectoresMunicipio(qso::VentanaRegistro &v, shell::Sesion &s,
                                                     const SelectorMunicipios &selector);
// The stations window's pair VerMunEst, VerPobEst, placed as a logging
// window's: EligeMunicipioFicha for municipalities and for towns.
std::array<QPushButton *, 2> CreaSelectoresFicha(qso::VentanaEstacion &v, shell::Sesion &s,
                                                 const SelectorMunicipios &selector);

} // namespace stations
