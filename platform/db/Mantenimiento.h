#pragma once
// Compaction and repair of database files. Both build a new file first and
// replace the original in one rename (with the original's permissions), so
// any failure leaves the original as it was.
//
// Neither runs SQL kept in the file on a file but a view's and an index's
// that its lists cannot tell: every table and index is made again from the
// field and index lists this layer reads (or, where a table takes its
// template's definition, from the template's own), and the rows are copied
// as values. (The repair reads those lists from the damaged file's
// definitions made again in a database in memory of its own: only one
// CREATE TABLE with its column list, or one CREATE INDEX, each.) A table
// keeps its columns (their declared types, collations, NOT NULL and plain
// defaults), its primary key and whether it is kept without rowid. What
// the program never makes and cannot change what it reads or writes is the
// operator's own and stays: a view, and an index that is partial or over
// an expression, are made again as they are stored, one statement each; a
// virtual table keeps its stored definition as it is, written into the
// schema without being run (no module's code runs here: the rows it keeps
// are in tables of their own, copied as any table). The compaction refuses
// a file whose schema holds anything else the program never makes (a
// trigger, a stored definition followed by another statement) before
// anything is written; the repair leaves a trigger out and names it, and
// takes the template's definition of a table whose stored text goes on
// with other statements (refused without one). The connections of the
// work cannot attach another file.

#include "platform/db/Database.h"
#include "platform/db/RevisionFichero.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// Compacts `source` into the new file `target` (which must not exist).
void compactDatabase(const QString &source, const QString &target);
// Compacts a file in place. It, and a repair of a damaged file, first
// remove the work files a killed run of either left beside the same file.
void compactInPlace(const QString &path);

// The name of the file whose compaction or repair left the work file named
// `fileName`; empty when `fileName` is no such work file.
QString leftoverOf(const QString &fileName);

// The write lock of `path`, held while the returned connection lives, so that
// a file another program is writing is never replaced under it. A file in use
// is refused with the database's error; a file too damaged to take a lock
// gives nothing and may still be replaced.
std::optional<Database> holdWriteLock(const QString &path);

// A database file read as it stands under SQLite's own shared lock: while the
// reader lives no other program can commit to the file, so the bytes read are
// one whole state of it. They come through SQLite's own handle of the file:
// a second handle of it opened and closed in this process would drop every
// lock the process holds on the file. A file another program is writing (it
// holds the exclusive or pending lock beyond the usual wait) is refused with
// the database's error; a damaged database (one cut short, one whose schema
// cannot be read) is read the same way; a file that is not a database gives
// nothing and is read as a plain file.
class SharedLockReader {
public:
    static std::optional<SharedLockReader> take(const QString &path);
    // The same, also for a file whose header SQLite does not take (damaged,
    // or not a database's at all): its shared lock is then taken through
    // the methods of SQLite's own handle of the file, as SQLite takes it.
    static std::optional<SharedLockReader> takeAnyFile(const QString &path);
    SharedLockReader(SharedLockReader &&) noexcept = default;
    SharedLockReader &operator=(SharedLockReader &&) noexcept = default;

    qint64 size() const { return size_; }
    // `length` bytes from `offset` (fewer at the end of the file); throws
    // Error when the disk fails.
    QByteArray read(qint64 offset, qint64 length) const;

private:
    static std::optional<SharedLockReader> take(const QString &path, bool anyFile);
    SharedLockReader(std::shared_ptr<void> connection, QString path, void *file, qint64 size)
        : connection_(std::move(connection)), path_(std::move(path)), file_(file), size_(size)
    {
    }
    std::shared_ptr<void> connection_;   // holds the lock, and the handle
    QString path_;
    void *file_ = nullptr;               // SQLite's handle of the file, owned by connection_
    qint64 size_ = 0;
};

struct RepairedTable {
    QString name;
    qint64 kept = 0;       // rows copied into the repaired file
    qint64 lost = -1;      // rows of the damaged table that could not be read; -1 when none could be counted
    bool atLeast = false;  // `lost` counts the rows known to be lost: others may be too
    // The table of the file that held its rows, when the file lacked it
    // under its name (it had been renamed: its columns were the table's).
    QString from{};
    // The file lacked it (its schema read whole): made from the template,
    // without rows of the file.
    bool missing = false;
    // Rows read whole that its definition refuses (a value repeated under
    // one of its unique indexes, a value missing where a column takes none,
    // one a CHECK refuses): kept, whole and as they were read, in the table
    // `refusedInto` of the same file, made beside it with its columns and
    // none of its rules ("LibroGuardiaRechazadas"). Neither kept nor lost.
    qint64 refused = 0;
    QString refusedInto{};
};
struct RepairReport {
    bool damaged = false;               // false: the file was sound and has not been touched
    // The file held no database (empty, not one at all, none of its pages
    // one of a tree, or sound without a table): the template's database now
    // stands in its place, and no row of the file was kept.
    bool emptied = false;
    std::vector<RepairedTable> tables;  // every table, in the file's order (only when damaged and not emptied)
    QStringList fromTemplate;           // tables and indexes whose definition came from the template
    // Tables of the template the file lacked (RepairedTable::missing), and
    // its indexes the file lacked or defined otherwise (IndiceDistinto::
    // texto()): the template's now.
    QStringList missing;
    QStringList remadeIndexes;
    // Tables whose definition was neither the template's nor an older
    // layout's (RevisionFichero.h): they now have the template's definition
    // and indexes, every row kept, each value in its column (by position
    // when the record holds as many values as the template has columns,
    // else by name), of its column's type or, when it does not convert,
    // kept as it was.
    struct Conformed {
        QString table;
        QString detail;          // where the definition differed ("le falta la columna Notas")
        qint64 leftOut = 0;      // values of columns the template does not know, left out
        qint64 keptAsText = 0;   // values that did not convert to their column's type
    };
    std::vector<Conformed> conformed;
    // What the file held that the program never makes (RevisionFichero.h,
    // ObjetoAjeno::texto()): left out of the repaired file.
    QStringList removed;
};
// Runs on the repaired copy, in the transaction that builds it, before it
// takes the file's place: what the caller knows of the file's rows (a row a
// table always holds, made again when it was lost). A failure (Error,
// thrown) leaves the file as it was.
using RepairCompletion = std::function<void(Database &repaired, RepairReport &report)>;
// Checks a file and, when damaged, copies into a fresh file every row whose
// cell in the file's pages still decodes whole and whose values are what its
// fields hold (LectorPaginas), wherever in the file it lies, and puts the
// fresh file in its place. The file is read page by page, SQLite never
// reading its header, schema or rows: the pages in the size they show (the
// header's when they agree with it), the tables those of its own schema
// pages; when those pages are not read whole or hold a damaged row, the
// tables of `templatePath` (the database the file was made from, if any)
// that they do not name are added, their rows found by what they hold. No
// table that holds rows is left out (a table kept without rowid is read
// from its own tree, whatever its definition becomes), and no row read
// whole: one the repaired table's definition refuses is kept in a table
// beside it (RepairedTable::refused). A table of the template the
// file lacks (RevisionFichero.h, TablaQueFalta) takes the rows of the one
// table of the file's own whose columns are its own, or is made from the
// template without rows (RepairedTable::missing); the template's indexes of
// the file's tables that it lacks or defines otherwise are the template's
// again (RepairReport::remadeIndexes). A table whose definition is neither
// the template's nor an older layout's that `actualizaciones` bring up to
// date takes the template's definition in every part (see
// RepairReport::conformed), keeping the file's other indexes of it; what
// the program never makes and can change what it reads or writes is left
// out (RepairReport::removed); the file's own tables (kept without rowid
// or not), views, virtual tables and indexes that are not unique stay. A
// file sound but for those is repaired too. A
// file that holds no database is replaced by a copy of `templatePath`, and
// refused (Error) when there is none.
RepairReport repairDatabase(const QString &path, const QString &templatePath = {}, const RepairCompletion &complete = {},
                            const Actualizaciones &actualizaciones = {});

// True when the file opens, passes SQLite's integrity check and every row of
// its schema is one SQLite writes (its type, and a definition of that type
// and name).
bool isSound(const QString &path);
// The name of the first row of the schema of `db` that is not one SQLite
// writes (as isSound() checks them); empty when there is none.
QString damagedDefinition(Database &db);

// Why the schema of `db` holds what would run in the program's files and
// the program never makes, as the end of a sentence that begins with the
// file's name ("contiene elementos que no son tablas ni índices (trigger
// Borra)"): a trigger, a stored definition that goes on with other
// statements. Empty when it holds only tables, indexes, views and virtual
// tables, each stored as one statement: what the compaction and the
// repair keep (the operator's own views and virtual tables, tables kept
// without rowid, partial indexes, among them), what a restore and the
// awards update accept.
QString foreignSchema(Database &db);
// The same for a file; throws Error when it cannot be opened.
QString foreignSchema(const QString &path);

// True when `sql` is one statement with nothing after it.
bool oneStatement(const QString &sql);
// True when `sql` defines a virtual table ("CREATE VIRTUAL TABLE ...").
bool definesVirtualTable(const QString &sql);

// Makes in `dst` the table `table` as `src` defines it, as the compaction
// makes it (see above), with its indexes and every row; throws Error on any
// failure (a row `dst` refuses among them).
void copyTable(Database &src, Database &dst, const QString &table);
// Makes in `dst` the indexes of `table` of `src` that are not unique and
// whose names `dst` does not hold, on the table of that name of `dst` (as
// the compaction makes them: see above); one over a column `dst`'s table
// lacks is left out (an index holds no row of its own).
void copyOwnIndexes(Database &src, Database &dst, const QString &table);
// Makes in `dst` the views and the virtual tables of `src` (as the
// compaction makes them: see above) whose names `dst` does not hold; one
// whose name is that of a view or a virtual table of `dst` is `dst`'s, and
// one whose name `dst` gives to anything else is refused (Error).
void copyViewsAndVirtualTables(Database &src, Database &dst);

} // namespace db
