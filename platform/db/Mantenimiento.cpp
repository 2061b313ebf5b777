#include "platform/db/Mantenimiento.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/LectorPaginas.h"
#include "platform/db/Like.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace db {

namespace {

QString tempNameFor(const QString &target)
{
    return target + QStringLiteral(".tmp-kz40");
}
// The copies compactInPlace() and repairDatabase() build of `path`.
QString compactionOf(const QString &path)
{
    return tempNameFor(path) + QStringLiteral("c");
}
QString repairOf(const QString &path)
{
    return tempNameFor(path) + QStringLiteral("r");
}

// A database built as a work file, with the journal SQLite keeps beside it
// while it is written.
void removeWorkFile(const QString &work)
{
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
}

// What a compaction or a repair of a file killed before its end may leave
// beside it, as the endings of the file's name: the compacted copy (only ever
// renamed, never written), the copy being built, the repaired copy, and the
// journals SQLite keeps beside the two it writes.
const QStringList &leftoverEndings()
{
    static const QStringList endings = [] {
        const QString built = tempNameFor(compactionOf(QString())), repaired = repairOf(QString());
        const QString journal = QStringLiteral("-journal");
        return QStringList{compactionOf(QString()), built, built + journal, repaired, repaired + journal};
    }();
    return endings;
}

// Removes the work files a compaction in place or a repair of `path`, killed
// before its end, left beside it (with their journals), and no file of any
// other name. Only while no run of either can be working on `path`.
void removeLeftovers(const QString &path)
{
    for (const QString &ending : leftoverEndings())
        QFile::remove(path + ending);
}

// Moves `from` over `to` in one rename, so readers see either file whole.
// The new file takes the permissions of `modeOf` (the file it stands for).
void replaceAtomically(const QString &from, const QString &to, const QString &modeOf)
{
    struct stat st;
    if (::stat(QFile::encodeName(modeOf).constData(), &st) == 0)
        ::chmod(QFile::encodeName(from).constData(), st.st_mode & 07777);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        throw Error(SQLITE_IOERR, QStringLiteral("No se puede reemplazar %1").arg(to));
    }
}

// ------------------------------------------------------------ what the file holds

int denyAttach(void *, int action, const char *, const char *, const char *, const char *)
{
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// The connections of a repair or a compaction reach no other file.
void forbidAttach(Database &d)
{
    sqlite3_set_authorizer(d.connection()->h, denyAttach, nullptr);
}

// True when `sql` is one statement with nothing after it: no ";" in it ends
// a statement (sqlite3_complete tells a ";" inside a string, a name or a
// comment from one that ends a statement).
bool oneStatement(const QString &sql)
{
    const QByteArray u = sql.toUtf8();
    if (u.contains('\0'))
        return false;
    for (qsizetype i = u.indexOf(';'); i >= 0; i = u.indexOf(';', i + 1))
        if (sqlite3_complete(u.left(i + 1).constData()))
            return false;
    return true;
}

// Runs one statement of ours (a definition built here): never a script.
void runOne(Database &d, const QString &sql)
{
    Statement st = d.connection()->prepare(sql);
    while (st.step()) {
    }
}

// ------------------------------------------------------------- copying rows

bool isDamage(const Error &e)
{
    switch (e.code() & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_ERROR:
        return true;
    default:
        return e.code() == SQLITE_IOERR_SHORT_READ;
    }
}

// A failure of the new file that is the row's own (a repeated key, a missing
// value): that row stays out; any other failure ends the work.
bool rowRefused(const Error &e)
{
    return e.code() == Error::DuplicateKey || (e.code() & 0xff) == SQLITE_CONSTRAINT;
}

// The columns of a table as the rebuilt file defines them: the field list
// this layer reads, with NOT NULL and a plain literal default as the file
// had them (any other default expression is not carried over).
QStringList columnDefinitions(Database &src, const QString &table, const std::vector<FieldInfo> &fields)
{
    static const QRegularExpression literal(QStringLiteral("^(?:'(?:[^']|'')*'|[-+]?[0-9]+(?:\\.[0-9]+)?|NULL)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto info = src.rows(QStringLiteral("SELECT \"notnull\", dflt_value FROM pragma_table_info(?)"), {table});
    QStringList cols;
    for (size_t i = 0; i < fields.size(); ++i) {
        QString def = columnDefinition(fields[i]);
        if (i < info.size()) {
            if (info[i].value(0).toInt() != 0)
                def += QStringLiteral(" NOT NULL");
            const QString d = isNull(info[i].value(1)) ? QString() : info[i].value(1).toString().trimmed();
            if (literal.match(d).hasMatch())
                def += QStringLiteral(" DEFAULT ") + d;
        }
        cols << def;
    }
    return cols;
}

// True when a column declared `type` has SQLite's TEXT affinity: it keeps
// numbers given to it as text, so a number read from it is damage.
bool textAffinity(const QString &type)
{
    const QString t = type.toUpper();
    return !t.contains(QLatin1String("INT"))
           && (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")));
}

// Copies the rows of one table from `src` into the same table of `dst`,
// values as they are stored: every row through SQLite (any failure ends the
// copy), or the rows the page reader finds in a damaged file.
class TableCopy {
public:
    TableCopy(Database &src, Database &dst, const QString &table, const std::vector<FieldInfo> &fields)
        : src_(src), dst_(*dst.connection()), fields_(fields), name_(table), table_(quoteIdent(table))
    {
        for (const FieldInfo &f : fields)
            cols_ << quoteIdent(f.name);
        scan_ = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED ORDER BY rowid")
                    .arg(cols_.join(QStringLiteral(", ")), table_);
    }

    qint64 kept() const { return kept_; }

    void copyAll()
    {
        const QString &insert = insertOf(fields_.size());
        Statement sc = src_.connection()->prepare(scan_);
        while (sc.step()) {
            Statement ins = dst_.prepare(insert);
            for (int i = 0; i <= int(fields_.size()); ++i)
                if (const int rc = sqlite3_bind_value(ins.raw(), i + 1, sqlite3_column_value(sc.raw(), i)); rc != SQLITE_OK)
                    dst_.fail(rc, insert);
            ins.step();
            ++kept_;
        }
    }

    // The rows `pages` finds in the table's tree, each one whose values are
    // what its fields hold: a blob only in a binary field, a number never in
    // a text one.
    void salvage(LectorPaginas &pages)
    {
        const quint32 root = quint32(src_.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' "
                                                                "AND name = ?"),
                                                 {name_})
                                         .toLongLong());
        int keys = 0;
        for (const QVariantList &c : src_.rows(QStringLiteral("SELECT type, pk FROM pragma_table_info(?)"), {name_})) {
            textAffinity_.push_back(textAffinity(c.value(0).toString()));
            if (c.value(1).toInt() > 0) {
                ++keys;
                alias_ = c.value(0).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
                             ? int(textAffinity_.size()) - 1
                             : -1;
            }
        }
        // INTEGER PRIMARY KEY names the rowid (the record holds Null in its
        // place) unless SQLite made an index for it.
        if (keys != 1
            || src_.scalar(QStringLiteral("SELECT count(*) FROM pragma_index_list(?) WHERE origin = 'pk'"), {name_}).toInt() > 0)
            alias_ = -1;
        pages.recorreTabla(root, int(fields_.size()), [this](qint64 rowid, std::vector<ValorGuardado> &values) {
            if (fits(rowid, values))
                insertSalvaged(rowid, values);
        });
    }

private:
    // The insert of a rowid and the first `n` fields.
    const QString &insertOf(size_t n)
    {
        if (insertOf_.size() <= n)
            insertOf_.resize(n + 1);
        if (insertOf_[n].isEmpty())
            insertOf_[n] = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?%3)")
                               .arg(table_, cols_.mid(0, qsizetype(n)).join(QStringLiteral(", ")),
                                    QStringLiteral(", ?").repeated(qsizetype(n)));
        return insertOf_[n];
    }

    bool fits(qint64 rowid, std::vector<ValorGuardado> &values) const
    {
        for (size_t i = 0; i < values.size(); ++i) {
            ValorGuardado &v = values[i];
            if (int(i) == alias_) {
                v.tipo = ValorGuardado::Entero;
                v.entero = rowid;
            }
            if (v.tipo == ValorGuardado::Binario && fields_[i].type != FieldType::Binary)
                return false;
            if ((v.tipo == ValorGuardado::Entero || v.tipo == ValorGuardado::Real) && textAffinity_[i])
                return false;
        }
        return true;
    }

    // A record may hold fewer values than the table has fields (those added
    // after it was written): the rest take the field's default.
    void insertSalvaged(qint64 rowid, const std::vector<ValorGuardado> &values)
    {
        const size_t n = values.size();
        const QString &sql = insertOf(n);
        try {
            Statement ins = dst_.prepare(sql);
            ins.bindInt64(1, rowid);
            for (size_t i = 0; i < n; ++i) {
                const ValorGuardado &v = values[i];
                const int at = int(i) + 2;
                int rc = SQLITE_OK;
                switch (v.tipo) {
                case ValorGuardado::Nulo: rc = sqlite3_bind_null(ins.raw(), at); break;
                case ValorGuardado::Entero: rc = sqlite3_bind_int64(ins.raw(), at, v.entero); break;
                case ValorGuardado::Real: rc = sqlite3_bind_double(ins.raw(), at, v.real); break;
                case ValorGuardado::Texto:
                    rc = sqlite3_bind_text64(ins.raw(), at, v.bytes.constData(), sqlite3_uint64(v.bytes.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                case ValorGuardado::Binario:
                    rc = sqlite3_bind_blob64(ins.raw(), at, v.bytes.constData(), sqlite3_uint64(v.bytes.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                if (rc != SQLITE_OK)
                    dst_.fail(rc, sql);
            }
            ins.step();
            ++kept_;
        } catch (const Error &e) {
            if (!rowRefused(e))
                throw;
        }
    }

    Database &src_;
    Connection &dst_;
    const std::vector<FieldInfo> &fields_;
    QString name_, table_;   // the table's name, and quoted for SQL
    QString scan_;
    QStringList cols_;
    std::vector<QString> insertOf_;   // by the number of values given
    std::vector<bool> textAffinity_;
    int alias_ = -1;                  // the field that names the rowid
    qint64 kept_ = 0;
};

// Builds `target` (new) from `source`: every table and index made from the
// lists this layer reads, then the rows. With `report`, damaged tables give
// what still reads and the counts go into it; without, any failure throws.
void rebuild(const QString &source, const QString &target, RepairReport *report)
{
    Database src = Database::open(source, OpenMode::ReadOnly);
    forbidAttach(src);
    if (const QString ajeno = foreignSchema(src); !ajeno.isEmpty())
        throw Error(SQLITE_AUTH, QFileInfo(source).fileName() + QLatin1Char(' ') + ajeno);
    const QStringList tables = src.tableNames();
    // A damaged file's rows are read from its pages: SQLite gives up on a
    // damaged page as a whole, rows still whole in it included.
    std::optional<SharedLockReader> bytes;
    std::optional<LectorPaginas> pages;
    if (report) {
        bytes = SharedLockReader::take(source);
        if (!bytes)
            throw Error(SQLITE_CORRUPT, QStringLiteral("No se pueden leer las páginas de %1").arg(source));
        pages.emplace([&bytes](qint64 from, qint64 length) { return bytes->read(from, length); }, bytes->size());
    }
    Database dst = Database::create(target);
    forbidAttach(dst);
    for (const char *pragma : {"user_version", "application_id"})
        runOne(dst, QStringLiteral("PRAGMA %1 = %2")
                        .arg(QLatin1String(pragma))
                        .arg(src.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).toLongLong()));
    dst.beginTrans();
    try {
        for (const QString &table : tables) {
            const std::vector<FieldInfo> fields = src.fields(table);
            runOne(dst, QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(quoteIdent(table), columnDefinitions(src, table, fields).join(QStringLiteral(", "))));
            int unnamed = 0;
            for (IndexInfo ix : src.indexes(table)) {
                // A key of the table's own definition: an index of ours of the same fields.
                if (ix.name.startsWith(QLatin1String("sqlite_autoindex_")))
                    ix.name = QStringLiteral("Unico%1").arg(++unnamed);
                dst.createIndex(table, ix);
            }
            TableCopy copy(src, dst, table, fields);
            if (!report) {
                copy.copyAll();
                continue;
            }
            copy.salvage(*pages);
            RepairedTable t{table, copy.kept(), -1};
            try {
                const qint64 counted = src.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(table))).toLongLong();
                t.lost = std::max<qint64>(0, counted - copy.kept());
            } catch (const Error &e) {
                if (!isDamage(e))
                    throw;
            }
            report->tables.push_back(t);
        }
        dst.commitTrans();
    } catch (...) {
        dst.rollback();
        throw;
    }
    dst.close();
    src.close();
    if (!isSound(target))
        throw Error(SQLITE_CORRUPT, QStringLiteral("La copia rehecha de %1 no es válida").arg(source));
}

} // namespace

QString leftoverOf(const QString &fileName)
{
    for (const QString &ending : leftoverEndings())
        if (fileName.size() > ending.size() && fileName.endsWith(ending))
            return fileName.chopped(ending.size());
    return {};
}

std::optional<Database> holdWriteLock(const QString &path)
{
    try {
        Database d = Database::open(path);
        d.execute(QStringLiteral("BEGIN IMMEDIATE"));
        return d;
    } catch (const Error &e) {
        if (bloqueada(e))
            throw;
        return std::nullopt;
    }
}

std::optional<SharedLockReader> SharedLockReader::take(const QString &path)
{
    // No handle of our own opens the file, not even to look at its first
    // bytes: a plain file is what SQLite refuses to read.
    try {
        Database d = Database::open(path, OpenMode::ReadOnly);
        // A read transaction keeps the shared lock until it ends.
        d.execute(QStringLiteral("BEGIN"));
        d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        sqlite3_file *file = nullptr;
        sqlite3_int64 size = 0;
        if (sqlite3_file_control(d.connection()->h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
            || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
            throw Error(SQLITE_IOERR, QStringLiteral("No se puede leer %1").arg(path));
        return SharedLockReader(std::move(d), file, qint64(size));
    } catch (const Error &e) {
        if (bloqueada(e) || (e.code() & 0xff) == SQLITE_IOERR)
            throw;
        return std::nullopt;
    }
}

QByteArray SharedLockReader::read(qint64 offset, qint64 length) const
{
    length = std::max<qint64>(0, std::min(length, size_ - offset));
    QByteArray b(length, Qt::Uninitialized);
    if (length == 0)
        return b;
    auto *file = static_cast<sqlite3_file *>(file_);
    for (qint64 hecho = 0; hecho < length;) {
        const int parte = int(std::min<qint64>(length - hecho, 1 << 20));
        const int rc = file->pMethods->xRead(file, b.data() + hecho, parte, offset + hecho);
        if (rc != SQLITE_OK)
            throw Error(rc, QStringLiteral("Error de lectura en %1").arg(db_.path()));
        hecho += parte;
    }
    return b;
}

QString foreignSchema(Database &d)
{
    const auto ajeno = [](const QString &tipo, const QString &nombre) {
        return QStringLiteral("contiene elementos que no son tablas ni índices (%1 %2)").arg(tipo, nombre);
    };
    static const QRegularExpression tabla(QStringLiteral("^\\s*CREATE\\s+TABLE\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indice(QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QVariantList &o : d.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"))) {
        const QString type = o.value(0).toString();
        const QString name = o.value(1).toString();
        const bool esTabla = type == QLatin1String("table");
        if (!esTabla && type != QLatin1String("index"))
            return ajeno(type, name);
        if (isNull(o.value(2))) {
            if (!esTabla && name.startsWith(QLatin1String("sqlite_autoindex_")))
                continue;
            return ajeno(type, name);
        }
        const QString sql = o.value(2).toString();
        if (!oneStatement(sql))
            return QStringLiteral("contiene la definición %1 %2 seguida de otras sentencias")
                .arg(esTabla ? QStringLiteral("de la tabla") : QStringLiteral("del índice"), name);
        if (!(esTabla ? tabla : indice).match(sql).hasMatch())
            return ajeno(esTabla ? QStringLiteral("tabla virtual") : type, name);
    }
    for (const QVariantList &t : d.rows(QStringLiteral(
             "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
        if (t.value(1).toString() != QLatin1String("table") || t.value(2).toInt() != 0)
            return ajeno(QStringLiteral("tabla sin rowid"), t.value(0).toString());
    for (const QString &table : d.tableNames())
        for (const QVariantList &ix : d.rows(QStringLiteral("SELECT name, partial FROM pragma_index_list(?)"), {table})) {
            if (ix.value(1).toInt() != 0)
                return ajeno(QStringLiteral("índice parcial"), ix.value(0).toString());
            if (d.scalar(QStringLiteral("SELECT count(*) FROM pragma_index_xinfo(?) WHERE key AND cid = -2"),
                         {ix.value(0)})
                    .toInt()
                > 0)
                return ajeno(QStringLiteral("índice sobre una expresión"), ix.value(0).toString());
        }
    return {};
}

QString foreignSchema(const QString &path)
{
    Database d = Database::open(path, OpenMode::ReadOnly);
    forbidAttach(d);
    return foreignSchema(d);
}

void compactDatabase(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("La base de datos %1 ya existe").arg(target));
    // A damaged file is for repairDatabase(): compacting it could carry the damage over.
    if (!isSound(source))
        throw Error(SQLITE_CORRUPT, QStringLiteral("La base de datos %1 está dañada; repárela antes de compactarla").arg(source));
    const QString tmp = tempNameFor(target);
    removeWorkFile(tmp);
    try {
        rebuild(source, tmp, nullptr);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    replaceAtomically(tmp, target, source);
}

void compactInPlace(const QString &path)
{
    const std::optional<Database> lock = holdWriteLock(path);
    removeLeftovers(path);
    const QString tmp = compactionOf(path);
    compactDatabase(path, tmp);
    replaceAtomically(tmp, path, path);
}

bool isSound(const QString &path)
{
    try {
        Database db = Database::open(path, OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
    } catch (const Error &) {
        return false;
    }
}

RepairReport repairDatabase(const QString &path)
{
    RepairReport r;
    if (isSound(path))
        return r;
    const std::optional<Database> lock = holdWriteLock(path);
    removeLeftovers(path);
    const QString tmp = repairOf(path);
    try {
        rebuild(path, tmp, &r);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    replaceAtomically(tmp, path, path);
    r.damaged = true;
    return r;
}

} // namespace db
