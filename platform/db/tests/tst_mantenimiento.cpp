#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Texto.h"
#include "platform/pruebas/Ajenos.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/LoDelOperador.h"
#include "platform/db/RevisionFichero.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <functional>
#include <map>

using namespace db;

namespace {
QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString baseConDatos(const QTemporaryDir &dir, const QString &nombre)
{
    const QString ruta = dir.filePath(nombre);
    Database d = Database::create(ruta);
    d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 50)});
    d.beginTrans();
    for (int i = 0; i < 2000; ++i)
        d.execute("INSERT INTO T VALUES (?, ?)", {i, QString("fila %1").arg(i)});
    d.commitTrans();
    d.execute("DELETE FROM T WHERE N % 2 = 0");
    return ruta;
}
// The leaf pages of a table in key order, with the rows each holds.
std::vector<std::pair<int, int>> hojas(const QString &ruta, const QString &tabla)
{
    Database d = Database::open(ruta, OpenMode::ReadOnly);
    std::vector<std::pair<int, int>> out;
    for (const QVariantList &f : d.rows("SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                        "ORDER BY path",
                                        {tabla}))
        out.emplace_back(f[0].toInt(), f[1].toInt());
    return out;
}

// Texts none of which is the start of another.
QString texto(int i)
{
    return QString("fila número %1").arg(i, 5, 10, QChar('0'));
}

void estropea(const QString &ruta, qint64 desde, int bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(desde);
    f.write(QByteArray(bytes, '\xAB'));
}

} // namespace

TEST(Mantenimiento, CompactarConservaLasFilasYReduceElFichero)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "A.Mdb");
    const qint64 antes = QFileInfo(ruta).size();
    compactInPlace(ruta);
    EXPECT_LT(QFileInfo(ruta).size(), antes);
    Database d = Database::open(ruta);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 1000);
    EXPECT_EQ(d.fields("T")[1], FieldInfo::text("S", 50));
}

TEST(Mantenimiento, CompactacionFallidaDejaElOriginalIntacto)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "A.Mdb");
    const QByteArray antes = huella(ruta);
    EXPECT_THROW(compactDatabase(ruta, dir.filePath("no/existe/B.Mdb")), Error);
    QFile::copy(ruta, dir.filePath("C.Mdb"));
    EXPECT_THROW(compactDatabase(ruta, dir.filePath("C.Mdb")), Error) << "the target must be new";

    // A damaged source: compaction refuses and the file stays byte for byte.
    const QString rota = dir.filePath("Rota.Mdb");
    QFile::copy(ruta, rota);
    {
        QFile f(rota);
        f.open(QIODevice::ReadWrite);
        f.seek(2048); // the schema rows and the first table pages
        f.write(QByteArray(12000, '\xAB'));
    }
    const QByteArray rotaAntes = huella(rota);
    EXPECT_THROW(compactInPlace(rota), Error);
    EXPECT_EQ(huella(rota), rotaAntes);
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_FALSE(QFile::exists(rota + ".tmp-kz40c"));
}

// 300 bytes written over one leaf page of a table, at the cell pointers, in
// the middle and at the end of the cells: the repair keeps every row of the
// other pages and every row of the damaged page whose cell and cell pointer
// lie outside those bytes, and only rows that read back exactly as they were;
// the count it gives is what the new file holds; the indexes and the file's
// permissions survive.
TEST(Mantenimiento, ReparaFilaAFilaAlrededorDeUnaPaginaDanada)
{
    for (int desplazamiento : {20, 1500, 3700}) {
        SCOPED_TRACE(desplazamiento);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("A.Mdb");
        {
            Database d = Database::create(ruta);
            d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 50)});
            d.createTable("Otra", {FieldInfo::text("X", 10)});
            d.createIndex("T", IndexInfo{"PrimaryKey", {"N"}, true, true});
            d.createIndex("T", IndexInfo{"PorTexto", {"S"}, false, false});
            d.beginTrans();
            for (int i = 1; i <= 3000; ++i)
                d.execute("INSERT INTO T (rowid, N, S) VALUES (?, ?, ?)", {i, i, texto(i)});
            d.execute("INSERT INTO Otra VALUES ('x')");
            d.commitTrans();
        }
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        const auto paginas = hojas(ruta, "T");
        ASSERT_GE(paginas.size(), 5u);
        // The rows of the middle leaf: rowids follow the leaves in key order.
        const size_t medio = paginas.size() / 2;
        int primera = 1;
        for (size_t i = 0; i < medio; ++i)
            primera += paginas[i].second;
        const int ultima = primera + paginas[medio].second - 1;
        const qint64 inicioPagina = qint64(paginas[medio].first - 1) * 4096;
        const QByteArray pagina = [&] {
            QFile f(ruta);
            f.open(QIODevice::ReadOnly);
            f.seek(inicioPagina);
            return f.read(4096);
        }();
        // The rows whose bytes the damage leaves alone: the cell pointers
        // follow the keys from byte 8 of the page, and a cell is its text and
        // at most 12 bytes of lengths, key and numbers before it.
        QSet<int> intactas;
        const auto fuera = [&](qsizetype desde, qsizetype hasta) {
            return hasta <= desplazamiento || desde >= desplazamiento + 300;
        };
        for (int id = primera; id <= ultima; ++id) {
            const qsizetype t = pagina.indexOf(texto(id).toUtf8());
            ASSERT_GE(t, 0);
            const qsizetype puntero = 8 + 2 * (id - primera);
            if (fuera(t - 12, t + texto(id).toUtf8().size()) && fuera(puntero, puntero + 2))
                intactas.insert(id);
        }
        ASSERT_FALSE(intactas.isEmpty());
        estropea(ruta, inicioPagina + desplazamiento, 300);
        ASSERT_FALSE(isSound(ruta));

        const RepairReport r = repairDatabase(ruta);
        EXPECT_TRUE(r.damaged);
        ASSERT_EQ(r.tables.size(), 2u);
        EXPECT_EQ(r.tables[0].name, "T");
        EXPECT_EQ(r.tables[1].name, "Otra");
        EXPECT_EQ(r.tables[1].kept, 1);
        EXPECT_EQ(r.tables[1].lost, 0);
        EXPECT_EQ(r.tables[0].kept + r.tables[0].lost, 3000);
        EXPECT_GT(r.tables[0].lost, 0);
        EXPECT_LE(r.tables[0].lost, ultima - primera + 1);
        EXPECT_TRUE(isSound(ruta));
        EXPECT_EQ(QFileInfo(ruta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner),
                  QFile::WriteOwner);
        EXPECT_FALSE(QFile::exists(ruta + ".tmp-kz40r"));

        Database d = Database::open(ruta, OpenMode::ReadOnly);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toLongLong(), r.tables[0].kept);
        QSet<int> presentes;
        for (const QVariantList &f : d.rows("SELECT rowid, N, S FROM T ORDER BY rowid")) {
            const int id = f[0].toInt();
            presentes.insert(id);
            EXPECT_EQ(f[1].toInt(), id) << "a row kept reads as it was";
            EXPECT_EQ(f[2].toString(), texto(id));
        }
        for (int id = 1; id <= 3000; ++id) {
            if (id < primera || id > ultima) {
                EXPECT_TRUE(presentes.contains(id)) << "row " << id << " of an undamaged page";
            } else if (intactas.contains(id)) {
                EXPECT_TRUE(presentes.contains(id)) << "row " << id << ", untouched on the damaged page";
            }
        }
        std::printf("[          ] %d bytes en %d: conserva %lld de %d filas de la página dañada\n", 300,
                    desplazamiento, qlonglong(ultima - primera + 1 - r.tables[0].lost), ultima - primera + 1);
        const auto indices = d.indexes("T");   // by name
        ASSERT_EQ(indices.size(), 2u);
        EXPECT_EQ(indices[0].name, "PorTexto");
        EXPECT_EQ(indices[0].fields, QStringList{"S"});
        EXPECT_FALSE(indices[0].unique);
        EXPECT_TRUE(indices[1].primary && indices[1].unique);
    }
}

// A file whose schema would run something of its own: the compaction
// refuses it, sound or damaged, and so does the repair of one whose stored
// table text goes on with other statements (it has no template to take the
// table's definition from); the file stays byte for byte, no other file is
// made or changed, no copy of it is left. The repair leaves a trigger out,
// names it, and keeps every row. A view is the operator's own: the
// compaction and the repair keep it, with every row.
TEST(Mantenimiento, EsquemasAjenosSeRechazan)
{
    for (const pruebas::CasoAjeno &c : pruebas::casosAjenos())
        for (bool danada : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (danada ? " (dañada)" : ""));
            QTemporaryDir dir, otra;
            const QString ruta = baseConDatos(dir, "A.Mdb");
            const QString fuera = otra.filePath("OtroLibro.Mdb");
            pruebas::haceAjeno(ruta, "T", c.tipo, fuera);
            // The file opens and reads as usual: the extra text is not run.
            EXPECT_EQ(Database::open(ruta, OpenMode::ReadOnly).scalar("SELECT count(*) FROM T").toInt(), 1000);
            EXPECT_FALSE(QFile::exists(fuera));
            if (danada)
                estropea(ruta, QFileInfo(ruta).size() - 2 * 4096 + 200, 300);
            const QByteArray antes = huella(ruta);
            const QStringList ficheros = QDir(dir.path()).entryList(QDir::Files);
            const bool seQuita = c.tipo == pruebas::Ajeno::Disparador;
            if (c.tipo == pruebas::Ajeno::Vista) {
                if (!danada)
                    EXPECT_NO_THROW(compactInPlace(ruta));
                const RepairReport r = repairDatabase(ruta);
                EXPECT_EQ(r.damaged, danada);
                EXPECT_TRUE(r.removed.isEmpty()) << r.removed.join(", ").toStdString();
                EXPECT_TRUE(isSound(ruta));
                Database d = Database::open(ruta, OpenMode::ReadOnly);
                EXPECT_EQ(d.scalar("SELECT count(*) FROM Vista").toLongLong(), d.scalar("SELECT count(*) FROM T").toLongLong());
                EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toLongLong(), danada ? r.tables.at(0).kept : 1000);
                EXPECT_TRUE(QDir(otra.path()).isEmpty());
                continue;
            }
            if (!danada) {
                EXPECT_THROW(compactInPlace(ruta), Error);
                EXPECT_EQ(huella(ruta), antes);
            }
            if (seQuita) {
                const RepairReport r = repairDatabase(ruta);
                EXPECT_TRUE(r.damaged);
                EXPECT_EQ(r.removed, QStringList{"el trigger Dispara (de la tabla T)"});
                EXPECT_TRUE(isSound(ruta));
                EXPECT_TRUE(foreignSchema(ruta).isEmpty());
                EXPECT_EQ(Database::open(ruta, OpenMode::ReadOnly).scalar("SELECT count(*) FROM T").toLongLong(),
                          r.tables.at(0).kept);
                if (!danada)
                    EXPECT_EQ(r.tables.at(0).kept, 1000);
            } else {
                try {
                    repairDatabase(ruta);
                    ADD_FAILURE() << "not refused";
                } catch (const Error &e) {
                    EXPECT_TRUE(e.message().contains(c.motivo)) << e.message().toStdString();
                    EXPECT_TRUE(e.message().startsWith("A.Mdb ")) << e.message().toStdString();
                }
                EXPECT_EQ(huella(ruta), antes);
                EXPECT_FALSE(foreignSchema(ruta).isEmpty());
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), ficheros);
            EXPECT_TRUE(QDir(otra.path()).isEmpty());
        }
}

// What the operator adds with another SQLite tool and the program never
// reads (pruebas::anadeLoDelOperador: a table kept without rowid, one with
// AUTOINCREMENT, a full-text table and a virtual table of a module no one
// here has, each with its rows in tables of its own, a view, a partial
// index and one over an expression) is no damage to the start's check, and
// stays as SQLite reads it, with every row, through the compaction, the
// repair of the file sound but for a trigger, and the repair of a leaf of
// the file's table T damaged (which loses only rows of T). The result
// passes the checks again.
TEST(Mantenimiento, LoDelOperadorSeConservaConSusFilas)
{
    const struct {
        const char *nombre;
        std::function<void(const QString &)> dana;
        std::function<void(const QString &)> arregla;
    } casos[] = {
        {"compactación", [](const QString &) {}, [](const QString &f) { compactInPlace(f); }},
        {"reparación de un trigger",
         [](const QString &f) {
             Database::open(f).execute("CREATE TRIGGER Dispara AFTER INSERT ON T BEGIN DELETE FROM T; END");
         },
         [](const QString &f) {
             const RepairReport r = repairDatabase(f);
             EXPECT_TRUE(r.damaged);
             EXPECT_EQ(r.removed, QStringList{"el trigger Dispara (de la tabla T)"});
             for (const RepairedTable &t : r.tables) {
                 EXPECT_EQ(t.lost, 0) << t.name.toStdString();
                 EXPECT_FALSE(t.atLeast) << t.name.toStdString();
             }
         }},
        {"reparación de una hoja dañada",
         [](const QString &f) {
             const auto h = hojas(f, "T");
             ASSERT_GT(h.size(), 3u);
             estropea(f, qint64(h[1].first - 1) * 4096, 4096);
         },
         [](const QString &f) {
             const RepairReport r = repairDatabase(f);
             EXPECT_TRUE(r.damaged);
             EXPECT_TRUE(r.removed.isEmpty()) << r.removed.join(", ").toStdString();
             for (const RepairedTable &t : r.tables) {
                 if (t.name != QLatin1String("T")) {
                     EXPECT_EQ(t.lost, 0) << t.name.toStdString();
                     EXPECT_FALSE(t.atLeast) << t.name.toStdString();
                 }
             }
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = baseConDatos(dir, "A.Mdb");
        pruebas::anadeLoDelOperador(ruta, "T", "S");
        const QStringList antes = pruebas::loDelOperador(ruta);
        ASSERT_GT(antes.size(), 700);
        EXPECT_EQ(danoDeFichero(ruta), QString());
        EXPECT_EQ(foreignSchema(ruta), QString());
        c.dana(ruta);
        if (::testing::Test::HasFatalFailure())
            return;
        try {
            c.arregla(ruta);
        } catch (const Error &e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        EXPECT_TRUE(isSound(ruta));
        EXPECT_EQ(danoDeFichero(ruta), QString());
        EXPECT_EQ(foreignSchema(ruta), QString());
        EXPECT_EQ(pruebas::diferencias(antes, pruebas::loDelOperador(ruta)), "");
        // The full-text table still takes rows and checks itself whole.
        Database d = Database::open(ruta);
        EXPECT_NO_THROW(d.execute("INSERT INTO SuyaBusqueda VALUES ('palabra nueva')"));
        EXPECT_NO_THROW(d.execute("INSERT INTO SuyaBusqueda (SuyaBusqueda) VALUES ('integrity-check')"));
        // The AUTOINCREMENT table hands out none of its numbers again.
        d.execute("INSERT INTO SuyaNumerada (Nota) VALUES ('nueva')");
        EXPECT_EQ(d.scalar("SELECT max(Id) FROM SuyaNumerada").toInt(), 201);
    }
}

// One changed byte in a row of the schema: the type of the index or of the
// table ("ind]x", "ta]le"), the name of the index (so that it no longer
// names what its definition makes), the word CREATE of the index's
// definition. The file is not sound; the repair takes
// what the damaged row defined from the template the file was made from,
// says so, and keeps every row and index. (A trigger or a view well made is
// left out: EsquemasAjenosSeRechazan.)
TEST(Mantenimiento, UnaFilaDanadaDelEsquemaSeReparaConLaPlantilla)
{
    QTemporaryDir dir;
    const QString molde = dir.filePath("Molde.Mdb"), ruta = dir.filePath("A.Mdb");
    {
        Database d = Database::create(molde);
        d.createTable("Filas", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 50)});
        d.createIndex("Filas", IndexInfo{"PorNumero", {"N"}, false, false});
        d.createTable("Otra", {FieldInfo::text("X", 10)});
    }
    ASSERT_TRUE(QFile::copy(molde, ruta));
    {
        Database d = Database::open(ruta);
        d.beginTrans();
        for (int i = 0; i < 3000; ++i)
            d.execute("INSERT INTO Filas VALUES (?, ?)", {i, texto(i)});
        d.execute("INSERT INTO Otra VALUES ('otra')");
        d.commitTrans();
    }
    const auto filas = [](const QString &r, const QString &t) {
        return Database::open(r, OpenMode::ReadOnly).rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(t));
    };
    const auto antes = filas(ruta, "Filas");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    struct Caso {
        const char *nombre;
        QByteArray busca, pon;
        const char *deLaPlantilla;
    };
    const Caso casos[] = {
        {"tipo del índice", "indexPorNumeroFilas", "ind]xPorNumeroFilas", "PorNumero"},
        {"tipo de la tabla", "tableFilasFilas", "ta]leFilasFilas", "Filas"},
        {"nombre del índice", "indexPorNumeroFilas", "indexPorNumer]Filas", "PorNumero"},
        {"definición del índice", "CREATE INDEX", "CRE]TE INDEX", "PorNumero"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(bytes.count(c.busca), 1);
        pruebas::escribeFichero(ruta, QByteArray(bytes).replace(c.busca, c.pon));
        EXPECT_FALSE(isSound(ruta));
        RepairReport r;
        try {
            r = repairDatabase(ruta, molde);
        } catch (const Error &e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        EXPECT_TRUE(r.damaged);
        EXPECT_EQ(r.fromTemplate, QStringList{c.deLaPlantilla});
        ASSERT_TRUE(isSound(ruta));
        EXPECT_EQ(filas(ruta, "Filas"), antes);
        EXPECT_EQ(filas(ruta, "Otra").size(), 1u);
        const auto indices = Database::open(ruta, OpenMode::ReadOnly).rows("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'");
        ASSERT_EQ(indices.size(), 1u);
        EXPECT_EQ(indices[0], QVariantList({"PorNumero", "Filas"}));
    }
}

// A file SQLite does not take for a database (its first bytes damaged) is
// read all the same by the reader of the repair, under a shared lock held
// through SQLite's own handle of the file: while it is held no one else
// takes the file's exclusive lock, and one held elsewhere keeps it from
// being read. A plain file is read too (take() leaves it to the caller).
TEST(Mantenimiento, UnFicheroQueNoTomaSqliteSeLeeBajoSuCerrojo)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "lee.db");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("XQLite");
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    EXPECT_FALSE(SharedLockReader::take(ruta));

    sqlite3 *otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &otro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_file *suyo = nullptr;
    ASSERT_EQ(sqlite3_file_control(otro, "main", SQLITE_FCNTL_FILE_POINTER, &suyo), SQLITE_OK);
    const auto exclusivo = [suyo] {
        int rc = SQLITE_OK;
        for (int nivel : {SQLITE_LOCK_SHARED, SQLITE_LOCK_RESERVED, SQLITE_LOCK_EXCLUSIVE})
            if (rc == SQLITE_OK)
                rc = suyo->pMethods->xLock(suyo, nivel);
        return rc;
    };
    {
        std::optional<SharedLockReader> lector = SharedLockReader::takeAnyFile(ruta);
        ASSERT_TRUE(lector);
        EXPECT_EQ(lector->read(0, lector->size()), antes);
        EXPECT_EQ(exclusivo(), SQLITE_BUSY) << "the exclusive lock was taken under the reader's";
        suyo->pMethods->xUnlock(suyo, SQLITE_LOCK_NONE);
    }
    ASSERT_EQ(exclusivo(), SQLITE_OK);
    try {
        SharedLockReader::takeAnyFile(ruta);
        ADD_FAILURE() << "read a file another connection holds exclusively";
    } catch (const Error &e) {
        EXPECT_TRUE(bloqueada(e)) << e.message().toStdString();
    }
    suyo->pMethods->xUnlock(suyo, SQLITE_LOCK_NONE);
    sqlite3_close(otro);

    QFile plano(dir.filePath("plano.txt"));
    ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
    plano.write("no soy una base");
    plano.close();
    std::optional<SharedLockReader> lector = SharedLockReader::takeAnyFile(plano.fileName());
    ASSERT_TRUE(lector);
    EXPECT_EQ(lector->read(0, 100), QByteArray("no soy una base"));
}

// A program killed in the middle of a write leaves a hot journal; the next
// read-only open rolls it back instead of failing, and sees the rows as they
// were before the write.
TEST(Mantenimiento, LecturaTrasUnaEscrituraCortada)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "A.Mdb");
    const QString cortada = dir.filePath("Cortada.Mdb");
    {
        Database d = Database::open(ruta);
        d.execute("PRAGMA cache_size = 5");   // the change spills into the file before the commit
        d.beginTrans();
        d.execute("UPDATE T SET S = 'cambiada'");
        ASSERT_TRUE(QFile::exists(ruta + "-journal"));
        // The file and its journal as a kill at this moment leaves them.
        ASSERT_TRUE(QFile::copy(ruta, cortada));
        ASSERT_TRUE(QFile::copy(ruta + "-journal", cortada + "-journal"));
        d.rollback();
    }
    EXPECT_TRUE(isSound(cortada));
    Database d = Database::open(cortada, OpenMode::ReadOnly);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE S = 'cambiada'").toInt(), 0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 1000);
    EXPECT_FALSE(QFile::exists(cortada + "-journal"));
}

// A compaction or a repair killed in the middle leaves its work copy, half
// written, with its journal. The next compaction, or repair of a damaged
// file, removes what either left beside the same file and no other file: not
// the work files of another database, not names that only look like them.
TEST(Mantenimiento, UnaEjecucionQuitaLosRestosDeOtraCortada)
{
    QTemporaryDir molde;
    const QString cortada = baseConDatos(molde, "Cortada.Mdb");
    {
        Database d = Database::open(cortada);
        d.execute("PRAGMA cache_size = 5");   // the change reaches the file before the commit
        d.beginTrans();
        d.execute("UPDATE T SET S = 'cambiada'");
        ASSERT_TRUE(QFile::copy(cortada, molde.filePath("copia")));
        ASSERT_TRUE(QFile::copy(cortada + "-journal", molde.filePath("copia-journal")));
        d.rollback();
    }
    for (bool reparar : {false, true}) {
        SCOPED_TRACE(reparar ? "reparación" : "compactación");
        QTemporaryDir dir;
        const QString ruta = baseConDatos(dir, "LibroDeEA4ZZZ.Mdb");
        if (reparar) {
            const auto h = hojas(ruta, "T");
            estropea(ruta, qint64(h[h.size() / 2].first - 1) * 4096 + 1000, 300);
            ASSERT_FALSE(isSound(ruta));
        }
        const QStringList restos{"LibroDeEA4ZZZ.Mdb.tmp-kz40c.tmp-kz40", "LibroDeEA4ZZZ.Mdb.tmp-kz40r"};
        for (const QString &r : restos) {
            ASSERT_TRUE(QFile::copy(molde.filePath("copia"), dir.filePath(r)));
            ASSERT_TRUE(QFile::copy(molde.filePath("copia-journal"), dir.filePath(r + "-journal")));
        }
        ASSERT_TRUE(QFile::copy(ruta, dir.filePath("LibroDeEA4ZZZ.Mdb.tmp-kz40c")));   // built, not yet in place
        const QStringList ajenos{"Otro.Mdb.tmp-kz40c.tmp-kz40", "Otro.Mdb.tmp-kz40r-journal",
                                 "LibroDeEA4ZZZ.Mdb.tmp-kz40x", "LibroDeEA4ZZZ.Mdb.tmp-kz40r.bak", "LibroDeEA4ZZZ.Mdb.bak"};
        std::map<QString, QByteArray> antes;
        for (const QString &a : ajenos) {
            ASSERT_TRUE(QFile::copy(molde.filePath("copia-journal"), dir.filePath(a)));
            antes[a] = huella(dir.filePath(a));
        }
        if (reparar)
            EXPECT_TRUE(repairDatabase(ruta).damaged);
        else
            compactInPlace(ruta);
        QStringList esperados = ajenos;
        esperados << "LibroDeEA4ZZZ.Mdb";
        esperados.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(" ").toStdString(),
                  esperados.join(" ").toStdString());
        for (const QString &a : ajenos)
            EXPECT_EQ(huella(dir.filePath(a)), antes[a]) << a.toStdString();
        EXPECT_TRUE(isSound(ruta));
    }
}

TEST(Mantenimiento, RepararDejaEnPazUnFicheroSano)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "A.Mdb");
    const QByteArray antes = huella(ruta);
    EXPECT_TRUE(isSound(ruta));
    EXPECT_FALSE(repairDatabase(ruta).damaged) << "a sound file is left alone";
    EXPECT_EQ(huella(ruta), antes);
}

// While the reader holds the file no one commits to it, so the bytes read are
// one whole state of the file; a file another connection is writing is
// refused; a plain file is left to the caller.
TEST(Mantenimiento, LecturaBajoElCerrojoCompartido)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "lee.db");
    const QByteArray antes = [&] {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Database otro = Database::open(ruta);
    otro.scalar("PRAGMA busy_timeout = 50");
    {
        std::optional<SharedLockReader> lector = SharedLockReader::take(ruta);
        ASSERT_TRUE(lector);
        ASSERT_EQ(lector->size(), antes.size());
        otro.execute("BEGIN IMMEDIATE");
        otro.execute("INSERT INTO T VALUES (-1, 'nueva')");
        try {
            otro.execute("COMMIT");
            ADD_FAILURE() << "a commit went through under the reader's lock";
        } catch (const Error &e) {
            EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        }
        QByteArray leido;
        for (qint64 p = 0; p < lector->size(); p += 3000)
            leido += lector->read(p, 3000);
        EXPECT_EQ(leido, antes);
        EXPECT_EQ(lector->read(lector->size() - 10, 100).size(), 10);
    }
    otro.execute("COMMIT");
    EXPECT_EQ(otro.scalar("SELECT count(*) FROM T WHERE N = -1").toInt(), 1);

    otro.execute("BEGIN EXCLUSIVE");
    try {
        SharedLockReader::take(ruta);
        ADD_FAILURE() << "read a file another connection holds exclusively";
    } catch (const Error &e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
    }
    otro.execute("ROLLBACK");
    EXPECT_TRUE(SharedLockReader::take(ruta));

    QFile plano(dir.filePath("plano.txt"));
    ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
    plano.write("no soy una base");
    plano.close();
    EXPECT_FALSE(SharedLockReader::take(plano.fileName()));
}

TEST(Texto, PaginasDeCodigosDeQt)
{
    EXPECT_EQ(toCp1252(QString::fromUtf8("Ñandú €")), QByteArray("\xD1" "and\xFA \x80"));
    EXPECT_EQ(fromCp1252(QByteArray("\xD1")), QString::fromUtf8("Ñ"));
    EXPECT_EQ(decode(QByteArray("\xA5"), "IBM850"), QString::fromUtf8("Ñ"));
    EXPECT_THROW(encode("x", "no-existe-9"), Error);
}
