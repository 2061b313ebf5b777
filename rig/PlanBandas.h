#pragma once
// The band plan: a frequency gives its band label, the mode normally used on
// that part of the band and the report that goes with it; the rig's frequency
// and mode select the logging window's band and mode options.

#include <QString>

namespace rig {

class OpcionesRegistro;
struct PanelCat;

// True only while SeleccionaBandaCat / SeleccionaModoCat switch an option on;
// the option behaviour of the nets and contest windows reads them.
extern bool BandaPuestaPorCat;
extern bool ModoPuestoPorCat;

// "14.195.000" -> "14195.0" (kHz, one decimal; digits below 100 Hz are cut).
void NormalizaFrecuencia(QString &frecuencia);
// A frequency in kHz ("14195.0") is replaced by its band label ("14").
void ObtieneBandaPorFrecuencia(QString &frecuencia);
// Mode of the segment of `banda` that holds `frecuenciaKhz`, and its RST; the
// RST stays as passed outside the segments. A text that is not a number
// gives an empty mode.
void ObtieneModoRstPorFrecuencia(const QString &banda, const QString &frecuenciaKhz, QString &modo, QString &rst);
// Mode of the segment holding CatDisplay(0); the rig's mode CatDisplay(2)
// outside the segments, empty when the display is not a number.
void ObtieneModoPorFrecuencia(const PanelCat &panel, QString &modo);
// Switches on the band option whose caption is the band of CatDisplay(0).
void SeleccionaBandaCat(const PanelCat &panel, OpcionesRegistro &opciones);
// Switches on the mode option of CatDisplay(2) (LSB and USB: option 4).
void SeleccionaModoCat(const PanelCat &panel, OpcionesRegistro &opciones);

} // namespace rig
