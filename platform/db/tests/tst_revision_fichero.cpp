// The checks every database file passes before the program works on it, on
// a small template and files made from it: what each damage is called, what
// an older layout is not, the repair of a definition whose column name was
// damaged, and the files noted damaged, which nothing opens to write.

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/RevisionFichero.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace db;

namespace {

// The template: Control (one row, the counter) and Qsos (Numero, Indicativo, Notas, Banda).
QString hazPlantilla(const QTemporaryDir &dir)
{
    const QString ruta = dir.filePath(QStringLiteral("Plantilla"));
    Database d = Database::create(ruta);
    d.createTable(QStringLiteral("Control"), {FieldInfo::of(QStringLiteral("Ultimo"), FieldType::Long)});
    d.execute(QStringLiteral("INSERT INTO Control VALUES (0)"));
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

} // namespace

// Each damage named as the start names it, the file read and never written;
// an older layout of the same tables (fewer columns, in another order, of
// another type, one the template no longer has) is no damage.
TEST(RevisionFichero, CadaDanoSeNombraYUnaDisposicionAnteriorNo)
{
    QTemporaryDir dir;
    const QString plantilla = hazPlantilla(dir);
    const QStringList conFila{QStringLiteral("Control")};
    const struct {
        const char *nombre;
        std::function<void(const QString &)> dana;
        const char *dice;   // empty: no damage
    } casos[] = {
        {"sano", [](const QString &) {}, ""},
        {"disposición anterior",
         [](const QString &f) {
             Database d = Database::open(f);
             d.execute(QStringLiteral("DROP TABLE Qsos"));
             d.execute(QStringLiteral("CREATE TABLE Qsos (\"Indicativo\" TEXT(10) COLLATE JET, \"Numero\" REAL, "
                                      "\"Cw\" TEXT(1) COLLATE JET)"));
         },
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
         "está dañado: las columnas de su tabla Qsos no son las del programa (Motas en lugar de Notas)"},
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
        const QString dano = danoDeFichero(f, plantilla, conFila);
        EXPECT_EQ(pruebas::leeFichero(f), antes);
        if (!*c.dice)
            EXPECT_EQ(dano, QString());
        else
            EXPECT_TRUE(dano.startsWith(QString::fromUtf8(c.dice))) << dano.toStdString();
    }
}

// A definition whose column name was damaged takes the template's: the rows
// keep their values in the column the damaged name stands for; a column the
// template does not know loses its values, and the repair says so. The
// repaired file passes the checks.
TEST(RevisionFichero, LaReparacionTomaLaDefinicionDeLaPlantillaConSusFilas)
{
    QTemporaryDir dir;
    const QString plantilla = hazPlantilla(dir);
    for (const bool conAjena : {false, true}) {
        SCOPED_TRACE(conAjena);
        const QString f = hazFichero(dir, plantilla, QStringLiteral("Libro%1.Mdb").arg(conAjena));
        if (conAjena)
            Database::open(f).execute(QStringLiteral("ALTER TABLE Qsos ADD COLUMN \"Cw\" TEXT(1) COLLATE JET DEFAULT 'S'"));
        cambiaEnEsquema(f, "\"Notas\"", "\"Motas\"");
        ASSERT_TRUE(isSound(f));
        const RepairReport r = repairDatabase(f, plantilla);
        EXPECT_TRUE(r.damaged);
        ASSERT_EQ(r.conformed.size(), 1u);
        EXPECT_EQ(r.conformed[0].table, QStringLiteral("Qsos"));
        EXPECT_EQ(r.conformed[0].detail, QStringLiteral("Motas en lugar de Notas"));
        EXPECT_EQ(r.conformed[0].allKept, !conAjena);
        EXPECT_EQ(danoDeFichero(f, plantilla, {QStringLiteral("Control")}), QString());
        Database d = Database::open(f, OpenMode::ReadOnly);
        QStringList columnas;
        for (const FieldInfo &c : d.fields(QStringLiteral("Qsos")))
            columnas << c.name;
        EXPECT_EQ(columnas, (QStringList{"Numero", "Indicativo", "Notas", "Banda"}));
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Qsos WHERE Notas = 'nota ' || Numero AND Banda = '20'")).toInt(),
                  300);
        EXPECT_EQ(d.indexes(QStringLiteral("Qsos")).size(), 1u);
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
