#pragma once
// The number a new QSO takes: UltimoQso of table Control, read again now,
// plus one.

#include "platform/db/Error.h"

#include <QString>
#include <QtGlobal>

namespace qso {

class ContextoRegistro;

// A book whose Control has lost its row (a damaged file) gives no number:
// it throws the error of FaltaFilaDeControl, and nothing has changed. It
// could give the highest number stored plus one, but the store of the QSO
// must write UltimoQso into that row; and a row made up here would carry
// none of the book's settings. The repair makes the row again from the kept
// rows and the template.
qint64 SiguienteNumeroQso(ContextoRegistro &contexto);

// The refusal to give a number from the one-row table `tabla` of the file
// `ruta` without its row: the file is damaged, and the message names it and
// the utility that repairs it. `numero` says what number ("de QSO").
db::Error FaltaFilaDeControl(const QString &tabla, const QString &ruta, const QString &numero);

} // namespace qso
