#include "callsigns/CoordenadasPais.h"
#include "callsigns/DialogosPaises.h"
#include "callsigns/Locator.h"
#include "callsigns/tests/RumboReferencia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace callsigns;

namespace {

struct AvisosAnotados : Avisos {
    std::vector<std::pair<QString, QString>> vistos;
    void aviso(const QString &t, const QString &titulo, TipoAviso) override { vistos.push_back({t, titulo}); }
};

constexpr float kGrado = 3600.0f;

} // namespace

TEST(LocatorACoordenadas, CentrosDeSubcuadro)
{
    struct Caso {
        const char *locator;
        float lon, lat;
    } casos[] = {
        {"AA00AA", -180 * kGrado + 150, -90 * kGrado + 75},
        {"RR99XX", 180 * kGrado - 150, 90 * kGrado - 75},
        {"JJ00", 3450, 1725},
        {"JJ00LL", 3450, 1725},
        {"JJ00AA", 150, 75},
    };
    for (const Caso &c : casos) {
        float lon = 0, lat = 0;
        ASSERT_TRUE(LocatorACoordenadas(QString::fromLatin1(c.locator), lon, lat)) << c.locator;
        EXPECT_EQ(lon, c.lon) << c.locator;
        EXPECT_EQ(lat, c.lat) << c.locator;
    }
}

TEST(LocatorACoordenadas, Invalidos)
{
    for (const char *t : {"JJ00A", "JJ0", "JJ00AAA", "jj00aa", "JJ00aA", "SJ00AA", "JS00AA", "JJ00YA", "JJ00AY",
                          "JJA0AA", "      ", ""}) {
        float lon = -1, lat = -1;
        EXPECT_FALSE(LocatorACoordenadas(QString::fromLatin1(t), lon, lat)) << t;
    }
}

TEST(LocatorACoordenadas, ValoresParcialesAlFallar)
{
    // A bad latitude square digit leaves the full longitude and f x 600 minutes.
    float lon = -1, lat = -1;
    EXPECT_FALSE(LocatorACoordenadas(QStringLiteral("JJ0XAA"), lon, lat));
    EXPECT_EQ(lon, 150.0f);
    EXPECT_EQ(lat, 9 * 600.0f);
    // A wrong length touches nothing.
    lon = lat = -1;
    EXPECT_FALSE(LocatorACoordenadas(QStringLiteral("JJ00A"), lon, lat));
    EXPECT_EQ(lon, -1.0f);
    EXPECT_EQ(lat, -1.0f);
}

TEST(CalculaLocator, IdaYVueltaYBordes)
{
    EXPECT_EQ(CalculaLocator(0, 0), QStringLiteral("JJ00AA"));
    EXPECT_EQ(CalculaLocator(3450, 1725), QStringLiteral("JJ00LL"));
    EXPECT_EQ(CalculaLocator(180 * kGrado, 0).at(0), QLatin1Char('S'));
    EXPECT_EQ(CalculaLocator(0, 90 * kGrado).at(1), QLatin1Char('S'));
    for (const char *t : {"IN80DK", "JN11CJ", "IL18UL", "AA00AA", "RR99XX", "FN31PR", "QF56OD"}) {
        float lon = 0, lat = 0;
        ASSERT_TRUE(LocatorACoordenadas(QString::fromLatin1(t), lon, lat));
        EXPECT_EQ(CalculaLocator(lon, lat), QString::fromLatin1(t));
    }
}

// Coordinates from a callbook file or a box are not range-checked before
// they get here; a number far off the globe used to go through an integer
// conversion it does not fit.
TEST(CalculaLocator, FueraDelGloboNoTieneCuadro)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> casos[] = {
        {1e20f, 0}, {0, -1e20f}, {181 * kGrado, 0}, {0, 91 * kGrado}, {inf, 0}, {0, -inf}, {nan, 0}, {0, nan}};
    for (const auto &[lon, lat] : casos)
        EXPECT_TRUE(CalculaLocator(lon, lat).isEmpty()) << lon << " " << lat;
    EXPECT_EQ(CalculaLocator(-180 * kGrado, -90 * kGrado), QStringLiteral("AA00AA"));
}

TEST(CalculaDistanciaRumbo, CasosDeReferencia)
{
    struct Caso {
        const char *que;
        float lon1, lat1, lon2, lat2;
        float km;
        float rumboRedondeado;   // nearest whole degree
    } casos[] = {
        {"mismo punto", 3600, 3600, 3600, 3600, 0, 360},
        {"un grado al norte", 0, 0, 0, kGrado, 111, 360},
        {"un grado al sur", 0, 0, 0, -kGrado, 111, 180},
        {"un grado al oeste", 0, 0, -kGrado, 0, 111, 270},
        {"un grado al este", 0, 0, kGrado, 0, 111, 90},
        // The short way crosses the 180 degree meridian: eastwards, the 20-degree arc.
        {"de 170 E a 170 O", 170 * kGrado, 0, -170 * kGrado, 0, 2224, 90},
        {"de 170 O a 170 E", -170 * kGrado, 0, 170 * kGrado, 0, 2224, 270},
        {"de 180 E a 180 O, al norte", 180 * kGrado, 0, -180 * kGrado, kGrado, 111, 360},
    };
    for (const Caso &c : casos) {
        float km = -1, rumbo = -1;
        CalculaDistanciaRumbo(c.lon1, c.lat1, c.lon2, c.lat2, km, rumbo);
        EXPECT_EQ(km, c.km) << c.que;
        EXPECT_EQ(std::round(rumbo), c.rumboRedondeado) << c.que;
        EXPECT_GT(rumbo, 0.0f) << c.que;
        EXPECT_LE(rumbo, 360.0f) << c.que;
    }
    float km = 0, rumbo = 0;
    CalculaDistanciaRumbo(0, 0, kGrado, 0, km, rumbo);
    EXPECT_GT(rumbo, 90.0f);   // the quotient by 0.00000001 lands just above 90
}

TEST(CalculaDistanciaRumbo, MasDeUnCuartoDeVueltaYCuartoExacto)
{
    float km = 0, rumbo = 0;
    CalculaDistanciaRumbo(0, 0, 100 * kGrado, 0, km, rumbo);
    // 100 degrees: 20000 added to a negative arctangent, ~16 km short of 11120.
    EXPECT_NEAR(km, 100 * 111.2f - 16, 2);
    EXPECT_LT(km, 100 * 111.2f);
    // A quarter circle apart: no failure, 90 degrees of arc.
    CalculaDistanciaRumbo(0, 0, 90 * kGrado, 0, km, rumbo);
    EXPECT_TRUE(std::isfinite(km));
    EXPECT_NEAR(km, 10008, 1);
    CalculaDistanciaRumbo(0, 0, 0, 90 * kGrado, km, rumbo);
    EXPECT_TRUE(std::isfinite(km));
    EXPECT_EQ(rumbo, 360.0f);
}

// At a pole the longitude says nothing: the way to or from it is along the
// meridian, whatever longitude the pole is given and on either side of the
// other point. North is 360, as everywhere else.
TEST(CalculaDistanciaRumbo, HaciaYDesdeLosPolos)
{
    constexpr float kSur = -90 * kGrado, kNorte = 90 * kGrado;
    const float madridLon = -3.6667f * kGrado, madridLat = 40.4375f * kGrado;   // IN80DK
    struct Caso {
        const char *que;
        float lon1, lat1, lon2, lat2;
        float rumbo;
    } casos[] = {
        {"Madrid al polo sur, meridiano 0 (al este)", madridLon, madridLat, 0, kSur, 180},
        {"Madrid al polo sur, meridiano 90 O (al oeste)", madridLon, madridLat, -90 * kGrado, kSur, 180},
        {"Madrid al polo sur, su mismo meridiano", madridLon, madridLat, madridLon, kSur, 180},
        {"Madrid al polo norte, meridiano 0 (al este)", madridLon, madridLat, 0, kNorte, 360},
        {"Madrid al polo norte, meridiano 90 O (al oeste)", madridLon, madridLat, -90 * kGrado, kNorte, 360},
        {"Sidney al polo sur", 151 * kGrado, -34 * kGrado, 0, kSur, 180},
        {"desde el polo norte a Madrid", 0, kNorte, madridLon, madridLat, 180},
        {"desde el polo norte a Sidney", 0, kNorte, 151 * kGrado, -34 * kGrado, 180},
        {"desde el polo sur a Madrid", 0, kSur, madridLon, madridLat, 360},
        {"desde el polo sur a 60 S 120 E", 0, kSur, 120 * kGrado, -60 * kGrado, 360},
        {"del polo norte al polo sur", 45 * kGrado, kNorte, -30 * kGrado, kSur, 180},
        {"del polo sur al polo norte", 45 * kGrado, kSur, -30 * kGrado, kNorte, 360},
        {"el polo norte dado con otra longitud es el mismo punto", 0, kNorte, 100 * kGrado, kNorte, 360},
    };
    for (const Caso &c : casos) {
        float km = -1, rumbo = -1;
        CalculaDistanciaRumbo(c.lon1, c.lat1, c.lon2, c.lat2, km, rumbo);
        EXPECT_EQ(std::round(rumbo), c.rumbo) << c.que << ": " << rumbo;
        EXPECT_TRUE(std::isfinite(km)) << c.que;
    }
}

// Locators beside the poles, the way a QSO gives them, against the initial
// bearing of the great circle worked out here in double precision from the
// centres of the sub-squares. Towards such a locator from an ordinary place
// the sine of the bearing comes out 0 in single precision, which must not
// turn south into north nor north into south. From beside a pole the
// origin's latitude keeps few digits in single precision: a looser bound.
TEST(CalculaDistanciaRumbo, LocatorsJuntoALosPolos)
{
    const auto rumbo = [](const char *a, const char *b) {
        float lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, km = 0, r = 0;
        EXPECT_TRUE(LocatorACoordenadas(QString::fromLatin1(a), lon1, lat1)) << a;
        EXPECT_TRUE(LocatorACoordenadas(QString::fromLatin1(b), lon2, lat2)) << b;
        CalculaDistanciaRumbo(lon1, lat1, lon2, lat2, km, r);
        EXPECT_GT(r, 0.0f);
        EXPECT_LE(r, 360.0f);
        return double(r);
    };
    // Madrid, New York, Sydney, Moscow, Honolulu, Wellington.
    const char *const origenes[] = {"IN80DH", "FN20XR", "QF56OD", "KO85TS", "BL11BH", "RE78JR"};
    const char *const junto[] = {
        "JA00AA", "JA00XA", "IA79XA", "IA00AA", "AA00AA", "AA00XA", "MA90AA", "RA99XA", "JB00AA",   // south
        "JR09AX", "JR00AX", "IR99XX", "KR99XX", "RR99XX", "AR00AX", "NR09AX", "JQ09AX",             // north
    };
    for (const char *o : origenes)
        for (const char *p : junto) {
            const double ida = rumbo(o, p), esperada = referencia::rumbo(QLatin1String(o), QLatin1String(p));
            EXPECT_LE(referencia::diferencia(ida, esperada), 0.05)
                << o << " a " << p << ": " << ida << " frente a " << esperada;
            const double vuelta = rumbo(p, o), esperadaVuelta = referencia::rumbo(QLatin1String(p), QLatin1String(o));
            EXPECT_LE(referencia::diferencia(vuelta, esperadaVuelta), 0.5)
                << p << " a " << o << ": " << vuelta << " frente a " << esperadaVuelta;
        }
}

TEST(CalculaKmLocators, MensajesYCajas)
{
    AvisosAnotados avisos;
    float km = 77;
    int caja = 0;
    EXPECT_TRUE(CalculaKmLocators(QString(), QStringLiteral("XX"), km, caja, avisos));
    EXPECT_EQ(km, 0.0f);
    km = 77;
    EXPECT_TRUE(CalculaKmLocators(QStringLiteral("IN80DK"), QString(), km, caja, avisos));
    EXPECT_EQ(km, 0.0f);
    EXPECT_TRUE(avisos.vistos.empty());

    km = 77;
    EXPECT_FALSE(CalculaKmLocators(QStringLiteral("IN80D"), QStringLiteral("JN11CJ"), km, caja, avisos));
    EXPECT_EQ(caja, 22);
    EXPECT_EQ(km, 77.0f);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].first, QStringLiteral("ERROR en QRA LOCATOR ENVIADO"));
    EXPECT_EQ(avisos.vistos[0].second, QStringLiteral("VERIFICAR QRA LOCATOR"));

    EXPECT_FALSE(CalculaKmLocators(QStringLiteral("IN80DK"), QStringLiteral("      "), km, caja, avisos));
    EXPECT_EQ(caja, 19);
    EXPECT_EQ(avisos.vistos.back().first, QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"));

    // Madrid to Barcelona, measured from the received locator.
    EXPECT_TRUE(CalculaKmLocators(QStringLiteral("IN80DK"), QStringLiteral("JN11CJ"), km, caja, avisos));
    EXPECT_NEAR(km, 505, 10);
    float a = 0, b = 0;
    EXPECT_TRUE(CalculaKmLocators(QStringLiteral("JN11CJ"), QStringLiteral("IN80DK"), b, caja, avisos));
    a = km;
    EXPECT_EQ(a, b);
}

// A country's or district's coordinates as its row stores them: a place
// only when both are numbers; blanks, a lone coordinate or a word are none.
TEST(PosicionDeCoordenadas, SoloConLasDosCoordenadas)
{
    struct Caso {
        const char *latitud, *longitud;
        bool hay;
        float lat, lon;   // degrees
    } casos[] = {
        {"40,4", "-3.7", true, 40.4f, -3.7f}, {" 0 ", "0", true, 0, 0},  {"-90", "180", true, -90, 180},
        {"", "", false, 0, 0},                {"  ", "12", false, 0, 0}, {"12,5", "", false, 0, 0},
        {"NORTE", "ESTE", false, 0, 0},       {"4e1", "3", false, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.latitud) + " / " + c.longitud);
        const auto p = PosicionDeCoordenadas(QString::fromLatin1(c.latitud), QString::fromLatin1(c.longitud));
        ASSERT_EQ(p.has_value(), c.hay);
        if (c.hay) {
            EXPECT_FLOAT_EQ(p->latitud, c.lat * kGrado);
            EXPECT_FLOAT_EQ(p->longitud, c.lon * kGrado);
        }
    }
}
