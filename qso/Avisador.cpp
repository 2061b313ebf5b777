/*
 * Routes the reports of callsigns/ into the virtual mensaje as ui::Aviso boxes, and answers them
 * from a queue in the recording variant.
 */
#include "qso/Avisador.h"

namespace qso {

void Avisador::aviso(const QString &texto, const QString &titulo, callsigns::TipoAviso tipo)
{
    ui::Icono icono = ui::Icono::Informacion;
    switch (tipo) {
    case callsigns::TipoAviso::Informacion: icono = ui::Icono::Informacion; break;
    case callsigns::TipoAviso::Error: icono = ui::Icono::Error; break;
    case callsigns::TipoAviso::Pregunta: icono = ui::Icono::Pregunta; break;
    }
    // Counted before mensaje, so the count already includes this report while its box is open.
    ++avisosDados_;
    mensaje(ui::Aviso{texto, titulo, icono});
}

ui::Respuesta AvisadorGrabado::mensaje(const ui::Aviso &aviso)
{
    avisos.push_back(aviso);
    if (!respuestas.empty()) {
        const ui::Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    return aviso.defecto;
}

} // namespace qso
