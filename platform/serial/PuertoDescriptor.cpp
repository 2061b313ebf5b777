#include "platform/serial/PuertoDescriptor.h"

#include "platform/serial/RegistroPuertos.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serie {

namespace {

speed_t velocidad(int baudios)
{
    switch (baudios) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Raw 8-bit characters with the settings' parity, data and stop bits; the
// speed when it is a standard one.
void ajusta(int fd, const Ajustes &a)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= a.bits == 5 ? CS5 : a.bits == 6 ? CS6 : a.bits == 7 ? CS7 : CS8;
    if (a.paridad == 'E' || a.paridad == 'O')
        t.c_cflag |= PARENB | (a.paridad == 'O' ? PARODD : 0);
    if (a.bitsParada != QLatin1String("1"))
        t.c_cflag |= CSTOPB;
    if (const speed_t v = velocidad(a.baudios); v != B0)
        ::cfsetspeed(&t, v);
    ::tcsetattr(fd, TCSANOW, &t);
}

} // namespace

PuertoDescriptor::PuertoDescriptor(QString dispositivo, QObject *parent)
    : Puerto(parent), dispositivo_(std::move(dispositivo))
{
}

PuertoDescriptor::~PuertoDescriptor() { cierra(); }

bool PuertoDescriptor::abre(const Ajustes &ajustes, QString *error)
{
    cierra();
    if (dispositivo_.isEmpty()) {
        if (error)
            *error = QStringLiteral("el puerto no tiene dispositivo");
        return false;
    }
    const int fd = ::open(QFile::encodeName(dispositivo_).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ajusta(fd, ajustes);
    fd_ = fd;
    RegistroPuertos::marcaEnUso(dispositivo_, true);
    return true;
}

void PuertoDescriptor::cierra()
{
    const int fd = fd_.exchange(-1);
    if (fd < 0)
        return;
    ::close(fd);
    RegistroPuertos::marcaEnUso(dispositivo_, false);
}

bool PuertoDescriptor::escribe(const QByteArray &bytes)
{
    const int fd = fd_;
    if (fd < 0)
        return false;
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        hecho += n;
    }
    return true;
}

QByteArray PuertoDescriptor::lee()
{
    QByteArray r;
    const int fd = fd_;
    if (fd < 0)
        return r;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        r.append(buf, qsizetype(n));
    }
    return r;
}

bool PuertoDescriptor::ponLinea(int linea, bool alto)
{
    const int fd = fd_;
    if (fd < 0)
        return false;
    return ::ioctl(fd, alto ? TIOCMBIS : TIOCMBIC, &linea) == 0;
}

bool PuertoDescriptor::ponDtr(bool alto) { return ponLinea(TIOCM_DTR, alto); }
bool PuertoDescriptor::ponRts(bool alto) { return ponLinea(TIOCM_RTS, alto); }

} // namespace serie
