#pragma once
// The lines the cluster client passes on: a spot line begins with the capital
// letters "DX" and carries the frequency in kHz in columns 16 to 24 and the
// spotted callsign in columns 26 to 37 (counted from 1), as a cluster node
// writes them:
//   "DX de EA3XX:     14019.9  EA4ZZ/P      cq test                    1234Z"

#include "shell/LineasCluster.h"

#include <QString>
#include <QStringList>

namespace cluster {

// Lines a list keeps, as many as the main window's store: the oldest goes first.
inline constexpr int kLineasMaximas = int(shell::kLineasGuardadas);

// Each reads the line as a reader sees it (caracteres::SoloImprimible): a
// node's colour sequences and control bytes are no text and take no column.
bool EsLineaSpot(const QString &linea);
// Columns 16 to 24 without surrounding blanks; a short line gives what it
// has (maybe nothing).
QString FrecuenciaSpot(const QString &linea);
// The spot's call token: the first word of columns 26 to 37, of which only
// what a callsign can hold (letters, in upper case, digits and "/":
// callsigns::SoloIndicativo). The call never takes in characters across a
// blank, a tab or the next word ("3d2cr  ok 9" gives 3D2CR), nor what a
// control sequence carries ("\x01vk0ek\x1b[0m" gives VK0EK); a field that
// brings nothing else gives no call.
QString IndicativoSpot(const QString &linea);

// What the band plan makes of a spot: the callsign normalised, the band
// label ("0" for a frequency that is no number), the mode and the report.
struct DatosSpot {
    QString indicativo;
    QString banda;
    QString modo;
    QString rst;
};
// `rstAnterior` is the report kept when the frequency falls outside the
// band's segments.
DatosSpot DatosDeSpot(const QString &frecuencia, const QString &indicativo, const QString &rstAnterior = QString());

// Appends to a line store and drops the oldest beyond kLineasMaximas;
// returns how many were dropped.
int AnadeLineaAcotada(QStringList &lineas, const QString &linea);

} // namespace cluster
