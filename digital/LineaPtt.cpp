#include "digital/LineaPtt.h"

#include "digital/EstadoDigital.h"

namespace digital {

namespace {

rig::EnlacePtt enlace(const EstadoDigital &e)
{
    const EstadoDigital::EnlaceCat c = e.enlaceCat ? e.enlaceCat() : EstadoDigital::EnlaceCat{};
    return rig::EnlacePtt{c.puerto, c.senales, c.com};
}

} // namespace

LineaPtt::LineaPtt() = default;
LineaPtt::~LineaPtt() = default;

bool LineaPtt::activa(EstadoDigital &e, QString &error)
{
    comMorse_.ponFabrica(e.fabricaPuerto);
    ui::Aviso fallo;
    if (rig::ActivaPtt(enlace(e), comMorse_, e.PuertoDigital, e.RtsDigital, &fallo))
        return true;
    error = fallo.texto;
    return false;
}

void LineaPtt::suelta(EstadoDigital &e)
{
    rig::SueltaPtt(enlace(e), comMorse_, e.PuertoDigital, e.RtsDigital);
}

} // namespace digital
