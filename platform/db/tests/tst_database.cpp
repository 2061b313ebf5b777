/*
 * Runs Database and Recordset against real files in a temporary folder and checks what comes back
 * through schema calls, queries and record sets. The Definiciones tests change tables, fields and
 * indexes; the Valores tests store values and read or search them; Apertura covers the open modes.
 * gtest builds a new fixture for each TEST_F, so no table or row carries over between them. A
 * refused operation is expected as db::Error, and some tests then check that the data stayed as it
 * was.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace db;

namespace {
// Members are built in the order written, ruta from dir and d from ruta, and destroyed in reverse,
// so the database goes before QTemporaryDir removes its folder.
struct BaseTemporal : ::testing::Test {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("Prueba.Mdb"));
    Database d = Database::create(ruta);
};

// The order counts, since the reread definition is compared as a whole list.
// TiposJetAlLeerYEscribir also leans on the limits of Indicativo, Banda and Orden.
std::vector<FieldInfo> camposEstacion()
{
    return {FieldInfo::text("Indicativo", 10), FieldInfo::of("NumeroQso", FieldType::Long),
            FieldInfo::of("Qrp", FieldType::YesNo), FieldInfo::of("Km", FieldType::Single),
            FieldInfo::of("Fecha", FieldType::Date), FieldInfo{"Notas", FieldType::Memo, 0, true},
            FieldInfo::of("Foto", FieldType::Binary), FieldInfo::text("Via", 6, true),
            FieldInfo::of("Banda", FieldType::Byte), FieldInfo::of("Orden", FieldType::Integer),
            FieldInfo::of("Precision", FieldType::Double)};
}
} // namespace

using Definiciones = BaseTemporal;

TEST_F(Definiciones, CamposSeLeenEnOrdenConTipoYTamano)
{
    d.createTable("Estaciones", camposEstacion());
    d.close();
    Database otra = Database::open(ruta); // read back from the file, not from a cache
    EXPECT_EQ(otra.fields("Estaciones"), camposEstacion());
    EXPECT_TRUE(otra.hasTable("Estaciones"));
    EXPECT_FALSE(otra.hasTable("estaciones")) << "the schema steps compare table names exactly";
    EXPECT_TRUE(otra.hasField("Estaciones", "Qrp"));
    EXPECT_FALSE(otra.hasField("Estaciones", "qrp"));
}

TEST_F(Definiciones, RecrearCampoMasAnchoEnPosicionCeroConservaLasFilas)
{
    // Nombre starts at position 1, so the rebuild has to move the field to 0 as well as widen it.
    d.createTable("Datos", {FieldInfo::of("Numero", FieldType::Long), FieldInfo::text("Nombre", 10)});
    d.createIndex("Datos", {"ClaveNombre", {"Nombre"}, true, false});
    for (int i = 0; i < 50; ++i)
        d.execute("INSERT INTO Datos (Numero, Nombre) VALUES (?, ?)", {i, QString("EA%1ABCDE").arg(i)});
    // A Null beside the 50 texts shows that the rebuild keeps it Null; it brings the count to 51.
    d.execute("INSERT INTO Datos (Numero, Nombre) VALUES (?, ?)", {99, QVariant()});

    d.recreateField("Datos", FieldInfo::text("Nombre", 25), 0);

    const auto f = d.fields("Datos");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], FieldInfo::text("Nombre", 25));
    EXPECT_EQ(f[1].name, "Numero");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Datos").toInt(), 51);
    EXPECT_EQ(d.scalar("SELECT Nombre FROM Datos WHERE Numero = ?", {7}).toString(), "EA7ABCDE");
    EXPECT_TRUE(isNull(d.scalar("SELECT Nombre FROM Datos WHERE Numero = ?", {99})));
    ASSERT_EQ(d.indexes("Datos").size(), 1u) << "the table's indexes survive the rebuild";
    // Row 7 holds EA7ABCDE, which differs from this only in case: the error shows that the rebuilt
    // index still refuses duplicates and ignores case.
    EXPECT_THROW(d.execute("INSERT INTO Datos (Numero, Nombre) VALUES (1, 'ea7abcde')"), Error);
    // now 25 characters fit
    d.execute("UPDATE Datos SET Nombre = ? WHERE Numero = 0", {QString(25, 'X')});
}

TEST_F(Definiciones, RecrearCampoMasEstrechoQueSusDatosNoTocaNada)
{
    d.createTable("Datos", {FieldInfo::text("Nombre", 20)});
    d.execute("INSERT INTO Datos VALUES (?)", {QString("ABCDEFGHIJKL")});
    // The stored text has 12 characters and cannot fit in 5. The refusal has to come without
    // cutting the text or leaving the new size behind.
    EXPECT_THROW(d.recreateField("Datos", FieldInfo::text("Nombre", 5), 0), Error);
    EXPECT_EQ(d.fields("Datos")[0].size, 20);
    EXPECT_EQ(d.scalar("SELECT Nombre FROM Datos").toString(), "ABCDEFGHIJKL");
}

TEST_F(Definiciones, AnadirYBorrarCampos)
{
    d.createTable("T", {FieldInfo::text("A", 5)});
    d.execute("INSERT INTO T VALUES ('x')");
    // The row is already there, so both fields are added to a filled table. Deleting B then moves
    // C from position 2 to 1.
    d.appendField("T", FieldInfo::text("B", 6, true));
    d.appendField("T", FieldInfo::of("C", FieldType::YesNo));
    d.deleteField("T", "B");
    const auto f = d.fields("T");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].name, "C");
    EXPECT_EQ(d.scalar("SELECT A FROM T").toString(), "x");
}

TEST_F(Definiciones, IndicesConElMismoNombreEnTablasDistintas)
{
    d.createTable("A", {FieldInfo::text("K", 5)});
    d.createTable("B", {FieldInfo::text("K", 5)});
    // SQLite wants index names unique within a database file, so Database has to store these two
    // under different names and still answer to the name asked for.
    d.createIndex("A", {"PrimaryKey", {"K"}, true, true});
    d.createIndex("B", {"PrimaryKey", {"K"}, true, true});
    ASSERT_EQ(d.indexes("B").size(), 1u);
    EXPECT_EQ(d.indexes("B")[0].name, "PrimaryKey");
    Recordset rs = d.openTable("B");
    rs.setIndex("PrimaryKey");
}

using Valores = BaseTemporal;

TEST_F(Valores, NuloYCadenaVaciaSonDistintos)
{
    d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("Via", 6, true)});
    // QString("") is empty but not null, while a default QVariant is invalid: the first must be
    // stored as an empty text, the second as NULL.
    d.execute("INSERT INTO T VALUES (1, ?)", {QString("")});
    d.execute("INSERT INTO T VALUES (2, ?)", {QVariant()});
    // Ordering by N puts the empty string first and the Null second, as the reads below expect.
    Recordset rs = d.openDynaset("T", {}, {}, "N");
    EXPECT_FALSE(isNull(rs.value("Via")));
    EXPECT_EQ(rs.value("Via").toString(), "");
    rs.moveNext();
    EXPECT_TRUE(isNull(rs.value("Via")));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Via IS NULL").toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Via = ?", {QString("")}).toInt(), 1);
}

TEST_F(Valores, ParametroConComillaSeGuardaYBuscaTalCual)
{
    d.createTable("T", {FieldInfo::text("Nombre", 20)});
    d.execute("INSERT INTO T VALUES (?)", {QString("O'Brien")});
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Nombre = ?", {QString("o'brien")}).toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT Nombre FROM T").toString(), "O'Brien");
}

TEST_F(Valores, TiposJetAlLeerYEscribir)
{
    d.createTable("T", camposEstacion());
    Recordset rs = d.openTable("T");
    rs.addNew();
    rs.setValue("Indicativo", "EA4ABC");
    // Text given to a Long field is converted with its outer spaces ignored, giving 42; further
    // down "12a" is refused instead of being read as 12.
    rs.setValue("NumeroQso", "  42 ");
    rs.setValue("Qrp", true);
    rs.setValue("Km", 1234.5678);
    rs.setValue("Fecha", QDate(2024, 2, 29));
    rs.setValue("Banda", 13);
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(rs.value("NumeroQso").toInt(), 42);
    EXPECT_EQ(rs.value("Qrp").typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs.value("Qrp").toBool());
    EXPECT_EQ(rs.value("Km").typeId(), QMetaType::Float);
    EXPECT_FLOAT_EQ(rs.value("Km").toFloat(), 1234.5678f);
    EXPECT_EQ(rs.text("Fecha"), "29-02-2024");

    // The refused values below must not end the edit: the cut Indicativo is still saved by the
    // update that follows them.
    rs.edit();
    EXPECT_THROW(rs.setValue("Indicativo", "EA4ABCDEFGH"), Error) << "Text 10 refuses 11 characters";
    rs.setValue("Indicativo", "EA4ABCDEFGH", Recordset::Overflow::Cut);
    // One past the top of a Byte (255); 40000 is likewise beyond a 16-bit Integer (32767).
    EXPECT_THROW(rs.setValue("Banda", 256), Error);
    EXPECT_THROW(rs.setValue("Orden", 40000), Error);
    EXPECT_THROW(rs.setValue("NumeroQso", "12a"), Error);
    rs.update();
    EXPECT_EQ(rs.value("Indicativo").toString(), "EA4ABCDEFG");
}

TEST_F(Valores, FechasOrdenanPorTiempo)
{
    d.createTable("T", {FieldInfo::of("F", FieldType::Date)});
    // Inserted out of order on purpose. Sorted as day-first text, 02-01-2024 would come before
    // 31-12-1999, so the checks below tell time order from text order.
    for (const QDate &f : {QDate(2024, 1, 2), QDate(1999, 12, 31), QDate(2023, 11, 30)})
        d.execute("INSERT INTO T VALUES (?)", {f});
    const auto filas = d.rows("SELECT F FROM T ORDER BY F");
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0][0].toDateTime().date(), QDate(1999, 12, 31));
    EXPECT_EQ(filas[2][0].toDateTime().date(), QDate(2024, 1, 2));
}

TEST_F(Valores, TextoSeComparaComoJetTambienConLetrasEspanolas)
{
    d.createTable("T", {FieldInfo::text("Nombre", 30)});
    for (const char *n : {"A CORUÑA", "Ávila", "avila", "NAVA", "ÑORA", "OVIEDO"})
        d.execute("INSERT INTO T VALUES (?)", {QString::fromUtf8(n)});
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Nombre = ?", {QString::fromUtf8("a coruña")}).toInt(), 1);
    // Matches "Ávila" but not "avila": case is ignored, the accent is not.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Nombre = ?", {QString::fromUtf8("ÁVILA")}).toInt(), 1);
    // Finds A CORUÑA and ÑORA, so Ñ folds to ñ, while NAVA stays out because N is another letter.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Nombre LIKE ?", {QString::fromUtf8("%ñ%")}).toInt(), 2);
    QStringList orden;
    for (const auto &f : d.rows("SELECT Nombre FROM T ORDER BY Nombre"))
        orden << f[0].toString();
    // Ñ must sort right after N. By plain UTF-8 bytes ÑORA would land after OVIEDO, since Ñ lies
    // beyond the ASCII letters.
    EXPECT_EQ(orden.indexOf("NAVA") + 1, orden.indexOf(QString::fromUtf8("ÑORA"))) << orden.join(",").toStdString();
    EXPECT_LT(orden.indexOf(QString::fromUtf8("ÑORA")), orden.indexOf("OVIEDO"));
}

TEST_F(Valores, TransaccionDeshechaNoDejaNada)
{
    d.createTable("T", {FieldInfo::of("N", FieldType::Long)});
    d.beginTrans();
    d.execute("INSERT INTO T VALUES (1)");
    // A nested transaction: its rollback takes back only the 2, and the outer commit keeps the 1.
    d.beginTrans();
    d.execute("INSERT INTO T VALUES (2)");
    d.rollback();
    d.commitTrans();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 1);
    d.beginTrans();
    d.execute("INSERT INTO T VALUES (3)");
    d.rollback();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 1);
}

TEST(Apertura, ModosYErrores)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("A.Mdb");
    EXPECT_THROW(Database::open(ruta), Error) << "open never creates";
    {
        // The inner scope closes this connection before the file is opened again in other modes.
        Database d = Database::create(ruta);
        d.createTable("T", {FieldInfo::of("N", FieldType::Long)});
    }
    EXPECT_THROW(Database::create(ruta), Error);
    Database lectura = Database::open(ruta, OpenMode::ReadOnly);
    EXPECT_THROW(lectura.execute("INSERT INTO T VALUES (1)"), Error);
    Database escritura = Database::open(ruta);
    escritura.execute("INSERT INTO T VALUES (1)");
    EXPECT_EQ(lectura.scalar("SELECT count(*) FROM T").toInt(), 1) << "a second connection sees committed rows";
    // Both connections must be closed first, or the exclusive open below could not get the file to
    // itself.
    lectura.close();
    escritura.close();
    {
        Database exclusiva = Database::open(ruta, OpenMode::Exclusive);
        // Open and insert share one statement, so the test passes whether the lock is met at the
        // open or at the write.
        EXPECT_THROW(Database::open(ruta).execute("INSERT INTO T VALUES (2)"), Error);
    }
    QFile basura(dir.filePath("texto.Mdb"));
    basura.open(QIODevice::WriteOnly);
    basura.write("esto no es una base de datos, solo texto suficiente para la cabecera....................");
    basura.close();
    // Refused at the open, in every mode, before any query is run.
    for (const OpenMode modo : {OpenMode::ReadOnly, OpenMode::ReadWrite, OpenMode::Exclusive})
        EXPECT_THROW(Database::open(basura.fileName(), modo), Error) << int(modo);
}

// One transaction over two files: undone in both, or written to both.
TEST_F(Valores, AdjuntarOtraBaseUneSusCambiosEnUnaTransaccion)
{
    const QString otra = dir.filePath("Diplomas.Mdb");
    {
        Database o = Database::create(otra);
        o.createTable("ListaLog", {FieldInfo::of("NumeroQso", FieldType::Long)});
        o.execute("INSERT INTO ListaLog VALUES (7)");
    }
    d.createTable("T", {FieldInfo::of("N", FieldType::Long)});
    EXPECT_THROW(d.attach(dir.filePath("NoExiste.Mdb"), "dip"), Error);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("NoExiste.Mdb"))) << "attaching never creates a file";
    // The alias must be a plain name; one carrying SQL is refused, and T is still usable below.
    EXPECT_THROW(d.attach(otra, "dip; DROP TABLE T"), Error);
    d.attach(otra, "dip");
    d.beginTrans();
    d.execute("INSERT INTO T VALUES (1)");
    // Turns 7 into -7 in the attached file, so a rollback that reached only the main file would
    // show there.
    d.execute("UPDATE dip.ListaLog SET NumeroQso = -NumeroQso");
    d.rollback();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 0);
    EXPECT_EQ(d.scalar("SELECT NumeroQso FROM dip.ListaLog").toInt(), 7);
    d.beginTrans();
    d.execute("INSERT INTO T VALUES (1)");
    d.execute("UPDATE dip.ListaLog SET NumeroQso = 8");
    d.commitTrans();
    d.detach("dip");
    EXPECT_THROW(d.scalar("SELECT count(*) FROM dip.ListaLog"), Error);
    // Reads the file through a connection of its own, which shows that the commit wrote the 8 to
    // it.
    Database o = Database::open(otra, OpenMode::ReadOnly);
    EXPECT_EQ(o.scalar("SELECT NumeroQso FROM ListaLog").toInt(), 8);
}
