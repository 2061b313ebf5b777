#include "ownstation/FichaGuia.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ownstation {

std::optional<QStringList> FichaDeGuia(const QString &rutaEstaciones, const QString &indicativo)
{
    if (indicativo.trimmed().isEmpty())
        return std::nullopt;
    db::Database b = db::Database::open(rutaEstaciones, db::OpenMode::ReadOnly);
    db::Recordset rs = b.openDynaset(QStringLiteral("Estaciones"), QStringLiteral("Indicativo = ?"), {indicativo});
    if (rs.eof())
        return std::nullopt;
    QStringList f;
    for (int i = 0; i < 10 && i < rs.fieldCount(); ++i)
        f << (db::isNull(rs.value(i)) ? QString() : rs.value(i).toString());
    return f;
}

} // namespace ownstation
