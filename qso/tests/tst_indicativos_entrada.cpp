// Callsign routines of the entry line.

#include "qso/IndicativosEntrada.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qso;

TEST(NormalizaIndicativoPortable, FormasDeLosAvisosDelCluster)
{
    const std::vector<std::pair<const char *, const char *>> casos{
        {"EA4ABC", "EA4ABC"},     {"EA4ABC/P", "EA4ABC/P"}, {"EA4ABC/MM", "EA4ABC/MM"},
        {"EA4ABC/M", "EA4ABC/M"}, {"EA4ABC/MA", "EA4ABC/MA"}, {"EA4ABC/3", "EA4ABC/P"},
        {"EA4ABC/EA8", "EA8/EA4ABC"}, {"EA8/EA4ABC", "EA8/EA4ABC"}, {"EA4ABC/EA8/QRP", "EA8/EA4ABC"},
        {"ABC/DEF", "ABC/DEF"},
    };
    for (const auto &[entrada, salida] : casos) {
        QString v = QString::fromLatin1(entrada);
        NormalizaIndicativoPortable(v);
        EXPECT_EQ(v, QString::fromLatin1(salida)) << entrada;
    }
}

TEST(ObtienePrefijoIndicativo, PrefijoYDistrito)
{
    QTemporaryDir dir;
    db::Database p = db::Database::create(QDir(dir.path()).filePath(QStringLiteral("p.mdb")));
    p.executeScript(QStringLiteral(
        "CREATE TABLE Prefijos (Prefijo TEXT(16) COLLATE JET, Dxcc TEXT(16) COLLATE JET);"
        "INSERT INTO Prefijos VALUES ('EA', 'EA'), ('EA8', 'EA8'), ('9A', '9A'), ('K', 'K'), ('W', 'K'),"
        " ('EA-X', 'EA'), ('EA4ZZZ', 'EA6'), ('N9', 'K'), ('KA8', 'K'), ('R9', 'UA9'), ('R9K', 'UA9'),"
        " ('D2', 'D2'), ('3DA', '3DA'), ('W7', 'K'), ('K5', 'K'), ('KH6', 'KH6');"));
    struct Caso {
        const char *indicativo;
        const char *prefijo;
        const char *distrito;
    };
    const std::vector<Caso> casos{
        {"EA4ABC", "EA4", "EA4"},   {"ea4abc", "ea4", "EA4"},   {"EA8AB", "EA8", "EA8"},
        {"9A2AA", "9A2", "9A2"},    {"W1AW", "W1", "K1"},       {"KA1ABC", "KA1", "K1"},
        {"KAB1CD", "K0", "K1"},     {"KABCD", "K0", "K"},       {"EA4ABC/3", "EA3", "EA3"},
        {"EA8AB/3", "EA3", "EA3"},  {"EA8/EA4ABC", "EA8", "EA8"}, {"EA4ABC/P", "EA4", "EA4"},
        {"EA4ZZZ", "EA4", "EA6"},   {"XX1ABC", "XX1", "ZZ1"},
        // Keys that hold the area digit: the prefix ends there, and the
        // district takes it unless the country code carries a digit.
        {"N9AGK", "N9", "K9"},      {"N9AGK/P", "N9", "K9"},    {"N9AGK/3", "N3", "K3"},
        {"KA8ABC", "KA8", "K8"},    {"KA8ABC/3", "KA3", "K3"},  {"R9ABC", "R9", "UA9"},
        {"R9KAB", "R9", "UA9"},     {"D2QV", "D2", "D2"},       {"3DA0XX", "3DA0", "3DA"},
        // Such a key written before the call gives the call its prefix and
        // district, whatever digit the call behind it has.
        {"R9/DL1ABC", "R9", "UA9"}, {"W7/KH7X", "W7", "K7"},    {"N9/G4ABC", "N9", "K9"},
        {"K5/DL2ABC", "K5", "K5"},  {"KH6/W1ABC", "KH6", "KH6"}, {"W8XYZ/7", "W7", "K7"},
    };
    for (const Caso &c : casos) {
        QString prefijo, distrito = QStringLiteral("ZZ");
        ObtienePrefijoIndicativo(p, QString::fromLatin1(c.indicativo), prefijo, distrito);
        EXPECT_EQ(prefijo, QString::fromLatin1(c.prefijo)) << c.indicativo;
        EXPECT_EQ(distrito, QString::fromLatin1(c.distrito)) << c.indicativo;
    }
    QString prefijo = QStringLiteral("x"), distrito = QStringLiteral("ZZ");
    ObtienePrefijoIndicativo(p, QString(), prefijo, distrito);
    EXPECT_EQ(prefijo, QString());
    EXPECT_EQ(distrito, QStringLiteral("ZZ"));
}

TEST(ObtieneCodigoPropagacion, IndicesDeLasOpciones)
{
    const char *codigos[] = {"N", "SAT", "MS", "EME", "REP", "TR"};
    for (int i = 0; i < 6; ++i) {
        QString c;
        ObtieneCodigoPropagacion(i, c);
        EXPECT_EQ(c, QString::fromLatin1(codigos[i]));
    }
    QString c = QStringLiteral("EME");
    ObtieneCodigoPropagacion(6, c);
    ObtieneCodigoPropagacion(-1, c);
    EXPECT_EQ(c, QStringLiteral("EME"));
}
