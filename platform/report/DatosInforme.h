#pragma once
// The rows a report prints: the source table of a template, read whole and in
// insertion order (the printing features write their work tables in the order
// they are to be printed, with their own page and line numbers).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace db {
class Database;
}

namespace informes {

struct DatosInforme {
    QStringList campos;                 // names in ordinal order
    std::vector<QVariantList> filas;    // one value per field, Null as an invalid QVariant

    // Ordinal of a field, compared without case as the database does; -1 when absent.
    int ordinal(const QString &campo) const;

    // Reads every row of `tabla`. Throws ErrorInforme naming the template and
    // the table when it is missing or cannot be read.
    static DatosInforme leeTabla(db::Database &base, const QString &tabla,
                                 const QString &informe);
};

} // namespace informes
