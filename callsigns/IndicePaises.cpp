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

const QStringList *IndicePaises::regiones(const QString &codigo) const
{
    auto it = regiones_.constFind(codigo);
    return it == regiones_.constEnd() ? nullptr : &it.value();
}

db::Recordset *IndicePaises::dynasetRegiones(const QString &codigo)
{
    auto it = dynasets_.find(codigo);
    return it == dynasets_.end() || !it->second.isOpen() ? nullptr : &it->second;
}

void IndicePaises::guardaDynasetRegiones(const QString &codigo, db::Recordset dynaset)
{
    dynasets_.insert_or_assign(codigo, std::move(dynaset));
}

void IndicePaises::guardaRegiones(const QString &codigo, const QStringList &patrones)
{
    regiones_.insert(codigo, patrones);
}

} // namespace callsigns
