#include "keying/LineaSerie.h"

#include "platform/serial/RegistroPuertos.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace keying {

std::int64_t RelojMonotono::ahora()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void RelojMonotono::esperaHasta(std::int64_t plazo)
{
    timespec t{};
    t.tv_sec = time_t(plazo / 1000000000);
    t.tv_nsec = long(plazo % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

void RelojMonotono::preparaHilo()
{
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // Refused without the right to it: the thread keeps its normal priority.
    sched_param p{};
    p.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &p);
}

LineaSerie::LineaSerie(std::function<QString(int)> dispositivo) : dispositivo_(std::move(dispositivo)) {}

LineaSerie::~LineaSerie()
{
    cierra();
}

bool LineaSerie::abre(int puerto, QString *error)
{
    cierra();
    const QString ruta = dispositivo_ ? dispositivo_(puerto) : QString();
    if (ruta.isEmpty()) {
        if (error)
            *error = QStringLiteral("COM%1 no existe").arg(puerto);
        return false;
    }
    const int fd = ::open(ruta.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    int lineas = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lineas);
    fd_ = fd;
    ruta_ = ruta;
    serie::RegistroPuertos::marcaEnUso(ruta_, true);
    return true;
}

void LineaSerie::cierra()
{
    if (fd_ < 0)
        return;
    int lineas = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIC, &lineas);
    ::close(fd_);
    fd_ = -1;
    serie::RegistroPuertos::marcaEnUso(ruta_, false);
}

void LineaSerie::pon(bool dtr, bool alto)
{
    if (fd_ < 0)
        return;
    int linea = dtr ? TIOCM_DTR : TIOCM_RTS;
    ::ioctl(fd_, alto ? TIOCMBIS : TIOCMBIC, &linea);
}

} // namespace keying
