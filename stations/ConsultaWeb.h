#pragma once
// The callsign-lookup web service as one window talks to it: one request,
// "GET http://<host>/detail/<callsign> HTTP/1.0" and an empty line, sent once
// the connection is open; the reply is collected until the service closes
// the connection. Each window owns one ConsultaWeb, so the page and the
// callsign asked for are the window's own.
//
// The callsign may come from the network (a cluster spot): only letters,
// digits and "/" are sent, percent-encoded. A look-up that takes longer than
// the time-out or grows past the size cap fails; cancelling closes the
// connection and nothing of that look-up is reported afterwards.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace db { class Database; }

namespace stations {

// Host and port of the service, read from the setting "host" or "host:port".
struct ServidorWeb {
    QString host;
    quint16 puerto = 80;
    bool valido() const { return !host.isEmpty(); }
    // Empty (not valid) for a setting that is no host name or address.
    static ServidorWeb desdeTexto(const QString &texto);
};

// The setting ServidorConsultaWeb of the book's Control row; "" when the book
// has no such field or leaves it empty (the program names no service itself).
QString LeeServidorConsultaWeb(db::Database &libro);

// True when the callsign holds only letters A-Z (either case), digits and "/".
// The empty callsign is accepted: the service answers it as unknown.
bool IndicativoValidoWeb(const QString &indicativo);
// The request line and the empty line that ends it, single-byte text.
QByteArray PeticionWeb(const ServidorWeb &servidor, const QString &indicativo);

class ConsultaWeb : public QObject {
    Q_OBJECT
public:
    enum class Inicio { Iniciada, Ocupada, SinServidor, IndicativoNoValido };
    enum class Fallo { Conexion, TiempoAgotado, PaginaDemasiadoGrande };

    explicit ConsultaWeb(QObject *parent = nullptr);
    ~ConsultaWeb() override;

    // Starts a look-up unless one is running (the socket is not closed).
    Inicio inicia(const ServidorWeb &servidor, const QString &indicativo);
    bool ocupada() const { return socket_ != nullptr; }
    // Closes the connection at once; neither signal follows.
    void cancela();

    // IndicativoBuscadoWeb and PaginaWeb of this window.
    const QString &indicativo() const { return indicativo_; }
    QString pagina() const;

    void setTiempoMaximo(int ms) { tiempoMaximo_ = ms; }
    void setTamanoMaximo(qint64 bytes) { tamanoMaximo_ = bytes; }
    static constexpr int kTiempoMaximo = 20000;
    static constexpr qint64 kTamanoMaximo = 1024 * 1024;

signals:
    // The service closed the connection: the page is complete.
    void terminada(const QString &indicativo, const QString &pagina);
    void fallida(const QString &indicativo, stations::ConsultaWeb::Fallo motivo);

private:
    void conectado();
    void datos();
    void cerrada();
    void error();
    void falla(Fallo motivo);
    void suelta();

    QTcpSocket *socket_ = nullptr;
    QTimer reloj_;
    ServidorWeb servidor_;
    QString indicativo_;
    QByteArray pagina_;
    int tiempoMaximo_ = kTiempoMaximo;
    qint64 tamanoMaximo_ = kTamanoMaximo;
};

} // namespace stations
