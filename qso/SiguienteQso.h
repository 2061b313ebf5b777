#pragma once
// The number a new QSO takes: UltimoQso of table Control, read again now,
// plus one (1 in a book whose Control has no row).

#include <QtGlobal>

namespace qso {

class ContextoRegistro;

qint64 SiguienteNumeroQso(ContextoRegistro &contexto);

} // namespace qso
