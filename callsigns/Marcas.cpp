#include "callsigns/Marcas.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace callsigns {

namespace {

const QString kC = QStringLiteral("C");
const QString kT = QStringLiteral("T");

// Writes `valor` into the cell of the current country row when it differs.
void escribeCelda(db::Recordset &dxcc, const QString &campo, const QString &valor)
{
    if (dxcc.text(campo) == valor)
        return;
    dxcc.edit();
    dxcc.setValue(campo, valor);
    dxcc.update();
}

} // namespace

GrupoModo GrupoDeModo(const QString &modo)
{
    if (modo == QStringLiteral("AM") || modo == QStringLiteral("SSB") || modo == QStringLiteral("LSB")
        || modo == QStringLiteral("USB") || modo == QStringLiteral("FM"))
        return GrupoModo::Fonia;
    if (modo == QStringLiteral("CW"))
        return GrupoModo::Cw;
    return GrupoModo::Datos;
}

int PosicionBanda(const QStringList &bandas, const QString &banda)
{
    for (int i = 0; i < bandas.size() && i < 14; ++i)
        if (bandas[i] == banda)
            return i + 1;
    return 0;
}

QString CampoMarca(int posicionBanda, GrupoModo grupo)
{
    static const char *const sufijos[] = {"Cw", "Fonia", "Datos"};
    return QStringLiteral("Banda%1%2").arg(posicionBanda).arg(QLatin1String(sufijos[int(grupo)]));
}

QStringList LeeBandas(db::Database &baseLibro)
{
    QStringList bandas;
    db::Recordset banda = baseLibro.openSnapshot(QStringLiteral("Select * From Banda"));
    if (banda.eof())
        return bandas;
    for (int i = 0; i < 14 && i < banda.fieldCount(); ++i) {
        const QVariant v = banda.value(i);
        bandas << (db::isNull(v) ? QString() : v.toString());
    }
    return bandas;
}

void MarcaBandaModoPais(ContextoPaises &p, const QStringList &bandas, const QString &marca, const QString &banda,
                        const QString &modo, const QString &indicativo)
{
    BuscaPaisIndicativo(p, indicativo);
    if (!AltaPaisDesconocido(p, indicativo))
        return;
    const int n = PosicionBanda(bandas, banda);
    if (n == 0)
        return;
    const QString campo = CampoMarca(n, GrupoDeModo(modo));
    if (p.tablaDxcc.text(campo) == kC)
        return;
    escribeCelda(p.tablaDxcc, campo, marca);
}

void ReevaluaEstadoPais(ContextoPaises &p, const QStringList &bandas, const QString &rutaLibro,
                        const QString &indicativo, const QString &banda, const QString &modo)
{
    BuscaPaisIndicativo(p, indicativo);
    if (!AltaPaisDesconocido(p, indicativo))
        return;
    const int n = PosicionBanda(bandas, banda);
    if (n == 0)
        return;
    const GrupoModo grupo = GrupoDeModo(modo);
    const QString codigo = p.tablaDxcc.text(QStringLiteral("Dxcc"));

    // Band and mode group are told apart here, not in SQL: the database
    // compares text without case, while "usb" is a data mode and not "USB".
    // A QSO stored without a country code (its country was registered in
    // its own commit, or after it) is the country's when its callsign, with
    // its designator, resolves there, as the statistics rebuild counts it.
    bool trabajado = false, confirmado = false, resuelto = false;
    {
        db::Database libro = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
        const auto filas = libro.rows(QStringLiteral("SELECT Banda, Modo, FechaReciboQsl, Dxcc, Indicativo, Barra "
                                                     "FROM LibroGuardia WHERE Dxcc = ? OR Dxcc IS NULL OR TRIM(Dxcc) = ''"),
                                      {codigo});
        const auto texto = [](const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); };
        for (const QVariantList &f : filas) {
            if (PosicionBanda(bandas, texto(f.value(0))) != n || GrupoDeModo(texto(f.value(1))) != grupo)
                continue;
            if (texto(f.value(3)).trimmed().isEmpty()) {
                QString llamada = texto(f.value(4));
                UneIndicativoBarra(llamada, texto(f.value(5)));
                resuelto = true;
                if (CodigoPaisIndicativo(p, llamada).compare(codigo, Qt::CaseInsensitive) != 0)
                    continue;
            }
            trabajado = true;
            if (!db::isNull(f.value(2))) {
                confirmado = true;
                break;
            }
        }
    }
    // The resolutions above moved the shared tables: back on the country.
    if (resuelto) {
        BuscaPaisIndicativo(p, indicativo);
        if (p.tablaDxcc.noMatch())
            return;
    }
    escribeCelda(p.tablaDxcc, CampoMarca(n, grupo), confirmado ? kC : trabajado ? kT : QString(QLatin1String("")));
}

} // namespace callsigns
