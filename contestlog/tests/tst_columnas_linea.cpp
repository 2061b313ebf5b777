// The boxes of a contest line: their lengths, which take the mouse, and the
// serials as the line keeps them.

#include "contestlog/ColumnasLinea.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace contestlog;
using namespace contestdefs;

namespace {

AjustesConcurso ajustesLinea(std::initializer_list<int> siAjustes)
{
    AjustesConcurso a;
    a.definicion[pConcurso] = QStringLiteral("PRUEBA");
    for (int i : siAjustes)
        a.definicion[i] = QStringLiteral("SI");
    return a;
}

template <typename T>
std::map<std::string, T> comoMapa(const std::vector<std::pair<const char *, T>> &v)
{
    std::map<std::string, T> m;
    for (const auto &[n, x] : v)
        m[n] = x;
    return m;
}

} // namespace

TEST(ColumnasLinea, LongitudesDeLaLineaSegunLibroGuardiaYElConcurso)
{
    const auto tamano = [](const char *campo) {
        const std::map<std::string, int> libro = {{"Indicativo", 15}, {"Barra", 10}, {"IndicativoPropio", 15},
                                                  {"Banda", 6},       {"LiteralRecibido", 32}};
        const auto i = libro.find(campo);
        return i == libro.end() ? 0 : i->second;
    };
    const auto conLetras = comoMapa(LongitudesLinea(ajustesLinea({pEnviaNumeral}), tamano));
    EXPECT_EQ(conLetras.at("Indicativo"), 25);   // call and designator
    EXPECT_EQ(conLetras.at("IndicativoPropio"), 25);
    EXPECT_EQ(conLetras.at("NumeralRecibido"), 6);
    EXPECT_EQ(conLetras.at("NumeralEnviado"), 6);
    EXPECT_EQ(conLetras.at("Banda"), 6);
    EXPECT_EQ(conLetras.at("LiteralRecibido"), 32);
    EXPECT_EQ(conLetras.at("Modo"), 0);          // undeclared: the box keeps its length
    EXPECT_EQ(conLetras.count("QraLocatorRecibido"), 0u);

    const auto conLocator = comoMapa(LongitudesLinea(ajustesLinea({pRecibeLocator}), tamano));
    EXPECT_EQ(conLocator.at("QraLocatorRecibido"), 6);
    EXPECT_EQ(conLocator.at("QraLocatorEnviado"), 6);
    // What the scoring writes is held whole in either kind of contest.
    for (const auto *longitudes : {&conLetras, &conLocator})
        for (const char *n : {"PuntosRecibidos", "PuntosEnviados", "Multiplicador"})
            EXPECT_EQ(longitudes->at(n), 11) << n;
}

TEST(ColumnasLinea, CeldasQueNoTomanElRaton)
{
    const AjustesConcurso a = ajustesLinea({pEnviaNumeral, pRecibeLocator, pUsaMultiplicadores});
    const struct {
        bool modificando, cerrada;
        bool fecha, hora;
    } casos[] = {
        {false, false, false, false},   // a new QSO being entered
        {true, false, true, false},     // a stored QSO: its date, band and mode stay
        {false, true, true, true},      // the line closed
        {true, true, true, true},
    };
    for (const auto &c : casos) {
        const auto b = comoMapa(BloqueoCeldasLinea(a, c.modificando, c.cerrada));
        SCOPED_TRACE(testing::Message() << "modificando " << c.modificando << " cerrada " << c.cerrada);
        for (const char *n : {"FechaQso", "Banda", "Modo"})
            EXPECT_EQ(b.at(n), c.fecha) << n;
        for (const char *n : {"HoraQso", "Indicativo", "RsRecibido", "NumeralRecibido", "RsEnviado",
                              "NumeralEnviado", "QraLocatorRecibido", "Multiplicador"})
            EXPECT_EQ(b.at(n), c.hora) << n;
        // Columns the contest does not use are left as they are.
        for (const char *n : {"LiteralEnviado", "QraLocatorEnviado", "PuntosEnviados", "LiteralRecibido",
                              "PuntosRecibidos", "ZonaRecibida"})
            EXPECT_EQ(b.count(n), 0u) << n;
    }
}

TEST(ColumnasLinea, NumeralesAlSalirDeLaCaja)
{
    const struct {
        const char *columna, *texto, *esperado;
    } casos[] = {
        {"NumeralRecibido", "12", "0012"},   {"NumeralRecibido", "-7", "0007"},
        {"NumeralRecibido", "12345", "12345"}, {"NumeralRecibido", "12A", "12A"},
        {"NumeralEnviado", "0012", "12"},    {"NumeralEnviado", "-12", "12"},
        {"NumeralEnviado", "X", "X"},        {"RsRecibido", "059", "059"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NumeralAlSalir(QLatin1String(c.columna), QLatin1String(c.texto)), QLatin1String(c.esperado))
            << c.columna << " " << c.texto;
}

// The line refilled from the record card, which shows the stored QSO in the
// record's own form: the value the line shows stays as the column table
// gives it; a value changed on the card comes in, the serials in four figures.
TEST(ColumnasLinea, ColumnaDesdeLaFichaComoLaTablaDeColumnas)
{
    const struct {
        const char *columna, *linea, *tarjeta, *esperado;
    } casos[] = {
        {"NumeralRecibido", "0005", "5", "0005"}, {"NumeralEnviado", "0001", "1", "0001"},
        {"NumeralRecibido", "0005", "7", "0007"}, {"NumeralEnviado", "", "12", "0012"},
        {"NumeralRecibido", "0005", "12A", "12A"}, {"Multiplicador", "0", "", "0"},
        {"Multiplicador", "0", "1", "1"},          {"Multiplicador", "", "", ""},
        {"PuntosRecibidos", "3", "3", "3"},        {"PuntosRecibidos", "0", "", "0"},
        {"RsRecibido", "59", "", ""},              {"LiteralRecibido", "0", "", ""},
        {"Indicativo", "EA4ABC", "EA4ABD", "EA4ABD"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ColumnaDesdeTarjeta(QLatin1String(c.columna), QLatin1String(c.linea), QLatin1String(c.tarjeta))
                      .toStdString(),
                  c.esperado)
            << c.columna << " " << c.linea << " / " << c.tarjeta;
    EXPECT_EQ(TextoEnLinea(QStringLiteral("NumeralEnviado"), QStringLiteral("1")).toStdString(), "0001");
    EXPECT_EQ(TextoEnLinea(QStringLiteral("Multiplicador"), QStringLiteral("1")).toStdString(), "1");
}
