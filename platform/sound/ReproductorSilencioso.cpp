#include "platform/sound/ReproductorSilencioso.h"

#include <QFile>

namespace sonido {

Resultado ReproductorSilencioso::reproduce(const QString &fichero)
{
    Peticion p;
    p.fichero = fichero;
    QFile f(fichero);
    p.existia = f.exists();
    if (p.existia && f.open(QIODevice::ReadOnly))
        p.contenido = f.readAll();
    peticiones.push_back(p);
    if (!p.existia) {
        ++sonidosPorDefecto;
        return Resultado::SinFichero;
    }
    return Resultado::Reproducido;
}

} // namespace sonido
