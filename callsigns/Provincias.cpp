#include "callsigns/Provincias.h"

namespace callsigns {

namespace {

const Provincia kProvincias[52] = {
    {"-ALAVA-ARABA-", "IN82PU"},
    {"-ALBACETE-", "IM98BX"},
    {"-ALICANTE-ALACANT-", "IM98SI"},
    {"-ALMERIA-", "IM86SU"},
    {"-AVILA-", "IN70PP"},
    {"-BADAJOZ-", "IM68MU"},
    {"-BALEARES-", "JM19HN"},
    {"-BARCELONA-", "JN11CJ"},
    {"-BURGOS-", "IN82DI"},
    {"-CACERES-", "IM69TL"},
    {"-CADIZ-", "IM66UM"},
    {"-CASTELLON-CASTELLO-", "IM99XX"},
    {"-CIUDAD REAL-", "IM88AX"},
    {"-CORDOBA-", "IM77OV"},
    {"-LA CORUÑA-A CORUÑA-", "IN53TI"},
    {"-CUENCA-", "IN80WB"},
    {"-GERONA-GIRONA-", "JN11JX"},
    {"-GRANADA-", "IM87EE"},
    {"-GUADALAJARA-", "IN80KP"},
    {"-GUIPUZCOA-GUIPUZKOA-", "IN93AH"},
    {"-HUELVA-", "IM67MG"},
    {"-HUESCA-", "IN92TD"},
    {"-JAEN-", "IM87CS"},
    {"-LEON-", "IN72FO"},
    {"-LERIDA-LLEIDA-", "JN01HO"},
    {"-LOGROÑO-LA RIOJA-", "IN82SL"},
    {"-LUGO-", "IN63FA"},
    {"-MADRID-", "IN80DK"},
    {"-MALAGA-", "IM76SR"},
    {"-MURCIA-", "IM97KX"},
    {"-NAVARRA-", "IN92ET"},
    {"-ORENSE-OURENSE-", "IN62BI"},
    {"-OVIEDO-ASTURIAS-", "IN73BI"},
    {"-PALENCIA-", "IN72RA"},
    {"-LAS PALMAS-", "IL28GD"},
    {"-PONTEVEDRA-", "IN52QK"},
    {"-SALAMANCA-", "IN70EX"},
    {"-SANTA CRUZ DE TENERIFE-TENERIFE-", "IL18UL"},
    {"-SANTANDER-CANTABRIA-", "IN83CL"},
    {"-SEGOVIA-", "IN70WW"},
    {"-SEVILLA-", "IM77AJ"},
    {"-SORIA-", "IN81SS"},
    {"-TARRAGONA-", "JN01PC"},
    {"-TERUEL-", "IN90KI"},
    {"-TOLEDO-", "IM79XU"},
    {"-VALENCIA-", "IM99TL"},
    {"-VALLADOLID-", "IN71PP"},
    {"-VIZCAYA-BIZKAIA-", "IN83MG"},
    {"-ZAMORA-", "IN71DM"},
    {"-ZARAGOZA-", "IN91NP"},
    {"-CEUTA-", "IM75IV"},
    {"-MELILLA-", "IM85MH"},
};

int indice(const QString &nombre)
{
    // "*-" + name + "-*" as a literal: a name holding "*" or "?" is a name,
    // not a pattern, and an empty name is no province.
    const QString buscado = QLatin1Char('-') + nombre + QLatin1Char('-');
    for (int i = 0; i < 52; ++i)
        if (QString::fromUtf8(kProvincias[i].nombres).contains(buscado, Qt::CaseSensitive))
            return i + 1;
    return 0;
}

} // namespace

const Provincia &DatosProvincia(int codigo) { return kProvincias[codigo - 1]; }

QString CodigoProvincia(const QString &nombre)
{
    const int i = indice(nombre);
    return i ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString();
}

QString DatoProvincia(const QString &nombre)
{
    const int i = indice(nombre);
    return i ? QString::fromLatin1(kProvincias[i - 1].locator) : QString();
}

} // namespace callsigns
