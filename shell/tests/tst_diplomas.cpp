// The awards database update from the shipped ActDiplo.Mdb.

#include "shell/ActualizacionDiplomas.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QFile>
#include <QTemporaryDir>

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
    ASSERT_EQ(prov.size(), 2u);   // the operator's rows, corrected; award 26 emptied; the shipped row dropped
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
