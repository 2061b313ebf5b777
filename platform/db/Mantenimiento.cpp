#include "platform/db/Mantenimiento.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace db {

namespace {

QString tempNameFor(const QString &target)
{
    return target + QStringLiteral(".tmp-kz40");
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

bool validUtf8(const unsigned char *p, int n)
{
    for (int i = 0; i < n;) {
        const unsigned c = p[i];
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n || (len == 2 && c < 0xC2))
            return false;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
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

// Copies the rows of one table from `src` into the same table of `dst`,
// values as they are stored. `salvage` off: every row, and any failure ends
// the copy. On: the rows that still read, found row by row around damaged
// pages by their rowids.
class TableCopy {
public:
    TableCopy(Database &src, Database &dst, const QString &table, const std::vector<FieldInfo> &fields)
        : src_(*src.connection()), dst_(*dst.connection()), fields_(fields)
    {
        QStringList cols, marks;
        for (const FieldInfo &f : fields) {
            cols << quoteIdent(f.name);
            marks << QStringLiteral("?");
        }
        const QString t = quoteIdent(table);
        const QString list = cols.join(QStringLiteral(", "));
        scan_ = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= ? ORDER BY rowid").arg(list, t);
        get_ = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid = ?").arg(list, t);
        insert_ = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, %3)").arg(t, list, marks.join(QStringLiteral(", ")));
        table_ = t;
    }

    qint64 kept() const { return kept_; }

    void copyAll()
    {
        Statement sc = src_.prepare(scan_);
        sc.bindInt64(1, std::numeric_limits<qint64>::min());
        while (sc.step())
            insertFrom(sc.raw());
    }

    void salvage(const QStringList &indexNames)
    {
        qint64 pos = std::numeric_limits<qint64>::min(); // first rowid not yet accounted for
        for (;;) {
            bool ended = false;
            try {
                Statement sc = src_.prepare(scan_);
                sc.bindInt64(1, pos);
                for (;;) {
                    if (!sc.step()) {
                        ended = true;
                        break;
                    }
                    const qint64 r = sqlite3_column_int64(sc.raw(), 0);
                    if (r < pos || take(r) != Read::Row)
                        break;
                    if (r == std::numeric_limits<qint64>::max()) {
                        ended = true;
                        break;
                    }
                    pos = r + 1;
                }
            } catch (const Error &e) {
                if (!isDamage(e))
                    throw;
            }
            if (ended)
                break;
            const std::optional<qint64> resume = resumeAfter(pos);
            // Rows close to the damage may still be found one by one.
            const qint64 end = resume.value_or(std::numeric_limits<qint64>::max());
            for (qint64 r = pos, n = 0; r < end && n < kGap; ++r, ++n)
                take(r);
            if (!resume)
                break;
            pos = *resume;
        }
        // Rows the table's walk could not reach may still be named by an index.
        for (const QString &ix : indexNames) {
            try {
                Statement st = src_.prepare(QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2").arg(table_, quoteIdent(ix)));
                std::vector<qint64> ids;
                while (st.step())
                    ids.push_back(sqlite3_column_int64(st.raw(), 0));
                for (qint64 r : ids)
                    take(r);
            } catch (const Error &e) {
                if (!isDamage(e))
                    throw;
            }
        }
    }

private:
    enum class Read { Row, None, Damaged };
    static constexpr qint64 kGap = 1 << 16;   // rowids tried one by one after a damaged stretch

    void insertFrom(sqlite3_stmt *from)
    {
        Statement ins = dst_.prepare(insert_);
        const int n = int(fields_.size()) + 1;
        for (int i = 0; i < n; ++i)
            if (const int rc = sqlite3_bind_value(ins.raw(), i + 1, sqlite3_column_value(from, i)); rc != SQLITE_OK)
                dst_.fail(rc, insert_);
        ins.step();
        ++kept_;
    }

    bool valuesFit(sqlite3_stmt *s) const
    {
        for (int i = 0; i < int(fields_.size()); ++i) {
            const int t = sqlite3_column_type(s, i + 1);
            if (t == SQLITE_BLOB && fields_[size_t(i)].type != FieldType::Binary)
                return false;
            if (t == SQLITE_TEXT && !validUtf8(sqlite3_column_text(s, i + 1), sqlite3_column_bytes(s, i + 1)))
                return false;
        }
        return true;
    }

    // Looks the row up by its rowid and copies it when it reads whole.
    Read take(qint64 r)
    {
        if (const auto it = tried_.constFind(r); it != tried_.constEnd())
            return *it;
        Read out = Read::Damaged;
        try {
            Statement g = src_.prepare(get_);
            g.bindInt64(1, r);
            if (!g.step())
                out = Read::None;
            else if (sqlite3_column_int64(g.raw(), 0) == r && valuesFit(g.raw())) {
                try {
                    insertFrom(g.raw());
                    out = Read::Row;
                } catch (const Error &e) {
                    if (!rowRefused(e))
                        throw;
                }
            }
        } catch (const Error &e) {
            if (!isDamage(e))
                throw;
        }
        tried_.insert(r, out);
        return out;
    }

    // Reading from `s` works: the first row read is found again by its
    // rowid, or there is no row from there on.
    bool readsFrom(qint64 s)
    {
        try {
            Statement sc = src_.prepare(scan_);
            sc.bindInt64(1, s);
            if (!sc.step())
                return true;
            const qint64 r = sqlite3_column_int64(sc.raw(), 0);
            return r >= s && take(r) == Read::Row;
        } catch (const Error &e) {
            if (!isDamage(e))
                throw;
            return false;
        }
    }

    static qint64 plus(qint64 base, quint64 off)
    {
        const quint64 room = quint64(std::numeric_limits<qint64>::max()) - quint64(base);
        return off >= room ? std::numeric_limits<qint64>::max() : qint64(quint64(base) + off);
    }

    // The smallest rowid after `pos` from which reading works again: steps
    // doubling in size jump the damaged pages, then halving finds their end.
    // nullopt when nothing reads after `pos`.
    std::optional<qint64> resumeAfter(qint64 pos)
    {
        quint64 bad = 0, good = 1;
        for (;;) {
            if (readsFrom(plus(pos, good)))
                break;
            if (plus(pos, good) == std::numeric_limits<qint64>::max())
                return std::nullopt;
            bad = good;
            good = good > (std::numeric_limits<quint64>::max() >> 1) ? std::numeric_limits<quint64>::max() : good * 2;
        }
        while (good - bad > 1) {
            const quint64 mid = bad + (good - bad) / 2;
            if (readsFrom(plus(pos, mid)))
                good = mid;
            else
                bad = mid;
        }
        return plus(pos, good);
    }

    Connection &src_;
    Connection &dst_;
    const std::vector<FieldInfo> &fields_;
    QString table_, scan_, get_, insert_;
    QHash<qint64, Read> tried_;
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
            QStringList indexNames;
            int unnamed = 0;
            for (IndexInfo ix : src.indexes(table)) {
                // A key of the table's own definition: an index of ours of the same fields.
                if (ix.name.startsWith(QLatin1String("sqlite_autoindex_")))
                    ix.name = QStringLiteral("Unico%1").arg(++unnamed);
                dst.createIndex(table, ix);
            }
            for (const QVariantList &ix : src.rows(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table}))
                indexNames << ix.value(0).toString();
            TableCopy copy(src, dst, table, fields);
            if (!report) {
                copy.copyAll();
                continue;
            }
            copy.salvage(indexNames);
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
    QFile::remove(tmp);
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
    const QString tmp = tempNameFor(path) + QStringLiteral("c");
    QFile::remove(tmp);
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
    const QString tmp = tempNameFor(path) + QStringLiteral("r");
    QFile::remove(tmp);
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
