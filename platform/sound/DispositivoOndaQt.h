#pragma once
// The wave device on the sound card: plays go to one output stream
// (SalidaTarjeta: QAudioSink written to from memory, or the stand-in the card
// source hands in), kept open a moment after a play so that the next one
// follows without the server's start-up delay; QAudioSource records into a
// temporary file. With no card (or one that refuses the format) a play ends
// at once with a failure.

#include "platform/sound/DispositivoOnda.h"

#include <QTemporaryFile>
#include <QTimer>

#include <memory>

class QAudioSource;

namespace sonido {

class SalidaTarjeta;

class DispositivoOndaQt : public DispositivoOnda {
    Q_OBJECT
public:
    explicit DispositivoOndaQt(QObject *parent = nullptr);
    ~DispositivoOndaQt() override;

protected:
    void salida(const OndaPcm &onda, qint64 desdeMs) override;
    void paraSalida() override;
    qint64 transcurridoSalida() const override;
    bool entrada(const FormatoPcm &formato) override;
    QByteArray paraEntrada() override;
    qint64 capturado() const override;
    void difiere(std::function<void()> f) override;

private:
    void sueltaSalida();

    std::unique_ptr<SalidaTarjeta> salida_;
    FormatoPcm formatoSalida_;
    bool sonando_ = false;        // a play is under way on salida_
    qint64 inicioSalida_ = 0;     // salida_->tomados() when it began
    QTimer cierreSalida_;         // closes the stream once no play follows
    std::unique_ptr<QAudioSource> fuente_;
    std::unique_ptr<QTemporaryFile> grabacion_;
};

} // namespace sonido
