#include "ownstation/OrdenCampos.h"

#include "ownstation/CamposEstacion.h"

namespace ownstation {

int siguienteCampo(int desde, bool modificando)
{
    switch (desde) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 6;
    case 6: return 5;
    case 5: return 8;
    case 8: return 7;
    case 7: return 9;
    case 9: return 3;
    case 3: return 4;
    case 4: return 20;
    case 20: return 21;
    case 21: return 10;
    case 10: return 12;
    case 11: return 12;
    case 12: return 13;
    case 13: return 14;
    case 14: return 15;
    case 15: return modificando ? 1 : 0;
    case 16: return 17;
    case 17: return 18;
    case 18: return 19;
    case 19: return 20;
    default: return -1;
    }
}

int anteriorCampo(int desde, bool modificando)
{
    switch (desde) {
    case 0: return 15;
    case 1: return modificando ? 15 : 0;
    case 2: return 1;
    case 6: return 2;
    case 5: return 6;
    case 8: return 5;
    case 7: return 8;
    case 9: return 7;
    case 3: return 9;
    case 4: return 3;
    case 20: return 4;
    case 21: return 20;
    case 10: return 21;
    case 11: return 10;
    case 12: return 10;
    case 13: return 12;
    case 14: return 13;
    case 15: return 14;
    case 16: return 15;
    case 17: return 16;
    case 18: return 17;
    case 19: return 18;
    default: return -1;
    }
}

} // namespace ownstation
