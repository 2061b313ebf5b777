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

bool LineaPtt::activa(EstadoDigital &e, ui::Aviso &fallo)
{
    comMorse_.ponFabrica(e.fabricaPuerto);
    return rig::ActivaPtt(enlace(e), comMorse_, e.PuertoDigital, e.RtsDigital, &fallo);
}

void LineaPtt::suelta(EstadoDigital &e)
{
    rig::SueltaPtt(enlace(e), comMorse_, e.PuertoDigital, e.RtsDigital);
}

} // namespace digital
