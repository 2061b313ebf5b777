#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Every failure of the database layer. `code` is SQLite's result code, or one
// of the layer's own below.
class Error : public std::runtime_error {
public:
    enum Code {
        NoCurrentRecord = 3021,   // DAO's numbers, kept for the messages callers show
        FieldTooSmall = 3163,
        TypeConversion = 3421,
        NotUpdatable = 3027,
        ItemNotFound = 3265,
        DuplicateKey = 3022,
    };
    Error(int code, const QString &message)
        : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
    int code() const { return code_; }
    const QString &message() const { return message_; }

private:
    int code_;
    QString message_;
};

} // namespace db
