#include "rig/Ptt.h"

#include "rig/MotorCat.h"

#include "platform/serial/Puerto.h"
#include "platform/ui/Avisador.h"

namespace rig {

namespace {

bool enPuertoCat(const EnlacePtt &cat, int puerto)
{
    return cat.comCat && cat.PuertoCat > 0 && puerto == cat.PuertoCat;
}

void ponLinea(serie::Puerto &p, bool rts, bool alto)
{
    rts ? p.ponRts(alto) : p.ponDtr(alto);
}

} // namespace

EnlacePtt enlacePtt(const MotorCat *m)
{
    EnlacePtt e;
    if (!m)
        return e;
    e.PuertoCat = m->PuertoCat;
    e.SenalesCat = m->SenalesCat;
    if (m->CatConectado && m->puerto() && m->puerto()->abierto())
        e.comCat = m->puerto();
    return e;
}

ComMorse::ComMorse(Fabrica fabrica) : fabrica_(std::move(fabrica)) {}

ComMorse::~ComMorse()
{
    cierra();
}

bool ComMorse::abierto() const
{
    return puerto_ && puerto_->abierto();
}

bool ComMorse::abre(int numero, serie::Lineas lineas)
{
    if (abierto() || numero <= 0 || !fabrica_)
        return false;
    puerto_ = fabrica_(numero);
    numero_ = numero;
    if (!puerto_)
        return false;
    QString motivo;
    return puerto_->abreConLineas(serie::Ajustes{}, lineas, &motivo);
}

void ComMorse::cierra()
{
    if (!puerto_)
        return;
    if (puerto_->abierto()) {
        puerto_->ponDtr(false);
        puerto_->ponRts(false);
        puerto_->cierra();
    }
}

ui::Aviso AvisoPuertoPtt()
{
    return {QStringLiteral("Puerto COM no disponible para activar el PTT\n"
                           "Seleccione otro puerto o seleccione NINGUNO para activar el PTT por VOX"),
            QStringLiteral("ERROR"), ui::Icono::Error};
}

ui::Aviso AvisoLineaCat(bool rts)
{
    QString t = rts ? QStringLiteral("   Va a compatir el puerto con el CAT pero la señal RTS es siendo utilizada por el CAT ")
                    : QStringLiteral("   Va a compatir el puerto con el CAT pero la señal DTR es siendo utilizada por el CAT ");
    t += QStringLiteral("y no puede utilizarla para activar el PTT en llamadas de fonía.\n\n"
                        "   Muchos interfaces para el CAT utilizan la señal RTS para su alimentación por "
                        "el puerto COM, KENWOOD la utiliza para el control de flujo, en ambos casos, no es "
                        "factible usar esta señal para activar el PTT en llamadas de fonía.\n\n"
                        "   Se recomienda utilizar la señal DTR para activar el PTT en llamadas de fonía y "
                        "desactivarla en la configuración del CAT, esta sería la configuración menos conflictiva "
                        "si quiere compartir el puerto COM\n\n"
                        "   Deberá acceder a la configuración de la llamada de fonía y/o la configuración del CAT "
                        "y ajustar el uso de la señal DTR según lo aconsejado.");
    return {t, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"), ui::Icono::Error};
}

bool CompruebaPttPuertoCat(const EnlacePtt &cat, bool rts, ui::Aviso *fallo)
{
    if (cat.SenalesCat[rts ? 0 : 1]) {
        if (fallo)
            *fallo = AvisoLineaCat(rts);
        return false;
    }
    return true;
}

bool ActivaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts, ui::Aviso *fallo)
{
    if (puerto <= 0)
        return true;
    if (enPuertoCat(cat, puerto)) {
        if (!CompruebaPttPuertoCat(cat, rts, fallo))
            return false;
        ponLinea(*cat.comCat, rts, true);
        return true;
    }
    // The open raises both lines: the chosen one keys, the other goes low at once.
    if (!comMorse.abre(puerto, rts ? serie::Lineas{false, true} : serie::Lineas{true, false})) {
        if (fallo)
            *fallo = AvisoPuertoPtt();
        return false;
    }
    return true;
}

bool ActivaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts, ui::Avisador *avisos)
{
    ui::Aviso fallo;
    if (ActivaPtt(cat, comMorse, puerto, rts, &fallo))
        return true;
    if (avisos)
        avisos->mensaje(fallo);
    return false;
}

void SueltaPtt(const EnlacePtt &cat, ComMorse &comMorse, int puerto, bool rts)
{
    if (puerto <= 0)
        return;
    if (enPuertoCat(cat, puerto) && !(comMorse.abierto() && comMorse.numero() == puerto)) {
        ponLinea(*cat.comCat, rts, false);
        return;
    }
    comMorse.cierra();
}

} // namespace rig
