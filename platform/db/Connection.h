#pragma once
// Internal to platform/db: one SQLite connection with its prepared statements
// and the table definitions read from the file.

#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// One column value copied out of a row: numbers in place, text and blobs as a
// span of a block's byte buffer. Converted to a QVariant only when asked.
struct Cell {
    int type = 0;     // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    qint64 i = 0;
    double d = 0;
    qsizetype off = 0;
    int len = 0;
};

// Binds, steps and reads one prepared statement. Reset on destruction, so a
// statement never keeps a read transaction open past its use.
class Statement {
public:
    Statement(sqlite3 *db, sqlite3_stmt *stmt) : db_(db), s_(stmt) {}
    Statement(const Statement &) = delete;
    ~Statement();

    void bind(const QVariantList &params);
    void bindOne(int index, const QVariant &v); // 1-based
    // The same for a statement run once per row: short texts and dates are
    // written into `kept`, which the caller keeps with the statement, and
    // bound without a copy. Every use binds all the parameters again, so
    // the statement never reads a buffer after its caller has let it go.
    void bindOneKept(int index, const QVariant &v, QByteArray &kept);
    void bindInt64(int index, qint64 v)
    {
        if (const int rc = sqlite3_bind_int64(s_, index, v); rc != SQLITE_OK)
            failBind(index, rc);
    }
    bool step();                                // true while there is a row
    int columnCount() const { return sqlite3_column_count(s_); }
    QVariant column(int i, const FieldInfo *f) const;
    // Copies column i into `c`, its bytes appended to `bytes`; `f` is the
    // field it will be converted for (nullptr: by its stored type).
    void copyColumn(int i, Cell &c, QByteArray &bytes, const FieldInfo *f) const;
    qint64 int64(int i) const { return sqlite3_column_int64(s_, i); }
    sqlite3_stmt *raw() const { return s_; }

private:
    [[noreturn]] void failBind(int index, int rc) const;
    static constexpr qsizetype kLargeBinding = 4096;
    sqlite3 *db_;
    sqlite3_stmt *s_;
    bool large_ = false; // a bound value worth releasing after use
};

class Connection {
public:
    Connection(sqlite3 *h, QString path, bool readOnly);
    ~Connection();

    // A prepared statement from the cache (prepared on first use).
    Statement prepare(const QString &sql);
    // The same, remembered in `slot` by its user so that a statement run once
    // per row skips the look-up of its text.
    struct Slot {
        sqlite3_stmt *st = nullptr;
        quint64 epoch = 0;
    };
    Statement prepare(const QString &sql, Slot &slot)
    {
        if (!slot.st || slot.epoch != stmtEpoch_ || !h) {
            const Statement st = prepare(sql);
            slot = {st.raw(), stmtEpoch_};
        }
        return Statement(h, slot.st);
    }
    [[noreturn]] void fail(int rc, const QString &what) const;

    // Table definitions, read once per schema version of the file.
    const std::vector<FieldInfo> &fields(const QString &table);
    QString exactTableName(const QString &table); // case-insensitive lookup; empty when absent
    // The user tables, as stored, in the schema's order; read again after
    // any change of the schema.
    const QStringList &tableNames();
    void forgetSchema();
    void ensureOpen() const;
    void closeHandle();

    // Rises whenever any connection of this process commits to the same file;
    // with sqlite3_total_changes() it tells a recordset its rows may have changed.
    quint64 generation() const { return generation_->load(std::memory_order_relaxed); }
    // A rollback undoes changes without lowering total_changes: it moves `epoch`.
    quint64 changeStamp() const
    {
        return (generation() * 1000003u + quint64(sqlite3_total_changes64(h))) * 31u + epoch;
    }
    quint64 epoch = 0;

    sqlite3 *h;
    QString path;
    bool readOnly;
    int depth = 0;

private:
    int schemaVersion();
    std::shared_ptr<std::atomic<quint64>> generation_;
    QHash<QString, sqlite3_stmt *> stmts_;
    quint64 stmtEpoch_ = 1; // moves when the cached statements are finalized
    QHash<QString, std::vector<FieldInfo>> fields_;
    std::optional<QStringList> tables_;
    int schemaSeen_ = -1;
};

// The error for a failure of SQLite on handle `h` (result code `rc`): the
// operator's Spanish text with the file, SQLite's own words and `what` (the
// statement) as the detail.
Error sqliteError(sqlite3 *h, int rc, const QString &what);
// The Spanish text for `rc`; for SQLite's general error, what `sqliteText`
// says, in Spanish where it is one of the usual sentences.
QString explainSqlite(int rc, const QString &sqliteText);
// The value of a copied column, as Statement::column() gives it.
QVariant cellValue(const Cell &c, const char *bytes, const FieldInfo *f);

// A column's definition in CREATE TABLE: its quoted name, the declared type
// of its Jet type and, for text, the JET collation.
QString columnDefinition(const FieldInfo &f);

// Registers the JET collation and the Unicode-aware like() on a connection.
void registerFunctions(sqlite3 *h);

} // namespace db
