#include "cluster/ColaLineas.h"

#include "cluster/LineaCluster.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QTimer>

namespace cluster {

ColaLineas::ColaLineas(std::function<void(const QString &)> procesa, QObject *parent, int esperaMs)
    : QObject(parent), procesa_(std::move(procesa)), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(esperaMs);
    connect(timer_, &QTimer::timeout, this, &ColaLineas::tick);
}

void ColaLineas::recibe(const QString &linea)
{
    timer_->stop();
    AnadeLineaAcotada(lineas_, shell::LineaLeida(linea));
    timer_->start();
}

void ColaLineas::tick()
{
    timer_->stop();
    if (lineas_.isEmpty())
        return;
    const QString linea = lineas_.takeFirst();
    procesa_(linea);
    if (!lineas_.isEmpty())
        timer_->start();
}

void ColaLineas::detiene()
{
    timer_->stop();
}

} // namespace cluster
