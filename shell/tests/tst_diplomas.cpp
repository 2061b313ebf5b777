// The awards database update from the shipped ActDiplo.Mdb.

#include "shell/ActualizacionDiplomas.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/LoDelOperador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace shell;

namespace {

class Diplomas : public ::testing::Test {
protected:
    pruebas::CarpetaDatos d;
    QTemporaryDir programa;
    QString diplomas;
    void SetUp() override
    {
        diplomas = d.fichero(QStringLiteral("Diplomas.Mdb"));
        const QString act = programa.filePath(kActDiplo);
        ASSERT_TRUE(QFile::copy(diplomas, act));
        QFile(act).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db::Database u = db::Database::open(act);
        u.execute(QStringLiteral("UPDATE AdmDiplomas SET Version = '4.1'"));
        u.execute(QStringLiteral("DELETE FROM ProvValidas"));
        u.execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia) VALUES (99, 'ENVIADA')"));
        u.appendField(QStringLiteral("Diploma"), db::FieldInfo::text(QStringLiteral("Nuevo"), 10, true));
        u.execute(QStringLiteral("CREATE TABLE SoloNueva (X INTEGER)"));
        u.execute(QStringLiteral("INSERT INTO SoloNueva VALUES (7)"));
    }
};

} // namespace

TEST_F(Diplomas, SinActualizacionOVersionIgualNoSeOfrece)
{
    QString v = QStringLiteral("-");
    QTemporaryDir vacia;
    EXPECT_TRUE(CompruebaVersionDiplomas(diplomas, vacia.path(), v));
    EXPECT_FALSE(CompruebaVersionDiplomas(diplomas, programa.path(), v));
    EXPECT_EQ(v, QStringLiteral("4.1"));
}

TEST_F(Diplomas, ReconstruyeConLosDatosDelOperador)
{
    {
        db::Database b = db::Database::open(diplomas);
        b.execute(QStringLiteral("DELETE FROM ProvValidas"));
        b.execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia, Alias) VALUES "
                                 "(1, 'GUIPUZCUA', ''), (1, 'LAS PALMAS', ''), (26, 'A', ''), (26, 'B', '')"));
        b.execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma) VALUES (500, 'EAPAÑA DX')"));
        b.execute(QStringLiteral("CREATE TABLE SoloMia (Y INTEGER)"));
        b.execute(QStringLiteral("INSERT INTO SoloMia VALUES (3)"));
    }
    QFile::copy(diplomas, d.fichero(QStringLiteral("Diplomas.Bak")));
    QFile bakViejo(d.fichero(QStringLiteral("Diplomas.Bak")));
    bakViejo.open(QIODevice::Append);
    bakViejo.write("x");
    bakViejo.close();
    QFile original(diplomas);
    original.open(QIODevice::ReadOnly);
    const QByteArray antes = original.readAll();
    original.close();

    ActualizaBaseDiplomas(diplomas, programa.path(), QStringLiteral("4.1"));

    QFile bak(d.fichero(QStringLiteral("Diplomas.Bak")));
    bak.open(QIODevice::ReadOnly);
    EXPECT_EQ(bak.readAll(), antes);
    db::Database b = db::Database::open(diplomas);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Version FROM AdmDiplomas")).toString(), QStringLiteral("4.1"));
    const auto prov = b.rows(QStringLiteral("SELECT NumeroDiploma, Provincia, Alias FROM ProvValidas ORDER BY rowid"));
    ASSERT_EQ(prov.size(), 4u);   // the operator's rows, corrected; the shipped row dropped
    EXPECT_EQ(prov[0][1].toString(), QStringLiteral("GUIPUZCOA"));
    EXPECT_EQ(prov[1][2].toString(), QStringLiteral("GRAN CANARIA"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Diploma FROM Diploma WHERE NumeroDiploma = 500")).toString(),
              QStringLiteral("ESPAÑA DX"));
    EXPECT_TRUE(b.hasField(QStringLiteral("Diploma"), QStringLiteral("Nuevo")));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT X FROM SoloNueva")).toInt(), 7);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Y FROM SoloMia")).toInt(), 3);
    QString v;
    EXPECT_TRUE(CompruebaVersionDiplomas(diplomas, programa.path(), v));
}

// A repair that could not keep the version row leaves the version unknown:
// the update is offered, and once made it is not offered again.
TEST_F(Diplomas, SinFilaDeVersionLaActualizacionQuedaAnotada)
{
    db::Database::open(diplomas).execute(QStringLiteral("DELETE FROM AdmDiplomas"));
    QString v;
    ASSERT_FALSE(CompruebaVersionDiplomas(diplomas, programa.path(), v));
    ActualizaBaseDiplomas(diplomas, programa.path(), v);
    db::Database b = db::Database::open(diplomas, db::OpenMode::ReadOnly);
    const auto filas = b.rows(QStringLiteral("SELECT Version FROM AdmDiplomas"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("4.1"));
    EXPECT_TRUE(CompruebaVersionDiplomas(diplomas, programa.path(), v));
}

// Award 26 once came with its provinces listed twice: only repeats go, at most 52.
TEST_F(Diplomas, Diploma26SoloPierdeLasRepetidas)
{
    struct Caso {
        int unicas;
        int veces;
        int quedan;
    };
    for (const Caso &c : {Caso{52, 2, 52}, Caso{52, 1, 52}, Caso{10, 1, 10}, Caso{10, 3, 10}, Caso{60, 2, 68}}) {
        SCOPED_TRACE(testing::Message() << c.unicas << " x " << c.veces);
        pruebas::CarpetaDatos otra;
        const QString ruta = otra.fichero(QStringLiteral("Diplomas.Mdb"));
        {
            db::Database b = db::Database::open(ruta);
            b.beginTrans();
            b.execute(QStringLiteral("DELETE FROM ProvValidas"));
            for (int v = 0; v < c.veces; ++v)
                for (int i = 0; i < c.unicas; ++i)
                    b.execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia) VALUES (26, ?)"),
                              {QStringLiteral("PROV%1").arg(i)});
            b.execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia) VALUES (27, 'PROV1'), (27, 'PROV1')"));
            b.commitTrans();
        }
        ActualizaBaseDiplomas(ruta, programa.path(), QStringLiteral("4.1"));
        db::Database b = db::Database::open(ruta);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvValidas WHERE NumeroDiploma = 26")).toInt(), c.quedan);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(DISTINCT Provincia) FROM ProvValidas WHERE NumeroDiploma = 26"))
                      .toInt(),
                  c.unicas);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM ProvValidas WHERE NumeroDiploma = 27")).toInt(), 2);
    }
}

// The update is data: a trigger in it, or a damaged file, is refused before
// the awards file is touched. (A view in it is no code: LoDelOperadorSigue.)
TEST_F(Diplomas, ActualizacionConCodigoODanadaSeRechaza)
{
    const QString act = programa.filePath(kActDiplo);
    QFile original(diplomas);
    original.open(QIODevice::ReadOnly);
    const QByteArray antes = original.readAll();
    original.close();
    const QByteArray limpia = [&] { QFile f(act); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const std::vector<std::function<void()>> estropea = {
        [&] {
            db::Database u = db::Database::open(act);
            u.execute(QStringLiteral("CREATE TRIGGER Borra AFTER INSERT ON ProvValidas BEGIN DELETE FROM Diploma; END"));
        },
        [&] {
            QFile f(act);
            f.open(QIODevice::ReadWrite);
            QByteArray b = f.readAll();
            for (int i = 4096; i < b.size(); ++i)   // every page after the first
                b[i] = char(0x5A);
            f.seek(0);
            f.write(b);
        },
    };
    for (size_t i = 0; i < estropea.size(); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(act);
        { QFile f(act); f.open(QIODevice::WriteOnly); f.write(limpia); }
        estropea[i]();
        EXPECT_THROW(ActualizaBaseDiplomas(diplomas, programa.path(), QStringLiteral("4.1")), db::Error);
        QFile f(diplomas);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), antes);
        EXPECT_FALSE(QFile::exists(d.fichero(QStringLiteral("Diplomas.Bak"))));
        EXPECT_FALSE(QFile::exists(db::copiaDeTrabajo(diplomas)));
    }
}

// What the operator adds to the awards file with another SQLite tool and the
// program never reads (pruebas::anadeLoDelOperador: a view, a table kept
// without rowid, one with AUTOINCREMENT, a full-text table and a virtual
// table of a module no one here has, a partial index and one over an
// expression on a table of the update) is the operator's own, as the
// tables the update lacks are: the rebuilt file holds all of it as SQLite
// read it before, with every row. A view the update itself holds is no
// code either: it stays. One of the operator's under the name the update
// gives to a table of its own cannot stay: the update is refused, the
// awards file left as it was.
TEST_F(Diplomas, LoDelOperadorSigue)
{
    pruebas::anadeLoDelOperador(diplomas, QStringLiteral("ProvValidas"), QStringLiteral("Provincia"));
    const QStringList antes = pruebas::loDelOperador(diplomas);
    db::Database::open(programa.filePath(kActDiplo)).execute(QStringLiteral("CREATE VIEW DeLaActualizacion AS SELECT * FROM Diploma"));
    ActualizaBaseDiplomas(diplomas, programa.path(), QStringLiteral("4.1"));
    EXPECT_EQ(pruebas::diferencias(antes, pruebas::loDelOperador(diplomas)), "");
    db::Database b = db::Database::open(diplomas);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT Version FROM AdmDiplomas")).toString(), QStringLiteral("4.1"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM DeLaActualizacion")).toInt(),
              b.scalar(QStringLiteral("SELECT count(*) FROM Diploma")).toInt());
    EXPECT_NO_THROW(b.execute(QStringLiteral("INSERT INTO SuyaBusqueda (SuyaBusqueda) VALUES ('integrity-check')")));
    b.close();

    // A view under the name of a table of the next update.
    db::Database::open(programa.filePath(kActDiplo)).execute(QStringLiteral("CREATE TABLE OtraNueva (Z INTEGER)"));
    db::Database::open(diplomas).execute(QStringLiteral("CREATE VIEW OtraNueva AS SELECT 1"));
    QFile original(diplomas);
    original.open(QIODevice::ReadOnly);
    const QByteArray conVista = original.readAll();
    original.close();
    QFile::remove(d.fichero(QStringLiteral("Diplomas.Bak")));
    try {
        ActualizaBaseDiplomas(diplomas, programa.path(), QStringLiteral("4.2"));
        ADD_FAILURE() << "no se rechazó";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("la vista OtraNueva"))) << e.message().toStdString();
    }
    QFile f(diplomas);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), conVista);
    EXPECT_FALSE(QFile::exists(db::copiaDeTrabajo(diplomas)));
}

// The update ships beside the templates, in the current layout, and a new data
// folder does not get a copy.
TEST(DiplomasDeFabrica, ActDiploJuntoALasPlantillas)
{
    const QString act = QDir(db::plantillasDir()).filePath(kActDiplo);
    ASSERT_TRUE(QFile::exists(act));
    db::Database u = db::Database::open(act, db::OpenMode::ReadOnly);
    db::Database t = db::Database::open(db::plantilla(QStringLiteral("KzDXX03")), db::OpenMode::ReadOnly);
    EXPECT_EQ(u.scalar(QStringLiteral("SELECT Version FROM AdmDiplomas")).toString(), QStringLiteral("4.0"));
    EXPECT_EQ(u.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")),
              t.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")));
    EXPECT_FALSE(db::ficherosPorDefecto().contains(kActDiplo, Qt::CaseInsensitive));
    pruebas::CarpetaDatos d;
    EXPECT_FALSE(QFile::exists(d.fichero(kActDiplo)));
    EXPECT_TRUE(QFile::exists(d.fichero(QStringLiteral("Diplomas.Mdb"))));
}
