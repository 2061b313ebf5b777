#pragma once
// A ServidorDde running in a thread of its own, so that a test can talk to it
// through the synchronous EnlaceDde of the test's thread. It records what
// arrives, for the test to wait on.

#include "platform/dde/ServidorDde.h"
#include "platform/dde/TemaDde.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>

class ServidorEnHilo {
public:
    struct Llegada {
        QString tema;
        QString item; // empty for a command
        QString texto;
        bool operator==(const Llegada &) const = default;
    };
    // Topic name -> its items and their first values.
    using Temas = QList<std::pair<QString, QMap<QString, QString>>>;

    ServidorEnHilo(const QString &aplicacion, const Temas &temas);
    ~ServidorEnHilo();

    bool escuchando() const { return escuchando_; }
    QString error() const { return error_; }

    // Waits until at least n pokes or commands arrived, or ms passed; all so far.
    QList<Llegada> espera(int n, int ms = 5000);
    // Waits until at least n activation requests arrived, or ms passed.
    int activaciones(int n = 0, int ms = 5000);
    int maximoEnCola();
    // Runs f in the server's thread and waits for it.
    void enHilo(const std::function<void(dde::ServidorDde &)> &f);

private:
    void anota(const Llegada &llegada);

    QThread hilo_;
    QObject *contexto_ = nullptr;
    dde::ServidorDde *servidor_ = nullptr;
    bool escuchando_ = false;
    QString error_;

    QMutex mutex_;
    QWaitCondition llegan_;
    QList<Llegada> llegadas_;
    int activaciones_ = 0;
};
