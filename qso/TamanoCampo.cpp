#include "qso/TamanoCampo.h"

namespace qso {

int TamanoCampo(const std::vector<db::FieldInfo> &definicion, const char *campo)
{
    for (const db::FieldInfo &f : definicion)
        if (f.name == QLatin1String(campo))
            return f.size;
    return 0;
}

} // namespace qso
