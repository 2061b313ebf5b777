#include "platform/sound/RelojSonido.h"

#include <QTimer>

#include <limits>

namespace sonido {

RelojSonidoQt::RelojSonidoQt(QObject *parent) : QObject(parent)
{
    tiempo_.start();
}

RelojSonidoQt::~RelojSonidoQt()
{
    qDeleteAll(pendientes_);
}

int RelojSonidoQt::programa(qint64 ms, std::function<void()> accion)
{
    const int id = ++siguiente_;
    auto *t = new QTimer(this);
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, [this, id, t, accion = std::move(accion)] {
        pendientes_.remove(id);
        t->deleteLater();
        accion();
    });
    pendientes_.insert(id, t);
    t->start(int(qBound<qint64>(0, ms, qint64(std::numeric_limits<int>::max()))));
    return id;
}

void RelojSonidoQt::cancela(int id)
{
    if (QTimer *t = pendientes_.take(id)) {
        t->stop();
        t->deleteLater();
    }
}

int RelojManual::programa(qint64 ms, std::function<void()> accion)
{
    const int id = ++siguiente_;
    cola_.emplace(ahora_ + qMax<qint64>(0, ms), Accion{id, std::move(accion)});
    return id;
}

void RelojManual::cancela(int id)
{
    for (auto it = cola_.begin(); it != cola_.end(); ++it)
        if (it->second.id == id) {
            cola_.erase(it);
            return;
        }
}

void RelojManual::avanza(qint64 ms)
{
    const qint64 hasta = ahora_ + ms;
    while (!cola_.empty() && cola_.begin()->first <= hasta) {
        auto it = cola_.begin();
        ahora_ = qMax(ahora_, it->first);
        const std::function<void()> f = std::move(it->second.f);
        cola_.erase(it);
        f();
    }
    ahora_ = hasta;
}

} // namespace sonido
