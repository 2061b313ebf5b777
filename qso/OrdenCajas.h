#pragma once
// The fixed rules of the entry boxes of the logging windows, without widgets:
// the order in which Enter and the arrows move through the QSO boxes Text1
// and the station boxes Text2, the help line of each QSO box, the maximum
// lengths taken from the field sizes and the QSL-manager note of a card.

#include "platform/db/Field.h"

#include <QString>

#include <array>
#include <vector>

namespace qso {

// The box that gets the focus after Enter (or Down) in QSO box `caja`. In a
// query by example (`consulta`) box 31 leads to box 0, else to box 1.
int SiguienteCajaQso(int caja, bool consulta);
// The box that gets the focus after Up in QSO box `caja`.
int CajaAnteriorQso(int caja, bool consulta);
// The station box that gets the focus after Enter in station box `caja`;
// the callsign box 0 leads into the cycle and is never reached again.
int SiguienteCajaEstacion(int caja);

// Help text of QSO box `caja` (0 to 33); "" for the boxes without one.
QString AyudaCajaQso(int caja);
// The window's prefix of the help line: "Ruedas-", "Libro de Guardia-" or
// the contest's name and "-".
QString PrefijoAyuda(const QString &ventana, const QString &nombreConcurso);

// Maximum lengths of the 39 QSO boxes for margin `margen` (0 entering, 2
// query by example), from the first 34 fields of LibroGuardia. A box whose
// field type fixes no length keeps `actuales`.
std::array<int, 39> LongitudesCajasQso(const std::vector<db::FieldInfo> &definicion, int margen,
                                      const std::array<int, 39> &actuales);
// Maximum length of station box k for field k of Estaciones; -1 keeps the current one.
int LongitudCajaEstacion(const db::FieldInfo &campo, int margen);

// The station notes after a QSL manager has been typed (box 30): empty notes
// become "QslManager <manager>"; notes already beginning with "QSLMANAGER"
// (any case) stay; others get the note in front, cut to `longitudMaxima`.
// An empty manager leaves the notes as they are.
QString NotaQslManager(const QString &notas, const QString &manager, int longitudMaxima);

} // namespace qso
