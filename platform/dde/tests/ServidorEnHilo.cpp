/*
 * Runs a server on its own thread for the tests and gathers what reaches it. A context object
 * living in that thread owns the server, which owns its topics; blocking calls through it create,
 * use and destroy them there. Signal handlers run in that thread too and record arrivals under a
 * mutex, waking the test calls that wait on the condition.
 */
#include "ServidorEnHilo.h"

#include <QDeadlineTimer>
#include <QMetaObject>

ServidorEnHilo::ServidorEnHilo(const QString &aplicacion, const Temas &temas)
{
    hilo_.start();
    // Has no parent, because an object with one cannot be moved to another thread.
    contexto_ = new QObject;
    contexto_->moveToThread(&hilo_);
    QMetaObject::invokeMethod(
        contexto_,
        [&] {
            servidor_ = new dde::ServidorDde(aplicacion, contexto_);
            QObject::connect(servidor_, &dde::ServidorDde::activacionPedida, servidor_, [this] {
                QMutexLocker bloqueo(&mutex_);
                ++activaciones_;
                llegan_.wakeAll();
            });
            for (const auto &[nombre, items] : temas) {
                auto *tema = new dde::TemaDde(*servidor_, nombre, servidor_);
                for (auto i = items.begin(); i != items.end(); ++i)
                    tema->fijaValor(i.key(), i.value());
                QObject::connect(tema, &dde::TemaDde::pokeRecibido, tema,
                                 [this, nombre](const QString &item, const QString &texto) {
                                     anota({nombre, item, texto});
                                 });
                QObject::connect(tema, &dde::TemaDde::ejecucionRecibida, tema,
                                 [this, nombre](const QString &comando) { anota({nombre, {}, comando}); });
            }
            // Comes last, so that no peer connects before the topics are registered. The blocking
            // call ends after it, so the test's thread can read escuchando_ and error_ without the
            // lock.
            escuchando_ = servidor_->escucha(&error_);
        },
        Qt::BlockingQueuedConnection);
}

ServidorEnHilo::~ServidorEnHilo()
{
    // The server and its sockets are deleted in the thread they live in, while its event loop
    // still runs.
    QMetaObject::invokeMethod(contexto_, [this] { delete contexto_; }, Qt::BlockingQueuedConnection);
    hilo_.quit();
    hilo_.wait();
}

void ServidorEnHilo::anota(const Llegada &llegada)
{
    QMutexLocker bloqueo(&mutex_);
    llegadas_.append(llegada);
    llegan_.wakeAll();
}

QList<ServidorEnHilo::Llegada> ServidorEnHilo::espera(int n, int ms)
{
    QDeadlineTimer plazo(ms);
    QMutexLocker bloqueo(&mutex_);
    // Activations wake this wait too, so the count is checked again each time, under one overall
    // deadline.
    while (llegadas_.size() < n && !plazo.hasExpired())
        llegan_.wait(&mutex_, plazo);
    return llegadas_;
}

int ServidorEnHilo::activaciones(int n, int ms)
{
    QDeadlineTimer plazo(ms);
    QMutexLocker bloqueo(&mutex_);
    while (activaciones_ < n && !plazo.hasExpired())
        llegan_.wait(&mutex_, plazo);
    return activaciones_;
}

int ServidorEnHilo::maximoEnCola()
{
    int maximo = 0;
    // The counter has no lock, so it is read in the thread that writes it.
    enHilo([&](dde::ServidorDde &s) { maximo = s.maximoEnCola(); });
    return maximo;
}

void ServidorEnHilo::enHilo(const std::function<void(dde::ServidorDde &)> &f)
{
    QMetaObject::invokeMethod(contexto_, [&] { f(*servidor_); }, Qt::BlockingQueuedConnection);
}
