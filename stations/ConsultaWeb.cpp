#include "stations/ConsultaWeb.h"

#include "callsigns/CaracteresIndicativo.h"

#include "platform/db/Database.h"
#include "platform/db/Texto.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace stations {

ServidorWeb ServidorWeb::desdeTexto(const QString &texto)
{
    static const QRegularExpression forma(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    ServidorWeb s;
    s.host = m.captured(1);
    if (m.hasCaptured(2)) {
        const int puerto = m.captured(2).toInt();
        if (puerto < 1 || puerto > 65535)
            return {};
        s.puerto = quint16(puerto);
    }
    return s;
}

QString LeeServidorConsultaWeb(db::Database &libro)
{
    if (!libro.hasField(QStringLiteral("Control"), QStringLiteral("ServidorConsultaWeb")))
        return {};
    const QVariant v = libro.scalar(QStringLiteral("SELECT \"ServidorConsultaWeb\" FROM \"Control\" LIMIT 1"));
    return db::isNull(v) ? QString() : v.toString().trimmed();
}

bool IndicativoValidoWeb(const QString &indicativo)
{
    return std::all_of(indicativo.begin(), indicativo.end(), callsigns::EsCaracterDeIndicativo);
}

QByteArray PeticionWeb(const ServidorWeb &servidor, const QString &indicativo)
{
    QByteArray direccion = "http://" + servidor.host.toLatin1();
    if (servidor.puerto != 80)
        direccion += ':' + QByteArray::number(servidor.puerto);
    // "/" is encoded too: "EA1XX/P" is one path segment.
    direccion += "/detail/" + QUrl::toPercentEncoding(indicativo);
    return "GET " + direccion + " HTTP/1.0\r\n\r\n";
}

ConsultaWeb::ConsultaWeb(QObject *parent) : QObject(parent)
{
    reloj_.setSingleShot(true);
    connect(&reloj_, &QTimer::timeout, this, [this] { falla(Fallo::TiempoAgotado); });
}

ConsultaWeb::~ConsultaWeb() { suelta(); }

QString ConsultaWeb::pagina() const { return db::fromCp1252(pagina_); }

ConsultaWeb::Inicio ConsultaWeb::inicia(const ServidorWeb &servidor, const QString &indicativo)
{
    if (ocupada())
        return Inicio::Ocupada;
    if (!servidor.valido())
        return Inicio::SinServidor;
    if (!IndicativoValidoWeb(indicativo))
        return Inicio::IndicativoNoValido;
    servidor_ = servidor;
    indicativo_ = indicativo;
    pagina_.clear();
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &ConsultaWeb::conectado);
    connect(socket_, &QTcpSocket::readyRead, this, &ConsultaWeb::datos);
    connect(socket_, &QTcpSocket::disconnected, this, &ConsultaWeb::cerrada);
    connect(socket_, &QTcpSocket::errorOccurred, this, &ConsultaWeb::error);
    reloj_.start(tiempoMaximo_);
    socket_->connectToHost(servidor.host, servidor.puerto);
    return Inicio::Iniciada;
}

void ConsultaWeb::conectado()
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(PeticionWeb(servidor_, indicativo_));
}

void ConsultaWeb::datos()
{
    if (!socket_)
        return;
    pagina_ += socket_->readAll();
    if (pagina_.size() > tamanoMaximo_)
        falla(Fallo::PaginaDemasiadoGrande);
}

void ConsultaWeb::cerrada()
{
    if (!socket_)
        return;
    pagina_ += socket_->readAll();
    if (pagina_.size() > tamanoMaximo_) {
        falla(Fallo::PaginaDemasiadoGrande);
        return;
    }
    const QString ind = indicativo_;
    const QString texto = pagina();
    suelta();
    emit terminada(ind, texto);
}

void ConsultaWeb::error()
{
    // The service ends every reply by closing: that is the normal end,
    // reported by disconnected().
    if (!socket_ || socket_->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    falla(Fallo::Conexion);
}

void ConsultaWeb::falla(Fallo motivo)
{
    if (!socket_)
        return;
    const QString ind = indicativo_;
    suelta();
    emit fallida(ind, motivo);
}

void ConsultaWeb::cancela() { suelta(); }

void ConsultaWeb::suelta()
{
    reloj_.stop();
    if (!socket_)
        return;
    QTcpSocket *s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

} // namespace stations
