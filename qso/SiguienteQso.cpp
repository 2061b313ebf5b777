#include "qso/SiguienteQso.h"

#include "qso/ContextoRegistro.h"
#include "shell/Sesion.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>

namespace qso {

qint64 SiguienteNumeroQso(ContextoRegistro &contexto)
{
    db::Recordset &control = contexto.tablaControl;
    control.requery();
    control.moveLast();
    if (control.eof())
        throw FaltaFilaDeControl(QStringLiteral("Control"), contexto.sesion.rutas.RutaLibro, QStringLiteral("de QSO"));
    return control.value(QStringLiteral("UltimoQso")).toLongLong() + 1;
}

db::Error FaltaFilaDeControl(const QString &tabla, const QString &ruta, const QString &numero)
{
    return db::Error(db::Error::NoCurrentRecord,
                     db::mensajeFicheroDanado(ruta, QStringLiteral("está dañado: su tabla %1 no tiene su fila y no puede "
                                                                   "dar el número %2 nuevo")
                                                        .arg(tabla, numero)),
                     {}, ruta);
}

} // namespace qso
