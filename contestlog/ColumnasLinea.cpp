#include "contestlog/ColumnasLinea.h"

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
