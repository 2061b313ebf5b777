/*
 * Loads the single row of Banda into a TablaBanda, derives default reports from it and stores user
 * names back into that row. Reading goes mainly by ordinal and writing by field name, so both
 * depend on the table's layout. The award list comes from a separate database, opened read-only
 * for each call.
 */
#include "qso/BandasModos.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace qso {

namespace {

constexpr int kBandas = 14;
constexpr int kModos = 18;

// Ordinal of the RstUser field of user mode option 8-17.
int ordinalRst(int opcion)
{
    // The captions at ordinals 30-35 split the report fields in two runs: options 8-11 give 26-29,
    // options 12-17 give 36-41.
    return opcion < 12 ? 18 + opcion : 24 + opcion;
}

QString texto(const db::Recordset &rs, int ordinal)
{
    if (ordinal >= rs.fieldCount())
        return {};
    const QVariant v = rs.value(ordinal);
    return db::isNull(v) ? QString() : v.toString();
}

// Returns the row in add or edit state; nothing is stored until the caller calls update().
db::Recordset filaEditable(db::Database &base)
{
    db::Recordset rs = base.openTable(QStringLiteral("Banda"));
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    return rs;
}

} // namespace

TablaBanda LeeTablaBanda(db::Database &baseLibro)
{
    TablaBanda t;
    db::Recordset rs = baseLibro.openTable(QStringLiteral("Banda"));
    const bool fila = !rs.eof();
    for (int i = 0; i < kBandas; ++i)
        t.bandas << (fila ? texto(rs, i) : QString());
    for (int i = 14; i < 26; ++i)
        t.modos << (fila ? texto(rs, i) : QString());
    // Continues the list at index 12, so mode option 12 is ordinal 30 and option 17 is ordinal 35.
    for (int i = 30; i < 36; ++i)
        t.modos << (fila ? texto(rs, i) : QString());
    if (!fila)
        return t;
    for (int k = 8; k < kModos; ++k)
        if (ordinalRst(k) < rs.fieldCount())
            t.rstUser[size_t(k - 8)] = rs.value(ordinalRst(k));
    t.indiceTransverterDe = rs.value(QStringLiteral("IndiceTransverterDe")).toInt();
    t.indiceTransverterA = rs.value(QStringLiteral("IndiceTransverterA")).toInt();
    return t;
}

bool EsRst599(const TablaBanda &tabla, int indice)
{
    // This test also keeps indice - 8 inside the ten elements of rstUser.
    if (indice < 8 || indice >= kModos)
        return true;
    const QVariant &v = tabla.rstUser[size_t(indice - 8)];
    return db::isNull(v) || v.toBool();
}

QString RstDeModo(const QString &rotulo, int indice, const TablaBanda &tabla)
{
    // The caption is tested first, so a user mode captioned "CW" gives "599" whatever its RstUser
    // holds.
    if (rotulo == QLatin1String("CW") || rotulo == QLatin1String("RTTY") || rotulo == QLatin1String("PACKET"))
        return QStringLiteral("599");
    if (indice < 8)
        return QStringLiteral("59");
    return EsRst599(tabla, indice) ? QStringLiteral("599") : QStringLiteral("59");
}

void GuardaBandaUsuario(db::Database &baseLibro, const QString &nombre)
{
    db::Recordset rs = filaEditable(baseLibro);
    rs.setValue(QStringLiteral("BandaUsuario5"), nombre);
    rs.update();
}

void GuardaModoUsuario(db::Database &baseLibro, int opcion, const QString &nombre, bool rst599)
{
    // Option 8 writes ModoUsuario1 and RstUser1, option 17 writes ModoUsuario10 and RstUser10.
    const int n = opcion - 7;
    db::Recordset rs = filaEditable(baseLibro);
    rs.setValue(QStringLiteral("ModoUsuario%1").arg(n), nombre);
    rs.setValue(QStringLiteral("RstUser%1").arg(n), rst599);
    rs.update();
}

QStringList ListaDiplomas(const QString &rutaDiplomas)
{
    QStringList lista{QString()};
    try {
        db::Database b = db::Database::open(rutaDiplomas, db::OpenMode::ReadOnly);
        db::Recordset rs = b.openSnapshot(
            QStringLiteral("Select Diploma, ReferenciaTipo from Diploma Where ReferenciaTipo <> ''"));
        for (; !rs.eof(); rs.moveNext())
            lista << rs.text(QStringLiteral("ReferenciaTipo")) + QStringLiteral(" ==>") +
                         rs.text(QStringLiteral("Diploma"));
    } catch (const db::Error &) {
        // An error half way drops the entries already read.
        return {QString()};
    }
    return lista;
}

QString ReferenciaDeEntrada(const QString &entrada)
{
    const int p = entrada.indexOf(QLatin1Char('-'));
    // "AB-1 ==>X" has its hyphen at 2, so four characters are kept: "AB-1".
    return p < 0 ? QString() : entrada.left(p + 2);
}

} // namespace qso
