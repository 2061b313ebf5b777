/*
 * Deletes duplicate rows from the contests database, table by table. DepuraListasConcursos sends
 * the tables of kDepuraciones that exist to depuraPorClave, then ListaEspeciales to
 * depuraEspeciales, which compares whole rows through coinciden. Both helpers take one list of the
 * rows in rowid order and delete while walking it, so a listed row may be gone by its turn. No
 * transaction is opened here: deletions made before a db::Error are not undone by this code, and
 * the walk goes on.
 */
#include "contestdefs/MantenimientoConcursos.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace contestdefs {

namespace {

using db::FieldInfo;

// Table and the key that, with the number, makes a row unique.
struct Depuracion {
    const char *tabla;
    const char *clave;   // nullptr: the number alone
};

const Depuracion kDepuraciones[] = {
    {"ResumenCabrillo", nullptr},  {"ConfiguracionCw", nullptr},  {"ListaProv", "CodigoProv"},
    {"ListaCq", "CqExcluido"},     {"ListaDistritos", "CodigoDistrito"}, {"ListaPaises", "DxccExcluido"},
    {"ListaPrefijos", "PrefijoExcluido"},
};

// For each listed row, fetches the rows with the same number, and the same code when `clave` is
// given, and deletes those after the first. If rowids 3, 8 and 9 share number 5 and code M, the
// turn of 3 deletes 8 and 9, and their own turns end at the `vive` check. SQL cannot bind
// identifiers, so table and column names are pasted in from kDepuraciones.
void depuraPorClave(db::Database &b, const QString &tabla, const char *clave)
{
    const QString sel = clave ? QStringLiteral("SELECT rowid, NumeroOrden, \"%2\" FROM \"%1\" ORDER BY rowid").arg(tabla, QLatin1String(clave))
                              : QStringLiteral("SELECT rowid, NumeroOrden FROM \"%1\" ORDER BY rowid").arg(tabla);
    const QString mismos = clave ? QStringLiteral("SELECT rowid FROM \"%1\" WHERE NumeroOrden = ? AND \"%2\" = ? ORDER BY rowid")
                                       .arg(tabla, QLatin1String(clave))
                                 : QStringLiteral("SELECT rowid FROM \"%1\" WHERE NumeroOrden = ? ORDER BY rowid").arg(tabla);
    const QString borra = QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(tabla);
    const QString vive = QStringLiteral("SELECT 1 FROM \"%1\" WHERE rowid = ?").arg(tabla);
    for (const QVariantList &f : b.rows(sel)) {
        try {
            if (db::isNull(b.scalar(vive, {f[0]})))
                continue;
            QVariantList p{f[1]};
            if (clave) {
                // An empty code never matches another row.
                if (db::isNull(f[2]) || f[2].toString().isEmpty())
                    continue;
                p << f[2];
            }
            const auto filas = b.rows(mismos, p);
            // Starts at 1 because filas[0], the lowest rowid, is the row that stays.
            for (size_t i = 1; i < filas.size(); ++i)
                b.execute(borra, {filas[i][0]});
        } catch (const db::Error &) {
        }
    }
}

bool coinciden(const QVariantList &a, const QVariantList &b)
{
    // Index 0 is the contest number, which the caller's query has already matched.
    for (int i = 1; i < a.size() && i < b.size(); ++i) {
        if (db::isNull(a[i]) || db::isNull(b[i]))
            continue;
        if (a[i] != b[i])
            return false;
    }
    return true;
}

void depuraEspeciales(db::Database &b)
{
    for (const QVariantList &r : b.rows(QStringLiteral("SELECT rowid, * FROM ListaEspeciales ORDER BY rowid"))) {
        try {
            if (db::isNull(b.scalar(QStringLiteral("SELECT 1 FROM ListaEspeciales WHERE rowid = ?"), {r[0]})))
                continue;
            const auto filas = b.rows(QStringLiteral("SELECT rowid, * FROM ListaEspeciales WHERE NumeroOrden = ? ORDER BY rowid"),
                                      {r[1]});
            bool primera = true;
            for (const QVariantList &f : filas) {
                // The listed row agrees with itself too, so the row kept is the earliest match,
                // not necessarily the listed one. With (7, A, null) stored before (7, A, B), the
                // second goes.
                if (!coinciden(r.mid(1), f.mid(1)))
                    continue;
                if (primera) {
                    primera = false;
                    continue;
                }
                b.execute(QStringLiteral("DELETE FROM ListaEspeciales WHERE rowid = ?"), {f[0]});
            }
        } catch (const db::Error &) {
        }
    }
}

} // namespace

void DepuraListasConcursos(db::Database &b)
{
    for (const Depuracion &d : kDepuraciones) {
        // One try per table, so a table that cannot be read does not stop the next.
        try {
            if (!b.tableNamed(QLatin1String(d.tabla)).isEmpty())
                depuraPorClave(b, QLatin1String(d.tabla), d.clave);
        } catch (const db::Error &) {
        }
    }
    try {
        if (!b.tableNamed(QStringLiteral("ListaEspeciales")).isEmpty())
            depuraEspeciales(b);
    } catch (const db::Error &) {
    }
}

} // namespace contestdefs
