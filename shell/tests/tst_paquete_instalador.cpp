// Unpacking the update installer from its package.

#include "shell/PaqueteInstalador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;

namespace {

void escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<falta>");
}

QByteArray bytes(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

} // namespace

TEST(PaqueteInstalador, ExtraeSinLaCabecera)
{
    for (int carga : {0, 1, 64000, 64001}) {
        QTemporaryDir dir;
        const QByteArray datos = bytes(carga);
        escribe(dir.filePath("InstKzVer.Kzt"), QByteArray(32, 'H') + datos);
        const InstaladorExtraido r = ExtraeInstalador(dir.path());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), datos) << carga;
        EXPECT_TRUE(QDir(dir.filePath("VersionesAnteriores")).exists());
        EXPECT_TRUE(QDir(dir.filePath("VersionesAnteriores")).isEmpty());
        EXPECT_TRUE(QFile::exists(dir.filePath("InstKzVer.Kzt")));
    }
}

TEST(PaqueteInstalador, GuardaElInstaladorAnterior)
{
    QTemporaryDir dir;
    escribe(dir.filePath("InstKzVer.exe"), "viejo");
    escribe(dir.filePath("InstKzVer.Kzt"), QByteArray(32, 'H') + "nuevo");
    ASSERT_TRUE(ExtraeInstalador(dir.path()).ok);
    EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), QByteArray("nuevo"));
    const QStringList copias = QDir(dir.filePath("VersionesAnteriores")).entryList(QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(copias[0].startsWith("InstKzVer.exe_Rev_"));
    EXPECT_EQ(lee(dir.filePath("VersionesAnteriores/" + copias[0])), QByteArray("viejo"));
}

// A package cut short must not cost the operator the installer that works.
TEST(PaqueteInstalador, PaqueteIncompletoNoTocaNada)
{
    QTemporaryDir dir;
    escribe(dir.filePath("InstKzVer.exe"), "viejo");
    escribe(dir.filePath("InstKzVer.Kzt"), QByteArray(20, 'H'));
    const InstaladorExtraido r = ExtraeInstalador(dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), QByteArray("viejo"));
    EXPECT_FALSE(QFile::exists(dir.filePath("InstKzVer.exe.nuevo")));
}
