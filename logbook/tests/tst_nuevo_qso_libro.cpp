// What a new QSO of the log book starts with, and what a spot adds.

#include "logbook/NuevoQsoLibro.h"

#include <gtest/gtest.h>

using namespace logbook;

namespace {

// 23:40 local with two hours to UTC: the UTC day is already the next one.
DatosNuevoQso datosNuevo(const QString &fechaUltimo, bool relojActivo)
{
    return {QDateTime(QDate(2024, 3, 9), QTime(23, 40, 15)), 2, fechaUltimo, relojActivo, QStringLiteral("20"),
            QStringLiteral("CW"), QStringLiteral("599"), QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("EA4ZZ"), QStringLiteral("E"), QStringLiteral("CQWW")};
}

} // namespace

TEST(NuevoQsoLibro, TheClockRunsOnlyWhenTheLastQsoIsFromToday)
{
    // After the date and time, the session's values and the last QSO's, in the order they are filled.
    const CajasQso resto = {{9, "20"},    {10, "CW"}, {11, "599"}, {12, "599"},  {28, "E"},
                            {16, "CQWW"}, {14, "N"},  {15, "N"},   {38, "EA4ZZ"}};
    const auto conResto = [&resto](CajasQso cajas) {
        cajas.insert(cajas.end(), resto.begin(), resto.end());
        return cajas;
    };
    struct Caso {
        const char *fechaUltimo;
        bool relojAntes;
        CajasQso cajas;
        bool arranca, relojDespues;
        int foco;
    };
    const Caso casos[] = {
        // Today's local date: the running UTC date and time, the call first.
        {"09-03-2024", false, conResto({{2, "10-03-2024"}, {3, "01:40"}}), true, true, 4},
        // An earlier day: that date, an empty time; the focus by the clock as it was.
        {"08-03-2024", true, conResto({{2, "08-03-2024"}, {3, ""}}), false, true, 4},
        {"08-03-2024", false, conResto({{2, "08-03-2024"}, {3, ""}}), false, false, 3},
        // The UTC date of the last QSO is not today's local date.
        {"10-03-2024", false, conResto({{2, "10-03-2024"}, {3, ""}}), false, false, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fechaUltimo);
        const NuevoQso n = ValoresNuevoQso(datosNuevo(QString::fromLatin1(c.fechaUltimo), c.relojAntes));
        EXPECT_EQ(n.cajas, c.cajas);
        EXPECT_EQ(n.arrancaReloj, c.arranca);
        EXPECT_EQ(n.relojActivo, c.relojDespues);
        EXPECT_EQ(n.foco, c.foco);
    }
}

TEST(NuevoQsoLibro, RunningTimeAddsTheUtcDifference)
{
    const QDateTime local(QDate(2024, 1, 1), QTime(0, 30));
    EXPECT_EQ(FechaHoraUtc(local, -1), std::make_pair(QStringLiteral("31-12-2023"), QStringLiteral("23:30")));
    EXPECT_EQ(FechaHoraUtc(local, 0), std::make_pair(QStringLiteral("01-01-2024"), QStringLiteral("00:30")));
}

TEST(NuevoQsoLibro, ASpotFillsTheCallAndWhatItKnows)
{
    struct Caso {
        Spot spot;
        CajasQso cajas;
    };
    const Caso casos[] = {
        {{"K1ABC", "14", "USB", "59"}, {{4, "K1ABC"}, {9, "14"}, {10, "SSB"}, {11, "59"}, {12, "59"}}},
        {{"K1ABC", "7", "LSB", ""}, {{4, "K1ABC"}, {9, "7"}, {10, "SSB"}}},
        {{"K1ABC", "3.5", "CW", "599"}, {{4, "K1ABC"}, {9, "3.5"}, {10, "CW"}, {11, "599"}, {12, "599"}}},
        // Band "0" or no number keeps the new QSO's band; no mode keeps its mode.
        {{"DL1XX", "0", "", ""}, {{4, "DL1XX"}}},
        {{"DL1XX", "", "RTTY", ""}, {{4, "DL1XX"}, {10, "RTTY"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.spot.banda + QLatin1Char(' ') + c.spot.modo).toStdString());
        EXPECT_EQ(CajasDesdeSpot(c.spot), c.cajas);
    }
}
