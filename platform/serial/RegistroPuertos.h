#pragma once
// COM1 .. COM16 as the operator knows them, mapped to this machine's devices.
//
// The map lives in the data folder's "PuertosCom.txt", one "COMn=/dev/..." a
// line ("#" starts a comment). A port the file does not name is the serial
// port of the same number: COMn is /dev/ttyS(n-1).
//
// The probe tells "Libre", "En Uso" or "No Hay" without opening the device:
// on Linux an open raises DTR and RTS, which may key a transmitter. Only a
// serial line can be "Libre": a character device of a serial or pty-slave
// driver (the kernel's tty driver table), with a UART behind it where the
// kernel tells its type, that the operator's user may read and write; a
// folder, /dev/null or any other file is "No Hay". A line is "En Uso" while
// this program holds it, or another program does: a descriptor open on the
// device, a lock file for it (named after the path the map gives or the
// device a link there leads to), or a file lock on the device.

#include "platform/serial/ControladoresTty.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace serie {

// Where the kernel tells what a device is: its tty driver table, and the
// folder of the character devices' attributes ("<major>:<minor>/type", 0 for
// a serial port without a UART).
struct SistemaTty {
    QString controladores = QStringLiteral("/proc/tty/drivers");
    QString atributos = QStringLiteral("/sys/dev/char");
    // The processes: "<pid>/fd/" of each (a descriptor of another user's
    // process cannot be read), and "locks", the table of file locks.
    QString procesos = QStringLiteral("/proc");
};

class RegistroPuertos {
public:
    static constexpr int kPuertos = 16;
    static inline const QString kFichero = QStringLiteral("PuertosCom.txt");

    RegistroPuertos() = default;
    // Reads "PuertosCom.txt" of `carpetaDatos`; a missing file leaves the
    // defaults. `bloqueos`: folders of the lock files other programs leave
    // ("LCK..ttyS0").
    explicit RegistroPuertos(const QString &carpetaDatos,
                             QStringList bloqueos = {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")},
                             SistemaTty sistema = {});

    // The device of COMn (1 .. 16); empty for any other number.
    QString dispositivo(int numero) const;
    void asigna(int numero, const QString &dispositivo);

    // "Libre", "En Uso" or "No Hay" for COMn.
    QString estado(int numero) const;

    // Devices this program holds open (PuertoQt keeps it current): the probe
    // counts them as taken. A device is unmarked by the path it was marked
    // with, also once that path no longer leads anywhere (a USB adapter
    // pulled out), so that the same path plugged in again reads "Libre".
    static void marcaEnUso(const QString &dispositivo, bool enUso);

private:
    bool esLineaSerie(const QString &dispositivo) const;
    // Another process has the device open or holds a file lock on it.
    bool tomadoPorOtro(const QString &dispositivo) const;

    QHash<int, QString> mapa_;
    QStringList bloqueos_{QStringLiteral("/run/lock"), QStringLiteral("/var/lock")};
    SistemaTty sistema_;
    mutable std::optional<ControladoresTty> controladores_;   // read at the first probe
};

} // namespace serie
