/*
 * Copies a whole database table into memory and finds its columns by name. leeTabla fills campos
 * and each row of filas in the same field order, so an index from ordinal addresses the value in
 * any row. An empty table still gives its field names.
 */
#include "platform/report/DatosInforme.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ErrorInforme.h"

namespace informes {

int DatosInforme::ordinal(const QString &campo) const
{
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

DatosInforme DatosInforme::leeTabla(db::Database &base, const QString &tabla,
                                    const QString &informe)
{
    DatosInforme d;
    try {
        // The ErrorInforme thrown here is not a db::Error, so it passes the catch below with its
        // own message.
        if (base.tableNamed(tabla).isEmpty())
            throw ErrorInforme(QStringLiteral("Informe «%1»: no existe la tabla «%2» en %3")
                                   .arg(informe, tabla, base.path()));
        db::Recordset rs = base.openTable(tabla);
        for (const db::FieldInfo &f : rs.fields())
            d.campos << f.name;
        const int n = rs.fieldCount();
        // The count only sizes the vector; eof() decides when the reading ends.
        d.filas.reserve(size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList fila;
            fila.reserve(n);
            for (int i = 0; i < n; ++i)
                fila << rs.value(i);
            d.filas.push_back(std::move(fila));
        }
    } catch (const db::Error &e) {
        throw ErrorInforme(QStringLiteral("Informe «%1»: no se puede leer la tabla «%2»: %3")
                               .arg(informe, tabla, e.message()));
    }
    return d;
}

} // namespace informes
