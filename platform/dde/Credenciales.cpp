#include "platform/dde/Credenciales.h"

#include <sys/socket.h>

namespace dde {

std::optional<uid_t> uidDelPar(qintptr descriptor)
{
    struct ucred credencial {};
    socklen_t largo = sizeof credencial;
    if (descriptor < 0
        || ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credencial, &largo) != 0
        || largo != sizeof credencial)
        return std::nullopt;
    return credencial.uid;
}

bool parAceptable(std::optional<uid_t> uidPar, uid_t propio)
{
    return uidPar.has_value() && *uidPar == propio;
}

} // namespace dde
