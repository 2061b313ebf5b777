#include "callsigns/PrefijoCompartido.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"
#include "callsigns/IndicePaises.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace callsigns {

QString PrefijoCompartido(ContextoPaises &p, const QString &indicativo)
{
    if (indicativo.isEmpty() || indicativo.contains(QLatin1Char('-')))
        return {};
    IndicePaises *indice = p.indice();
    if (indice && IndicePaises::esAscii(indicativo)) {
        const QString may = indicativo.toUpper();
        if (indice->tienePrefijo(may) || indice->entero(may))
            return {};
        for (int n = may.size(); n >= 1; --n)
            if (indice->esCompartido(may.left(n)))
                return indicativo.left(n);
        return {};
    }
    // Slow path: the same over the rows, comparing as the database does.
    int mejor = 0;
    for (const QVariantList &r : p.basePaises->rows(QStringLiteral("SELECT Prefijo FROM Prefijos"))) {
        const QString clave = db::isNull(r.value(0)) ? QString() : r.value(0).toString();
        const int guion = int(clave.indexOf(QLatin1Char('-')));
        if (guion < 0) {
            if (clave.compare(indicativo, Qt::CaseInsensitive) == 0
                || clave.compare(QLatin1Char('=') + indicativo, Qt::CaseInsensitive) == 0)
                return {};
        } else if (guion > mejor && indicativo.size() >= guion
                   && indicativo.left(guion).compare(clave.left(guion), Qt::CaseInsensitive) == 0) {
            mejor = guion;
        }
    }
    return indicativo.left(mejor);
}

void CompruebaPrefijoCompartido(ContextoPaises &p, const QString &indicativo)
{
    const QString parte = PrefijoCompartido(p, indicativo);
    if (!parte.isEmpty() && p.dialogos) {
        p.dialogos->paisMismoPrefijo(p, indicativo, parte);
        // The dialog writes through a connection of its own.
        p.invalidaIndice();
    }
}

std::vector<std::pair<QString, QString>> PaisesMismoPrefijo(const QString &rutaPaises, const QString &prefijo)
{
    std::vector<std::pair<QString, QString>> lista;
    db::Database base = db::Database::open(rutaPaises, db::OpenMode::ReadOnly);
    // Filtered here rather than with LIKE, so "*", "?" or "%" in the prefix are
    // plain characters.
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc ORDER BY rowid"))) {
        const QString codigo = db::isNull(r.value(0)) ? QString() : r.value(0).toString();
        if (codigo.startsWith(prefijo, Qt::CaseInsensitive))
            lista.emplace_back(codigo, db::isNull(r.value(1)) ? QString() : r.value(1).toString());
    }
    return lista;
}

void GrabaPaisMismoPrefijo(const QString &rutaPaises, const QString &prefijoBuscado, const QString &dxccElegido)
{
    db::Database base = db::Database::open(rutaPaises);
    db::Recordset prefijos = base.openDynaset(QStringLiteral("Prefijos"), QStringLiteral("Prefijo = ? AND Dxcc = ?"),
                                              {prefijoBuscado, dxccElegido});
    if (prefijos.recordCount() > 0)
        return;
    prefijos.addNew();
    prefijos.setValue(QStringLiteral("Prefijo"), prefijoBuscado);
    prefijos.setValue(QStringLiteral("Dxcc"), dxccElegido);
    prefijos.update();
}

} // namespace callsigns
