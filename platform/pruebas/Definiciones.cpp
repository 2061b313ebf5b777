#include "platform/pruebas/Definiciones.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

namespace pruebas {

namespace {

// The CREATE text of `tabla`, split at the parenthesis that opens its
// column list and at the commas between its columns (none within quotes,
// parentheses or comments).
struct Partes {
    QString cabeza;        // "CREATE TABLE "X" ("
    QStringList columnas;
    QString cola;          // ")" and anything after it
};

Partes partes(const QString &sql)
{
    Partes p;
    const qsizetype abre = sql.indexOf(QLatin1Char('('));
    p.cabeza = sql.left(abre + 1);
    int nivel = 0;
    QChar comilla;
    QString actual;
    for (qsizetype i = abre + 1; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!comilla.isNull()) {
            actual += c;
            if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype fin = sql.indexOf(QLatin1Char('\n'), i);
            actual += sql.mid(i, fin < 0 ? -1 : fin - i);
            i = fin < 0 ? sql.size() : fin - 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            comilla = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            if (nivel == 0) {
                p.columnas << actual;
                p.cola = sql.mid(i);
                return p;
            }
            --nivel;
        } else if (c == QLatin1Char(',') && nivel == 0) {
            p.columnas << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    return p;
}

QString sqlDe(const QString &ruta, const QString &tabla)
{
    db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
    return b.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabla}).toString();
}

qsizetype posicion(const QStringList &columnas, const QString &columna)
{
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (nombreDeColumna(columnas[i]).compare(columna, Qt::CaseInsensitive) == 0)
            return i;
    ADD_FAILURE() << "no hay columna " << columna.toStdString();
    return -1;
}

} // namespace

QString nombreDeColumna(const QString &definicion)
{
    static const QRegularExpression nombre(QStringLiteral("^\\s*(?:--[^\\n]*\\n\\s*)*(?:\"([^\"]+)\"|(\\S+))"));
    const QRegularExpressionMatch m = nombre.match(definicion);
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

QStringList definicionesDeColumnas(const QString &ruta, const QString &tabla)
{
    return partes(sqlDe(ruta, tabla)).columnas;
}

void cambiaColumnas(const QString &ruta, const QString &tabla, const QStringList &columnas)
{
    const Partes p = partes(sqlDe(ruta, tabla));
    db::Database b = db::Database::open(ruta);
    const qint64 version = b.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    b.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    b.execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"),
              {p.cabeza + columnas.join(QLatin1Char(',')) + p.cola, tabla});
    b.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    b.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

void cambiaTipo(const QString &ruta, const QString &tabla, const QString &columna, const QString &tipo)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    const qsizetype i = posicion(c, columna);
    c[i] = QStringLiteral("\n  \"%1\" %2").arg(nombreDeColumna(c[i]), tipo);
    cambiaColumnas(ruta, tabla, c);
}

void quitaColumna(const QString &ruta, const QString &tabla, const QString &columna)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    c.removeAt(posicion(c, columna));
    cambiaColumnas(ruta, tabla, c);
}

void cruzaNombres(const QString &ruta, const QString &tabla, const QString &columna, const QString &otra)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    const qsizetype i = posicion(c, columna), j = posicion(c, otra);
    const QString a = nombreDeColumna(c[i]), b = nombreDeColumna(c[j]);
    // Each definition keeps its type and takes the other's name.
    const auto renombra = [](QString d, const QString &de, const QString &a) {
        const qsizetype en = d.indexOf(de);
        return d.replace(en, de.size(), a);
    };
    const QString ci = renombra(c[i], a, b), cj = renombra(c[j], b, a);
    c[i] = ci;
    c[j] = cj;
    cambiaColumnas(ruta, tabla, c);
}

void anadeColumna(const QString &ruta, const QString &tabla, const QString &otra, const QString &definicion)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    c.insert(posicion(c, otra) + 1, QStringLiteral("\n  ") + definicion);
    cambiaColumnas(ruta, tabla, c);
}

void anadeAColumna(const QString &ruta, const QString &tabla, const QString &columna, const QString &texto)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    const qsizetype i = posicion(c, columna);
    QString &d = c[i];
    while (!d.isEmpty() && d.back().isSpace())
        d.chop(1);
    const qsizetype linea = d.lastIndexOf(QLatin1Char('\n'));
    const qsizetype comentario = d.indexOf(QStringLiteral("--"), linea < 0 ? 0 : linea);
    d.insert(comentario < 0 || comentario < d.indexOf(QLatin1Char('"')) ? d.size() : comentario, texto);
    cambiaColumnas(ruta, tabla, c);
}

void cambiaColacion(const QString &ruta, const QString &tabla, const QString &columna, const QString &colacion)
{
    QStringList c = definicionesDeColumnas(ruta, tabla);
    const qsizetype i = posicion(c, columna);
    static const QRegularExpression colacionActual(QStringLiteral("COLLATE\\s+\\w+"), QRegularExpression::CaseInsensitiveOption);
    if (c[i].contains(colacionActual))
        c[i].replace(colacionActual, QStringLiteral("COLLATE ") + colacion);
    else
        c[i] += QStringLiteral(" COLLATE ") + colacion;
    cambiaColumnas(ruta, tabla, c);
}

void dejaComoDisposicionAnterior(const QString &ruta, const db::Actualizaciones &a)
{
    db::Database b = db::Database::open(ruta);
    b.beginTrans();
    for (const QString &t : b.tableNames()) {
        std::vector<db::FieldInfo> campos;
        QStringList comunes;
        for (db::FieldInfo c : b.fields(t)) {
            const bool anadida = std::any_of(a.anadidas.begin(), a.anadidas.end(), [&](const db::Actualizaciones::Grupo &g) {
                return g.tabla.compare(t, Qt::CaseInsensitive) == 0 && g.columnas.contains(c.name, Qt::CaseInsensitive);
            });
            if (anadida)
                continue;
            for (const db::Actualizaciones::Ampliada &x : a.ampliadas)
                if (x.tabla.compare(t, Qt::CaseInsensitive) == 0 && x.columna.compare(c.name, Qt::CaseInsensitive) == 0)
                    c.size = std::min(c.size, x.hasta);
            campos.push_back(c);
            comunes << db::quoteIdent(c.name);
        }
        if (campos == b.fields(t))
            continue;
        const std::vector<db::IndexInfo> indices = b.indexes(t);
        b.execute(QStringLiteral("ALTER TABLE %1 RENAME TO \"Vieja\"").arg(db::quoteIdent(t)));
        b.createTable(t, campos);
        b.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM \"Vieja\"").arg(db::quoteIdent(t), comunes.join(u',')));
        b.execute(QStringLiteral("DROP TABLE \"Vieja\""));
        for (const db::IndexInfo &i : indices)
            b.createIndex(t, i);
    }
    b.commitTrans();
}

} // namespace pruebas
