#include "contestlists/ReglasListas.h"

#include "platform/db/Database.h"

namespace contestlists {

namespace {
const QString kAst = QStringLiteral("*");
bool ast(const QString &s) { return s == QLatin1String("*"); }
const QString kTituloEsp = QStringLiteral("VERIFICAR ESTACIONES ESPECIALES");
} // namespace

const QStringList &SemillaProvincias()
{
    static const QStringList s{
        "AV", "BU", "C",  "LE", "LO", "LU", "O",  "OU", "P",  "PO", "S",  "SA", "SG", "SO", "VA", "ZA", "BI", "HU",
        "NA", "SS", "TE", "VI", "Z",  "B",  "GI", "L",  "T",  "BA", "CC", "CR", "CU", "GU", "M",  "TO", "A",  "AB",
        "CS", "MU", "V",  "IB", "AL", "CA", "CO", "GR", "H",  "J",  "MA", "SE", "GC", "TF", "CE", "ML"};
    return s;
}

const QStringList &SemillaDistritos()
{
    static const QStringList s{"EA1", "EA2", "EA3", "EA4", "EA5", "EA6", "EA7", "EA8", "EA9"};
    return s;
}

void VerLongitudTipoCampo(db::Database &base, const QString &tabla, const QString &campo, int &longitud)
{
    const auto f = base.field(tabla, campo);
    if (!f)
        return;
    switch (f->type) {
    case db::FieldType::Integer: longitud = 5; break;
    case db::FieldType::YesNo: longitud = 2; break;
    case db::FieldType::Long:
    case db::FieldType::Double: longitud = 11; break;
    case db::FieldType::Date: longitud = 10; break;
    case db::FieldType::Text: longitud = f->size; break;
    default: break;
    }
}

void SalidaCeldaEspecial(FilaEspecial &f, int columna, bool editando)
{
    switch (columna) {
    case cPuntos:
        if (!f[cPuntos].isEmpty())
            f[cPuntosRef] = kAst;
        return;
    case cPuntosRef:
        if (f[cPuntosRef].isEmpty())
            f[cPuntosRef] = kAst;
        if (!ast(f[cPuntosRef])) {
            f[cPuntos].clear();
            f[cEstacion] = f[cProvincia] = kAst;
        }
        return;
    default: break;
    }
    if (!editando)
        return;
    QString &c = f[size_t(columna)];
    if (c.isEmpty())
        c = kAst;
    if (ast(c))
        return;
    switch (columna) {
    case cEstacion: f[cPrefijo] = f[cDistrito] = f[cProvincia] = f[cPuntosRef] = kAst; break;
    case cPrefijo: f[cEstacion] = kAst; break;
    case cDistrito: f[cEstacion] = f[cProvincia] = kAst; break;
    case cProvincia: f[cEstacion] = f[cDistrito] = f[cPuntosRef] = kAst; break;
    default: break;
    }
}

void NormalizaFilaEspecial(FilaEspecial &f)
{
    if (!ast(f[cEstacion]))
        f[cPrefijo] = f[cDistrito] = f[cProvincia] = f[cPuntosRef] = kAst;
    if (!ast(f[cDistrito]))
        f[cProvincia] = kAst;
    if (!ast(f[cPuntosRef])) {
        f[cPuntos].clear();
        f[cEstacion] = f[cProvincia] = kAst;
    }
}

bool PuntosValidos(const QString &t)
{
    if (t.isEmpty() || t.size() > 2)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return t.toInt() > 0;
}

std::optional<Rechazo> VerificaEspecial(const FilaEspecial &f, const std::vector<BandaConcurso> &bandas)
{
    if (ast(f[cEstacion]) && ast(f[cPrefijo]) && ast(f[cDistrito]) && ast(f[cProvincia]) && ast(f[cBanda]) &&
        ast(f[cPuntosRef]))
        return Rechazo{QStringLiteral("La configuración no es correcta "), kTituloEsp, cEstacion};
    if (!ast(f[cBanda])) {
        bool permitida = false;
        for (const BandaConcurso &b : bandas)
            if (b.permitida && b.rotulo == f[cBanda])
                permitida = true;
        if (!permitida)
            return Rechazo{QStringLiteral("Banda no permitida o no existente"), QStringLiteral("ERROR EN BANDA"),
                           cBanda};
    }
    if (ast(f[cPuntosRef]) && f[cPuntos].isEmpty())
        return Rechazo{QStringLiteral("Faltan los puntos"), kTituloEsp, cPuntos};
    if (!f[cPuntos].isEmpty() && !PuntosValidos(f[cPuntos]))
        return Rechazo{QStringLiteral("El valor de los puntos debe ser númerico y mayor de 0"), kTituloEsp, cPuntos};
    if (!ast(f[cPuntosRef]) && !PuntosValidos(f[cPuntosRef]))
        return Rechazo{QStringLiteral("El valor de los puntos por referencia debe ser númerico y mayor de 0"),
                       kTituloEsp, cPuntosRef};
    return std::nullopt;
}

bool ElementoNoRegistrado(const QString &codigo, const QStringList &lista, int cuantos, int propio)
{
    for (int i = 0; i < cuantos && i < lista.size(); ++i)
        if (i != propio && lista.at(i) == codigo)
            return false;
    return true;
}

} // namespace contestlists
