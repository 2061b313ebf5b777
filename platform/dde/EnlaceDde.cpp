#include "platform/dde/EnlaceDde.h"

#include "platform/dde/CarpetaEnlaces.h"
#include "platform/dde/Protocolo.h"
#include "platform/dde/Registro.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace dde {

using namespace protocolo;

namespace {

int restante(const QDeadlineTimer &plazo)
{
    return int(qMax<qint64>(0, plazo.remainingTime()));
}

Resultado resultadoDeRespuesta(const QByteArray &respuesta)
{
    if (respuesta == "OK" || respuesta.startsWith("OK "))
        return Resultado::Ok;
    if (respuesta == "ERR TEMA")
        return Resultado::TemaDesconocido;
    if (respuesta == "ERR ITEM")
        return Resultado::ItemDesconocido;
    if (respuesta == "ERR LINEA" || respuesta == "ERR LARGO")
        return Resultado::TextoDemasiadoLargo;
    return Resultado::Rechazado;
}

} // namespace

EnlaceDde::EnlaceDde() = default;

EnlaceDde::EnlaceDde(const QString &aplicacionYTema)
{
    fijaTema(aplicacionYTema);
}

EnlaceDde::~EnlaceDde()
{
    cierra();
}

void EnlaceDde::fijaTema(const QString &aplicacionYTema)
{
    cierra();
    const qsizetype barra = aplicacionYTema.indexOf(QLatin1Char('|'));
    aplicacion_ = barra < 0 ? aplicacionYTema : aplicacionYTema.left(barra);
    tema_ = barra < 0 ? QString() : aplicacionYTema.mid(barra + 1);
}

bool EnlaceDde::abierto() const
{
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

void EnlaceDde::cierra()
{
    if (!socket_)
        return;
    socket_->abort();
    socket_.reset();
}

bool EnlaceDde::nombresValidos(const QString &item) const
{
    if (nombreValido(tema_) && (item.isNull() || nombreValido(item)))
        return true;
    qCWarning(lcDde) << "Nombre de tema o elemento no válido:" << tema_ << item;
    return false;
}

Resultado EnlaceDde::conecta(const QDeadlineTimer &plazo)
{
    if (abierto()) {
        // No event loop runs between requests: look now whether the peer has
        // closed the link meanwhile (it ended, or was restarted).
        socket_->waitForReadyRead(0);
        if (abierto() && socket_->bytesAvailable() == 0)
            return Resultado::Ok;
    }
    cierra();
    QString error;
    const QString ruta = rutaSocket(aplicacion_, &error);
    if (ruta.isEmpty()) {
        qCWarning(lcDde) << error;
        return nombreValido(aplicacion_) ? Resultado::NoEjecuta : Resultado::Rechazado;
    }
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(ruta);
    if (socket_->state() == QLocalSocket::ConnectedState || socket_->waitForConnected(restante(plazo)))
        return Resultado::Ok;
    const auto causa = socket_->error();
    cierra();
    return causa == QLocalSocket::SocketTimeoutError ? Resultado::TiempoAgotado : Resultado::NoEjecuta;
}

Resultado EnlaceDde::envia(const QByteArray &linea, bool esperaRespuesta, QByteArray *respuesta)
{
    if (linea.size() > kLineaMaxima)
        return Resultado::TextoDemasiadoLargo;
    const QDeadlineTimer plazo(tiempoMaximo_);
    if (const Resultado r = conecta(plazo); r != Resultado::Ok)
        return r;

    const auto falla = [this](Resultado r) {
        cierra(); // a late answer must not be taken for the next request's
        return r;
    };
    socket_->write(linea);
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(restante(plazo)))
            return falla(abierto() ? Resultado::TiempoAgotado : Resultado::Rechazado);
    }
    if (!esperaRespuesta) {
        cierra();
        return Resultado::Ok;
    }
    qsizetype fin;
    while ((fin = socket_->peek(kLineaMaxima).indexOf('\n')) < 0) {
        if (socket_->bytesAvailable() >= kLineaMaxima)
            return falla(Resultado::Rechazado);
        if (!socket_->waitForReadyRead(restante(plazo)))
            return falla(abierto() ? Resultado::TiempoAgotado : Resultado::Rechazado);
    }
    QByteArray leida = socket_->read(fin + 1);
    leida.chop(1);
    if (respuesta)
        *respuesta = leida;
    const Resultado r = resultadoDeRespuesta(leida);
    if (r != Resultado::Ok)
        qCDebug(lcDde) << aplicacion_ << tema_ << "contesta" << leida;
    return r;
}

Resultado EnlaceDde::abre()
{
    if (!nombresValidos(QString()))
        return Resultado::Rechazado;
    return envia(temaLinea(tema_), true, nullptr);
}

Resultado EnlaceDde::poke(const QString &item, const QString &texto)
{
    if (!nombresValidos(item))
        return Resultado::Rechazado;
    return envia(pokeLinea(tema_, item, texto), !erroresIgnorados_, nullptr);
}

Resultado EnlaceDde::pide(const QString &item, QString *valor)
{
    if (!nombresValidos(item))
        return Resultado::Rechazado;
    QByteArray respuesta;
    const Resultado r = envia(pideLinea(tema_, item), true, &respuesta);
    if (r == Resultado::Ok && valor)
        *valor = desescapa(QByteArrayView(respuesta).sliced(qMin<qsizetype>(3, respuesta.size())));
    return r;
}

Resultado EnlaceDde::ejecuta(const QString &comando)
{
    if (!nombresValidos(QString()))
        return Resultado::Rechazado;
    return envia(ejecutaLinea(tema_, comando), !erroresIgnorados_, nullptr);
}

Resultado EnlaceDde::activa(const QString &aplicacion, int tiempoMaximo)
{
    EnlaceDde enlace;
    enlace.aplicacion_ = aplicacion;
    enlace.fijaTiempoMaximo(tiempoMaximo);
    return enlace.envia(activaLinea(), true, nullptr);
}

} // namespace dde
