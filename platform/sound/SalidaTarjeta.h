#pragma once
// The sound card's output as the wave device plays on it: one stream of one
// PCM format, to which the samples of each play are added. The device keeps
// it open from one play to the next, so that a sound that follows another at
// once is heard where that one ended: a stream opened anew is heard only
// once the sound server has taken it up (on a PulseAudio null sink about
// 1.7 s later), which, with a stream for each letter of a spelled call, left
// that silence after every letter.

#include "platform/sound/OndaPcm.h"

#include <QByteArray>
#include <QObject>

namespace sonido {

class SalidaTarjeta : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SalidaTarjeta() override;

    // Opens the stream; false when there is no card or it refuses `formato`.
    virtual bool abre(const FormatoPcm &formato) = 0;
    // `muestras` are played after whatever is still to be played.
    virtual void anade(const QByteArray &muestras) = 0;
    // Silences the stream at once and closes it; nothing more is told.
    virtual void para() = 0;
    // Bytes the card has taken since the stream was opened.
    virtual qint64 tomados() const = 0;

signals:
    // Everything added has been played.
    void seca();
    // The card stopped the stream with an error.
    void fallo();
};

} // namespace sonido
