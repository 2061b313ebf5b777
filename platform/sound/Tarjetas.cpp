#include "platform/sound/Tarjetas.h"
#include "platform/sound/SalidaTarjeta.h"

#include <QMediaDevices>

namespace sonido {

namespace {

std::function<Tarjetas()> &fuenteTarjetas()
{
    static std::function<Tarjetas()> f;
    return f;
}

} // namespace

Tarjetas tarjetas()
{
    if (fuenteTarjetas())
        return fuenteTarjetas()();
    return {QMediaDevices::defaultAudioOutput(), QMediaDevices::defaultAudioInput(), {}};
}

void fijaFuenteTarjetas(std::function<Tarjetas()> fuente)
{
    fuenteTarjetas() = std::move(fuente);
}

} // namespace sonido
