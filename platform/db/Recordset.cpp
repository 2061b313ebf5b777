#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Like.h"

#include <QHash>

namespace db {

namespace {
// The fields of a recordset, one list shared by the recordset and its clones.
class Campos {
public:
    Campos() : v_(std::make_shared<const std::vector<FieldInfo>>()) {}
    Campos &operator=(std::vector<FieldInfo> v)
    {
        v_ = std::make_shared<const std::vector<FieldInfo>>(std::move(v));
        return *this;
    }
    size_t size() const { return v_->size(); }
    const FieldInfo &operator[](size_t i) const { return (*v_)[i]; }
    const std::vector<FieldInfo> &lista() const { return *v_; }

private:
    std::shared_ptr<const std::vector<FieldInfo>> v_;
};
} // namespace

struct Recordset::Data {
    std::shared_ptr<Connection> c;
    Kind kind = Kind::Dynaset;
    QString table;
    Campos fields;
    QHash<QString, int> byName; // lower-case name -> ordinal
    QHash<QString, int> byExactName; // name as declared -> ordinal: most callers write it so
    QStringList quoted;         // quoted field names, made once
    // Statements reading rows by key, per set of columns and block length.
    struct Read {
        QString sql;
        Connection::Slot slot;
    };
    mutable QHash<QByteArray, Read> reads;
    // The fields asked for since opening. Blocks after the first read only
    // these: most readers want a few fields of many rows. A field asked for
    // later is read then, with the block read again.
    mutable std::vector<char> wanted;
    mutable bool anyWanted = false;
    struct Write {
        QString sql;
        Connection::Slot slot;
        std::vector<QByteArray> kept; // the bound texts of the last row, one a parameter
    };
    QHash<QByteArray, Write> writeSql; // INSERT/UPDATE per set of changed fields
    QByteArray mask;                   // the set of this update, made in place
    // The statement of the last update and its set: rows written one after
    // another mostly change the same fields. Dropped with writeSql.
    mutable Write *lastWrite = nullptr;
    QByteArray lastMask;

    QString where;
    QVariantList params;
    QString orderBy;
    QString index;
    QStringList indexCols;

    // Rowids, or row numbers of a snapshot. A QList grows in place (realloc)
    // where a vector copies: a dynaset takes the key of every row added.
    QList<qint64> keys;
    std::shared_ptr<std::vector<QVariantList>> snapRows;
    QHash<qint64, int> posOf;
    bool posOfValid = false;
    bool stale = false;                        // keys to be read again before the next move
    bool readAhead = true;                     // a walk reads the next rows with the current one
    bool keysPending = false;                  // a table opened, its keys not read yet

    int pos = -1;
    bool onDeleted = false;
    bool noMatch = false;

    enum class Mode { None, Editing, Adding } mode = Mode::None;
    QVariantList buf;
    std::vector<char> dirty;
    qint64 lastModified = -1;

    // Rows read ahead in blocks (one statement, one file lock per block), valid
    // while nothing has been written to the file since. Values stay as SQLite
    // gave them until a field is asked for: most readers want few fields, and
    // a block keeps only the columns it read.
    struct Block {
        Block() = default;
        // A clone reads its own rows: the copy starts empty.
        Block(const Block &) {}
        Block &operator=(const Block &) = delete;
        std::vector<Cell> cells;     // row-major, `stride` per row
        QByteArray bytes;            // text and blob bytes of the cells
        QHash<qint64, int> rows;     // key -> row in `cells`; -1: deleted by another connection
        QByteArray columns;          // the fields read (1 a field), as the read asked for them
        std::vector<int> slot;       // field -> its place in a row of `cells`; -1: not read
        int stride = 0;
        int count = 0;               // rows in `cells`
        // A block read in the recordset's order: the row of each position
        // from `firstPos` on (-1: deleted by another connection), no keys.
        int firstPos = -1;
        std::vector<int> inOrder;
        void clear()
        {
            cells.clear();
            bytes.clear();
            rows.clear();
            columns.clear();
            slot.clear();
            stride = 0;
            count = 0;
            firstPos = -1;
            inOrder.clear();
        }
        // The row of position `pos` (key `key`) when the block holds it.
        bool find(int pos, qint64 key, int &row) const
        {
            if (firstPos >= 0 && pos >= firstPos && pos - firstPos < int(inOrder.size())) {
                row = inOrder[size_t(pos - firstPos)];
                return true;
            }
            auto it = rows.constFind(key);
            if (it == rows.constEnd())
                return false;
            row = it.value();
            return true;
        }
        // Column `field` of `row`, nullptr when the block did not read it.
        const Cell *cell(int row, int field) const
        {
            const int s = slot[size_t(field)];
            return s < 0 ? nullptr : &cells[size_t(row) * size_t(stride) + size_t(s)];
        }
    };
    mutable Block block;
    mutable QVariantList fullRow;    // current(): the whole row, for edit()
    mutable quint64 blockStamp = 0;
    mutable int lastRead = -2;       // position of the last row read from the file
    mutable int walks = 0;           // blocks read one after the other while walking
    mutable int memoPos = -1;        // the current row's place in the block, kept
    mutable int memoRow = -1;        //   for the next value of the same row
    mutable quint64 memoStamp = 0;

    int count() const { return int(keys.size()); }
    void invalidate()
    {
        posOfValid = false;
        block.clear();
        memoPos = -1;
    }
};

namespace {
constexpr int kBlock = 64;
constexpr int kLongBlock = 512; // from the second block read while walking on
constexpr int kJumpRows = 4096; // rows kept from jumps before the block starts anew

// The row being written was deleted since it was read (by another window or
// another copy of the program): the change is refused, never reported done.
[[noreturn]] void rowGone(const QString &table, bool deleting)
{
    throw Error(Error::RowGone,
                deleting ? QStringLiteral("El registro ya no existe en %1: se ha borrado desde que se leyó.").arg(table)
                         : QStringLiteral("El registro ya no existe en %1: se ha borrado desde que se leyó. "
                                          "El cambio no se ha guardado.").arg(table));
}

[[noreturn]] void noCurrent()
{
    throw Error(Error::NoCurrentRecord, QStringLiteral("No hay ningún registro activo"));
}
} // namespace

Recordset::Recordset() = default;
Recordset::Recordset(std::shared_ptr<Data> d) : d_(std::move(d)) {}
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::close() { d_.reset(); }

Recordset::Kind Recordset::kind() const { return d_->kind; }
const QString &Recordset::table() const { return d_->table; }

// -------------------------------------------------------------- opening

Recordset Database::openTable(const QString &table)
{
    auto d = std::make_shared<Recordset::Data>();
    d->c = connection();
    if (!d->c)
        throw Error(SQLITE_MISUSE, QStringLiteral("Base de datos no abierta"));
    d->kind = Recordset::Kind::Table;
    d->table = d->c->exactTableName(table);
    if (d->table.isEmpty())
        throw Error(Error::ItemNotFound, QStringLiteral("No existe la tabla %1 en %2").arg(table, path()));
    // The keys are read at the first use: a table is mostly opened to set
    // an index, which orders them anew.
    d->keysPending = true;
    Recordset rs(d);
    rs.load();
    return rs;
}

Recordset Database::openDynaset(const QString &table, const QString &where, const QVariantList &params,
                                const QString &orderBy)
{
    auto d = std::make_shared<Recordset::Data>();
    d->c = connection();
    if (!d->c)
        throw Error(SQLITE_MISUSE, QStringLiteral("Base de datos no abierta"));
    d->kind = Recordset::Kind::Dynaset;
    d->table = d->c->exactTableName(table);
    if (d->table.isEmpty())
        throw Error(Error::ItemNotFound, QStringLiteral("No existe la tabla %1 en %2").arg(table, path()));
    d->where = where;
    d->params = params;
    d->orderBy = orderBy;
    Recordset rs(d);
    rs.load();
    return rs;
}

Recordset Database::openSnapshot(const QString &sql, const QVariantList &params)
{
    auto d = std::make_shared<Recordset::Data>();
    d->c = connection();
    d->kind = Recordset::Kind::Snapshot;
    d->snapRows = std::make_shared<std::vector<QVariantList>>();
    Statement st = conn().prepare(sql);
    st.bind(params);
    const int n = st.columnCount();
    std::vector<std::optional<FieldInfo>> typed;
    std::vector<FieldInfo> campos;
    for (int i = 0; i < n; ++i) {
        const char *decl = sqlite3_column_decltype(st.raw(), i);
        const QString name = QString::fromUtf8(sqlite3_column_name(st.raw(), i));
        auto f = decl ? FieldInfo::fromDeclared(name, QString::fromUtf8(decl)) : std::nullopt;
        typed.push_back(f);
        campos.push_back(f ? *f : FieldInfo{name, FieldType::Memo, 0, true});
        d->byName.insert(name.toLower(), i);
    }
    for (const FieldInfo &f : campos)
        d->byExactName.insert(f.name, d->byName.value(f.name.toLower()));
    d->fields = std::move(campos);
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row.append(st.column(i, typed[i] ? &*typed[i] : nullptr));
        d->snapRows->push_back(std::move(row));
    }
    for (qint64 i = 0; i < qint64(d->snapRows->size()); ++i)
        d->keys.push_back(i);
    d->pos = d->keys.empty() ? 0 : 0;
    return Recordset(d);
}

namespace {
template <class D>
void loadKeys(D &d);
} // namespace

void Recordset::load()
{
    Data &d = *d_;
    d.c->ensureOpen();
    d.fields = d.c->fields(d.table);
    d.byName.clear();
    d.byExactName.clear();
    d.quoted.clear();
    d.writeSql.clear();
    d.lastWrite = nullptr;
    for (int i = 0; i < int(d.fields.size()); ++i) {
        d.byName.insert(d.fields[i].name.toLower(), i);
        d.quoted << quoteIdent(d.fields[i].name);
    }
    for (size_t i = 0; i < d.fields.size(); ++i)
        d.byExactName.insert(d.fields[i].name, d.byName.value(d.fields[i].name.toLower()));
    d.reads.clear();
    d.wanted.assign(d.fields.size(), 0);
    d.anyWanted = false;
    if (!d.keysPending) {
        loadKeys(d);
        return;
    }
    d.keys.clear();
    d.pos = 0;
    d.onDeleted = false;
    d.stale = false;
    d.invalidate();
}

namespace {
template <class D>
void loadKeys(D &d)
{
    d.keysPending = false;
    QString sql = QStringLiteral("SELECT rowid FROM %1").arg(quoteIdent(d.table));
    if (d.kind == Recordset::Kind::Table) {
        QStringList order;
        for (const QString &c : d.indexCols)
            order << quoteIdent(c);
        order << QStringLiteral("rowid");
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    } else {
        if (!d.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + d.where;
        sql += QStringLiteral(" ORDER BY ") + (d.orderBy.isEmpty() ? QStringLiteral("rowid") : d.orderBy + QStringLiteral(", rowid"));
    }
    Statement st = d.c->prepare(sql);
    st.bind(d.kind == Recordset::Kind::Table ? QVariantList{} : d.params);
    // Read again (a new index, a requery): about as many keys as before.
    const qsizetype before = d.keys.size();
    d.keys.clear();
    d.keys.reserve(before);
    while (st.step())
        d.keys.push_back(st.int64(0));
    d.pos = 0;
    d.onDeleted = false;
    d.stale = false;
    d.invalidate();
}
} // namespace

// Reads the keys again after rows were added or moved in a table-type
// recordset, keeping the current row.
void Recordset::freshen()
{
    Data &d = *d_;
    if (d.keysPending) {
        loadKeys(d);
        return;
    }
    if (!d.stale)
        return;
    const bool atBof = d.pos < 0, atEof = d.pos >= d.count();
    const qint64 key = (!atBof && !atEof && !d.onDeleted) ? d.keys[d.pos] : -1;
    const bool wasDeleted = d.onDeleted;
    const int oldPos = d.pos;
    load();
    if (atBof)
        d.pos = -1;
    else if (atEof)
        d.pos = d.count();
    else if (key >= 0)
        d.pos = positionOf(key);
    else {
        d.pos = std::min(oldPos, d.count());
        d.onDeleted = wasDeleted;
    }
}

int Recordset::positionOf(Bookmark b)
{
    Data &d = *d_;
    if (!d.posOfValid) {
        d.posOf.clear();
        d.posOf.reserve(d.count());
        for (int i = 0; i < d.count(); ++i)
            d.posOf.insert(d.keys[i], i);
        d.posOfValid = true;
    }
    return d.posOf.value(b, -1);
}

// -------------------------------------------------------------- position

// On the gap a deletion left the recordset is at neither end, as in Jet, even
// when the deleted row was the last one or the only one: the walk's next move
// decides.
bool Recordset::bof() const
{
    if (d_->keysPending)
        loadKeys(*d_);
    return !d_->onDeleted && (d_->keys.empty() || d_->pos < 0);
}

bool Recordset::eof() const
{
    if (d_->keysPending)
        loadKeys(*d_);
    return !d_->onDeleted && (d_->keys.empty() || d_->pos >= d_->count());
}

int Recordset::recordCount() const
{
    const_cast<Recordset *>(this)->freshen();
    return d_->count();
}

int Recordset::absolutePosition() const
{
    if (bof() || eof() || d_->onDeleted)
        return -1;
    return d_->pos;
}

void Recordset::setAbsolutePosition(int pos)
{
    freshen();
    if (pos < 0 || pos >= d_->count())
        throw Error(Error::NoCurrentRecord, QStringLiteral("Posición %1 fuera del conjunto de registros").arg(pos));
    d_->pos = pos;
    d_->onDeleted = false;
}

void Recordset::moveFirst()
{
    freshen();
    d_->pos = 0;
    d_->onDeleted = false;
}

void Recordset::moveLast()
{
    freshen();
    d_->pos = d_->keys.empty() ? 0 : d_->count() - 1;
    d_->onDeleted = false;
}

void Recordset::moveNext()
{
    freshen();
    Data &d = *d_;
    if (d.onDeleted) {
        d.onDeleted = false; // the gap already stands on the next row (or on EOF)
        return;
    }
    if (eof())
        noCurrent();
    ++d.pos;
}

void Recordset::movePrevious()
{
    freshen();
    Data &d = *d_;
    if (bof())
        noCurrent();
    d.onDeleted = false;
    d.pos = std::min(d.pos, d.count()) - 1;
}

void Recordset::move(int rows)
{
    freshen();
    Data &d = *d_;
    if ((d.keys.empty() && !d.onDeleted) || ((bof() || eof()) && rows != 0))
        noCurrent();
    int target = d.pos + rows;
    if (d.onDeleted && rows > 0)
        --target;
    d.onDeleted = false;
    d.pos = std::clamp(target, -1, d.count());
}

Recordset::Bookmark Recordset::bookmark() const
{
    requireCurrent();
    return d_->keys[d_->pos];
}

void Recordset::setBookmark(Bookmark b)
{
    freshen();
    const int p = positionOf(b);
    if (p < 0)
        throw Error(Error::NoCurrentRecord, QStringLiteral("Marcador no válido"));
    d_->pos = p;
    d_->onDeleted = false;
}

Recordset::Bookmark Recordset::lastModified() const
{
    if (d_->lastModified < 0)
        noCurrent();
    return d_->lastModified;
}

void Recordset::requery()
{
    if (d_->kind == Kind::Snapshot)
        return;
    load();
}

void Recordset::requireCurrent() const
{
    if (bof() || eof() || d_->onDeleted)
        noCurrent();
}

// ---------------------------------------------------------------- index

void Recordset::setIndex(const QString &indexName)
{
    Data &d = *d_;
    if (d.kind != Kind::Table)
        throw Error(Error::NotUpdatable, QStringLiteral("Solo un conjunto de tipo tabla admite índices"));
    QStringList cols;
    bool found = false;
    {
        Statement st = d.c->prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name = ? AND (name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE)"));
        st.bind({d.table, indexName, d.table + QLatin1Char('$') + indexName});
        QString sqliteName;
        if (st.step()) {
            sqliteName = st.column(0, nullptr).toString();
            found = true;
        }
        if (found) {
            Statement info = d.c->prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            info.bind({sqliteName});
            while (info.step())
                cols << info.column(0, nullptr).toString();
        }
    }
    if (!found)
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el índice %1 en la tabla %2").arg(indexName, d.table));
    d.index = indexName;
    d.indexCols = cols;
    d.keysPending = false;
    load();
}

const QString &Recordset::index() const { return d_->index; }

void Recordset::seek(const QVariantList &keys)
{
    Data &d = *d_;
    if (d.kind != Kind::Table || d.indexCols.isEmpty())
        throw Error(Error::NotUpdatable, QStringLiteral("Seek necesita un índice activo en %1").arg(d.table));
    if (keys.isEmpty() || keys.size() > d.indexCols.size())
        throw Error(SQLITE_RANGE, QStringLiteral("Seek con %1 valores sobre un índice de %2 campos")
                                      .arg(keys.size()).arg(d.indexCols.size()));
    freshen();
    QStringList conds, order;
    QVariantList params;
    for (int i = 0; i < d.indexCols.size(); ++i) {
        order << quoteIdent(d.indexCols[i]);
        if (i < keys.size()) {
            if (isNull(keys[i]))
                conds << quoteIdent(d.indexCols[i]) + QStringLiteral(" IS NULL");
            else {
                conds << quoteIdent(d.indexCols[i]) + QStringLiteral(" = ?");
                const int ord = d.byName.value(d.indexCols[i].toLower(), -1);
                QVariant v = keys[i];
                if (ord >= 0 && d.fields[ord].type == FieldType::Date)
                    v = coerce(d.fields[ord], v);
                params << v;
            }
        }
    }
    order << QStringLiteral("rowid");
    Statement st = d.c->prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                                    .arg(quoteIdent(d.table), conds.join(QStringLiteral(" AND ")),
                                         order.join(QStringLiteral(", "))));
    st.bind(params);
    if (!st.step()) {
        d.noMatch = true;
        return;
    }
    const qint64 key = st.int64(0);
    const int p = positionOf(key);
    d.noMatch = p < 0;
    if (p >= 0) {
        d.pos = p;
        d.onDeleted = false;
    }
}

bool Recordset::noMatch() const { return d_->noMatch; }

// --------------------------------------------------------------- fields

int Recordset::fieldCount() const { return int(d_->fields.size()); }
const std::vector<FieldInfo> &Recordset::fields() const { return d_->fields.lista(); }

int Recordset::ordinal(const QString &name) const
{
    const auto exacto = d_->byExactName.constFind(name);
    if (exacto != d_->byExactName.constEnd())
        return exacto.value();
    return d_->byName.value(name.toLower(), -1);
}

namespace {

// The current row's place in the block, reading the block when the row is not
// in it: -1 when another connection has deleted the row (it reads as Null).
// `D` is Recordset::Data; the row is current (requireCurrent()).
template <class D>
int rowInBlock(D &d)
{
    d.c->ensureOpen();
    const quint64 stamp = d.c->changeStamp();
    if (d.memoPos == d.pos && d.memoStamp == stamp && d.blockStamp == stamp)
        return d.memoRow; // another field of the row just read
    const qint64 key = d.keys[d.pos];
    if (d.blockStamp != stamp)
        d.block.clear();
    if (int found; d.block.find(d.pos, key, found)) {
        d.lastRead = d.pos;
        d.memoPos = d.pos;
        d.memoRow = found;
        d.memoStamp = stamp;
        return found;
    }
    // Walking forward row by row: read this row and the next ones in the
    // recordset's order. A jump (seek, bookmark) reads only the row and keeps
    // the rows read before: a recordset positioned over and over on a few
    // hundred rows (the countries while callsigns resolve) reads each once.
    const bool walking = d.readAhead && d.pos == d.lastRead + 1;
    d.walks = walking ? d.walks + 1 : 0;
    d.lastRead = d.pos;
    const qsizetype keptBytes = d.block.bytes.capacity();
    if (walking || d.block.count >= kJumpRows)
        d.block.clear();
    d.blockStamp = stamp;
    const int n = int(d.fields.size());
    const auto readBlock = [&](const int many) {
        // Single rows and the first block read every field, learning which
        // ones the reader wants; the long blocks of a walk read only those.
        const bool some = d.anyWanted && many == kLongBlock;
        QByteArray which(d.wanted.data(), qsizetype(d.wanted.size()));
        if (!some)
            which.fill(1);
        // The rows of a block share one set of columns.
        if (d.block.count > 0 && d.block.columns != which)
            d.block.clear();
        if (d.block.count == 0) {
            d.block.columns = which;
            d.block.slot.assign(size_t(n), -1);
            d.block.stride = 0;
            for (int i = 0; i < n; ++i)
                if (which[i])
                    d.block.slot[size_t(i)] = d.block.stride++;
        }
        // The next rows in order with ascending keys close together (rows
        // mostly stand in the file in the order they are read): one range of
        // the table read straight through, rather than a look-up per key.
        const int rest = std::min(many, d.count() - d.pos);
        bool range = many > 1 && rest > 1;
        for (int i = 1; range && i < rest; ++i)
            range = d.keys[d.pos + i] > d.keys[d.pos + i - 1];
        range = range && d.keys[d.pos + rest - 1] - key < qint64(2) * rest;
        which.append(char(many == 1 ? 'U' : range ? 'R' : many == kBlock ? 'B' : 'L'));
        auto r = d.reads.find(which);
        if (r == d.reads.end()) {
            QStringList cols;
            for (int i = 0; i < n; ++i)
                if (which[i])
                    cols << d.quoted[i];
            const QString list = cols.isEmpty() ? QStringLiteral("rowid") : cols.join(QStringLiteral(", "));
            const QString where = many == 1 ? QStringLiteral("rowid = ?")
                                  : range   ? QStringLiteral("rowid BETWEEN ? AND ? ORDER BY rowid")
                                            : QStringLiteral("rowid IN (%1)")
                                                  .arg(QStringList(many, QStringLiteral("?")).join(QLatin1Char(',')));
            r = d.reads.insert(which, {QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3")
                                           .arg(list, quoteIdent(d.table), where),
                                       {}});
        }
        Statement st = d.c->prepare(r->sql, r->slot);
        const size_t stride = size_t(d.block.stride);
        if (range) {
            st.bindInt64(1, key);
            st.bindInt64(2, d.keys[d.pos + rest - 1]);
            d.block.firstPos = d.pos;
            d.block.inOrder.assign(size_t(rest), -1);
        } else if (many > 1) {
            for (int i = 0; i < many; ++i)
                st.bindInt64(i + 1, d.pos + i < d.count() ? d.keys[d.pos + i] : qint64(-1));
        } else {
            st.bindInt64(1, key);
        }
        if (many > 1) {
            d.block.cells.reserve(size_t(many) * stride);
            d.block.bytes.reserve(keptBytes);
            if (!range)
                d.block.rows.reserve(many);
        }
        int next = 0; // in a range: the position (from d.pos) of the next key looked for
        while (st.step()) {
            const qint64 rowid = st.int64(0);
            if (range) {
                // Keys passed over were deleted by another connection; rows
                // between them belong to no position of this recordset.
                while (next < rest && d.keys[d.pos + next] < rowid)
                    ++next;
                if (next == rest || d.keys[d.pos + next] != rowid)
                    continue;
            }
            const int row = d.block.count++;
            d.block.cells.resize(size_t(row + 1) * stride);
            Cell *c = d.block.cells.data() + size_t(row) * stride;
            for (int i = 0, col = 1; i < n; ++i)
                if (which[i]) {
                    st.copyColumn(col, c[col - 1], d.block.bytes, &d.fields[size_t(i)]);
                    ++col;
                }
            if (range)
                d.block.inOrder[size_t(next++)] = row;
            else
                d.block.rows.insert(rowid, row);
        }
    };
    // A walk that goes on past its first block is likely to read the
    // whole recordset: longer blocks, fewer statements and file locks.
    const int many = !walking ? 1 : d.walks > 1 ? kLongBlock : kBlock;
    try {
        readBlock(many);
    } catch (const Error &e) {
        // A damaged page among the block's rows: this row alone, so that
        // only the rows that cannot be read fail, not their neighbours.
        if (many == 1 || !filaIlegible(e))
            throw;
        d.block.clear();
        d.walks = 0;
        readBlock(1);
    }
    int row = -1;
    if (!d.block.find(d.pos, key, row)) {
        row = -1;
        d.block.rows.insert(key, -1);
    }
    d.memoPos = d.pos;
    d.memoRow = row;
    d.memoStamp = stamp;
    return row;
}

} // namespace

namespace {
// The current row with the fields `need` (all when -1) read: a field the
// block left out is added to the wanted ones and the block read again.
template <class D>
int rowWith(D &d, int need)
{
    if (need >= 0) {
        if (!d.wanted[size_t(need)]) {
            d.wanted[size_t(need)] = 1;
            d.anyWanted = true;
        }
    }
    int row = rowInBlock(d);
    if (row < 0)
        return row;
    const bool missing = need < 0 ? d.block.stride < int(d.fields.size()) : d.block.slot[size_t(need)] < 0;
    if (!missing)
        return row;
    if (need < 0) {
        std::fill(d.wanted.begin(), d.wanted.end(), char(1));
        d.anyWanted = true;
    }
    d.block.clear();
    d.memoPos = -1;
    d.lastRead = d.pos - 1; // read on from here, as a walk
    return rowInBlock(d);
}
} // namespace

const QVariantList &Recordset::current() const
{
    Data &d = *d_;
    requireCurrent();
    if (d.kind == Kind::Snapshot)
        return (*d.snapRows)[size_t(d.keys[d.pos])];
    const int row = rowWith(d, -1);
    const int n = int(d.fields.size());
    d.fullRow.clear();
    d.fullRow.reserve(n);
    for (int i = 0; i < n; ++i)
        d.fullRow.append(row < 0 ? QVariant()
                                 : cellValue(*d.block.cell(row, i), d.block.bytes.constData(), &d.fields[size_t(i)]));
    return d.fullRow;
}

QVariant Recordset::value(int ordinal) const
{
    const Data &d = *d_;
    if (ordinal < 0 || ordinal >= int(d.fields.size()))
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2").arg(ordinal).arg(d.table));
    if (d.mode != Data::Mode::None)
        return d.buf[ordinal];
    requireCurrent();
    if (d.kind == Kind::Snapshot)
        return (*d.snapRows)[size_t(d.keys[d.pos])][ordinal];
    const int row = rowWith(d, ordinal);
    if (row < 0)
        return {};
    return cellValue(*d.block.cell(row, ordinal), d.block.bytes.constData(), &d.fields[size_t(ordinal)]);
}

QVariant Recordset::value(const QString &name) const
{
    const int o = ordinal(name);
    if (o < 0)
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2").arg(name, d_->table));
    return value(o);
}

QString Recordset::text(const QString &name) const
{
    const QVariant v = value(name);
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

QByteArray Recordset::getChunk(const QString &name, qint64 offset, int length) const
{
    const int o = ordinal(name);
    if (o < 0)
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2").arg(name, d_->table));
    if (d_->mode != Data::Mode::None || d_->kind == Kind::Snapshot)
        return value(o).toByteArray().mid(offset, length);
    requireCurrent();
    Statement st = d_->c->prepare(QStringLiteral("SELECT substr(%1, ?, ?) FROM %2 WHERE rowid = ?")
                                      .arg(quoteIdent(d_->fields[o].name), quoteIdent(d_->table)));
    st.bind({offset + 1, length, d_->keys[d_->pos]});
    if (!st.step())
        return {};
    const FieldInfo blob{name, FieldType::Binary, 0, false};
    return st.column(0, &blob).toByteArray();
}

qint64 Recordset::fieldSize(const QString &name) const
{
    const QVariant v = value(name);
    if (isNull(v))
        return 0;
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().size();
    return v.toString().size();
}

// -------------------------------------------------------------- editing

bool Recordset::editing() const { return d_->mode != Data::Mode::None; }

void Recordset::edit()
{
    Data &d = *d_;
    if (d.kind == Kind::Snapshot)
        throw Error(Error::NotUpdatable, QStringLiteral("El conjunto de registros no es actualizable"));
    if (d.c->readOnly)
        throw Error(Error::NotUpdatable, QStringLiteral("La base de datos %1 es de solo lectura").arg(d.c->path));
    d.buf = current();
    d.dirty.assign(d.fields.size(), 0);
    d.mode = Data::Mode::Editing;
}

void Recordset::addNew()
{
    Data &d = *d_;
    if (d.kind == Kind::Snapshot)
        throw Error(Error::NotUpdatable, QStringLiteral("El conjunto de registros no es actualizable"));
    if (d.c->readOnly)
        throw Error(Error::NotUpdatable, QStringLiteral("La base de datos %1 es de solo lectura").arg(d.c->path));
    // The row before leaves its list: emptied in place, not made anew.
    if (d.buf.size() == qsizetype(d.fields.size()))
        std::fill(d.buf.begin(), d.buf.end(), QVariant());
    else
        d.buf = QVariantList(qsizetype(d.fields.size()));
    d.dirty.assign(d.fields.size(), 0);
    d.mode = Data::Mode::Adding;
}

void Recordset::setValue(int ordinal, const QVariant &v, Overflow o)
{
    Data &d = *d_;
    if (d.mode == Data::Mode::None)
        throw Error(Error::NotUpdatable, QStringLiteral("Falta Edit o AddNew antes de asignar un campo"));
    if (ordinal < 0 || ordinal >= int(d.fields.size()))
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2").arg(ordinal).arg(d.table));
    d.buf[ordinal] = coerce(d.fields[ordinal], v, o == Overflow::Cut);
    d.dirty[ordinal] = 1;
}

void Recordset::setValue(const QString &name, const QVariant &v, Overflow o)
{
    const int ord = ordinal(name);
    if (ord < 0)
        throw Error(Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2").arg(name, d_->table));
    setValue(ord, v, o);
}

void Recordset::cancelUpdate()
{
    d_->mode = Data::Mode::None;
    d_->buf.clear();
}

void Recordset::update()
{
    Data &d = *d_;
    if (d.mode == Data::Mode::None)
        throw Error(Error::NotUpdatable, QStringLiteral("Update sin Edit ni AddNew"));
    const bool adding = d.mode == Data::Mode::Adding;
    if (adding)
        for (int i = 0; i < int(d.fields.size()); ++i)
            if (d.fields[i].type == FieldType::Counter && isNull(d.buf[i])) {
                Statement st = d.c->prepare(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                                                .arg(d.quoted[i], quoteIdent(d.table)));
                st.step();
                d.buf[i] = QVariant(qlonglong(st.int64(0)));
                d.dirty[i] = 1;
            }
    // The SQL text depends only on which fields changed: made once per set.
    QByteArray &mask = d.mask;
    mask.resize(qsizetype(d.dirty.size()) + 1);
    mask[0] = adding ? 'A' : 'E';
    std::copy(d.dirty.begin(), d.dirty.end(), mask.begin() + 1);
    Data::Write *w = d.lastWrite && mask == d.lastMask ? d.lastWrite : nullptr;
    if (!w) {
        auto it = d.writeSql.find(mask);
        if (it == d.writeSql.end()) {
            QStringList cols;
            for (int i = 0; i < int(d.fields.size()); ++i)
                if (d.dirty[i])
                    cols << (adding ? d.quoted[i] : d.quoted[i] + QStringLiteral(" = ?"));
            QString sql;
            if (adding)
                sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(d.table))
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoteIdent(d.table), cols.join(QStringLiteral(", ")),
                                                QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            else if (!cols.isEmpty())
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(d.table), cols.join(QStringLiteral(", ")));
            it = d.writeSql.insert(mask, {sql, {}, std::vector<QByteArray>(size_t(cols.size()) + 1)});
        }
        w = &it.value();
        d.lastWrite = w;
        d.lastMask.resize(mask.size()); // a copy of its own: `mask` is rewritten in place
        std::copy(mask.cbegin(), mask.cend(), d.lastMask.begin());
    }
    if (adding) {
        Statement st = d.c->prepare(w->sql, w->slot);
        int p = 1;
        for (int i = 0; i < int(d.fields.size()); ++i)
            if (d.dirty[i]) {
                st.bindOneKept(p, d.buf[i], w->kept[size_t(p - 1)]);
                ++p;
            }
        st.step();
        const qint64 key = sqlite3_last_insert_rowid(d.c->h);
        d.lastModified = key;
        if (d.kind == Kind::Dynaset) {
            d.keys.push_back(key);
            if (d.posOfValid)
                d.posOf.insert(key, d.count() - 1);
        } else {
            d.stale = true;
        }
    } else {
        const qint64 key = d.keys[d.pos];
        if (!w->sql.isEmpty()) {
            Statement st = d.c->prepare(w->sql, w->slot);
            int p = 1;
            bool indexMoved = false;
            for (int i = 0; i < int(d.fields.size()); ++i)
                if (d.dirty[i]) {
                    st.bindOneKept(p, d.buf[i], w->kept[size_t(p - 1)]);
                    ++p;
                    indexMoved = indexMoved || d.indexCols.contains(d.fields[i].name, Qt::CaseInsensitive);
                }
            st.bindOne(p, key);
            st.step();
            if (sqlite3_changes(d.c->h) == 0)
                rowGone(d.table, false);
            if (indexMoved && d.kind == Kind::Table)
                d.stale = true;
        } else {
            Statement st = d.c->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteIdent(d.table)));
            st.bind({key});
            if (!st.step())
                rowGone(d.table, false);
        }
        d.lastModified = key;
    }
    d.block.clear();
    d.memoPos = -1;
    d.mode = Data::Mode::None;
}

void Recordset::deleteRecord()
{
    Data &d = *d_;
    if (d.kind == Kind::Snapshot)
        throw Error(Error::NotUpdatable, QStringLiteral("El conjunto de registros no es actualizable"));
    requireCurrent();
    Statement st = d.c->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(d.table)));
    st.bind({d.keys[d.pos]});
    st.step();
    if (sqlite3_changes(d.c->h) == 0)
        rowGone(d.table, true);
    d.keys.erase(d.keys.begin() + d.pos);
    d.onDeleted = true;
    d.invalidate();
}

void Recordset::setReadAhead(bool on)
{
    d_->readAhead = on;
    d_->walks = 0;
}

Recordset Recordset::clone() const
{
    auto d = std::make_shared<Data>(*d_);
    d->mode = Data::Mode::None;
    d->buf.clear();
    d->memoPos = -1;
    d->lastRead = -2;
    d->walks = 0;
    // Both now share the statements by set: each finds its own again.
    d->lastWrite = nullptr;
    d_->lastWrite = nullptr;
    return Recordset(d);
}

} // namespace db
