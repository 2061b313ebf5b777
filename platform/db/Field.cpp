#include "platform/db/Field.h"

#include "platform/db/Error.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace db {

int FieldInfo::jetSize(FieldType t, int textSize)
{
    switch (t) {
    case FieldType::YesNo: return 1;
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Counter: return 4;
    case FieldType::Single: return 4;
    case FieldType::Double: return 8;
    case FieldType::Date: return 8;
    case FieldType::Text: return textSize;
    case FieldType::Memo: return 0;
    case FieldType::Binary: return 0;
    }
    return 0;
}

QString FieldInfo::declaredType() const
{
    switch (type) {
    case FieldType::YesNo: return QStringLiteral("BIT");
    case FieldType::Byte: return QStringLiteral("BYTE");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Counter: return QStringLiteral("COUNTER");
    case FieldType::Single: return QStringLiteral("REAL");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Text:
        return QStringLiteral("%1(%2)").arg(allowZeroLength ? "TEXTZ" : "TEXT").arg(size);
    case FieldType::Memo: return allowZeroLength ? QStringLiteral("LONGTEXTZ") : QStringLiteral("LONGTEXT");
    case FieldType::Binary: return QStringLiteral("LONGBINARY");
    }
    return {};
}

namespace {

std::optional<FieldInfo> parseDeclared(const QString &name, const QString &declared)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    const auto m = re.match(declared);
    if (!m.hasMatch())
        return std::nullopt;
    const QString t = m.captured(1).toUpper();
    FieldInfo f;
    f.name = name;
    if (t == "BIT" || t == "YESNO" || t == "BOOLEAN") f.type = FieldType::YesNo;
    else if (t == "BYTE" || t == "TINYINT") f.type = FieldType::Byte;
    else if (t == "SMALLINT" || t == "SHORT") f.type = FieldType::Integer;
    else if (t == "INTEGER" || t == "LONG" || t == "INT") f.type = FieldType::Long;
    else if (t == "COUNTER" || t == "AUTOINCREMENT") f.type = FieldType::Counter;
    else if (t == "REAL" || t == "SINGLE") f.type = FieldType::Single;
    else if (t == "DOUBLE" || t == "FLOAT") f.type = FieldType::Double;
    else if (t == "DATETIME" || t == "DATE") f.type = FieldType::Date;
    else if (t == "TEXT" || t == "TEXTZ" || t == "VARCHAR") {
        f.type = FieldType::Text;
        f.allowZeroLength = (t == "TEXTZ");
        f.size = m.captured(2).isEmpty() ? 255 : m.captured(2).toInt();
        return f;
    } else if (t == "LONGTEXT" || t == "LONGTEXTZ" || t == "MEMO") {
        f.type = FieldType::Memo;
        f.allowZeroLength = (t == "LONGTEXTZ");
    } else if (t == "LONGBINARY" || t == "BLOB") f.type = FieldType::Binary;
    else
        return std::nullopt;
    f.size = FieldInfo::jetSize(f.type, 0);
    return f;
}

} // namespace

std::optional<FieldInfo> FieldInfo::fromDeclared(const QString &name, const QString &declared)
{
    // A file's few declared types come back for every table read: each is
    // parsed once per thread.
    thread_local QHash<QString, std::optional<FieldInfo>> parsed;
    auto it = parsed.constFind(declared);
    if (it == parsed.constEnd())
        it = parsed.insert(declared, parseDeclared(QString(), declared));
    std::optional<FieldInfo> f = *it;
    if (f)
        f->name = name;
    return f;
}

QString typeName(FieldType t)
{
    switch (t) {
    case FieldType::YesNo: return QStringLiteral("Yes/No");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Counter: return QStringLiteral("Counter");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Binary: return QStringLiteral("Binary");
    }
    return {};
}

namespace {

[[noreturn]] void conversionError(const FieldInfo &f, const QVariant &v)
{
    throw Error(Error::TypeConversion,
                QStringLiteral("El valor «%1» no es válido para el campo %2 (%3)")
                    .arg(v.toString(), f.name, typeName(f.type)));
}

// Numbers typed by people or read from text: Jet accepts surrounding spaces.
double toNumber(const FieldInfo &f, const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        bool ok = false;
        double d = s.toDouble(&ok);
        if (!ok) {
            s.replace(',', '.');
            d = s.toDouble(&ok);
        }
        if (!ok)
            conversionError(f, v);
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        conversionError(f, v);
    return d;
}

qint64 toWhole(const FieldInfo &f, const QVariant &v, qint64 lo, qint64 hi)
{
    const double d = toNumber(f, v);
    const double r = std::nearbyint(d); // Jet rounds half to even when it stores a whole number
    if (!std::isfinite(r) || r < double(lo) || r > double(hi))
        throw Error(Error::TypeConversion,
                    QStringLiteral("El valor %1 está fuera del intervalo del campo %2 (de %3 a %4)")
                        .arg(v.toString().trimmed(), f.name).arg(lo).arg(hi));
    return qint64(r);
}

} // namespace

QVariant coerce(const FieldInfo &f, const QVariant &value, bool cut)
{
    if (isNull(value))
        return {};
    // The usual cases without a conversion: a whole number for a number
    // field, a text that fits for a text field.
    const int t = value.typeId();
    if (t == QMetaType::Int || t == QMetaType::LongLong) {
        const qint64 v = value.toLongLong();
        qint64 lo = 0, hi = -1;
        switch (f.type) {
        case FieldType::Byte: lo = 0; hi = 255; break;
        case FieldType::Integer: lo = -32768; hi = 32767; break;
        case FieldType::Long:
        case FieldType::Counter:
            lo = std::numeric_limits<qint32>::min();
            hi = std::numeric_limits<qint32>::max();
            break;
        default: break;
        }
        if (v >= lo && v <= hi)
            return QVariant(qlonglong(v));
    } else if (t == QMetaType::QString && (f.type == FieldType::Memo
                                           || (f.type == FieldType::Text
                                               && (f.size <= 0 || static_cast<const QString *>(value.constData())->size() <= f.size)))) {
        return value;
    }
    switch (f.type) {
    case FieldType::YesNo:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toUpper();
            if (s == "TRUE" || s == "SI" || s == "SÍ" || s == "YES" || s == "-1" || s == "1") return true;
            if (s == "FALSE" || s == "NO" || s == "0") return false;
            conversionError(f, value);
        }
        return toNumber(f, value) != 0;
    case FieldType::Byte: return QVariant(qlonglong(toWhole(f, value, 0, 255)));
    case FieldType::Integer: return QVariant(qlonglong(toWhole(f, value, -32768, 32767)));
    case FieldType::Long:
    case FieldType::Counter:
        return QVariant(qlonglong(toWhole(f, value, std::numeric_limits<qint32>::min(),
                                          std::numeric_limits<qint32>::max())));
    case FieldType::Single: {
        const double d = toNumber(f, value);
        if (std::fabs(d) > std::numeric_limits<float>::max())
            conversionError(f, value);
        return QVariant(float(d));
    }
    case FieldType::Double: return QVariant(toNumber(f, value));
    case FieldType::Date: {
        // Jet dates carry no time zone: they are kept as Qt::UTC date-times so
        // no local-time conversion shifts them (and none costs a zone look-up).
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            return QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            for (const char *fmt : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd",
                                    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd-MM-yyyy HH:mm:ss"}) {
                QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
                if (dt.isValid()) return QDateTime(dt.date(), dt.time(), Qt::UTC);
                const QDate d = QDate::fromString(s, QString::fromLatin1(fmt));
                if (d.isValid()) return QDateTime(d, QTime(0, 0), Qt::UTC);
            }
        }
        conversionError(f, value);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        QString s;
        if (value.typeId() == QMetaType::Bool)
            s = value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        else if (value.typeId() == QMetaType::QDateTime)
            s = value.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        else if (value.typeId() == QMetaType::QDate)
            s = value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        else
            s = value.toString();
        if (f.type == FieldType::Text && f.size > 0 && s.size() > f.size) {
            if (!cut)
                throw Error(Error::FieldTooSmall,
                            QStringLiteral("El campo %1 admite %2 caracteres; «%3» tiene %4")
                                .arg(f.name).arg(f.size).arg(s).arg(s.size()));
            s.truncate(f.size);
        }
        return s;
    }
    case FieldType::Binary:
        if (value.typeId() == QMetaType::QByteArray) return value;
        return value.toString().toUtf8();
    }
    return value;
}

} // namespace db
