#include "platform/db/RevisionFichero.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace db {

namespace {

bool mismoNombre(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A column as a file defines it: its Jet type, and what else its
// definition says of it.
struct ColumnaLeida {
    FieldInfo campo;
    bool noNulo = false;
    QString defecto;     // the default's text as written; empty: none
    int clave = 0;       // its place in the primary key; 0: none
    QString colacion;    // lower case
    int oculta = 0;      // computed (2, 3) or hidden
};
// A table as a file defines it.
struct TablaLeida {
    QString nombre;
    std::vector<ColumnaLeida> columnas;
    QStringList checks;    // the CHECK constraints' expressions, as written (spaces made one), sorted
    QStringList ajenas;    // its foreign keys, sorted
    QStringList unicas;    // its UNIQUE and PRIMARY KEY constraints' columns, sorted
    bool sinRowid = false, estricta = false;
    QString detalle;       // a definition not read (its text goes on with other statements)
    std::vector<FieldInfo> campos() const
    {
        std::vector<FieldInfo> out;
        for (const ColumnaLeida &c : columnas)
            out.push_back(c.campo);
        return out;
    }
};

// An index as a file defines it.
struct IndiceLeido {
    QString nombre;
    QString tabla;        // lower case
    QStringList campos;   // each column in lower case, with its order and collation
    bool unico = false;
    bool parcial = false;
};

// What the checks read of a template, once per run of the program for each
// state of the file.
struct Modelo {
    qint64 tamano = -1;
    QDateTime modificado;
    QHash<QString, TablaLeida> tablas;        // by the table's name in lower case
    QStringList orden;                        // the tables' names, in the template's order
    QHash<QString, IndiceLeido> indices;      // by the index's name in lower case
    QStringList ordenIndices;                 // the indexes' names, in the template's order
    // The stored definition of each table and index: an object of a file
    // stored as the template stores it is the template's.
    QHash<QString, QString> textos;           // by type and name in lower case ("table:control")
};

QMutex &cerrojoModelos()
{
    static QMutex m;
    return m;
}
QMutex &cerrojoAnotados()
{
    static QMutex m;
    return m;
}

// A column's declared type as this layer reads it (Connection::fields).
FieldInfo campoDeclarado(const QString &nombre, const QString &declarado)
{
    return FieldInfo::fromDeclared(nombre, declarado).value_or(FieldInfo{nombre, FieldType::Memo, 0, true});
}

// The expressions of the CHECK constraints of the CREATE TABLE text `sql`,
// each with its runs of spaces (outside quotes) made one; comments left out.
QStringList restriccionesCheck(const QString &sql)
{
    QStringList out;
    const qsizetype n = sql.size();
    // The end of the quoted text that starts at `i`.
    const auto finDeComillas = [&](qsizetype i) {
        const QChar cierre = sql[i] == QLatin1Char('[') ? QLatin1Char(']') : sql[i];
        for (qsizetype k = i + 1; k < n; ++k)
            if (sql[k] == cierre) {
                if (cierre != QLatin1Char(']') && k + 1 < n && sql[k + 1] == cierre) {
                    ++k;
                    continue;
                }
                return k + 1;
            }
        return n;
    };
    const auto esComilla = [](QChar c) {
        return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
    };
    // A comment that starts at `i`: where it ends; -1 when none starts there.
    const auto finDeComentario = [&](qsizetype i) -> qsizetype {
        if (i + 1 < n && sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype f = sql.indexOf(QLatin1Char('\n'), i);
            return f < 0 ? n : f + 1;
        }
        if (i + 1 < n && sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype f = sql.indexOf(QStringLiteral("*/"), i + 2);
            return f < 0 ? n : f + 2;
        }
        return -1;
    };
    const auto palabra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype f = finDeComentario(i); f >= 0) {
            i = f;
            continue;
        }
        if (esComilla(sql[i])) {
            i = finDeComillas(i);
            continue;
        }
        if (!palabra(sql[i])) {
            ++i;
            continue;
        }
        qsizetype k = i;
        while (k < n && palabra(sql[k]))
            ++k;
        const bool check = sql.mid(i, k - i).compare(QLatin1String("CHECK"), Qt::CaseInsensitive) == 0;
        i = k;
        if (!check)
            continue;
        while (i < n && sql[i].isSpace())
            ++i;
        if (i >= n || sql[i] != QLatin1Char('('))
            continue;
        // The expression, to its closing parenthesis.
        QString expr;
        int nivel = 0;
        bool espacio = false;
        for (++i; i < n; ) {
            if (const qsizetype f = finDeComentario(i); f >= 0) {
                espacio = true;
                i = f;
                continue;
            }
            const QChar c = sql[i];
            if (esComilla(c)) {
                const qsizetype f = finDeComillas(i);
                if (espacio && !expr.isEmpty())
                    expr += QLatin1Char(' ');
                espacio = false;
                expr += sql.mid(i, f - i);
                i = f;
                continue;
            }
            if (c == QLatin1Char(')') && nivel == 0) {
                ++i;
                break;
            }
            if (c == QLatin1Char('('))
                ++nivel;
            else if (c == QLatin1Char(')'))
                --nivel;
            if (c.isSpace()) {
                espacio = true;
            } else {
                if (espacio && !expr.isEmpty())
                    expr += QLatin1Char(' ');
                espacio = false;
                expr += c;
            }
            ++i;
        }
        out << expr;
    }
    out.sort();
    return out;
}

// The table `nombre` of `b`, whose stored definition is `sql`, as its
// definition stands.
TablaLeida leeTabla(Database &b, const QString &nombre, const QString &sql)
{
    TablaLeida t;
    t.nombre = nombre;
    if (!oneStatement(sql)) {
        t.detalle = QStringLiteral("su definición va seguida de otras sentencias");
        return t;
    }
    Connection &c = *b.connection();
    {
        Statement st = c.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?)"));
        st.bind({nombre});
        while (st.step()) {
            ColumnaLeida col;
            col.campo = campoDeclarado(st.column(0, nullptr).toString(), st.column(1, nullptr).toString());
            col.noNulo = st.int64(2) != 0;
            const QVariant d = st.column(3, nullptr);
            col.defecto = isNull(d) ? QString() : d.toString().trimmed();
            if (col.defecto.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                col.defecto.clear();
            col.clave = int(st.int64(4));
            col.oculta = int(st.int64(5));
            t.columnas.push_back(std::move(col));
        }
    }
    const QByteArray tabla = nombre.toUtf8();
    for (ColumnaLeida &col : t.columnas) {
        const char *colacion = nullptr;
        if (sqlite3_table_column_metadata(c.h, "main", tabla.constData(), col.campo.name.toUtf8().constData(), nullptr,
                                          &colacion, nullptr, nullptr, nullptr)
                == SQLITE_OK
            && colacion)
            col.colacion = QString::fromUtf8(colacion).toLower();
    }
    {
        Statement st = c.prepare(QStringLiteral("SELECT wr, \"strict\" FROM pragma_table_list WHERE schema = 'main' AND name = ?"));
        st.bind({nombre});
        if (st.step()) {
            t.sinRowid = st.int64(0) != 0;
            t.estricta = st.int64(1) != 0;
        }
    }
    {
        Statement st = c.prepare(QStringLiteral("SELECT id, \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
                                                "FROM pragma_foreign_key_list(?) ORDER BY id, seq"));
        st.bind({nombre});
        qint64 id = -1;
        while (st.step()) {
            const QString parte = QStringLiteral("%1 → %2.%3").arg(st.column(2, nullptr).toString(),
                                                                   st.column(1, nullptr).toString(),
                                                                   st.column(3, nullptr).toString());
            if (st.int64(0) != id || t.ajenas.isEmpty()) {
                id = st.int64(0);
                t.ajenas << parte;
            } else {
                t.ajenas.last() += QStringLiteral(", ") + parte;
            }
        }
        t.ajenas.sort();
    }
    {
        Statement st = c.prepare(QStringLiteral("SELECT l.origin, group_concat(lower(x.name), ', ') FROM pragma_index_list(?) AS l "
                                                "JOIN pragma_index_xinfo(l.name) AS x ON x.key WHERE l.origin <> 'c' "
                                                "GROUP BY l.name ORDER BY l.name"));
        st.bind({nombre});
        while (st.step())
            t.unicas << QStringLiteral("%1 (%2)").arg(st.column(0, nullptr).toString() == QLatin1String("pk")
                                                          ? QStringLiteral("PRIMARY KEY")
                                                          : QStringLiteral("UNIQUE"),
                                                      st.column(1, nullptr).toString());
        t.unicas.sort();
    }
    t.checks = restriccionesCheck(sql);
    return t;
}

// A file's indexes (those SQLite makes for a key aside) with their columns,
// in one statement.
QHash<QString, IndiceLeido> indicesDe(Database &b, QStringList *orden = nullptr)
{
    QHash<QString, IndiceLeido> out;
    b.forEachRow(QStringLiteral("SELECT m.name, m.tbl_name, l.\"unique\", l.partial, x.name, x.cid, x.\"desc\", x.coll "
                                "FROM sqlite_master AS m JOIN pragma_index_list(m.tbl_name) AS l ON l.name = m.name "
                                "LEFT JOIN pragma_index_xinfo(m.name) AS x ON x.key "
                                "WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                "ORDER BY m.rowid, x.seqno"),
                 {}, [&](const QVariantList &f) {
                     const QString nombre = f.value(0).toString();
                     const QString clave = nombre.toLower();
                     if (orden && !out.contains(clave))
                         *orden << nombre;
                     IndiceLeido &i = out[clave];
                     i.nombre = nombre;
                     i.tabla = f.value(1).toString().toLower();
                     i.unico = f.value(2).toInt() != 0;
                     i.parcial = f.value(3).toInt() != 0;
                     if (f.value(5).toInt() == -2)
                         i.campos << QStringLiteral("?");
                     else if (!isNull(f.value(4)))
                         i.campos << QStringLiteral("%1%2 %3").arg(f.value(4).toString().toLower(),
                                                                   f.value(6).toInt() ? QStringLiteral(" desc") : QString(),
                                                                   f.value(7).toString().toLower());
                 });
    return out;
}

const Modelo &modeloDe(const QString &modelo)
{
    static QHash<QString, Modelo> leidos;
    const QFileInfo fi(modelo);
    Modelo &c = leidos[fi.absoluteFilePath()];
    if (c.tamano != fi.size() || c.modificado != fi.lastModified()) {
        c = Modelo{fi.size(), fi.lastModified(), {}, {}, {}, {}, {}};
        Database m = Database::open(modelo, OpenMode::ReadOnly);
        m.forEachRow(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"), {},
                     [&c](const QVariantList &f) {
                         c.textos.insert(f.value(0).toString() + QLatin1Char(':') + f.value(1).toString().toLower(),
                                         f.value(2).toString());
                     });
        for (const QString &t : m.tableNames()) {
            c.tablas.insert(t.toLower(), leeTabla(m, t, c.textos.value(QStringLiteral("table:") + t.toLower())));
            c.orden << t;
        }
        c.indices = indicesDe(m, &c.ordenIndices);
    }
    return c;
}

// The files noted damaged, and those a repair may write, by their absolute paths.
QHash<QString, QString> &anotados()
{
    static QHash<QString, QString> h;
    return h;
}
QSet<QString> &permitidos()
{
    static QSet<QString> s;
    return s;
}
QString clave(const QString &ruta)
{
    return QFileInfo(ruta).absoluteFilePath();
}

// The table whose first page (or one of whose indexes' first page) SQLite's
// quick check names in `informe` ("Page 3: btreeInitPage() returns error
// code 11"); empty when it names none.
QString tablaDePagina(Database &base, const QString &informe)
{
    static const QRegularExpression pagina(QStringLiteral("(?:Tree|[Pp]age) (\\d+)"));
    try {
        for (auto m = pagina.globalMatch(informe); m.hasNext();)
            if (const QVariant t = base.scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE rootpage = ?"),
                                               {m.next().captured(1).toLongLong()});
                !isNull(t))
                return t.toString();
    } catch (const Error &) {
    }
    return {};
}

QString tipoDe(const FieldInfo &f)
{
    return f.type == FieldType::Text ? QStringLiteral("Text(%1)").arg(f.size) : typeName(f.type);
}

} // namespace

void Actualizaciones::anade(const Actualizaciones &otras)
{
    anadidas.insert(anadidas.end(), otras.anadidas.begin(), otras.anadidas.end());
    ampliadas.insert(ampliadas.end(), otras.ampliadas.begin(), otras.ampliadas.end());
    for (const QString &t : otras.tablas)
        if (!tablas.contains(t, Qt::CaseInsensitive))
            tablas << t;
}

QString definicionDistinta(const QString &tabla, const std::vector<FieldInfo> &columnas,
                           const std::vector<FieldInfo> &modelo, const Actualizaciones &a)
{
    const auto en = [](const std::vector<FieldInfo> &l, const QString &n) -> const FieldInfo * {
        const auto it = std::find_if(l.begin(), l.end(), [&](const FieldInfo &c) { return mismoNombre(c.name, n); });
        return it == l.end() ? nullptr : &*it;
    };
    // The groups the steps append to this table: each there whole or not at
    // all (a step looks for the first of them, and then appends them all);
    // what a step removes, only while its group is missing.
    QSet<QString> ausentes, quitar;   // in lower case
    for (const Actualizaciones::Grupo &g : a.anadidas) {
        if (!mismoNombre(g.tabla, tabla) || g.columnas.isEmpty())
            continue;
        const bool esta = en(columnas, g.columnas.front()) != nullptr;
        for (const QString &c : g.columnas)
            if ((en(columnas, c) != nullptr) != esta)
                return QStringLiteral("le falta la columna %1").arg(esta ? c : g.columnas.front());
        for (const QString &q : g.quitadas) {
            if (const FieldInfo *c = en(columnas, q); c && esta)
                return QStringLiteral("tiene la columna %1, que el programa quita").arg(c->name);
            if (!esta)
                quitar.insert(q.toLower());
        }
        if (!esta)
            for (const QString &c : g.columnas)
                ausentes.insert(c.toLower());
    }
    // The steps append what is missing after the columns there: only the
    // template's last columns may be missing.
    std::vector<FieldInfo> esperadas;
    QString faltaAntes;
    for (const FieldInfo &m : modelo) {
        if (ausentes.contains(m.name.toLower())) {
            if (faltaAntes.isEmpty())
                faltaAntes = m.name;
            continue;
        }
        if (!faltaAntes.isEmpty())
            return QStringLiteral("le falta la columna %1, que va delante de la columna %2").arg(faltaAntes, m.name);
        esperadas.push_back(m);
    }
    std::vector<FieldInfo> f;
    for (const FieldInfo &c : columnas)
        if (!quitar.contains(c.name.toLower()))
            f.push_back(c);
    const auto ampliadaHasta = [&](const QString &columna) {
        int hasta = 0;
        for (const Actualizaciones::Ampliada &x : a.ampliadas)
            if (mismoNombre(x.tabla, tabla) && mismoNombre(x.columna, columna))
                hasta = std::max(hasta, x.hasta);
        return hasta;
    };
    // The type of a column of the file against the template's.
    const auto tipo = [&](const FieldInfo &c, const FieldInfo &m) -> QString {
        const bool igual = c.type == m.type
                           && (m.type != FieldType::Text || c.size == m.size || (c.size < m.size && c.size <= ampliadaHasta(m.name)));
        return igual ? QString()
                     : QStringLiteral("la columna %1 es de tipo %2 en lugar de %3").arg(c.name, tipoDe(c), tipoDe(m));
    };
    size_t i = 0;
    for (const FieldInfo &m : esperadas) {
        if (i >= f.size())
            return QStringLiteral("le falta la columna %1").arg(m.name);
        const FieldInfo &c = f[i];
        if (!mismoNombre(c.name, m.name)) {
            if (!en(modelo, c.name) && !en(f, m.name))
                return QStringLiteral("tiene la columna %1 en lugar de %2").arg(c.name, m.name);
            if (!en(f, m.name))
                return QStringLiteral("le falta la columna %1").arg(m.name);
            if (!en(modelo, c.name))
                return QStringLiteral("tiene la columna %1, que no es del programa, delante de %2").arg(c.name, m.name);
            return QStringLiteral("tiene la columna %1 en el lugar de %2").arg(c.name, m.name);
        }
        if (const QString t = tipo(c, m); !t.isEmpty())
            return t;
        ++i;
    }
    if (i < f.size())
        return en(modelo, f[i].name) ? QStringLiteral("tiene la columna %1 fuera de su lugar").arg(f[i].name)
                                     : QStringLiteral("tiene la columna %1, que no es del programa").arg(f[i].name);
    return {};
}

namespace {

// Whether the steps define columns of `tabla` themselves: every column of a
// table they make or rebuild (widening or removing a column), and each
// column they append.
bool definidaPorLosPasos(const QString &tabla, const QString &columna, const Actualizaciones &a)
{
    if (a.tablas.contains(tabla, Qt::CaseInsensitive))
        return true;
    for (const Actualizaciones::Ampliada &x : a.ampliadas)
        if (mismoNombre(x.tabla, tabla))
            return true;
    for (const Actualizaciones::Grupo &g : a.anadidas)
        if (mismoNombre(g.tabla, tabla) && (!g.quitadas.isEmpty() || g.columnas.contains(columna, Qt::CaseInsensitive)))
            return true;
    return false;
}

QString textoDefecto(const QString &d)
{
    return d.isEmpty() ? QStringLiteral("ninguno") : d;
}

// Where the table `f` of a file differs from `m`, its template's, beyond
// what an older layout that `a` brings up to date holds; empty when nowhere.
QString diferenciaDeTabla(const TablaLeida &f, const TablaLeida &m, const Actualizaciones &a)
{
    if (!f.detalle.isEmpty())
        return f.detalle;
    if (f.sinRowid != m.sinRowid)
        return f.sinRowid ? QStringLiteral("se guarda sin rowid") : QStringLiteral("se guarda con rowid");
    if (f.estricta != m.estricta)
        return f.estricta ? QStringLiteral("es estricta") : QStringLiteral("no es estricta");
    if (const QString d = definicionDistinta(m.nombre, f.campos(), m.campos(), a); !d.isEmpty())
        return d;
    for (const ColumnaLeida &c : f.columnas) {
        const auto it = std::find_if(m.columnas.begin(), m.columnas.end(),
                                     [&](const ColumnaLeida &x) { return mismoNombre(x.campo.name, c.campo.name); });
        if (it == m.columnas.end())
            continue;   // one a step removes
        const ColumnaLeida &p = *it;
        // As a step defines it: its type and, for a text, the collation JET.
        const bool comoElPaso = definidaPorLosPasos(m.nombre, p.campo.name, a) && !c.noNulo && c.defecto.isEmpty()
                                && c.clave == 0 && c.oculta == 0
                                && c.colacion == (p.campo.isText() ? QStringLiteral("jet") : QStringLiteral("binary"));
        if (comoElPaso)
            continue;
        const QString &n = c.campo.name;
        if (c.noNulo != p.noNulo)
            return c.noNulo ? QStringLiteral("la columna %1 no admite valores nulos").arg(n)
                            : QStringLiteral("la columna %1 admite valores nulos").arg(n);
        if (c.defecto != p.defecto)
            return QStringLiteral("el valor por defecto de la columna %1 es %2 en lugar de %3")
                .arg(n, textoDefecto(c.defecto), textoDefecto(p.defecto));
        if (c.colacion != p.colacion)
            return QStringLiteral("la columna %1 se ordena con la colación %2 en lugar de %3")
                .arg(n, c.colacion.toUpper(), p.colacion.toUpper());
        if ((c.clave != 0) != (p.clave != 0))
            return c.clave ? QStringLiteral("la columna %1 es clave primaria").arg(n)
                           : QStringLiteral("la columna %1 no es clave primaria").arg(n);
        if (c.oculta != p.oculta)
            return c.oculta ? QStringLiteral("la columna %1 es calculada").arg(n) : QStringLiteral("la columna %1 no es calculada").arg(n);
    }
    // The table's own constraints.
    const struct {
        const QStringList &suyas, &modelo;
        const char *nombre;
    } listas[] = {{f.checks, m.checks, "CHECK"}, {f.unicas, m.unicas, ""}, {f.ajenas, m.ajenas, "FOREIGN KEY"}};
    for (const auto &l : listas) {
        const auto texto = [&l](const QString &x) {
            return *l.nombre ? QStringLiteral("%1 (%2)").arg(QLatin1String(l.nombre), x) : x;
        };
        for (const QString &x : l.suyas)
            if (!l.modelo.contains(x))
                return QStringLiteral("tiene la restricción %1, que la plantilla no tiene").arg(texto(x));
        for (const QString &x : l.modelo)
            if (!l.suyas.contains(x))
                return QStringLiteral("le falta la restricción %1").arg(texto(x));
    }
    return {};
}

// The rows of a file's schema, read once for the checks that need them.
struct Entrada {
    QString tipo, nombre, tabla, sql;
};
std::vector<Entrada> leeEsquema(Database &base)
{
    std::vector<Entrada> out;
    base.forEachRow(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), {},
                    [&out](const QVariantList &f) {
                        out.push_back({f.value(0).toString(), f.value(1).toString(), f.value(2).toString(), f.value(3).toString()});
                    });
    return out;
}

bool esUnico(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+UNIQUE\\s"), QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Everything the checks find in a file's schema against its template.
struct Analisis {
    std::vector<TablaQueFalta> faltan;
    std::vector<DefinicionDistinta> definiciones;
    std::vector<IndiceDistinto> indices;
    std::vector<ObjetoAjeno> ajenos;
    bool vacio() const { return faltan.empty() && definiciones.empty() && indices.empty() && ajenos.empty(); }
};

// Where an index of a file differs from the template's of its name.
QString diferenciaDeIndice(const IndiceLeido &f, const IndiceLeido &m, const Modelo &modelo)
{
    if (f.tabla != m.tabla)
        return QStringLiteral("es de la tabla %1").arg(f.tabla);
    if (f.unico != m.unico)
        return f.unico ? QStringLiteral("es único") : QStringLiteral("no es único");
    if (f.parcial != m.parcial)
        return f.parcial ? QStringLiteral("es parcial") : QStringLiteral("no es parcial");
    if (f.campos != m.campos) {
        // The columns by their names as the template spells them.
        QStringList nombres;
        for (const QString &c : f.campos) {
            QString n = c.section(QLatin1Char(' '), 0, 0);
            for (const ColumnaLeida &x : modelo.tablas.value(m.tabla).columnas)
                if (mismoNombre(x.campo.name, n))
                    n = x.campo.name;
            nombres << n;
        }
        return QStringLiteral("es de otras columnas (%1)").arg(nombres.join(QStringLiteral(", ")));
    }
    return {};
}

Analisis analiza(Database &base, const std::vector<Entrada> &esquema, const QString &modelo, const Actualizaciones &a)
{
    Analisis r;
    const bool conModelo = !modelo.isEmpty() && QFileInfo(modelo).isFile();
    if (!conModelo) {
        for (const Entrada &o : esquema) {
            if (o.nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            if (o.tipo == QLatin1String("trigger") || (o.tipo == QLatin1String("table") && !oneStatement(o.sql)))
                r.ajenos.push_back({o.tipo, o.nombre, o.tabla});
        }
        return r;
    }
    QMutexLocker l(&cerrojoModelos());
    const Modelo &m = modeloDe(modelo);
    QHash<QString, QString> tablas;   // the file's tables, by their names in lower case
    QStringList propias;              // the tables of the file's own: neither the template's nor the program's
    std::vector<const Entrada *> porLeer, indicesPorLeer;
    for (const Entrada &o : esquema) {
        if (o.nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        const QString n = o.nombre.toLower();
        if (o.tipo == QLatin1String("trigger")) {
            r.ajenos.push_back({o.tipo, o.nombre, o.tabla});
        } else if (o.tipo == QLatin1String("table")) {
            tablas.insert(n, o.nombre);
            if (m.tablas.contains(n)) {
                // Stored as the template stores it: the template's (the
                // file is a copy of it, and no step has changed the table).
                // A virtual one is not read: its module would run.
                if (definesVirtualTable(o.sql))
                    r.definiciones.push_back({o.nombre, QStringLiteral("es una tabla virtual")});
                else if (o.sql != m.textos.value(QStringLiteral("table:") + n))
                    porLeer.push_back(&o);
            } else if (!oneStatement(o.sql)) {
                r.ajenos.push_back({o.tipo, o.nombre, o.tabla});
            } else if (!definesVirtualTable(o.sql) && !a.tablas.contains(o.nombre, Qt::CaseInsensitive)) {
                // The operator's own (kept without rowid or not): it may
                // hold a missing table's rows. A virtual one keeps its rows
                // in tables of its own.
                propias << o.nombre;
            }
        } else if (o.tipo == QLatin1String("index") && m.tablas.contains(o.tabla.toLower())) {
            if (m.indices.contains(n)) {
                if (o.sql != m.textos.value(QStringLiteral("index:") + n))
                    indicesPorLeer.push_back(&o);
            } else if (esUnico(o.sql)) {
                r.ajenos.push_back({o.tipo, o.nombre, o.tabla});
            }
        }
    }
    // The template's tables the file lacks: a step makes some of them (an
    // older layout), unless a table of the file's own holds their columns.
    for (const QString &t : m.orden) {
        if (tablas.contains(t.toLower()))
            continue;
        const TablaLeida &mt = m.tablas.value(t.toLower());
        TablaQueFalta falta{t, {}};
        for (const QString &p : propias)
            if (definicionDistinta(t, base.fields(p), mt.campos(), a).isEmpty())
                falta.conSusColumnas << p;
        if (!falta.conSusColumnas.isEmpty() || !a.tablas.contains(t, Qt::CaseInsensitive))
            r.faltan.push_back(std::move(falta));
    }
    for (const Entrada *o : porLeer) {
        const TablaLeida f = leeTabla(base, o->nombre, o->sql);
        if (const QString d = diferenciaDeTabla(f, m.tablas.value(o->nombre.toLower()), a); !d.isEmpty())
            r.definiciones.push_back({o->nombre, d});
    }
    // The template's indexes of the tables the file holds.
    QSet<QString> indices;
    for (const Entrada &o : esquema)
        if (o.tipo == QLatin1String("index"))
            indices.insert(o.nombre.toLower());
    QHash<QString, IndiceLeido> suyos;
    if (!indicesPorLeer.empty())
        suyos = indicesDe(base);
    for (const QString &i : m.ordenIndices) {
        const IndiceLeido &mi = m.indices.value(i.toLower());
        const QString tabla = tablas.value(mi.tabla);
        if (tabla.isEmpty())
            continue;
        const QString nombreTabla = m.tablas.value(mi.tabla).nombre;
        if (!indices.contains(i.toLower())) {
            r.indices.push_back({i, nombreTabla, {}});
            continue;
        }
        if (std::none_of(indicesPorLeer.begin(), indicesPorLeer.end(), [&](const Entrada *o) { return mismoNombre(o->nombre, i); }))
            continue;
        const auto s = suyos.constFind(i.toLower());
        const QString d = s == suyos.constEnd() ? QStringLiteral("no se puede leer") : diferenciaDeIndice(*s, mi, m);
        if (!d.isEmpty())
            r.indices.push_back({i, nombreTabla, d});
    }
    return r;
}

} // namespace

QString TablaQueFalta::texto() const
{
    if (conSusColumnas.isEmpty())
        return QStringLiteral("la tabla %1").arg(tabla);
    return QStringLiteral("la tabla %1 (sus columnas están en la tabla %2)")
        .arg(tabla, conSusColumnas.join(QStringLiteral(", la tabla ")));
}

QString IndiceDistinto::texto() const
{
    if (detalle.isEmpty())
        return QStringLiteral("el índice %1 (de la tabla %2)").arg(indice, tabla);
    return QStringLiteral("el índice %1 (de la tabla %2), que %3").arg(indice, tabla, detalle);
}

QString ObjetoAjeno::texto() const
{
    if (tipo == QLatin1String("index"))
        return QStringLiteral("el índice único %1 (de la tabla %2)").arg(nombre, tabla);
    if (tipo == QLatin1String("trigger"))
        return QStringLiteral("el trigger %1 (de la tabla %2)").arg(nombre, tabla);
    if (tipo == QLatin1String("view"))
        return QStringLiteral("la vista %1").arg(nombre);
    if (tipo == QLatin1String("virtual"))
        return QStringLiteral("la tabla virtual %1").arg(nombre);
    return QStringLiteral("la tabla %1").arg(nombre);
}

std::vector<DefinicionDistinta> definicionesDistintas(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return analiza(base, leeEsquema(base), modelo, a).definiciones;
}

std::vector<TablaQueFalta> tablasQueFaltan(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return analiza(base, leeEsquema(base), modelo, a).faltan;
}

std::vector<IndiceDistinto> indicesDistintos(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return analiza(base, leeEsquema(base), modelo, a).indices;
}

std::vector<ObjetoAjeno> objetosAjenos(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return analiza(base, leeEsquema(base), modelo, a).ajenos;
}

bool esquemaDistinto(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return !analiza(base, leeEsquema(base), modelo, a).vacio();
}

QString danoDeFichero(const QString &ruta, const QString &plantilla, const QStringList &conFila, const Actualizaciones &a,
                      std::shared_ptr<Database> *leida)
{
    const QFileInfo fi(ruta);
    if (!fi.isFile())
        return {};
    // SQLite takes a file of 0 bytes for a new database and would make its
    // tables in it.
    if (fi.size() == 0)
        return QStringLiteral("está vacío: no tiene ninguna tabla");
    std::optional<Database> base;
    try {
        base.emplace(Database::open(ruta, OpenMode::ReadOnly));
    } catch (const Error &e) {
        return filaIlegible(e) ? QStringLiteral("está dañado: no se puede abrir como base de datos") : QString();
    }
    const QString sinLeer = QStringLiteral("está dañado: no se pueden leer todas sus páginas");
    try {
        // A file cut within a page reads as if the rest of it were zeros.
        const qint64 pagina = base->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        if (pagina <= 0 || fi.size() % pagina != 0)
            return QStringLiteral("está dañado: no acaba en una página entera");
        // Every page of every table and index, walked as the header says
        // pages are read (their size, the bytes each keeps apart).
        // Its report also names values of a column that are not of the
        // column's kind ("NUMERIC value in Qsos.Numero"): every page reads,
        // and what is wrong is said below.
        static const QRegularExpression deTipo(QStringLiteral("^(?:NUMERIC|TEXT|INTEGER|REAL|BLOB|NULL) value in (\\S+)\\.(\\S+)$"));
        QString valorDeOtroTipo;
        if (const QString informe = base->scalar(QStringLiteral("PRAGMA quick_check(1)")).toString();
            informe != QLatin1String("ok")) {
            const QRegularExpressionMatch v = deTipo.match(informe);
            if (!v.hasMatch()) {
                const QString tabla = tablaDePagina(*base, informe);
                return tabla.isEmpty() ? sinLeer
                                       : QStringLiteral("está dañado: no se pueden leer todas las páginas de su tabla %1").arg(tabla);
            }
            // Any other line would be damage of the pages.
            bool soloValores = true;
            base->forEachRow(QStringLiteral("PRAGMA quick_check"), {},
                             [&](const QVariantList &f) { soloValores = soloValores && deTipo.match(f.value(0).toString()).hasMatch(); });
            if (!soloValores)
                return sinLeer;
            valorDeOtroTipo = QStringLiteral("la columna %1 de su tabla %2 tiene valores que no son de su tipo")
                                  .arg(v.captured(2), v.captured(1));
        }
        if (const QString d = damagedDefinition(*base); !d.isEmpty())
            return QStringLiteral("está dañado: la definición de %1 no es válida").arg(d);
        QStringList partes;
        const Analisis an = analiza(*base, leeEsquema(*base), plantilla, a);
        if (!an.faltan.empty()) {
            QStringList nombres;
            for (const TablaQueFalta &t : an.faltan)
                nombres << t.texto();
            partes << (an.faltan.size() == 1 ? QStringLiteral("le falta %1") : QStringLiteral("le faltan %1"))
                          .arg(nombres.join(QStringLiteral(", ")));
        }
        if (const std::vector<DefinicionDistinta> &c = an.definiciones; !c.empty()) {
            QString texto = QStringLiteral("la definición de su tabla %1 no es la del programa (%2)").arg(c.front().tabla, c.front().detalle);
            if (c.size() > 1)
                texto += QStringLiteral(", ni la de %1 tablas más").arg(c.size() - 1);
            partes << texto;
        }
        QStringList faltan;
        for (const IndiceDistinto &i : an.indices)
            if (i.detalle.isEmpty())
                faltan << i.texto();
        if (!faltan.isEmpty())
            partes << (faltan.size() == 1 ? QStringLiteral("le falta %1") : QStringLiteral("le faltan %1"))
                          .arg(faltan.join(QStringLiteral(", ")));
        for (const IndiceDistinto &i : an.indices)
            if (!i.detalle.isEmpty())
                partes << QStringLiteral("su índice %1 (de la tabla %2) no es el del programa (%3)").arg(i.indice, i.tabla, i.detalle);
        if (!an.ajenos.empty()) {
            QStringList nombres;
            for (const ObjetoAjeno &x : an.ajenos)
                nombres << x.texto();
            partes << QStringLiteral("tiene lo que el programa no crea: %1").arg(nombres.join(QStringLiteral(", ")));
        }
        if (partes.isEmpty() && !valorDeOtroTipo.isEmpty())
            partes << valorDeOtroTipo;
        if (!partes.isEmpty())
            return QStringLiteral("está dañado: ") + partes.join(QStringLiteral("; "));
        for (const QString &tabla : conFila) {
            const QString nombre = base->tableNamed(tabla);
            if (nombre.isEmpty())
                return QStringLiteral("está dañado: le falta la tabla %1").arg(tabla);
            if (base->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(nombre))).toLongLong() == 0)
                return QStringLiteral("está dañado: su tabla %1 ha perdido su fila, la que da el número siguiente")
                    .arg(nombre);
        }
    } catch (const Error &e) {
        if (filaIlegible(e))
            return sinLeer;
        return {};
    }
    if (leida)
        *leida = std::make_shared<Database>(std::move(*base));
    return {};
}

void anotaDanado(const QString &ruta, const QString &dano)
{
    QMutexLocker l(&cerrojoAnotados());
    anotados().insert(clave(ruta), dano);
}

void quitaDanado(const QString &ruta)
{
    QMutexLocker l(&cerrojoAnotados());
    anotados().remove(clave(ruta));
}

QString danoAnotado(const QString &ruta)
{
    QMutexLocker l(&cerrojoAnotados());
    // Every open asks: most runs note nothing.
    if (anotados().isEmpty())
        return {};
    const QString k = clave(ruta);
    return permitidos().contains(k) ? QString() : anotados().value(k);
}

PermisoReparacion::PermisoReparacion(const QString &ruta) : ruta_(clave(ruta))
{
    QMutexLocker l(&cerrojoAnotados());
    permitidos().insert(ruta_);
}

PermisoReparacion::~PermisoReparacion()
{
    QMutexLocker l(&cerrojoAnotados());
    permitidos().remove(ruta_);
}

} // namespace db
