#pragma once
// Serves one application name to the family programs: their pokes, reads and
// commands reach the topics (TemaDde) that windows register, and a request to
// bring up the program's window arrives as activacionPedida().
//
// Only peers of this user are linked (the socket sits in a 0700 folder and each
// peer's credentials are checked), at most protocolo::kConexionesMaximas at
// once. Requests are read into one queue of at most protocolo::kColaMaxima
// lines and handled a batch per turn of the event loop; a peer is not read
// while the queue is full or while it leaves its answers unread. So a peer
// that floods the link is held up by its own socket filling, and the windows
// go on running. See Protocolo.h for the lines.

#include "platform/dde/Protocolo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

class QLocalServer;
class QLocalSocket;

namespace dde {

class TemaDde;

class ServidorDde : public QObject {
    Q_OBJECT
public:
    explicit ServidorDde(const QString &aplicacion, QObject *parent = nullptr);
    ~ServidorDde() override;

    // Starts serving. False, with a Spanish reason in *error, when the name is
    // not valid, the links folder is not safe or another running program
    // already serves the name. A socket left by a program that died is replaced.
    bool escucha(QString *error = nullptr);
    void cierra();
    bool escuchando() const;

    QString aplicacion() const { return aplicacion_; }
    // The longest the request queue has been since escucha().
    int maximoEnCola() const { return maximoEnCola_; }

signals:
    // A peer asked for the program's window to be shown and brought to the front.
    void activacionPedida();

private:
    friend class TemaDde;
    struct Pendiente {
        QPointer<QLocalSocket> socket;
        QByteArray linea;
    };

    void registra(TemaDde *tema);
    void olvida(TemaDde *tema);
    QList<QPointer<TemaDde>> temas(const QString &nombre) const;

    void aceptaConexiones();
    void lee(QLocalSocket *socket);
    void rechazaLinea(QLocalSocket *socket);
    void desconectado(QLocalSocket *socket);
    void programaCola();
    void procesaCola();
    void atiende(const Pendiente &pendiente);
    static void responde(QLocalSocket *socket, const QByteArray &linea);

    QString aplicacion_;
    QLocalServer *servidor_ = nullptr;
    QList<QPointer<TemaDde>> temas_;
    QList<QLocalSocket *> conexiones_;
    std::deque<Pendiente> cola_;
    bool programado_ = false;
    int maximoEnCola_ = 0;
};

} // namespace dde
