/*
 * Brings old contest editions up to the given year. RenuevaEdicionesConcursos lists the contests
 * once, then decides row by row whether to copy, delete, move or leave each, asking the log
 * database whether the edition has QSOs. Writes go through paso, one transaction per contest on
 * the contests database, so a failure undoes that contest alone and is noted in `fallos`. Since
 * each decision reads the table as it then stands, earlier rows influence later ones of the same
 * contest.
 */
#include "contestdefs/RenovacionEdiciones.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestlists/TablasListas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

namespace contestdefs {

namespace {

struct Fila {
    qint64 clave;      // rowid: the walk's stored order
    qint64 numero;
    QString nombre;
    QString edicion;
};

// Runs `trabajo` between begin and commit on `b`. Any exception, even one from the commit, rolls
// back and is thrown on, so the caller still learns of it.
template <typename F>
void paso(db::Database &b, F trabajo)
{
    b.beginTrans();
    try {
        trabajo();
        b.commitTrans();
    } catch (...) {
        b.rollback();
        throw;
    }
}

} // namespace

qint64 CopiaConcursoNuevaEdicion(db::Database &b, qint64 numero, const QString &edicion)
{
    const qint64 nuevo = UltimoConcursoDado(b) + 1;
    QVariantList fila;
    {
        // The inner block closes this recordset before the table is opened again for adding. A
        // missing contest throws here, before anything is written.
        db::Recordset rs = b.openDynaset(QStringLiteral("Concursos"), QStringLiteral("NumeroOrden = ?"), {numero});
        if (rs.eof())
            throw db::Error(db::Error::NoCurrentRecord, QStringLiteral("No existe el concurso %1").arg(numero));
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila << rs.value(i);
    }
    // Fields are addressed by position: 0 holds the number and 2 the edition. The others, dates
    // included, are copied unchanged.
    fila[0] = nuevo;
    fila[2] = edicion;
    db::Recordset rs = b.openTable(QStringLiteral("Concursos"));
    rs.addNew();
    for (int i = 0; i < fila.size(); ++i)
        rs.setValue(i, fila[i]);
    rs.update();
    contestlists::CopiaListasConcurso(b, numero, nuevo);
    // Written in the caller's transaction, so a rollback takes the counter back along with the
    // copied rows.
    b.execute(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = ?"), {nuevo});
    return nuevo;
}

ResultadoRenovacion RenuevaEdicionesConcursos(db::Database &b, db::Database &libro, const QString &anio)
{
    ResultadoRenovacion r;
    std::vector<Fila> filas;
    for (const QVariantList &f :
         b.rows(QStringLiteral("SELECT rowid, NumeroOrden, Concurso, Edicion FROM Concursos ORDER BY rowid")))
        filas.push_back({f[0].toLongLong(), f[1].toLongLong(), f[2].toString(), f[3].toString()});

    const QString siguiente = QString::number(anio.toInt() + 1);
    for (const Fila &leida : filas) {
        // Read the row again: an earlier step may have moved or deleted it.
        const auto actual = b.rows(QStringLiteral("SELECT NumeroOrden, Concurso, Edicion FROM Concursos WHERE rowid = ?"),
                                   {leida.clave});
        if (actual.empty())
            continue;
        const qint64 numero = actual[0][0].toLongLong();
        const QString nombre = actual[0][1].toString();
        const QString edicion = actual[0][2].toString();
        if (nombre.isEmpty() || edicion.isEmpty())
            continue;
        // Editions are compared as text, not as numbers. For 2025, "2024" is handled and "2025" or
        // "2026" skipped; "XII" is skipped too, because X sorts after 2.
        if (nombre.startsWith(QLatin1String("ACT-")) || QString::compare(edicion, anio, Qt::CaseSensitive) >= 0)
            continue;
        const QString quien = nombre + QLatin1Char(' ') + edicion;
        try {
            if (HayQsosConcurso(libro, nombre, edicion)) {
                // With QSOs and a later edition already present, the row stays as it is and enters
                // no result list.
                if (!ExisteEdicionPosterior(b, nombre, edicion)) {
                    paso(b, [&] { CopiaConcursoNuevaEdicion(b, numero, anio); });
                    r.copiados << quien;
                }
            } else if (ExisteConcursoEdicion(b, nombre, anio)) {
                paso(b, [&] {
                    b.execute(QStringLiteral("DELETE FROM Concursos WHERE rowid = ?"), {leida.clave});
                    contestlists::BorraListasConcurso(b, numero);
                });
                r.borrados << quien;
            } else {
                paso(b, [&] {
                    // The dates become the whole year: for 2025, from 2025-01-01 00:00 to
                    // 2026-01-01 00:00, both UTC.
                    b.execute(QStringLiteral("UPDATE Concursos SET Edicion = ?, DesdeDia = ?, HastaDia = ? "
                                             "WHERE rowid = ?"),
                              {anio, QDateTime(QDate(anio.toInt(), 1, 1), QTime(0, 0), Qt::UTC),
                               QDateTime(QDate(siguiente.toInt(), 1, 1), QTime(0, 0), Qt::UTC), leida.clave});
                });
                r.movidos << quien;
            }
        } catch (const db::Error &e) {
            r.fallos << QStringLiteral("%1: %2").arg(quien, e.message());
        }
    }
    return r;
}

} // namespace contestdefs
