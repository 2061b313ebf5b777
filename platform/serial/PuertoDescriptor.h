#pragma once
// A port on the device's own descriptor, for a program that keys its lines
// from a thread of its own (the CW keyer): ponDtr and ponRts touch nothing but
// the descriptor (ioctl TIOCMBIS / TIOCMBIC), so they may be called from any
// thread while the port is open. Bytes are written and read without
// notice: `datos` and `perdido` are never raised. The settings are applied
// where the device takes them (a pty has no line speed to set).

#include "platform/serial/Puerto.h"

#include <atomic>

namespace serie {

class PuertoDescriptor : public Puerto {
    Q_OBJECT
public:
    explicit PuertoDescriptor(QString dispositivo, QObject *parent = nullptr);
    ~PuertoDescriptor() override;

    bool abre(const Ajustes &ajustes, QString *error) override;
    void cierra() override;
    bool abierto() const override { return fd_ >= 0; }
    bool escribe(const QByteArray &bytes) override;
    QByteArray lee() override;
    bool ponDtr(bool alto) override;
    bool ponRts(bool alto) override;

private:
    bool ponLinea(int linea, bool alto);

    QString dispositivo_;
    std::atomic<int> fd_{-1};
};

} // namespace serie
