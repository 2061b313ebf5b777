// The page reader of the repair: what it reads of sound tables is what SQLite
// reads, in every page size and text encoding, and no bytes make it hang or
// fail.

#include "platform/db/Database.h"
#include "platform/db/LectorPaginas.h"
#include "platform/db/Mantenimiento.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <random>

using namespace db;

namespace {

void ejecuta(sqlite3 *h, const char *sql)
{
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// A new database at `ruta`, open in `h`, in that page size, text encoding and
// bytes reserved per page.
void creaConFormato(const QString &ruta, int pagina, const char *codificacion, int reservados, sqlite3 *&h)
{
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &h), SQLITE_OK);
    ejecuta(h, qPrintable(QStringLiteral("PRAGMA page_size = %1").arg(pagina)));
    ejecuta(h, qPrintable(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(codificacion))));
    ASSERT_EQ(sqlite3_file_control(h, "main", SQLITE_FCNTL_RESERVE_BYTES, &reservados), SQLITE_OK);
}

// Every row of `tabla` as SQLite quotes its values (the storage class shows:
// 3 and 3.0, text and blob, Null), with its rowid.
std::vector<QVariantList> comoGuarda(const QString &ruta, const QString &tabla)
{
    Database d = Database::open(ruta, OpenMode::ReadOnly);
    QStringList columnas{"rowid"};
    for (const FieldInfo &f : d.fields(tabla))
        columnas << QStringLiteral("quote(\"%1\")").arg(f.name);
    return d.rows(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(columnas.join(", "), tabla));
}

QByteArray leeTodo(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// A file with a damaged table beside sound ones, in three page sizes (with
// and without bytes reserved at the end of each page) and the three text
// encodings: the repair brings every sound table back value for value and
// with its rowids: integers of every width, reals, text and blobs empty and
// spread over overflow pages, Nulls, the rowid a key field names, and rows
// written before fields were added to their table.
TEST(LectorPaginas, LasTablasSanasSalenComoLasLeeSqlite)
{
    struct Formato {
        const char *nombre;
        int pagina;
        int reservados;
        const char *codificacion;
    };
    for (const Formato &f : {Formato{"512, UTF-8", 512, 0, "UTF-8"}, Formato{"4096 - 24, UTF-16le", 4096, 24, "UTF-16le"},
                             Formato{"65536, UTF-16be", 65536, 0, "UTF-16be"}}) {
        SCOPED_TRACE(f.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("A.Mdb");
        {
            sqlite3 *h = nullptr;
            ASSERT_NO_FATAL_FAILURE(creaConFormato(ruta, f.pagina, f.codificacion, f.reservados, h));
            ejecuta(h, "CREATE TABLE Valores (N INTEGER, R DOUBLE, S LONGTEXT, B LONGBINARY)");
            ejecuta(h, "CREATE TABLE ConClave (Id INTEGER PRIMARY KEY, Nombre TEXT(20))");
            ejecuta(h, "CREATE TABLE Ampliada (A TEXT(10))");
            ejecuta(h, "CREATE TABLE Rota (N INTEGER, S TEXT(250))");
            ejecuta(h, "BEGIN");
            const qint64 enteros[] = {0, 1, -1, 127, 128, -129, 32767, 32768, -8388609, 2147483648LL, -(1LL << 40),
                                      std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
            const qint64 claves[] = {std::numeric_limits<qint64>::min(), -5, 0, 1, 2, 3, 7, 1000, 1LL << 40};
            sqlite3_stmt *st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO Valores (rowid, N, R, S, B) VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr),
                      SQLITE_OK);
            for (int i = 0; i < 26; ++i) {
                sqlite3_reset(st);
                sqlite3_bind_int64(st, 1, i < 9 ? claves[i] : std::numeric_limits<qint64>::max() - (25 - i));
                sqlite3_bind_int64(st, 2, enteros[i % 13]);
                if (i % 3 == 0)
                    sqlite3_bind_null(st, 3);
                else if (i % 3 == 1)
                    sqlite3_bind_int(st, 3, i);   // kept as an integer by the file, read as a real
                else
                    sqlite3_bind_double(st, 3, i % 2 ? -1e300 : 0.1 * i);
                const QByteArray texto = (i % 4 == 0 ? QString() : i % 4 == 1 ? QStringLiteral("Ñandú €")
                                          : i % 4 == 2 ? QStringLiteral("año ").repeated(5000 * i)
                                                       : QStringLiteral("x"))
                                             .toUtf8();
                sqlite3_bind_text(st, 4, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
                QByteArray blob(i % 5 == 0 ? 70000 + i : i % 5 == 1 ? 0 : i, '\0');
                for (qsizetype k = 0; k < blob.size(); ++k)
                    blob[k] = char(k * 7 + i);
                if (i % 7 == 6)
                    sqlite3_bind_null(st, 5);
                else
                    sqlite3_bind_blob(st, 5, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            }
            sqlite3_finalize(st);
            ejecuta(h, "INSERT INTO ConClave VALUES (5, 'cinco'), (-9, 'menos nueve'), (1000000, 'un millón')");
            ejecuta(h, "INSERT INTO Ampliada VALUES ('antes')");
            ejecuta(h, "ALTER TABLE Ampliada ADD COLUMN B TEXT(10) DEFAULT 'omisión'");
            ejecuta(h, "ALTER TABLE Ampliada ADD COLUMN C INTEGER");
            ejecuta(h, "INSERT INTO Ampliada VALUES ('después', 'b', 3)");
            ejecuta(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Rota SELECT i, 'fila ' || i || hex(zeroblob(100)) FROM n");
            ejecuta(h, "COMMIT");
            sqlite3_close(h);
        }
        ASSERT_EQ(quint8(leeTodo(ruta).at(20)), f.reservados);
        std::map<QString, std::vector<QVariantList>> antes;
        for (const char *t : {"Valores", "ConClave", "Ampliada"})
            antes[t] = comoGuarda(ruta, t);
        ASSERT_EQ(antes["Valores"].size(), 26u);
        ASSERT_GT(pruebas::danaPaginaDeTabla(ruta, "Rota"), 0);
        ASSERT_FALSE(isSound(ruta));

        const RepairReport r = repairDatabase(ruta);
        ASSERT_TRUE(r.damaged);
        for (const auto &[tabla, filas] : antes) {
            SCOPED_TRACE(tabla.toStdString());
            EXPECT_EQ(comoGuarda(ruta, tabla), filas);
        }
        EXPECT_EQ(comoGuarda(ruta, "Ampliada").at(0).at(2).toString(), "'omisión'");
        const auto rota = std::find_if(r.tables.begin(), r.tables.end(), [](const RepairedTable &t) { return t.name == "Rota"; });
        ASSERT_NE(rota, r.tables.end());
        EXPECT_GT(rota->kept, 2000);
        EXPECT_LT(rota->kept, 3000);
    }
}

// A file in three page sizes (with and without bytes reserved at the end of
// each page) and the three text encodings, made from a template of the same
// tables, with its header damaged: its first bytes read "XQLite", its page
// size another that SQLite makes or one it does not, page 1 all zeros. The
// repair finds the page size from the pages themselves (the reserved bytes
// and the encoding from the template when page 1 is lost) and brings back
// every row, value for value, also those spread over overflow pages; the
// definitions come from the template only when page 1 is lost.
TEST(LectorPaginas, UnaCabeceraDanadaSeLeePorSusPaginas)
{
    struct Formato {
        const char *nombre;
        int pagina;
        int reservados;
        const char *codificacion;
        const char *otroTamano;   // bytes 16 and 17 of another size SQLite makes
    };
    for (const Formato &f : {Formato{"512, UTF-8", 512, 0, "UTF-8", "\x04\x00"},
                             Formato{"4096 - 24, UTF-16le", 4096, 24, "UTF-16le", "\x02\x00"},
                             Formato{"65536, UTF-16be", 65536, 0, "UTF-16be", "\x10\x00"}}) {
        SCOPED_TRACE(f.nombre);
        QTemporaryDir dir;
        const QString molde = dir.filePath("Molde.Mdb"), ruta = dir.filePath("A.Mdb");
        {
            sqlite3 *h = nullptr;
            ASSERT_NO_FATAL_FAILURE(creaConFormato(molde, f.pagina, f.codificacion, f.reservados, h));
            ejecuta(h, "CREATE TABLE Filas (N INTEGER, S LONGTEXT, B LONGBINARY)");
            ejecuta(h, "CREATE INDEX PorNumero ON Filas (N)");
            ejecuta(h, "CREATE TABLE Otra (Id INTEGER PRIMARY KEY, Nombre TEXT(20))");
            sqlite3_close(h);
        }
        ASSERT_TRUE(QFile::copy(molde, ruta));
        {
            sqlite3 *h = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &h), SQLITE_OK);
            ejecuta(h, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                       "INSERT INTO Filas SELECT i, 'fila ' || i || CASE WHEN i % 100 = 0 THEN hex(zeroblob(3000)) "
                       "ELSE '' END, CASE WHEN i % 7 = 0 THEN zeroblob(i) END FROM n");
            ejecuta(h, "INSERT INTO Otra VALUES (5, 'cinco'), (-9, 'menos nueve'), (1000000, 'Ñandú')");
            sqlite3_close(h);
        }
        const QByteArray bytes = leeTodo(ruta);
        std::map<QString, std::vector<QVariantList>> antes;
        for (const char *t : {"Filas", "Otra"})
            antes[t] = comoGuarda(ruta, t);
        ASSERT_EQ(antes["Filas"].size(), 1500u);
        const auto con = [&bytes](qint64 en, const QByteArray &b) { return QByteArray(bytes).replace(en, b.size(), b); };
        const std::pair<const char *, QByteArray> danos[] = {
            {"XQLite", con(0, "XQLite")},
            {"otro tamaño", con(16, QByteArray(f.otroTamano, 2))},
            {"tamaño imposible", con(16, QByteArray("\x00\x03", 2))},
            {"página 1 a ceros", con(0, QByteArray(f.pagina, '\0'))},
            // One byte: with it no page would read as a page of a tree.
            {"bytes reservados", con(20, QByteArray(1, char(f.reservados == 0 ? 32 : 0)))},
        };
        for (const auto &[nombre, danado] : danos) {
            SCOPED_TRACE(nombre);
            pruebas::escribeFichero(ruta, danado);
            ASSERT_FALSE(isSound(ruta));
            RepairReport r;
            try {
                r = repairDatabase(ruta, molde);
            } catch (const Error &e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            ASSERT_TRUE(r.damaged);
            EXPECT_FALSE(r.emptied);
            EXPECT_EQ(r.fromTemplate.isEmpty(), nombre != std::string("página 1 a ceros"))
                << r.fromTemplate.join(", ").toStdString();
            ASSERT_TRUE(isSound(ruta));
            Database d = Database::open(ruta, OpenMode::ReadOnly);
            EXPECT_EQ(d.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'PorNumero'").toInt(), 1);
            for (const auto &[tabla, filas] : antes) {
                SCOPED_TRACE(tabla.toStdString());
                EXPECT_EQ(comoGuarda(ruta, tabla), filas);
            }
        }
        // A database's header over pages none of which reads: the file is
        // refused as it is, never taken for one that holds nothing.
        QByteArray soloCabecera(bytes.size(), '\0');
        soloCabecera.replace(0, 100, bytes.left(100));
        pruebas::escribeFichero(ruta, soloCabecera);
        EXPECT_THROW(repairDatabase(ruta, molde), Error);
        EXPECT_EQ(leeTodo(ruta), soloCabecera);
    }
}

// Bytes changed at random over a small file (single bytes, runs of random
// bytes, of zeros or of ones, a page copied over another), some files then
// cut short: the repair ends
// every time, with a sound file or with an Error, and leaves no work file;
// the page reader, handed the bytes straight, ends too.
TEST(LectorPaginas, BytesAlAzarNiCuelganNiRompen)
{
    QTemporaryDir dir;
    const QString molde = dir.filePath("Molde.Mdb");
    std::vector<std::pair<quint32, int>> raices;
    {
        Database d = Database::create(molde);
        d.execute("PRAGMA page_size = 512");
        ASSERT_EQ(d.scalar("PRAGMA page_size").toInt(), 512);
        d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 50), FieldInfo::of("M", FieldType::Memo)});
        d.createTable("U", {FieldInfo::of("X", FieldType::Binary), FieldInfo::of("D", FieldType::Double)});
        d.createIndex("T", IndexInfo{"PorNumero", {"N"}, false, false});
        d.beginTrans();
        for (int i = 1; i <= 300; ++i)
            d.execute("INSERT INTO T VALUES (?, ?, ?)",
                      {i * 37 - 500, QStringLiteral("fila %1").arg(i), i % 50 == 0 ? QStringLiteral("larga ").repeated(400) : QVariant()});
        for (int i = 0; i < 20; ++i)
            d.execute("INSERT INTO U VALUES (?, ?)", {QByteArray(i * 90, char(i)), i / 3.0});
        d.commitTrans();
        for (const QVariantList &t : d.rows("SELECT rootpage, name FROM sqlite_master WHERE type = 'table'"))
            raices.emplace_back(t[0].toUInt(), int(d.fields(t[1].toString()).size()));
    }
    const QByteArray original = leeTodo(molde);
    ASSERT_GT(original.size(), 30 * 512);
    std::mt19937 azar(4711);
    const auto entre = [&](qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(azar); };
    int sanas = 0, rechazadas = 0;
    for (int vuelta = 0; vuelta < 250; ++vuelta) {
        SCOPED_TRACE(vuelta);
        QByteArray b = original;
        for (qint64 cambios = entre(1, 8); cambios > 0; --cambios) {
            // Mostly past the first page: there SQLite refuses the file before any page is read.
            const qint64 en = entre(0, 9) == 0 ? entre(0, 511) : entre(512, b.size() - 1);
            const qint64 largo = std::min<qint64>(entre(1, 300), b.size() - en);
            switch (entre(0, 4)) {
            case 0: b[en] = char(entre(0, 255)); break;
            case 1:
                for (qint64 k = 0; k < largo; ++k)
                    b[en + k] = char(entre(0, 255));
                break;
            case 2: b.replace(en, largo, QByteArray(largo, '\0')); break;
            case 3: b.replace(en, largo, QByteArray(largo, '\xFF')); break;
            default: {
                const qint64 de = entre(0, b.size() / 512 - 1) * 512, a = entre(1, b.size() / 512 - 1) * 512;
                b.replace(a, 512, original.mid(de, 512));
            }
            }
        }
        // A file cut short, in or between pages.
        if (entre(0, 4) == 0)
            b.truncate(entre(600, b.size() - 1));
        try {
            LectorPaginas lector([&b](qint64 desde, qint64 cuantos) { return b.mid(desde, cuantos); }, b.size());
            for (const auto &[raiz, columnas] : raices)
                lector.recorreTabla(raiz, columnas, [&](qint64, std::vector<ValorGuardado> &v) {
                    ASSERT_GE(int(v.size()), 1);
                    ASSERT_LE(int(v.size()), columnas);
                });
        } catch (const Error &) {
            // a header that is not a database's
        }

        const QString ruta = dir.filePath("A.Mdb");
        QFile::remove(ruta);
        pruebas::escribeFichero(ruta, b);
        try {
            repairDatabase(ruta);
            EXPECT_TRUE(isSound(ruta));
            ++sanas;
        } catch (const Error &) {
            ++rechazadas;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"A.Mdb", "Molde.Mdb"}));
    }
    std::printf("[          ] 250 ficheros alterados: %d reparados, %d rechazados\n", sanas, rechazadas);
}

namespace {

// Every row of every table of a database as SQLite stores it, by rowid.
std::map<QString, std::map<qint64, QVariantList>> porTabla(const QString &ruta)
{
    std::map<QString, std::map<qint64, QVariantList>> out;
    Database d = Database::open(ruta, OpenMode::ReadOnly);
    for (const QString &t : d.tableNames())
        for (QVariantList &f : out[t].empty() ? comoGuarda(ruta, t) : std::vector<QVariantList>{}) {
            const qint64 k = f.takeFirst().toLongLong();
            out[t][k] = f;
        }
    return out;
}

// The page numbers of `tabla`'s tree of the kind `tipo` ('leaf', 'internal'), in key order.
std::vector<int> paginasDe(const QString &ruta, const QString &tabla, const char *tipo)
{
    std::vector<int> out;
    for (const QVariantList &f : Database::open(ruta, OpenMode::ReadOnly)
                                     .rows("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = ? ORDER BY path",
                                           {tabla, QString::fromLatin1(tipo)}))
        out.push_back(f[0].toInt());
    return out;
}

void sobrescribe(const QString &ruta, qint64 desde, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(desde));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// A table of 3,000 rows in pages of 512 bytes, three levels deep, beside
// the pages of a table alike that was dropped, with higher keys (written
// without SQLite's secure delete, as other programs may: its cells are still
// in its pages on the free list). The last page between the table's root
// and its leaves overwritten, so that the keys it led to are every key from
// its parent's last one on: the repair finds the leaves below it, no walk
// from the root reaching them, and keeps their rows; no row of the dropped
// table comes in. With the free list's first page overwritten as well, any
// page no walk reaches may be a free one: the rows below the lost page are
// left out, and still no dropped row comes in. Each count is what the
// repaired file holds, exact as the index tells it.
TEST(LectorPaginas, LasHojasBajoUnaPaginaPerdidaSeRecuperanSinRevivirBorradas)
{
    QTemporaryDir dir;
    const QString molde = dir.filePath("Molde.Mdb");
    {
        Database d = Database::create(molde);
        d.execute("PRAGMA page_size = 512");
        d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 40)});
        d.createIndex("T", IndexInfo{"PorNumero", {"N"}, false, false});
        d.execute("PRAGMA secure_delete = OFF");
        d.createTable("Vieja", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 40)});
        d.beginTrans();
        for (int i = 1; i <= 3000; ++i) {
            d.execute("INSERT INTO T (rowid, N, S) VALUES (?, ?, ?)", {i, i, QStringLiteral("fila %1 de la tabla").arg(i)});
            if (i <= 300)
                d.execute("INSERT INTO Vieja (rowid, N, S) VALUES (?, ?, 'borrada')", {5000 + i, i});
        }
        d.commitTrans();
        d.execute("DROP TABLE Vieja");
        ASSERT_GT(d.scalar("PRAGMA freelist_count").toInt(), 10);
    }
    const auto original = porTabla(molde);
    ASSERT_EQ(original.at("T").size(), 3000u);
    const std::vector<int> internas = paginasDe(molde, "T", "internal");
    ASSERT_GE(internas.size(), 3u) << "a tree of three levels";
    const int perdida = internas.back();   // the root's last child
    const QByteArray cabecera = leeTodo(molde).left(100);
    const int tronco = int(quint8(cabecera[32]) << 24 | quint8(cabecera[33]) << 16 | quint8(cabecera[34]) << 8 | quint8(cabecera[35]));
    ASSERT_GT(tronco, 1);
    for (const bool sinLista : {false, true}) {
        SCOPED_TRACE(sinLista ? "la lista de libres perdida" : "la lista de libres entera");
        const QString ruta = dir.filePath(sinLista ? "B.Mdb" : "A.Mdb");
        ASSERT_TRUE(QFile::copy(molde, ruta));
        sobrescribe(ruta, qint64(perdida - 1) * 512, QByteArray(512, '\0'));
        if (sinLista)
            sobrescribe(ruta, qint64(tronco - 1) * 512, QByteArray(512, '\xFF'));
        ASSERT_FALSE(isSound(ruta));
        const RepairReport r = repairDatabase(ruta);
        ASSERT_TRUE(r.damaged);
        const auto ahora = porTabla(ruta);
        for (const auto &[k, f] : ahora.at("T")) {
            ASSERT_TRUE(original.at("T").count(k)) << "row " << k << " of the dropped table";
            EXPECT_EQ(f, original.at("T").at(k));
        }
        ASSERT_EQ(r.tables.size(), 1u);
        EXPECT_EQ(r.tables[0].kept, qint64(ahora.at("T").size()));
        EXPECT_EQ(r.tables[0].kept + r.tables[0].lost, 3000);
        EXPECT_FALSE(r.tables[0].atLeast);
        if (sinLista)
            EXPECT_LT(ahora.at("T").size(), 2900u);
        else
            EXPECT_EQ(ahora.at("T").size(), 3000u);
    }
}

// Three tables whose definitions the file no longer holds (the page that
// names them overwritten), two of them alike in what they hold, and a
// template with the same tables: the rows of each go back to their own
// table where the file is laid out as the template (a copy of it); where
// the template was made in another order, the rows of the table that no
// other could hold go back to it, and those of the two alike go to neither
// rather than to the other one.
TEST(LectorPaginas, LasTablasDeLaPlantillaSoloRecibenSusFilas)
{
    QTemporaryDir dir;
    const auto crea = [](const QString &ruta, const QStringList &orden, bool filas) {
        Database d = Database::create(ruta);
        d.execute("PRAGMA page_size = 1024");
        for (const QString &t : orden) {
            if (t == "Numeros")
                d.createTable(t, {FieldInfo::of("N", FieldType::Long), FieldInfo::of("D", FieldType::Double)});
            else
                d.createTable(t, {FieldInfo::text("Nombre", 30), FieldInfo::text("Pais", 30), FieldInfo::of("Zona", FieldType::Long)});
        }
        if (!filas)
            return;
        d.beginTrans();
        for (int i = 1; i <= 400; ++i) {
            d.execute("INSERT INTO Numeros VALUES (?, ?)", {i, i / 7.0});
            d.execute("INSERT INTO Norte VALUES (?, 'ESPAÑA', ?)", {QStringLiteral("norte %1").arg(i), i % 40});
            d.execute("INSERT INTO Sur VALUES (?, 'PORTUGAL', ?)", {QStringLiteral("sur %1").arg(i), i % 40});
        }
        d.commitTrans();
    };
    const QString molde = dir.filePath("Molde.Mdb"), igual = dir.filePath("Igual.Mdb"), otra = dir.filePath("Otra.Mdb");
    crea(molde, {"Numeros", "Norte", "Sur"}, true);
    crea(igual, {"Numeros", "Norte", "Sur"}, false);
    crea(otra, {"Sur", "Numeros", "Norte"}, false);
    const auto original = porTabla(molde);
    for (const auto &[plantilla, nombre] : {std::pair{igual, "en las mismas páginas"}, std::pair{otra, "en otro orden"}}) {
        SCOPED_TRACE(nombre);
        const QString ruta = dir.filePath("A.Mdb");
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(molde, ruta));
        sobrescribe(ruta, 100, QByteArray(1024 - 100, '\x5A'));
        ASSERT_FALSE(isSound(ruta));
        const RepairReport r = repairDatabase(ruta, plantilla);
        ASSERT_TRUE(r.damaged);
        QStringList deLaPlantilla = r.fromTemplate;
        deLaPlantilla.sort();
        EXPECT_EQ(deLaPlantilla, QStringList({"Norte", "Numeros", "Sur"}));
        const auto ahora = porTabla(ruta);
        EXPECT_EQ(ahora.at("Numeros"), original.at("Numeros"));
        for (const char *t : {"Norte", "Sur"}) {
            if (plantilla == igual)
                EXPECT_EQ(ahora.at(t), original.at(t)) << t;
            else
                EXPECT_TRUE(ahora.at(t).empty()) << t;
        }
    }
    // Without a template nothing says which tables there were: the file stays.
    const QString ruta = dir.filePath("A.Mdb");
    QFile::remove(ruta);
    ASSERT_TRUE(QFile::copy(molde, ruta));
    sobrescribe(ruta, 100, QByteArray(1024 - 100, '\x5A'));
    const QByteArray antes = leeTodo(ruta);
    EXPECT_THROW(repairDatabase(ruta), Error);
    EXPECT_EQ(leeTodo(ruta), antes);
}

// A file (pages of 512 bytes, rows spread over overflow pages, an index,
// rows deleted) cut short anywhere: at every 7th byte the page reader walks
// the schema, the tables, the free list and what no walk reached, and ends;
// at 160 of those places, page boundaries among them, the same with its
// first page's cells overwritten by bytes at random, the repair (with the
// file as it was for template) ends with a sound file or an Error, leaving
// no work file, and every row it keeps is one of its own table's, as it was.
TEST(LectorPaginas, CortadoEnCualquierByteSoloConservaFilasSuyas)
{
    QTemporaryDir dir;
    const QString molde = dir.filePath("Molde.Mdb");
    {
        Database d = Database::create(molde);
        d.execute("PRAGMA page_size = 512");
        d.createTable("T", {FieldInfo::of("N", FieldType::Long), FieldInfo::text("S", 50), FieldInfo::of("M", FieldType::Memo)});
        d.createTable("U", {FieldInfo::of("X", FieldType::Binary), FieldInfo::of("D", FieldType::Double)});
        d.createIndex("T", IndexInfo{"PorNumero", {"N"}, false, false});
        d.beginTrans();
        for (int i = 1; i <= 300; ++i)
            d.execute("INSERT INTO T VALUES (?, ?, ?)",
                      {i * 37 - 500, QStringLiteral("fila %1").arg(i), i % 50 == 0 ? QStringLiteral("larga ").repeated(400) : QVariant()});
        for (int i = 0; i < 20; ++i)
            d.execute("INSERT INTO U VALUES (?, ?)", {QByteArray(i * 90, char(i)), i / 3.0});
        d.commitTrans();
        d.execute("DELETE FROM T WHERE N % 5 = 0");
    }
    const QByteArray bytes = leeTodo(molde);
    const auto original = porTabla(molde);
    std::mt19937 azar(1213);
    const auto recorre = [](const QByteArray &b) {
        try {
            LectorPaginas lector([&b](qint64 desde, qint64 cuantos) { return b.mid(desde, cuantos); }, b.size());
            lector.recorreTabla(1, 5, [](qint64, std::vector<ValorGuardado> &) {});
            for (quint32 raiz = 2; raiz <= 6; ++raiz) {
                lector.recorreTabla(raiz, 3, [](qint64, std::vector<ValorGuardado> &) {});
                lector.recorreIndice(raiz, [](qint64) {});
            }
            lector.apartaLibres();
            for (quint32 p : lector.huerfanas())
                lector.recorreTabla(p, 3, [](qint64, std::vector<ValorGuardado> &) {});
        } catch (const Error &) {
            // a header that is not a database's
        }
    };
    for (qint64 corte = 0; corte < bytes.size(); corte += 7)
        recorre(bytes.left(corte));

    std::vector<qint64> cortes;
    for (qint64 p = 512; p < bytes.size(); p += 512 * 3)
        cortes.insert(cortes.end(), {p - 1, p, p + 1});
    while (cortes.size() < 160)
        cortes.push_back(std::uniform_int_distribution<qint64>(60, bytes.size() - 1)(azar));
    int reparados = 0, rechazados = 0;
    for (const qint64 corte : cortes)
        for (const bool primeraRota : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 bytes%2").arg(corte).arg(primeraRota ? ", página 1 rota" : "").toStdString());
            QByteArray b = bytes.left(corte);
            if (primeraRota)
                for (qint64 i = 100; i < std::min<qint64>(512, b.size()); ++i)
                    b[i] = char(azar());
            recorre(b);
            const QString ruta = dir.filePath("A.Mdb");
            QFile::remove(ruta);
            pruebas::escribeFichero(ruta, b);
            try {
                const RepairReport r = repairDatabase(ruta, molde);
                ASSERT_TRUE(isSound(ruta));
                ++reparados;
                for (const auto &[tabla, filas] : porTabla(ruta))
                    for (const auto &[k, f] : filas) {
                        ASSERT_TRUE(original.count(tabla)) << tabla.toStdString();
                        ASSERT_TRUE(original.at(tabla).count(k)) << tabla.toStdString() << " " << k;
                        EXPECT_EQ(f, original.at(tabla).at(k)) << tabla.toStdString() << " " << k;
                    }
                for (const RepairedTable &t : r.tables)
                    EXPECT_LE(t.kept + std::max<qint64>(t.lost, 0), qint64(original.at(t.name).size())) << t.name.toStdString();
            } catch (const Error &) {
                ++rechazados;
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"A.Mdb", "Molde.Mdb"}));
        }
    std::printf("[          ] %lld bytes cortados en %zu sitios: %d reparados, %d rechazados\n", qlonglong(bytes.size()),
                cortes.size(), reparados, rechazados);
}
