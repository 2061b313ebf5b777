#pragma once
// Which character devices are serial lines, as the kernel's table of tty
// drivers (/proc/tty/drivers) tells: one line a driver, its name, the path
// of its devices, its major number, its minor range ("64", "0-1048575") and
// its type ("serial", "pty:slave", "system:/dev/tty", "console" ...). The
// serial drivers (a UART, a USB adapter) and the pseudo-terminal slaves are
// lines a rig, a keyer or a push-to-talk can be put on; the consoles, the
// controlling terminal and the pty masters are not.

#include <QString>

#include <vector>

namespace serie {

class ControladoresTty {
public:
    // The table of `texto`; a line it cannot read is left out.
    static ControladoresTty lee(const QString &texto);
    // The table in `fichero`; an unreadable one gives a table not read.
    static ControladoresTty delFichero(const QString &fichero);

    // False when the table could not be read (no /proc): nothing can be told.
    bool leida() const { return leida_; }
    bool esLineaSerie(unsigned mayor, unsigned menor) const;

private:
    struct Rango {
        unsigned mayor, desde, hasta;
    };
    std::vector<Rango> lineas_;
    bool leida_ = false;
};

} // namespace serie
