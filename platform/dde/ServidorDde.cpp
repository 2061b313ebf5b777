/*
 * Listens on a local socket and turns the lines peers send into calls and signals on the
 * registered topics. Socket signals lead to lee, which cuts the bytes into lines and puts them in
 * one shared queue; a zero timer then runs procesaCola, which passes them to atiende in batches
 * and lets held-back sockets read again. Handlers may open a nested event loop or delete topics
 * and even the server, so topics and sockets are followed through QPointer and a line leaves the
 * queue before it is handled.
 */
#include "platform/dde/ServidorDde.h"

#include "platform/dde/CarpetaEnlaces.h"
#include "platform/dde/Credenciales.h"
#include "platform/dde/Registro.h"
#include "platform/dde/TemaDde.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace dde {

using namespace protocolo;

namespace {

// Requests handled in one turn of the event loop before the windows get theirs.
constexpr int kLotePorVuelta = 32;
// A socket buffers a few lines at most; beyond that the peer's writes wait.
constexpr qint64 kBufferLectura = 4 * kLineaMaxima;
// Answers a peer has not read yet; beyond that its requests wait too.
constexpr qint64 kSalidaMaxima = 16 * kLineaMaxima;
// Dynamic property set on a socket whose peer has left; lee looks at it to know when the socket
// can go.
constexpr char kCerrado[] = "kz40CerradoPorPar";

} // namespace

ServidorDde::ServidorDde(const QString &aplicacion, QObject *parent)
    : QObject(parent), aplicacion_(aplicacion)
{
}

ServidorDde::~ServidorDde()
{
    cierra();
}

bool ServidorDde::escucha(QString *error)
{
    cierra();
    const QString ruta = rutaSocket(aplicacion_, error);
    if (ruta.isEmpty())
        return false;

    // The file alone does not show that a program is running, so a trial connection decides: if it
    // succeeds the name stays with its owner, otherwise the file is removed, because listen fails
    // while it is there.
    if (QFileInfo::exists(ruta)) {
        QLocalSocket prueba;
        prueba.connectToServer(ruta);
        if (prueba.waitForConnected(500)) {
            prueba.abort();
            if (error)
                *error = QStringLiteral("Ya hay otro programa atendiendo los enlaces de %1").arg(aplicacion_);
            return false;
        }
        QLocalServer::removeServer(ruta); // left by a program that ended without closing it
    }

    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_, &QLocalServer::newConnection, this, &ServidorDde::aceptaConexiones);
    if (!servidor_->listen(ruta)) {
        if (error)
            *error = QStringLiteral("No se pueden atender los enlaces de %1: %2")
                         .arg(aplicacion_, servidor_->errorString());
        // Deleted so that escuchando answers false and a later escucha starts afresh; errorString
        // had to be read first.
        delete servidor_;
        servidor_ = nullptr;
        return false;
    }
    maximoEnCola_ = 0;
    return true;
}

void ServidorDde::cierra()
{
    cola_.clear();
    // The list is emptied first and the signals are cut before abort, which would otherwise run
    // desconectado and lee on a socket being dropped.
    for (QLocalSocket *socket : std::exchange(conexiones_, {})) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (servidor_) {
        servidor_->close();
        // Sockets from nextPendingConnection are children of the server, so they go with it here,
        // before their deleteLater is due.
        delete servidor_;
        servidor_ = nullptr;
    }
}

bool ServidorDde::escuchando() const
{
    return servidor_ && servidor_->isListening();
}

void ServidorDde::registra(TemaDde *tema)
{
    temas_.append(tema);
}

void ServidorDde::olvida(TemaDde *tema)
{
    temas_.removeIf([tema](const QPointer<TemaDde> &t) { return t.isNull() || t == tema; });
}

QList<QPointer<TemaDde>> ServidorDde::temas(const QString &nombre) const
{
    // The result keeps the order of registration, which decides whose value a read gets.
    QList<QPointer<TemaDde>> encontrados;
    for (const QPointer<TemaDde> &tema : temas_)
        if (tema && tema->nombre().compare(nombre, Qt::CaseInsensitive) == 0)
            encontrados.append(tema);
    return encontrados;
}

void ServidorDde::aceptaConexiones()
{
    while (servidor_ && servidor_->hasPendingConnections()) {
        QLocalSocket *socket = servidor_->nextPendingConnection();
        const auto uid = uidDelPar(socket->socketDescriptor());
        // A peer whose credentials cannot be read is refused like one of another user. Neither
        // gets an answer or takes up a place.
        if (!parAceptable(uid, ::getuid())) {
            qCWarning(lcDde) << "Enlace rechazado: el par es de otro usuario" << (uid ? int(*uid) : -1);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that has left still counts here until lee has emptied its socket.
        if (conexiones_.size() >= kConexionesMaximas) {
            qCWarning(lcDde) << "Enlace rechazado: demasiados pares a la vez en" << aplicacion_;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kBufferLectura);
        conexiones_.append(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lee(socket); });
        // lee stops while too many answers are unsent, so bytes going out are the cue to try
        // again.
        connect(socket, &QLocalSocket::bytesWritten, this, [this, socket] { lee(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { desconectado(socket); });
        // Bytes may have come in before readyRead was connected, and no further signal is due for
        // them.
        lee(socket);
    }
}

void ServidorDde::lee(QLocalSocket *socket)
{
    // Both limits are tested before each line is added, so the queue can reach kColaMaxima but not
    // pass it.
    while (cola_.size() < std::size_t(kColaMaxima) && socket->bytesToWrite() < kSalidaMaxima) {
        // peek leaves an unfinished line in the socket. Looking at kLineaMaxima bytes lets through
        // a line whose line feed is the last of them; if that many are waiting without one, the
        // line is over the cap.
        const qsizetype fin = socket->peek(kLineaMaxima).indexOf('\n');
        if (fin < 0) {
            if (socket->bytesAvailable() >= kLineaMaxima) {
                rechazaLinea(socket);
                return;
            }
            break;
        }
        QByteArray linea = socket->read(fin + 1);
        linea.chop(1);
        if (linea.endsWith('\r'))
            linea.chop(1);
        cola_.push_back({socket, linea});
        maximoEnCola_ = qMax(maximoEnCola_, int(cola_.size()));
    }
    // Lines already queued outlive the socket: they hold it by QPointer, so they are still carried
    // out and responde finds nobody to answer.
    if (socket->property(kCerrado).toBool() && socket->bytesAvailable() == 0) {
        conexiones_.removeOne(socket);
        socket->deleteLater();
    }
    programaCola();
}

void ServidorDde::rechazaLinea(QLocalSocket *socket)
{
    qCWarning(lcDde) << "Enlace cerrado: línea demasiado larga hacia" << aplicacion_;
    conexiones_.removeOne(socket);
    // The rest of the long line is not read. Lines of this peer already in the queue are still
    // carried out but get no answer, as responde writes to a connected socket alone.
    socket->disconnect(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("ERR LINEA\n");
    // Closes once the pending answer is written. If that has already happened the socket is
    // released directly below; a second deleteLater does no harm.
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}

void ServidorDde::desconectado(QLocalSocket *socket)
{
    // Lines the peer sent before it left are still handled (a notice sent
    // without waiting for the answer); the socket goes once they are read.
    socket->setProperty(kCerrado, true);
    lee(socket);
}

void ServidorDde::programaCola()
{
    if (programado_ || cola_.empty())
        return;
    programado_ = true;
    QTimer::singleShot(0, this, &ServidorDde::procesaCola);
}

void ServidorDde::procesaCola()
{
    // Cleared before the lines are handled, so that lines read in the nested event loop of a
    // dialog can set a new timer.
    programado_ = false;
    const QPointer<ServidorDde> vivo(this);
    // With 100 lines waiting and no more coming, four turns handle 32, 32, 32 and 4.
    for (int n = 0; n < kLotePorVuelta && !cola_.empty(); ++n) {
        // Copied and taken out first, since a nested event loop may run this method again and must
        // meet the next line.
        const Pendiente pendiente = cola_.front();
        cola_.pop_front();
        atiende(pendiente);
        // A handler may have deleted the server; no member can be touched after that.
        if (!vivo)
            return;
    }
    // Peers held back while the queue was full can go on.
    for (QLocalSocket *socket : QList<QLocalSocket *>(conexiones_))
        if (conexiones_.contains(socket))
            lee(socket);
    programaCola();
}

void ServidorDde::responde(QLocalSocket *socket, const QByteArray &linea)
{
    if (socket && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(linea + '\n');
        socket->flush(); // on its way before the text is handed on, whatever the window then does
    }
}

void ServidorDde::atiende(const Pendiente &pendiente)
{
    QLocalSocket *socket = pendiente.socket.data();
    const Orden orden = analiza(pendiente.linea);
    if (orden.verbo.isEmpty()) {
        responde(socket, "ERR ORDEN");
        return;
    }
    // Concerns the program and not a topic, so it comes before the topic search.
    if (orden.verbo == "ACTIVA") {
        responde(socket, "OK");
        emit activacionPedida();
        return;
    }

    const QList<QPointer<TemaDde>> servidos = temas(orden.tema);
    if (servidos.isEmpty()) {
        responde(socket, "ERR TEMA");
        return;
    }
    if (orden.verbo == "TEMA") {
        responde(socket, "OK");
        return;
    }
    if (orden.verbo == "EJECUTA") {
        // Answered before the handlers run. A topic deleted by an earlier handler is skipped below
        // through its null QPointer.
        responde(socket, "OK");
        for (const QPointer<TemaDde> &tema : servidos)
            if (tema)
                emit tema->ejecucionRecibida(orden.texto);
        return;
    }

    QList<QPointer<TemaDde>> conItem;
    for (const QPointer<TemaDde> &tema : servidos)
        if (tema->tieneItem(orden.item))
            conItem.append(tema);
    if (conItem.isEmpty()) {
        responde(socket, "ERR ITEM");
        return;
    }
    if (orden.verbo == "PIDE") {
        const QByteArray linea = "OK " + escapa(conItem.first()->valor(orden.item));
        // Strictly less, because responde adds a line feed: kLineaMaxima - 1 bytes still go out,
        // kLineaMaxima bytes become ERR LARGO. The size is taken after escapa, which may lengthen
        // the text.
        responde(socket, linea.size() < kLineaMaxima ? linea : QByteArray("ERR LARGO"));
        return;
    }
    // POKE: answered first, so that a window that opens a dialog on the text
    // does not leave the peer waiting.
    responde(socket, "OK");
    for (const QPointer<TemaDde> &tema : conItem)
        if (tema)
            tema->recibePoke(orden.item, orden.texto);
}

} // namespace dde
