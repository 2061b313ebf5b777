#pragma once
// Wave files of linear PCM: the RIFF reader and writer of the sound device.
// The reader walks the chunks, takes "fmt " and "data" wherever they stand,
// skips any other chunk (with its pad byte) and refuses what is not 8- or
// 16-bit PCM of one or two channels.

#include <QByteArray>
#include <QString>

#include <optional>

namespace sonido {

struct FormatoPcm {
    int canales = 1;
    int muestreo = 22050;   // samples per second
    int bits = 16;          // 8 or 16
    int bloque() const { return canales * bits / 8; }
    bool operator==(const FormatoPcm &) const = default;
};

struct OndaPcm {
    FormatoPcm formato;
    QByteArray datos;   // whole sample blocks
    // Length of the sound in milliseconds, rounded down.
    qint64 duracionMs() const;
};

// The sound of a wave file's bytes; nullopt with the reason in `error`.
std::optional<OndaPcm> LeeOnda(const QByteArray &bytes, QString *error = nullptr);
std::optional<OndaPcm> LeeFicheroOnda(const QString &fichero, QString *error = nullptr);
// The bytes of a canonical wave file (RIFF, "fmt " of 16 bytes, "data").
QByteArray EscribeOnda(const OndaPcm &onda);

} // namespace sonido
