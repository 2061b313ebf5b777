// Table Banda, the report rule, the names of the user band and modes, and the
// award pick list, on fresh copies of the shipped databases.

#include "qso/BandasModos.h"
#include "qso/tests/EntornoQso.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace qso;

namespace {

TEST(TablaBanda, CaptionsByOrdinalSkippingTheReportStyles)
{
    pruebasqso::EntornoQso e;
    db::Database &b = *e.contexto->baseLibro;
    b.execute(QStringLiteral("UPDATE Banda SET Banda3 = NULL, IndiceTransverterDe = NULL, IndiceTransverterA = 5, "
                             "RstUser2 = NULL, RstUser6 = 1"));
    const TablaBanda t = LeeTablaBanda(b);
    ASSERT_EQ(t.bandas.size(), 14);
    ASSERT_EQ(t.modos.size(), 18);
    EXPECT_EQ(t.bandas[2], QString());            // a field without a value: empty caption
    EXPECT_EQ(t.bandas[13], QStringLiteral("USER"));
    EXPECT_EQ(t.modos[7], QStringLiteral("PACKET"));
    EXPECT_EQ(t.modos[11], QStringLiteral("User4"));   // ordinal 25
    EXPECT_EQ(t.modos[12], QStringLiteral("User5"));   // ordinal 30, after RstUser1-4
    EXPECT_EQ(t.modos[17], QStringLiteral("User10"));
    EXPECT_EQ(t.indiceTransverterDe, 0);
    EXPECT_EQ(t.indiceTransverterA, 5);

    // The report: exact captions CW, RTTY and PACKET, the other fixed modes,
    // then each user mode's stored style (no value counts "599").
    const struct {
        const char *rotulo;
        int indice;
        const char *rst;
    } casos[] = {{"CW", 1, "599"},    {"RTTY", 6, "599"}, {"PACKET", 7, "599"}, {"cw", 1, "59"},
                 {"SSB", 4, "59"},    {"AM", 0, "59"},    {"User1", 8, "59"},   {"User2", 9, "599"},
                 {"User6", 13, "599"}, {"User5", 12, "59"}, {"CW", 8, "599"}};
    for (const auto &c : casos)
        EXPECT_EQ(RstDeModo(QString::fromLatin1(c.rotulo), c.indice, t), QLatin1String(c.rst))
            << c.rotulo << " " << c.indice;
}

TEST(TablaBanda, UserNamesAreStoredInTheirFields)
{
    pruebasqso::EntornoQso e;
    db::Database &b = *e.contexto->baseLibro;
    GuardaModoUsuario(b, 12, QStringLiteral("DSTAR"), true);
    GuardaModoUsuario(b, 8, QStringLiteral("JT65"), false);
    GuardaBandaUsuario(b, QStringLiteral("2300"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT ModoUsuario5 FROM Banda")).toString(), QStringLiteral("DSTAR"));
    EXPECT_TRUE(b.scalar(QStringLiteral("SELECT RstUser5 FROM Banda")).toBool());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT ModoUsuario1 FROM Banda")).toString(), QStringLiteral("JT65"));
    EXPECT_FALSE(b.scalar(QStringLiteral("SELECT RstUser1 FROM Banda")).toBool());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT BandaUsuario5 FROM Banda")).toString(), QStringLiteral("2300"));
    const TablaBanda t = LeeTablaBanda(b);
    EXPECT_EQ(t.modos[12], QStringLiteral("DSTAR"));
    EXPECT_EQ(RstDeModo(t.modos[8], 8, t), QStringLiteral("59"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Banda")).toInt(), 1);

    // Without a row the first name adds it.
    b.execute(QStringLiteral("DELETE FROM Banda"));
    const TablaBanda vacia = LeeTablaBanda(b);
    EXPECT_EQ(vacia.bandas, QStringList(14, QString()));
    GuardaBandaUsuario(b, QStringLiteral("2300"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Banda")).toInt(), 1);
}

TEST(ListaDiplomas, TypeArrowAwardAndTheBoxText)
{
    pruebasqso::EntornoQso e;
    {
        db::Database d = db::Database::open(e.sesion.rutas.RutaDiplomas);
        const char *filas[][2] = {{"Vértices Geodésicos", "DVGE-"},
                                  {"Sin referencias", ""},
                                  {"Islas-Ibéricas", "IB"},
                                  {"Castillos", "DCE-"}};
        for (const auto &f : filas)
            d.execute(QStringLiteral("INSERT INTO Diploma (Diploma, ReferenciaTipo) VALUES (?, ?)"),
                      {QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
        d.execute(QStringLiteral("INSERT INTO Diploma (Diploma) VALUES ('Sin tipo')"));
    }
    const QStringList lista = ListaDiplomas(e.sesion.rutas.RutaDiplomas);
    EXPECT_EQ(lista, (QStringList{QString(), QStringLiteral("DVGE- ==>Vértices Geodésicos"),
                                  QStringLiteral("IB ==>Islas-Ibéricas"), QStringLiteral("DCE- ==>Castillos")}));
    // Up to the first "-" and one character more: the blank after a type
    // ending in "-", a character of the award name when the type has none.
    EXPECT_EQ(ReferenciaDeEntrada(lista[1]), QStringLiteral("DVGE- "));
    EXPECT_EQ(ReferenciaDeEntrada(lista[2]), QStringLiteral("IB ==>Islas-I"));
    EXPECT_EQ(ReferenciaDeEntrada(QString()), QString());
    EXPECT_EQ(ReferenciaDeEntrada(QStringLiteral("SIN GUION")), QString());

    // A database that cannot be opened gives only the empty entry.
    EXPECT_EQ(ListaDiplomas(e.fichero(QStringLiteral("NoExiste.Mdb"))), QStringList{QString()});
}

} // namespace
