#pragma once
// The spoken spot: the callsign letter by letter, the pause word, the
// frequency digit by digit. Each piece is a named sound of the cluster
// client's database AdmClusvar.Mdb (table Sonidos).

#include <QString>
#include <QStringList>

namespace sonido { class Reproductor; }

namespace cluster {

// The names of the sounds that spell `indicativo` and `frecuencia`: each
// character itself, "Barra" for "/", "Espacio" between the two, "Punto"
// for ".".
QStringList SonidosLocucion(const QString &indicativo, const QString &frecuencia);

// Plays a sequence of named sounds and returns when the last has ended.
class Locutor {
public:
    virtual ~Locutor() = default;
    // False when another sequence is still being played (nothing is played then).
    virtual bool locuta(const QStringList &sonidos) = 0;
};

// The stored sounds through a player: each sound is written to `wav`
// ("Sonido.wav") and played synchronously; the file is gone afterwards.
// Every failure is ignored: a sound without a row, or no database at all,
// gives the player's default sound. One sequence at a time across all
// instances, so two spellings never overlap.
class LocutorSonidos : public Locutor {
public:
    LocutorSonidos(QString rutaBase, QString wav, sonido::Reproductor &reproductor);
    bool locuta(const QStringList &sonidos) override;

private:
    QString rutaBase_;
    QString wav_;
    sonido::Reproductor &reproductor_;
};

// LocutaIndicativo.
bool LocutaIndicativo(Locutor &locutor, const QString &indicativo, const QString &frecuencia);

} // namespace cluster
