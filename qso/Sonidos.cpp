#include "qso/Sonidos.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>

namespace qso {

void ExtraeSonido(const QString &rutaBase, const QString &nombre, const QString &destino)
{
    QFile::remove(destino);
    if (nombre.isEmpty())
        return;
    db::Database base = db::Database::open(rutaBase, db::OpenMode::ReadOnly);
    db::Recordset r = base.openSnapshot(QStringLiteral("SELECT Fichero FROM Sonidos WHERE Sonido = ?"), {nombre});
    if (r.eof())
        return;
    QFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        return;
    const qint64 total = r.fieldSize(QStringLiteral("Fichero"));
    constexpr int kTrozo = 30000;
    for (qint64 desde = 0; desde < total; desde += kTrozo)
        salida.write(r.getChunk(QStringLiteral("Fichero"), desde, int(qMin<qint64>(kTrozo, total - desde))));
}

EstadoBanda EstadoBandaSpot(const QStringList &trabajadas, const QStringList &confirmadas, const QString &banda)
{
    if (confirmadas.contains(banda))
        return EstadoBanda::Confirmado;
    if (trabajadas.contains(banda))
        return EstadoBanda::Trabajado;
    return EstadoBanda::Nuevo;
}

QString SonidoDeEstado(EstadoBanda estado)
{
    switch (estado) {
    case EstadoBanda::Nuevo: return QStringLiteral("Nuevo");
    case EstadoBanda::Trabajado: return QStringLiteral("Trabaja");
    case EstadoBanda::Confirmado: return {};
    }
    return {};
}

} // namespace qso
