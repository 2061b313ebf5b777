#include "callsigns/IndicePaises.h"

#include "platform/db/Database.h"

namespace callsigns {

bool IndicePaises::esAscii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 127)
            return false;
    return true;
}

IndicePaises::IndicePaises(db::Database &base, const db::Recordset &tablaDxcc)
{
    base.forEachRow(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos"), {}, [&](const QVariantList &r) {
        if (!usable_)
            return;
        const QString clave = r.value(0).toString();
        if (!esAscii(clave)) {
            usable_ = false;
            return;
        }
        const QString may = clave.toUpper();
        if (may.startsWith(QLatin1Char('='))) {
            enteros_.inserta(QStringView(may).mid(1), r.value(1).toString());
            return;
        }
        prefijos_.inserta(may, r.value(1).toString());
        const qsizetype guion = may.indexOf(QLatin1Char('-'));
        if (guion >= 0)
            compartidos_.inserta(QStringView(may).left(guion), true);
    });
    if (!usable_)
        return;
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Dxcc FROM Dxcc"))) {
        const QString clave = r.value(0).toString();
        if (!esAscii(clave)) {
            usable_ = false;
            return;
        }
        dxcc_.inserta(clave.toUpper(), clave);
    }
    db::Recordset filas = tablaDxcc.clone();
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        marcas_.inserta(filas.text(QStringLiteral("Dxcc")).toUpper(), filas.bookmark());
    }
}

IndicePaises::Distritos *IndicePaises::distritos(const QString &clave)
{
    auto it = distritos_.find(clave);
    return it == distritos_.end() ? nullptr : &it->second;
}

IndicePaises::Distritos &IndicePaises::guardaDistritos(const QString &clave, const QStringList &patrones)
{
    Distritos &d = distritos_[clave];
    d.patrones = patrones;
    return d;
}

} // namespace callsigns
