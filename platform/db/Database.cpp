#include "platform/db/Database.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Connection.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"
#include "platform/db/RevisionFichero.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;

Database::~Database()
{
    close();
}

namespace {

// A file found damaged in this run is not written to until it is repaired.
void refuseIfDamaged(const QString &path)
{
    if (const QString dano = danoAnotado(path); !dano.isEmpty())
        throw Error(SQLITE_CORRUPT, mensajeFicheroDanado(path, dano, QStringLiteral("No se ha cambiado nada en él.")),
                    QStringLiteral("anotado dañado"), path);
}

// The failure to open `path`: a damaged file in the words of every message
// about one.
Error openError(const QString &path, int rc, const QString &sqliteText, const QString &detail = {})
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return Error(rc, mensajeFicheroDanado(path, danoDeCodigo(rc)), detail.isEmpty() ? sqliteText : detail, path);
    return Error(rc, QStringLiteral("No se puede abrir la base de datos %1: %2").arg(path, explainSqlite(rc, sqliteText)),
                 detail.isEmpty() ? sqliteText : detail, path);
}

} // namespace

Database Database::openImpl(const QString &path, int flags, bool exclusive)
{
    sqlite3 *h = nullptr;
    const QByteArray name = (flags & SQLITE_OPEN_MEMORY) ? QByteArray(":memory:") : QFileInfo(path).absoluteFilePath().toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &h, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("sin memoria");
        sqlite3_close_v2(h);
        throw openError(path, rc, msg);
    }
    Database d;
    d.c_ = std::make_shared<Connection>(h, path, (flags & SQLITE_OPEN_READONLY) != 0);
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, 3000);
    registerFunctions(h);
    try {
        if (exclusive)
            d.execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        // A plain file that is not a database fails here rather than later:
        // preparing a statement on the schema reads it, and a hot journal is
        // found then too. It is not run: that would lock and read the file
        // once more on every open.
        d.conn().prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!d.readOnly()) {
            // A rollback journal and full syncs: every commit is on the disk
            // before it returns and a closed .Mdb is always one whole file, so
            // copying or renaming it (books, backups, updates) is safe. The
            // price is a disk flush per commit.
            d.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
            d.execute(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        if (exclusive) // take the lock now, not at the first write
            d.execute(QStringLiteral("BEGIN EXCLUSIVE; COMMIT"));
    } catch (const Error &e) {
        throw openError(path, e.code(), e.detail().section(QStringLiteral(" | "), 0, 0), e.detail());
    }
    return d;
}

Database Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("La base de datos %1 ya existe").arg(path));
    // The file is made private before SQLite opens it (an empty file is a new
    // database to SQLite), so it is never readable by others, not even for a
    // moment; its journals take the same permissions.
    if (!creaFicheroPrivado(path))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("No se puede crear la base de datos %1").arg(path));
    try {
        return openImpl(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    } catch (const Error &) {
        QFile::remove(path);
        throw;
    }
}

Database Database::inMemory()
{
    return openImpl(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, false);
}

Database Database::open(const QString &path, OpenMode mode)
{
    const QFileInfo fichero(path);
    if (!fichero.isFile())
        throw Error(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos %1").arg(path));
    // SQLite takes a file of 0 bytes for a new database without tables: one
    // noted damaged so is not read either, where every table would be missing.
    if (mode != OpenMode::ReadOnly || fichero.size() == 0)
        refuseIfDamaged(path);
    switch (mode) {
    case OpenMode::ReadOnly:
        try {
            return openImpl(path, SQLITE_OPEN_READONLY, false);
        } catch (const Error &e) {
            // A program that died in the middle of a write leaves a hot journal,
            // which only a writer can roll back: roll it back, then read.
            if (e.code() != SQLITE_READONLY_ROLLBACK || !QFileInfo(path).isWritable())
                throw;
            openImpl(path, SQLITE_OPEN_READWRITE, false).close();
            return openImpl(path, SQLITE_OPEN_READONLY, false);
        }
    case OpenMode::Exclusive: return openImpl(path, SQLITE_OPEN_READWRITE, true);
    case OpenMode::ReadWrite: break;
    }
    return openImpl(path, SQLITE_OPEN_READWRITE, false);
}

Connection &Database::conn() const
{
    if (!c_)
        throw Error(SQLITE_MISUSE, QStringLiteral("Base de datos no abierta"));
    c_->ensureOpen();
    return *c_;
}

bool Database::isOpen() const { return c_ && c_->h; }
QString Database::path() const { return c_ ? c_->path : QString(); }
bool Database::readOnly() const { return c_ && c_->readOnly; }
bool Database::inTransaction() const { return c_ && c_->depth > 0; }

quint64 Database::changeStamp() const { return conn().changeStamp(); }

void Database::close()
{
    if (!c_ || !c_->h)
        return;
    if (c_->depth > 0) {
        sqlite3_exec(c_->h, "ROLLBACK", nullptr, nullptr, nullptr);
        c_->depth = 0;
    }
    // Recordsets sharing the connection keep the object alive but see it closed.
    c_->closeHandle();
    c_.reset();
}

// ------------------------------------------------------------- transactions

void Database::beginTrans()
{
    Connection &c = conn();
    if (c.depth == 0)
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT nivel%1").arg(c.depth));
    ++c.depth;
}

void Database::commitTrans()
{
    Connection &c = conn();
    if (c.depth == 0)
        throw Error(SQLITE_MISUSE, QStringLiteral("No hay ninguna transacción abierta"));
    // The level is left only once the commit has succeeded; a failed COMMIT
    // keeps the transaction open for the caller's rollback().
    if (c.depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE nivel%1").arg(c.depth - 1));
    --c.depth;
}

void Database::rollback()
{
    Connection &c = conn();
    if (c.depth == 0)
        throw Error(SQLITE_MISUSE, QStringLiteral("No hay ninguna transacción abierta"));
    --c.depth;
    ++c.epoch; // rows read ahead by recordsets may hold undone changes
    if (c.depth == 0) {
        // SQLite may already have rolled back (a failed COMMIT, a full disk).
        if (!sqlite3_get_autocommit(c.h))
            execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO nivel%1").arg(c.depth));
        execute(QStringLiteral("RELEASE nivel%1").arg(c.depth));
    }
    c.forgetSchema();
}

// ---------------------------------------------------------------------- SQL

int Database::execute(const QString &sql, const QVariantList &params)
{
    Connection &c = conn();
    if (params.isEmpty() && sql.contains(QLatin1Char(';'))) {
        executeScript(sql);
        return 0;
    }
    Statement st = c.prepare(sql);
    st.bind(params);
    while (st.step()) {
    }
    return sqlite3_changes(c.h);
}

namespace {
void checkAlias(const QString &alias)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,30}$"));
    if (!valid.match(alias).hasMatch() || alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
        || alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        throw Error(SQLITE_MISUSE, QStringLiteral("Nombre de base adjunta no válido: %1").arg(alias));
}
} // namespace

void Database::attach(const QString &path, const QString &alias)
{
    Connection &c = conn();
    checkAlias(alias);
    if (c.depth > 0)
        throw Error(SQLITE_MISUSE, QStringLiteral("No se puede adjuntar %1 dentro de una transacción").arg(path));
    // SQLite would create a missing file: an absent database is an error here.
    if (!QFileInfo(path).isFile())
        throw Error(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos %1").arg(path));
    if (!readOnly())
        refuseIfDamaged(path);
    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {QFileInfo(path).absoluteFilePath()});
}

void Database::detach(const QString &alias)
{
    checkAlias(alias);
    execute(QStringLiteral("DETACH DATABASE %1").arg(alias));
}

void Database::executeScript(const QString &sql)
{
    Connection &c = conn();
    char *err = nullptr;
    const int rc = sqlite3_exec(c.h, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        throw sqliteError(c.h, sqlite3_extended_errcode(c.h), sql.left(200));
    }
    c.forgetSchema();
}

namespace {
// Field definitions for the columns of a statement that come straight from a
// table, so values convert by their Jet types; other columns keep SQLite's.
std::vector<std::optional<FieldInfo>> columnFields(sqlite3_stmt *s)
{
    std::vector<std::optional<FieldInfo>> out;
    const int n = sqlite3_column_count(s);
    for (int i = 0; i < n; ++i) {
        const char *decl = sqlite3_column_decltype(s, i);
        out.push_back(decl ? FieldInfo::fromDeclared(QString::fromUtf8(sqlite3_column_name(s, i)),
                                                      QString::fromUtf8(decl))
                           : std::nullopt);
    }
    return out;
}
} // namespace

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    Statement st = conn().prepare(sql);
    st.bind(params);
    if (!st.step())
        return {};
    const auto f = columnFields(st.raw());
    return st.column(0, f.empty() || !f[0] ? nullptr : &*f[0]);
}

std::vector<QVariantList> Database::rows(const QString &sql, const QVariantList &params)
{
    Statement st = conn().prepare(sql);
    st.bind(params);
    std::vector<QVariantList> out;
    std::vector<std::optional<FieldInfo>> f;
    while (st.step()) {
        if (f.empty())
            f = columnFields(st.raw());
        QVariantList row;
        row.reserve(int(f.size()));
        for (int i = 0; i < int(f.size()); ++i)
            row.append(st.column(i, f[i] ? &*f[i] : nullptr));
        out.push_back(std::move(row));
    }
    return out;
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const QVariantList &)> &fila)
{
    Statement st = conn().prepare(sql);
    st.bind(params);
    std::vector<std::optional<FieldInfo>> f;
    QVariantList row;
    while (st.step()) {
        if (f.empty()) {
            f = columnFields(st.raw());
            row.resize(qsizetype(f.size()));
        }
        for (int i = 0; i < int(f.size()); ++i)
            row[i] = st.column(i, f[i] ? &*f[i] : nullptr);
        fila(row);
    }
}

// ---------------------------------------------------------- table definitions

QStringList Database::tableNames() const
{
    return conn().tableNames();
}

QString Database::tableNamed(const QString &name) const
{
    for (const QString &t : tableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

bool Database::hasTable(const QString &name) const
{
    Statement st = conn().prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE BINARY"));
    st.bind({name});
    return st.step();
}

std::vector<FieldInfo> Database::fields(const QString &table) const
{
    return conn().fields(table);
}

std::optional<FieldInfo> Database::field(const QString &table, const QString &name) const
{
    for (const FieldInfo &f : conn().fields(table))
        if (f.name == name)
            return f;
    return std::nullopt;
}

bool Database::hasField(const QString &table, const QString &name) const
{
    return field(table, name).has_value();
}

std::vector<IndexInfo> Database::indexes(const QString &table) const
{
    Connection &c = conn();
    const QString exact = c.exactTableName(table);
    std::vector<IndexInfo> out;
    std::vector<std::pair<QString, bool>> names;
    {
        Statement st = c.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"));
        st.bind({exact});
        while (st.step())
            names.emplace_back(st.column(0, nullptr).toString(), st.int64(1) != 0);
    }
    for (const auto &[name, unique] : names) {
        IndexInfo ix;
        // Jet names indexes per table ("PrimaryKey" on many tables); SQLite per
        // file, so a name already taken is stored as "Table$Name".
        const QString prefix = exact + QLatin1Char('$');
        ix.name = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
        ix.unique = unique;
        ix.primary = name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        Statement st = c.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        st.bind({name});
        while (st.step())
            ix.fields << st.column(0, nullptr).toString();
        out.push_back(ix);
    }
    return out;
}

QString columnDefinition(const FieldInfo &f)
{
    QString def = quoteIdent(f.name) + QLatin1Char(' ') + f.declaredType();
    if (f.isText())
        def += QStringLiteral(" COLLATE JET");
    return def;
}

void Database::createTable(const QString &name, const std::vector<FieldInfo> &fields)
{
    QStringList cols;
    for (const FieldInfo &f : fields)
        cols << columnDefinition(f);
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(name), cols.join(QStringLiteral(", "))));
    conn().forgetSchema();
}

void Database::appendField(const QString &table, const FieldInfo &field)
{
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdent(table), columnDefinition(field)));
    conn().forgetSchema();
}

void Database::appendField(const QString &table, const FieldInfo &field, const QString &defaultText)
{
    QString literal = defaultText;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DEFAULT '%3'").arg(quoteIdent(table), columnDefinition(field), literal));
    conn().forgetSchema();
}

void Database::deleteField(const QString &table, const QString &name)
{
    std::vector<FieldInfo> keep;
    QStringList source;
    bool found = false;
    for (const FieldInfo &f : fields(table)) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            found = true;
            continue;
        }
        keep.push_back(f);
        source << quoteIdent(f.name);
    }
    if (!found)
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en la tabla %2").arg(name, table));
    rebuildTable(table, keep, source);
}

void Database::recreateField(const QString &table, const FieldInfo &field, int ordinal)
{
    std::vector<FieldInfo> now = fields(table);
    std::vector<FieldInfo> next;
    QStringList source;
    for (const FieldInfo &f : now) {
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0)
            continue;
        next.push_back(f);
        source << quoteIdent(f.name);
    }
    const bool existed = next.size() != now.size();
    ordinal = std::clamp(ordinal, 0, int(next.size()));
    next.insert(next.begin() + ordinal, field);
    source.insert(ordinal, existed ? quoteIdent(field.name) : QStringLiteral("NULL"));
    if (field.type == FieldType::Text && existed) {
        // Refuse before touching anything when a value would not fit.
        const QVariant longest = scalar(QStringLiteral("SELECT max(length(%1)) FROM %2")
                                            .arg(quoteIdent(field.name), quoteIdent(table)));
        if (!isNull(longest) && longest.toInt() > field.size)
            throw Error(Error::FieldTooSmall,
                        QStringLiteral("El campo %1 de %2 tiene valores de %3 caracteres; no caben en %4")
                            .arg(field.name, table).arg(longest.toInt()).arg(field.size));
    }
    rebuildTable(table, next, source);
}

void Database::rebuildTable(const QString &table, const std::vector<FieldInfo> &newFields,
                            const QStringList &sourceExpressions)
{
    Connection &c = conn();
    const QString exact = c.exactTableName(table);
    if (exact.isEmpty())
        throw Error(Error::ItemNotFound, QStringLiteral("No existe la tabla %1").arg(table));
    const std::vector<IndexInfo> keepIndexes = indexes(exact);
    const QString tmp = exact + QStringLiteral("_nueva");
    beginTrans();
    try {
        QStringList cols;
        for (const FieldInfo &f : newFields)
            cols << columnDefinition(f);
        execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(tmp), cols.join(QStringLiteral(", "))));
        QStringList names;
        for (const FieldInfo &f : newFields)
            names << quoteIdent(f.name);
        // rowid is kept so insertion order (and recordsets' bookmarks) survive.
        execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4 ORDER BY rowid")
                    .arg(quoteIdent(tmp), names.join(QStringLiteral(", ")),
                         sourceExpressions.join(QStringLiteral(", ")), quoteIdent(exact)));
        execute(QStringLiteral("DROP TABLE %1").arg(quoteIdent(exact)));
        execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdent(tmp), quoteIdent(exact)));
        for (const IndexInfo &ix : keepIndexes) {
            bool allThere = true;
            for (const QString &f : ix.fields)
                allThere = allThere && std::any_of(newFields.begin(), newFields.end(),
                                                   [&](const FieldInfo &nf) { return nf.name == f; });
            if (allThere && !ix.name.startsWith(QLatin1String("sqlite_autoindex")))
                createIndex(exact, ix);
        }
        commitTrans();
    } catch (...) {
        rollback();
        throw;
    }
    c.forgetSchema();
}

void Database::createIndex(const QString &table, const IndexInfo &index)
{
    QStringList cols;
    for (const QString &f : index.fields)
        cols << quoteIdent(f);
    QString name = index.name;
    if (!isNull(scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE"), {name})))
        name = table + QLatin1Char('$') + index.name;
    execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(name),
                     quoteIdent(table), cols.join(QStringLiteral(", "))));
    conn().forgetSchema();
}

} // namespace db
