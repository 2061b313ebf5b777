#include "digital/ConfiguracionDigital.h"

#include "platform/db/Recordset.h"

namespace digital {

using db::FieldInfo;
using db::FieldType;

namespace {

QString nombreCampo(const char *familia, int k) { return QStringLiteral("%1%2").arg(QLatin1String(familia)).arg(k); }

FieldInfo memo(const QString &nombre)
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

std::optional<QString> tablaExistente(db::Database &b)
{
    for (const QString &t : b.tableNames())
        if (t.compare(kTablaDigital, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

bool tieneCampo(db::Database &b, const QString &tabla, const QString &campo)
{
    for (const FieldInfo &f : b.fields(tabla))
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant valor(const db::Recordset &rs, const QString &campo)
{
    return rs.ordinal(campo) < 0 ? QVariant() : rs.value(campo);
}

bool conTexto(const QVariant &v) { return !db::isNull(v) && !v.toString().isEmpty(); }

} // namespace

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
            c.push_back(FieldInfo::text(nombreCampo("Nombre", k), 10, true));
        // Declared 512 in the original layout; the settings window holds the
        // text boxes to 512 characters.
        for (int k = 1; k <= kMemoriasBanco; ++k)
            c.push_back(memo(nombreCampo("Mem", k)));
        for (int k = 1; k <= kMemoriasBanco; ++k)
            c.push_back(FieldInfo::text(nombreCampo("Info", k), 100, true));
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
            c.push_back(FieldInfo::text(nombreCampo("Nombre", k), 10, true));
        for (int k = 12; k <= kMemorias; ++k)
            c.push_back(memo(nombreCampo("Mem", k)));
        for (int k = 12; k <= kMemorias; ++k)
            c.push_back(FieldInfo::text(nombreCampo("Info", k), 100, true));
        return c;
    }();
    return campos;
}

bool CreaTablaMemoriasDigitales(db::Database &b)
{
    if (tablaExistente(b))
        return false;
    b.createTable(kTablaDigital, CamposConfiguracionDigital());
    InsertaDatosMemoriasDigitales(b);
    return true;
}

void InsertaDatosMemoriasDigitales(db::Database &b)
{
    db::Recordset rs = b.openTable(tablaExistente(b).value_or(kTablaDigital));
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
        rs.setValue(nombreCampo("Nombre", k), QString::fromUtf8(m.nombre));
        rs.setValue(nombreCampo("Mem", k), QString::fromUtf8(m.texto));
        rs.setValue(nombreCampo("Info", k), QString::fromUtf8(m.info));
    }
    rs.setValue(QStringLiteral("NumAbreviadaDig"), true);
    rs.update();
}

bool SegundoJuegoPresente(db::Database &b)
{
    const auto t = tablaExistente(b);
    return !t || tieneCampo(b, *t, QStringLiteral("Nombre12"));
}

void CreaSegundoJuegoMemoriasDigitales(db::Database &b)
{
    if (SegundoJuegoPresente(b))
        return;
    const QString t = *tablaExistente(b);
    for (const FieldInfo &f : CamposSegundoJuego())
        if (!tieneCampo(b, t, f.name))
            b.appendField(t, f);
    db::Recordset rs = b.openTable(t);
    if (rs.eof())
        return;   // nothing to name; the settings window adds the row
    rs.edit();
    for (int k = 12; k <= kMemorias; ++k)
        rs.setValue(nombreCampo("Nombre", k), QStringLiteral("M%1 Set 2").arg(k - 12));
    rs.update();
}

std::optional<FilaDigital> LeeFilaDigital(db::Database &b)
{
    const auto t = tablaExistente(b);
    if (!t)
        return std::nullopt;
    db::Recordset rs = b.openTable(*t);
    if (rs.eof())
        return std::nullopt;
    FilaDigital f;
    f.PuertoDig = valor(rs, QStringLiteral("PuertoDig"));
    f.DtrDig = valor(rs, QStringLiteral("DtrDig"));
    f.RtsDig = valor(rs, QStringLiteral("RtsDig"));
    f.RepetirDig = valor(rs, QStringLiteral("RepetirDig"));
    f.SegundosDig = valor(rs, QStringLiteral("SegundosDig"));
    f.NumAbreviadaDig = valor(rs, QStringLiteral("NumAbreviadaDig"));
    for (int k = 1; k <= kMemorias; ++k) {
        f.Nombre[size_t(k - 1)] = valor(rs, nombreCampo("Nombre", k));
        f.Mem[size_t(k - 1)] = valor(rs, nombreCampo("Mem", k));
        f.Info[size_t(k - 1)] = valor(rs, nombreCampo("Info", k));
    }
    return f;
}

void GrabaFilaDigital(db::Database &b, const FilaDigital &f)
{
    const QString t = tablaExistente(b).value_or(kTablaDigital);
    db::Recordset rs = b.openTable(t);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setValue(QStringLiteral("PuertoDig"), f.PuertoDig);
    rs.setValue(QStringLiteral("DtrDig"), f.DtrDig);
    rs.setValue(QStringLiteral("RtsDig"), f.RtsDig);
    rs.setValue(QStringLiteral("RepetirDig"), f.RepetirDig);
    rs.setValue(QStringLiteral("NumAbreviadaDig"), f.NumAbreviadaDig);
    rs.setValue(QStringLiteral("SegundosDig"), f.SegundosDig);
    for (int k = 1; k <= kMemorias; ++k) {
        rs.setValue(nombreCampo("Nombre", k), f.Nombre[size_t(k - 1)], db::Recordset::Overflow::Cut);
        rs.setValue(nombreCampo("Mem", k), f.Mem[size_t(k - 1)]);
        rs.setValue(nombreCampo("Info", k), f.Info[size_t(k - 1)], db::Recordset::Overflow::Cut);
    }
    rs.update();
}

QString PrefijoMemoria(int j)
{
    return j >= kMemoriasBanco ? QStringLiteral("&A ") : QStringLiteral("&%1 ").arg(j - 1);
}

int BotonMemoria(int j) { return j <= 7 ? 27 + j : 33 + j; }

std::optional<AjustesDigitales> CargaAjustesDigitales(const FilaDigital &f, bool banco1)
{
    AjustesDigitales a;
    a.PuertoDigital = f.PuertoDig.toInt();
    a.RtsDigital = f.RtsDig.toBool();
    a.NumeroAbreviado = f.NumAbreviadaDig.toBool();
    a.RepetirDigital = f.RepetirDig.toBool();
    a.segundos = f.SegundosDig.toInt();
    for (int j = 1; j <= kMemoriasBanco; ++j) {
        const size_t k = size_t(banco1 ? j - 1 : j + kMemoriasBanco - 1);
        a.textos[size_t(j - 1)] = banco1 || conTexto(f.Mem[k]) ? f.Mem[k].toString() : QString();
        a.rotulos[size_t(j - 1)] = PrefijoMemoria(j) + (db::isNull(f.Nombre[k]) ? QString() : f.Nombre[k].toString());
    }
    return a;
}

std::optional<AjustesDigitales> CargaAjustesDigitales(db::Database &b, bool banco1)
{
    const std::optional<FilaDigital> f = LeeFilaDigital(b);
    if (!f)
        return std::nullopt;
    return CargaAjustesDigitales(*f, banco1);
}

} // namespace digital
