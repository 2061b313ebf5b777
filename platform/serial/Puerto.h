#pragma once
// A serial port as the rig link uses it: opened with a settings text such as
// "9600,N,8,1" and a handshaking number, written to, read in whole, with the
// DTR and RTS lines set by the program. `datos` is raised when bytes arrive,
// `perdido` when the device fails while open (a USB adapter unplugged).
//
// The Qt Serial Port implementation is PuertoQt; tests use PuertoFalso.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace serie {

// Handshaking as the rig table stores it: 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both.
enum class Control { Ninguno = 0, XonXoff = 1, RtsCts = 2, Ambos = 3 };

struct Ajustes {
    int baudios = 9600;
    char paridad = 'N';       // E, M, N, O, S
    int bits = 8;             // 4 .. 8
    QString bitsParada = QStringLiteral("1");   // "1", "1.5", "2"
    Control control = Control::Ninguno;

    // "9600,N,8,1": baud rate, parity letter, data bits, stop bits. nullopt
    // when a part is missing or not one of the values a port takes.
    static std::optional<Ajustes> lee(const QString &texto, int control = 0);

    // Bits on the line for each character: start, data, parity, stop.
    double bitsPorCaracter() const;
};

// The two modem lines a program drives on a port. Opening a port raises both
// on Linux (and on many drivers elsewhere): whatever is wired to them, a
// push-to-talk or a CW key, is keyed until the program sets them.
struct Lineas {
    bool dtr = false;
    bool rts = false;
};

class Puerto : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Puerto() override = default;

    // Opens the port; false with a reason in `error` when it cannot be opened
    // or refuses the settings (then it stays closed).
    virtual bool abre(const Ajustes &ajustes, QString *error) = 0;
    // Opens the port and, before anything else, sets every line as `lineas`
    // asks: first the lines that go low, then those that go high. The one way
    // the program opens a port, so that no line stays up that nobody asked
    // for. A device without modem lines (a pty) refuses the settings; that is
    // no failure of the open.
    bool abreConLineas(const Ajustes &ajustes, Lineas lineas, QString *error);
    virtual void cierra() = 0;
    virtual bool abierto() const = 0;
    // Writes the bytes; false when the port is closed or the write failed.
    virtual bool escribe(const QByteArray &bytes) = 0;
    // Everything waiting in the input.
    virtual QByteArray lee() = 0;
    // Line changes; a device without modem lines (a pty) refuses them: the
    // refusal is given back as false, never as a failure of the link.
    virtual bool ponDtr(bool alto) = 0;
    virtual bool ponRts(bool alto) = 0;

signals:
    void datos();
    // The device failed while open (gone, or every read and write refused):
    // the port is already closed and released when this is raised; `motivo`
    // is the system's reason.
    void perdido(const QString &motivo);
};

} // namespace serie
