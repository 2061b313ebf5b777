#include "ownstation/PanelPais.h"

#include "ownstation/CamposEstacion.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/CoordenadasPais.h"
#include "callsigns/Locator.h"

#include <cmath>
#include <tuple>

namespace ownstation {

namespace {

bool hayPais(callsigns::ContextoPaises &p)
{
    return p.abierto() && p.tablaDxcc.isOpen() && !p.tablaDxcc.noMatch() && !p.tablaDxcc.eof() &&
           !p.tablaDxcc.bof();
}

} // namespace

DatosPais LeeDatosPais(callsigns::ContextoPaises &paises, const QString &locatorPropio)
{
    DatosPais d;
    if (!hayPais(paises))
        return d;
    const db::Recordset &dx = paises.tablaDxcc;
    d.encontrado = true;
    d.prefijo = dx.text(QStringLiteral("Dxcc"));
    d.pais = dx.text(QStringLiteral("Pais"));
    const bool region = paises.tablaRegionesAbierta && paises.tablaRegiones.isOpen() && !paises.tablaRegiones.eof() &&
                        !paises.tablaRegiones.bof();
    const db::Recordset &fuente = region ? paises.tablaRegiones : dx;
    d.area = region ? paises.tablaRegiones.text(QStringLiteral("Region")) : QString();
    d.latitud = fuente.text(QStringLiteral("Latitud"));
    d.longitud = fuente.text(QStringLiteral("Longitud"));
    d.continente = fuente.text(QStringLiteral("Continente"));
    d.waz = fuente.text(QStringLiteral("Waz"));
    d.itu = fuente.text(QStringLiteral("Itu"));
    std::tie(d.distancia, d.rumbo) = DistanciaRumboPais(d.latitud, d.longitud, locatorPropio);
    return d;
}

std::pair<QString, QString> DistanciaRumboPais(const QString &latitud, const QString &longitud,
                                               const QString &locatorPropio)
{
    const std::optional<callsigns::Posicion> lugar = callsigns::PosicionDeCoordenadas(latitud, longitud);
    float longitudPropia = 0, latitudPropia = 0;
    if (!lugar || !callsigns::LocatorACoordenadas(locatorPropio, longitudPropia, latitudPropia))
        return {};
    float km = 0, rumbo = 0;
    callsigns::CalculaDistanciaRumbo(longitudPropia, latitudPropia, lugar->longitud, lugar->latitud, km, rumbo);
    return {QString::number(qRound(km)), QString::number(callsigns::RumboRedondeado(rumbo))};
}

void CopiaPaisACampos(callsigns::ContextoPaises &paises, const QString &indicativo, QStringList &campos)
{
    const bool sinIndicativo = indicativo.trimmed().isEmpty();
    if (!sinIndicativo && !hayPais(paises))
        return;
    while (campos.size() < kCamposEstacion)
        campos.append(QString());
    const std::pair<int, const char *> mapa[] = {
        {cPais, "Pais"}, {cContinente, "Continente"}, {cWaz, "Waz"}, {cItu, "Itu"}, {cDxcc, "Dxcc"}};
    for (const auto &[caja, campo] : mapa) {
        if (sinIndicativo) {
            campos[caja].clear();
            continue;
        }
        const QString v = paises.tablaDxcc.text(QLatin1String(campo));
        if (!v.isEmpty())
            campos[caja] = v;
    }
}

} // namespace ownstation
