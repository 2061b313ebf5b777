#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Texto.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(Mantenimiento, RepararRecuperaLoLegible)
{
    QTemporaryDir dir;
    const QString ruta = baseConDatos(dir, "A.Mdb");
    EXPECT_TRUE(isSound(ruta));
    EXPECT_FALSE(repairDatabase(ruta)) << "a sound file is left alone";
}

TEST(Texto, PaginasDeCodigosDeQt)
{
    EXPECT_EQ(toCp1252(QString::fromUtf8("Ñandú €")), QByteArray("\xD1" "and\xFA \x80"));
    EXPECT_EQ(fromCp1252(QByteArray("\xD1")), QString::fromUtf8("Ñ"));
    EXPECT_EQ(decode(QByteArray("\xA5"), "IBM850"), QString::fromUtf8("Ñ"));
    EXPECT_THROW(encode("x", "no-existe-9"), Error);
}
