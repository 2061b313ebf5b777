#include "platform/db/RevisionFichero.h"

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

#include <optional>

namespace db {

namespace {

// The columns of each table of a template, read once per run of the
// program for each state of the file.
struct ColumnasModelo {
    qint64 tamano = -1;
    QDateTime modificado;
    QHash<QString, std::vector<FieldInfo>> tablas;   // by the table's name in lower case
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

const QHash<QString, std::vector<FieldInfo>> &columnasDe(const QString &modelo)
{
    static QHash<QString, ColumnasModelo> leidas;
    const QFileInfo fi(modelo);
    ColumnasModelo &c = leidas[fi.absoluteFilePath()];
    if (c.tamano != fi.size() || c.modificado != fi.lastModified()) {
        c = ColumnasModelo{fi.size(), fi.lastModified(), {}};
        Database m = Database::open(modelo, OpenMode::ReadOnly);
        for (const QString &t : m.tableNames())
            c.tablas.insert(t.toLower(), m.fields(t));
    }
    return c.tablas;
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

} // namespace

QString columnaDanada(const QString &nombre, const QStringList &faltan)
{
    QString era;
    for (const QString &f : faltan) {
        if (f.size() != nombre.size())
            continue;
        int distintas = 0;
        for (qsizetype i = 0; i < f.size(); ++i)
            distintas += f[i].toUpper() != nombre[i].toUpper();
        if (distintas == 0 || distintas > 2)
            continue;
        if (!era.isEmpty())
            return {};
        era = f;
    }
    return era;
}

std::vector<ColumnasDistintas> columnasDistintas(Database &base, const QString &modelo)
{
    std::vector<ColumnasDistintas> out;
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        return out;
    QMutexLocker l(&cerrojoModelos());
    const QHash<QString, std::vector<FieldInfo>> &tablas = columnasDe(modelo);
    // Every column of every table in one statement: the start checks each
    // file it opens, and this is most of what it reads beside the pages.
    struct Tabla {
        QString nombre;
        QStringList columnas;
    };
    std::vector<Tabla> leidas;
    base.forEachRow(QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                   "ORDER BY m.rowid, p.cid"),
                    {}, [&](const QVariantList &f) {
                        if (leidas.empty() || leidas.back().nombre != f.value(0).toString())
                            leidas.push_back({f.value(0).toString(), {}});
                        leidas.back().columnas << f.value(1).toString();
                    });
    for (const Tabla &t : leidas) {
        const auto m = tablas.constFind(t.nombre.toLower());
        if (m == tablas.constEnd())
            continue;
        QStringList delModelo;
        for (const FieldInfo &f : *m)
            delModelo << f.name;
        QStringList sinColumna;   // the template's columns the table lacks, in order
        for (const QString &c : std::as_const(delModelo))
            if (!t.columnas.contains(c, Qt::CaseInsensitive))
                sinColumna << c;
        QString detalle;
        for (qsizetype i = 0; i < t.columnas.size() && detalle.isEmpty(); ++i)
            if (!delModelo.contains(t.columnas[i], Qt::CaseInsensitive))
                if (const QString era = columnaDanada(t.columnas[i], sinColumna); !era.isEmpty())
                    detalle = QStringLiteral("%1 en lugar de %2").arg(t.columnas[i], era);
        if (!detalle.isEmpty())
            out.push_back({t.nombre, detalle});
    }
    return out;
}

QString danoDeFichero(const QString &ruta, const QString &plantilla, const QStringList &conFila)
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
        if (const QString informe = base->scalar(QStringLiteral("PRAGMA quick_check(1)")).toString();
            informe != QLatin1String("ok")) {
            const QString tabla = tablaDePagina(*base, informe);
            return tabla.isEmpty() ? sinLeer
                                   : QStringLiteral("está dañado: no se pueden leer todas las páginas de su tabla %1").arg(tabla);
        }
        if (const QString d = damagedDefinition(*base); !d.isEmpty())
            return QStringLiteral("está dañado: la definición de %1 no es válida").arg(d);
        if (const std::vector<ColumnasDistintas> c = columnasDistintas(*base, plantilla); !c.empty()) {
            QString texto = QStringLiteral("está dañado: las columnas de su tabla %1 no son las del programa (%2)")
                                .arg(c.front().tabla, c.front().detalle);
            if (c.size() > 1)
                texto += QStringLiteral(", ni las de %1 tablas más").arg(c.size() - 1);
            return texto;
        }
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
    }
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
