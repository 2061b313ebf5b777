#pragma once
// One table of a Jet (Access) database file read whole, read-only, through
// Debian's libmdb (mdbtools): the earlier version's log is brought over from
// it. Values come typed as our database layer gives them: Yes/No as bool,
// whole numbers as qlonglong, other numbers as double, dates as QDateTime
// (UTC spec, as Jet dates have no zone), texts and memos as QString; Null
// for an empty value. libmdb runs in a child process, so a damaged file that
// makes it loop, exit or crash gives an ErrorJet naming the file instead.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>
#include <vector>

namespace jet {

class ErrorJet : public std::runtime_error {
public:
    explicit ErrorJet(const QString &mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString &mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

class TablaJet {
public:
    // Table names of the file; throws ErrorJet when it is no Jet database.
    static QStringList tablas(const QString &ruta);
    // Reads table `tabla` (exact name) of `ruta`. Throws ErrorJet when the
    // file is no Jet database, has no such table or is damaged.
    static TablaJet lee(const QString &ruta, const QString &tabla);

    const QStringList &campos() const { return campos_; }
    int numeroFilas() const { return int(filas_.size()); }
    const QVariantList &fila(int i) const { return filas_.at(size_t(i)); }

private:
    QStringList campos_;
    std::vector<QVariantList> filas_;
};

} // namespace jet
