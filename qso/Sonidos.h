#pragma once
// The stored sounds of the cluster client's database AdmClusvar.Mdb (table
// Sonidos: Sonido the name, Fichero the wave file) and the alert a spot's
// band raises.

#include <QString>
#include <QStringList>

namespace qso {

// Deletes `destino` (a failure is ignored); an empty name ends there.
// Otherwise writes the bytes of the sound named `nombre` of `rutaBase` to
// `destino` in chunks of 30000 bytes; no such sound writes no file. Throws
// db::Error when the database cannot be read.
void ExtraeSonido(const QString &rutaBase, const QString &nombre, const QString &destino);

enum class EstadoBanda { Nuevo, Trabajado, Confirmado };

// A spot's band against the band lists of the last statistics views: found
// among the confirmed bands wins, then among the worked ones, else new. The
// compare is exact, so an empty band meets the empty slots.
EstadoBanda EstadoBandaSpot(const QStringList &trabajadas, const QStringList &confirmadas, const QString &banda);

// The stored sound of an alert: "Nuevo", "Trabaja", or "" for none.
QString SonidoDeEstado(EstadoBanda estado);

} // namespace qso
