#include "keying/PttLlamada.h"

namespace keying {

PttPuertos::PttPuertos(LineaLlave &comMorse, EnlacePtt cat,
                       std::function<void(const QString &, const QString &, bool)> mensaje)
    : comMorse_(comMorse), cat_(std::move(cat)), mensaje_(std::move(mensaje))
{
}

bool PttPuertos::esCat(int puerto) const
{
    return puerto > 0 && cat_.puertoCat && cat_.puertoCat() == puerto;
}

bool PttPuertos::activa(int puerto, bool rts)
{
    if (puerto <= 0)
        return true;
    if (esCat(puerto)) {
        const std::array<bool, 2> senales = cat_.senalesCat ? cat_.senalesCat() : std::array<bool, 2>{};
        if (senales[rts ? 0 : 1]) {
            mensaje_(QStringLiteral("La señal %1 del puerto COM%2 la activa el CAT y no puede usarse para el PTT.\n"
                                    "Seleccione la otra señal o desactívela en la configuración del CAT")
                         .arg(rts ? QStringLiteral("RTS") : QStringLiteral("DTR"))
                         .arg(puerto),
                     QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"), true);
            return false;
        }
        if (cat_.lineaCat)
            cat_.lineaCat(rts, true);
        return true;
    }
    QString error;
    if (comMorse_.abierta())
        comMorse_.cierra();
    if (!comMorse_.abre(puerto, &error)) {
        mensaje_(QStringLiteral("Puerto COM no disponible para activar el PTT\n"
                                "Seleccione otro puerto o seleccione NINGUNO para activar el PTT por VOX"),
                 QStringLiteral("ERROR"), false);
        return false;
    }
    comMorse_.pon(!rts, true);
    return true;
}

void PttPuertos::desactiva(int puerto, bool rts)
{
    if (esCat(puerto)) {
        if (cat_.lineaCat)
            cat_.lineaCat(rts, false);
        return;
    }
    if (!comMorse_.abierta())
        return;
    comMorse_.pon(true, false);
    comMorse_.pon(false, false);
    comMorse_.cierra();
}

} // namespace keying
