#pragma once
// The cluster lines the main window keeps for the logging windows opened
// later: in arrival order, the newest kLineasGuardadas of them, each as a
// reader sees it (caracteres::SoloImprimible).

#include "platform/caracteres/TextoImprimible.h"

#include <QString>
#include <QStringList>

namespace shell {

inline constexpr qsizetype kLineasGuardadas = 2000;

inline void GuardaLineaCluster(QStringList &lineas, const QString &linea)
{
    lineas.append(caracteres::SoloImprimible(linea));
    if (lineas.size() > kLineasGuardadas)
        lineas.remove(0, lineas.size() - kLineasGuardadas);
}

} // namespace shell
