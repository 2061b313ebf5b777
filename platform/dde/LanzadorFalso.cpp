#include "platform/dde/LanzadorFalso.h"

namespace dde {

bool LanzadorFalso::existe(const QString &programa) const
{
    return presentes.contains(programa, Qt::CaseInsensitive);
}

bool LanzadorFalso::arranca(const QString &programa, const QStringList &argumentos, FormaVentana forma)
{
    intentos << programa;
    if (!existe(programa) || fallan.contains(programa, Qt::CaseInsensitive))
        return false;
    arranques.append({programa, argumentos, forma});
    if (arrancadoSeActiva) {
        QString titulo = programa;
        if (titulo.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            titulo.chop(4);
        if (!enEjecucion.contains(titulo, Qt::CaseInsensitive))
            enEjecucion << titulo;
    }
    return true;
}

Resultado LanzadorFalso::activa(const QString &titulo)
{
    activaciones << titulo;
    return enEjecucion.contains(titulo, Qt::CaseInsensitive) ? Resultado::Ok : Resultado::NoEjecuta;
}

} // namespace dde
