/*
 * Exercises recordsets on a database file in a temporary directory: seeking and ordering by index,
 * editing, deleting, bookmarks, transactions, and rows that a second connection removes. Most
 * cases start from a fixture holding the same five rows; the last two build their own tables. A
 * case usually opens a recordset, moves and writes through it, then checks the outcome with
 * separate SQL or another recordset. Writing follows a fixed order: edit or addNew, then setValue,
 * then update, with cancelUpdate after an update that threw.
 */
#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace db;

namespace {
// GoogleTest builds a new fixture object for each TEST_F, so every case gets its own directory and
// file, and no rows carry over between tests.
struct Libro : ::testing::Test {
    // Must stay declared before the database: members are built in this order and destroyed in
    // reverse, so the directory exists when the file is created and outlasts the database object.
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath("Libro.Mdb"));
    void SetUp() override
    {
        d.createTable("Log", {FieldInfo::of("NumeroQso", FieldType::Long), FieldInfo::text("Indicativo", 15),
                              FieldInfo::of("Foto", FieldType::Binary)});
        d.createIndex("Log", {"ClaveIndicativo", {"Indicativo"}, false, false});
        // This index refuses a repeated NumeroQso, which the test that adds a second row numbered
        // 1 depends on.
        d.createIndex("Log", {"PrimaryKey", {"NumeroQso"}, true, true});
        const char *calls[] = {"EA4ABC", "K1ABC", "DL1XX", "EA1XX", "F5AAA"};
        // Numbers start at 1, so EA4ABC is row 1 and F5AAA is row 5; the tests use these numbers
        // directly. Foto is not set and stays Null.
        for (int i = 0; i < 5; ++i)
            d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {i + 1, QString(calls[i])});
    }
    // Walks the caller's own recordset and leaves it at EOF, so the caller has to move again
    // before reading a row.
    static QStringList llamadas(Recordset &rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text("Indicativo");
        return out;
    }
};
} // namespace

TEST_F(Libro, SeekEnMinusculasEncuentraLaFilaEnMayusculas)
{
    Recordset rs = d.openTable("Log");
    rs.setIndex("ClaveIndicativo");
    // The lower-case key has to find the stored EA4ABC, so the index lookup ignores case.
    rs.seek(QString("ea4abc"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("NumeroQso").toInt(), 1);
    // The previous seek succeeded, so this one also shows that noMatch is set afresh by each seek.
    rs.seek(QString("EA9ZZZ"));
    EXPECT_TRUE(rs.noMatch());
    // The current index decides what the key is compared with: after this switch, 4 is looked up
    // as a NumeroQso and finds EA1XX.
    rs.setIndex("PrimaryKey");
    rs.seek(4);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.text("Indicativo"), "EA1XX");
}

TEST_F(Libro, OrdenDelIndiceYNavegacion)
{
    Recordset rs = d.openTable("Log");
    // With no index set, the rows come in the order they were inserted.
    EXPECT_EQ(llamadas(rs), QStringList({"EA4ABC", "K1ABC", "DL1XX", "EA1XX", "F5AAA"}));
    rs.setIndex("ClaveIndicativo");
    // Order by call: EA1XX comes before EA4ABC because 1 sorts before 4 in the third character.
    EXPECT_EQ(llamadas(rs), QStringList({"DL1XX", "EA1XX", "EA4ABC", "F5AAA", "K1ABC"}));
    EXPECT_EQ(rs.recordCount(), 5);
    rs.moveLast();
    // Positions count from zero, so the last of five rows is 4.
    EXPECT_EQ(rs.absolutePosition(), 4);
    // Stepping off the last row is allowed and lands on EOF. A second step, or reading a value
    // there, throws.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.moveNext(), Error);
    EXPECT_THROW(rs.value("Indicativo"), Error);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveFirst();
    // Relative moves in index order: from position 0 to 2 is EA4ABC, then one back is EA1XX.
    rs.move(2);
    EXPECT_EQ(rs.text("Indicativo"), "EA4ABC");
    rs.move(-1);
    EXPECT_EQ(rs.text("Indicativo"), "EA1XX");
}

TEST_F(Libro, AltaEnTablaIndexadaApareceEnSuSitioSinMoverElActual)
{
    Recordset rs = d.openTable("Log");
    rs.setIndex("ClaveIndicativo");
    rs.moveFirst();
    rs.addNew();
    rs.setValue("NumeroQso", 6);
    rs.setValue("Indicativo", "AA1AA");
    rs.update();
    EXPECT_EQ(rs.text("Indicativo"), "DL1XX") << "the current row stays as in DAO";
    // The cursor does not follow an added row; lastModified gives the bookmark that reaches it.
    // AA1AA sorts before DL1XX, so it takes position 0 and the count grows to 6.
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.text("Indicativo"), "AA1AA");
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.recordCount(), 6);
    rs.addNew();
    rs.setValue("NumeroQso", 1);
    EXPECT_THROW(rs.update(), Error) << "unique index";
    // Drops the pending new row after the refused update.
    rs.cancelUpdate();
}

TEST_F(Libro, DynasetConParametrosEdicionYBorrado)
{
    // The pattern is bound as a parameter. It matches rows 1 and 4, and the descending order puts
    // EA1XX first.
    Recordset rs = d.openDynaset("Log", "Indicativo LIKE ?", {QString("EA%")}, "NumeroQso DESC");
    EXPECT_EQ(llamadas(rs), QStringList({"EA1XX", "EA4ABC"}));
    rs.moveFirst();
    rs.edit();
    rs.setValue("Indicativo", "EA1YY");
    EXPECT_EQ(rs.text("Indicativo"), "EA1YY") << "reads come from the edit buffer";
    rs.update();
    // Asks the database rather than the recordset, to show that the edit reached the table and not
    // just the buffer.
    EXPECT_EQ(d.scalar("SELECT Indicativo FROM Log WHERE NumeroQso = 4").toString(), "EA1YY");

    rs.moveFirst();
    rs.deleteRecord();
    EXPECT_THROW(rs.value("Indicativo"), Error) << "no current row on the gap";
    // From the gap left by row 4, moveNext goes to the row that followed it, row 1, and skips
    // nothing.
    rs.moveNext();
    EXPECT_EQ(rs.text("Indicativo"), "EA4ABC");
    // The set loses its deleted row and holds 1; the whole table goes from 5 to 4.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Log").toInt(), 4);

    Recordset vacio = d.openDynaset("Log", "NumeroQso > ?", {100});
    // BOF and EOF are both true at once for an empty set, which is how a caller can tell it from a
    // set with rows.
    EXPECT_TRUE(vacio.bof());
    EXPECT_TRUE(vacio.eof());
    EXPECT_EQ(vacio.recordCount(), 0);
}

// A walk that deletes rows goes on to the next row, as Jet does: also after
// the last row and when every row goes, whatever the walk looks like.
TEST_F(Libro, RecorridoQueBorraSigueConLaFilaSiguiente)
{
    struct Caso {
        const char *nombre;
        std::function<bool(int)> borra; // by NumeroQso
        // Calls expected to remain, in NumeroQso order.
        QStringList quedan;
    };
    // For example, the alternating case deletes 1, 3 and 5 and leaves rows 2 and 4, K1ABC and
    // EA1XX.
    const Caso casos[] = {
        {"la última", [](int n) { return n == 5; }, {"EA4ABC", "K1ABC", "DL1XX", "EA1XX"}},
        {"todas", [](int) { return true; }, {}},
        {"alternas", [](int n) { return n % 2 == 1; }, {"K1ABC", "EA1XX"}},
        {"dos seguidas al final", [](int n) { return n >= 4; }, {"EA4ABC", "K1ABC", "DL1XX"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The previous case leaves the table with rows missing, so each case starts again from the
        // same five.
        d.execute("DELETE FROM Log");
        const char *calls[] = {"EA4ABC", "K1ABC", "DL1XX", "EA1XX", "F5AAA"};
        for (int i = 0; i < 5; ++i)
            d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {i + 1, QString(calls[i])});
        // The same walk runs on both kinds. It has no moveFirst, so it relies on a recordset
        // standing on its first row once opened.
        for (Recordset::Kind k : {Recordset::Kind::Dynaset, Recordset::Kind::Table}) {
            Recordset rs = k == Recordset::Kind::Table ? d.openTable("Log") : d.openDynaset("Log", {}, {}, "NumeroQso");
            QList<int> vistos;
            // The loop shape of the program's walks: test EOF, maybe delete, move.
            while (!rs.eof()) {
                // Read before any delete, because the gap left behind has no values to read.
                const int n = rs.value("NumeroQso").toInt();
                vistos << n;
                if (c.borra(n)) {
                    rs.deleteRecord();
                    EXPECT_FALSE(rs.eof()) << "on the gap until the next move";
                }
                // This covers deleting the last row too: the move from that gap has to reach EOF
                // without throwing.
                ASSERT_NO_THROW(rs.moveNext());
            }
            EXPECT_EQ(vistos, QList<int>({1, 2, 3, 4, 5})) << "every row visited once";
            EXPECT_TRUE(rs.eof());
            EXPECT_THROW(rs.moveNext(), Error) << "past EOF is still an error";
            // A newly opened set shows what is stored, independently of the recordset that did the
            // deleting.
            Recordset todo = d.openDynaset("Log", {}, {}, "NumeroQso");
            EXPECT_EQ(llamadas(todo), c.quedan);
            EXPECT_EQ(rs.recordCount(), c.quedan.size());
            // The dynaset pass runs first and has removed rows, so the table pass needs all five
            // back. After the table pass the next case refills them itself.
            if (k == Recordset::Kind::Dynaset) {
                d.execute("DELETE FROM Log");
                for (int i = 0; i < 5; ++i)
                    d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {i + 1, QString(calls[i])});
            }
        }
    }
    // Deleting the last row (rows 1 to 3 are left) then moving back lands on
    // the row before the gap.
    Recordset rs = d.openDynaset("Log", {}, {}, "NumeroQso");
    rs.moveLast();
    rs.deleteRecord();
    rs.movePrevious();
    EXPECT_EQ(rs.value("NumeroQso").toInt(), 2);
}

// Two copies on one file: one deletes a row, the other then edits or deletes
// it. The second is told the row is gone; nothing is reported done.
TEST_F(Libro, FilaBorradaPorOtraConexionNoSeDaPorModificada)
{
    Database otra = Database::open(d.path());
    // Opened before the other connection deletes row 3, so this recordset still stands on it.
    Recordset rs = d.openDynaset("Log", "NumeroQso = ?", {3});
    ASSERT_FALSE(rs.eof());
    // execute returns the number of rows affected, here the single row 3.
    EXPECT_EQ(otra.execute("DELETE FROM Log WHERE NumeroQso = 3"), 1);

    rs.edit();
    rs.setValue("Indicativo", "DL2YY");
    try {
        rs.update();
        // Reached only when update does not throw, so a silent success fails the test.
        ADD_FAILURE() << "update of a deleted row reported done";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), Error::RowGone);
        EXPECT_TRUE(e.message().contains("ya no existe")) << e.message().toStdString();
    }
    // Ends the refused edit before the next one begins.
    rs.cancelUpdate();
    rs.edit();   // nothing changed: still told
    EXPECT_THROW(rs.update(), Error);
    rs.cancelUpdate();
    try {
        rs.deleteRecord();
        ADD_FAILURE() << "delete of a deleted row reported done";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), Error::RowGone);
    }
    // The count is 4 because only the other connection's delete took effect; the failed calls
    // removed no further row.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Log").toInt(), 4);
    // scalar gives Null when the query finds no row, so the refused text was not stored anywhere.
    EXPECT_TRUE(isNull(d.scalar("SELECT 1 FROM Log WHERE Indicativo = 'DL2YY'")));
}

TEST_F(Libro, MarcadorYClon)
{
    Recordset rs = d.openDynaset("Log");
    rs.moveFirst();
    ASSERT_EQ(rs.value("NumeroQso").toInt(), 1);
    const auto marca = rs.bookmark();

    Recordset copia = rs.clone();
    copia.moveLast();
    EXPECT_EQ(rs.value("NumeroQso").toInt(), 1) << "a clone moves on its own";
    // A bookmark taken from the original is valid in its clone and brings it back to row 1.
    copia.setBookmark(marca);
    EXPECT_EQ(copia.value("NumeroQso").toInt(), 1);
}

TEST_F(Libro, BinarioLargoPorTrozos)
{
    // One byte more than two chunks of 30000, so the last read starts at 60000 and must return a
    // single byte although 30000 are asked for.
    QByteArray datos(60001, '\0');
    // The pattern runs through all 256 byte values, zero included, so data cut at a zero byte
    // would show. Since 30000 is not a multiple of 256, swapped or repeated chunks would show as
    // well.
    for (int i = 0; i < datos.size(); ++i)
        datos[i] = char((i * 7 + 3) % 256);
    Recordset rs = d.openTable("Log");
    rs.moveFirst();
    rs.edit();
    rs.setValue("Foto", datos);
    rs.update();

    Recordset leido = d.openDynaset("Log", "NumeroQso = ?", {1});
    EXPECT_EQ(leido.fieldSize("Foto"), 60001);
    QByteArray vuelta;
    for (qint64 desde = 0; desde < leido.fieldSize("Foto"); desde += 30000)
        vuelta += leido.getChunk("Foto", desde, 30000);
    EXPECT_EQ(vuelta, datos);
}

TEST_F(Libro, InstantaneaDeUnaConsultaCualquiera)
{
    // The five calls give four prefixes: DL, EA, F5 and K1. EA covers EA4ABC and EA1XX, hence N is
    // 2.
    Recordset rs = d.openSnapshot("SELECT substr(Indicativo, 1, 2) AS Pref, count(*) AS N FROM Log GROUP BY Pref ORDER BY Pref");
    EXPECT_EQ(rs.recordCount(), 4);
    rs.moveFirst();
    while (!rs.eof() && rs.text("Pref") != "EA")
        rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("N").toInt(), 2);
    // A snapshot cannot be edited, and the refusal comes at edit itself rather than at update.
    EXPECT_THROW(rs.edit(), Error);
}

TEST_F(Libro, BaseCerradaDaErrorNoFallo)
{
    Recordset rs = d.openTable("Log");
    // The recordset outlives the connection here; reading through it has to throw an Error.
    d.close();
    EXPECT_THROW(rs.value("Indicativo"), Error);
}

TEST_F(Libro, TrasDeshacerSeLeeLoQueQuedoNoLoDeshecho)
{
    Recordset rs = d.openDynaset("Log", {}, {}, "NumeroQso");
    // Reading before the transaction starts gives the recordset a chance to hold rows that the
    // rollback could leave stale.
    EXPECT_EQ(rs.text("Indicativo"), "EA4ABC");
    d.beginTrans();
    rs.edit();
    rs.setValue("Indicativo", "XX1XX");
    rs.update();
    EXPECT_EQ(rs.text("Indicativo"), "XX1XX");
    d.rollback();
    EXPECT_EQ(rs.text("Indicativo"), "EA4ABC") << "rows read ahead must not outlive a rollback";
    rs.moveNext();
    EXPECT_EQ(rs.text("Indicativo"), "K1ABC");
}

// A long walk reads ahead only the fields asked for so far: a field asked for
// late, and a whole row taken for editing, still come back as stored.
TEST_F(Libro, RecorridoLargoDaLosCamposPedidosTardeYEditaLaFilaEntera)
{
    d.beginTrans();
    // Adds 1495 rows in one transaction. Foto holds the digits of seven times the number, so each
    // row's content can be checked by itself.
    for (int i = 6; i <= 1500; ++i)
        d.execute("INSERT INTO Log (NumeroQso, Indicativo, Foto) VALUES (?, ?, ?)",
                  {i, QStringLiteral("EA%1").arg(i), QByteArray::number(i * 7)});
    d.commitTrans();
    Recordset rs = d.openTable("Log");
    rs.setIndex("PrimaryKey");
    int filas = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int n = rs.value("NumeroQso").toInt();
        // The numbers have no gaps, so the running count equals the NumeroQso expected from the
        // primary key order.
        ASSERT_EQ(n, ++filas);
        // Until this row the walk has asked for NumeroQso alone, so Indicativo is a field
        // requested late.
        if (n == 1000)
            EXPECT_EQ(rs.text("Indicativo"), "EA1000");
        // Only Indicativo is changed, and Foto has not yet been asked for in this walk. The update
        // must still leave the stored Foto as it was, which the final snapshot checks as 8400.
        if (n == 1200) {
            rs.edit();
            rs.setValue("Indicativo", QStringLiteral("XX1200"));
            rs.update();
        }
        if (n == 1400)
            EXPECT_EQ(rs.value("Foto").toByteArray(), QByteArray::number(1400 * 7));
    }
    EXPECT_EQ(filas, 1500);
    Recordset fila = d.openSnapshot("SELECT Indicativo, Foto FROM Log WHERE NumeroQso = 1200");
    ASSERT_FALSE(fila.eof());
    EXPECT_EQ(fila.text("Indicativo"), "XX1200");
    EXPECT_EQ(fila.value("Foto").toByteArray(), QByteArray::number(1200 * 7));
}

// Long walks in every kind of order: each position gives its own row, rows
// of the table that are not in the set never appear, and rows another
// connection deleted after the set was opened read as Null.
TEST_F(Libro, RecorridoLargoDaCadaFilaEnSuSitio)
{
    d.beginTrans();
    for (int i = 6; i <= 3000; ++i)
        d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {i, QStringLiteral("EA%1").arg(i)});
    d.commitTrans();
    const struct {
        const char *where, *orden;
        // Repeats the SQL condition in C++, so the expected rows do not come from the query being
        // tested. The two must be changed together.
        std::function<bool(int)> dentro;
        bool descendente;
    } casos[] = {
        {"", "NumeroQso", [](int) { return true; }, false},
        {"NumeroQso % 3 <> 0", "NumeroQso", [](int n) { return n % 3 != 0; }, false},
        {"NumeroQso % 40 = 0 OR NumeroQso < 90", "NumeroQso", [](int n) { return n % 40 == 0 || n < 90; }, false},
        {"", "NumeroQso DESC", [](int) { return true; }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.where) + " / " + c.orden);
        Recordset rs = d.openDynaset("Log", QString::fromLatin1(c.where), {}, QString::fromLatin1(c.orden));
        {
            // The inner scope closes the second connection before the walk. The set is already
            // open, so the twelve deleted numbers keep their places in it wherever the condition
            // includes them.
            Database otra = Database::open(dir.filePath("Libro.Mdb"));
            otra.execute("DELETE FROM Log WHERE NumeroQso BETWEEN 1100 AND 1110 OR NumeroQso = 2999");
        }
        std::vector<int> esperados;
        for (int n = 1; n <= 3000; ++n)
            if (c.dentro(n))
                esperados.push_back(n);
        if (c.descendente)
            std::reverse(esperados.begin(), esperados.end());
        size_t k = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++k) {
            // Stops before reading past the expected list if the walk gives too many rows.
            ASSERT_LT(k, esperados.size());
            const int n = esperados[k];
            // The third case holds none of these: 1100 to 1110 contains no multiple of 40, and
            // neither is 2999 one.
            const bool borrada = (n >= 1100 && n <= 1110) || n == 2999;
            const QVariant numero = rs.value("NumeroQso");
            if (borrada) {
                EXPECT_TRUE(isNull(numero)) << n;
                EXPECT_EQ(rs.text("Indicativo"), QString()) << n;
            } else {
                ASSERT_EQ(numero.toInt(), n);
                // Rows 1 to 5 carry the fixture's calls, which do not follow the EA plus number
                // pattern.
                if (n > 5)
                    ASSERT_EQ(rs.text("Indicativo"), QStringLiteral("EA%1").arg(n));
            }
        }
        // Catches a walk that ends early, which the checks inside the loop would miss.
        EXPECT_EQ(k, esperados.size());
        // Rebuilds rows 6 to 3000 so the next case again starts with those the other connection
        // deleted. Rows 1 to 5 are never touched.
        d.execute("DELETE FROM Log WHERE NumeroQso > 5");
        d.beginTrans();
        for (int i = 6; i <= 3000; ++i)
            d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {i, QStringLiteral("EA%1").arg(i)});
        d.commitTrans();
    }
}

// A table's keys are read at its first use, not when it is opened.
TEST_F(Libro, TablaAbiertaCuentaLasFilasAlUsarla)
{
    Recordset rs = d.openTable("Log");
    d.execute("INSERT INTO Log (NumeroQso, Indicativo) VALUES (?, ?)", {6, QStringLiteral("G4AAA")});
    EXPECT_FALSE(rs.bof());
    // Row 6 was inserted after openTable and still counts; keys read at opening would give 5.
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.value("NumeroQso").toInt(), 1);
}

// Rows written one after another through the same statement: each row stores
// its own texts and dates, whether the one before was longer, accented or
// Null, and after the recordset that wrote first has gone.
TEST(Escritura, FilasSeguidasGuardanCadaUnaSusValores)
{
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath("Libro.Mdb"));
    d.createTable("Q", {FieldInfo::of("NumeroQso", FieldType::Long), FieldInfo::text("Indicativo", 15),
                        FieldInfo::of("Fecha", FieldType::Date), FieldInfo::of("Notas", FieldType::Memo)});
    struct Caso {
        QVariant indicativo, fecha, notas;
    };
    const QString largo(5000, QLatin1Char('x'));
    // The order matters: a short call follows a longer one, then come accented text with a Null
    // date, a Null call with a long memo, and an empty call, so anything left from the row before
    // would show.
    const std::vector<Caso> casos = {
        {QStringLiteral("EA4ABCDEFGH"), QDate(2024, 2, 29), QStringLiteral("primera nota larga")},
        {QStringLiteral("K1A"), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC), QStringLiteral("corta")},
        {QStringLiteral("ÑANDÚ/P"), QVariant(), QStringLiteral("señal débil")},
        {QVariant(), QDate(2000, 1, 1), largo},
        {QStringLiteral(""), QDate(1999, 7, 4), QStringLiteral("ok")},
    };
    for (int mitad = 0; mitad < 2; ++mitad) {
        // Two recordsets in turn: the second writes with the statement the first left behind.
        Recordset rs = d.openDynaset("Q", "0");
        // The first pass writes rows 0 to 2 and the second rows 3 and 4, where min cuts the limit
        // from 6 to 5. The filter 0 matches no row, so the set opens empty and serves just for
        // adding.
        for (size_t k = mitad * 3; k < std::min(casos.size(), size_t(mitad * 3 + 3)); ++k) {
            rs.addNew();
            rs.setValue("NumeroQso", int(k));
            rs.setValue("Indicativo", casos[k].indicativo);
            rs.setValue("Fecha", casos[k].fecha);
            rs.setValue("Notas", casos[k].notas);
            rs.update();
        }
    }
    const auto filas = d.rows("SELECT Indicativo, Fecha, Notas FROM Q ORDER BY NumeroQso");
    ASSERT_EQ(filas.size(), casos.size());
    for (size_t k = 0; k < casos.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(filas[k][0], casos[k].indicativo);
        EXPECT_EQ(isNull(filas[k][1]), isNull(casos[k].fecha));
        if (!isNull(casos[k].fecha)) {
            // A value given as a plain date is expected back as midnight UTC, so 2024-02-29
            // returns as that day at 00:00:00. The case with a time keeps its 23:59:58.
            const QDateTime esperada = casos[k].fecha.typeId() == QMetaType::QDate
                                           ? QDateTime(casos[k].fecha.toDate(), QTime(0, 0), Qt::UTC)
                                           : casos[k].fecha.toDateTime();
            EXPECT_EQ(filas[k][1].toDateTime(), esperada);
        }
        EXPECT_EQ(filas[k][2], casos[k].notas);
    }
}

// A date field that another tool has left holding blank text holds no date,
// whichever way it is read: a table, a dynaset, a query's rows, a single
// value, or the conditions the queries put on it.
TEST(Fechas, UnaFechaEnBlancoNoEsFecha)
{
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath("Libro.Mdb"));
    d.createTable("Log", {FieldInfo::of("NumeroQso", FieldType::Long), FieldInfo::of("FechaReciboQsl", FieldType::Date)});
    struct Caso {
        const char *guardado;   // SQL literal stored by another tool
        bool fecha;
    };
    // Blank text of any length counts as no date, just like NULL, while full text, a date without
    // time and a bare number all count as one.
    const Caso casos[] = {{"NULL", false}, {"''", false}, {"'   '", false}, {"' '", false},
                          {"'2026-02-01 00:00:00'", true}, {"'2026-02-01'", true}, {"2461072.5", true}};
    // The literal is placed in the SQL text instead of being bound, so quotes and the bare number
    // reach the database as written. NumeroQso equals the case index, from 0.
    for (int i = 0; i < int(std::size(casos)); ++i)
        d.execute(QStringLiteral("INSERT INTO Log (NumeroQso, FechaReciboQsl) VALUES (%1, %2)")
                      .arg(i)
                      .arg(QLatin1String(casos[i].guardado)));
    Recordset tabla = d.openTable("Log");
    Recordset dynaset = d.openDynaset("Log", QStringLiteral("NumeroQso >= ?"), {0});
    const auto filas = d.rows("SELECT NumeroQso, FechaReciboQsl FROM Log ORDER BY NumeroQso");
    ASSERT_EQ(filas.size(), std::size(casos));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].guardado);
        EXPECT_EQ(!isNull(filas[size_t(i)].value(1)), casos[i].fecha);
        const QVariant uno = d.scalar("SELECT FechaReciboQsl FROM Log WHERE NumeroQso = ?", {i});
        EXPECT_EQ(!isNull(uno), casos[i].fecha);
        // Both recordsets stand on row i, as each moves once per pass; no order is requested, so
        // this counts on rows coming in insertion order.
        EXPECT_EQ(!isNull(tabla.value("FechaReciboQsl")), casos[i].fecha);
        EXPECT_EQ(tabla.text("FechaReciboQsl").isEmpty(), !casos[i].fecha);
        EXPECT_EQ(!isNull(dynaset.value("FechaReciboQsl")), casos[i].fecha);
        const QString donde = QStringLiteral("SELECT count(*) FROM Log WHERE NumeroQso = ? AND ");
        // The two conditions must complement each other: for the row of three blanks, conFecha
        // counts 0 and sinFecha counts 1. A row matching both or neither would fail here.
        EXPECT_EQ(d.scalar(donde + conFecha("FechaReciboQsl"), {i}).toInt(), casos[i].fecha ? 1 : 0);
        EXPECT_EQ(d.scalar(donde + sinFecha("FechaReciboQsl"), {i}).toInt(), casos[i].fecha ? 0 : 1);
        tabla.moveNext();
        dynaset.moveNext();
    }
}
