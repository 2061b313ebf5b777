#include "callsigns/Locator.h"

#include "callsigns/DialogosPaises.h"

#include <cmath>

namespace callsigns {

namespace {

constexpr double kPi = 3.141592;            // the program's value, part of every result
constexpr float kK = float(kPi / 180.0);    // degrees to radians, single precision
constexpr float kCasiCero = 0.00000001f;    // stands in for a zero divisor

int codigo(const QString &s, int i) { return s[i].unicode(); }

// Whole part: the largest integer not above the value.
float entero(float v) { return std::floor(v); }

} // namespace

bool LocatorACoordenadas(const QString &locatorDado, float &longitud, float &latitud)
{
    QString locator = locatorDado;
    if (locator.size() < 6)
        locator += QStringLiteral("LL");
    if (locator.size() != 6)
        return false;
    const int a = codigo(locator, 0) - 65, f = codigo(locator, 1) - 65;
    const int b = codigo(locator, 2) - 48, g = codigo(locator, 3) - 48;
    const int d = codigo(locator, 4) - 65, l = codigo(locator, 5) - 65;
    if (a < 0 || a > 17)
        return false;
    longitud = float(a * 1200);
    if (b < 0 || b > 9)
        return false;
    longitud = longitud + float(b * 120);
    if (d < 0 || d > 23)
        return false;
    longitud = (longitud + float(d * 5) - 10800.0f) * 60.0f + 150.0f;
    if (f < 0 || f > 17)
        return false;
    latitud = float(f * 600);
    if (g < 0 || g > 9)
        return false;
    latitud = latitud + float(g * 60);
    if (l < 0 || l > 23)
        return false;
    latitud = (latitud + float(l) * 2.5f - 5400.0f) * 60.0f + 75.0f;
    return true;
}

void CalculaLocator(QString &locator, float longitud, float latitud)
{
    // A position off the globe (a coordinate from a file or a box that no
    // range check has seen) has no square; its letters would not be
    // letters, and beyond the integers' range not even numbers.
    locator.clear();
    if (!(std::fabs(longitud) <= 180.0f * 3600.0f) || !(std::fabs(latitud) <= 90.0f * 3600.0f))
        return;
    float x = longitud / 60.0f + 10800.0f;
    const float campoX = entero(x / 1200.0f);
    x = x - campoX * 1200.0f;
    const float cuadroX = entero(x / 120.0f);
    x = x - cuadroX * 120.0f;
    const float subX = entero(x / 5.0f);

    float y = latitud / 60.0f + 5400.0f;
    const float campoY = entero(y / 600.0f);
    y = y - campoY * 600.0f;
    const float cuadroY = entero(y / 60.0f);
    y = (y - cuadroY * 60.0f) * 10.0f;
    const float subY = entero(y / 25.0f);

    locator += QChar(char16_t(int(campoX) + 65));
    locator += QChar(char16_t(int(campoY) + 65));
    locator += QChar(char16_t(int(cuadroX) + 48));
    locator += QChar(char16_t(int(cuadroY) + 48));
    locator += QChar(char16_t(int(subX) + 65));
    locator += QChar(char16_t(int(subY) + 65));
}

QString CalculaLocator(float longitud, float latitud)
{
    QString l;
    CalculaLocator(l, longitud, latitud);
    return l;
}

void CalculaDistanciaRumbo(float lon1, float lat1, float lon2, float lat2, float &distancia, float &rumbo)
{
    const float dLat = (lat1 - lat2) / 3600.0f;
    const float dLon = (lon1 - lon2) / 3600.0f;
    // The side of the bearing is that of the shorter way round: a difference
    // beyond half a turn crosses the 180 degree meridian. The distance keeps
    // the difference as it is.
    const float lado = dLon > 180.0f ? dLon - 360.0f : dLon < -180.0f ? dLon + 360.0f : dLon;

    const float col1 = (90.0f - lat1 / 3600.0f) * kK;
    const float col2 = (90.0f - lat2 / 3600.0f) * kK;
    const float s1 = float(std::cos(double(col1)));
    const float s2 = float(std::cos(double(col2)));
    const float c1 = float(std::sin(double(col1)));
    const float c2 = float(std::sin(double(col2)));

    const float u = float(double(c1 * c2) * std::cos(std::fabs(double(dLon * kK))) + double(s1 * s2));
    const float s = float(std::sqrt(std::fabs(double(1.0f - u * u))));

    // A quarter circle apart u is 0 and the arctangent is that of an infinite
    // quotient: 90 degrees.
    const double angulo = u == 0.0f ? 90.0 : std::atan(double(s / u)) * (180.0 / kPi);
    float km = float(std::floor(angulo * 111.2));
    if (km < 0)
        km += 20000.0f;
    distancia = km;

    // At a pole every meridian meets, so the longitude difference says
    // nothing there: the way to or from a pole runs along the meridian, due
    // north or due south as the latitudes say.
    constexpr float kPolo = 90.0f * 3600.0f;
    const bool enPolo = std::fabs(lat1) >= kPolo || std::fabs(lat2) >= kPolo;

    float r = 0;
    if (lado == 0.0f || enPolo) {
        r = dLat == 0.0f ? 0.0f : (dLat < 0 ? 360.0f : 180.0f);
    } else {
        const float m = c1 * s;
        const float C = (s2 - s1 * u) / (m == 0.0f ? kCasiCero : m);
        const float divisor = C == 0.0f ? kCasiCero : C;
        const float w = float(std::atan(double(float(std::sqrt(std::fabs(double(1.0f - C * C)))) / divisor))
                              * (180.0 / kPi));
        // w is the bearing folded into -90..90: the cosine C tells the half
        // it came from, north of the east-west line when C is positive. The
        // sign of w cannot tell it where the sine is 0 (C is 1 or -1, as
        // beside a pole): w is then a zero of either sign.
        const bool norte = divisor > 0;
        if (lado < 0)
            r = norte ? w : w + 180.0f;
        else
            r = norte ? 360.0f - w : 180.0f - w;
    }
    if (r == 0.0f)
        r = 360.0f;
    rumbo = r;
}

int RumboRedondeado(float rumbo)
{
    const double r = double(rumbo);
    const double abajo = std::floor(r);
    const double resto = r - abajo;
    if (resto != 0.5)
        return int(resto < 0.5 ? abajo : abajo + 1);
    return int(std::fmod(abajo, 2.0) == 0 ? abajo : abajo + 1);
}

bool CalculaKmLocators(const QString &enviado, const QString &recibido, float &km, int &caja, Avisos &avisos)
{
    if (enviado.isEmpty()) {
        km = 0;
        return true;
    }
    float lonE = 0, latE = 0, lonR = 0, latR = 0;
    if (!LocatorACoordenadas(enviado, lonE, latE)) {
        avisos.aviso(QStringLiteral("ERROR en QRA LOCATOR ENVIADO"), QStringLiteral("VERIFICAR QRA LOCATOR"),
                     TipoAviso::Error);
        caja = 22;
        return false;
    }
    if (recibido.isEmpty()) {
        km = 0;
        return true;
    }
    if (!LocatorACoordenadas(recibido, lonR, latR)) {
        avisos.aviso(QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"), QStringLiteral("VERIFICAR QRA LOCATOR"),
                     TipoAviso::Error);
        caja = 19;
        return false;
    }
    float rumbo = 0;
    CalculaDistanciaRumbo(lonR, latR, lonE, latE, km, rumbo);
    return true;
}

} // namespace callsigns
