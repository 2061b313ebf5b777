#include "callsigns/Indicativo.h"

#include "FixturaPaises.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace callsigns;

TEST(SeparaIndicativo, ReglasYCasosLimite)
{
    struct Caso {
        const char *entrada, *base, *barra;
    } casos[] = {
        {"EA4ABC/P", "EA4ABC", "/P"},
        {"EA4ABC/QRP", "EA4ABC", "/QRP"},
        {"EA4ABC/MM", "EA4ABC", "/MM"},
        {"EA4ABC/4", "EA4ABC", "/4"},
        {"EA8/EA4ABC", "EA4ABC", "EA8/"},
        {"P/EA4ABC", "EA4ABC", "P/"},
        {"EA8/P", "P", "EA8/"},                 // a left part of 3 is no base call
        {"EA8/EA4ABC/P", "EA4ABC/P", "EA8/"},   // split at the first slash only
        {"EA4ABC/", "EA4ABC", "/"},
        {"EA4ABC/ABCD", "ABCD", "EA4ABC/"},     // right part of 4 is the call
        {"EA4ABC", "EA4ABC", ""},
        {"", "", ""},
    };
    for (const Caso &c : casos) {
        QString ind = QString::fromUtf8(c.entrada), barra = QStringLiteral("sin tocar");
        SeparaIndicativo(ind, barra);
        EXPECT_EQ(ind, QString::fromUtf8(c.base)) << c.entrada;
        EXPECT_EQ(barra, QString::fromUtf8(c.barra)) << c.entrada;
    }
}

TEST(UneIndicativoBarra, TablaDeReglas)
{
    struct Caso {
        const char *base, *barra, *resultado;
    } casos[] = {
        {"EA4ABC", "P/", "EA4ABC/P"},     {"EA4ABC", "M/", "EA4ABC/M"},     {"EA4ABC", "MM/", "EA4ABC/MM"},
        {"EA4ABC", "MA/", "EA4ABC/MA"},   {"EA4ABC", "QRP/", "EA4ABC/QRP"}, {"EA4ABC", "EA8/", "EA8/EA4ABC"},
        {"EA4ABC", "/P", "EA4ABC/P"},     {"EA4ABC", "/", "/EA4ABC"},       {"EA4ABC", "", "EA4ABC"},
        {"EA4ABC", "QRP", "EA4ABC"},      {"EA4ABC", "A/B", "EA4ABC"},
    };
    for (const Caso &c : casos) {
        QString ind = QString::fromUtf8(c.base);
        UneIndicativoBarra(ind, QString::fromUtf8(c.barra));
        EXPECT_EQ(ind, QString::fromUtf8(c.resultado)) << c.base << " + " << c.barra;
    }
}

TEST(UneIndicativoBarra, DeshaceLaSeparacion)
{
    for (const char *t : {"EA8/EA4ABC", "EA4ABC/P", "EA4ABC/QRP", "F/EA1XX"}) {
        QString ind = QString::fromUtf8(t), barra;
        SeparaIndicativo(ind, barra);
        UneIndicativoBarra(ind, barra);
        EXPECT_EQ(ind, QString::fromUtf8(t));
    }
    QString ind = QStringLiteral("P/EA4ABC"), barra;
    SeparaIndicativo(ind, barra);
    UneIndicativoBarra(ind, barra);
    EXPECT_EQ(ind, QStringLiteral("EA4ABC/P"));
}

TEST(SituacionABarra, SoloLosRotulosExactos)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Móvil", "/M"},     {"Móvil M.", "/MM"}, {"Móvil A.", "/MA"}, {"Portable en", "/P"},
        {"FIJA", "FIJA"},    {"MÓVIL", "MÓVIL"},  {"Movil", "Movil"},  {"portable en", "portable en"},
    };
    for (const auto &[entrada, salida] : casos) {
        QString s = QString::fromUtf8(entrada);
        SituacionABarra(s);
        EXPECT_EQ(s, QString::fromUtf8(salida)) << entrada;
    }
}

TEST(ComponeIndicativoPropio, SituacionesYPrefijos)
{
    QTemporaryDir dir;
    const QString ruta = pruebaspaises::creaBasePaises(dir.path());
    {
        db::Database base = db::Database::open(ruta);
        pruebaspaises::anadePais(base, QStringLiteral("EA"), QStringLiteral("ESPAÑA"));
        pruebaspaises::anadePais(base, QStringLiteral("EA8"), QStringLiteral("CANARIAS"), QStringLiteral("AF"));
        pruebaspaises::anadePais(base, QStringLiteral("F"), QStringLiteral("FRANCIA"));
        pruebaspaises::anadePrefijo(base, QStringLiteral("EB"), QStringLiteral("EA"));
    }
    ContextoPaises paises;
    paises.abre(ruta);
    const std::pair<const char *, const char *> casos[] = {
        {"", "EA4ABC"},          {"FIJA", "EA4ABC"},      {"/P", "EA4ABC/P"},      {"/MM", "EA4ABC/MM"},
        {"/7", "EA4ABC/7"},      {"/10", "10/EA4ABC"},    {"/F", "F/EA4ABC"},      {"/EA8", "EA8/EA4ABC"},
        {"/EB", "EA4ABC/EB"},    {"/EA", "EA4ABC/EA"},    {"/XX9", "XX9/EA4ABC"},
    };
    for (const auto &[situacion, resultado] : casos) {
        QString ind = QStringLiteral("EA4ABC");
        ComponeIndicativoPropio(paises, ind, QString::fromUtf8(situacion));
        EXPECT_EQ(ind, QString::fromUtf8(resultado)) << situacion;
    }
}
