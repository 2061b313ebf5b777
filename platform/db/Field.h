#pragma once
// Field and index definitions with Jet's types.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {

// Jet field types. Each maps to a declared SQLite column type that keeps the
// type (and a Text size) in the file:
//   YesNo BIT, Byte BYTE, Integer SMALLINT, Long INTEGER, Single REAL,
//   Double DOUBLE, Date DATETIME, Text TEXT(n), Memo LONGTEXT,
//   Binary LONGBINARY, Counter COUNTER (Long filled by the engine).
// A trailing "Z" on TEXT or LONGTEXT (TEXTZ(n), LONGTEXTZ) records that
// zero-length strings are allowed.
enum class FieldType { YesNo, Byte, Integer, Long, Single, Double, Date, Text, Memo, Binary, Counter };

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text: characters; others: Jet's byte size
    bool allowZeroLength = false; // Text and Memo only

    static FieldInfo text(const QString &name, int size, bool allowZero = false)
    { return {name, FieldType::Text, size, allowZero}; }
    static FieldInfo of(const QString &name, FieldType t) { return {name, t, jetSize(t, 0), false}; }

    // Declared SQLite type for this field, e.g. "TEXT(10)".
    QString declaredType() const;
    // Parses a declared type written by declaredType(); nullopt when unknown.
    static std::optional<FieldInfo> fromDeclared(const QString &name, const QString &declared);
    static int jetSize(FieldType t, int textSize);
    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    bool operator==(const FieldInfo &) const = default;
};

QString typeName(FieldType t); // "Text", "Long" ... for messages

struct IndexInfo {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
};

// Date values read back as QDateTime with Qt::UTC spec: a Jet date has no time
// zone, and callers use its date() and time() as they stand.
// Converts a value to what a field of type `f` stores, the way Jet would.
// Null (invalid QVariant) passes through. Throws db::Error when the value
// does not fit the type (text that is not a number, number out of range).
// Text longer than the size is refused when `cut` is false, cut to size otherwise.
QVariant coerce(const FieldInfo &f, const QVariant &value, bool cut = false);

// Null is an invalid QVariant; "" is a valid empty string.
inline bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace db
