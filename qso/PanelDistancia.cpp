#include "qso/PanelDistancia.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/CoordenadasPais.h"
#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"

#include "platform/db/Database.h"

#include <cmath>

namespace qso {

namespace {

bool hayPais(callsigns::ContextoPaises &p)
{
    return p.abierto() && p.tablaDxcc.isOpen() && !p.tablaDxcc.noMatch() && !p.tablaDxcc.eof() &&
           !p.tablaDxcc.bof();
}

QString enteroTexto(double v)
{
    return QString::number(qint64(v));
}

} // namespace

DatosPanelPais LeePanelPais(callsigns::ContextoPaises &paises, float longitudOrigen, float latitudOrigen)
{
    DatosPanelPais d;
    if (!hayPais(paises))
        return d;
    const db::Recordset &dx = paises.tablaDxcc;
    d.encontrado = true;
    d.prefijo = dx.text(QStringLiteral("Dxcc"));
    d.pais = dx.text(QStringLiteral("Pais"));
    const bool region = paises.tablaRegionesAbierta && paises.tablaRegiones.isOpen() &&
                        !paises.tablaRegiones.eof() && !paises.tablaRegiones.bof();
    const db::Recordset &fuente = region ? paises.tablaRegiones : dx;
    if (region)
        d.area = paises.tablaRegiones.text(QStringLiteral("Region"));
    d.latitud = fuente.text(QStringLiteral("Latitud"));
    d.longitud = fuente.text(QStringLiteral("Longitud"));
    d.continente = fuente.text(QStringLiteral("Continente"));
    d.waz = fuente.text(QStringLiteral("Waz"));
    d.itu = fuente.text(QStringLiteral("Itu"));
    const std::optional<callsigns::Posicion> lugar = callsigns::PosicionDeCoordenadas(d.latitud, d.longitud);
    if (!lugar)
        return d;
    float km = 0, rumbo = 0;
    callsigns::CalculaDistanciaRumbo(longitudOrigen, latitudOrigen, lugar->longitud, lugar->latitud, km, rumbo);
    d.distancia = enteroTexto(std::floor(km));
    d.rumbo = QString::number(callsigns::RumboRedondeado(rumbo));
    return d;
}

int ValorBrujula(int rumbo)
{
    return rumbo + 90 <= 360 ? rumbo + 90 : rumbo - 270;
}

DistanciaMostrada EligeDistancia(float longitudOrigen, float latitudOrigen, const QString &locator,
                                 const QString &designador, const QString &distanciaPais,
                                 const QString &rumboPais)
{
    DistanciaMostrada m;
    int brujula = rumboPais.trimmed().isEmpty() ? 0 : rumboPais.trimmed().toInt();
    m.titulo = QStringLiteral("PAIS A");
    float lon = 0, lat = 0;
    if (locator.trimmed().isEmpty() || !designador.isEmpty() || !callsigns::LocatorACoordenadas(locator, lon, lat)) {
        m.km = distanciaPais;
        m.rumbo = rumboPais;
    } else {
        m.titulo = QStringLiteral("ESTACIÓN A");
        float km = 0, rumbo = 0;
        callsigns::CalculaDistanciaRumbo(longitudOrigen, latitudOrigen, lon, lat, km, rumbo);
        m.km = enteroTexto(km);
        brujula = int(std::floor(rumbo));
        m.rumbo = QString::number(brujula);
    }
    m.brujula = ValorBrujula(brujula);
    return m;
}

DestinoQso EligeDestinoQso(const EntradaDistanciaQso &e)
{
    DestinoQso d;
    d.designador = e.designador;
    if (!e.provinciaFicha.isEmpty()) {
        const QString capital = callsigns::DatoProvincia(e.provinciaFicha);
        if (!capital.isEmpty())
            d.locator = capital;
    }
    if (!e.locatorFicha.isEmpty())
        d.locator = e.locatorFicha;
    if (e.provinciaQso != e.provinciaFicha && !e.provinciaQso.isEmpty()) {
        d.designador.clear();
        const QString capital = callsigns::DatoProvincia(e.provinciaQso);
        if (!capital.isEmpty())
            d.locator = capital;
    }
    if (!e.locatorRecibido.isEmpty()) {
        d.designador.clear();
        d.locator = e.locatorRecibido;
    }
    return d;
}

bool OrigenQso(const QString &locatorEnviado, float longitudPropia, float latitudPropia, float &longitudOrigen,
               float &latitudOrigen)
{
    longitudOrigen = longitudPropia;
    latitudOrigen = latitudPropia;
    if (locatorEnviado.isEmpty())
        return false;
    float lon = 0, lat = 0;
    if (!callsigns::LocatorACoordenadas(locatorEnviado, lon, lat))
        return false;
    longitudOrigen = lon;
    latitudOrigen = lat;
    return true;
}

void OrigenQsoLista(const QString &rutaLibro, const QString &numeroQso, float longitudPropia, float latitudPropia,
                    float &longitudOrigen, float &latitudOrigen)
{
    longitudOrigen = longitudPropia;
    latitudOrigen = latitudPropia;
    bool ok = false;
    const qint64 numero = numeroQso.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    db::Database base = db::Database::open(rutaLibro, db::OpenMode::ReadOnly);
    const QVariant locator = base.scalar(
        QStringLiteral("SELECT QraLocatorEnviado FROM LibroGuardia WHERE NumeroQso = ?"), {numero});
    OrigenQso(locator.toString(), longitudPropia, latitudPropia, longitudOrigen, latitudOrigen);
}

} // namespace qso
