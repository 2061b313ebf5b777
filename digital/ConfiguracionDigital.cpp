/*
 * Carries the digital settings between their database row and the windows. LeeFilaDigital copies
 * the first row into a FilaDigital, GrabaFilaDigital writes such a copy back, and
 * CargaAjustesDigitales picks the eleven memories of one bank and gives each its button caption.
 * An absent table, an empty table and an absent field are ordinary cases on reading: the first two
 * give no row, the last a Null. Memory texts are cleaned here on loading, while writing stores
 * them as they are handed in.
 */
#include "digital/ConfiguracionDigital.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/db/Recordset.h"

namespace digital {

namespace {

// A table that lacks the field has a negative ordinal for it, so the value is Null and the rest of
// the row is still read.
QVariant valor(const db::Recordset &rs, const QString &campo)
{
    return rs.ordinal(campo) < 0 ? QVariant() : rs.value(campo);
}

bool conTexto(const QVariant &v) { return !db::isNull(v) && !v.toString().isEmpty(); }

} // namespace

std::optional<FilaDigital> LeeFilaDigital(db::Database &b)
{
    const auto t = shell::TablaDigitalExistente(b);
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
        f.Nombre[size_t(k - 1)] = valor(rs, shell::CampoMemoria("Nombre", k));
        f.Mem[size_t(k - 1)] = valor(rs, shell::CampoMemoria("Mem", k));
        f.Info[size_t(k - 1)] = valor(rs, shell::CampoMemoria("Info", k));
    }
    return f;
}

void GrabaFilaDigital(db::Database &b, const FilaDigital &f)
{
    const QString t = shell::TablaDigitalExistente(b).value_or(shell::kTablaDigital);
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
        // Nombre and Info are cut to fit the field; Mem below is written without that option.
        rs.setValue(shell::CampoMemoria("Nombre", k), f.Nombre[size_t(k - 1)], db::Recordset::Overflow::Cut);
        rs.setValue(shell::CampoMemoria("Mem", k), f.Mem[size_t(k - 1)]);
        rs.setValue(shell::CampoMemoria("Info", k), f.Info[size_t(k - 1)], db::Recordset::Overflow::Cut);
    }
    rs.update();
}

QString PrefijoMemoria(int j)
{
    return j >= kMemoriasBanco ? QStringLiteral("&A ") : QStringLiteral("&%1 ").arg(j - 1);
}

QString TextoMemoriaTabla(const QString &texto)
{
    // Relies on line breaks arriving here as a bare LF: a CR LF left in place would become CR CR
    // LF.
    return caracteres::SoloImprimibleEnLineas(texto).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Memory 7 gives 34 and memory 8 gives 41, skipping 35 .. 40, which are other panel buttons.
int BotonMemoria(int j) { return j <= 7 ? 27 + j : 33 + j; }

std::optional<AjustesDigitales> CargaAjustesDigitales(const FilaDigital &f, bool banco1)
{
    AjustesDigitales a;
    // A Null converts to 0 or false, so an unset field gives the same value as the defaults of
    // AjustesDigitales.
    a.PuertoDigital = f.PuertoDig.toInt();
    a.RtsDigital = f.RtsDig.toBool();
    a.NumeroAbreviado = f.NumAbreviadaDig.toBool();
    a.RepetirDigital = f.RepetirDig.toBool();
    a.segundos = f.SegundosDig.toInt();
    for (int j = 1; j <= kMemoriasBanco; ++j) {
        // Bank 1 takes indices 0 .. 10. In bank 2, j = 1 gives 11 (memory 12) and j = 11 gives 21
        // (memory 22).
        const size_t k = size_t(banco1 ? j - 1 : j + kMemoriasBanco - 1);
        a.textos[size_t(j - 1)] = banco1 || conTexto(f.Mem[k]) ? TextoMemoriaTabla(f.Mem[k].toString()) : QString();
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
