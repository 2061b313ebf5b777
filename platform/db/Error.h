#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Every failure of the database layer. `code` is SQLite's result code, or one
// of the layer's own below. `message` is for the operator, in Spanish; what
// SQLite said and the statement that failed are kept in `detail` for the log.
// `fichero` is the database file the failure is about, when one is known: a
// damaged file's message is then the one wording (ConsejoReparacion.h).
class Error : public std::runtime_error {
public:
    enum Code {
        NoCurrentRecord = 3021,   // DAO's numbers, kept for the messages callers show
        FieldTooSmall = 3163,
        TypeConversion = 3421,
        NotUpdatable = 3027,
        ItemNotFound = 3265,
        DuplicateKey = 3022,
        RowGone = 3167,           // the row to update or delete was deleted meanwhile
    };
    Error(int code, const QString &message, const QString &detail = {}, const QString &fichero = {})
        : std::runtime_error(message.toStdString()), code_(code), message_(message), detail_(detail), fichero_(fichero) {}
    int code() const { return code_; }
    const QString &message() const { return message_; }
    const QString &detail() const { return detail_; }
    const QString &fichero() const { return fichero_; }

private:
    int code_;
    QString message_;
    QString detail_;
    QString fichero_;
};

// What an SQLite result code (primary or extended) means, in Spanish, for the
// operator: "La base de datos está dañada", "El disco está lleno" ... Codes
// with no meaning of their own give the general text. The one mapping every
// failure of SQLite goes through.
QString textoErrorSqlite(int code);

// A row that cannot be read because its page of the file is damaged: the
// other rows of the same table still can.
bool filaIlegible(const Error &e);

// A file another connection or program kept locked beyond the usual wait:
// the same work may succeed once it is released.
bool bloqueada(const Error &e);

} // namespace db
