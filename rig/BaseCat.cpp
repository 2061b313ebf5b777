#include "rig/BaseCat.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

namespace rig {

namespace {

QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

FilaComando filaComando(const QVariantList &r)
{
    return {texto(r.value(0)), texto(r.value(1)), texto(r.value(2)), texto(r.value(3)),
            texto(r.value(4)), texto(r.value(5)), texto(r.value(6))};
}

const QString kColumnasComando = QStringLiteral(
    "SELECT \"Cmd\", \"CmdTx\", \"CmdRx\", \"CmdRxOK\", \"CmdRxNG1\", \"CmdRxNG2\", \"CmdRxNG3\" FROM \"Comandos\" ");

} // namespace

bool coincide(const QString &respuesta, const QString &patron)
{
    return db::like(respuesta, patron + QLatin1Char('*'));
}

std::optional<ControlCat> leeControl(const QString &fichero)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    db::Recordset r = d.openTable(QStringLiteral("Control"));
    if (r.eof())
        return std::nullopt;
    ControlCat c;
    c.MarcaActual = r.text(QStringLiteral("MarcaActual"));
    c.ModeloActual = r.text(QStringLiteral("ModeloActual"));
    c.Puerto = r.value(QStringLiteral("Puerto")).toInt();
    c.RTS = r.value(QStringLiteral("RTS")).toBool();
    c.DTR = r.value(QStringLiteral("DTR")).toBool();
    for (int n = 1; n <= 12; ++n) {
        const QString campo = QStringLiteral("MemCat%1").arg(n);
        if (r.ordinal(campo) >= 0)
            c.MemCat[size_t(n)] = r.text(campo);
    }
    return c;
}

namespace {

const QString kColumnasEquipo = QStringLiteral(
    "SELECT \"IdEquipo\", \"Marca\", \"Modelo\", \"MaxFrecuencia\", \"MinFrecuencia\", \"TipoControl\", "
    "\"Direccion\", \"Baudios\", \"Bits\", \"Paridad\", \"BitStop\", \"ControlFlujo\" FROM \"Equipos\" ");

EquipoCat filaEquipo(const QVariantList &r)
{
    EquipoCat e;
    e.IdEquipo = r.value(0).toInt();
    e.Marca = texto(r.value(1));
    e.Modelo = texto(r.value(2));
    e.MaxFrecuencia = texto(r.value(3));
    e.MinFrecuencia = texto(r.value(4));
    e.TipoControl = texto(r.value(5));
    e.Direccion = texto(r.value(6));
    e.Baudios = texto(r.value(7));
    e.Bits = texto(r.value(8));
    e.Paridad = texto(r.value(9));
    e.BitStop = texto(r.value(10));
    e.ControlFlujo = texto(r.value(11));
    return e;
}

} // namespace

std::optional<EquipoCat> leeEquipo(const QString &fichero, const QString &marca, const QString &modelo)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    const auto filas = d.rows(kColumnasEquipo + QStringLiteral("WHERE \"Marca\" = ? AND \"Modelo\" = ? ORDER BY rowid LIMIT 1"),
                              {marca, modelo});
    if (filas.empty())
        return std::nullopt;
    return filaEquipo(filas.front());
}

std::vector<EquipoCat> leeEquipos(const QString &fichero)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    std::vector<EquipoCat> v;
    for (const QVariantList &r : d.rows(kColumnasEquipo + QStringLiteral("ORDER BY rowid")))
        v.push_back(filaEquipo(r));
    return v;
}

void guardaControl(const QString &fichero, const ControlCat &c)
{
    db::Database d = db::Database::open(fichero);
    db::Recordset r = d.openTable(QStringLiteral("Control"));
    if (r.eof())
        r.addNew();
    else
        r.edit();
    r.setValue(QStringLiteral("MarcaActual"), c.MarcaActual);
    r.setValue(QStringLiteral("ModeloActual"), c.ModeloActual);
    r.setValue(QStringLiteral("Puerto"), c.Puerto);
    r.setValue(QStringLiteral("RTS"), c.RTS);
    r.setValue(QStringLiteral("DTR"), c.DTR);
    for (int n = 1; n <= 12; ++n) {
        const QString campo = QStringLiteral("MemCat%1").arg(n);
        if (r.ordinal(campo) >= 0)
            r.setValue(campo, c.MemCat[size_t(n)]);
    }
    r.update();
}

void guardaMemoriaCat(const QString &fichero, int n, const QString &texto)
{
    if (n < 1 || n > 12)
        return;
    db::Database d = db::Database::open(fichero);
    db::Recordset r = d.openTable(QStringLiteral("Control"));
    if (r.eof())
        return;
    r.edit();
    r.setValue(QStringLiteral("MemCat%1").arg(n), texto);
    r.update();
}

bool guardaParametrosEquipo(const QString &fichero, const EquipoCat &e)
{
    db::Database d = db::Database::open(fichero);
    return d.execute(QStringLiteral("UPDATE \"Equipos\" SET \"Baudios\" = ?, \"Bits\" = ?, \"Paridad\" = ?, "
                                    "\"BitStop\" = ?, \"ControlFlujo\" = ?, \"Direccion\" = ? WHERE rowid = "
                                    "(SELECT rowid FROM \"Equipos\" WHERE \"Marca\" = ? AND \"Modelo\" = ? "
                                    "ORDER BY rowid LIMIT 1)"),
                     {e.Baudios, e.Bits, e.Paridad, e.BitStop, e.ControlFlujo, e.Direccion, e.Marca, e.Modelo})
           > 0;
}

std::vector<ModoCat> leeModos(const QString &fichero, int idEquipo)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    std::vector<ModoCat> modos;
    for (const QVariantList &r : d.rows(QStringLiteral(
             "SELECT \"Modo\", \"CmdRxModo\" FROM \"Modos\" WHERE \"IdEquipo\" = ? ORDER BY rowid LIMIT 17"),
             {idEquipo}))
        modos.push_back({texto(r.value(0)), texto(r.value(1))});
    return modos;
}

std::optional<FilaComando> leeComando(const QString &fichero, int idEquipo, const QString &cmd)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    const auto filas = d.rows(kColumnasComando + QStringLiteral("WHERE \"IdEquipo\" = ? AND \"Cmd\" = ? ORDER BY rowid LIMIT 1"),
                              {idEquipo, cmd});
    if (filas.empty())
        return std::nullopt;
    return filaComando(filas.front());
}

std::vector<FilaComando> leeComandos(const QString &fichero, int idEquipo)
{
    db::Database d = db::Database::open(fichero, db::OpenMode::ReadOnly);
    std::vector<FilaComando> v;
    for (const QVariantList &r : d.rows(kColumnasComando + QStringLiteral("WHERE \"IdEquipo\" = ? ORDER BY rowid"), {idEquipo}))
        v.push_back(filaComando(r));
    return v;
}

void CreaCamposMemoriasCat(const QString &fichero)
{
    db::Database d = db::Database::open(fichero);
    for (const db::FieldInfo &f : d.fields(QStringLiteral("Control")))
        if (f.name == QLatin1String("MemCat1"))
            return;
    for (int n = 1; n <= 12; ++n)
        d.appendField(QStringLiteral("Control"), db::FieldInfo::text(QStringLiteral("MemCat%1").arg(n), 10, true));
}

} // namespace rig
