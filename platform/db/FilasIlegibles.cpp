#include "platform/db/FilasIlegibles.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include <QList>

#include <sqlite3.h>

#include <algorithm>

#include <limits>
#include <optional>

namespace db {

namespace {

// The keys of every row of `tabla` read from one of its indexes: an index
// keeps its own pages, so a damaged page of the table leaves them readable.
// Nothing when the table has no index that reads whole.
std::optional<QList<qint64>> clavesDeIndice(Database &base, const QString &tabla)
{
    const auto indices = base.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                  "tbl_name = ? COLLATE NOCASE AND (sql IS NULL OR sql NOT LIKE "
                                                  "'% WHERE %')"),
                                   {tabla});
    for (const QVariantList &indice : indices) {
        try {
            QList<qint64> claves;
            for (const QVariantList &f : base.rows(QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2")
                                                       .arg(quoteIdent(tabla), quoteIdent(indice[0].toString()))))
                claves << f[0].toLongLong();
            return claves;
        } catch (const Error &e) {
            if (!filaIlegible(e))
                throw;
        }
    }
    return std::nullopt;
}

// A seek to key `desde` or past it: true when it lands on a page that can be
// read.
bool buscaLegible(Database &base, const QString &tabla, qint64 desde)
{
    try {
        base.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(quoteIdent(tabla)),
                    {desde});
        return true;
    } catch (const Error &e) {
        if (!filaIlegible(e))
            throw;
        return false;
    }
}

} // namespace

QString FilasIlegibles::legibles(Database &base, const QString &tabla, const Error &causa)
{
    const QString clave = tabla.toLower();
    auto hecho = legibles_.constFind(clave);
    if (hecho != legibles_.constEnd())
        return hecho.value();

    QList<qint64> buenas;
    int malas = 0;
    if (const auto claves = clavesDeIndice(base, tabla)) {
        // Each row found by its key: those on a damaged page fail alone.
        const QString prueba = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdent(tabla));
        for (qint64 k : *claves) {
            try {
                base.rows(prueba, {k});
                buenas << k;
            } catch (const Error &e) {
                if (!filaIlegible(e))
                    throw;
                ++malas;
            }
        }
    } else {
        // No index: the table walked in key order. Where a damaged page stops
        // the walk, the first key that lands past it is found by seeking (a
        // seek below it lands on the damaged page); the keys in between are
        // the rows of that page, the table's keys being given in order.
        qint64 desde = std::numeric_limits<qint64>::min();   // the first key not looked at yet
        const QString siguientes =
            QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT ?").arg(quoteIdent(tabla));
        // The next `n` keys from `desde`; false when a damaged page stops them.
        const auto lee = [&](int n, bool &fin) {
            try {
                const auto f = base.rows(siguientes, {desde, n});
                for (const QVariantList &v : f) {
                    buenas << v[0].toLongLong();
                    desde = buenas.back() + 1;
                }
                fin = int(f.size()) < n;
                return true;
            } catch (const Error &e) {
                if (!filaIlegible(e))
                    throw;
                return false;
            }
        };
        for (bool fin = false; !fin;) {
            if (lee(512, fin))
                continue;
            // Up to the damaged page one key at a time.
            bool leida = true;
            for (int i = 0; i < 512 && leida && !fin; ++i)
                leida = lee(1, fin);
            if (fin || leida)
                continue;
            // A seek to `desde` lands on the damaged page: the first key that
            // lands past it.
            if (desde == std::numeric_limits<qint64>::min())
                desde = 1;   // the first page: the program's keys start at 1
            qint64 mala = desde, buena = 0;
            for (qint64 paso = 1; !buena; paso *= 2) {
                if (paso > std::numeric_limits<qint64>::max() / 4 || desde > std::numeric_limits<qint64>::max() - paso)
                    throw causa;   // the last page of the table: its rows cannot be told
                if (buscaLegible(base, tabla, desde + paso))
                    buena = desde + paso;
                else
                    mala = desde + paso;
            }
            while (buena - mala > 1) {
                const qint64 medio = mala + (buena - mala) / 2;
                (buscaLegible(base, tabla, medio) ? buena : mala) = medio;
            }
            malas += int(buena - desde);
            desde = buena;
        }
    }
    std::sort(buenas.begin(), buenas.end());
    cuantas_ += malas;
    if (error_.isEmpty())
        error_ = causa.message();
    QString json;
    json.reserve(buenas.size() * 8 + 2);
    json += QLatin1Char('[');
    for (qsizetype i = 0; i < buenas.size(); ++i) {
        if (i)
            json += QLatin1Char(',');
        json += QString::number(buenas[i]);
    }
    json += QLatin1Char(']');
    legibles_.insert(clave, json);
    return json;
}

namespace {

QString soloLegibles(const QString &donde)
{
    const QString enLista = QStringLiteral("rowid IN (SELECT value FROM json_each(?))");
    return donde.isEmpty() ? enLista : enLista + QStringLiteral(" AND (") + donde + QLatin1Char(')');
}

} // namespace

std::vector<QVariantList> FilasIlegibles::filas(Database &base, const QString &tabla, const QString &columnas,
                                                const QString &donde, const QVariantList &params,
                                                const QString &orden)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(columnas, quoteIdent(tabla));
    const QString ordenado = orden.isEmpty() ? QStringLiteral("rowid") : orden;
    if (!legibles_.contains(tabla.toLower())) {
        try {
            return base.rows(sql.arg(donde.isEmpty() ? QStringLiteral("1") : donde, ordenado), params);
        } catch (const Error &e) {
            if (!filaIlegible(e))
                throw;
            legibles(base, tabla, e);
        }
    }
    // The readable rows copied, found by their keys alone, into a table of
    // this connection's own (never into the damaged file), where the query
    // runs as asked: the planner cannot take a path through the damaged
    // page. The copy keeps the order of the keys, so its rowid orders as the
    // table's.
    const QString copia = QStringLiteral("kz40_filas_legibles");
    base.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(copia));
    // The same columns with the same declared types, so values read back as
    // from the table.
    const QString definicion = base.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                          "name = ? COLLATE NOCASE"),
                                           {tabla})
                                   .toString();
    const qsizetype parentesis = definicion.indexOf(QLatin1Char('('));
    if (parentesis < 0)
        throw Error(SQLITE_CORRUPT, error_);
    base.execute(QStringLiteral("CREATE TEMP TABLE %1 ").arg(copia) + definicion.mid(parentesis));
    base.execute(QStringLiteral("INSERT INTO temp.%1 SELECT t.* FROM json_each(?) AS k CROSS JOIN %2 AS t "
                                "ON t.rowid = k.value ORDER BY k.key")
                     .arg(copia, quoteIdent(tabla)),
                 {legibles_.value(tabla.toLower())});
    struct Borra {
        Database &b;
        QString t;
        ~Borra()
        {
            try {
                b.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(t));
            } catch (const Error &) {
            }
        }
    } borra{base, copia};
    return base.rows(QStringLiteral("SELECT %1 FROM temp.%2 WHERE %3 ORDER BY %4")
                         .arg(columnas, copia, donde.isEmpty() ? QStringLiteral("1") : donde, ordenado),
                     params);
}

Recordset FilasIlegibles::abreDynaset(Database &base, const QString &tabla, const QString &donde,
                                      const QVariantList &params, const QString &orden)
{
    if (!legibles_.contains(tabla.toLower())) {
        try {
            return base.openDynaset(tabla, donde, params, orden);
        } catch (const Error &e) {
            if (!filaIlegible(e))
                throw;
            legibles(base, tabla, e);
        }
    }
    QVariantList todos{legibles_.value(tabla.toLower())};
    todos += params;
    return base.openDynaset(tabla, soloLegibles(donde), todos, orden);
}

} // namespace db
