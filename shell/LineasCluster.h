#pragma once
// The cluster lines the main window keeps for the logging windows opened
// later: in arrival order, the newest kLineasGuardadas of them.

#include <QString>
#include <QStringList>

namespace shell {

inline constexpr qsizetype kLineasGuardadas = 2000;

inline void GuardaLineaCluster(QStringList &lineas, const QString &linea)
{
    lineas.append(linea);
    if (lineas.size() > kLineasGuardadas)
        lineas.remove(0, lineas.size() - kLineasGuardadas);
}

} // namespace shell
