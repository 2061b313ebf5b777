#pragma once
// The rows a walk over a table (a listing, an export, a page of a grid) could
// not read because their page of the file is damaged: each is left out and
// counted, the walk goes on with the others, and the operator is told once,
// at the end, how many were left out.

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <vector>

namespace db {

class Database;
class Recordset;

class FilasIlegibles {
public:
    // Runs `leeFila` on the current row. A row that cannot be read is counted
    // and gives false; any other failure passes on.
    template <class F>
    bool lee(F &&leeFila)
    {
        try {
            leeFila();
            return true;
        } catch (const Error &e) {
            if (!filaIlegible(e))
                throw;
            ++cuantas_;
            error_ = e.message();
            return false;
        }
    }
    // SELECT `columnas` FROM `tabla` [WHERE `donde`] ORDER BY `orden` (rowid
    // when empty), read in one statement. When a damaged page stops it, the
    // rows of the table that cannot be read are found and counted, and the
    // statement runs again over the others. Any other failure passes on.
    std::vector<QVariantList> filas(Database &base, const QString &tabla, const QString &columnas,
                                    const QString &donde = {}, const QVariantList &params = {},
                                    const QString &orden = {});
    // Database::openDynaset, the same way.
    Recordset abreDynaset(Database &base, const QString &tabla, const QString &donde = {},
                          const QVariantList &params = {}, const QString &orden = {});

    int cuantas() const { return cuantas_; }
    const QString &error() const { return error_; }
    // "No se han podido leer N <que>, que <destino>:" with the failure (it
    // names the file) and the repair utility; empty when every row was read.
    QString aviso(const QString &que, const QString &destino) const
    {
        if (cuantas_ == 0)
            return {};
        // A damaged file's failure ends with the way out already.
        const QString texto = QStringLiteral("No se han podido leer %1 %2, que %3:\n%4").arg(cuantas_).arg(que, destino, error_);
        return terminaConConsejo(texto) ? texto : texto + QStringLiteral("\n\n") + consejoReparacion();
    }

private:
    // The keys of the rows of `tabla` that can be read, as a JSON array; the
    // others counted. Found once per table for the life of this object: a
    // walk in several passes (band by band) counts each row once.
    QString legibles(Database &base, const QString &tabla, const Error &causa);

    int cuantas_ = 0;
    QString error_;
    QHash<QString, QString> legibles_;
};

} // namespace db
