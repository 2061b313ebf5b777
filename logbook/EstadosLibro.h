#pragma once
// The operation states of the log book window and what follows from them
// without a widget: which menu keys a state leaves on, and where the focus
// goes at rest, after a rig panel button and after a station card look-up.
// The window applies the results to its buttons and boxes.

#include "qso/TablaEstados.h"

#include <QString>

#include <array>
#include <bitset>
#include <initializer_list>
#include <span>
#include <utility>

namespace logbook {

// The menu keys of FrameMenu(0), in their row order.
enum BotonLibro {
    AltaReg, ConsultaReg, ModificarReg, BorrarReg, Qsl, RecibirQsl, Amplia, Listar, Ordenar,
    Aceptar, Cancelar, FinClientes, Estadistica, ModosDigitales, CatBoton49, kBotones
};
using BotonesLibro = std::bitset<kBotones>;

// The set of `botones`.
BotonesLibro ConjuntoBotones(std::initializer_list<BotonLibro> botones);

// The menu row: each key's object name and caption, and the name of its
// function key ("" for none), in BotonLibro order.
extern const std::array<std::pair<const char *, const char *>, kBotones> kMenuLibro;
extern const std::array<const char *, kBotones> kTeclasMenuLibro;

// ModoOperacion: the states the window's own keys move through (the QSO
// default panels, the listing and the web look-up have theirs).
namespace estados {
inline const QString Alta = QStringLiteral("ALTA");
inline const QString Consulta = QStringLiteral("CONSULTA");
inline const QString Modificar = QStringLiteral("MODIFICAR");
inline const QString Borrar = QStringLiteral("BORRAR");
inline const QString VerMasDatos = QStringLiteral("VER MAS DATOS");
inline const QString EnviarQsl = QStringLiteral("ENVIAR QSL");
inline const QString Qsl = QStringLiteral("QSL");   // a new QSO just stored: Imp. QSL prints its card
inline const QString Cluster = QStringLiteral("CLUSTER");
} // namespace estados

// AreaFoco: the part of the window the keys work on.
namespace areas {
inline const QString Qso = QStringLiteral("QSO");
inline const QString Contactos = QStringLiteral("CONTACTOS");
inline const QString Cluster = QStringLiteral("CLUSTER");
} // namespace areas

// A change of the menu keys: those to switch on and those to switch off;
// the others keep their state.
struct CambioBotones {
    BotonesLibro encender, apagar;
};

// ActivaBotonesLibro: the keys at rest. New QSO, query and exit are always
// on and the commit off; with a list on show (`hayLista`) every command on
// its rows and the cancel are on too, without one the cancel and the
// statistics are off. The digital keys follow the modem, never this.
CambioBotones BotonesEnReposo(bool hayLista);
// DesactivaBotonesLibro: every key but the digital ones.
BotonesLibro BotonesApagables();

// The window's state table: for each state, the controls its start leaves
// on and off (the keys of the menu row first turned off, then those the
// state offers; the digital keys follow the modem, never a state). At rest
// ("") and in "QSL" the keys depend on whether a list is on show.
qso::TablaEstados TablaEstadosLibro(bool hayLista);
// The panels "Portable en" ("CAMBIAR BASE") turns off while the portable
// place is typed, and its end turns on again: the rig pages FrameMenu 1-4,
// the statistics and the modem panel.
qso::FilaEstado PanelesCambioBase(bool activos);

// While a new or a modified QSO is edited: the call box takes the
// statistics key away, any other box gives it back (the commit follows the
// call's Enter, as the shared entry boxes rule).
qso::FilaEstado EnCajaIndicativo(bool dentro);

enum class DestinoFoco {
    Ninguno,        // the focus stays where it is
    AltaReg,        // the new-QSO key
    Aceptar,        // the commit key
    Caja,           // the entry box being edited (CampoActual)
    Fila,           // the highlighted row of the list
    ListaCluster,   // the spot list of the cluster panel
};

// ColocaFoco: by the area and the state; `cajaValida` says CampoActual
// names an entry box.
DestinoFoco FocoEnReposo(const QString &area, const QString &modo, bool cajaValida);
// After a rig panel button: back to the box being edited, the commit of the
// cluster panel or the new-QSO key.
DestinoFoco FocoTrasRig(const QString &modo, bool cajaValida);
// After a station card source or web look-up.
DestinoFoco FocoTrasFicha(const QString &area, const QString &modo, bool cajaValida);

// The panels that take turns around the entry boxes: the QSO-default
// selectors (base, mode, band, via), the station card, the entry boxes, the
// cluster and statistics panels, the QSL selection and the QSO-default zone.
enum class PanelLibro { Selectores, Ficha, Datos, Cluster, Estadistica, TipoQsl, Valores };
struct CambioPanel {
    PanelLibro panel;
    bool visible;
};
// A step's panels, shown or hidden in this order; the others stay as they are.
using VistaPaneles = std::span<const CambioPanel>;

namespace vistas {
// The QSO-default selectors back in the station card's place.
inline constexpr CambioPanel Selectores[] = {{PanelLibro::Selectores, true}, {PanelLibro::Ficha, false}};
// A query's result: the station card in the selectors' place.
inline constexpr CambioPanel Ficha[] = {{PanelLibro::Selectores, false}, {PanelLibro::Ficha, true}};
// ClusterON: the cluster panel in the statistics panel's place, the station
// card alone under the list.
inline constexpr CambioPanel Cluster[] = {{PanelLibro::Estadistica, false}, {PanelLibro::Cluster, true},
                                          {PanelLibro::Ficha, true}, {PanelLibro::Selectores, false},
                                          {PanelLibro::Datos, false}};
// A spot taken: the statistics panel back in the cluster panel's place.
inline constexpr CambioPanel SpotTomado[] = {{PanelLibro::Cluster, false}, {PanelLibro::Estadistica, true}};
// ClusterOFF: the statistics panel, the entry boxes and the selectors back.
inline constexpr CambioPanel FinCluster[] = {{PanelLibro::Cluster, false}, {PanelLibro::Estadistica, true},
                                             {PanelLibro::Datos, true}, {PanelLibro::Selectores, true},
                                             {PanelLibro::Ficha, false}};
// Qsl: the QSL selection in the place of the station card and QSO defaults.
inline constexpr CambioPanel TipoQsl[] = {{PanelLibro::Ficha, false}, {PanelLibro::Valores, false},
                                          {PanelLibro::TipoQsl, true}};
// The QSL selection closed: the station card back.
inline constexpr CambioPanel FinTipoQsl[] = {{PanelLibro::TipoQsl, false}, {PanelLibro::Ficha, true}};
} // namespace vistas

} // namespace logbook
