// A new line of the nets window: its starting texts (band and mode from the
// satellite panel only on "SAT"), the keys its boxes take, the record box
// that takes the focus after Enter on its callsign, and when opening or
// dropping it draws the page again.

#include "nets/NuevaLineaRuedas.h"
#include "nets/ReglasRuedas.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

using namespace nets;

namespace {

std::map<QString, QString> comoMapa(const TextosLineaRuedas &t)
{
    std::map<QString, QString> m;
    for (const auto &[columna, texto] : t)
        EXPECT_TRUE(m.emplace(QLatin1String(columna), texto).second) << columna << " twice";
    return m;
}

EntornoNuevaLinea entorno(const char *propagacion)
{
    return {1042,
            QDateTime(QDate(2026, 1, 3), QTime(7, 5, 59), Qt::UTC),
            QLatin1String(propagacion),
            QStringLiteral("2M"),
            QStringLiteral("FM"),
            QStringLiteral("40M"),
            QStringLiteral("SSB"),
            QStringLiteral("59"),
            QStringLiteral("EA4ZZ")};
}

TEST(NuevaLinea, StartsWithNumberClockDefaultsAndOwnCall)
{
    struct Caso {
        const char *propagacion, *banda, *modo;
    };
    for (const Caso &c : {Caso{"", "40M", "SSB"}, Caso{"REP", "40M", "SSB"}, Caso{"SAT", "2M", "FM"}}) {
        SCOPED_TRACE(c.propagacion);
        const std::map<QString, QString> m = comoMapa(TextosNuevaLinea(entorno(c.propagacion)));
        const std::map<QString, QString> esperado = {
            {QStringLiteral("NumeroQso"), QStringLiteral("1042")},   {QStringLiteral("FechaQso"), QStringLiteral("03-01-2026")},
            {QStringLiteral("HoraQso"), QStringLiteral("07:05")},    {QStringLiteral("Banda"), QLatin1String(c.banda)},
            {QStringLiteral("Modo"), QLatin1String(c.modo)},         {QStringLiteral("RsEnviado"), QStringLiteral("59")},
            {QStringLiteral("RsRecibido"), QStringLiteral("59")},    {QStringLiteral("IndicativoPropio"), QStringLiteral("EA4ZZ")}};
        EXPECT_EQ(m, esperado);
    }
}

TEST(NuevaLinea, TheLineBoxesTakeTheirKeys)
{
    struct Caso {
        const char *columna;
        bool enter, escribe;
        TeclaLinea esperada;
    };
    const Caso casos[] = {
        {"NumeroQso", false, true, TeclaLinea::Pitido},        {"NumeroQso", true, true, TeclaLinea::Pitido},
        {"NumeroQso", false, false, TeclaLinea::Pasa},         {"Indicativo", false, true, TeclaLinea::TecleaIndicativo},
        {"Indicativo", false, false, TeclaLinea::TecleaIndicativo}, {"Indicativo", true, true, TeclaLinea::EnterIndicativo},
        {"Operador", true, true, TeclaLinea::Siguiente},       {"Modo", true, true, TeclaLinea::Siguiente},
        {"Operador", false, true, TeclaLinea::Pasa},           {"IndicativoPropio", true, true, TeclaLinea::Pasa},
        {"FechaQso", true, true, TeclaLinea::Pasa},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TeclaDeLinea(QLatin1String(c.columna), c.enter, c.escribe), c.esperada)
            << c.columna << " enter " << c.enter << " escribe " << c.escribe;
}

TEST(NuevaLinea, EnterOnTheCallsignFillsTheRecordAndFocusesTheFirstEmptyStationBox)
{
    std::map<int, QString> cajas;
    for (const CajaDeLinea &d : CajasDeLinea())
        EXPECT_TRUE(cajas.emplace(d.caja, QLatin1String(d.columna)).second) << d.caja;
    EXPECT_EQ(cajas.at(4), QStringLiteral("Indicativo"));
    EXPECT_EQ(cajas.at(38), QStringLiteral("IndicativoPropio"));
    EXPECT_EQ(cajas.size(), 9u);

    struct Caso {
        std::map<int, QString> llenas;
        int foco;
    };
    const Caso casos[] = {
        {{}, 5},
        {{{5, QStringLiteral("JUAN")}}, 6},
        {{{5, QStringLiteral("JUAN")}, {6, QStringLiteral("M")}, {7, QStringLiteral("MADRID")}}, 8},
        {{{5, QStringLiteral("JUAN")}, {6, QStringLiteral("M")}, {7, QStringLiteral("MADRID")}, {8, QStringLiteral("28079")}},
         18},
        {{{6, QStringLiteral("M")}}, 5},
    };
    for (const Caso &c : casos) {
        const int foco = CajaTrasIndicativo([&c](int caja) {
            const auto i = c.llenas.find(caja);
            return i == c.llenas.end() ? QString() : i->second;
        });
        EXPECT_EQ(foco, c.foco);
    }
}

// The page is drawn again only when the cursor's page changes, when the
// first line of an empty session opens, and when a new line is dropped.
TEST(NuevaLinea, ThePageIsDrawnAgainOnlyWhenItChanges)
{
    struct Caso {
        const char *nombre;
        Paso paso;
        CursorRuedas antes, ahora;
        bool redibuja;
    };
    const Caso casos[] = {
        {"MoveInsideThePage", Paso::Mueve, {1, 2, false}, {2, 3, false}, false},
        {"MoveToTheNextPage", Paso::Mueve, {6, 7, false}, {0, 8, false}, true},
        {"MoveBackAPage", Paso::Mueve, {0, 8, false}, {6, 7, false}, true},
        {"OpenBelowTheLastEntry", Paso::AbreLinea, {2, 3, false}, {3, 3, true}, false},
        {"OpenOnAFreshPage", Paso::AbreLinea, {6, 7, false}, {0, 7, true}, true},
        {"OpenTheFirstLine", Paso::AbreLinea, {0, 0, false}, {0, 0, true}, true},
        {"DropInsideThePage", Paso::CancelaLinea, {3, 3, true}, {2, 3, false}, true},
        {"DropTheFirstLine", Paso::CancelaVacia, {0, 0, true}, {0, 0, false}, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RedibujaTrasPaso(c.paso, c.antes, c.ahora), c.redibuja) << c.nombre;
}

} // namespace
