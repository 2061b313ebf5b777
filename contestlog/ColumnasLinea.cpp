#include "contestlog/ColumnasLinea.h"

#include <optional>

namespace contestlog {

const char *const kColumnasLinea[22] = {
    "FechaQso",       "HoraQso",           "Banda",           "Modo",
    "Indicativo",     "RsRecibido",        "ZonaRecibida",    "NumeralRecibido",
    "QraLocatorRecibido", "LiteralRecibido", "PuntosRecibidos", "RsEnviado",
    "NumeralEnviado", "QraLocatorEnviado", "LiteralEnviado",  "PuntosEnviados",
    "Multiplicador",  "Duplicado",         "NumeroQso",       "IndicativoPropio",
    "Operador",       "Provincia"};

bool ColumnaVisible(const AjustesConcurso &a, const QString &n)
{
    if (n == QLatin1String("RsRecibido"))
        return !a.CadaCq;
    if (n == QLatin1String("ZonaRecibida"))
        return a.CadaCq;
    if (n.startsWith(QLatin1String("QraLocator")))
        return a.usaLocator();
    if (n.startsWith(QLatin1String("Literal")))
        return !a.usaLocator();
    for (const char *h : {"NumeroQso", "IndicativoPropio", "Operador", "Provincia"})
        if (n == QLatin1String(h))
            return false;
    return true;
}

std::vector<std::pair<const char *, int>> LongitudesLinea(const AjustesConcurso &a,
                                                          const std::function<int(const char *campo)> &tamano)
{
    const int barra = tamano("Barra");
    std::vector<std::pair<const char *, int>> longitudes = {
        {"FechaQso", 10}, {"HoraQso", 5},     {"RsEnviado", 5},      {"RsRecibido", 5},
        // Four figures as designed, room for a serial past 9999 shown whole.
        {"NumeralRecibido", 6}, {"NumeralEnviado", 6},
        {"Indicativo", tamano("Indicativo") + barra}, {"IndicativoPropio", tamano("IndicativoPropio") + barra}};
    for (const char *n : {"Banda", "Modo", "Operador", "Provincia", "LiteralRecibido", "LiteralEnviado", "Duplicado"})
        longitudes.push_back({n, tamano(n)});
    // The scoring writes these: they hold whatever number it gives, five
    // times a distance or a special station's points, as their whole-number
    // columns store it.
    for (const char *n : {"PuntosRecibidos", "PuntosEnviados", "Multiplicador"})
        longitudes.push_back({n, kCifrasNumero});
    if (a.usaLocator()) {
        longitudes.push_back({"QraLocatorRecibido", 6});
        longitudes.push_back({"QraLocatorEnviado", 6});
    }
    return longitudes;
}

std::vector<std::pair<const char *, bool>> BloqueoCeldasLinea(const AjustesConcurso &a, bool modificando,
                                                              bool cerrada)
{
    std::vector<std::pair<const char *, bool>> bloqueo;
    for (const char *n : {"FechaQso", "Banda", "Modo"})
        bloqueo.push_back({n, modificando || cerrada});
    for (const char *n : {"HoraQso", "Indicativo", "RsRecibido", "NumeralRecibido", "RsEnviado"})
        bloqueo.push_back({n, cerrada});
    const std::pair<const char *, int> porAjuste[] = {
        {"NumeralEnviado", contestdefs::pEnviaNumeral},      {"QraLocatorEnviado", contestdefs::pEnviaLocator},
        {"LiteralEnviado", contestdefs::pEnviaLetras},       {"PuntosEnviados", contestdefs::pEnviaPuntos},
        {"QraLocatorRecibido", contestdefs::pRecibeLocator}, {"LiteralRecibido", contestdefs::pRecibeLetras},
        {"PuntosRecibidos", contestdefs::pRecibePuntos},     {"Multiplicador", contestdefs::pUsaMultiplicadores}};
    for (const auto &[n, ajuste] : porAjuste)
        if (a.si(ajuste))
            bloqueo.push_back({n, cerrada});
    return bloqueo;
}

namespace {

bool esNumeral(const QString &columna)
{
    return columna == QLatin1String("NumeralRecibido") || columna == QLatin1String("NumeralEnviado");
}

// The columns of LibroGuardia's whole-number fields.
bool esEntera(const QString &columna)
{
    for (const char *n : {"NumeroQso", "NumeralRecibido", "NumeralEnviado", "PuntosRecibidos", "PuntosEnviados",
                          "Multiplicador"})
        if (columna == QLatin1String(n))
            return true;
    return false;
}

// A whole-number column's value as the record holds it: nothing counts as 0.
std::optional<qint64> valorEntero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

QString TextoEnLinea(const QString &columna, const QString &texto)
{
    if (!esNumeral(columna))
        return texto;
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? FormatoNumeral(n) : texto;
}

QString ColumnaDesdeTarjeta(const QString &columna, const QString &linea, const QString &tarjeta)
{
    if (linea == tarjeta)
        return linea;
    if (esEntera(columna)) {
        const auto enLinea = valorEntero(linea);
        if (enLinea && enLinea == valorEntero(tarjeta))
            return linea;
    }
    return TextoEnLinea(columna, tarjeta);
}

QString NumeralAlSalir(const QString &columna, const QString &texto)
{
    bool ok = false;
    if (columna == QLatin1String("NumeralRecibido")) {
        const qint64 n = (texto.startsWith(QLatin1Char('-')) ? texto.mid(1) : texto).toLongLong(&ok);
        if (ok)
            return FormatoNumeral(n);
    } else if (columna == QLatin1String("NumeralEnviado")) {
        const qint64 n = texto.toLongLong(&ok);
        if (ok)
            return QString::number(qAbs(n));
    }
    return texto;
}

FocoColumna FocoDeColumna(const AjustesConcurso &a, const QString &columna, bool alta)
{
    FocoColumna f;
    const bool recibido = columna == QLatin1String("QraLocatorRecibido");
    const bool letras = columna == QLatin1String("LiteralRecibido");
    f.sinFicha = alta && (recibido || letras);
    f.libera = alta && recibido;
    f.compruebaLocators = (recibido || columna == QLatin1String("QraLocatorEnviado")) && a.usaLocator();
    f.locatorAFicha = recibido;
    f.repeticion = letras && a.nombre() == QLatin1String("WLOTA");
    return f;
}

const std::vector<CopiaLineaTarjeta> &LineaATarjeta()
{
    static const std::vector<CopiaLineaTarjeta> copia = {
        {0, "NumeroQso"},         {2, "FechaQso"},           {3, "HoraQso"},         {4, "Indicativo"},
        {38, "IndicativoPropio"}, {9, "Banda"},              {10, "Modo"},           {11, "RsEnviado"},
        {12, "RsRecibido"},       {18, "LiteralRecibido"},   {20, "NumeralRecibido"}, {21, "LiteralEnviado"},
        {22, "QraLocatorEnviado"}, {23, "NumeralEnviado"},   {24, "PuntosEnviados"}, {25, "PuntosRecibidos"},
        {26, "Multiplicador"},    {27, "Duplicado"}};
    return copia;
}

const std::vector<CopiaTarjetaLinea> &TarjetaALinea()
{
    static const std::vector<CopiaTarjetaLinea> copia = {
        {"NumeroQso", 0},        {"HoraQso", 3},           {"Indicativo", 4},      {"IndicativoPropio", 38},
        {"Provincia", 6},        {"Banda", 9},             {"Modo", 10},           {"RsEnviado", 11},
        {"RsRecibido", 12},      {"LiteralRecibido", 18},  {"QraLocatorRecibido", 19}, {"NumeralRecibido", 20},
        {"LiteralEnviado", 21},  {"QraLocatorEnviado", 22}, {"NumeralEnviado", 23}, {"PuntosEnviados", 24},
        {"PuntosRecibidos", 25}, {"Multiplicador", 26},    {"Duplicado", 27}};
    return copia;
}

LineaPuntuacion LineaParaPuntuar(const LeeColumna &l)
{
    LineaPuntuacion p;
    p.indicativo = l("Indicativo");
    p.banda = l("Banda");
    p.modo = l("Modo");
    p.fecha = l("FechaQso");
    p.hora = l("HoraQso");
    p.literalRecibido = l("LiteralRecibido");
    p.literalEnviado = l("LiteralEnviado");
    p.multiplicador = l("Multiplicador");
    p.puntosRecibidos = l("PuntosRecibidos");
    p.puntosEnviados = l("PuntosEnviados");
    p.qraLocatorRecibido = l("QraLocatorRecibido");
    p.qraLocatorEnviado = l("QraLocatorEnviado");
    p.duplicado = l("Duplicado");
    p.rsRecibido = l("RsRecibido");
    p.rsEnviado = l("RsEnviado");
    return p;
}

TextosLinea LineaPuntuada(const LineaPuntuacion &p)
{
    return {{"LiteralRecibido", p.literalRecibido}, {"Multiplicador", p.multiplicador},
            {"PuntosRecibidos", p.puntosRecibidos}, {"PuntosEnviados", p.puntosEnviados},
            {"RsRecibido", p.rsRecibido},           {"RsEnviado", p.rsEnviado}};
}

LineaValidable LineaParaValidar(const LeeColumna &l)
{
    return {l("FechaQso"),        l("HoraQso"),         l("Indicativo"),         l("Banda"),
            l("Modo"),            l("NumeralEnviado"),  l("QraLocatorEnviado"),  l("LiteralEnviado"),
            l("PuntosEnviados"),  l("NumeralRecibido"), l("QraLocatorRecibido"), l("LiteralRecibido"),
            l("PuntosRecibidos"), l("Multiplicador"),   l("Duplicado")};
}

} // namespace contestlog
