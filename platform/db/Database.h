#pragma once
// Our database engine: Jet databases and DAO recordsets, kept in SQLite files.
//
// A Database is one connection to one file. Several Database objects may open
// the same file. Every value reaches SQLite as a bound parameter: SQL text
// given to this layer is the program's own, never built from operator input.
//
// Jet field types and sizes live in the declared column types (see FieldType),
// so a table's definition survives in the file and reads back as it was made.
// Text columns compare as Jet does: case-insensitively, also for Spanish
// letters (collation JET).

#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <functional>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;
class Connection;

enum class OpenMode {
    ReadWrite,   // create nothing: the file must exist
    ReadOnly,
    Exclusive,   // no other connection may read or write while this one is open
};

class Database {
public:
    // Creates a new, empty database; fails if the file exists.
    static Database create(const QString &path);
    // Opens an existing database. A file noted damaged (RevisionFichero.h)
    // is not opened to write, nor to read when it is of 0 bytes: with the
    // one wording of a damaged file.
    static Database open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // A new, empty database of this connection's own in memory, gone when
    // it closes: for work on definitions that must not touch any file.
    static Database inMemory();

    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    bool isOpen() const;
    // Closes the connection; recordsets still open on it fail from then on.
    void close();
    QString path() const;
    bool readOnly() const;

    // ---- transactions (nest like DAO's BeginTrans; only the outermost commits)
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;
    // A number that moves whenever the file's rows may have changed: a commit
    // of any connection of this program to the same file, a write or a
    // rollback on this one. Callers that keep rows read earlier compare it.
    quint64 changeStamp() const;

    // ---- SQL with bound parameters ("?" placeholders, in order)
    // Runs a statement that returns no rows; gives the number of rows changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs several statements of the program's own (schema scripts); no parameters.
    void executeScript(const QString &sql);
    // First column of the first row, or an invalid QVariant (Null) when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // All rows, values converted by the declared types of their columns.
    std::vector<QVariantList> rows(const QString &sql, const QVariantList &params = {});
    // The same rows handed one at a time to `fila`, in one list refilled for
    // each: for a reader that keeps what it wants of each row, not the rows.
    void forEachRow(const QString &sql, const QVariantList &params,
                    const std::function<void(const QVariantList &)> &fila);

    // ---- other files on the same connection
    // Attaches the existing database `path` as `alias` (letters, digits and
    // "_"), so that one statement or one transaction spans both files: a
    // commit writes both or neither. Not inside a transaction. The attached
    // tables are named "alias.Table" in SQL; recordsets stay on this file.
    void attach(const QString &path, const QString &alias);
    void detach(const QString &alias);

    // ---- recordsets
    // Table-type recordset: every row of the table, in the order of the current
    // index (setIndex) or of insertion when no index is set; supports seek().
    Recordset openTable(const QString &table);
    // Dynaset over one table: rows of `table` that satisfy `where` (SQL with
    // "?" placeholders bound to `params`), in `orderBy` order (SQL, may be empty:
    // insertion order). Updatable.
    Recordset openDynaset(const QString &table, const QString &where = {},
                          const QVariantList &params = {}, const QString &orderBy = {});
    // Snapshot of any SELECT (joins, aggregates): read-only.
    Recordset openSnapshot(const QString &sql, const QVariantList &params = {});

    // ---- table definitions
    QStringList tableNames() const;                  // user tables, as stored
    bool hasTable(const QString &name) const;        // exact-case compare, as the schema steps need
    // The user table `name` as the file spells it, found without regard to
    // letter case (a file cannot hold two names that differ only in case);
    // empty when the file has none.
    QString tableNamed(const QString &name) const;
    std::vector<FieldInfo> fields(const QString &table) const;   // ordinal order
    std::optional<FieldInfo> field(const QString &table, const QString &name) const; // exact case
    bool hasField(const QString &table, const QString &name) const;
    std::vector<IndexInfo> indexes(const QString &table) const;

    void createTable(const QString &name, const std::vector<FieldInfo> &fields);
    void appendField(const QString &table, const FieldInfo &field);
    // The same, the text `defaultText` its default value (as a template may
    // define one).
    void appendField(const QString &table, const FieldInfo &field, const QString &defaultText);
    void deleteField(const QString &table, const QString &name);
    // Re-creates `field` (same name, new definition) at `ordinal`, keeping every
    // row's value; the table is rebuilt in one transaction with its indexes.
    // A text value longer than the new size is refused (Error), never cut.
    void recreateField(const QString &table, const FieldInfo &field, int ordinal);
    void createIndex(const QString &table, const IndexInfo &index);

    // The connection, for the other files of this layer only.
    const std::shared_ptr<Connection> &connection() const { return c_; }

private:
    Database() = default;
    static Database openImpl(const QString &path, int flags, bool exclusive);
    Connection &conn() const;
    void rebuildTable(const QString &table, const std::vector<FieldInfo> &newFields,
                      const QStringList &sourceExpressions);

    std::shared_ptr<Connection> c_;
};

} // namespace db
