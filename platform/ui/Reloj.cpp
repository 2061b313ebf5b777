#include "platform/ui/Reloj.h"

#include <QRandomGenerator>
#include <QTimeZone>

namespace ui {

QDateTime Reloj::ahoraLocal() const { return QDateTime::currentDateTime(); }
QDateTime Reloj::ahoraUtc() const { return QDateTime::currentDateTimeUtc(); }
int Reloj::azar(int limite) { return limite <= 0 ? 0 : int(QRandomGenerator::global()->bounded(limite)); }

namespace {
Reloj *&instalado()
{
    static Reloj *r = nullptr;
    return r;
}
} // namespace

Reloj &reloj()
{
    static Reloj sistema;
    return instalado() ? *instalado() : sistema;
}

void instalaReloj(Reloj *r) { instalado() = r; }

QDateTime RelojFijo::ahoraLocal() const
{
    // Local = UTC - offset, as the own station's offset is added to local time to get UTC.
    const QDateTime l = utc_.addSecs(-3600 * desplazamiento_);
    return QDateTime(l.date(), l.time(), Qt::LocalTime);
}

int RelojFijo::azar(int limite)
{
    if (limite <= 0)
        return 0;
    semilla_ = semilla_ * 1103515245u + 12345u;
    return int((semilla_ >> 16) % unsigned(limite));
}

} // namespace ui
