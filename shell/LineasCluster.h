#pragma once
// The cluster lines the main window keeps for the logging windows opened
// later: in arrival order, the newest kLineasGuardadas of them, each read
// as LineaLeida reads it.

#include "platform/caracteres/LineaRecibida.h"
#include "platform/caracteres/TextoImprimible.h"

#include <QString>
#include <QStringList>

namespace shell {

inline constexpr qsizetype kLineasGuardadas = 2000;

// A line as it arrived (caracteres::LineaComoLlego: UTF-8 where the node
// wrote UTF-8) and as a reader sees it (caracteres::SoloImprimible): how
// every window and the main window take a cluster line.
inline QString LineaLeida(const QString &linea)
{
    return caracteres::SoloImprimible(caracteres::LineaComoLlego(linea));
}

inline void GuardaLineaCluster(QStringList &lineas, const QString &linea)
{
    lineas.append(LineaLeida(linea));
    if (lineas.size() > kLineasGuardadas)
        lineas.remove(0, lineas.size() - kLineasGuardadas);
}

} // namespace shell
