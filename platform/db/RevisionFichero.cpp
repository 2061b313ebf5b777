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

// What the checks read of a template: its tables' columns and its indexes,
// once per run of the program for each state of the file.
struct IndiceModelo {
    QString tabla;        // lower case
    QStringList campos;   // lower case, in order
    bool unico = false;
};
struct Modelo {
    qint64 tamano = -1;
    QDateTime modificado;
    QHash<QString, std::vector<FieldInfo>> tablas;   // by the table's name in lower case
    QHash<QString, IndiceModelo> indices;            // by the index's name in lower case
    // The stored definition of each table and index: an object of a file
    // stored as the template stores it is the template's.
    QHash<QString, QString> textos;                  // by type and name in lower case ("table:control")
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

// A file's indexes (those SQLite makes for a key aside) with their columns,
// in one statement.
QHash<QString, IndiceModelo> indicesDe(Database &b, QHash<QString, QString> *nombres = nullptr)
{
    QHash<QString, IndiceModelo> out;
    b.forEachRow(QStringLiteral("SELECT m.name, m.tbl_name, l.\"unique\", l.partial, x.name, x.cid "
                                "FROM sqlite_master AS m JOIN pragma_index_list(m.tbl_name) AS l ON l.name = m.name "
                                "LEFT JOIN pragma_index_xinfo(m.name) AS x ON x.key "
                                "WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                "ORDER BY m.name, x.seqno"),
                 {}, [&](const QVariantList &f) {
                     const QString nombre = f.value(0).toString();
                     IndiceModelo &i = out[nombre.toLower()];
                     if (nombres)
                         nombres->insert(nombre.toLower(), nombre);
                     i.tabla = f.value(1).toString().toLower();
                     i.unico = f.value(2).toInt() != 0;
                     // A partial index, or one over an expression, is none the program makes.
                     if (f.value(3).toInt() != 0 || f.value(5).toInt() == -2)
                         i.campos << QStringLiteral("?");
                     else if (!isNull(f.value(4)))
                         i.campos << f.value(4).toString().toLower();
                 });
    return out;
}

const Modelo &modeloDe(const QString &modelo)
{
    static QHash<QString, Modelo> leidos;
    const QFileInfo fi(modelo);
    Modelo &c = leidos[fi.absoluteFilePath()];
    if (c.tamano != fi.size() || c.modificado != fi.lastModified()) {
        c = Modelo{fi.size(), fi.lastModified(), {}, {}, {}};
        Database m = Database::open(modelo, OpenMode::ReadOnly);
        for (const QString &t : m.tableNames())
            c.tablas.insert(t.toLower(), m.fields(t));
        c.indices = indicesDe(m);
        m.forEachRow(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL"), {},
                     [&c](const QVariantList &f) {
                         c.textos.insert(f.value(0).toString() + QLatin1Char(':') + f.value(1).toString().toLower(),
                                         f.value(2).toString());
                     });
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

bool mismoNombre(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void Actualizaciones::anade(const Actualizaciones &otras)
{
    anadidas.insert(anadidas.end(), otras.anadidas.begin(), otras.anadidas.end());
    ampliadas.insert(ampliadas.end(), otras.ampliadas.begin(), otras.ampliadas.end());
    quitadas.insert(quitadas.end(), otras.quitadas.begin(), otras.quitadas.end());
    for (const QString &t : otras.tablas)
        if (!tablas.contains(t, Qt::CaseInsensitive))
            tablas << t;
}

QString definicionDistinta(const QString &tabla, const std::vector<FieldInfo> &columnas,
                           const std::vector<FieldInfo> &modelo, const Actualizaciones &a)
{
    // What the upkeep does to this table.
    std::vector<FieldInfo> f;
    for (const FieldInfo &c : columnas)
        if (std::none_of(a.quitadas.begin(), a.quitadas.end(), [&](const Actualizaciones::Quitada &q) {
                return mismoNombre(q.tabla, tabla) && mismoNombre(q.columna, c.name);
            }))
            f.push_back(c);
    const auto grupoQueEmpieza = [&](const QString &columna) -> const QStringList * {
        for (const Actualizaciones::Grupo &g : a.anadidas)
            if (mismoNombre(g.tabla, tabla) && !g.columnas.isEmpty() && mismoNombre(g.columnas.front(), columna))
                return &g.columnas;
        return nullptr;
    };
    const auto ampliadaHasta = [&](const QString &columna) {
        int hasta = 0;
        for (const Actualizaciones::Ampliada &x : a.ampliadas)
            if (mismoNombre(x.tabla, tabla) && mismoNombre(x.columna, columna))
                hasta = std::max(hasta, x.hasta);
        return hasta;
    };
    const auto en = [](const std::vector<FieldInfo> &l, const QString &n) {
        return std::find_if(l.begin(), l.end(), [&](const FieldInfo &c) { return mismoNombre(c.name, n); }) != l.end();
    };
    // The type of a column of the file against the template's.
    const auto tipo = [&](const FieldInfo &c, const FieldInfo &m) -> QString {
        const bool igual = c.type == m.type
                           && (m.type != FieldType::Text || c.size == m.size || (c.size < m.size && c.size <= ampliadaHasta(m.name)));
        return igual ? QString()
                     : QStringLiteral("la columna %1 es de tipo %2 en lugar de %3").arg(c.name, tipoDe(c), tipoDe(m));
    };
    size_t i = 0;
    for (size_t j = 0; j < modelo.size();) {
        const FieldInfo &m = modelo[j];
        // A group the upkeep appends is there whole, in its order, or not at all.
        if (const QStringList *g = grupoQueEmpieza(m.name);
            g && !(i < f.size() && mismoNombre(f[i].name, m.name)) && j + size_t(g->size()) <= modelo.size()) {
            bool ninguna = true;
            for (qsizetype k = 0; k < g->size(); ++k)
                ninguna = ninguna && !en(f, g->at(k)) && mismoNombre(modelo[j + size_t(k)].name, g->at(k));
            if (ninguna) {
                j += size_t(g->size());
                continue;
            }
        }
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
        ++j;
    }
    if (i < f.size())
        return en(modelo, f[i].name) ? QStringLiteral("tiene la columna %1 fuera de su lugar").arg(f[i].name)
                                     : QStringLiteral("tiene la columna %1, que no es del programa").arg(f[i].name);
    return {};
}

namespace {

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

// A column's declared type as this layer reads it (Connection::fields).
FieldInfo campoDeclarado(const QString &nombre, const QString &declarado)
{
    return FieldInfo::fromDeclared(nombre, declarado).value_or(FieldInfo{nombre, FieldType::Memo, 0, true});
}

std::vector<DefinicionDistinta> definicionesDistintas(Database &base, const std::vector<Entrada> &esquema,
                                                      const QString &modelo, const Actualizaciones &a)
{
    std::vector<DefinicionDistinta> out;
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        return out;
    QMutexLocker l(&cerrojoModelos());
    const Modelo &m = modeloDe(modelo);
    static const QRegularExpression reSinRowid(QStringLiteral("\\)\\s*WITHOUT\\s+ROWID\\s*$"), QRegularExpression::CaseInsensitiveOption);
    // The template's tables the file holds, in the file's order.
    struct Tabla {
        QString nombre;
        std::vector<FieldInfo> columnas;
        QString detalle;
    };
    std::vector<Tabla> leidas;
    QHash<QString, size_t> porNombre;
    for (const Entrada &e : esquema) {
        if (e.tipo != QLatin1String("table") || !m.tablas.contains(e.nombre.toLower()))
            continue;
        // Stored as the template stores it: the template's (the file is a
        // copy of it, and no step has changed the table).
        if (e.sql == m.textos.value(QStringLiteral("table:") + e.nombre.toLower()))
            continue;
        porNombre.insert(e.nombre, leidas.size());
        leidas.push_back({e.nombre, {},
                          !oneStatement(e.sql)               ? QStringLiteral("su definición va seguida de otras sentencias")
                          : reSinRowid.match(e.sql).hasMatch() ? QStringLiteral("se guarda sin rowid")
                                                               : QString()});
    }
    if (leidas.empty())
        return out;
    // The columns of the others, as SQLite reads their definitions.
    for (Tabla &t : leidas) {
        if (!t.detalle.isEmpty())
            continue;
        Statement st = base.connection()->prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        st.bind({t.nombre});
        while (st.step())
            t.columnas.push_back(campoDeclarado(st.column(0, nullptr).toString(), st.column(1, nullptr).toString()));
    }
    for (Tabla &t : leidas) {
        if (t.detalle.isEmpty())
            t.detalle = definicionDistinta(t.nombre, t.columnas, m.tablas.value(t.nombre.toLower()), a);
        if (!t.detalle.isEmpty())
            out.push_back({t.nombre, t.detalle});
    }
    return out;
}

std::vector<ObjetoAjeno> objetosAjenos(Database &base, const std::vector<Entrada> &esquema, const QString &modelo,
                                       const Actualizaciones &a)
{
    static const QRegularExpression virtual_(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s"), QRegularExpression::CaseInsensitiveOption);
    std::vector<ObjetoAjeno> out;
    const bool conModelo = !modelo.isEmpty() && QFileInfo(modelo).isFile();
    QMutexLocker l(&cerrojoModelos());
    const Modelo *m = conModelo ? &modeloDe(modelo) : nullptr;
    std::vector<ObjetoAjeno> indices;
    for (const Entrada &o : esquema) {
        if (o.nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (o.tipo == QLatin1String("trigger") || o.tipo == QLatin1String("view"))
            out.push_back({o.tipo, o.nombre, o.tabla});
        else if (o.tipo == QLatin1String("table")
                 && (virtual_.match(o.sql).hasMatch()
                     || (m && !m->tablas.contains(o.nombre.toLower()) && !a.tablas.contains(o.nombre, Qt::CaseInsensitive))
                     || (!m && !oneStatement(o.sql))))
            out.push_back({o.tipo, o.nombre, o.tabla});
        else if (o.tipo == QLatin1String("index") && m && m->tablas.contains(o.tabla.toLower())
                 && o.sql != m->textos.value(QStringLiteral("index:") + o.nombre.toLower()))
            indices.push_back({o.tipo, o.nombre, o.tabla});
    }
    if (!indices.empty()) {
        const QHash<QString, IndiceModelo> propios = indicesDe(base);
        for (const ObjetoAjeno &i : indices) {
            const auto p = propios.constFind(i.nombre.toLower());
            const auto e = m->indices.constFind(i.nombre.toLower());
            if (e == m->indices.constEnd() || p == propios.constEnd() || p->tabla != e->tabla || p->campos != e->campos
                || p->unico != e->unico)
                out.push_back(i);
        }
    }
    return out;
}

} // namespace

std::vector<DefinicionDistinta> definicionesDistintas(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return definicionesDistintas(base, leeEsquema(base), modelo, a);
}

QString ObjetoAjeno::texto() const
{
    if (tipo == QLatin1String("index"))
        return QStringLiteral("el índice %1 (de la tabla %2)").arg(nombre, tabla);
    if (tipo == QLatin1String("trigger"))
        return QStringLiteral("el trigger %1 (de la tabla %2)").arg(nombre, tabla);
    if (tipo == QLatin1String("view"))
        return QStringLiteral("la vista %1").arg(nombre);
    return QStringLiteral("la tabla %1").arg(nombre);
}

std::vector<ObjetoAjeno> objetosAjenos(Database &base, const QString &modelo, const Actualizaciones &a)
{
    return objetosAjenos(base, leeEsquema(base), modelo, a);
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
        const std::vector<Entrada> esquema = leeEsquema(*base);
        if (const std::vector<DefinicionDistinta> c = definicionesDistintas(*base, esquema, plantilla, a); !c.empty()) {
            QString texto = QStringLiteral("la definición de su tabla %1 no es la del programa (%2)").arg(c.front().tabla, c.front().detalle);
            if (c.size() > 1)
                texto += QStringLiteral(", ni la de %1 tablas más").arg(c.size() - 1);
            partes << texto;
        }
        if (const std::vector<ObjetoAjeno> o = objetosAjenos(*base, esquema, plantilla, a); !o.empty()) {
            QStringList nombres;
            for (const ObjetoAjeno &x : o)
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
