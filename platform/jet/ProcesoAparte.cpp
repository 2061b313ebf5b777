#include "platform/jet/ProcesoAparte.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jet {

namespace {

// How the child ended; one still running after `plazo` is killed.
SalidaAparte::Fin espera(pid_t pid, std::chrono::milliseconds plazo)
{
    const auto limite = std::chrono::steady_clock::now() + plazo;
    int estado = 0;
    for (;;) {
        const pid_t fin = ::waitpid(pid, &estado, WNOHANG);
        if (fin == pid)
            break;
        if (fin < 0 && errno != EINTR)
            return SalidaAparte::Fin::Caido;
        if (std::chrono::steady_clock::now() >= limite) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
            }
            return SalidaAparte::Fin::Colgado;
        }
        ::usleep(2000);
    }
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? SalidaAparte::Fin::Completo : SalidaAparte::Fin::Caido;
}

} // namespace

SalidaAparte ejecutaAparte(const std::function<void(int fd)> &trabajo, std::chrono::milliseconds sinProgreso)
{
    SalidaAparte r;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return r;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return r;
    }
    if (pid == 0) {
        // Ends with this process if that one goes first.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // An exit() in the work (libmdb calls it) must not run this
        // process's exit handlers and static destructors a second time, nor
        // flush its copy of the stdio buffers: the last handler runs first.
        std::atexit([] { ::_exit(4); });
        ::close(tubo[0]);
        try {
            trabajo(tubo[1]);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    char bloque[64 * 1024];
    for (;;) {
        pollfd p{tubo[0], POLLIN, 0};
        const int listos = ::poll(&p, 1, int(sinProgreso.count()));
        if (listos < 0 && errno == EINTR)
            continue;
        ssize_t leidos = -1;
        if (listos > 0) {
            leidos = ::read(tubo[0], bloque, sizeof bloque);
            if (leidos < 0 && errno == EINTR)
                continue;
        }
        if (leidos > 0) {
            r.datos.append(bloque, leidos);
            continue;
        }
        ::close(tubo[0]);
        if (leidos == 0) {
            // End of the pipe: the child has ended or is about to.
            r.fin = espera(pid, sinProgreso);
        } else {
            // Silence for too long, or a pipe that fails: the child is ended.
            espera(pid, std::chrono::milliseconds(0));
            r.fin = listos == 0 ? SalidaAparte::Fin::Colgado : SalidaAparte::Fin::Caido;
        }
        return r;
    }
}

} // namespace jet
