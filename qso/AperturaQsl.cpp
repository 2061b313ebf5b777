/*
 * Turns the two stored QSL fields of a one-QSO set into display text.
 */
#include "qso/AperturaQsl.h"

#include "platform/db/Recordset.h"

namespace qso {

QslGuardada QslGuardadaActual(db::Recordset &consultaQsl)
{
    consultaQsl.requery();
    // Tested after the requery, since the row may be gone by then.
    if (consultaQsl.eof())
        return {};
    const QVariant fecha = consultaQsl.value(QStringLiteral("FechaEnvioQsl"));
    const QVariant pide = consultaQsl.value(QStringLiteral("PideQsl"));
    return {db::isNull(fecha) ? QString() : fecha.toDate().toString(QStringLiteral("dd-MM-yyyy")),
            db::isNull(pide) ? QString() : pide.toString()};
}

} // namespace qso
