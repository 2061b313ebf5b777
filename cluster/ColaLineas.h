#pragma once
// The queue between the cluster client's pokes and the slow display of a
// spot: every poke goes to the end and restarts the wait; each tick routes
// the oldest line and waits again while lines remain. A burst of pokes is
// thus taken one line per wait, starting a wait after the last arrival.

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

namespace cluster {

class ColaLineas : public QObject {
    Q_OBJECT
public:
    static constexpr int kEspera = 500; // ms

    // `procesa` routes one line (ProcesaLineaCluster).
    explicit ColaLineas(std::function<void(const QString &)> procesa, QObject *parent = nullptr,
                        int esperaMs = kEspera);

    // A poke: appends the line as it arrived and as a reader sees it
    // (shell::LineaLeida) and restarts the wait. Past
    // kLineasMaximas waiting lines the oldest one is dropped.
    void recibe(const QString &linea);
    // The timer's tick, also for tests that drive the queue by hand.
    void tick();
    // Stops the wait; the lines stay queued until the next arrival.
    void detiene();

    const QStringList &pendientes() const { return lineas_; }
    QTimer *temporizador() const { return timer_; }

private:
    std::function<void(const QString &)> procesa_;
    QTimer *timer_;
    QStringList lineas_;
};

} // namespace cluster
