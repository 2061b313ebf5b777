#pragma once
// The wave device on the sound card: QAudioSink plays from memory,
// QAudioSource records into a temporary file. With no card (or one that
// refuses the format) a play ends at once with a failure.

#include "platform/sound/DispositivoOnda.h"

#include <QBuffer>
#include <QTemporaryFile>

#include <memory>

class QAudioSink;
class QAudioSource;

namespace sonido {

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
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QAudioSource> fuente_;
    QBuffer buffer_;
    QByteArray datosSalida_;
    std::unique_ptr<QTemporaryFile> grabacion_;
};

} // namespace sonido
