#include "platform/db/Mantenimiento.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/LectorPaginas.h"
#include "platform/db/RevisionFichero.h"
#include "platform/db/Like.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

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


// Runs one statement of ours (a definition built here): never a script.
void runOne(Database &d, const QString &sql)
{
    Statement st = d.connection()->prepare(sql);
    while (st.step()) {
    }
}

// The reason given for an element of a schema the program never makes.
QString ajeno(const QString &tipo, const QString &nombre)
{
    return QStringLiteral("contiene elementos que no son tablas ni índices (%1 %2)").arg(tipo, nombre);
}

// Why one row of a schema is not one the program makes, as the end of a
// sentence that begins with the file's name; empty when it is a plain table
// or index stored as one statement (`sql` none: the index SQLite makes for a
// key).
QString foreignEntry(const QString &type, const QString &name, const std::optional<QString> &sql)
{
    static const QRegularExpression tabla(QStringLiteral("^\\s*CREATE\\s+TABLE\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indice(QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool esTabla = type == QLatin1String("table");
    if (!esTabla && type != QLatin1String("index"))
        return ajeno(type, name);
    if (!sql) {
        if (!esTabla && name.startsWith(QLatin1String("sqlite_autoindex_")))
            return {};
        return ajeno(type, name);
    }
    if (!oneStatement(*sql))
        return QStringLiteral("contiene la definición %1 %2 seguida de otras sentencias")
            .arg(esTabla ? QStringLiteral("de la tabla") : QStringLiteral("del índice"), name);
    if (!(esTabla ? tabla : indice).match(*sql).hasMatch())
        return ajeno(esTabla ? QStringLiteral("tabla virtual") : type, name);
    return {};
}

// True when one row of a schema is damage rather than an object of its own:
// its type is none SQLite writes, or its definition (SQLite keeps it as
// "CREATE <kind> <name> ...", with the name it is stored under) is not one of
// that type and name, or does not end as a statement does. Only the index
// SQLite makes for a key has no definition.
bool damagedEntry(const QString &type, const QString &name, const std::optional<QString> &sql)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(?:(?:TEMP|TEMPORARY)\\s+)?(UNIQUE\\s+)?(VIRTUAL\\s+TABLE|TABLE|INDEX|VIEW|TRIGGER)\\s+"
                       "(?:IF\\s+NOT\\s+EXISTS\\s+)?(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`(?:[^`]|``)*`|'(?:[^']|'')*'|"
                       "[^\\s(\"'`\\[.;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList types{QStringLiteral("table"), QStringLiteral("index"), QStringLiteral("view"),
                                   QStringLiteral("trigger")};
    if (!types.contains(type))
        return true;
    if (!sql)
        return type != QLatin1String("index") || !name.startsWith(QLatin1String("sqlite_autoindex_"));
    const QRegularExpressionMatch m = head.match(*sql);
    if (!m.hasMatch())
        return true;
    const QString kind = m.captured(2).toLower();
    if ((kind.endsWith(QLatin1String("table")) ? QStringLiteral("table") : kind) != type
        || (m.capturedLength(1) > 0 && type != QLatin1String("index")))
        return true;
    QString stored = m.captured(3);
    if (stored.size() >= 2 && QStringLiteral("\"[`'").contains(stored.front())) {
        const QChar close = stored.front() == QLatin1Char('[') ? QLatin1Char(']') : stored.front();
        stored = stored.mid(1, stored.size() - 2).replace(QString(2, close), QString(close));
    }
    if (stored.compare(name, Qt::CaseInsensitive) != 0)
        return true;
    const QByteArray statement = (*sql + QLatin1Char(';')).toUtf8();
    return statement.contains('\0') || !sqlite3_complete(statement.constData());
}

// ------------------------------------------------------------- copying rows

// A failure of the new file that is the row's own (a repeated key, a missing
// value): that row stays out; any other failure ends the work.
bool rowRefused(const Error &e)
{
    return e.code() == Error::DuplicateKey || (e.code() & 0xff) == SQLITE_CONSTRAINT;
}

// The columns of a table as the rebuilt file defines them: the field list
// this layer reads, each with its declared type (or none) and its collation
// as the file has them (when they read as a type's and a collation's names:
// else the field's type, and JET for a text), NOT NULL and a plain literal default
// (any other default expression, and the table's constraints, are not
// carried over); without `rules`, the names, types and collations alone.
QStringList columnDefinitions(Database &src, const QString &table, const std::vector<FieldInfo> &fields, bool rules = true)
{
    static const QRegularExpression literal(QStringLiteral("^(?:'(?:[^']|'')*'|[-+]?[0-9]+(?:\\.[0-9]+)?|NULL)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tipo(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(?: [A-Za-z_][A-Za-z0-9_]*)*"
                                                        "(?:\\( *[-+]?[0-9]+ *(?:, *[-+]?[0-9]+ *)?\\))?$"));
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const auto info = src.rows(QStringLiteral("SELECT \"notnull\", dflt_value, type FROM pragma_table_info(?)"), {table});
    QStringList cols;
    const QByteArray tabla = table.toUtf8();
    for (size_t i = 0; i < fields.size(); ++i) {
        QString def = quoteIdent(fields[i].name);
        // A column declared without a type keeps none (and no affinity).
        const QString declarado = i < info.size() ? info[i].value(2).toString().trimmed() : fields[i].declaredType();
        if (!declarado.isEmpty())
            def += QLatin1Char(' ') + (tipo.match(declarado).hasMatch() ? declarado : fields[i].declaredType());
        const char *colacion = nullptr;
        QString laSuya;
        if (sqlite3_table_column_metadata(src.connection()->h, "main", tabla.constData(), fields[i].name.toUtf8().constData(),
                                          nullptr, &colacion, nullptr, nullptr, nullptr)
                == SQLITE_OK
            && colacion)
            laSuya = QString::fromUtf8(colacion);
        if (!nombre.match(laSuya).hasMatch())
            laSuya = fields[i].isText() ? QStringLiteral("JET") : QString();
        if (!laSuya.isEmpty() && laSuya.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
            def += QStringLiteral(" COLLATE ") + laSuya;
        if (rules && i < info.size()) {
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

// Whether `src` keeps the table `table` without rowid.
bool keptWithoutRowid(Database &src, const QString &table)
{
    return src.scalar(QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?"), {table}).toInt() != 0;
}

// The index SQLite makes for the primary key of `table` in `src` when the
// key is no rowid; empty when there is none.
QString keyIndex(Database &src, const QString &table)
{
    const QVariant n = src.scalar(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'pk'"), {table});
    return isNull(n) ? QString() : n.toString();
}

// The columns of `table` of `src` in the order its rows' records hold
// them: the table's own order, or, kept without rowid, the key's columns
// first and then the others in the table's order.
QStringList recordOrder(Database &src, const QString &table)
{
    QStringList out;
    if (keptWithoutRowid(src, table))
        for (const QVariantList &c : src.rows(QStringLiteral("SELECT name FROM pragma_index_xinfo(?) WHERE cid >= 0 ORDER BY seqno"),
                                              {keyIndex(src, table)}))
            out << c.value(0).toString();
    if (out.isEmpty())
        for (const FieldInfo &f : src.fields(table))
            out << f.name;
    return out;
}

// The tables a repair keeps the rows in that the definition of their own
// table refuses (a value repeated under a unique index, one missing where
// a column takes none, one a CHECK refuses): one beside each such table,
// with its columns (their types and collations) and none of its rules,
// named after it ("LibroGuardiaRechazadas"), made when its first such row
// comes. Its name is none the repaired file holds or will hold.
class RefusedRows {
public:
    RefusedRows(Database &dst, const QStringList &reserved) : dst_(dst)
    {
        for (const QString &n : reserved)
            reserved_.insert(n.toLower());
    }
    // The table beside `table`, made now when there is none yet.
    const QString &tableFor(const QString &table)
    {
        const auto made = made_.constFind(table.toLower());
        if (made != made_.constEnd())
            return *made;
        const QString base = table + QStringLiteral("Rechazadas");
        QString name = base;
        for (int n = 2; reserved_.contains(name.toLower())
                        || !isNull(dst_.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name}));
             ++n)
            name = base + QString::number(n);
        runOne(dst_, QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(quoteIdent(name),
                              columnDefinitions(dst_, table, dst_.fields(table), false).join(QStringLiteral(", "))));
        reserved_.insert(name.toLower());
        return *made_.insert(table.toLower(), name);
    }

private:
    Database &dst_;
    QSet<QString> reserved_;            // in lower case
    QHash<QString, QString> made_;      // by the table's name in lower case
};

// Copies the rows of one table from `src` into the same table of `dst`,
// values as they are stored: every row through SQLite (any failure ends the
// copy), or the rows the page reader finds in a damaged file (`src` then
// holds only the table's definition), those the table refuses into the
// table `refused` gives beside it (any other failure ends the copy).
class TableCopy {
public:
    TableCopy(Database &src, Database &dst, const QString &table, std::vector<FieldInfo> fields, RefusedRows *refused = nullptr)
        : src_(src), dst_(dst), fields_(std::move(fields)), name_(table), table_(quoteIdent(table)), refused_(refused)
    {
        withoutRowid_ = keptWithoutRowid(src, table);
        readsWithoutRowid_ = withoutRowid_;
        // The values come in the order the table's records hold them.
        const QStringList order = withoutRowid_ ? recordOrder(src, table) : QStringList();
        for (const FieldInfo &f : fields_)
            names_ << f.name;
        const QStringList &given = order.size() == names_.size() ? order : names_;
        for (qsizetype i = 0; i < given.size(); ++i) {
            const qsizetype f = names_.indexOf(given[i]);
            cols_ << quoteIdent(names_[f < 0 ? i : f]);
            at_.push_back(int(f < 0 ? i : f));
        }
        scan_ = withoutRowid_ ? QStringLiteral("SELECT %1 FROM %2").arg(cols_.join(QStringLiteral(", ")), table_)
                              : QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED ORDER BY rowid")
                                    .arg(cols_.join(QStringLiteral(", ")), table_);
    }

    const QString &name() const { return name_; }
    int columns() const { return int(fields_.size()); }

    // The table's definition is the template's, not the file's (`source`,
    // the names of the file's columns in the order its records hold them):
    // a record of a table with rowid that holds as many values as the
    // template has columns was written in its layout and gives them by
    // position; any other, by the name of the file's column at their place.
    // Each value is then one of its column's type; one that does not
    // convert to it stays as it was (text, the number as text). The file's
    // table kept without rowid (`sourceWithoutRowid`) is read from its own
    // tree, and its rows take new rowids.
    void conform(QStringList source, bool sourceWithoutRowid = false)
    {
        conform_ = true;
        source_ = std::move(source);
        byName_ = sourceWithoutRowid;
        readsWithoutRowid_ = sourceWithoutRowid;
    }
    bool conforms() const { return conform_; }
    // Whether the rows are read from the tree of a table kept without rowid.
    bool readsWithoutRowid() const { return readsWithoutRowid_; }
    qint64 keptAsText() const { return asText_; }
    qint64 valuesLeftOut() const { return leftOut_; }
    // The most values a record of the table is read with: any record of a
    // table whose definition was not the file's own is one of its rows.
    int walkColumns() const { return conform_ ? kMaxColumns : columns(); }
    qint64 kept() const { return kept_; }
    // Rows its definition refuses, kept beside it (refusedInto()).
    qint64 refused() const { return refusedRows_; }
    const QString &refusedInto() const { return refusedInto_; }
    // Rows found again with a key already kept: the same row twice, none lost.
    qint64 repeated() const { return repeated_; }
    bool keeps(qint64 rowid) const { return keys_.contains(rowid); }
    const QSet<qint64> &keys() const { return keys_; }

    void copyAll()
    {
        const QString &insert = insertOf(fields_.size(), !withoutRowid_);
        const int first = withoutRowid_ ? 0 : 1;
        Statement sc = src_.connection()->prepare(scan_);
        while (sc.step()) {
            Statement ins = dst_.connection()->prepare(insert);
            for (int i = 0; i < int(fields_.size()) + first; ++i)
                if (const int rc = sqlite3_bind_value(ins.raw(), i + 1, sqlite3_column_value(sc.raw(), i)); rc != SQLITE_OK)
                    dst_.connection()->fail(rc, insert);
            ins.step();
            ++kept_;
        }
    }

    // Reads from `src` what the checks of rows found in pages need.
    void prepareSalvage()
    {
        int keys = 0;
        for (const QVariantList &c : src_.rows(QStringLiteral("SELECT type, pk FROM pragma_table_info(?)"), {name_})) {
            textAffinity_.push_back(textAffinity(c.value(0).toString()));
            // Declared without a type, or as a blob: it holds any value.
            const QString declared = c.value(0).toString().trimmed();
            anyValue_.push_back(declared.isEmpty() || declared.contains(QLatin1String("BLOB"), Qt::CaseInsensitive));
            if (c.value(1).toInt() > 0) {
                ++keys;
                alias_ = c.value(0).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
                             ? int(textAffinity_.size()) - 1
                             : -1;
            }
        }
        // INTEGER PRIMARY KEY names the rowid (the record holds Null in its
        // place) unless SQLite made an index for it.
        if (keys != 1 || withoutRowid_
            || src_.scalar(QStringLiteral("SELECT count(*) FROM pragma_index_list(?) WHERE origin = 'pk'"), {name_}).toInt() > 0)
            alias_ = -1;
        textAffinity_.resize(fields_.size(), false);
        anyValue_.resize(fields_.size(), false);
    }

    // The rows `pages` finds in the tree that starts at page `root`, each
    // one that fits() as a row of the table's own tree.
    LectorPaginas::Recorrido salvage(LectorPaginas &pages, quint32 root)
    {
        return pages.recorreTabla(root, walkColumns(), [this](qint64 rowid, std::vector<ValorGuardado> &values) {
            if (fits(values, true))
                insertSalvaged(rowid, values);
        });
    }
    // The same from the tree of a table kept without rowid.
    LectorPaginas::RecorridoIndice salvageWithoutRowid(LectorPaginas &pages, quint32 root)
    {
        return pages.recorreSinRowid(root, conform_ ? int(source_.size()) : columns(), [this](std::vector<ValorGuardado> &values) {
            if (fits(values, true))
                insertSalvaged(std::nullopt, values);
        });
    }

    // True when a record's values are what the table's fields hold: no more
    // values than fields, a blob only in a binary field, a number never in a
    // text one. A record of the table's own tree (`own`) may hold a number in
    // a text field (written so through a definition that was not the
    // table's): it is kept as the text SQLite would have made of it.
    bool fits(const std::vector<ValorGuardado> &values, bool own = false) const
    {
        if (conform_)
            return !values.empty() && values.size() <= std::max<size_t>(fields_.size(), size_t(source_.size()));
        if (values.empty() || values.size() > fields_.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i) {
            const ValorGuardado &v = values[i];
            const int f = at_[i];
            if (f == alias_)
                continue;   // the rowid goes there
            if (v.tipo == ValorGuardado::Binario && fields_[size_t(f)].type != FieldType::Binary && !anyValue_[size_t(f)])
                return false;
            if ((v.tipo == ValorGuardado::Entero || v.tipo == ValorGuardado::Real) && textAffinity_[size_t(f)] && !own)
                return false;
        }
        return true;
    }

    // A record may hold fewer values than the table has fields (those added
    // after it was written): the rest take the field's default. A row of a
    // table kept without rowid comes without one (`rowid` none).
    void insertSalvaged(std::optional<qint64> rowid, std::vector<ValorGuardado> &values)
    {
        if (rowid && keys_.contains(*rowid)) {
            ++repeated_;
            return;
        }
        std::vector<std::optional<QVariant>> converted;
        if (conform_)
            converted = place(values);
        else
            for (size_t i = 0; i < values.size() && i < at_.size(); ++i)
                if (at_[i] != alias_ && textAffinity_[size_t(at_[i])]
                    && (values[i].tipo == ValorGuardado::Entero || values[i].tipo == ValorGuardado::Real))
                    asText(values[i]);
        if (rowid && alias_ >= 0)
            for (size_t i = 0; i < values.size(); ++i)
                if (at_[i] == alias_) {
                    values[i].tipo = ValorGuardado::Entero;
                    values[i].entero = *rowid;
                }
        const size_t n = values.size();
        const auto bind = [&](Statement &ins, const QString &sql) {
            int at = 1;
            if (rowid)
                ins.bindInt64(at++, *rowid);
            for (size_t i = 0; i < n; ++i, ++at) {
                const ValorGuardado &v = values[i];
                if (i < converted.size() && converted[i]) {
                    ins.bindOne(at, *converted[i]);
                    continue;
                }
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
                    dst_.connection()->fail(rc, sql);
            }
        };
        try {
            const QString &sql = insertOf(n, rowid.has_value());
            Statement ins = dst_.connection()->prepare(sql);
            bind(ins, sql);
            ins.step();
            ++kept_;
        } catch (const Error &e) {
            if (!rowRefused(e) || !refused_)
                throw;
            // Refused by the table's own rules: kept beside it, whole.
            if (refusedInto_.isEmpty())
                refusedInto_ = refused_->tableFor(name_);
            const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
                                    .arg(quoteIdent(refusedInto_), rowid ? QStringLiteral("rowid, ") : QString(),
                                         cols_.mid(0, qsizetype(n)).join(QStringLiteral(", ")),
                                         marks(n + (rowid ? 1 : 0)));
            Statement ins = dst_.connection()->prepare(sql);
            bind(ins, sql);
            ins.step();
            ++refusedRows_;
        }
        if (rowid)
            keys_.insert(*rowid);
    }

private:
    static constexpr int kMaxColumns = 2000;   // SQLite's own bound

    // Whether a stored value is already of what a field of type `t` holds.
    static bool natural(const ValorGuardado &v, FieldType t)
    {
        switch (v.tipo) {
        case ValorGuardado::Nulo: return true;
        case ValorGuardado::Entero:
            return t != FieldType::Text && t != FieldType::Memo && t != FieldType::Binary && t != FieldType::Date;
        case ValorGuardado::Real: return t == FieldType::Single || t == FieldType::Double;
        case ValorGuardado::Texto: return t == FieldType::Text || t == FieldType::Memo || t == FieldType::Date;
        case ValorGuardado::Binario: return t == FieldType::Binary;
        }
        return false;
    }
    static QVariant asVariant(const ValorGuardado &v)
    {
        switch (v.tipo) {
        case ValorGuardado::Nulo: return {};
        case ValorGuardado::Entero: return qlonglong(v.entero);
        case ValorGuardado::Real: return v.real;
        case ValorGuardado::Texto: return QString::fromUtf8(v.bytes);
        case ValorGuardado::Binario: return v.bytes;
        }
        return {};
    }

    // A number as the text SQLite makes of it in a text column.
    static void asText(ValorGuardado &v)
    {
        if (v.tipo == ValorGuardado::Entero) {
            v.bytes = QByteArray::number(v.entero);
        } else if (v.tipo == ValorGuardado::Real) {
            v.bytes = QByteArray::number(v.real, 'g', 15);
            if (!v.bytes.contains('.') && !v.bytes.contains('e') && !v.bytes.contains('n') && !v.bytes.contains('i'))
                v.bytes += ".0";
        } else {
            return;
        }
        v.tipo = ValorGuardado::Texto;
    }

    // `values` laid out as the template's columns (conform), and what each
    // of them converts to where it is not of its column's type already.
    std::vector<std::optional<QVariant>> place(std::vector<ValorGuardado> &values)
    {
        std::vector<ValorGuardado> out(fields_.size());
        if (values.size() == fields_.size() && !byName_) {
            out = std::move(values);
        } else {
            for (size_t k = 0; k < values.size(); ++k) {
                int to = -1;
                if (k < size_t(source_.size()))
                    for (size_t j = 0; j < fields_.size() && to < 0; ++j)
                        if (fields_[j].name.compare(source_[qsizetype(k)], Qt::CaseInsensitive) == 0)
                            to = int(j);
                if (to >= 0)
                    out[size_t(to)] = std::move(values[k]);
                else if (values[k].tipo != ValorGuardado::Nulo)
                    ++leftOut_;
            }
        }
        values = std::move(out);
        std::vector<std::optional<QVariant>> converted(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            ValorGuardado &v = values[i];
            if (int(i) == alias_ || natural(v, fields_[i].type))
                continue;
            try {
                converted[i] = coerce(fields_[i], asVariant(v));
            } catch (const Error &) {
                // Kept as it was stored, as text when it is a number.
                asText(v);
                ++asText_;
            }
        }
        return converted;
    }

    // The insert of the first `n` fields, with the rowid before them or not.
    const QString &insertOf(size_t n, bool rowid)
    {
        std::vector<QString> &cache = insertOf_[rowid ? 1 : 0];
        if (cache.size() <= n)
            cache.resize(n + 1);
        if (cache[n].isEmpty())
            cache[n] = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
                           .arg(table_, rowid ? QStringLiteral("rowid, ") : QString(),
                                cols_.mid(0, qsizetype(n)).join(QStringLiteral(", ")), marks(n + (rowid ? 1 : 0)));
        return cache[n];
    }
    // `n` parameters, "?, ?, …".
    static QString marks(size_t n)
    {
        QStringList m;
        for (size_t i = 0; i < n; ++i)
            m << QStringLiteral("?");
        return m.join(QStringLiteral(", "));
    }

    Database &src_;
    Database &dst_;
    const std::vector<FieldInfo> fields_;
    QString name_, table_;   // the table's name, and quoted for SQL
    RefusedRows *refused_ = nullptr;
    QString scan_;
    QStringList names_;               // the fields' names, in the table's order
    QStringList cols_;                // quoted, in the order values are given
    std::vector<int> at_;             // for each value given, its field
    std::vector<QString> insertOf_[2];   // by the number of values given, without and with the rowid
    bool withoutRowid_ = false;       // the table is kept without rowid
    bool readsWithoutRowid_ = false;  // its rows come from a tree kept without rowid
    bool conform_ = false;
    bool byName_ = false;             // conform: always by the names of the file's columns
    QStringList source_;
    qint64 asText_ = 0, leftOut_ = 0;
    std::vector<bool> textAffinity_, anyValue_;
    int alias_ = -1;                  // the field that names the rowid
    qint64 kept_ = 0, refusedRows_ = 0;
    QString refusedInto_;
    qint64 repeated_ = 0;
    QSet<qint64> keys_;               // the rowids kept (rows found in pages only)
};

// Makes in `dst` the table `table` as `src` defines it, with its indexes:
// its columns (columnDefinitions), its primary key (with each column's
// order, an INTEGER one naming the rowid as it did, AUTOINCREMENT as it
// was) and whether it is kept without rowid. An index its lists cannot
// tell (partial, or over an expression) is made as it is stored.
void createLike(Database &src, Database &dst, const QString &table, const std::vector<FieldInfo> &fields)
{
    static const QRegularExpression autoincrement(QStringLiteral("\\bAUTOINCREMENT\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList cols = columnDefinitions(src, table, fields);
    const bool withoutRowid = keptWithoutRowid(src, table);
    const QString keyIx = keyIndex(src, table);
    QStringList key, keyNames;   // quoted, with DESC where it is; and the columns' names
    if (!keyIx.isEmpty()) {
        for (const QVariantList &c : src.rows(QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key AND cid >= 0 "
                                                             "ORDER BY seqno"),
                                              {keyIx})) {
            keyNames << c.value(0).toString();
            key << quoteIdent(c.value(0).toString()) + (c.value(1).toInt() ? QStringLiteral(" DESC") : QString());
        }
    } else {
        for (const QVariantList &c : src.rows(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table})) {
            keyNames << c.value(0).toString();
            key << quoteIdent(c.value(0).toString());
        }
    }
    QString constraint;
    if (!key.isEmpty()) {
        // One INTEGER column: it names the rowid when SQLite made no index
        // for it; with an index (declared DESC on the column) it does not,
        // and only the column's own clause keeps it so.
        const auto only = std::find_if(fields.begin(), fields.end(),
                                       [&](const FieldInfo &f) { return keyNames.size() == 1 && f.name == keyNames.front(); });
        const QString declared = only == fields.end()
                                     ? QString()
                                     : src.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {table, only->name})
                                           .toString()
                                           .trimmed();
        const bool integer = !withoutRowid && declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        const QString sql = src.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toString();
        if (integer && keyIx.isEmpty() && autoincrement.match(sql).hasMatch())
            cols[only - fields.begin()] += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        else if (integer && !keyIx.isEmpty())
            cols[only - fields.begin()] += QStringLiteral(" PRIMARY KEY DESC");
        else
            constraint = QStringLiteral(", PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    }
    runOne(dst, QStringLiteral("CREATE TABLE %1 (%2%3)%4")
                    .arg(quoteIdent(table), cols.join(QStringLiteral(", ")), constraint,
                         withoutRowid ? QStringLiteral(" WITHOUT ROWID") : QString()));
    // The indexes: the key's is the table's own; one the lists cannot tell
    // is made as it is stored.
    QSet<QString> asStored;
    for (const QVariantList &ix : src.rows(QStringLiteral("SELECT l.name, l.origin, l.partial, "
                                                          "(SELECT count(*) FROM pragma_index_xinfo(l.name) WHERE key AND cid = -2), m.sql "
                                                          "FROM pragma_index_list(?) AS l LEFT JOIN sqlite_master AS m "
                                                          "ON m.type = 'index' AND m.name = l.name"),
                                           {table})) {
        const QString name = ix.value(0).toString();
        if (ix.value(1).toString() == QLatin1String("pk")) {
            asStored.insert(name);
        } else if (ix.value(2).toInt() != 0 || ix.value(3).toInt() > 0) {
            asStored.insert(name);
            const QString sql = ix.value(4).toString();
            if (isNull(ix.value(4)) || damagedEntry(QStringLiteral("index"), name, sql) || !oneStatement(sql)
                || !foreignEntry(QStringLiteral("index"), name, sql).isEmpty())
                throw Error(SQLITE_CORRUPT, QStringLiteral("No se puede hacer de nuevo el índice %1").arg(name));
            runOne(dst, sql);
        }
    }
    int unnamed = 0;
    const QString prefix = table + QLatin1Char('$');
    for (IndexInfo ix : src.indexes(table)) {
        if (asStored.contains(ix.name) || asStored.contains(prefix + ix.name))
            continue;
        // A key of the table's own definition: an index of ours of the same fields.
        if (ix.name.startsWith(QLatin1String("sqlite_autoindex_")))
            ix.name = QStringLiteral("Unico%1").arg(++unnamed);
        dst.createIndex(table, ix);
    }
}

// Makes in `dst` the table `table` as the template `model` defines it, with
// the template's indexes of it: the template's own definitions.
void createAsTemplate(Database &model, Database &dst, const QString &table)
{
    for (const QVariantList &e : model.rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                                                          "AND type IN ('table', 'index') ORDER BY type DESC, rowid"),
                                            {table}))
        runOne(dst, e.value(0).toString());
}

// Makes the views `views` (name, stored definition: one statement each) in
// `dst`, whose tables are made: a view only names what it reads, and the
// operator's views stay. One that cannot be made is left out (`leftOut`).
void makeViews(Database &dst, const std::vector<std::pair<QString, QString>> &views,
               const std::function<void(const QString &)> &leftOut)
{
    for (const auto &[name, sql] : views) {
        if (damagedEntry(QStringLiteral("view"), name, sql) || !oneStatement(sql)) {
            leftOut(name);
            continue;
        }
        try {
            runOne(dst, QStringLiteral("SAVEPOINT vista"));
            runOne(dst, sql);
            runOne(dst, QStringLiteral("RELEASE vista"));
        } catch (const Error &) {
            runOne(dst, QStringLiteral("ROLLBACK TO vista"));
            runOne(dst, QStringLiteral("RELEASE vista"));
            leftOut(name);
        }
    }
}

// Makes in `dst`, on its table `into`, the indexes of the table `table` of
// `src` (with `unique`, also those that are unique) whose names neither
// `dst` holds nor `skip` takes: each from the lists this layer reads when
// every column of it is one of `into`'s, or as it is stored (partial, over
// an expression) while `into` is `table` under the same name. One that
// cannot be made so is left out: an index holds no row of its own.
void copyIndexesOf(Database &src, const QString &table, Database &dst, const QString &into, bool unique,
                   const std::function<bool(const QString &)> &skip)
{
    const std::vector<FieldInfo> fields = dst.fields(into);
    const auto taken = [&](const QString &name) {
        return skip(name) || !isNull(dst.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name}));
    };
    QSet<QString> asStored;
    for (const QVariantList &ix : src.rows(QStringLiteral("SELECT l.name, m.sql, l.\"unique\" FROM pragma_index_list(?) AS l "
                                                          "JOIN sqlite_master AS m ON m.type = 'index' AND m.name = l.name "
                                                          "WHERE l.partial OR EXISTS (SELECT 1 FROM pragma_index_xinfo(l.name) "
                                                          "WHERE key AND cid = -2)"),
                                           {table})) {
        const QString name = ix.value(0).toString(), sql = ix.value(1).toString();
        asStored.insert(name);
        if (into.compare(table, Qt::CaseInsensitive) != 0 || taken(name) || (!unique && ix.value(2).toInt() != 0)
            || damagedEntry(QStringLiteral("index"), name, sql)
            || !oneStatement(sql) || !foreignEntry(QStringLiteral("index"), name, sql).isEmpty())
            continue;
        try {
            runOne(dst, QStringLiteral("SAVEPOINT indice"));
            runOne(dst, sql);
            runOne(dst, QStringLiteral("RELEASE indice"));
        } catch (const Error &) {
            runOne(dst, QStringLiteral("ROLLBACK TO indice"));
            runOne(dst, QStringLiteral("RELEASE indice"));
        }
    }
    for (const IndexInfo &ix : src.indexes(table))
        if (!asStored.contains(ix.name) && !asStored.contains(table + QLatin1Char('$') + ix.name)
            && !ix.name.startsWith(QLatin1String("sqlite_autoindex_")) && (unique || !(ix.unique || ix.primary)) && !taken(ix.name)
            && std::all_of(ix.fields.begin(), ix.fields.end(), [&fields](const QString &n) {
                   return std::any_of(fields.begin(), fields.end(), [&n](const FieldInfo &f) { return f.name.compare(n, Qt::CaseInsensitive) == 0; });
               }))
            dst.createIndex(into, ix);
}

// Writes the stored definitions `tables` (name, definition) of virtual
// tables into the schema of `dst` as they are: none is run (its module's
// code never runs here, and this program may not have the module at all),
// and the rows each keeps are in tables of its own, copied as any table.
// One that is no single definition of a virtual table of its name, or
// whose name `dst` holds already, is left out (`leftOut`).
void keepVirtualTables(Database &dst, const std::vector<std::pair<QString, QString>> &tables,
                       const std::function<void(const QString &)> &leftOut)
{
    if (tables.empty())
        return;
    runOne(dst, QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        for (const auto &[name, sql] : tables) {
            if (damagedEntry(QStringLiteral("table"), name, sql) || !oneStatement(sql) || !definesVirtualTable(sql)
                || !isNull(dst.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name}))) {
                leftOut(name);
                continue;
            }
            dst.execute(QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', ?, ?, 0, ?)"),
                        {name, name, sql});
        }
    } catch (...) {
        runOne(dst, QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    runOne(dst, QStringLiteral("PRAGMA writable_schema = OFF"));
}

// The views and the virtual tables of `src` (name, stored definition), in
// the file's order.
std::pair<std::vector<std::pair<QString, QString>>, std::vector<std::pair<QString, QString>>> viewsAndVirtualTables(Database &src)
{
    std::vector<std::pair<QString, QString>> views, virtuals;
    for (const QVariantList &v : src.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'table') "
                                                         "AND sql IS NOT NULL ORDER BY rowid")))
        if (v.value(0).toString() == QLatin1String("view"))
            views.emplace_back(v.value(1).toString(), v.value(2).toString());
        else if (definesVirtualTable(v.value(2).toString()))
            virtuals.emplace_back(v.value(1).toString(), v.value(2).toString());
    return {views, virtuals};
}

// The AUTOINCREMENT table `table` of `dst` hands out numbers after `seq`.
void raiseSequence(Database &dst, const QString &table, qint64 seq)
{
    if (dst.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {seq, table}) == 0
        && !dst.tableNamed(table).isEmpty())
        dst.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, seq});
}

// Builds `target` (new) from the sound file `source`: every table and index
// made from the lists this layer reads, then the rows; the views and the
// virtual tables as they are stored. Any failure throws.
void rebuild(const QString &source, const QString &target)
{
    Database src = Database::open(source, OpenMode::ReadOnly);
    forbidAttach(src);
    if (const QString ajeno = foreignSchema(src); !ajeno.isEmpty())
        throw Error(SQLITE_AUTH, QFileInfo(source).fileName() + QLatin1Char(' ') + ajeno);
    const auto [views, virtuals] = viewsAndVirtualTables(src);
    QStringList tables = src.tableNames();
    for (const auto &v : virtuals)
        tables.removeAll(v.first);
    Database dst = Database::create(target);
    forbidAttach(dst);
    for (const char *pragma : {"user_version", "application_id"})
        runOne(dst, QStringLiteral("PRAGMA %1 = %2")
                        .arg(QLatin1String(pragma))
                        .arg(src.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).toLongLong()));
    dst.beginTrans();
    try {
        for (const QString &table : tables)
            copyTable(src, dst, table);
        const auto refuse = [&source](const QString &what) {
            return [&source, what](const QString &name) {
                throw Error(SQLITE_AUTH, QStringLiteral("No se puede hacer de nuevo %1 %2 de %3").arg(what, name, QFileInfo(source).fileName()));
            };
        };
        makeViews(dst, views, refuse(QStringLiteral("la vista")));
        keepVirtualTables(dst, virtuals, refuse(QStringLiteral("la tabla virtual")));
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

// ------------------------------------------------------ a damaged file's rows

// One row of a file's schema: type, name, table, root page and definition
// (none for the index SQLite makes for a key).
struct SchemaEntry {
    QString type, name, table;
    qint64 root = 0;
    std::optional<QString> sql;
};

// The schema of a damaged file as its own pages keep it. `whole` when every
// page of the schema's tree was read and every row of it decoded.
struct PagesSchema {
    std::vector<SchemaEntry> entries;
    bool whole = false;
};

// True when a record is one of a schema's rows: type, name, table, root
// page and definition.
bool schemaRow(const std::vector<ValorGuardado> &v)
{
    static const QList<QByteArray> types{"table", "index", "view", "trigger"};
    const auto isText = [&v](size_t i) { return v[i].tipo == ValorGuardado::Texto; };
    return v.size() == 5 && isText(0) && types.contains(v[0].bytes) && isText(1) && isText(2)
           && v[3].tipo == ValorGuardado::Entero && (isText(4) || v[4].tipo == ValorGuardado::Nulo);
}

PagesSchema schemaFromPages(LectorPaginas &pages)
{
    PagesSchema s;
    bool allValid = true;
    const auto text = [](const ValorGuardado &v) { return QString::fromUtf8(v.bytes); };
    const LectorPaginas::Recorrido r = pages.recorreTabla(1, 5, [&](qint64, std::vector<ValorGuardado> &v) {
        const auto isText = [&](size_t i) { return v[i].tipo == ValorGuardado::Texto; };
        if (v.size() != 5 || !isText(0) || !isText(1) || !isText(2) || v[3].tipo != ValorGuardado::Entero
            || !(isText(4) || v[4].tipo == ValorGuardado::Nulo)) {
            allValid = false;
            return;
        }
        SchemaEntry e{text(v[0]), text(v[1]), text(v[2]), v[3].entero, std::nullopt};
        if (isText(4))
            e.sql = text(v[4]);
        s.entries.push_back(std::move(e));
    });
    s.whole = allValid && r.entero();
    if (s.whole)
        return s;
    // What is left of the schema's tree below its lost pages: leaves that
    // hold nothing but rows of a schema. A row found twice with other
    // values (a leaf of the free list keeps one as it was) is left out.
    std::vector<SchemaEntry> found;
    QSet<QString> twice;
    for (quint32 n = 2; n <= pages.paginas(); ++n) {
        const auto rows = pages.miraHoja(n, 5);
        if (rows.empty() || !std::all_of(rows.begin(), rows.end(), [](const auto &row) { return schemaRow(row.second); }))
            continue;
        pages.recorreTabla(n, 5, [&](qint64, std::vector<ValorGuardado> &v) {
            if (!schemaRow(v))
                return;
            SchemaEntry e{text(v[0]), text(v[1]), text(v[2]), v[3].entero, std::nullopt};
            if (v[4].tipo == ValorGuardado::Texto)
                e.sql = text(v[4]);
            const auto same = [&e](const SchemaEntry &o) { return o.name.compare(e.name, Qt::CaseInsensitive) == 0; };
            for (const std::vector<SchemaEntry> *list : {&s.entries, &found})
                if (const auto o = std::find_if(list->begin(), list->end(), same); o != list->end()
                    && (o->type != e.type || o->table != e.table || o->root != e.root || o->sql != e.sql))
                    twice.insert(e.name.toLower());
            found.push_back(std::move(e));
        });
    }
    for (SchemaEntry &e : found)
        if (!twice.contains(e.name.toLower())
            && std::none_of(s.entries.begin(), s.entries.end(),
                            [&e](const SchemaEntry &o) { return o.name.compare(e.name, Qt::CaseInsensitive) == 0; }))
            s.entries.push_back(std::move(e));
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(),
                                   [&twice](const SchemaEntry &e) { return twice.contains(e.name.toLower()); }),
                    s.entries.end());
    return s;
}

// True when `sql` defines a table by its columns, as SQLite stores every
// table's definition: the name, then the column list ("AS SELECT" never
// reaches a file, and is never run here).
bool definesColumns(const QString &sql)
{
    static const QRegularExpression columns(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`(?:[^`]|``)*`|'(?:[^']|'')*'|[^\\s(\"'`\\[]+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    return columns.match(sql).hasMatch();
}

// A table of the repaired file and what was read of it.
struct SalvagedTable {
    std::unique_ptr<TableCopy> copy;
    quint32 root = 0;   // 0: the file's schema pages do not name it (its definition is the template's)
    quint32 hint = 0;   // the template's root page: where a copy of the template keeps the table
    std::vector<quint32> indexRoots;   // its indexes in the file
    qint64 cells = 0, delivered = 0;   // as LectorPaginas::Recorrido counts them, orphans found included
    std::vector<LectorPaginas::Limites> gaps;
    std::vector<bool> filled;          // a gap where orphan pages gave rows
    QString from;                      // the table of the file whose rows it takes, when another
    bool missing = false;              // the file lacked it: made from the template, without rows
    bool rootLost = false;             // its one gap is its first page, which may have held no row
    qint64 orphanGaps = 0;             // parts of the orphan trees taken that could not be read
    QString detail;                    // where the file's definition differed from the template's (conform)
    bool rootUnknown() const { return root == 0; }
    // The gap that may hold key `k`; -1 when none.
    int gapOf(qint64 k) const
    {
        for (size_t i = 0; i < gaps.size(); ++i)
            if (k >= gaps[i].desde && k <= gaps[i].hasta)
                return int(i);
        return -1;
    }
};

// The rows lost from a table: exact when one of its indexes, read whole,
// counts its rows or its own tree was read whole; otherwise as many as are
// known to be missing (rows its indexes name, cells that did not decode,
// parts of the tree that could not be read).
RepairedTable countLost(LectorPaginas &pages, const SalvagedTable &t)
{
    const TableCopy &c = *t.copy;
    RepairedTable r{c.name(), c.kept(), -1, false};
    r.refused = c.refused();
    r.refusedInto = c.refusedInto();
    // Rows kept in the table or beside it.
    const qint64 held = c.kept() + c.refused();
    if (c.readsWithoutRowid()) {
        // Its tree holds its rows: every cell of it read is one, and a part
        // of it that could not be read held at least one.
        r.lost = t.cells - held + t.orphanGaps;
        r.atLeast = t.orphanGaps > 0;
        return r;
    }
    QSet<qint64> named;   // rowids the indexes name
    for (quint32 root : t.indexRoots) {
        QSet<qint64> rows;
        const LectorPaginas::RecorridoIndice ix = pages.recorreIndice(root, [&rows](qint64 k) { rows.insert(k); });
        named.unite(rows);
        if (ix.entero && r.lost < 0 && ix.entradas == rows.size() && ix.entradas >= held
            && std::all_of(c.keys().begin(), c.keys().end(), [&rows](qint64 k) { return rows.contains(k); }))
            r.lost = ix.entradas - held;
    }
    if (r.lost >= 0)
        return r;
    const bool orphans = std::find(t.filled.begin(), t.filled.end(), true) != t.filled.end();
    if (!t.rootUnknown() && t.gaps.empty() && !orphans && t.cells == t.delivered) {
        r.lost = t.delivered - c.repeated() - held;
        return r;
    }
    qint64 missing = 0;   // rows named by an index and not kept
    for (qint64 k : std::as_const(named))
        missing += !c.keeps(k);
    // A part of a known tree that could not be read held at least one row.
    qint64 unread = t.orphanGaps;
    if (!t.rootUnknown() && !t.rootLost)
        for (size_t i = 0; i < t.gaps.size(); ++i)
            unread += !t.filled[i];
    // Cells that did not decode, rows that did not fit, parts not read:
    // rows found twice are one.
    const qint64 known = std::max(missing, t.cells - held - c.repeated() + unread);
    r.lost = known;
    r.atLeast = true;
    return r;
}
// Gives the tables with parts of their trees unread the rows of the trees no
// walk reached (what is left below upper pages that were lost, or the whole
// tree of a table whose definition came from the template): the rows of one
// such tree go to the one table they fit and whose unread parts their keys
// lie in. A tree that more than one table could hold goes to the one of
// them whose first page the template keeps there, when the file is laid out
// as the template is (every table whose first page is known stands where
// the template keeps it: a copy of the template, as the program makes the
// files of a book), or else to the one of them whose fields its rows fill;
// otherwise it stays out. Without `freeListWhole` only the tables whose
// trees are nowhere else take rows so found.
void adoptOrphans(LectorPaginas &pages, std::vector<SalvagedTable> &tables, int widest, bool freeListWhole)
{
    const auto looks = [freeListWhole](const SalvagedTable &t) { return !t.gaps.empty() && (freeListWhole || t.rootUnknown()); };
    if (std::none_of(tables.begin(), tables.end(), looks))
        return;
    struct Orphan {
        quint32 top = 0;
        LectorPaginas::Recorrido walk;
        std::vector<std::pair<qint64, std::vector<ValorGuardado>>> rows;
        std::vector<size_t> fit;   // the tables that may hold it
        size_t values = 0;         // the most values a row of it holds
    };
    std::vector<Orphan> orphans;
    for (quint32 top : pages.huerfanas()) {
        Orphan o;
        o.top = top;
        o.walk = pages.recorreTabla(top, widest, [&o](qint64 k, std::vector<ValorGuardado> &v) {
            o.values = std::max(o.values, v.size());
            o.rows.emplace_back(k, std::move(v));
        });
        // What is left of the schema's own tree when page 1 is lost holds no table's rows.
        if (!o.rows.empty() && std::all_of(o.rows.begin(), o.rows.end(), [](const auto &row) { return schemaRow(row.second); }))
            continue;
        for (size_t i = 0; i < tables.size() && !o.rows.empty(); ++i) {
            const SalvagedTable &t = tables[i];
            if (looks(t) && std::all_of(o.rows.begin(), o.rows.end(), [&t](const auto &row) { return t.copy->fits(row.second); })
                && std::any_of(o.rows.begin(), o.rows.end(), [&t](const auto &row) { return t.gapOf(row.first) >= 0; }))
                o.fit.push_back(i);
        }
        if (!o.fit.empty())
            orphans.push_back(std::move(o));
    }
    int agree = 0, disagree = 0;
    for (const SalvagedTable &t : tables)
        if (!t.rootUnknown() && t.hint)
            ++(t.root == t.hint ? agree : disagree);
    for (const Orphan &o : orphans)
        if (const SalvagedTable &t = tables[o.fit.front()]; o.fit.size() == 1 && t.rootUnknown() && t.hint)
            ++(o.top == t.hint ? agree : disagree);
    const bool asTemplate = agree > 0 && disagree == 0;
    for (Orphan &o : orphans) {
        std::vector<size_t> hinted, full;
        for (size_t i : o.fit) {
            if (asTemplate && tables[i].hint == o.top)
                hinted.push_back(i);
            if (size_t(tables[i].copy->columns()) == o.values)
                full.push_back(i);
        }
        const std::vector<size_t> &pick = o.fit.size() == 1 ? o.fit : hinted.size() == 1 ? hinted : full;
        if (pick.size() != 1)
            continue;
        SalvagedTable &t = tables[pick.front()];
        qint64 inGaps = 0;
        for (auto &[key, v] : o.rows)
            if (const int g = t.gapOf(key); g >= 0) {
                t.filled[size_t(g)] = true;
                t.copy->insertSalvaged(key, v);
                ++inGaps;
            }
        t.cells += inGaps + (o.walk.declaradas - o.walk.entregadas);
        t.delivered += inGaps;
        t.orphanGaps += qint64(o.walk.huecos.size());
    }
}

// The header of the database `path` (the template a damaged file was made
// from): its first 100 bytes, none when there is no such file. No
// connection has it open while they are read.
QByteArray headerOf(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.read(100);
}

// Builds `target` (new) from the damaged file `source`, read page by page:
// the tables its own schema pages define (those of `templatePath` that they
// do not name when they are not read whole or hold damaged rows, and the
// template's indexes of its tables then too), every row of them found whole
// in the file, and in `report` the rows kept and lost per table; `complete`
// runs on it last. False, with nothing built, when the file holds nothing of
// a database: no page of it is one of a tree.
bool salvage(const QString &source, const QString &templatePath, const QString &target, RepairReport &report,
             const RepairCompletion &complete, const Actualizaciones &actualizaciones)
{
    const QString fileName = QFileInfo(source).fileName();
    std::optional<SharedLockReader> bytes = SharedLockReader::takeAnyFile(source);
    if (!bytes)
        throw Error(SQLITE_CORRUPT, QStringLiteral("No se pueden leer las páginas de %1").arg(source));
    const QByteArray model = headerOf(templatePath);
    std::optional<LectorPaginas> read;
    try {
        read.emplace([&bytes](qint64 from, qint64 length) { return bytes->read(from, length); }, bytes->size(), model);
    } catch (const Error &) {
        // Without a template, no page size that fits any page: nothing of a database.
        if (QFileInfo(templatePath).isFile())
            throw;
    }
    // A file whose header is a database's is never taken for one that holds
    // none: what it holds stays as it is, for whoever can read it.
    if (read && read->paginasDeArbol() == 0 && read->cabeceraLegible())
        throw Error(SQLITE_CORRUPT, QStringLiteral("En %1 no se encuentra ninguna página que se pueda leer").arg(fileName));
    if (!read || read->paginasDeArbol() == 0)
        return false;
    LectorPaginas &pages = *read;

    const PagesSchema own = schemaFromPages(pages);
    std::optional<Database> plantilla;
    if (QFileInfo(templatePath).isFile()) {
        plantilla.emplace(Database::open(templatePath, OpenMode::ReadOnly));
        forbidAttach(*plantilla);
    }
    // The template's definition of a table, by its name in any case.
    const auto modelSql = [&plantilla](const QString &table) -> std::optional<QString> {
        if (!plantilla)
            return std::nullopt;
        const QVariant v = plantilla->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                        "COLLATE NOCASE"),
                                         {table});
        return isNull(v) ? std::nullopt : std::optional<QString>(v.toString());
    };
    // A damaged row is damage, not an object of the file's own: what it
    // defined comes from the template. A trigger is left out, and named; a
    // view and a virtual table are the operator's own and stay, but one
    // under the name of a table of the template, which takes it.
    bool whole = own.whole;
    QSet<QString> trailing;   // tables whose stored text goes on with other statements: the template's definition
    const auto removed = [&report](const QString &type, const QString &name, const QString &table) {
        const QString t = ObjetoAjeno{type, name, table}.texto();
        if (!report.removed.contains(t))
            report.removed << t;
    };
    // The views and the virtual tables, the operator's own: made again
    // after the tables.
    std::vector<std::pair<QString, QString>> views, virtuals;
    for (const SchemaEntry &e : own.entries) {
        if (damagedEntry(e.type, e.name, e.sql)) {
            whole = false;
        } else if (e.type == QLatin1String("view") && e.sql && oneStatement(*e.sql)) {
            views.emplace_back(e.name, *e.sql);
        } else if (e.type == QLatin1String("table") && e.sql && oneStatement(*e.sql) && definesVirtualTable(*e.sql)) {
            if (modelSql(e.name))
                removed(QStringLiteral("virtual"), e.name, e.table);
            else
                virtuals.emplace_back(e.name, *e.sql);
        } else if (const QString why = foreignEntry(e.type, e.name, e.sql); !why.isEmpty()) {
            if (e.type == QLatin1String("trigger") || e.type == QLatin1String("view")
                || (e.type == QLatin1String("table") && e.sql && oneStatement(*e.sql)))
                removed(e.type, e.name, e.table);
            else if (e.type == QLatin1String("table") && modelSql(e.name))
                trailing.insert(e.name.toLower());
            else
                throw Error(SQLITE_AUTH, fileName + QLatin1Char(' ') + why);
        }
    }
    const auto leftOut = [&](const SchemaEntry &e) {
        return e.type == QLatin1String("trigger") || e.type == QLatin1String("view")
               || (e.type == QLatin1String("table") && !foreignEntry(e.type, e.name, e.sql).isEmpty()
                   && !trailing.contains(e.name.toLower()));
    };

    // The definitions are made again in a database of their own, where this
    // layer reads the fields and indexes of each table as for any file.
    struct Known {
        QString name;
        quint32 root = 0, hint = 0;
        std::vector<quint32> indexes;
        QString into;          // the template's table its rows go into, when the file lacks it under its name
        bool missing = false;  // a table of the template the file's whole schema lacks: made from the template
        bool withoutRowid = false;   // the file keeps it without rowid: its tree is an index's
        bool asTemplate = false;     // the file stores its definition as the template does
    };
    std::vector<Known> known;
    const auto find = [&known](const QString &name) -> Known * {
        for (Known &k : known)
            if (k.name.compare(name, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    };
    const auto userTable = [](const QString &name) { return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); };
    const auto page = [](qint64 n) { return n >= 2 && n <= qint64(std::numeric_limits<quint32>::max()); };
    Database defs = Database::inMemory();
    forbidAttach(defs);
    for (const SchemaEntry &e : own.entries) {
        if (e.type != QLatin1String("table") || !userTable(e.name) || damagedEntry(e.type, e.name, e.sql) || leftOut(e))
            continue;
        const std::optional<QString> sql = trailing.contains(e.name.toLower()) ? modelSql(e.name) : e.sql;
        // A definition that cannot be made is a damaged one.
        if (!sql || !definesColumns(*sql) || find(e.name) || !page(e.root)) {
            whole = false;
            continue;
        }
        try {
            runOne(defs, *sql);
            Known k{e.name, quint32(e.root), 0, {}};
            k.withoutRowid = keptWithoutRowid(defs, e.name);
            k.asTemplate = !trailing.contains(e.name.toLower()) && modelSql(e.name) == sql;
            known.push_back(std::move(k));
        } catch (const Error &) {
            whole = false;
        }
    }
    for (const SchemaEntry &e : own.entries) {
        Known *k = e.type == QLatin1String("index") ? find(e.table) : nullptr;
        if (!k || damagedEntry(e.type, e.name, e.sql))
            continue;
        try {
            if (e.sql)
                runOne(defs, *e.sql);
            // The entries of an index of a table kept without rowid end
            // with the table's key, not with a rowid.
            if (page(e.root) && !k->withoutRowid)
                k->indexes.push_back(quint32(e.root));
        } catch (const Error &) {
            whole = false;
        }
    }
    // What can change what the program reads or writes and the program
    // never makes (a unique index its template lacks) is left out, and
    // named; the tables of the file's own, its views, its virtual tables
    // and its other indexes stay.
    if (plantilla)
        for (const ObjetoAjeno &o : objetosAjenos(defs, templatePath, actualizaciones)) {
            removed(o.tipo, o.nombre, o.tabla);
            if (o.tipo == QLatin1String("table")) {
                runOne(defs, QStringLiteral("DROP TABLE %1").arg(quoteIdent(o.nombre)));
                known.erase(std::remove_if(known.begin(), known.end(),
                                           [&o](const Known &k) { return k.name.compare(o.nombre, Qt::CaseInsensitive) == 0; }),
                            known.end());
            } else if (o.tipo == QLatin1String("index")) {
                runOne(defs, QStringLiteral("DROP INDEX %1").arg(quoteIdent(o.nombre)));
            }
        }
    if (plantilla) {
        const auto entries = plantilla->rows(QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master ORDER BY rowid"));
        // A table of the template that the file lacks under its name, whose
        // columns are those of one table of the file's own (and of no other
        // missing table): it was renamed, and that table's rows are its rows.
        // Any other the file's whole schema lacks is made from the template.
        QStringList missing;
        {
            const std::vector<TablaQueFalta> faltan = tablasQueFaltan(defs, templatePath, actualizaciones);
            QHash<QString, int> uses;
            for (const TablaQueFalta &f : faltan)
                for (const QString &c : f.conSusColumnas)
                    ++uses[c.toLower()];
            for (const TablaQueFalta &f : faltan) {
                Known *k = f.conSusColumnas.size() == 1 && uses.value(f.conSusColumnas.front().toLower()) == 1
                               ? find(f.conSusColumnas.front())
                               : nullptr;
                if (k)
                    k->into = f.tabla;
                else
                    missing << f.tabla;
            }
        }
        const auto into = [&known](const QString &name) {
            return std::any_of(known.begin(), known.end(), [&](const Known &k) { return k.into.compare(name, Qt::CaseInsensitive) == 0; });
        };
        for (const QVariantList &e : entries)
            if (Known *k = e.value(0).toString() == QLatin1String("table") ? find(e.value(1).toString()) : nullptr;
                k && page(e.value(3).toLongLong()))
                k->hint = quint32(e.value(3).toLongLong());
        QStringList added;
        for (const QVariantList &e : entries) {
            const QString name = e.value(1).toString();
            if (e.value(0).toString() != QLatin1String("table") || !userTable(name) || find(name) || into(name)
                || (whole && !missing.contains(name, Qt::CaseInsensitive)) || isNull(e.value(4))
                || !definesColumns(e.value(4).toString())
                || !foreignEntry(QStringLiteral("table"), name, e.value(4).toString()).isEmpty())
                continue;
            try {
                runOne(defs, e.value(4).toString());
                Known k{name, 0, page(e.value(3).toLongLong()) ? quint32(e.value(3).toLongLong()) : 0, {}, {}, whole};
                known.push_back(std::move(k));
                if (!whole)
                    added << name;
            } catch (const Error &) {
            }
        }
        // The template's indexes of the file's tables that the file lacks
        // or defines otherwise: the template's again. Those of tables taken
        // from the template, or whose own definitions were damaged, are
        // the template's definitions; the others were missing or altered.
        for (const IndiceDistinto &i : indicesDistintos(defs, templatePath, actualizaciones)) {
            const QVariant sql = plantilla->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? "
                                                                  "COLLATE NOCASE"),
                                                   {i.indice});
            if (isNull(sql) || !foreignEntry(QStringLiteral("index"), i.indice, sql.toString()).isEmpty())
                continue;
            try {
                if (!i.detalle.isEmpty())
                    runOne(defs, QStringLiteral("DROP INDEX %1").arg(quoteIdent(i.indice)));
                runOne(defs, sql.toString());
            } catch (const Error &) {
                continue;
            }
            if (added.contains(i.tabla, Qt::CaseInsensitive) || missing.contains(i.tabla, Qt::CaseInsensitive))
                continue;
            if (whole || !i.detalle.isEmpty())
                report.remadeIndexes << i.texto();
            else
                added << i.indice;
        }
        report.fromTemplate = added;
        if (whole)
            report.missing = missing;
    }
    if (known.empty())
        throw Error(SQLITE_CORRUPT, QStringLiteral("Las páginas en las que %1 define sus tablas están dañadas y no hay "
                                                   "plantilla de la que tomarlas")
                                        .arg(fileName));
    if (const QString ajeno = foreignSchema(defs); !ajeno.isEmpty())
        throw Error(SQLITE_AUTH, fileName + QLatin1Char(' ') + ajeno);
    // The tables whose definition is neither the template's nor an older
    // layout's take the template's, their rows kept (TableCopy::conform).
    QHash<QString, QString> conforming;   // by the table's name in lower case: where it differed
    if (plantilla) {
        for (const DefinicionDistinta &d : definicionesDistintas(defs, templatePath, actualizaciones))
            conforming.insert(d.tabla.toLower(), d.detalle);
        for (const QString &t : std::as_const(trailing))
            conforming.insert(t, QStringLiteral("su definición iba seguida de otras sentencias"));
    }

    Database dst = Database::create(target);
    forbidAttach(dst);
    // The header's user version and application id (bytes 60 and 68); the
    // template's when the header is lost.
    const QByteArray &header = pages.cabeceraLegible() || model.size() < 100 ? pages.cabecera() : model;
    for (const auto &[pragma, at] : {std::pair{"user_version", 60}, std::pair{"application_id", 68}}) {
        const qint32 v = qFromBigEndian<qint32>(header.constData() + at);
        runOne(dst, QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma)).arg(v));
    }
    dst.beginTrans();
    try {
        // Rows a table refuses go beside it, under a name no object of the
        // file or of its template has.
        QStringList reserved;
        for (const SchemaEntry &e : own.entries)
            reserved << e.name;
        for (const Known &k : known)
            reserved << k.name;
        if (plantilla)
            for (const QVariantList &e : plantilla->rows(QStringLiteral("SELECT name FROM sqlite_master")))
                reserved << e.value(0).toString();
        RefusedRows refused(dst, reserved);
        std::vector<SalvagedTable> tables;
        int widest = 0;
        for (const Known &k : known) {
            SalvagedTable t;
            // The template's definition of the table, and the file's own
            // other indexes of it.
            const auto asTemplate = [&](const QString &modelName, const std::vector<FieldInfo> &) {
                createAsTemplate(*plantilla, dst, modelName);
                copyIndexesOf(defs, k.name, dst, modelName, true, [&](const QString &index) {
                    return plantilla->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {index})
                               .toInt()
                           > 0;
                });
            };
            if (const auto c = conforming.constFind(k.name.toLower()); c != conforming.constEnd() || !k.into.isEmpty()) {
                const QString modelName = plantilla->tableNamed(k.into.isEmpty() ? k.name : k.into);
                const std::vector<FieldInfo> fields = plantilla->fields(modelName);
                asTemplate(modelName, fields);
                t.copy = std::make_unique<TableCopy>(*plantilla, dst, modelName, fields, &refused);
                t.copy->conform(recordOrder(defs, k.name), k.withoutRowid);
                if (c != conforming.constEnd())
                    t.detail = *c;
                if (!k.into.isEmpty())
                    t.from = k.name;
            } else if (k.missing) {
                const QString modelName = plantilla->tableNamed(k.name);
                createAsTemplate(*plantilla, dst, modelName);
                t.copy = std::make_unique<TableCopy>(*plantilla, dst, modelName, plantilla->fields(modelName), &refused);
                t.missing = true;
            } else if (k.asTemplate) {
                // Its rules are the template's, all of them (its CHECKs).
                const QString modelName = plantilla->tableNamed(k.name);
                const std::vector<FieldInfo> fields = plantilla->fields(modelName);
                asTemplate(modelName, fields);
                t.copy = std::make_unique<TableCopy>(*plantilla, dst, modelName, fields, &refused);
            } else {
                const std::vector<FieldInfo> fields = defs.fields(k.name);
                createLike(defs, dst, k.name, fields);
                t.copy = std::make_unique<TableCopy>(defs, dst, k.name, fields, &refused);
            }
            t.copy->prepareSalvage();
            t.root = k.root;
            t.hint = k.hint;
            t.indexRoots = k.indexes;
            widest = std::max(widest, t.copy->columns());
            tables.push_back(std::move(t));
        }
        for (SalvagedTable &t : tables) {
            if (t.missing) {
                // Dropped from a schema read whole: no rows of it are looked for.
            } else if (t.rootUnknown()) {
                t.gaps.push_back({std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()});
            } else if (t.copy->readsWithoutRowid()) {
                // No orphan tree of a table is one of its parts.
                const LectorPaginas::RecorridoIndice r = t.copy->salvageWithoutRowid(pages, t.root);
                t.cells = r.celdas;
                t.delivered = r.entradas;
                t.orphanGaps = r.raizPerdida ? 0 : r.partesPerdidas;
            } else {
                const LectorPaginas::Recorrido r = t.copy->salvage(pages, t.root);
                t.cells = r.declaradas;
                t.delivered = r.entregadas;
                t.gaps = r.huecos;
                t.rootLost = r.raizPerdida;
            }
            t.filled.assign(t.gaps.size(), false);
        }
        // The numbers AUTOINCREMENT tables have handed out, as the file's
        // own table of them holds them (its pages are then no orphans).
        std::vector<std::pair<QString, qint64>> sequences;
        for (const SchemaEntry &e : own.entries)
            if (e.type == QLatin1String("table") && e.name == QLatin1String("sqlite_sequence") && page(e.root))
                pages.recorreTabla(quint32(e.root), 2, [&sequences](qint64, std::vector<ValorGuardado> &v) {
                    if (v.size() == 2 && v[0].tipo == ValorGuardado::Texto && v[1].tipo == ValorGuardado::Entero)
                        sequences.emplace_back(QString::fromUtf8(v[0].bytes), v[1].entero);
                });
        // A page of a free list that cannot be read whole may look like a
        // lost part of a table, holding rows deleted long ago: only a table
        // whose tree is nowhere else looks among such pages then.
        const bool freeListWhole = pages.apartaLibres();
        adoptOrphans(pages, tables, widest, freeListWhole);
        for (const SalvagedTable &t : tables) {
            RepairedTable r = t.missing ? RepairedTable{t.copy->name(), 0, 0, false} : countLost(pages, t);
            r.from = t.from;
            r.missing = t.missing;
            report.tables.push_back(r);
            if (t.copy->conforms() && (!t.detail.isEmpty() || t.copy->valuesLeftOut() > 0 || t.copy->keptAsText() > 0))
                report.conformed.push_back({t.copy->name(), t.detail, t.copy->valuesLeftOut(), t.copy->keptAsText()});
        }
        tables.clear();
        if (!isNull(dst.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"))))
            for (const auto &[table, seq] : sequences)
                raiseSequence(dst, table, seq);
        makeViews(dst, views, [&](const QString &name) { removed(QStringLiteral("view"), name, {}); });
        keepVirtualTables(dst, virtuals, [&](const QString &name) { removed(QStringLiteral("virtual"), name, {}); });
        if (complete)
            complete(dst, report);
        dst.commitTrans();
    } catch (...) {
        dst.rollback();
        throw;
    }
    dst.close();
    if (!isSound(target))
        throw Error(SQLITE_CORRUPT, QStringLiteral("La copia rehecha de %1 no es válida").arg(source));
    return true;
}

// Builds `target` (new) as a copy of the template's database, for a file
// that held none; `complete` runs on it.
void copyOfTemplate(const QString &source, const QString &templatePath, const QString &target, RepairReport &report,
                  const RepairCompletion &complete)
{
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
        throw Error(SQLITE_NOTADB,
                    QStringLiteral("%1 %2 y no hay plantilla de la que rehacerlo")
                        .arg(QFileInfo(source).fileName(), QFileInfo(source).size() == 0
                                                               ? QStringLiteral("está vacío")
                                                               : QStringLiteral("no es una base de datos")));
    // Private from the start, and on the disk before it takes the file's place.
    QFile copia(target);
    if (!copiaPrivada(templatePath, target) || !copia.open(QIODevice::ReadWrite) || !vuelcaADisco(copia))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("No se puede copiar la plantilla %1").arg(templatePath));
    copia.close();
    report.emptied = true;
    Database dst = Database::open(target);
    forbidAttach(dst);
    if (complete) {
        dst.beginTrans();
        try {
            complete(dst, report);
            dst.commitTrans();
        } catch (...) {
            dst.rollback();
            throw;
        }
    }
    dst.close();
    if (!isSound(target))
        throw Error(SQLITE_CORRUPT, QStringLiteral("La copia de la plantilla %1 no es válida").arg(templatePath));
}

} // namespace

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

namespace {

// The shared lock of a file SQLite will not read as a database (its header
// counts more pages than the file holds, its schema is damaged): taken on a
// connection of its own that reads nothing of the schema. The file is
// SQLite's to lock, read-only: PRAGMA writable_schema only lets SQLite take
// a header that promises pages the file no longer has. A file whose header
// SQLite does not take at all (not a database's, or damaged) gets it, with
// `anyFile`, through the methods of the same connection's own handle of the
// file, as SQLite would take it; else nothing. Throws Error when another
// program holds the file.
std::shared_ptr<sqlite3> sharedLockOfDamaged(const QString &path, bool anyFile)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &h,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> open(h, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, 3000);
    // A read transaction keeps the shared lock until it ends.
    const int e = sqlite3_exec(h, "PRAGMA writable_schema = ON; BEGIN; PRAGMA schema_version;", nullptr, nullptr, nullptr);
    if (e == SQLITE_OK)
        return std::shared_ptr<sqlite3>(open.release(), sqlite3_close_v2);
    const Error error = sqliteError(h, sqlite3_extended_errcode(h), QStringLiteral("PRAGMA schema_version"));
    if (bloqueada(error) || (error.code() & 0xff) == SQLITE_IOERR)
        throw error;
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_file *file = nullptr;
    if (!anyFile || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return nullptr;
    // As long as SQLite waits for a lock (busy_timeout above).
    int lock = SQLITE_BUSY;
    for (int waited = 0; (lock = file->pMethods->xLock(file, SQLITE_LOCK_SHARED)) == SQLITE_BUSY && waited < 3000;
         waited += 10)
        sqlite3_sleep(10);
    if (lock != SQLITE_OK)
        throw Error(lock, textoErrorSqlite(lock), QStringLiteral("xLock %1").arg(path));
    // The lock is the handle's own: released before the handle is closed.
    return std::shared_ptr<sqlite3>(open.release(), [file](sqlite3 *c) {
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
        sqlite3_close_v2(c);
    });
}

// SQLite's handle of the main file of connection `h`, and its size.
void *fileOf(sqlite3 *h, const QString &path, qint64 &size)
{
    sqlite3_file *file = nullptr;
    sqlite3_int64 bytes = 0;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods
        || file->pMethods->xFileSize(file, &bytes) != SQLITE_OK)
        throw Error(SQLITE_IOERR, QStringLiteral("No se puede leer %1").arg(path));
    size = qint64(bytes);
    return file;
}

} // namespace

std::optional<SharedLockReader> SharedLockReader::take(const QString &path)
{
    return take(path, false);
}

std::optional<SharedLockReader> SharedLockReader::takeAnyFile(const QString &path)
{
    return take(path, true);
}

std::optional<SharedLockReader> SharedLockReader::take(const QString &path, bool anyFile)
{
    // No handle of our own opens the file, not even to look at its first
    // bytes: a plain file is what SQLite refuses to read.
    try {
        Database d = Database::open(path, OpenMode::ReadOnly);
        // A read transaction keeps the shared lock until it ends.
        d.execute(QStringLiteral("BEGIN"));
        d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        qint64 size = 0;
        void *file = fileOf(d.connection()->h, path, size);
        auto held = std::make_shared<Database>(std::move(d));
        return SharedLockReader(std::shared_ptr<void>(held, held.get()), path, file, size);
    } catch (const Error &e) {
        if (bloqueada(e) || (e.code() & 0xff) == SQLITE_IOERR)
            throw;
    }
    const std::shared_ptr<sqlite3> h = sharedLockOfDamaged(path, anyFile);
    if (!h)
        return std::nullopt;
    qint64 size = 0;
    void *file = fileOf(h.get(), path, size);
    return SharedLockReader(std::shared_ptr<void>(h, h.get()), path, file, size);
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
            throw Error(rc, QStringLiteral("Error de lectura en %1").arg(path_));
        hecho += parte;
    }
    return b;
}

QString foreignSchema(Database &d)
{
    for (const QVariantList &o : d.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"))) {
        const QString type = o.value(0).toString();
        const std::optional<QString> sql = isNull(o.value(2)) ? std::nullopt : std::optional<QString>(o.value(2).toString());
        // The operator's own, that only names what it reads or keeps its
        // rows in tables of its own: the compaction and the repair keep it.
        if (sql && oneStatement(*sql)
            && (type == QLatin1String("view") || (type == QLatin1String("table") && definesVirtualTable(*sql))))
            continue;
        if (const QString por = foreignEntry(type, o.value(1).toString(), sql); !por.isEmpty())
            return por;
    }
    return {};
}

QString foreignSchema(const QString &path)
{
    Database d = Database::open(path, OpenMode::ReadOnly);
    forbidAttach(d);
    return foreignSchema(d);
}

bool definesVirtualTable(const QString &sql)
{
    static const QRegularExpression virtual_(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\s"), QRegularExpression::CaseInsensitiveOption);
    return virtual_.match(sql).hasMatch();
}

void copyTable(Database &src, Database &dst, const QString &table)
{
    const std::vector<FieldInfo> fields = src.fields(table);
    createLike(src, dst, table, fields);
    TableCopy(src, dst, table, fields).copyAll();
    // An AUTOINCREMENT table hands out none of the numbers it has given.
    if (src.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")).toInt() > 0)
        if (const QVariant seq = src.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}); !isNull(seq))
            raiseSequence(dst, table, seq.toLongLong());
}

void copyOwnIndexes(Database &src, Database &dst, const QString &table)
{
    copyIndexesOf(src, table, dst, table, false, [](const QString &) { return false; });
}

void copyViewsAndVirtualTables(Database &src, Database &dst)
{
    const auto [views, virtuals] = viewsAndVirtualTables(src);
    const auto theirs = viewsAndVirtualTables(dst);
    const auto held = [](const std::vector<std::pair<QString, QString>> &l, const QString &name) {
        return std::any_of(l.begin(), l.end(), [&name](const auto &o) { return o.first.compare(name, Qt::CaseInsensitive) == 0; });
    };
    std::vector<std::pair<QString, QString>> newViews, newVirtuals;
    for (const auto &v : views)
        if (!held(theirs.first, v.first) && !held(theirs.second, v.first))
            newViews.push_back(v);
    for (const auto &v : virtuals)
        if (!held(theirs.first, v.first) && !held(theirs.second, v.first))
            newVirtuals.push_back(v);
    const QString file = QFileInfo(src.path()).fileName();
    const auto refuse = [&file](const QString &what) {
        return [&file, what](const QString &name) {
            throw Error(SQLITE_CONSTRAINT, QStringLiteral("No se puede hacer de nuevo %1 %2 de %3: su nombre es el de otro elemento "
                                                          "o su definición no es válida")
                                               .arg(what, name, file));
        };
    };
    makeViews(dst, newViews, refuse(QStringLiteral("la vista")));
    keepVirtualTables(dst, newVirtuals, refuse(QStringLiteral("la tabla virtual")));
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
        rebuild(source, tmp);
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
        // A file cut within a page reads as if the rest of it were zeros,
        // which the integrity check may not see: a database is whole pages.
        const qint64 page = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        if (page <= 0 || QFileInfo(path).size() % page != 0
            || db.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
            return false;
        return damagedDefinition(db).isEmpty();
    } catch (const Error &) {
        return false;
    }
}

QString damagedDefinition(Database &db)
{
    // SQLite reads an object's type and name from its definition, not from
    // its row: a row damaged there still loads.
    for (const QVariantList &o : db.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        if (damagedEntry(o.value(0).toString(), o.value(1).toString(),
                         isNull(o.value(2)) ? std::nullopt : std::optional<QString>(o.value(2).toString())))
            return o.value(1).toString().isEmpty() ? QStringLiteral("?") : o.value(1).toString();
    return {};
}

RepairReport repairDatabase(const QString &path, const QString &templatePath, const RepairCompletion &complete,
                            const Actualizaciones &actualizaciones)
{
    RepairReport r;
    // An empty file, or a sound one without a table, stands for the
    // database its template makes (SQLite takes an empty file for a sound
    // database, and gives it a table of no one's).
    bool holdsNone = QFileInfo(path).isFile() && QFileInfo(path).size() == 0;
    if (!holdsNone && isSound(path)) {
        Database d = Database::open(path, OpenMode::ReadOnly);
        // Sound, and all the program's: what it holds is left as it is.
        if (QFileInfo(templatePath).isFile() && d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0)
            holdsNone = true;
        else if (!esquemaDistinto(d, templatePath, actualizaciones))
            return r;
    }
    const std::optional<Database> lock = holdWriteLock(path);
    removeLeftovers(path);
    const QString tmp = repairOf(path);
    try {
        if (holdsNone || !salvage(path, templatePath, tmp, r, complete, actualizaciones)) {
            removeWorkFile(tmp);
            r = RepairReport();
            copyOfTemplate(path, templatePath, tmp, r, complete);
        }
    } catch (...) {
        removeWorkFile(tmp);
        throw;
    }
    replaceAtomically(tmp, path, path);
    r.damaged = true;
    return r;
}

} // namespace db
