#include "platform/pruebas/LoDelOperador.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"

namespace pruebas {

void anadeLoDelOperador(const QString &ruta, const QString &tabla, const QString &columna)
{
    {
        db::Database d = db::Database::open(ruta);
        d.beginTrans();
        d.execute(QStringLiteral("CREATE TABLE SuyaSinRowid (Clave TEXT, Orden INTEGER, Valor, PRIMARY KEY (Orden, Clave DESC)) "
                                 "WITHOUT ROWID"));
        for (int i = 1; i <= 300; ++i)
            d.execute(QStringLiteral("INSERT INTO SuyaSinRowid VALUES (?, ?, ?)"),
                      {QStringLiteral("clave %1").arg(i), i % 7, QStringLiteral("valor %1 ").arg(i).repeated(i % 5 + 1)});
        d.execute(QStringLiteral("CREATE TABLE SuyaNumerada (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nota TEXT NOT NULL DEFAULT 'x')"));
        for (int i = 1; i <= 40; ++i)
            d.execute(QStringLiteral("INSERT INTO SuyaNumerada (Id, Nota) VALUES (?, ?)"), {i * 5, QStringLiteral("nota %1").arg(i)});
        d.execute(QStringLiteral("DELETE FROM SuyaNumerada WHERE Id > 180"));
        d.execute(QStringLiteral("CREATE VIRTUAL TABLE SuyaBusqueda USING fts5(Texto)"));
        for (int i = 1; i <= 200; ++i)
            d.execute(QStringLiteral("INSERT INTO SuyaBusqueda VALUES (?)"),
                      {QStringLiteral("palabra%1 comun %2").arg(i % 13).arg(QStringLiteral("relleno ").repeated(i % 9))});
        d.execute(QStringLiteral("CREATE TABLE SuyaAjena_datos (k INTEGER PRIMARY KEY, v BLOB)"));
        for (int i = 1; i <= 20; ++i)
            d.execute(QStringLiteral("INSERT INTO SuyaAjena_datos VALUES (?, ?)"), {i, QByteArray(i * 10, char(i))});
        d.execute(QStringLiteral("CREATE VIEW SuyaVista AS SELECT Orden, count(*) AS Cuantas FROM SuyaSinRowid GROUP BY Orden"));
        d.execute(QStringLiteral("CREATE INDEX SuyoParcial ON %1 (%2) WHERE %2 IS NOT NULL").arg(db::quoteIdent(tabla), db::quoteIdent(columna)));
        d.execute(QStringLiteral("CREATE INDEX SuyoExpresion ON %1 (lower(%2))").arg(db::quoteIdent(tabla), db::quoteIdent(columna)));
        d.commitTrans();
    }
    // No module of this name exists: only its stored definition can be
    // written, as the SQLite that had it wrote it.
    db::Database d = db::Database::open(ruta);
    d.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    d.execute(QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
                             "('table', 'SuyaAjena', 'SuyaAjena', 0, 'CREATE VIRTUAL TABLE SuyaAjena USING modulo_que_no_hay(a, b)')"));
    d.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

QStringList loDelOperador(const QString &ruta)
{
    QStringList out;
    db::Database d = db::Database::open(ruta, db::OpenMode::ReadOnly);
    const auto filas = [&](const QString &titulo, const QString &sql) {
        for (const QVariantList &f : d.rows(sql)) {
            QStringList v;
            for (const QVariant &x : f)
                v << (db::isNull(x) ? QStringLiteral("∅") : x.toString());
            out << titulo + QStringLiteral(": ") + v.join(QLatin1Char('|'));
        }
    };
    for (const char *t : {"SuyaSinRowid", "SuyaNumerada", "SuyaAjena_datos", "SuyaBusqueda_data", "SuyaBusqueda_idx",
                          "SuyaBusqueda_content", "SuyaBusqueda_docsize", "SuyaBusqueda_config"}) {
        const QString n = QString::fromLatin1(t);
        filas(n, QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE schema = 'main' AND name = '%1'").arg(n));
        filas(n, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1')").arg(n));
        filas(n, QStringLiteral("SELECT x.name, x.\"desc\", x.key FROM pragma_index_list('%1') AS l JOIN pragma_index_xinfo(l.name) AS x "
                                "WHERE l.origin = 'pk' ORDER BY x.seqno")
                     .arg(n));
        filas(n, QStringLiteral("SELECT * FROM %1").arg(n));
    }
    filas(QStringLiteral("SuyaNumerada rowid"), QStringLiteral("SELECT count(*) FROM SuyaNumerada WHERE rowid = Id"));
    filas(QStringLiteral("SuyaNumerada secuencia"), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'SuyaNumerada'"));
    filas(QStringLiteral("SuyaSinRowid con clave"),
          QStringLiteral("SELECT Valor FROM SuyaSinRowid WHERE Orden = 3 AND Clave = 'clave 10'"));
    for (const char *busca : {"palabra7", "comun", "relleno", "palabra1*"})
        filas(QStringLiteral("SuyaBusqueda %1").arg(QString::fromLatin1(busca)),
              QStringLiteral("SELECT rowid, Texto FROM SuyaBusqueda WHERE SuyaBusqueda MATCH '%1' ORDER BY rowid").arg(QString::fromLatin1(busca)));
    filas(QStringLiteral("esquema"), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name IN "
                                                    "('SuyaBusqueda', 'SuyaAjena', 'SuyaVista', 'SuyoParcial', 'SuyoExpresion') "
                                                    "ORDER BY name"));
    filas(QStringLiteral("SuyaVista"), QStringLiteral("SELECT * FROM SuyaVista"));
    return out;
}

std::string diferencias(const QStringList &antes, const QStringList &ahora)
{
    QStringList d;
    for (const QString &l : antes)
        if (!ahora.contains(l))
            d << QStringLiteral("falta: ") + l;
    for (const QString &l : ahora)
        if (!antes.contains(l))
            d << QStringLiteral("sobra: ") + l;
    if (d.isEmpty() && antes != ahora)
        d << QStringLiteral("las mismas líneas, en otro orden o repetidas");
    return d.join(QLatin1Char('\n')).toStdString();
}

} // namespace pruebas
