#include "tools/simrig/SimuladorRig.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace simrig {

namespace {

// Five CI-V frequency bytes: BCD, least significant first.
QByteArray bcdIcom(qint64 hz)
{
    QByteArray r;
    for (int i = 0; i < 5; ++i) {
        const int dos = int(hz % 100);
        r.append(char(((dos / 10) << 4) | (dos % 10)));
        hz /= 100;
    }
    return r;
}

qint64 deBcdIcom(const QByteArray &d)
{
    qint64 hz = 0;
    for (int i = d.size() - 1; i >= 0; --i) {
        const auto b = quint8(d[i]);
        hz = hz * 100 + (b >> 4) * 10 + (b & 15);
    }
    return hz;
}

// Four packed-BCD bytes of tens of hertz, most significant first.
QByteArray bcdDecenas(qint64 hz)
{
    qint64 d = hz / 10;
    QByteArray r(4, 0);
    for (int i = 3; i >= 0; --i) {
        const int dos = int(d % 100);
        r[i] = char(((dos / 10) << 4) | (dos % 10));
        d /= 100;
    }
    return r;
}

qint64 deBcdDecenas(const QByteArray &b)
{
    qint64 d = 0;
    for (char c : b)
        d = d * 100 + (quint8(c) >> 4) * 10 + (quint8(c) & 15);
    return d * 10;
}

} // namespace

SimuladorRig::SimuladorRig(Modelo modelo, QObject *parent) : QObject(parent), modelo_(modelo)
{
    if (modelo == Modelo::Kenwood)
        modo = 2;
    else if (modelo == Modelo::Ft920)
        modo = 0x40;
    maestro_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro_ < 0)
        return;
    if (grantpt(maestro_) != 0 || unlockpt(maestro_) != 0) {
        ::close(maestro_);
        maestro_ = -1;
        return;
    }
    esclavo_ = QString::fromLocal8Bit(ptsname(maestro_));
    // Raw on both sides from the start: no echo, no line editing.
    termios t{};
    if (tcgetattr(maestro_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(maestro_, TCSANOW, &t);
    }
    fcntl(maestro_, F_SETFL, fcntl(maestro_, F_GETFL) | O_NONBLOCK);
    notificador_ = new QSocketNotifier(maestro_, QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &SimuladorRig::lee);
}

SimuladorRig::~SimuladorRig()
{
    delete notificador_;
    if (maestro_ >= 0)
        ::close(maestro_);
}

void SimuladorRig::lee()
{
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(maestro_, buf, sizeof buf);
        if (n <= 0)
            break;
        entrada_.append(buf, int(n));
    }
    procesa();
}

void SimuladorRig::procesa()
{
    for (;;) {
        if (modelo_ == Modelo::Icom) {
            const int fin = entrada_.indexOf('\xFD');
            if (fin < 0)
                return;
            const QByteArray t = entrada_.left(fin + 1);
            entrada_.remove(0, fin + 1);
            icom(t);
        } else if (modelo_ == Modelo::Kenwood) {
            const int fin = entrada_.indexOf(';');
            if (fin < 0)
                return;
            const QByteArray o = entrada_.left(fin + 1);
            entrada_.remove(0, fin + 1);
            kenwood(o);
        } else {
            if (entrada_.size() < 5)
                return;
            const QByteArray b = entrada_.left(5);
            entrada_.remove(0, 5);
            if (modelo_ == Modelo::Ft817)
                ft817(b);
            else if (modelo_ == Modelo::Ft767)
                ft767(b);
            else
                ft1000(b);
        }
    }
}

void SimuladorRig::escribe(const QByteArray &r)
{
    if (maestro_ >= 0 && !r.isEmpty())
        (void)!::write(maestro_, r.constData(), size_t(r.size()));
}

void SimuladorRig::responde(const QByteArray &r)
{
    if (silencioso || r.isEmpty())
        return;
    const QByteArray todo = ruido + r;
    ruido.clear();
    auto envia = [this, todo] {
        if (trocea && todo.size() > 1) {
            const int mitad = int(todo.size() / 2);
            escribe(todo.left(mitad));
            QTimer::singleShot(30, this, [this, resto = todo.mid(mitad)] { escribe(resto); });
        } else {
            escribe(todo);
        }
    };
    if (retrasoMs > 0)
        QTimer::singleShot(retrasoMs, this, envia);
    else
        envia();
}

void SimuladorRig::giraDial(qint64 hz)
{
    frecuencia[vfo] = hz;
    if (silencioso)
        return;
    if (modelo_ == Modelo::Icom && transceive)
        escribe(QByteArray("\xFE\xFE\x00", 3) + char(direccion) + '\x00' + bcdIcom(hz) + '\xFD');
    else if (modelo_ == Modelo::Kenwood && informacionAuto)
        escribe(informacionKenwood());
}

void SimuladorRig::cambiaModo(int m)
{
    modo = m;
    if (!silencioso && modelo_ == Modelo::Icom && transceive)
        escribe(QByteArray("\xFE\xFE\x00", 3) + char(direccion) + '\x01' + char(m) + '\x01' + '\xFD');
}

// ---------------------------------------------------------------- ICOM

void SimuladorRig::icom(const QByteArray &t)
{
    if (silencioso)
        return;
    escribe(t);   // the bus gives every frame back to its sender
    if (t.size() < 6 || quint8(t[0]) != 0xFE || quint8(t[1]) != 0xFE || quint8(t[2]) != direccion)
        return;
    const char desde = t[3];
    const auto cmd = quint8(t[4]);
    const QByteArray datos = t.mid(5, t.size() - 6);
    const QByteArray cabeza = QByteArray("\xFE\xFE", 2) + desde + char(direccion);
    const QByteArray ok = cabeza + "\xFB\xFD";
    const QByteArray ng = cabeza + "\xFA\xFD";
    ++recibidos;
    if (rechazados.contains(int(cmd))) {
        responde(ng);
        return;
    }
    switch (cmd) {
    case 0x02:
        responde(cabeza + '\x02' + bcdIcom(30000) + '\x2D' + bcdIcom(470000000) + '\xFD');
        break;
    case 0x03:
        responde(cabeza + '\x03' + bcdIcom(frecuencia[vfo]) + '\xFD');
        break;
    case 0x04:
        responde(cabeza + '\x04' + char(modo) + '\x01' + '\xFD');
        break;
    case 0x05: {
        const qint64 hz = deBcdIcom(datos);
        if (datos.size() != 5 || hz < 30000 || hz > 470000000) {
            responde(ng);
        } else {
            frecuencia[vfo] = hz;
            responde(ok);
        }
        break;
    }
    case 0x06: {
        const int m = datos.isEmpty() ? -1 : quint8(datos[0]);
        if (m < 0 || m > 8 || m == 6) {
            responde(ng);
        } else {
            modo = m;
            responde(ok);
        }
        break;
    }
    case 0x07:
        if (datos.size() == 1 && (datos[0] == 0 || datos[0] == 1)) {
            vfo = datos[0];
            responde(ok);
        } else {
            responde(ng);
        }
        break;
    default:
        responde(ng);
        break;
    }
}

// ---------------------------------------------------------------- KENWOOD

QByteArray SimuladorRig::informacionKenwood() const
{
    // IF, frequency (11), step (5), RIT (5), RIT, XIT, bank, channel (2),
    // RX/TX, mode, FR, scan, split, tone, tone number (2), shift, ";".
    return "IF" + QByteArray::number(frecuencia[vfo]).rightJustified(11, '0') + "00000" + "+0000" + "000" + "00" + "0"
        + QByteArray::number(modo) + QByteArray::number(vfo) + "000" + "00" + "0" + ";";
}

void SimuladorRig::kenwood(const QByteArray &o)
{
    if (silencioso)
        return;
    const QByteArray c = o.left(2);
    const QByteArray p = o.mid(2, o.size() - 3);
    auto digitos = [](const QByteArray &s) {
        if (s.isEmpty())
            return false;
        for (char x : s)
            if (x < '0' || x > '9')
                return false;
        return true;
    };
    ++recibidos;
    if ((c == "FA" || c == "FB") && p.isEmpty()) {
        responde(c + QByteArray::number(frecuencia[c == "FB"]).rightJustified(11, '0') + ';');
    } else if ((c == "FA" || c == "FB") && p.size() == 11 && digitos(p)) {
        frecuencia[c == "FB"] = p.toLongLong();
        if (informacionAuto)
            responde(informacionKenwood());
    } else if (rechazadasKenwood.contains(c)) {
        responde("?;");
    } else if (c == "IF" && p.isEmpty()) {
        responde(informacionKenwood());
    } else if (c == "MD" && p.isEmpty()) {
        responde("MD" + QByteArray::number(modo) + ';');
    } else if (c == "MD" && p.size() == 1 && p[0] >= '1' && p[0] <= '9' && p[0] != '8') {
        modo = p[0] - '0';
    } else if ((c == "FR" || c == "FT") && (p == "0" || p == "1")) {
        if (c == "FR")
            vfo = p[0] - '0';
    } else if (c == "AI" && (p == "0" || p == "1")) {
        informacionAuto = p == "1";
    } else {
        --recibidos;
        responde("?;");
    }
}

// ---------------------------------------------------------------- FT-817

void SimuladorRig::ft817(const QByteArray &b)
{
    if (silencioso)
        return;
    ++recibidos;
    switch (quint8(b[4])) {
    case 0x01:
        frecuencia[vfo] = deBcdDecenas(b.left(4));
        break;
    case 0x03:
        responde(bcdDecenas(frecuencia[vfo]) + char(modo));
        break;
    case 0x07:
        modo = quint8(b[0]);
        break;
    case 0x81:
        vfo = 1 - vfo;
        break;
    default:
        --recibidos;
        break;
    }
}

// ---------------------------------------------------------------- FT-767GX

QByteArray SimuladorRig::estadoFt767() const
{
    // Built in reading order (byte 1 first), sent in reverse.
    QByteArray l(86, 0);
    l[0] = char(vfo ? 0x10 : 0x00);
    l[6] = char(modo);
    const QByteArray a = bcdDecenas(frecuencia[0]), b = bcdDecenas(frecuencia[1]);
    for (int i = 0; i < 4; ++i) {
        l[14 + i] = a[i];
        l[20 + i] = b[i];
    }
    QByteArray r;
    for (int i = 85; i >= 0; --i)
        r.append(l[i]);
    return r;
}

void SimuladorRig::ft767(const QByteArray &b)
{
    if (silencioso)
        return;
    const auto op = quint8(b[4]);
    if (op == 0x0B) {   // ACK: now the answer to the block echoed before
        if (pendienteFt767_.isEmpty())
            return;
        const auto antes = quint8(pendienteFt767_[4]);
        pendienteFt767_.clear();
        ++recibidos;
        responde(antes == 0x00 || antes == 0x01 ? estadoFt767() : QByteArray(5, 0));
        return;
    }
    switch (op) {
    case 0x08:
        {
        QByteArray d;
        for (int i = 3; i >= 0; --i)
            d.append(b[i]);
        frecuencia[vfo] = deBcdDecenas(d);
    }
        break;
    case 0x09:
        vfo = quint8(b[3]) ? 1 : 0;
        break;
    case 0x0A:
        modo = quint8(b[3]) & 7;
        break;
    default:
        break;
    }
    pendienteFt767_ = b;
    responde(b);   // the echo
}

// ---------------------------------------------------------------- FT-1000MP MARK V, FT-920, FT-1000

QByteArray SimuladorRig::registroVfo(int n) const
{
    const int m = n == 0 ? modo : modoVfoB;
    auto bytes = [](quint32 v, QByteArray &r, int desde, int cuantos) {
        for (int i = 0; i < cuantos; ++i)
            r[desde + i] = char(v >> (8 * (cuantos - 1 - i)));
    };
    QByteArray r;
    switch (modelo_) {
    case Modelo::Ft1000MarkV:
        r = QByteArray(16, 0);
        bytes(quint32(frecuencia[n] * 16 / 10), r, 1, 4);
        r[7] = char(m);
        break;
    case Modelo::Ft920:
        r = QByteArray(14, 0);
        bytes(quint32(frecuencia[n]), r, 1, 4);
        r[7] = char(m);
        break;
    case Modelo::Ft990:
        r = QByteArray(16, 0);
        bytes(quint32(frecuencia[n] / 10), r, 1, 3);
        r[7] = char(m);
        break;
    default:
        r = QByteArray(16, 0);
        bytes(quint32(frecuencia[n] / 10), r, 1, 3);
        r[6] = char(m);
        break;
    }
    return r;
}

QByteArray SimuladorRig::banderasYaesu() const
{
    if (modelo_ == Modelo::Ft1000MarkV)
        return QByteArray(1, char(vfo ? 0x10 : 0x00)) + QByteArray(2, 0) + "\x03\x93";
    return QByteArray(1, char(vfo ? 0x02 : 0x00)) + QByteArray(4, 0);
}

void SimuladorRig::ft1000(const QByteArray &b)
{
    if (silencioso)
        return;
    const auto p4 = quint8(b[3]);
    // Four packed-BCD bytes of tens of hertz, least significant first.
    auto frecuenciaBcd = [&b] {
        QByteArray d;
        for (int i = 3; i >= 0; --i)
            d.append(b[i]);
        return deBcdDecenas(d);
    };
    switch (quint8(b[4])) {
    case 0x10:
        if (p4 == 0x03) {
            ++recibidos;
            responde(registroVfo(0) + registroVfo(1));
        }
        break;
    case 0x05:
        if (p4 <= 1) {
            ++recibidos;
            vfo = p4;
        }
        break;
    case 0x0A:
        ++recibidos;
        frecuencia[modelo_ == Modelo::Ft920 ? 0 : vfo] = frecuenciaBcd();
        break;
    case 0x8A:
        if (modelo_ == Modelo::Ft1000MarkV || modelo_ == Modelo::Ft920) {
            ++recibidos;
            frecuencia[1] = frecuenciaBcd();
        }
        break;
    case 0x0C:
        if (modelo_ != Modelo::Ft920 && p4 <= 0x0B) {
            // The chart's codes to the record's: pairs of variants share one.
            static const int registro[] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
            ++recibidos;
            (vfo ? modoVfoB : modo) = registro[p4];
        }
        break;
    case 0xFA:
        if (p4 == 0x00 && (modelo_ == Modelo::Ft1000MarkV || modelo_ == Modelo::Ft990)) {
            ++recibidos;
            responde(banderasYaesu());
        }
        break;
    default:
        break;
    }
}

} // namespace simrig
