#include "platform/sound/SalidaTarjeta.h"

namespace sonido {

SalidaTarjeta::~SalidaTarjeta() = default;

} // namespace sonido
