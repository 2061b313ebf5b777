// The nets session, the Up/Down and QRT rules, the QSO-list widths and the
// look-up of a line's QSO in a log book made from the shipped template.

#include "nets/ConsultasRuedas.h"
#include "nets/ReglasRuedas.h"
#include "nets/SesionRuedas.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

using namespace nets;

namespace {

QStringList fila(int n)
{
    QStringList f(kColumnas, QString());
    f[NumeroQso] = QString::number(n);
    f[Indicativo] = QStringLiteral("EA%1ABC").arg(n);
    return f;
}

void llena(SesionRuedas &s, int n)
{
    for (int e = 1; e <= n; ++e)
        s.guarda(e, fila(e));
}

TEST(SesionRuedas, AppendsOverwritesAndRemovesWithoutGaps)
{
    shell::Sesion ss;
    SesionRuedas s(ss);
    llena(s, 3);
    EXPECT_EQ(s.lineas(), 3);
    EXPECT_EQ(ss.LineasSesion, 3);
    QStringList cambiada = fila(2);
    cambiada[Operador] = QStringLiteral("Ana");
    s.guarda(2, cambiada);
    EXPECT_EQ(s.lineas(), 3);
    EXPECT_EQ(s.celda(2, Operador), QStringLiteral("Ana"));
    // An entry stored with empty cells, and one past the last, read as empty texts.
    EXPECT_EQ(s.celda(1, Operador), QString());
    EXPECT_EQ(s.entrada(4), QStringList(kColumnas, QString()));
    EXPECT_THROW(s.guarda(5, fila(5)), std::out_of_range);

    s.elimina(1);
    EXPECT_EQ(s.lineas(), 2);
    EXPECT_EQ(s.celda(1, NumeroQso), QStringLiteral("2"));
    EXPECT_EQ(s.celda(2, NumeroQso), QStringLiteral("3"));
    EXPECT_EQ(s.celda(3, NumeroQso), QString());
}

TEST(SesionRuedas, HoldsAThousandEntriesAndNoMore)
{
    shell::Sesion ss;
    SesionRuedas s(ss);
    llena(s, kLimiteSesion);
    EXPECT_TRUE(s.llena());
    EXPECT_THROW(s.guarda(kLimiteSesion + 1, fila(1001)), std::out_of_range);
    s.elimina(kLimiteSesion);
    EXPECT_FALSE(s.llena());
    EXPECT_EQ(s.celda(kLimiteSesion, NumeroQso), QString());
    s.guarda(kLimiteSesion, fila(7));
    EXPECT_EQ(s.lineas(), kLimiteSesion);
}

TEST(SesionRuedas, AnotherLogBookEmptiesTheSession)
{
    shell::Sesion ss;
    SesionRuedas s(ss);
    EXPECT_FALSE(s.compruebaLibro(QStringLiteral("/datos/LibroDeEA4ZZ.Mdb")));
    llena(s, 4);
    // The same book again (the window reopened) keeps it.
    EXPECT_FALSE(s.compruebaLibro(QStringLiteral("/datos/LibroDeEA4ZZ.Mdb")));
    EXPECT_EQ(s.lineas(), 4);
    EXPECT_TRUE(s.compruebaLibro(QStringLiteral("/datos/LibroDeEA1XX.Mdb")));
    EXPECT_EQ(s.lineas(), 0);
    EXPECT_EQ(s.entrada(1), QStringList(kColumnas, QString()));
}

// ---- Up and Down

struct CasoTecla {
    const char *nombre;
    CursorRuedas antes;
    int lineas;
    int tecla;   // 38 Up, 40 Down
    Paso paso;
    CursorRuedas despues;
    int primera; // first entry of the page after the key
};

std::ostream &operator<<(std::ostream &o, const CasoTecla &c) { return o << c.nombre; }

bool operator==(const CursorRuedas &a, const CursorRuedas &b)
{
    return a.linea == b.linea && a.entrada == b.entrada && a.lineaNueva == b.lineaNueva;
}

class Teclas : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(Teclas, MoveTheCursorAsTheLineKeysDo)
{
    const CasoTecla &c = GetParam();
    CursorRuedas cursor = c.antes;
    const Paso paso = c.tecla == 40 ? Abajo(cursor, c.lineas) : Arriba(cursor, c.lineas);
    EXPECT_EQ(int(paso), int(c.paso));
    EXPECT_TRUE(cursor == c.despues) << cursor.linea << " " << cursor.entrada << " " << cursor.lineaNueva;
    EXPECT_EQ(PrimeraDePagina(cursor), c.primera);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lineas, Teclas, ::testing::Values(
    CasoTecla{"DownOnEmptySessionOpensLine0", {0, 0, false}, 0, 40, Paso::AbreLinea, {0, 0, true}, 1},
    CasoTecla{"UpOnEmptySessionNewLineCancelsAndBeeps", {0, 0, true}, 0, 38, Paso::CancelaVacia, {0, 0, false}, 1},
    CasoTecla{"DownFromEntry1Of3", {0, 1, false}, 3, 40, Paso::Mueve, {1, 2, false}, 1},
    CasoTecla{"DownOnEntry3Of3OpensLine3", {2, 3, false}, 3, 40, Paso::AbreLinea, {3, 3, true}, 1},
    CasoTecla{"DownWithNewLineOpenBeeps", {3, 3, true}, 3, 40, Paso::Pitido, {3, 3, true}, 1},
    CasoTecla{"DownOnEntry7OpensLine0OfPage2", {6, 7, false}, 7, 40, Paso::AbreLinea, {0, 7, true}, 8},
    CasoTecla{"UpOnNewLineOfPage2DrawsPage1", {0, 7, true}, 7, 38, Paso::CancelaLinea, {6, 7, false}, 1},
    CasoTecla{"UpOnNewLineBelowEntry3", {3, 3, true}, 3, 38, Paso::CancelaLinea, {2, 3, false}, 1},
    CasoTecla{"DownFromLine6PagesForward", {6, 7, false}, 10, 40, Paso::Mueve, {0, 8, false}, 8},
    CasoTecla{"UpFromLine0OfPage2PagesBack", {0, 8, false}, 10, 38, Paso::Mueve, {6, 7, false}, 1},
    CasoTecla{"UpOnEntry1Beeps", {0, 1, false}, 10, 38, Paso::Pitido, {0, 1, false}, 1},
    CasoTecla{"UpInsideThePage", {4, 12, false}, 12, 38, Paso::Mueve, {3, 11, false}, 8},
    CasoTecla{"DownOnEntry1000Overflows", {5, 1000, false}, 1000, 40, Paso::Desbordamiento, {5, 1000, false}, 995},
    CasoTecla{"DownAfterQrtAtTheLimit", {4, 999, false}, 999, 40, Paso::AbreLinea, {5, 999, true}, 995}));
// clang-format on

// ---- QRT

struct CasoQrtTabla {
    const char *nombre;
    int lineas;
    CursorRuedas antes;
    CasoQrt caso;
    CursorRuedas despues;
    int primera;
};

std::ostream &operator<<(std::ostream &o, const CasoQrtTabla &c) { return o << c.nombre; }

class Qrt : public ::testing::TestWithParam<CasoQrtTabla> {};

TEST_P(Qrt, RemovesTheEntryUnderTheCursor)
{
    const CasoQrtTabla &c = GetParam();
    shell::Sesion ss;
    SesionRuedas s(ss);
    llena(s, c.lineas);
    const QString quitada = s.celda(c.antes.entrada, NumeroQso);
    CursorRuedas cursor = c.antes;
    EXPECT_EQ(int(EliminaLineaQrt(s, cursor)), int(c.caso));
    EXPECT_TRUE(cursor == c.despues) << cursor.linea << " " << cursor.entrada;
    EXPECT_EQ(PrimeraDePagina(cursor), c.primera);
    EXPECT_EQ(s.lineas(), c.lineas - 1);
    for (int e = 1; e < c.lineas; ++e)
        EXPECT_NE(s.celda(e, NumeroQso), quitada);
    EXPECT_EQ(s.celda(c.lineas, NumeroQso), QString());
    // The cursor line shows entry `entrada`: the one that followed the removed one, or the new last.
    if (cursor.entrada > 0)
        EXPECT_EQ(s.celda(cursor.entrada, NumeroQso).toInt(),
                  c.caso == CasoQrt::Intermedia ? c.antes.entrada + 1 : c.lineas - 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, Qrt, ::testing::Values(
    CasoQrtTabla{"OnlyEntry", 1, {0, 1, false}, CasoQrt::Vacia, {0, 0, false}, 1},
    CasoQrtTabla{"LastEntryOnLine0OfPage2", 8, {0, 8, false}, CasoQrt::Ultima, {6, 7, false}, 1},
    CasoQrtTabla{"LastEntryOnLine3", 4, {3, 4, false}, CasoQrt::Ultima, {2, 3, false}, 1},
    CasoQrtTabla{"Entry3Of9", 9, {2, 3, false}, CasoQrt::Intermedia, {2, 3, false}, 1},
    CasoQrtTabla{"FullSessionLastEntry", 1000, {5, 1000, false}, CasoQrt::Ultima, {4, 999, false}, 995},
    CasoQrtTabla{"MiddleOfTheLastPage", 1000, {2, 997, false}, CasoQrt::Intermedia, {2, 997, false}, 995}));
// clang-format on

// ---- the QSO list

TEST(VerQsos, WidthsScaleWithTheWindowAndHalvesGoToEven)
{
    EXPECT_EQ(AnchosVerQsos(12150), (std::array<int, 8>{8, 11, 8, 7, 6, 11, 11, 32}));
    EXPECT_EQ(AnchosVerQsos(6075), (std::array<int, 8>{4, 6, 4, 4, 3, 6, 6, 16}));
    const QString l = LineaVerQsos({QStringLiteral("123456789"), QStringLiteral("05-03-2008  "), QStringLiteral("12:30"),
                                    QStringLiteral("14"), QStringLiteral("SSB"), QString(), QString(), QString()},
                                   AnchosVerQsos(12150));
    EXPECT_EQ(l.size(), 94);
    EXPECT_TRUE(l.startsWith(QStringLiteral("1234567805-03-2008 12:30   14     SSB   ")));
    EXPECT_EQ(l.mid(62).trimmed(), QString());
}

TEST(HoraUtc, TheOffsetCanCrossTheYear)
{
    const QDateTime local(QDate(2024, 12, 31), QTime(23, 30));
    const QDateTime utc = HoraUtcRueda(local, 2);
    EXPECT_EQ(utc.toString(QStringLiteral("dd-MM-yyyy")), QStringLiteral("01-01-2025"));
    EXPECT_EQ(utc.toString(QStringLiteral("hh:mm")), QStringLiteral("01:30"));
}

class ConsultasLibro : public ::testing::Test {
protected:
    ConsultasLibro() : libro(db::Database::open(shell::Rutas::porDefecto(datos.ruta()).RutaLibro))
    {
        alta(1, "EA4ABC", "", "");
        alta(2, "DL1AA", "", "TEST CW");
        alta(3, "EA4ABC", "", "");
    }
    void alta(int n, const char *indicativo, const char *barra, const char *concurso)
    {
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, "
                                     "Modo, Concurso, FechaEnvioQsl) VALUES (?, ?, '12:30', ?, ?, '14', 'SSB', ?, ?)"),
                      {n, QDateTime(QDate(2008, 3, 5), QTime(12, 30)), QString::fromLatin1(indicativo),
                       *barra ? QVariant(QString::fromLatin1(barra)) : QVariant(),
                       *concurso ? QVariant(QString::fromLatin1(concurso)) : QVariant(),
                       n == 3 ? QVariant(QDate(2008, 4, 1)) : QVariant()});
    }

    pruebas::CarpetaDatos datos;
    db::Database libro;
};

TEST_F(ConsultasLibro, ALineFindsItsQsoByNumberAndCallOnly)
{
    EXPECT_FALSE(AbreQsoLinea(libro, QStringLiteral("3"), QStringLiteral("EA4ABC")).eof());
    EXPECT_FALSE(AbreQsoLinea(libro, QStringLiteral("3"), QStringLiteral("EA4ABC/P")).eof());
    // Renumbered: number 2 now names another station's QSO.
    EXPECT_TRUE(AbreQsoLinea(libro, QStringLiteral("2"), QStringLiteral("EA4ABC")).eof());
    // Deleted, and a number box that holds no number.
    libro.execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = 1"));
    EXPECT_TRUE(AbreQsoLinea(libro, QStringLiteral("1"), QStringLiteral("EA4ABC")).eof());
    EXPECT_TRUE(AbreQsoLinea(libro, QStringLiteral("1 OR 1=1"), QStringLiteral("EA4ABC")).eof());
}

TEST_F(ConsultasLibro, TheListHoldsEveryQsoOfTheStation)
{
    const QStringList l = LineasVerQsos(libro, QStringLiteral("EA4ABC"), 12150);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0), QStringLiteral("1       05-03-2008 12:30   14     SSB   ").leftJustified(94, QLatin1Char(' ')));
    EXPECT_EQ(l.at(1).mid(51, 11), QStringLiteral("01-04-2008 "));   // QSL sent
    const QStringList dl = LineasVerQsos(libro, QStringLiteral("DL1AA"), 6075);
    ASSERT_EQ(dl.size(), 1);
    EXPECT_EQ(dl.at(0).size(), 49);
    EXPECT_EQ(dl.at(0).trimmed(), QStringLiteral("2   05-03-12:314  SSB            TEST CW"));
}

} // namespace
