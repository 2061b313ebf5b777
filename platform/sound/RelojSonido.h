#pragma once
// The clock of the sound device and of the voice call's repeats: the time in
// milliseconds and one-shot actions after a delay. RelojSonidoQt runs on Qt's
// timers; tests move a RelojManual by hand, so a play "lasts" exactly the
// file's length and a repeat waits exactly its seconds.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <functional>
#include <map>

class QTimer;

namespace sonido {

class RelojSonido {
public:
    virtual ~RelojSonido() = default;
    virtual qint64 ahoraMs() const = 0;
    // Runs `accion` once, `ms` from now; the number cancels it.
    virtual int programa(qint64 ms, std::function<void()> accion) = 0;
    // Cancelling a number that has run or was cancelled does nothing.
    virtual void cancela(int id) = 0;
};

class RelojSonidoQt : public QObject, public RelojSonido {
    Q_OBJECT
public:
    explicit RelojSonidoQt(QObject *parent = nullptr);
    ~RelojSonidoQt() override;
    qint64 ahoraMs() const override { return tiempo_.elapsed(); }
    int programa(qint64 ms, std::function<void()> accion) override;
    void cancela(int id) override;

private:
    QElapsedTimer tiempo_;
    QHash<int, QTimer *> pendientes_;
    int siguiente_ = 0;
};

class RelojManual : public RelojSonido {
public:
    qint64 ahoraMs() const override { return ahora_; }
    int programa(qint64 ms, std::function<void()> accion) override;
    void cancela(int id) override;
    // Moves the time on by `ms`, running every action that falls due, in
    // time order (those programmed meanwhile included).
    void avanza(qint64 ms);
    // Runs what is due now (actions programmed with no delay).
    void atiende() { avanza(0); }
    bool pendiente() const { return !cola_.empty(); }

private:
    struct Accion {
        int id;
        std::function<void()> f;
    };
    qint64 ahora_ = 0;
    int siguiente_ = 0;
    std::multimap<qint64, Accion> cola_;
};

} // namespace sonido
