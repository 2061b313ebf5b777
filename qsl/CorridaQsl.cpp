#include "qsl/CorridaQsl.h"

#include "platform/db/Database.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <vector>

namespace qsl {

bool VerificaQslNoEnviada(db::Database &libro, const QString &indicativo, const QString &banda, const QString &modo)
{
    const QVariant n = libro.scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Indicativo = ? AND "
                                                   "Banda = ? AND Modo = ? AND ") + db::conFecha(QStringLiteral("FechaEnvioQsl")),
                                    {indicativo, banda, modo});
    return n.toLongLong() == 0;
}

ResultadoCorrida recorreQsl(db::Database &libro, db::Recordset &consulta, bool noQslMismaBanda, const QDate &hoy,
                            const SalidaQsl &salida)
{
    ResultadoCorrida r;
    auto falla = [&](const QString &error) {
        libro.rollback();
        r.ok = false;
        r.error = error;
        r.hechos = 0;
        consulta.requery();
        while (!consulta.eof())
            consulta.moveNext();
        return r;
    };
    // The selection is read first: the stamps then go by row id through the
    // book's connection, and the set is not read again between them.
    // A row that cannot be read (a damaged page) is left out and counted.
    std::vector<std::pair<db::Recordset::Bookmark, QsoQsl>> qsos;
    db::FilasIlegibles ilegibles;
    try {
        const LectorQsoQsl lector(consulta);
        qsos.reserve(size_t(std::max(0, consulta.recordCount())));
        if (consulta.recordCount() > 0)
            for (consulta.moveFirst(); !consulta.eof(); consulta.moveNext())
                ilegibles.lee([&] { qsos.emplace_back(consulta.bookmark(), lector.lee(consulta)); });
    } catch (const db::Error &e) {
        r.ok = false;
        r.error = e.message();
        return r;
    }
    r.ilegibles = ilegibles.cuantas();
    r.avisoIlegibles = ilegibles.aviso(QStringLiteral("QSO del Libro de Guardia"),
                                       QStringLiteral("no se han incluido ni marcado como enviados"));
    const QDateTime sello(hoy, QTime(0, 0));
    // The stamps go in one statement once every QSO is out; the run's own
    // stamps count for the already-sent check from the moment they are due.
    QSet<QString> selladas;   // call, band and mode stamped by this run
    const auto clave = [](const QsoQsl &q) { return (q.indicativo + QChar(1) + q.banda + QChar(1) + q.modo).toUpper(); };
    QString filas = QStringLiteral("[");
    libro.beginTrans();
    try {
        for (const auto &[fila, q] : qsos) {
            if (noQslMismaBanda &&
                (selladas.contains(clave(q)) || !VerificaQslNoEnviada(libro, q.indicativo, q.banda, q.modo))) {
                ++r.yaEnviados;
                continue;
            }
            if (salida.admite && !salida.admite(q)) {
                ++r.omitidos;
                continue;
            }
            if (noQslMismaBanda)
                selladas.insert(clave(q));
            if (filas.size() > 1)
                filas += QLatin1Char(',');
            filas += QString::number(fila);
            QString error;
            if (!salida.porQso(q, error))
                return falla(error);
            ++r.hechos;
        }
        filas += QLatin1Char(']');
        libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ?, PideQsl = NULL WHERE rowid IN "
                                     "(SELECT value FROM json_each(?))"),
                      {sello, filas});
        QString error;
        if (salida.alFinal && !salida.alFinal(error))
            return falla(error);
        libro.commitTrans();
    } catch (const db::Error &e) {
        return falla(e.message());
    }
    return r;
}

} // namespace qsl
