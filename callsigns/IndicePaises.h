#pragma once
// In-memory keys of the countries tables: the resolver's fast path. Keys are
// folded to upper case, which equals the database's case-insensitive text
// comparison for ASCII; a table holding any other key makes the copy unusable
// and the resolver uses the recordsets instead.

#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace db { class Database; class Recordset; }

namespace callsigns {

// Upper-case keys and their values. Keys of up to eight characters are
// packed into a number, so a look-up of a call's leading part hashes an
// integer and makes no copy; longer keys are kept as texts, and a longer
// text is copied for its look-up only when its first eight characters begin
// a key held.
template <class V>
class ClavesEmpaquetadas {
public:
    // Keeps the first value given for a key.
    void inserta(QStringView clave, const V &v)
    {
        largo_ = std::max(largo_, clave.size());
        quint64 k = 0;
        if (empaqueta(clave, k)) {
            if (!cortas_.contains(k))
                cortas_.insert(k, v);
        } else if (const QString t = clave.toString(); !largas_.contains(t)) {
            largas_.insert(t, v);
            if (quint64 c = 0; empaqueta(clave.left(8), c))
                cabezas_.insert(c);
            else
                cabezasCompletas_ = false;
        }
    }
    const V *busca(QStringView clave) const
    {
        if (clave.size() > largo_)
            return nullptr;
        quint64 k = 0;
        if (empaqueta(clave, k)) {
            auto it = cortas_.constFind(k);
            return it == cortas_.constEnd() ? nullptr : &it.value();
        }
        if (quint64 c = 0; cabezasCompletas_ && empaqueta(clave.left(8), c) && !cabezas_.contains(c))
            return nullptr;
        auto it = largas_.constFind(clave.toString());
        return it == largas_.constEnd() ? nullptr : &it.value();
    }
    // The longest key held: no longer leading part of a call can match.
    qsizetype largo() const { return largo_; }

private:
    static bool empaqueta(QStringView s, quint64 &k)
    {
        if (s.size() > 8)
            return false;
        for (QChar c : s) {
            if (c.unicode() == 0 || c.unicode() > 0xFF)
                return false;
            k = (k << 8) | c.unicode();
        }
        return true;
    }
    QHash<quint64, V> cortas_;
    QHash<QString, V> largas_;
    QSet<quint64> cabezas_;   // the first eight characters of each longer key
    bool cabezasCompletas_ = true;   // false once a longer key's could not be packed
    qsizetype largo_ = 0;
};

class IndicePaises {
public:
    // Reads Prefijos and Dxcc (the rows' bookmarks through `tablaDxcc`);
    // district patterns are read per country on demand.
    IndicePaises(db::Database &base, const db::Recordset &tablaDxcc);

    bool usable() const { return usable_; }
    // Keys are given in upper case.
    // Dxcc code of the Prefijos row whose key is `clave`, or nullptr. The
    // rows "=" + callsign are not prefixes: entero() reaches them.
    const QString *prefijo(QStringView clave) const { return prefijos_.busca(clave); }
    // Longest Prefijos key (whole callsigns aside): the look-up of a call
    // starts at that length.
    qsizetype largoPrefijo() const { return prefijos_.largo(); }
    // Dxcc code of the Prefijos row "=" + `indicativo`, or nullptr.
    const QString *entero(QStringView indicativo) const { return enteros_.busca(indicativo); }
    // Code as stored of the Dxcc row whose key is `clave`, or nullptr.
    const QString *dxcc(QStringView clave) const { return dxcc_.busca(clave); }
    qsizetype largoDxcc() const { return dxcc_.largo(); }
    // Bookmark in the shared Dxcc recordset of the row with key `clave`, or -1.
    qint64 marcaDxcc(QStringView clave) const
    {
        const qint64 *m = marcas_.busca(clave);
        return m ? *m : -1;
    }
    bool tienePrefijo(QStringView clave) const { return prefijos_.busca(clave) != nullptr; }
    // Leading parts marked as shared ("3D2" for a row "3D2-...").
    bool esCompartido(QStringView parte) const { return compartidos_.busca(parte) != nullptr; }
    // The districts of a country as the resolver last read them: their
    // patterns in the order of its dynaset, and that dynaset while the index
    // keeps it (closed while it stands in the context's tablaRegiones).
    struct Distritos {
        QStringList patrones;
        db::Recordset dynaset;
    };
    // Those of the country with key `clave`, nullptr when not read yet.
    Distritos *distritos(const QString &clave);
    Distritos &guardaDistritos(const QString &clave, const QStringList &patrones);
    // The country whose dynaset the context's tablaRegiones holds, as the
    // resolver left it: the next resolution to that country positions it
    // again instead of taking another clone. The entries stay where they are
    // while the index lives.
    Distritos *entregados() const { return entregados_; }
    void entrega(Distritos *d) { entregados_ = d; }

    static bool esAscii(const QString &s);

private:
    bool usable_ = true;
    ClavesEmpaquetadas<QString> prefijos_;
    // Whole callsigns, the "=" left out: held apart, so that their length
    // does not lengthen every call's prefix search.
    ClavesEmpaquetadas<QString> enteros_;
    ClavesEmpaquetadas<QString> dxcc_;
    ClavesEmpaquetadas<qint64> marcas_;
    ClavesEmpaquetadas<bool> compartidos_;
    std::unordered_map<QString, Distritos> distritos_;
    Distritos *entregados_ = nullptr;
};

} // namespace callsigns
