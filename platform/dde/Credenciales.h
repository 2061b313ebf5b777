#pragma once
// Who is at the other end of a local socket.

#include <QtGlobal>

#include <optional>
#include <sys/types.h>

namespace dde {

// The user id of the process at the other end of a connected Unix socket, as
// the kernel recorded it when the link was made; nullopt when it cannot be read.
std::optional<uid_t> uidDelPar(qintptr descriptor);

// Only a peer of our own user may link: anything else, or a peer whose
// credentials could not be read, is turned away.
bool parAceptable(std::optional<uid_t> uidPar, uid_t propio);

} // namespace dde
