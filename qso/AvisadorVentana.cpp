/*
 * Forwards messages and beeps to ui::, with padre_ as the boxes' parent.
 */
#include "qso/AvisadorVentana.h"

namespace qso {

ui::Respuesta AvisadorVentana::mensaje(const ui::Aviso &aviso)
{
    return ui::mensaje(aviso, padre_);
}

void AvisadorVentana::pitido()
{
    ui::pitido();
}

} // namespace qso
