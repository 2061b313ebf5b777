#pragma once

#include <QString>

#include <stdexcept>

namespace informes {

// Every failure of the report engine: a template that does not load, a store
// that cannot be read, a source table or field that is missing. The message
// is Spanish and names the template, and the item and field when they matter.
class ErrorInforme : public std::runtime_error {
public:
    explicit ErrorInforme(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString &mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

} // namespace informes
