#include "shell/TablaDigital.h"

#include "platform/db/Recordset.h"

namespace shell {

using db::FieldInfo;
using db::FieldType;

namespace {

FieldInfo memoDigital(const QString &nombre)
{
    FieldInfo f = FieldInfo::of(nombre, FieldType::Memo);
    f.allowZeroLength = true;
    return f;
}

struct MemoriaPorDefecto {
    const char *nombre, *texto, *info;
};

// Bank 1 of a new table. Texts of several lines end every line with CR LF.
const MemoriaPorDefecto kBanco1[kMemoriasBanco] = {
    {"CQ CQ", "CQ CQ CQ DE $MiQra $MiQra K",
     "Hace llamada general. Esta memoria se puede programar para repetir cada X segundos"},
    {"MiEstac.",
     "$SuQra DE $MiQra $MiNombre $MiQth $MiEquipo\r\n"
     "$SuQra de $MiQra PSE K\r\n",
     "Envia las condiciones de mi estación"},
    {"MyEstac.",
     "$SuQra DE $MiQra\r\n"
     " My NAME IS xxxxxxxx\r\n"
     " My QTH IS xxxxxxxx (SPAIN)\r\n"
     " My RIG IS xxxxxxxx \r\n"
     " My ANTENNA IS xxxxxxxx \r\n"
     "$SuQra de $MiQra PSE K\r\n",
     "Envia las condiciones de mi estación en INGLES. Debera sustituir por sus datos reales"},
    {"TU", "TU $MiQra", "Acuse de recibo"},
    {"Mem 4", "", ""}, {"Mem 5", "", ""}, {"Mem 6", "", ""}, {"Mem 7", "", ""},
    {"Mem 8", "", ""}, {"Mem 9", "", ""}, {"Mem A", "", ""},
};

bool tieneCampoDigital(db::Database &b, const QString &tabla, const QString &campo)
{
    for (const FieldInfo &f : b.fields(tabla))
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString CampoMemoria(const char *familia, int k) { return QStringLiteral("%1%2").arg(QLatin1String(familia)).arg(k); }

std::optional<QString> TablaDigitalExistente(db::Database &b)
{
    if (QString t = b.tableNamed(kTablaDigital); !t.isEmpty())
        return t;
    return std::nullopt;
}

const std::vector<FieldInfo> &CamposConfiguracionDigital()
{
    static const std::vector<FieldInfo> campos = [] {
        std::vector<FieldInfo> c;
        c.push_back(FieldInfo::of(QStringLiteral("NumeroOrden"), FieldType::Long));
        c.push_back(FieldInfo::of(QStringLiteral("PuertoDig"), FieldType::Integer));
        c.push_back(FieldInfo::of(QStringLiteral("DtrDig"), FieldType::YesNo));
        c.push_back(FieldInfo::of(QStringLiteral("RtsDig"), FieldType::YesNo));
        c.push_back(FieldInfo::of(QStringLiteral("Ppm"), FieldType::Integer));
        c.push_back(FieldInfo::of(QStringLiteral("FwDig"), FieldType::YesNo));
        for (int k = 1; k <= kMemoriasBanco; ++k)
            c.push_back(FieldInfo::text(CampoMemoria("Nombre", k), 10, true));
        // Declared 512 in the original layout; the settings window holds the
        // text boxes to 512 characters.
        for (int k = 1; k <= kMemoriasBanco; ++k)
            c.push_back(memoDigital(CampoMemoria("Mem", k)));
        for (int k = 1; k <= kMemoriasBanco; ++k)
            c.push_back(FieldInfo::text(CampoMemoria("Info", k), 100, true));
        c.push_back(FieldInfo::of(QStringLiteral("RepetirDig"), FieldType::YesNo));
        c.push_back(FieldInfo::of(QStringLiteral("SegundosDig"), FieldType::Integer));
        c.push_back(FieldInfo::of(QStringLiteral("NumAbreviadaDig"), FieldType::YesNo));
        return c;
    }();
    return campos;
}

const std::vector<FieldInfo> &CamposSegundoJuego()
{
    static const std::vector<FieldInfo> campos = [] {
        std::vector<FieldInfo> c;
        for (int k = 12; k <= kMemorias; ++k)
            c.push_back(FieldInfo::text(CampoMemoria("Nombre", k), 10, true));
        for (int k = 12; k <= kMemorias; ++k)
            c.push_back(memoDigital(CampoMemoria("Mem", k)));
        for (int k = 12; k <= kMemorias; ++k)
            c.push_back(FieldInfo::text(CampoMemoria("Info", k), 100, true));
        return c;
    }();
    return campos;
}

bool CreaTablaMemoriasDigitales(db::Database &b)
{
    if (TablaDigitalExistente(b))
        return false;
    b.createTable(kTablaDigital, CamposConfiguracionDigital());
    InsertaDatosMemoriasDigitales(b);
    return true;
}

void InsertaDatosMemoriasDigitales(db::Database &b)
{
    db::Recordset rs = b.openTable(TablaDigitalExistente(b).value_or(kTablaDigital));
    if (!rs.eof())
        return;
    rs.addNew();
    rs.setValue(QStringLiteral("NumeroOrden"), 1);
    rs.setValue(QStringLiteral("PuertoDig"), 0);
    rs.setValue(QStringLiteral("DtrDig"), true);
    rs.setValue(QStringLiteral("RtsDig"), false);
    rs.setValue(QStringLiteral("Ppm"), 24);
    rs.setValue(QStringLiteral("FwDig"), true);
    rs.setValue(QStringLiteral("RepetirDig"), false);
    rs.setValue(QStringLiteral("SegundosDig"), 3);
    for (int k = 1; k <= kMemoriasBanco; ++k) {
        const MemoriaPorDefecto &m = kBanco1[k - 1];
        rs.setValue(CampoMemoria("Nombre", k), QString::fromUtf8(m.nombre));
        rs.setValue(CampoMemoria("Mem", k), QString::fromUtf8(m.texto));
        rs.setValue(CampoMemoria("Info", k), QString::fromUtf8(m.info));
    }
    rs.setValue(QStringLiteral("NumAbreviadaDig"), true);
    rs.update();
}

bool SegundoJuegoPresente(db::Database &b)
{
    const auto t = TablaDigitalExistente(b);
    return !t || tieneCampoDigital(b, *t, QStringLiteral("Nombre12"));
}

void CreaSegundoJuegoMemoriasDigitales(db::Database &b)
{
    if (SegundoJuegoPresente(b))
        return;
    const QString t = *TablaDigitalExistente(b);
    for (const FieldInfo &f : CamposSegundoJuego())
        if (!tieneCampoDigital(b, t, f.name))
            b.appendField(t, f);
    db::Recordset rs = b.openTable(t);
    if (rs.eof())
        return;   // nothing to name; the settings window adds the row
    rs.edit();
    for (int k = 12; k <= kMemorias; ++k)
        rs.setValue(CampoMemoria("Nombre", k), QStringLiteral("M%1 Set 2").arg(k - 12));
    rs.update();
}

} // namespace shell
