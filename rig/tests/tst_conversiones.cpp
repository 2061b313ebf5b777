/*
 * Checks the helpers that turn frequencies and rig bytes into text and back, each called directly,
 * without port or database. Good input is compared with the exact text or bytes expected. Bad
 * input must be refused whole, with no partial result.
 */
#include "rig/Conversiones.h"

#include <gtest/gtest.h>

using namespace rig;

TEST(Conversiones, FormateaFrecuencia)
{
    // Short input is padded with zeros to eight digits, then grouped in threes from the right:
    // 7050000 becomes 07050000, then 07.050.000. Extra leading zeros go, so 0014200000 gives
    // 14.200.000.
    const std::pair<const char *, const char *> casos[] = {
        {"14200000", "14.200.000"}, {"7050000", "07.050.000"}, {"3500000", "03.500.000"},
        {"144300000", "144.300.000"}, {"1296000000", "1296.000.000"}, {"136000", "00.136.000"},
        {"", "00.000.000"}, {"0", "00.000.000"}, {"0014200000", "14.200.000"},
    };
    for (const auto &[entrada, salida] : casos) {
        QString t = QString::fromLatin1(entrada);
        EXPECT_TRUE(FormateaFrecuencia(t));
        EXPECT_EQ(t, QString::fromLatin1(salida)) << entrada;
    }
    // Eleven digits are refused although ten passed above, and the text stays as it was.
    QString largo = QStringLiteral("12345678901");
    EXPECT_FALSE(FormateaFrecuencia(largo));
    EXPECT_EQ(largo, QStringLiteral("12345678901"));
}

TEST(Conversiones, HexadecimalIdaYVuelta)
{
    QString hex;
    TextoAHexadecimal(hex, QByteArray("\xFE\xFE\x5C\xE0\x03\xFD", 6));
    EXPECT_EQ(hex, QStringLiteral("FEFE5CE003FD"));
    // An empty input leaves the earlier text standing, while the way back turns an empty string
    // into empty bytes.
    TextoAHexadecimal(hex, QByteArray());
    EXPECT_EQ(hex, QStringLiteral("FEFE5CE003FD"));
    QString cero;
    TextoAHexadecimal(cero, QByteArray("\x0A", 1));
    EXPECT_EQ(cero, QStringLiteral("0A"));

    QByteArray bytes;
    EXPECT_TRUE(HexadecimalATexto(QStringLiteral("FEFE5CE003FD"), bytes));
    EXPECT_EQ(bytes, QByteArray("\xFE\xFE\x5C\xE0\x03\xFD", 6));
    EXPECT_TRUE(HexadecimalATexto(QString(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

// A pair that is not upper-case hexadecimal (a placeholder left in a
// template, a lower-case letter) gives no bytes at all.
TEST(Conversiones, UnParNoHexadecimalNoLlegaAlPuerto)
{
    for (const char *hex : {"FEFE??E003FD", "fd", "FEFE5CE0G3FD", "FE FE"}) {
        QByteArray bytes;
        EXPECT_FALSE(HexadecimalATexto(QString::fromLatin1(hex), bytes)) << hex;
        EXPECT_TRUE(bytes.isEmpty()) << hex;
    }
}

TEST(Conversiones, ObtieneValorHexadecimal)
{
    qint16 v = 0;
    EXPECT_TRUE(ObtieneValorHexadecimal(QStringLiteral("FD"), v));
    EXPECT_EQ(v, 253);
    EXPECT_TRUE(ObtieneValorHexadecimal(QStringLiteral("0A"), v));
    EXPECT_EQ(v, 10);
    EXPECT_TRUE(ObtieneValorHexadecimal(QStringLiteral("00"), v));
    EXPECT_EQ(v, 0);
    // A value that none of the calls above gave, so the refusal is seen to leave it alone.
    v = 7;
    EXPECT_FALSE(ObtieneValorHexadecimal(QStringLiteral("fd"), v));
    EXPECT_EQ(v, 7);
}

TEST(Conversiones, DigitosDeFrecuencia)
{
    EXPECT_EQ(digitosFrecuencia(QStringLiteral("14.200.000"), 10), QStringLiteral("14200000"));
    EXPECT_EQ(digitosFrecuencia(QStringLiteral("1;TX;"), 11), QString());
    EXPECT_EQ(digitosFrecuencia(QStringLiteral(""), 10), QString());
    // Eleven digits against a limit of 10 give nothing, not the first ten.
    EXPECT_EQ(digitosFrecuencia(QStringLiteral("12345678901"), 10), QString());
}
