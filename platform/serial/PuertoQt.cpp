#include "platform/serial/PuertoQt.h"

#include "platform/serial/RegistroPuertos.h"

#include <QLoggingCategory>
#include <QSerialPort>

Q_LOGGING_CATEGORY(lcSerie, "kz40.serie")

namespace serie {

PuertoQt::PuertoQt(QString dispositivo, QObject *parent)
    : Puerto(parent), dispositivo_(std::move(dispositivo)), puerto_(new QSerialPort(this))
{
    puerto_->setPortName(dispositivo_);
    connect(puerto_, &QSerialPort::readyRead, this, &Puerto::datos);
}

PuertoQt::~PuertoQt() { cierra(); }

bool PuertoQt::abre(const Ajustes &a, QString *error)
{
    cierra();
    QSerialPort::Parity paridad = QSerialPort::NoParity;
    switch (a.paridad) {
    case 'E': paridad = QSerialPort::EvenParity; break;
    case 'O': paridad = QSerialPort::OddParity; break;
    case 'M': paridad = QSerialPort::MarkParity; break;
    case 'S': paridad = QSerialPort::SpaceParity; break;
    default: break;
    }
    QSerialPort::StopBits parada = QSerialPort::OneStop;
    if (a.bitsParada == QLatin1String("2"))
        parada = QSerialPort::TwoStop;
    else if (a.bitsParada == QLatin1String("1.5"))
        parada = QSerialPort::OneAndHalfStop;
    QSerialPort::FlowControl flujo = QSerialPort::NoFlowControl;
    if (a.control == Control::XonXoff)
        flujo = QSerialPort::SoftwareControl;
    else if (a.control == Control::RtsCts || a.control == Control::Ambos)
        flujo = QSerialPort::HardwareControl;   // Qt takes one handshake at a time

    if (!puerto_->open(QIODevice::ReadWrite)) {
        if (error)
            *error = puerto_->errorString();
        return false;
    }
    const bool ok = puerto_->setBaudRate(a.baudios) && puerto_->setParity(paridad)
        && puerto_->setDataBits(QSerialPort::DataBits(a.bits)) && puerto_->setStopBits(parada)
        && puerto_->setFlowControl(flujo);
    if (!ok) {
        // A pty takes no line settings; anything else that refuses them is unusable.
        if (puerto_->error() != QSerialPort::UnsupportedOperationError) {
            if (error)
                *error = puerto_->errorString();
            puerto_->close();
            return false;
        }
        qCInfo(lcSerie) << dispositivo_ << "no admite los ajustes de línea:" << puerto_->errorString();
        puerto_->clearError();
    }
    RegistroPuertos::marcaEnUso(dispositivo_, true);
    return true;
}

void PuertoQt::cierra()
{
    if (puerto_->isOpen()) {
        puerto_->close();
        RegistroPuertos::marcaEnUso(dispositivo_, false);
    }
}

bool PuertoQt::abierto() const { return puerto_->isOpen(); }

bool PuertoQt::escribe(const QByteArray &bytes)
{
    if (!puerto_->isOpen())
        return false;
    return puerto_->write(bytes) == bytes.size();
}

QByteArray PuertoQt::lee() { return puerto_->isOpen() ? puerto_->readAll() : QByteArray(); }

bool PuertoQt::ponDtr(bool alto)
{
    if (puerto_->setDataTerminalReady(alto))
        return true;
    qCInfo(lcSerie) << dispositivo_ << "no admite la línea DTR:" << puerto_->errorString();
    puerto_->clearError();
    return false;
}

bool PuertoQt::ponRts(bool alto)
{
    if (puerto_->setRequestToSend(alto))
        return true;
    qCInfo(lcSerie) << dispositivo_ << "no admite la línea RTS:" << puerto_->errorString();
    puerto_->clearError();
    return false;
}

} // namespace serie
