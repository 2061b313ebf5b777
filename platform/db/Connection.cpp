#include "platform/db/Connection.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/ConsejoReparacion.h"
#include "platform/db/RevisionFichero.h"
#include "platform/db/Like.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace db {

// ------------------------------------------------------------------- errors

QString explainSqlite(int rc, const QString &sqliteText)
{
    if ((rc & 0xff) != SQLITE_ERROR)
        return textoErrorSqlite(rc);
    static const struct {
        QRegularExpression en;
        QString es;
    } frases[] = {
        {QRegularExpression(QStringLiteral("^no such table: (.*)$")), QStringLiteral("No existe la tabla %1")},
        {QRegularExpression(QStringLiteral("^no such column: (.*)$")), QStringLiteral("No existe el campo %1")},
        {QRegularExpression(QStringLiteral("^table (.*) already exists$")), QStringLiteral("Ya existe la tabla %1")},
        {QRegularExpression(QStringLiteral("^index (.*) already exists$")), QStringLiteral("Ya existe el índice %1")},
        {QRegularExpression(QStringLiteral("^duplicate column name: (.*)$")), QStringLiteral("Ya existe el campo %1")},
    };
    for (const auto &f : frases)
        if (const auto m = f.en.match(sqliteText); m.hasMatch())
            return f.es.arg(m.captured(1));
    return textoErrorSqlite(rc) + QStringLiteral(" (") + sqliteText + QLatin1Char(')');
}

namespace {

// The file of connection `h` that a damage code is about: its main file, or
// of the files attached to it the one found damaged (SQLite does not say
// which).
QString damagedFileOf(sqlite3 *h)
{
    const char *main = sqlite3_db_filename(h, "main");
    QStringList files{QString::fromUtf8(main ? main : "")};
    for (int i = 2; const char *name = sqlite3_db_name(h, i); ++i)
        if (const char *f = sqlite3_db_filename(h, name); f && *f)
            files << QString::fromUtf8(f);
    if (files.size() > 1)
        for (const QString &f : std::as_const(files))
            if (!f.isEmpty() && !danoDeFichero(f).isEmpty())
                return f;
    return files.front();
}

} // namespace

Error sqliteError(sqlite3 *h, int rc, const QString &what)
{
    const QString sqliteText = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
    const QString detail = what.isEmpty() ? sqliteText : sqliteText + QStringLiteral(" | ") + what;
    const int primary = rc & 0xff;
    if (h && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        if (const QString file = damagedFileOf(h); !file.isEmpty())
            return Error(rc, mensajeFicheroDanado(file, danoDeCodigo(rc)), detail, file);
    const char *file = h ? sqlite3_db_filename(h, "main") : nullptr;
    QString message = explainSqlite(rc, sqliteText);
    if (file && *file)
        message += QStringLiteral(": ") + QDir::toNativeSeparators(QString::fromUtf8(file));
    return Error(rc, message, detail, file && *file ? QString::fromUtf8(file) : QString());
}

// ---------------------------------------------------------------- Statement

Statement::~Statement()
{
    if (s_) {
        sqlite3_reset(s_);
        // Every use binds all the parameters again: only large values are let
        // go of here, so a cached statement does not keep them alive.
        if (large_)
            sqlite3_clear_bindings(s_);
    }
}

// Dates are stored as "yyyy-MM-dd HH:mm:ss" text so that ORDER BY sorts them
// by time. Formatted and parsed by hand: QDateTime's format strings cost
// more than the rest of a row read.
namespace {
void twoDigits(char *p, int v)
{
    p[0] = char('0' + v / 10 % 10);
    p[1] = char('0' + v % 10);
}

// Writes the stored form into `out` (19 characters, no terminator) and
// returns its length; years outside 0..9999 fall back to printf.
int writeStoredDate(const QDate &d, const QTime &t, char *out)
{
    const int y = d.year();
    if (y < 0 || y > 9999) {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, d.month(), d.day(),
                                    t.hour(), t.minute(), t.second());
        std::memcpy(out, buf, size_t(std::min(n, 19)));
        return std::min(n, 19);
    }
    twoDigits(out, y / 100);
    twoDigits(out + 2, y % 100);
    out[4] = '-';
    twoDigits(out + 5, d.month());
    out[7] = '-';
    twoDigits(out + 8, d.day());
    out[10] = ' ';
    twoDigits(out + 11, t.hour());
    out[13] = ':';
    twoDigits(out + 14, t.minute());
    out[16] = ':';
    twoDigits(out + 17, t.second());
    return 19;
}

bool digits(const unsigned char *p, int n, int &out)
{
    out = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        out = out * 10 + (p[i] - '0');
    }
    return true;
}

QVariant parseStoredDate(const unsigned char *p, int n)
{
    // A Jet date holds a date or nothing: blank text, which only another
    // tool can have put there, reads as no date.
    if (std::all_of(p, p + n, [](unsigned char c) { return c == ' '; }))
        return {};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (n >= 10 && p[4] == '-' && p[7] == '-' && digits(p, 4, y) && digits(p + 5, 2, mo) && digits(p + 8, 2, d)) {
        if (n >= 19 && !(digits(p + 11, 2, h) && digits(p + 14, 2, mi) && digits(p + 17, 2, s)))
            h = mi = s = 0;
        const QDateTime dt(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
        if (dt.isValid())
            return dt;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(p), n);
}
} // namespace

void Statement::bindOne(int i, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (isNull(v)) {
        rc = sqlite3_bind_null(s_, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(s_, i, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(s_, i, v.toLongLong());
            break;
        case QMetaType::Float:
        case QMetaType::Double: rc = sqlite3_bind_double(s_, i, v.toDouble()); break;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            char t[20];
            rc = sqlite3_bind_text(s_, i, t, writeStoredDate(dt.date(), dt.time(), t), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            char t[20];
            rc = sqlite3_bind_text(s_, i, t, writeStoredDate(v.toDate(), QTime(0, 0), t), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            large_ = large_ || b.size() > kLargeBinding;
            rc = sqlite3_bind_blob64(s_, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            // Most texts are short and plain ASCII: copied to the stack
            // without a conversion buffer.
            const QString &q = *static_cast<const QString *>(v.constData());
            const qsizetype n = q.size();
            const char16_t *u = reinterpret_cast<const char16_t *>(q.constData());
            char buf[256];
            bool ascii = n <= qsizetype(sizeof buf);
            for (qsizetype k = 0; ascii && k < n; ++k) {
                if (u[k] >= 0x80)
                    ascii = false;
                else
                    buf[k] = char(u[k]);
            }
            if (ascii) {
                rc = sqlite3_bind_text(s_, i, buf, int(n), SQLITE_TRANSIENT);
            } else {
                const QByteArray t = q.toUtf8();
                large_ = large_ || t.size() > kLargeBinding;
                rc = sqlite3_bind_text(s_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            large_ = large_ || t.size() > kLargeBinding;
            rc = sqlite3_bind_text(s_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        failBind(i, rc);
}

void Statement::bindOneKept(int i, const QVariant &v, QByteArray &kept)
{
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString &q = *static_cast<const QString *>(v.constData());
        const qsizetype n = q.size();
        if (q.isNull() || n > kLargeBinding)
            return bindOne(i, v);
        const char16_t *u = reinterpret_cast<const char16_t *>(q.constData());
        kept.resize(n);
        char *out = kept.data();
        for (qsizetype k = 0; k < n; ++k) {
            if (u[k] >= 0x80) {
                kept = q.toUtf8();
                break;
            }
            out[k] = char(u[k]);
        }
        rc = sqlite3_bind_text(s_, i, kept.constData(), int(kept.size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
        if (!dt.isValid())
            return bindOne(i, v);
        kept.resize(20);
        rc = sqlite3_bind_text(s_, i, kept.constData(), writeStoredDate(dt.date(), dt.time(), kept.data()),
                               SQLITE_STATIC);
        break;
    }
    default:
        return bindOne(i, v);
    }
    if (rc != SQLITE_OK)
        failBind(i, rc);
}

void Statement::failBind(int i, int rc) const
{
    throw Error(rc, QStringLiteral("No se puede asignar el parámetro %1: %2").arg(i).arg(sqlite3_errmsg(db_)));
}

void Statement::bind(const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(s_);
    if (expected != params.size())
        throw Error(SQLITE_RANGE, QStringLiteral("La consulta espera %1 parámetros y recibe %2: %3")
                                      .arg(expected).arg(params.size()).arg(sqlite3_sql(s_)));
    for (int i = 0; i < params.size(); ++i)
        bindOne(i + 1, params[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int ext = sqlite3_extended_errcode(db_);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    Error e = sqliteError(db_, ext, QString::fromUtf8(sqlite3_sql(s_)));
    sqlite3_reset(s_);
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw Error(Error::DuplicateKey, QStringLiteral("Valor duplicado en un índice único: %1").arg(msg), e.detail());
    throw e;
}

namespace {

// Column access over a live statement or over a copied cell, so both convert
// values by the same rules.
struct DeSentencia {
    sqlite3_stmt *s;
    int i;
    int type() const { return sqlite3_column_type(s, i); }
    qint64 int64() const { return sqlite3_column_int64(s, i); }
    double dbl() const { return sqlite3_column_double(s, i); }
    const unsigned char *text() const { return sqlite3_column_text(s, i); }
    const void *blob() const { return sqlite3_column_blob(s, i); }
    int bytes() const { return sqlite3_column_bytes(s, i); }
};

struct DeCelda {
    const Cell &c;
    const char *b;
    int type() const { return c.type; }
    qint64 int64() const { return c.i; }
    double dbl() const { return c.d; }
    const unsigned char *text() const { return reinterpret_cast<const unsigned char *>(b + c.off); }
    const void *blob() const { return b + c.off; }
    int bytes() const { return c.len; }
};

template <class S>
QVariant convert(const S &s, const FieldInfo *f)
{
    const int t = s.type();
    if (t == SQLITE_NULL)
        return {};
    auto text = [&] { return QString::fromUtf8(reinterpret_cast<const char *>(s.text()), s.bytes()); };
    if (!f) {
        switch (t) {
        case SQLITE_INTEGER: {
            const qint64 v = s.int64();
            return (v >= INT_MIN && v <= INT_MAX) ? QVariant(int(v)) : QVariant(qlonglong(v));
        }
        case SQLITE_FLOAT: return s.dbl();
        case SQLITE_BLOB: return QByteArray(static_cast<const char *>(s.blob()), s.bytes());
        default: return text();
        }
    }
    switch (f->type) {
    case FieldType::YesNo: return s.int64() != 0;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        if (t == SQLITE_TEXT) return text();
        return int(s.int64());
    case FieldType::Single:
        if (t == SQLITE_TEXT) return text();
        return float(s.dbl());
    case FieldType::Double:
        if (t == SQLITE_TEXT) return text();
        return s.dbl();
    case FieldType::Date:
        return parseStoredDate(s.text(), s.bytes());
    case FieldType::Binary: return QByteArray(static_cast<const char *>(s.blob()), s.bytes());
    case FieldType::Text:
    case FieldType::Memo: return text();
    }
    return {};
}

} // namespace

QVariant Statement::column(int i, const FieldInfo *f) const
{
    return convert(DeSentencia{s_, i}, f);
}

void Statement::copyColumn(int i, Cell &c, QByteArray &bytes, const FieldInfo *f) const
{
    c.type = sqlite3_column_type(s_, i);
    if (c.type == SQLITE_NULL)
        return;
    // What the conversion of the field's type will ask for, read the way
    // SQLite converts: numbers also as text for a date field, text also as
    // numbers for a numeric one.
    const bool numeric = c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT;
    const bool asText = !numeric || (f && (f->type == FieldType::Date || f->type == FieldType::Binary || f->isText()));
    const bool asNumber = numeric || (f && f->type != FieldType::Date && !f->isText() && f->type != FieldType::Binary);
    if (c.type == SQLITE_INTEGER) {
        c.i = sqlite3_column_int64(s_, i);
        c.d = double(c.i);
    } else if (asNumber) {
        c.i = sqlite3_column_int64(s_, i);
        c.d = sqlite3_column_double(s_, i);
    }
    if (asText) {
        const char *p = c.type == SQLITE_BLOB ? static_cast<const char *>(sqlite3_column_blob(s_, i))
                                              : reinterpret_cast<const char *>(sqlite3_column_text(s_, i));
        c.len = sqlite3_column_bytes(s_, i);
        c.off = bytes.size();
        if (c.len > 0)
            bytes.append(p, c.len);
    }
}

QVariant cellValue(const Cell &c, const char *bytes, const FieldInfo *f)
{
    return convert(DeCelda{c, bytes}, f);
}

// --------------------------------------------------------------- Connection

namespace {
std::shared_ptr<std::atomic<quint64>> generationFor(const QString &path)
{
    static QHash<QString, std::weak_ptr<std::atomic<quint64>>> registry;
    const QString key = QFileInfo(path).absoluteFilePath();
    auto g = registry.value(key).lock();
    if (!g) {
        g = std::make_shared<std::atomic<quint64>>(1);
        registry.insert(key, g);
    }
    return g;
}

int onCommit(void *p)
{
    static_cast<std::atomic<quint64> *>(p)->fetch_add(1, std::memory_order_relaxed);
    return 0;
}
} // namespace

Connection::Connection(sqlite3 *h, QString path, bool readOnly)
    : h(h), path(std::move(path)), readOnly(readOnly), generation_(generationFor(this->path))
{
    sqlite3_commit_hook(h, onCommit, generation_.get());
}

Connection::~Connection()
{
    closeHandle();
}

void Connection::closeHandle()
{
    for (sqlite3_stmt *s : std::as_const(stmts_))
        sqlite3_finalize(s);
    stmts_.clear();
    ++stmtEpoch_;
    fields_.clear();
    if (h)
        sqlite3_close_v2(h);
    h = nullptr;
}

void Connection::ensureOpen() const
{
    if (!h)
        throw Error(SQLITE_MISUSE, QStringLiteral("La base de datos %1 está cerrada").arg(path));
}

Statement Connection::prepare(const QString &sql)
{
    ensureOpen();
    auto it = stmts_.find(sql);
    if (it == stmts_.end()) {
        sqlite3_stmt *s = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, sql);
        it = stmts_.insert(sql, s);
    }
    return Statement(h, it.value());
}

void Connection::fail(int rc, const QString &what) const
{
    if (!h)
        throw Error(SQLITE_MISUSE, QStringLiteral("La base de datos %1 está cerrada").arg(path), what);
    const int ext = sqlite3_extended_errcode(h);
    throw sqliteError(h, (ext & 0xff) == (rc & 0xff) ? ext : rc, what);
}

int Connection::schemaVersion()
{
    Statement st = prepare(QStringLiteral("PRAGMA schema_version"));
    st.step();
    return int(st.int64(0));
}

void Connection::forgetSchema()
{
    // Prepared statements re-prepare themselves after a schema change, so
    // only the table definitions need reading again.
    fields_.clear();
    tables_.reset();
    schemaSeen_ = -1;
}

QString Connection::exactTableName(const QString &table)
{
    Statement st = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
    st.bind({table});
    if (!st.step())
        return {};
    return st.column(0, nullptr).toString();
}

const QStringList &Connection::tableNames()
{
    const int v = schemaVersion();
    if (v != schemaSeen_) {
        if (schemaSeen_ != -1)
            forgetSchema();
        schemaSeen_ = v;
    }
    if (!tables_) {
        QStringList out;
        Statement st = prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        while (st.step())
            out << st.column(0, nullptr).toString();
        tables_ = std::move(out);
    }
    return *tables_;
}

const std::vector<FieldInfo> &Connection::fields(const QString &table)
{
    const int v = schemaVersion();
    if (v != schemaSeen_) {
        if (schemaSeen_ != -1)
            forgetSchema();
        schemaSeen_ = v;
    }
    auto it = fields_.find(table);
    if (it != fields_.end())
        return it.value();
    const QString exact = exactTableName(table);
    if (exact.isEmpty())
        throw Error(Error::ItemNotFound, QStringLiteral("No existe la tabla %1 en %2").arg(table, path));
    std::vector<FieldInfo> out;
    Statement st = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    st.bind({exact});
    while (st.step()) {
        const QString name = st.column(0, nullptr).toString();
        const QString decl = st.column(1, nullptr).toString();
        auto f = FieldInfo::fromDeclared(name, decl);
        if (!f) // a column made outside this layer: treat as Memo so nothing is lost
            f = FieldInfo{name, FieldType::Memo, 0, true};
        out.push_back(*f);
    }
    return fields_.insert(table, std::move(out)).value();
}

// ------------------------------------------------------------ SQL functions

namespace {

QString argText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    // like(pattern, text[, escape]) as SQLite calls it for "text LIKE pattern".
    sqlite3_result_int(ctx, sqlLike(argText(argv[1]), argText(argv[0]), esc) ? 1 : 0);
}

void jetLikeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, like(argText(argv[0]), argText(argv[1])) ? 1 : 0);
}

} // namespace

void registerFunctions(sqlite3 *h)
{
    sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, jetCollation);
    sqlite3_create_collation(h, "JETSINACENTOS", SQLITE_UTF8, nullptr, jetCollationSinAcentos);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    // JETLIKE(text, pattern): Jet's Like operator.
    sqlite3_create_function(h, "JETLIKE", 2, flags, nullptr, jetLikeFunction, nullptr, nullptr);
}

} // namespace db
