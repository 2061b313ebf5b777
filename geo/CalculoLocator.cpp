#include "geo/CalculoLocator.h"

#include "callsigns/AltaPais.h"
#include "callsigns/Locator.h"

#include <cmath>

namespace geo {

namespace {

// A number from 0 to `maximo`, both included ("+5" counts as 5).
bool numeroEntre(const QString &texto, double maximo, double &valor)
{
    return callsigns::LeeGrados(texto, valor) && valor >= 0 && valor <= maximo;
}

const QString kGradosMinutos = QStringLiteral("VERIFICAR GRADOS + MINUTOS");

} // namespace

std::optional<FalloLocator> VerificaPosicion(const PosicionTecleada &p, float &longitud, float &latitud)
{
    double gLg = 0, mLg = 0, sLg = 0, gLt = 0, mLt = 0, sLt = 0;
    if (!numeroEntre(p.gradosLg, 180, gLg))
        return FalloLocator{CajaLocator::GradosLg, 1, {}, {}};
    if (!numeroEntre(p.minutosLg, 60, mLg))
        return FalloLocator{CajaLocator::MinutosLg, 1, {}, {}};
    if (!numeroEntre(p.segundosLg, 60, sLg))
        return FalloLocator{CajaLocator::SegundosLg, 1, {}, {}};
    if (gLg * 60 + mLg + sLg / 60 > 10800)
        return FalloLocator{CajaLocator::GradosLg, 1, QStringLiteral("Rebasados los 180 Grados de Longitud"), kGradosMinutos};
    if (p.direccionWE != QLatin1String("O") && p.direccionWE != QLatin1String("E"))
        return FalloLocator{CajaLocator::DireccionWE, 2, QStringLiteral("Solo se Admiten los valores: O(este) ó E(ste)"),
                            QStringLiteral("VERIFICAR OESTE O ESTE")};
    if (!numeroEntre(p.gradosLt, 90, gLt))
        return FalloLocator{CajaLocator::GradosLt, 1, {}, {}};
    if (!numeroEntre(p.minutosLt, 60, mLt))
        return FalloLocator{CajaLocator::MinutosLt, 1, {}, {}};
    if (!numeroEntre(p.segundosLt, 60, sLt))
        return FalloLocator{CajaLocator::SegundosLt, 1, {}, {}};
    if (gLt * 60 + mLt + sLt / 60 > 5400)
        return FalloLocator{CajaLocator::GradosLt, 1, QStringLiteral("Rebasados los 90 Grados de Latitud"), kGradosMinutos};
    if (p.direccionNS != QLatin1String("S") && p.direccionNS != QLatin1String("N"))
        return FalloLocator{CajaLocator::DireccionNS, 1, QStringLiteral("Solo se Admiten los valores: N(orte) ó S(ur)"),
                            QStringLiteral("VERIFICAR NORTE O SUR")};
    const float signoLg = p.direccionWE == QLatin1String("O") ? -1.0f : 1.0f;
    const float signoLt = p.direccionNS == QLatin1String("S") ? -1.0f : 1.0f;
    longitud = signoLg * (float(gLg) * 3600.0f + float(mLg) * 60.0f + float(sLg));
    latitud = signoLt * (float(gLt) * 3600.0f + float(mLt) * 60.0f + float(sLt));
    return std::nullopt;
}

CoordenadaMostrada MuestraCoordenada(float v, bool esLongitud)
{
    CoordenadaMostrada m;
    m.letra = v >= 0 ? (esLongitud ? QStringLiteral("E") : QStringLiteral("N"))
                     : (esLongitud ? QStringLiteral("O") : QStringLiteral("S"));
    const double a = std::fabs(double(v));
    const double grados = std::trunc(a / 3600);
    const double r = std::nearbyint(a - grados * 3600);   // a half goes to the even second
    const double minutos = std::trunc(r / 60);
    m.grados = QString::number(qint64(grados));
    m.minutos = QString::number(qint64(minutos));
    m.segundos = QString::number(qint64(r - minutos * 60));
    return m;
}

int RumboMostrado(float rumbo)
{
    return callsigns::RumboRedondeado(rumbo);
}

int ValorBrujula(int rumbo)
{
    return rumbo + 90 > 360 ? rumbo - 270 : rumbo + 90;
}

int CalculaDistancia(const QString &locator1, const QString &locator2, ResultadoDistancia &r)
{
    if (!callsigns::LocatorACoordenadas(locator1, r.longitud1, r.latitud1))
        return 1;
    if (!callsigns::LocatorACoordenadas(locator2, r.longitud2, r.latitud2))
        return 2;
    float km = 0, rumbo = 0;
    callsigns::CalculaDistanciaRumbo(r.longitud1, r.latitud1, r.longitud2, r.latitud2, km, rumbo);
    r.km = QString::number(qint64(std::trunc(double(km))));
    r.rumbo = RumboMostrado(rumbo);
    r.brujula = ValorBrujula(r.rumbo);
    return 0;
}

} // namespace geo
