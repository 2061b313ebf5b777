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
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos"))) {
        const QString clave = r.value(0).toString();
        if (!esAscii(clave)) {
            usable_ = false;
            return;
        }
        const QString may = clave.toUpper();
        if (!prefijos_.contains(may))
            prefijos_.insert(may, r.value(1).toString());
        const int guion = may.indexOf(QLatin1Char('-'));
        if (guion >= 0)
            compartidos_.insert(may.left(guion));
    }
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Dxcc FROM Dxcc"))) {
        const QString clave = r.value(0).toString();
        if (!esAscii(clave)) {
            usable_ = false;
            return;
        }
        const QString may = clave.toUpper();
        if (!dxcc_.contains(may))
            dxcc_.insert(may, clave);
    }
    db::Recordset filas = tablaDxcc.clone();
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QString may = filas.text(QStringLiteral("Dxcc")).toUpper();
        if (!marcas_.contains(may))
            marcas_.insert(may, filas.bookmark());
    }
}

const QString *IndicePaises::prefijo(const QString &clave) const
{
    auto it = prefijos_.constFind(clave);
    return it == prefijos_.constEnd() ? nullptr : &it.value();
}

const QString *IndicePaises::dxcc(const QString &clave) const
{
    auto it = dxcc_.constFind(clave);
    return it == dxcc_.constEnd() ? nullptr : &it.value();
}

const QStringList *IndicePaises::regiones(const QString &codigo) const
{
    auto it = regiones_.constFind(codigo);
    return it == regiones_.constEnd() ? nullptr : &it.value();
}

db::Recordset *IndicePaises::dynasetRegiones(const QString &codigo)
{
    auto it = dynasets_.find(codigo);
    return it == dynasets_.end() ? nullptr : &it->second;
}

void IndicePaises::guardaDynasetRegiones(const QString &codigo, db::Recordset dynaset)
{
    dynasets_[codigo] = std::move(dynaset);
}

void IndicePaises::guardaRegiones(const QString &codigo, const QStringList &patrones)
{
    regiones_.insert(codigo, patrones);
}

} // namespace callsigns
