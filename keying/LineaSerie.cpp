#include "keying/LineaSerie.h"

#include "platform/serial/Puerto.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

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

LineaSerie::LineaSerie(Fabrica fabrica) : fabrica_(std::move(fabrica)) {}

LineaSerie::~LineaSerie()
{
    cierra();
}

bool LineaSerie::abre(int puerto, QString *error)
{
    cierra();
    std::unique_ptr<serie::Puerto> p = fabrica_ ? fabrica_(puerto) : nullptr;
    if (!p) {
        if (error)
            *error = QStringLiteral("COM%1 no existe").arg(puerto);
        return false;
    }
    // The keyer's settings; only the lines are used.
    if (!p->abreConLineas(*serie::Ajustes::lee(QStringLiteral("19200,N,8,1")), serie::Lineas{}, error))
        return false;
    puerto_ = std::move(p);
    return true;
}

bool LineaSerie::abierta() const
{
    return puerto_ && puerto_->abierto();
}

void LineaSerie::cierra()
{
    if (!puerto_)
        return;
    if (puerto_->abierto()) {
        puerto_->ponDtr(false);
        puerto_->ponRts(false);
        puerto_->cierra();
    }
    puerto_.reset();
}

void LineaSerie::pon(bool dtr, bool alto)
{
    serie::Puerto *p = puerto_.get();
    if (!p)
        return;
    dtr ? p->ponDtr(alto) : p->ponRts(alto);
}

} // namespace keying
