// The checks every database file passes before the program works on it, on
// a small template and files made from it: what each damage is called, what
// an older layout is not, the repair of a definition that is not the
// template's, and the files noted damaged, which nothing opens to write.

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/RevisionFichero.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/Definiciones.h"
#include "platform/pruebas/LoDelOperador.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace db;

namespace {

// The template: Control (one row, the counter, its unique index
// ClaveUltimo) and Qsos (Numero, Indicativo, Notas, Banda, its index
// ClaveNumero).
QString hazPlantilla(const QTemporaryDir &dir)
{
    const QString ruta = dir.filePath(QStringLiteral("Plantilla"));
    Database d = Database::create(ruta);
    d.createTable(QStringLiteral("Control"), {FieldInfo::of(QStringLiteral("Ultimo"), FieldType::Long)});
    d.execute(QStringLiteral("INSERT INTO Control VALUES (0)"));
    d.createIndex(QStringLiteral("Control"), {QStringLiteral("ClaveUltimo"), {QStringLiteral("Ultimo")}, true, false});
    d.createTable(QStringLiteral("Qsos"), {FieldInfo::of(QStringLiteral("Numero"), FieldType::Long),
                                          FieldInfo::text(QStringLiteral("Indicativo"), 20),
                                          FieldInfo::text(QStringLiteral("Notas"), 200),
                                          FieldInfo::text(QStringLiteral("Banda"), 10)});
    d.createIndex(QStringLiteral("Qsos"), {QStringLiteral("ClaveNumero"), {QStringLiteral("Numero")}, false, false});
    return ruta;
}

// A copy of the template with 300 QSOs.
QString hazFichero(const QTemporaryDir &dir, const QString &plantilla, const QString &nombre)
{
    const QString ruta = dir.filePath(nombre);
    QFile::copy(plantilla, ruta);
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Database d = Database::open(ruta);
    d.beginTrans();
    for (int i = 1; i <= 300; ++i)
        d.execute(QStringLiteral("INSERT INTO Qsos VALUES (?, ?, ?, '20')"),
                  {i, QStringLiteral("EA%1ABC").arg(i % 10), QStringLiteral("nota %1").arg(i)});
    d.execute(QStringLiteral("UPDATE Control SET Ultimo = 300"));
    d.commitTrans();
    return ruta;
}

// The bytes of the file with `de` (in its schema) read as `a`, the same length.
void cambiaEnEsquema(const QString &ruta, const QByteArray &de, const QByteArray &a)
{
    QByteArray b = pruebas::leeFichero(ruta);
    const qsizetype en = b.indexOf(de);
    ASSERT_GE(en, 0) << de.constData();
    b.replace(en, de.size(), a);
    pruebas::escribeFichero(ruta, b);
}

// What the upkeep of the template's files knows: a step appends Banda to
// Qsos, another widens Indicativo from 15 characters or fewer; the program
// makes the table Memorias beside the template's.
Actualizaciones actualizaciones()
{
    Actualizaciones a;
    a.anadidas.push_back({QStringLiteral("Qsos"), {QStringLiteral("Banda")}});
    a.ampliadas.push_back({QStringLiteral("Qsos"), QStringLiteral("Indicativo"), 15});
    a.tablas << QStringLiteral("Memorias");
    return a;
}

} // namespace

// Each damage named as the start names it, the file read and never written;
// an older layout the upkeep brings up to date (without the column a step
// appends, with the one a step widens narrower, with a table the program
// makes) is no damage, nor is what cannot change what the program reads or
// writes (a table, a view, an index that is not unique, of the operator's
// own); anything else that is not the template's is.
TEST(RevisionFichero, CadaDanoSeNombraYUnaDisposicionAnteriorNo)
{
    QTemporaryDir dir;
    const QString plantilla = hazPlantilla(dir);
    const QStringList conFila{QStringLiteral("Control")};
    const auto ejecuta = [](const QString &sql) {
        return [sql](const QString &f) { Database::open(f).executeScript(sql); };
    };
    const struct {
        const char *nombre;
        std::function<void(const QString &)> dana;
        const char *dice;   // empty: no damage
    } casos[] = {
        {"sano", [](const QString &) {}, ""},
        {"disposición anterior",
         ejecuta(QStringLiteral("DROP TABLE Qsos; CREATE TABLE Qsos (\"Numero\" INTEGER, \"Indicativo\" TEXT(10) COLLATE JET, "
                                "\"Notas\" TEXT(200) COLLATE JET); CREATE INDEX ClaveNumero ON Qsos (Numero); "
                                "CREATE TABLE Memorias (M TEXT(10))")),
         ""},
        {"vacío", [](const QString &f) { QFile::resize(f, 0); }, "está vacío: no tiene ninguna tabla"},
        {"no es una base", [](const QString &f) { pruebas::escribeFichero(f, QByteArray(8192, 'x')); },
         "está dañado: no se puede abrir como base de datos"},
        {"cortado a media página", [](const QString &f) { QFile::resize(f, QFileInfo(f).size() - 100); },
         "está dañado: no acaba en una página entera"},
        {"bytes reservados",
         [](const QString &f) {
             QByteArray b = pruebas::leeFichero(f);
             b[20] = char(32);
             pruebas::escribeFichero(f, b);
         },
         "está dañado: no se pueden leer todas"},
        {"columna renombrada", [](const QString &f) { cambiaEnEsquema(f, "\"Notas\"", "\"Motas\""); },
         "está dañado: la definición de su tabla Qsos no es la del programa (tiene la columna Motas en lugar de Notas)"},
        {"tipo cambiado", [](const QString &f) { pruebas::cambiaTipo(f, QStringLiteral("Qsos"), QStringLiteral("Numero"), QStringLiteral("TEXT")); },
         "está dañado: la definición de su tabla Qsos no es la del programa (la columna Numero es de tipo Text(255) en lugar de Long)"},
        {"texto más ancho", [](const QString &f) { pruebas::cambiaTipo(f, QStringLiteral("Qsos"), QStringLiteral("Banda"), QStringLiteral("TEXT(12)")); },
         "está dañado: la definición de su tabla Qsos no es la del programa (la columna Banda es de tipo Text(12) en lugar de Text(10))"},
        {"columna quitada del medio", [](const QString &f) { pruebas::quitaColumna(f, QStringLiteral("Qsos"), QStringLiteral("Indicativo")); },
         "está dañado: la definición de su tabla Qsos no es la del programa (le falta la columna Indicativo)"},
        {"nombres cruzados",
         [](const QString &f) { pruebas::cruzaNombres(f, QStringLiteral("Qsos"), QStringLiteral("Indicativo"), QStringLiteral("Notas")); },
         "está dañado: la definición de su tabla Qsos no es la del programa (tiene la columna Notas en el lugar de Indicativo)"},
        {"columna añadida",
         [](const QString &f) { pruebas::anadeColumna(f, QStringLiteral("Qsos"), QStringLiteral("Numero"), QStringLiteral("\"Cw\" TEXT(1)")); },
         "está dañado: la definición de su tabla Qsos no es la del programa (tiene la columna Cw, que no es del programa, delante de Indicativo)"},
        {"columna añadida al final", ejecuta(QStringLiteral("ALTER TABLE Qsos ADD COLUMN \"Cw\" TEXT(1)")),
         "está dañado: la definición de su tabla Qsos no es la del programa (tiene la columna Cw, que no es del programa)"},
        {"CHECK añadido",
         [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Indicativo", "TEXT(20) COLLATE JET CHECK(\"Indicativo\" <> 'X')"); },
         "está dañado: la definición de su tabla Qsos no es la del programa (tiene la restricción CHECK (\"Indicativo\" <> "
         "'X'), que la plantilla no tiene)"},
        {"COLLATE cambiada", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Notas", "TEXT(200) COLLATE NOCASE"); },
         "está dañado: la definición de su tabla Qsos no es la del programa (la columna Notas se ordena con la colación "
         "NOCASE en lugar de JET)"},
        {"DEFAULT cambiado", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Notas", "TEXT(200) COLLATE JET DEFAULT 'n'"); },
         "está dañado: la definición de su tabla Qsos no es la del programa (el valor por defecto de la columna Notas es "
         "'n' en lugar de ninguno)"},
        {"NOT NULL añadido", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Notas", "TEXT(200) COLLATE JET NOT NULL"); },
         "está dañado: la definición de su tabla Qsos no es la del programa (la columna Notas no admite valores nulos)"},
        {"índice quitado", ejecuta(QStringLiteral("DROP INDEX ClaveNumero")),
         "está dañado: le falta el índice ClaveNumero (de la tabla Qsos)"},
        {"índice único que ya no lo es", ejecuta(QStringLiteral("DROP INDEX ClaveUltimo; CREATE INDEX ClaveUltimo ON Control (Ultimo)")),
         "está dañado: su índice ClaveUltimo (de la tabla Control) no es el del programa (no es único)"},
        {"índice de otras columnas", ejecuta(QStringLiteral("DROP INDEX ClaveNumero; CREATE INDEX ClaveNumero ON Qsos (Banda)")),
         "está dañado: su índice ClaveNumero (de la tabla Qsos) no es el del programa (es de otras columnas (Banda))"},
        {"tabla renombrada", ejecuta(QStringLiteral("ALTER TABLE Qsos RENAME TO Viejos")),
         "está dañado: le falta la tabla Qsos (sus columnas están en la tabla Viejos)"},
        {"tabla quitada", ejecuta(QStringLiteral("DROP TABLE Qsos")), "está dañado: le falta la tabla Qsos"},
        {"lo del operador",
         ejecuta(QStringLiteral("CREATE VIEW Vista AS SELECT * FROM Qsos; CREATE TABLE Mia (x); CREATE TABLE Copia AS SELECT * FROM Qsos; "
                                "CREATE INDEX PorNotas ON Qsos (Notas); CREATE UNIQUE INDEX SuyoUnico ON Mia (x); "
                                "CREATE INDEX Parcial ON Qsos (Banda) WHERE Banda <> '20'; CREATE INDEX PorExpresion ON Qsos (lower(Notas))")),
         ""},
        {"lo del operador, sin rowid y virtual",
         [](const QString &f) { pruebas::anadeLoDelOperador(f, QStringLiteral("Qsos"), QStringLiteral("Notas")); }, ""},
        {"tabla de la plantilla sin rowid",
         ejecuta(QStringLiteral("CREATE TABLE Q2 (\"Numero\" INTEGER, \"Indicativo\" TEXT(20) COLLATE JET, \"Notas\" TEXT(200) COLLATE JET, "
                                "\"Banda\" TEXT(10) COLLATE JET, PRIMARY KEY (\"Numero\")) WITHOUT ROWID; INSERT INTO Q2 SELECT * FROM Qsos; "
                                "DROP TABLE Qsos; ALTER TABLE Q2 RENAME TO Qsos; CREATE INDEX ClaveNumero ON Qsos (Numero)")),
         "está dañado: la definición de su tabla Qsos no es la del programa (se guarda sin rowid)"},
        {"tabla de la plantilla virtual",
         ejecuta(QStringLiteral("DROP TABLE Qsos; CREATE VIRTUAL TABLE Qsos USING fts5(Numero, Indicativo, Notas, Banda)")),
         "está dañado: la definición de su tabla Qsos no es la del programa (es una tabla virtual)"},
        {"lo que el programa no crea",
         ejecuta(QStringLiteral("CREATE TRIGGER Borra AFTER INSERT ON Qsos BEGIN DELETE FROM Qsos WHERE Numero < new.Numero; END; "
                                "CREATE UNIQUE INDEX PorNotas ON Qsos (Notas)")),
         "está dañado: tiene lo que el programa no crea: el trigger Borra (de la tabla Qsos), el índice único PorNotas (de la "
         "tabla Qsos)"},
        {"sin la fila del contador", [](const QString &f) { Database::open(f).execute(QStringLiteral("DELETE FROM Control")); },
         "está dañado: su tabla Control ha perdido su fila"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString f = hazFichero(dir, plantilla, QStringLiteral("%1.Mdb").arg(QString::fromUtf8(c.nombre)));
        c.dana(f);
        if (::testing::Test::HasFatalFailure())
            return;
        const QByteArray antes = pruebas::leeFichero(f);
        const QString dano = danoDeFichero(f, plantilla, conFila, actualizaciones());
        EXPECT_EQ(pruebas::leeFichero(f), antes);
        if (!*c.dice)
            EXPECT_EQ(dano, QString());
        else
            EXPECT_TRUE(dano.startsWith(QString::fromUtf8(c.dice))) << dano.toStdString();
    }
}

// A definition that is not the template's takes the template's, and every
// row its values in their columns: by position when the records hold as
// many values as the template has columns (only the stored text was
// changed), else by name; of the column's type, or as they were when they
// do not convert (counted). What the program never makes is left out and
// named, the rows kept. The repaired file passes the checks; an older
// layout is left as it is.
TEST(RevisionFichero, LaReparacionTomaLaDefinicionDeLaPlantillaConSusFilas)
{
    QTemporaryDir dir;
    const QString plantilla = hazPlantilla(dir);
    const struct {
        const char *nombre;
        std::function<void(const QString &)> dana;
        const char *detalle;    // empty: nothing conformed
        qint64 comoTexto, fuera;
        QStringList quitados;
        bool sinCambios;        // an older layout: left as it is
    } casos[] = {
        {"columna renombrada", [](const QString &f) { cambiaEnEsquema(f, "\"Notas\"", "\"Motas\""); },
         "tiene la columna Motas en lugar de Notas", 0, 0, {}, false},
        {"tipo cambiado", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Numero", "TEXT"); },
         "la columna Numero es de tipo Text(255) en lugar de Long", 0, 0, {}, false},
        {"columna quitada del medio", [](const QString &f) { pruebas::quitaColumna(f, "Qsos", "Indicativo"); },
         "le falta la columna Indicativo", 0, 0, {}, false},
        {"nombres cruzados", [](const QString &f) { pruebas::cruzaNombres(f, "Qsos", "Indicativo", "Notas"); },
         "tiene la columna Notas en el lugar de Indicativo", 0, 0, {}, false},
        {"columna añadida", [](const QString &f) { pruebas::anadeColumna(f, "Qsos", "Numero", "\"Cw\" TEXT(1)"); },
         "tiene la columna Cw, que no es del programa, delante de Indicativo", 0, 0, {}, false},
        // Rows written with a column the template does not know: its values
        // are left out, the others go by name.
        {"columna añadida con valores",
         [](const QString &f) {
             Database d = Database::open(f);
             d.execute(QStringLiteral("ALTER TABLE Qsos ADD COLUMN \"Cw\" TEXT(1) COLLATE JET DEFAULT 'S'"));
             d.execute(QStringLiteral("UPDATE Qsos SET Cw = 'N'"));
         },
         "tiene la columna Cw, que no es del programa", 0, 300, {}, false},
        // Numbers written after their column became text: those that do not
        // convert to a number stay as they are, counted.
        {"valores de otro tipo",
         [](const QString &f) {
             pruebas::cambiaTipo(f, "Qsos", "Numero", "TEXT(20)");
             Database::open(f).execute(QStringLiteral("UPDATE Qsos SET Numero = 'n' || Numero WHERE rowid > 290"));
         },
         "la columna Numero es de tipo Text(20) en lugar de Long", 10, 0, {}, false},
        {"CHECK añadido",
         [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Indicativo", "TEXT(20) COLLATE JET CHECK(\"Indicativo\" <> 'X')"); },
         "tiene la restricción CHECK (\"Indicativo\" <> 'X'), que la plantilla no tiene", 0, 0, {}, false},
        {"COLLATE cambiada", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Notas", "TEXT(200) COLLATE NOCASE"); },
         "la columna Notas se ordena con la colación NOCASE en lugar de JET", 0, 0, {}, false},
        {"DEFAULT cambiado", [](const QString &f) { pruebas::cambiaTipo(f, "Qsos", "Notas", "TEXT(200) COLLATE JET DEFAULT 'n'"); },
         "el valor por defecto de la columna Notas es 'n' en lugar de ninguno", 0, 0, {}, false},
        // What can change what the program reads or writes is left out; the
        // operator's own table, view and index stay, with the rows.
        {"lo que el programa no crea",
         [](const QString &f) {
             Database::open(f).executeScript(QStringLiteral(
                 "CREATE TRIGGER Borra AFTER INSERT ON Qsos BEGIN DELETE FROM Qsos WHERE Numero < new.Numero; END; "
                 "CREATE VIEW Vista AS SELECT * FROM Qsos; CREATE TABLE Mia (x); INSERT INTO Mia VALUES (1), (2); "
                 "CREATE TABLE MiaSinRowid (k PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO MiaSinRowid VALUES (1, 'a'), (2, 'b'), (3, 'c'); "
                 "CREATE INDEX PorNotas ON Qsos (Notas); CREATE UNIQUE INDEX PorBanda ON Qsos (Numero, Banda)"));
         },
         "", 0, 0, {"el trigger Borra (de la tabla Qsos)", "el índice único PorBanda (de la tabla Qsos)"}, false},
        // A table of the template kept without rowid: its rows read from
        // its own tree take the template's table, and new rowids.
        {"sin rowid",
         [](const QString &f) {
             Database::open(f).executeScript(QStringLiteral(
                 "CREATE TABLE Q2 (\"Numero\" INTEGER, \"Indicativo\" TEXT(20) COLLATE JET, \"Notas\" TEXT(200) COLLATE JET, "
                 "\"Banda\" TEXT(10) COLLATE JET, PRIMARY KEY (\"Indicativo\", \"Numero\")) WITHOUT ROWID; "
                 "INSERT INTO Q2 SELECT * FROM Qsos; DROP TABLE Qsos; ALTER TABLE Q2 RENAME TO Qsos; "
                 "CREATE INDEX ClaveNumero ON Qsos (Numero)"));
         },
         "se guarda sin rowid", 0, 0, {}, false},
        {"disposición anterior",
         [](const QString &f) {
             Database::open(f).executeScript(QStringLiteral(
                 "CREATE TABLE Q2 AS SELECT Numero, Indicativo, Notas FROM Qsos; DROP TABLE Qsos; "
                 "CREATE TABLE Qsos (\"Numero\" INTEGER, \"Indicativo\" TEXT(10) COLLATE JET, \"Notas\" TEXT(200) COLLATE JET); "
                 "INSERT INTO Qsos SELECT * FROM Q2; DROP TABLE Q2; CREATE INDEX ClaveNumero ON Qsos (Numero)"));
         },
         "", 0, 0, {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString f = hazFichero(dir, plantilla, QStringLiteral("Libro %1.Mdb").arg(QString::fromUtf8(c.nombre)));
        c.dana(f);
        if (::testing::Test::HasFatalFailure())
            return;
        const RepairReport r = repairDatabase(f, plantilla, {}, actualizaciones());
        if (c.sinCambios) {
            EXPECT_FALSE(r.damaged);
            EXPECT_EQ(danoDeFichero(f, plantilla, {QStringLiteral("Control")}, actualizaciones()), QString());
            continue;
        }
        EXPECT_TRUE(r.damaged);
        if (*c.detalle) {
            ASSERT_EQ(r.conformed.size(), 1u);
            EXPECT_EQ(r.conformed[0].table, QStringLiteral("Qsos"));
            EXPECT_EQ(r.conformed[0].detail, QString::fromUtf8(c.detalle));
            EXPECT_EQ(r.conformed[0].keptAsText, c.comoTexto);
            EXPECT_EQ(r.conformed[0].leftOut, c.fuera);
        } else {
            EXPECT_TRUE(r.conformed.empty());
        }
        EXPECT_EQ(r.removed, c.quitados);
        EXPECT_EQ(danoDeFichero(f, plantilla, {QStringLiteral("Control")}, actualizaciones()), QString());
        Database d = Database::open(f, OpenMode::ReadOnly);
        QStringList columnas;
        for (const FieldInfo &col : d.fields(QStringLiteral("Qsos")))
            columnas << col.name;
        EXPECT_EQ(columnas, (QStringList{"Numero", "Indicativo", "Notas", "Banda"}));
        EXPECT_EQ(d.fields(QStringLiteral("Qsos"))[0].type, FieldType::Long);
        // Every row, each value in its column.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Qsos")).toInt(), 300);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Notas = 'nota ' || Numero AND Banda = '20' AND "
                                          "Indicativo = 'EA' || (Numero % 10) || 'ABC' AND typeof(Numero) = 'integer'"))
                      .toInt(),
                  300 - c.comoTexto);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Numero LIKE 'n%'")).toInt(), c.comoTexto);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
        if (c.quitados.isEmpty()) {
            EXPECT_EQ(d.indexes(QStringLiteral("Qsos")).size(), 1u);
        } else {
            // The operator's own stay.
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Vista")).toInt(), 300);
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Mia")).toInt(), 2);
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(k || v) FROM MiaSinRowid")).toString(), QStringLiteral("1a,2b,3c"));
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT wr FROM pragma_table_list WHERE name = 'MiaSinRowid'")).toInt(), 1);
            EXPECT_EQ(d.indexes(QStringLiteral("Qsos")).size(), 2u);
        }
        // The template's definition in every part.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Qsos'")),
                  Database::open(plantilla, OpenMode::ReadOnly).scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Qsos'")));
    }
}

// A template table renamed (its rows then go back into it), a template
// table dropped (made again from the template, with none of the file's
// rows), a template index dropped, a unique one made non-unique: the
// repair leaves the template's tables and indexes, every row the file
// holds, and tells the rows read and written of each table.
TEST(RevisionFichero, LaReparacionDevuelveLasTablasYLosIndicesDeLaPlantilla)
{
    QTemporaryDir dir;
    const QString plantilla = hazPlantilla(dir);
    const struct {
        const char *nombre;
        const char *sql;
        const char *de;          // the table the rows of Qsos were read from
        bool sinQsos;            // Qsos was dropped: made again, empty
        QStringList indices;     // the indexes made again
    } casos[] = {
        {"tabla renombrada", "ALTER TABLE Qsos RENAME TO Viejos", "Viejos", false, {}},
        {"tabla renombrada con otra definición",
         "ALTER TABLE Qsos RENAME TO Viejos; CREATE TABLE Otra AS SELECT Numero FROM Viejos", "Viejos", false, {}},
        {"tabla quitada", "DROP TABLE Qsos", "", true, {}},
        {"índice quitado", "DROP INDEX ClaveNumero", "", false, {"el índice ClaveNumero (de la tabla Qsos)"}},
        {"índice único que ya no lo es", "DROP INDEX ClaveUltimo; CREATE INDEX ClaveUltimo ON Control (Ultimo)", "", false,
         {"el índice ClaveUltimo (de la tabla Control), que no es único"}},
    };
    Database modelo = Database::open(plantilla, OpenMode::ReadOnly);
    const auto definiciones = [](Database &d) {
        return d.rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE tbl_name IN ('Control', 'Qsos') "
                                     "ORDER BY type, name"));
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString f = hazFichero(dir, plantilla, QStringLiteral("Libro %1.Mdb").arg(QString::fromUtf8(c.nombre)));
        Database::open(f).executeScript(QString::fromUtf8(c.sql));
        const RepairReport r = repairDatabase(f, plantilla, {}, actualizaciones());
        EXPECT_TRUE(r.damaged);
        EXPECT_TRUE(r.removed.isEmpty()) << r.removed.join(", ").toStdString();
        EXPECT_EQ(r.remadeIndexes, c.indices);
        EXPECT_EQ(r.missing, c.sinQsos ? QStringList{QStringLiteral("Qsos")} : QStringList());
        EXPECT_EQ(danoDeFichero(f, plantilla, {QStringLiteral("Control")}, actualizaciones()), QString());
        for (const RepairedTable &t : r.tables) {
            SCOPED_TRACE(t.name.toStdString());
            EXPECT_EQ(t.lost, 0);
            EXPECT_FALSE(t.atLeast);
            if (t.name == QLatin1String("Qsos")) {
                EXPECT_EQ(t.from, QString::fromUtf8(c.de));
                EXPECT_EQ(t.missing, c.sinQsos);
                EXPECT_EQ(t.kept, c.sinQsos ? 0 : 300);
            }
        }
        Database d = Database::open(f, OpenMode::ReadOnly);
        EXPECT_EQ(definiciones(d), definiciones(modelo));
        EXPECT_FALSE(d.hasTable(QStringLiteral("Viejos")));
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Notas = 'nota ' || Numero")).toInt(), c.sinQsos ? 0 : 300);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Ultimo FROM Control")).toInt(), 300);
        if (d.hasTable(QStringLiteral("Otra"))) {
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Otra")).toInt(), 300);
        }
    }
}

// Older layouts and mixed ones, by the columns alone: a group a step
// appends is there whole or not at all, and only groups the steps append
// after every column there may be missing (the steps would otherwise leave
// the columns in another order than the template's, and the start would
// call the file damaged after they wrote into it); the columns a step
// removes stay only while its group is missing.
TEST(RevisionFichero, SoloLasDisposicionesQueLosPasosDejanComoLaPlantilla)
{
    const auto col = [](const char *n) { return FieldInfo::text(QString::fromLatin1(n), 10); };
    const std::vector<FieldInfo> modelo{col("A"), col("B"), col("C"), col("D"), col("E")};
    Actualizaciones a;
    a.anadidas.push_back({QStringLiteral("T"), {QStringLiteral("C")}});
    a.anadidas.push_back({QStringLiteral("T"), {QStringLiteral("D"), QStringLiteral("E")}, {QStringLiteral("Vieja")}});
    const struct {
        const char *nombre;
        std::vector<FieldInfo> columnas;
        const char *dice;
    } casos[] = {
        {"la plantilla", modelo, ""},
        {"sin el último grupo", {col("A"), col("B"), col("C")}, ""},
        {"sin los dos grupos", {col("A"), col("B")}, ""},
        {"sin los dos grupos, con la que el paso quita", {col("A"), col("B"), col("Vieja")}, ""},
        {"sin el primer grupo, con el segundo", {col("A"), col("B"), col("D"), col("E")},
         "le falta la columna C, que va delante de la columna D"},
        {"un grupo a medias", {col("A"), col("B"), col("C"), col("D")}, "le falta la columna E"},
        {"un grupo a medias, sin la primera", {col("A"), col("B"), col("C"), col("E")}, "le falta la columna D"},
        {"con el grupo y la que su paso quita", {col("A"), col("B"), col("C"), col("Vieja"), col("D"), col("E")},
         "tiene la columna Vieja, que el programa quita"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(definicionDistinta(QStringLiteral("T"), c.columnas, modelo, a), QString::fromUtf8(c.dice));
    }
}

// A file noted damaged opens to read but never to write, with the one
// wording of a damaged file; the repair's permission, or the note removed,
// lets it be written again. One noted emptied is refused whatever the mode.
TEST(RevisionFichero, UnFicheroAnotadoDanadoNoSeAbrePorEscrito)
{
    QTemporaryDir dir;
    const QString f = hazFichero(dir, hazPlantilla(dir), QStringLiteral("Libro.Mdb"));
    const auto escribe = [&] { Database::open(f).execute(QStringLiteral("UPDATE Control SET Ultimo = 7")); };
    anotaDanado(f, QStringLiteral("está dañado: no se pueden leer todas sus páginas"));
    const QByteArray antes = pruebas::leeFichero(f);
    try {
        escribe();
        ADD_FAILURE() << "se abrió por escrito";
    } catch (const Error &e) {
        EXPECT_TRUE(filaIlegible(e));
        EXPECT_EQ(e.fichero(), f);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("El fichero Libro.Mdb está dañado: no se pueden leer todas sus páginas.")))
            << e.message().toStdString();
        EXPECT_TRUE(terminaConConsejo(e.message()));
    }
    EXPECT_EQ(pruebas::leeFichero(f), antes);
    EXPECT_EQ(Database::open(f, OpenMode::ReadOnly).scalar(QStringLiteral("SELECT Ultimo FROM Control")).toInt(), 300);
    {
        const PermisoReparacion permiso(f);
        EXPECT_NO_THROW(escribe());
    }
    EXPECT_THROW(escribe(), Error);
    quitaDanado(f);
    EXPECT_NO_THROW(escribe());

    QFile::resize(f, 0);
    anotaDanado(f, QStringLiteral("está vacío: no tiene ninguna tabla"));
    for (const OpenMode m : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
        try {
            Database::open(f, m);
            ADD_FAILURE() << "se abrió un fichero de 0 bytes";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("El fichero Libro.Mdb está vacío"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(f).size(), 0);
    quitaDanado(f);
}

// SQLite's own failure on a damaged page reaches the operator in the same
// words: the file named, the way to the repair.
TEST(RevisionFichero, ElErrorDeUnaPaginaDanadaNombraElFicheroYLaReparacion)
{
    QTemporaryDir dir;
    const QString f = hazFichero(dir, hazPlantilla(dir), QStringLiteral("Libro.Mdb"));
    qint64 raiz = 0;
    {
        Database d = Database::open(f, OpenMode::ReadOnly);
        raiz = d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Qsos'")).toLongLong();
    }
    QByteArray b = pruebas::leeFichero(f);
    b.replace((raiz - 1) * 4096, 8, QByteArray(8, '\xAB'));
    pruebas::escribeFichero(f, b);
    try {
        Database::open(f, OpenMode::ReadOnly).rows(QStringLiteral("SELECT * FROM Qsos"));
        ADD_FAILURE() << "se leyó la página dañada";
    } catch (const Error &e) {
        EXPECT_TRUE(filaIlegible(e));
        EXPECT_EQ(e.fichero(), QFileInfo(f).absoluteFilePath());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("El fichero Libro.Mdb está dañado"))) << e.message().toStdString();
        EXPECT_TRUE(terminaConConsejo(e.message())) << e.message().toStdString();
    }
}

// Rows read whole that the template's definition refuses, in a file whose
// definition let them in: a value repeated under the template's unique
// index (made non-unique in the file), a Null where the template's column
// takes none, a value its CHECK refuses. The repair keeps each one whole,
// with its rowid, in a table of its own beside the template's, named after
// it (another name when the file holds that one), and counts it apart: no
// row is lost. The file then passes the checks, the table beside is the
// operator's own, and a second repair finds nothing to do.
TEST(RevisionFichero, LasFilasQueLaPlantillaRechazaQuedanEnUnaTablaAparte)
{
    QTemporaryDir dir;
    const QString plantilla = dir.filePath(QStringLiteral("Plantilla"));
    Database::create(plantilla).executeScript(QStringLiteral(
        "CREATE TABLE \"Claves\" (\"Clave\" INTEGER NOT NULL CHECK (\"Clave\" > 0), \"Nombre\" TEXT(20) COLLATE JET); "
        "CREATE UNIQUE INDEX \"ClaveUnica\" ON \"Claves\" (\"Clave\")"));
    const struct {
        const char *nombre;
        std::function<void(const QString &)> dana;
        QVariantList rechazada;   // the refused row: rowid, Clave, Nombre
        const char *aparte;       // the table that keeps it
    } casos[] = {
        {"valor repetido bajo un índice único",
         [](const QString &f) {
             Database::open(f).executeScript(QStringLiteral("DROP INDEX ClaveUnica; CREATE INDEX ClaveUnica ON Claves (Clave); "
                                                            "INSERT INTO Claves VALUES (7, 'otra siete')"));
         },
         {51, 7, QStringLiteral("otra siete")}, "ClavesRechazadas"},
        {"nulo donde no se admite",
         [](const QString &f) {
             pruebas::cambiaTipo(f, QStringLiteral("Claves"), QStringLiteral("Clave"), QStringLiteral("INTEGER CHECK (\"Clave\" > 0)"));
             Database::open(f).execute(QStringLiteral("INSERT INTO Claves VALUES (NULL, 'sin clave')"));
         },
         {51, QVariant(), QStringLiteral("sin clave")}, "ClavesRechazadas"},
        {"valor que su CHECK no admite",
         [](const QString &f) {
             pruebas::cambiaTipo(f, QStringLiteral("Claves"), QStringLiteral("Clave"), QStringLiteral("INTEGER NOT NULL"));
             Database::open(f).execute(QStringLiteral("INSERT INTO Claves VALUES (-5, 'negativa')"));
         },
         {51, -5, QStringLiteral("negativa")}, "ClavesRechazadas"},
        {"con el nombre de la tabla aparte tomado",
         [](const QString &f) {
             Database::open(f).executeScript(QStringLiteral("CREATE TABLE ClavesRechazadas (Suya TEXT); INSERT INTO ClavesRechazadas VALUES ('mía'); "
                                                            "DROP INDEX ClaveUnica; CREATE INDEX ClaveUnica ON Claves (Clave); "
                                                            "INSERT INTO Claves VALUES (50, 'otra cincuenta')"));
         },
         {51, 50, QStringLiteral("otra cincuenta")}, "ClavesRechazadas2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString f = dir.filePath(QStringLiteral("%1.Mdb").arg(QString::fromUtf8(c.nombre)));
        QFile::copy(plantilla, f);
        QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            Database d = Database::open(f);
            d.beginTrans();
            for (int i = 1; i <= 50; ++i)
                d.execute(QStringLiteral("INSERT INTO Claves VALUES (?, ?)"), {i, QStringLiteral("clave %1").arg(i)});
            d.commitTrans();
        }
        const auto sanas = Database::open(f, OpenMode::ReadOnly).rows(QStringLiteral("SELECT rowid, * FROM Claves ORDER BY rowid"));
        c.dana(f);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_NE(danoDeFichero(f, plantilla), QString());
        const RepairReport r = repairDatabase(f, plantilla);
        ASSERT_TRUE(r.damaged);
        const auto claves = std::find_if(r.tables.begin(), r.tables.end(), [](const RepairedTable &t) { return t.name == QLatin1String("Claves"); });
        ASSERT_NE(claves, r.tables.end());
        EXPECT_EQ(claves->kept, 50);
        EXPECT_EQ(claves->refused, 1);
        EXPECT_EQ(claves->refusedInto, QString::fromLatin1(c.aparte));
        EXPECT_EQ(claves->lost, 0);
        EXPECT_FALSE(claves->atLeast);
        EXPECT_EQ(danoDeFichero(f, plantilla).toStdString(), "");
        {
            Database d = Database::open(f, OpenMode::ReadOnly);
            EXPECT_EQ(d.rows(QStringLiteral("SELECT rowid, * FROM Claves ORDER BY rowid")), sanas);
            EXPECT_EQ(d.rows(QStringLiteral("SELECT rowid, * FROM %1").arg(quoteIdent(QString::fromLatin1(c.aparte)))),
                      std::vector<QVariantList>{c.rechazada});
            // Its columns, with none of the rules that refused the row.
            EXPECT_EQ(d.rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                             {QString::fromLatin1(c.aparte)}),
                      d.rows(QStringLiteral("SELECT name, type, 0, NULL, 0 FROM pragma_table_info('Claves')")));
            if (QString::fromLatin1(c.aparte) != QLatin1String("ClavesRechazadas")) {
                EXPECT_EQ(d.scalar(QStringLiteral("SELECT Suya FROM ClavesRechazadas")).toString(), QStringLiteral("mía"));
            }
        }
        EXPECT_FALSE(repairDatabase(f, plantilla).damaged);
    }
}
