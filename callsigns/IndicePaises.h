#pragma once
// In-memory keys of the countries tables: the resolver's fast path. Keys are
// folded to upper case, which equals the database's case-insensitive text
// comparison for ASCII; a table holding any other key makes the copy unusable
// and the resolver uses the recordsets instead.

#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace db { class Database; class Recordset; }

namespace callsigns {

class IndicePaises {
public:
    // Reads Prefijos and Dxcc (the rows' bookmarks through `tablaDxcc`);
    // district patterns are read per country on demand.
    IndicePaises(db::Database &base, const db::Recordset &tablaDxcc);

    bool usable() const { return usable_; }
    // Dxcc code of the Prefijos row whose key is `clave` (upper case), or nullptr.
    const QString *prefijo(const QString &clave) const;
    // Code as stored of the Dxcc row whose key is `clave` (upper case), or nullptr.
    const QString *dxcc(const QString &clave) const;
    // Bookmark in the shared Dxcc recordset of the row with key `clave`, or -1.
    qint64 marcaDxcc(const QString &clave) const { return marcas_.value(clave, -1); }
    bool tienePrefijo(const QString &clave) const { return prefijos_.contains(clave); }
    // Leading parts marked as shared ("3D2" for a row "3D2-...").
    bool esCompartido(const QString &parte) const { return compartidos_.contains(parte); }
    // District patterns of a country in the order of its dynaset, or nullptr
    // when not read yet.
    const QStringList *regiones(const QString &codigo) const;
    void guardaRegiones(const QString &codigo, const QStringList &patrones);

    // A dynaset of the country's districts opened before, to clone from.
    db::Recordset *dynasetRegiones(const QString &codigo);
    void guardaDynasetRegiones(const QString &codigo, db::Recordset dynaset);

    static bool esAscii(const QString &s);

private:
    bool usable_ = true;
    QHash<QString, QString> prefijos_;
    QHash<QString, QString> dxcc_;
    QHash<QString, qint64> marcas_;
    QSet<QString> compartidos_;
    QHash<QString, QStringList> regiones_;
    std::map<QString, db::Recordset> dynasets_;
};

} // namespace callsigns
