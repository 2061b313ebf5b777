#include "qso/SiguienteQso.h"

#include "qso/ContextoRegistro.h"

namespace qso {

qint64 SiguienteNumeroQso(ContextoRegistro &contexto)
{
    contexto.tablaControl.requery();
    contexto.tablaControl.moveFirst();
    const qint64 ultimo =
        contexto.tablaControl.eof() ? 0 : contexto.tablaControl.value(QStringLiteral("UltimoQso")).toLongLong();
    return ultimo + 1;
}

} // namespace qso
