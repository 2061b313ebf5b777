#pragma once
// Order of the own-station boxes for Enter, Down and Up. Box 11 and boxes 16
// to 19 are outside the cycle (reached by the mouse); their own keys still
// move on. While the own station is modified box 0 is locked and the cycle
// starts at box 1.

namespace ownstation {

int siguienteCampo(int desde, bool modificando);
int anteriorCampo(int desde, bool modificando);

} // namespace ownstation
