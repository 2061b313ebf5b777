#include "callsigns/Codificador.h"

#include <gtest/gtest.h>

using namespace callsigns;

TEST(Codificador, LongitudAlfabetoYMayusculas)
{
    QString vacio;
    EXPECT_EQ(codifica(vacio), QString());

    QString texto = QStringLiteral("villanueva de la cañada");
    QString r;
    CodificaTexto(texto, r);
    EXPECT_EQ(texto, QStringLiteral("VILLANUEVA DE LA CAÑADA"));
    EXPECT_EQ(r, codifica(QStringLiteral("VILLANUEVA DE LA CAÑADA")));
    EXPECT_EQ(r.size(), texto.size());
    for (QChar c : r) {
        EXPECT_GE(c.unicode(), 45);
        EXPECT_LE(c.unicode(), 96);
        EXPECT_NE(c, QLatin1Char('\''));
    }
}

TEST(Codificador, NingunCaracterSeCodificaASiMismo)
{
    // Every shift lies between 1 and 51: no character maps onto itself.
    QString todos;
    for (char16_t c = 45; c <= 90; ++c)
        todos += QChar(c);
    const QString r = codifica(todos);
    for (int i = 0; i < todos.size(); ++i)
        EXPECT_NE(r[i], todos[i]) << i;
}

TEST(Codificador, LaClaveSeRepiteCadaOchoCaracteres)
{
    const QString r = codifica(QStringLiteral("AAAAAAAAAA"));
    EXPECT_EQ(r[8], r[0]);
    EXPECT_EQ(r[9], r[1]);
    EXPECT_NE(r[1], r[0]);
}

TEST(Codificador, FueraDeRangoComoBlanco)
{
    EXPECT_EQ(codifica(QStringLiteral("CASA!X")), codifica(QStringLiteral("CASA X")));
    // An accented vowel is outside the range, so it scrambles as a blank.
    EXPECT_EQ(codifica(QStringLiteral("LEÓN")), codifica(QStringLiteral("LE N")));
}

TEST(Codificador, IdaYVuelta)
{
    const std::pair<const char *, const char *> casos[] = {
        {"a coruña", "A CORUÑA"},
        {"L'HOSPITALET-DE LLOBREGAT", "L'HOSPITALET-DE LLOBREGAT"},
        {"GÜEÑES ÇA", "GÜEÑES ÇA"},
        {"ÁVILA!", " VILA "},
        {"A[B]", "A B-"},   // "[" and "]" stand for the blank and the hyphen
        {"28079", "28079"},
    };
    for (const auto &[entrada, salida] : casos) {
        const QString t = QString::fromUtf8(entrada);
        EXPECT_EQ(decodifica(codifica(t)), QString::fromUtf8(salida)) << entrada;
        EXPECT_EQ(decodificaInverso(codificaInverso(t)), QString::fromUtf8(salida)) << entrada;
    }
}

TEST(Codificador, InversoEmpiezaLaClavePorElFinal)
{
    const QString t = QStringLiteral("28079");
    QString invertido = t;
    std::reverse(invertido.begin(), invertido.end());
    EXPECT_EQ(codificaInverso(t), codifica(invertido));
    EXPECT_NE(codificaInverso(t), codifica(t));
    QString original = t, r;
    CodificaTextoInverso(original, r);
    EXPECT_EQ(original, t);
}
