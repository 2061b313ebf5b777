#include "callsigns/ConversionTextos.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>

using namespace callsigns;

// One reader for every decimal text of the program: comma or point, and the
// fraction cut after six digits (the stations look-ups used to read all of
// them, the municipalities none beyond six).
TEST(ConvierteTextoANumero, ComaOPuntoYSeisDecimales)
{
    const std::pair<QString, float> casos[] = {
        {"12,5", 12.5f}, {"12.5", 12.5f},        {"-0,25", -0.25f}, {",5", 0.5f},           {"7,", 7.0f},
        {"", 0.0f},      {"1,1234567", 1.123456f}, {"-3,70379", -3.70379f}, {"-77.0365129", -77.036512f},
        {"40", 40.0f},   {"99999999999999999999", 1e20f}, {"-99999999999999999999,5", -1e20f},
    };
    for (const auto &[texto, valor] : casos)
        EXPECT_FLOAT_EQ(ConvierteTextoANumero(texto), valor) << texto.toStdString();
    // Beyond single precision: an infinity of the number's sign, never 0.
    EXPECT_EQ(ConvierteTextoANumero(QString(60, QLatin1Char('9'))), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ConvierteTextoANumero(QLatin1Char('-') + QString(400, QLatin1Char('9'))),
              -std::numeric_limits<float>::infinity());
}

// The modem's speeds go through the same rule in double precision.
TEST(ConvierteTextoADoble, VelocidadesConComaOPunto)
{
    const std::pair<QString, double> casos[] = {
        {"15,625", 15.625}, {"15.625", 15.625}, {"125", 125.0},      {"", 0.0},   {"7,", 7.0},
        {",5", 0.5},        {"-3.5", -3.5},     {"-0.5", -0.5},      {"250", 250.0},
        {"0.1234567", 0.123456}, {"45,45", 45.45},
    };
    for (const auto &[texto, valor] : casos)
        EXPECT_DOUBLE_EQ(ConvierteTextoADoble(texto), valor) << texto.toStdString();
    EXPECT_FLOAT_EQ(ConvierteTextoANumero(QStringLiteral("62,45")), float(ConvierteTextoADoble(QStringLiteral("62.45"))));
}

TEST(NormalizaFecha, FechasDeFicherosImportados)
{
    struct Caso {
        const char *entrada, *salida;
        bool fecha;
    } casos[] = {
        {"05/03/2001", "5/3/2001", true},
        {"5-3-01", "5/3/2001", true},
        {"2001-03-05", "5/3/2001", true},
        {"12.11.1914", "12/11/2014", true},   // before 1915: a century later
        {"12.11.1915", "12/11/1915", true},
        {"05031999", "5/3/1999", true},
        {"01011905", "1/1/2005", true},       // eight digits of 1900-1914: a century later too
        // Eight digits written year first are no day-first date of a year before 1900.
        {"20010305", "20010305", false},
        {"20101112", "20101112", false},
        {"01011899", "01011899", false},
        {"2001\\03\\05", "05-03-2001", true}, // only the reversed pieces read as a date
        {"31/02/2001", "31/02/2001", false},
        {"no es fecha", "no es fecha", false},
        {"", "", false},
    };
    for (const Caso &c : casos) {
        QVariant v = QString::fromLatin1(c.entrada);
        EXPECT_EQ(NormalizaFecha(v), c.fecha) << c.entrada;
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.salida)) << c.entrada;
    }
}

TEST(NormalizaSeparadorFecha, PiezasEnOrdenInverso)
{
    QVariant v = QStringLiteral("2001 03 05");
    EXPECT_TRUE(NormalizaSeparadorFecha(v, QStringLiteral(" ")));
    EXPECT_EQ(v.toString(), QStringLiteral("05-03-2001"));
    v = QStringLiteral("2001 03 05");
    EXPECT_FALSE(NormalizaSeparadorFecha(v, QStringLiteral("/")));
    EXPECT_EQ(v.toString(), QStringLiteral("2001 03 05"));
    EXPECT_EQ(LeeFecha(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_FALSE(LeeFecha(QStringLiteral("29/02/2023")));
}
