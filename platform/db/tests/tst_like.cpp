#include "platform/db/Database.h"
#include "platform/db/Like.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace db;

TEST(Like, PatronesDeJet)
{
    struct Caso { const char *texto, *patron; bool coincide; };
    const Caso casos[] = {
        {"EA4ABC", "EA*", true},       {"EA4ABC", "ea*", true},     {"EA4ABC", "EA", false},
        {"EA4ABC", "EA#ABC", true},    {"EAXABC", "EA#ABC", false}, {"EA4ABC", "E?4*", true},
        {"EA4ABC", "[DE]A*", true},    {"FA4ABC", "[DE]A*", false}, {"FA4ABC", "[!DE]A*", true},
        {"EA4ABC", "EA[0-9]*", true},  {"A*B", "A[*]B", true},      {"AXB", "A[*]B", false},
        {"", "*", true},               {"", "?", false},            {"ÑORA", "ñ*", true},
        {"K1ABC/P", "*/P", true},      {"K1ABC/P", "*/M", false},   {"AB", "A[B", false},
        {"EA4ABC", "EA#*", true},      {"EAXABC", "EA#*", false},   {"EA4ABC", "*[0-9]ABC", true},
        {"A[B", "A[B", true},          {"ABAB", "*AB", true},       {"ABA", "*A*B", false},
        // A mismatch after a star goes back to that star, not to the start.
        {"ABCABD", "A*ABD", true},     {"ABCABC", "A*ABD", false},  {"AAAB", "*A?B", true},
        {"AAAC", "*A?B", false},       {"MISSISSIPPI", "M*ISS*PI", true},
        {"MISSISSIPPI", "M*ISS*PPX", false}, {"EA4ABC", "*#*#*", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(like(QString::fromUtf8(c.texto), QString::fromUtf8(c.patron)), c.coincide)
            << c.texto << " Like " << c.patron;
}

// A pattern that would make a naive matcher try every split of the text (here
// about 10^14 ways) answers at once, in both syntaxes.
TEST(Like, MuchasEstrellasNoDisparanElTiempo)
{
    const QString texto(80, QLatin1Char('a'));
    EXPECT_FALSE(like(texto, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b")));
    EXPECT_TRUE(like(texto + QLatin1Char('b'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b")));
    EXPECT_FALSE(sqlLike(texto, QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%a%b")));
    EXPECT_TRUE(sqlLike(QStringLiteral("a%b"), QStringLiteral("%\\%%"), QLatin1Char('\\')));
    EXPECT_FALSE(sqlLike(QStringLiteral("ab"), QStringLiteral("%\\%%"), QLatin1Char('\\')));
}

TEST(Like, CondicionConPatronVaLigadaYEscapada)
{
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath("L.Mdb"));
    d.createTable("T", {FieldInfo::text("C", 20)});
    for (const char *v : {"EA4ABC", "EA_4", "100%", "K1ABC", "O'Brien"})
        d.execute("INSERT INTO T VALUES (?)", {QString(v)});
    const auto cuenta = [&](const QString &patron) {
        const Condition c = likeCondition("C", patron);
        return d.scalar("SELECT count(*) FROM T WHERE " + c.sql, c.params).toInt();
    };
    EXPECT_EQ(cuenta("EA*"), 2);
    EXPECT_EQ(cuenta("EA_*"), 1) << "_ is literal in a Jet pattern";
    EXPECT_EQ(cuenta("*%"), 1);
    EXPECT_EQ(cuenta("o'*"), 1);
    EXPECT_EQ(cuenta("?1ABC"), 1);
    EXPECT_EQ(cuenta("EA#*"), 1) << "# is one digit";
    EXPECT_EQ(cuenta("[EK]*"), 3);
    EXPECT_EQ(cuenta("[!E]*"), 3);
    Condition c = likeCondition("C", "EA*");
    c &= compareCondition("C", "<>", QString("EA4ABC"));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE " + c.sql, c.params).toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE JETLIKE(C, ?)", {QString("[EK]*")}).toInt(), 3);
}
