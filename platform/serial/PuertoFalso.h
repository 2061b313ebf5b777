#pragma once
// A port for tests: records what is written and every line change, and hands
// in bytes a test injects as if they had arrived. Opening it raises DTR and
// RTS as Linux does (not a change the program made: `lineas` keeps only
// those).

#include "platform/serial/Puerto.h"

#include <QList>

namespace serie {

class PuertoFalso : public Puerto {
    Q_OBJECT
public:
    using Puerto::Puerto;

    bool abre(const Ajustes &ajustes, QString *error) override;
    void cierra() override;
    bool abierto() const override { return abierto_; }
    bool escribe(const QByteArray &bytes) override;
    QByteArray lee() override;
    bool ponDtr(bool alto) override;
    bool ponRts(bool alto) override;

    // Bytes arriving from the device: queued and announced with `datos`.
    void recibe(const QByteArray &bytes);
    // The device fails while open (the cable pulled): closed, then `perdido`.
    void pierde(const QString &motivo);

    // ---- what a test sets and reads
    QString fallo;                 // non-empty: abre() fails with this reason
    bool sinLineas = false;        // the device refuses line changes (like a pty)
    Ajustes ajustes;               // the settings of the last open
    QList<QByteArray> escritos;    // each write, in order
    QList<QString> lineas;         // "DTR=1", "RTS=0" ... in order
    bool dtr = false, rts = false; // the lines now
    // What happened, in order: "abre", "DTR=1", "escribe", "cierra" ...
    QList<QString> historia;
    QByteArray entrada;

private:
    bool abierto_ = false;
};

} // namespace serie
