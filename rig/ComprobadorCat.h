#pragma once
// The checker of the rig rows: every rule the senders and decoders rely on,
// tested on the file before it ships. Each fault names the model, the
// command and the placeholder or field concerned.

#include <QString>
#include <QStringList>

namespace rig {

// The faults of the rows of `fichero` (empty when every row passes).
// Throws db::Error when the file cannot be read.
QStringList compruebaFilasCat(const QString &fichero);

} // namespace rig
