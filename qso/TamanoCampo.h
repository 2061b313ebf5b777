#pragma once
// The declared size of one field of a table, as the line boxes of the
// logging windows take their lengths from LibroGuardia.

#include "platform/db/Field.h"

#include <vector>

namespace qso {

// The size of field `campo` (name as stored, case and all) in `definicion`;
// 0 when the table has no such field.
int TamanoCampo(const std::vector<db::FieldInfo> &definicion, const char *campo);

} // namespace qso
