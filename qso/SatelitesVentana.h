#pragma once
// The satellite picker and the transverter pickers of a logging window.

#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QObject;

namespace qso {

class Avisador;
class VentanaRegistro;

// Adds the ten names to ListaSatelites (the list is not cleared first).
void CargaListaSatelites(VentanaRegistro &v);
// Shows the satellite of row `indice` in Satelite(0) .. Satelite(3) and selects it.
void MuestraSatelite(VentanaRegistro &v, int indice);
// The band and mode options marked as `banda` and `modo` read, without
// running their handlers: the defaults of the next QSO stay as they were. A
// group with no option of that caption is left with none marked.
void MarcaOpcionesDe(VentanaRegistro &v, const QString &banda, const QString &modo);

struct BandaModo {
    QString banda, modo;
};
// The options always show the band and mode the QSO gets: while one is
// entered or modified, those it holds (`abierto`); otherwise those the next
// new QSO takes: the satellite's uplink band and mode (Satelite(1), (2))
// when the via is satellite, else the defaults.
void MarcaOpcionesDelQso(VentanaRegistro &v, const std::optional<BandaModo> &abierto, bool viaSatelite,
                         const BandaModo &defecto);
// The satellite copied into the QSO being entered or modified: its name into
// the record's box 35, the uplink band into 9 and 36, the mode into 10 and
// the downlink band into 37; `ponLinea`, when given, writes the band and mode
// into the window's entry line too, which the QSO is stored from.
void CopiaSateliteAlQso(VentanaRegistro &v, const std::function<void(const QString &banda, const QString &modo)> &ponLinea);
// The events of the satellite boxes Satelite(0) .. (3) of `v`: cyan while a
// box has the focus, white and trimmed when it is left, Enter consumed and
// handed to `enter`. False for any other object or event.
bool EventoCajaSatelite(VentanaRegistro &v, QObject *o, QEvent *e, const std::function<void()> &enter);
// Selects the satellite named in `fichero` (exact match), else the first.
void CargaSateliteActual(VentanaRegistro &v, const QString &fichero);
// Writes Satelite(0) into `fichero`; false when it cannot be written.
bool GuardaSateliteActual(const VentanaRegistro &v, const QString &fichero);
// TransverterDe and TransverterA from the captions of the band options
// other than "1.8" and "3.5", with the given positions selected (-1: none);
// the positions, as read from table Banda, become the shared choice.
void CargaCombosTransverter(VentanaRegistro &v, int indiceDe, int indiceA);
// The operator's choice in TransverterDe or TransverterA is stored in table
// Banda of `rutaLibro` at once, unless it is the shared choice already; a
// database that cannot be written is reported through `avisos`.
// `rutaLibro` must outlive the window.
void ConectaCombosTransverter(VentanaRegistro &v, const QString &rutaLibro, Avisador &avisos);

} // namespace qso
