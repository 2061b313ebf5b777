#include "cluster/Locucion.h"

#include "qso/Sonidos.h"

#include "platform/db/Error.h"
#include "platform/sound/Reproductor.h"

#include <QFile>

namespace cluster {

namespace {

// A spelling in progress anywhere in the program.
bool g_locutando = false;

QString nombreSonido(QChar c)
{
    if (c == QLatin1Char('/'))
        return QStringLiteral("Barra");
    if (c == QLatin1Char('.'))
        return QStringLiteral("Punto");
    return QString(c);
}

} // namespace

QStringList SonidosLocucion(const QString &indicativo, const QString &frecuencia)
{
    QStringList s;
    for (QChar c : indicativo)
        s.append(c == QLatin1Char('.') ? QString(c) : nombreSonido(c));
    s.append(QStringLiteral("Espacio"));
    for (QChar c : frecuencia)
        s.append(c == QLatin1Char('/') ? QString(c) : nombreSonido(c));
    return s;
}

LocutorSonidos::LocutorSonidos(QString rutaBase, QString wav, sonido::Reproductor &reproductor)
    : rutaBase_(std::move(rutaBase)), wav_(std::move(wav)), reproductor_(reproductor)
{
}

bool LocutorSonidos::locuta(const QStringList &sonidos)
{
    if (g_locutando)
        return false;
    g_locutando = true;
    for (const QString &nombre : sonidos) {
        try {
            qso::ExtraeSonido(rutaBase_, nombre, wav_);
        } catch (const db::Error &) {
            QFile::remove(wav_);
        }
        reproductor_.reproduce(wav_);
    }
    QFile::remove(wav_);
    g_locutando = false;
    return true;
}

bool LocutaIndicativo(Locutor &locutor, const QString &indicativo, const QString &frecuencia)
{
    return locutor.locuta(SonidosLocucion(indicativo, frecuencia));
}

} // namespace cluster
