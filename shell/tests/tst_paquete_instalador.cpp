// Unpacking the update installer from its signed package, and starting it at
// the exit only when it is what a verified package holds.

#include "shell/CicloSesion.h"
#include "shell/PaqueteInstalador.h"
#include "shell/Version.h"
#include "shell/tests/Firmante.h"

#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <vector>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;
using pruebas::Firmante;

namespace {

const QString kVersion = QStringLiteral(KZ40_VERSION);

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

// A program folder with a package signed by `f`, the keys of `f` in a folder of their own.
struct Programa {
    QTemporaryDir dir;
    QTemporaryDir claves;
    Firmante f;
    QString rutaClaves() const { return claves.filePath("InstKzVer.pub"); }
    Programa() { f.escribeClaves(rutaClaves()); }
    void paquete(const QByteArray &datos, bool prehash = true)
    {
        escribe(dir.filePath("InstKzVer.Kzt"), datos);
        escribe(dir.filePath("InstKzVer.Kzt.minisig"), f.firmaMinisign(datos, prehash));
    }
    // A package whose signed comment is `comentario`.
    void paqueteConComentario(const QByteArray &datos, const QByteArray &comentario)
    {
        escribe(dir.filePath("InstKzVer.Kzt"), datos);
        escribe(dir.filePath("InstKzVer.Kzt.minisig"), f.firmaMinisign(datos, true, comentario));
    }
    // The exit sequence over this program folder with the test launcher; the
    // keys of `claves`, or without it the ones the program looks for itself.
    std::vector<AvisoShell> salida(dde::LanzadorFalso &lanzador, const QString &claves)
    {
        pruebas::CarpetaDatos d;
        Sesion s;
        s.rutas = Rutas::porDefecto(d.ruta());
        s.carpetaPrograma = dir.path();
        lanzador.presentes = {QStringLiteral("InstKzVer.exe")};
        CicloSesion ciclo(s, lanzador);
        ciclo.fijaTiempoAvisos(50);
        if (!claves.isEmpty())
            ciclo.fijaClavesInstalador(claves);
        auto avisos = ciclo.secuenciaSalida();
        EXPECT_TRUE(s.PermitirSalida);
        return avisos;
    }
};

} // namespace

TEST(PaqueteInstalador, ExtraeSinLaCabecera)
{
    for (int carga : {0, 1, 64000, 64001}) {
        Programa p;
        QTemporaryDir &dir = p.dir;
        const QByteArray datos = bytes(carga);
        p.paquete(QByteArray(32, 'H') + datos, carga % 2 == 0);
        const InstaladorExtraido r = ExtraeInstalador(dir.path(), p.rutaClaves(), kVersion);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), datos) << carga;
        EXPECT_TRUE(QDir(dir.filePath("VersionesAnteriores")).exists());
        EXPECT_TRUE(QDir(dir.filePath("VersionesAnteriores")).isEmpty());
        // The folder the program made is its owner's alone.
        EXPECT_EQ(QFileInfo(dir.filePath("VersionesAnteriores")).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                       QFile::ExeOther),
                  QFile::Permissions());
        EXPECT_TRUE(QFile::exists(dir.filePath("InstKzVer.Kzt")));
    }
}

TEST(PaqueteInstalador, GuardaElInstaladorAnterior)
{
    Programa p;
    QTemporaryDir &dir = p.dir;
    escribe(dir.filePath("InstKzVer.exe"), "viejo");
    p.paquete(QByteArray(32, 'H') + "nuevo");
    ASSERT_TRUE(ExtraeInstalador(dir.path(), p.rutaClaves(), kVersion).ok);
    EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), QByteArray("nuevo"));
    const QStringList copias = QDir(dir.filePath("VersionesAnteriores")).entryList(QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(copias[0].startsWith("InstKzVer.exe_Rev_"));
    EXPECT_EQ(lee(dir.filePath("VersionesAnteriores/" + copias[0])), QByteArray("viejo"));
}

// A package cut short must not cost the operator the installer that works.
TEST(PaqueteInstalador, PaqueteIncompletoNoTocaNada)
{
    Programa p;
    QTemporaryDir &dir = p.dir;
    escribe(dir.filePath("InstKzVer.exe"), "viejo");
    p.paquete(QByteArray(20, 'H'));
    const InstaladorExtraido r = ExtraeInstalador(dir.path(), p.rutaClaves(), kVersion);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), QByteArray("viejo"));
    EXPECT_FALSE(QFile::exists(dir.filePath("InstKzVer.exe.nuevo")));
}

// The exit with the test launcher: the installer starts only when it is the
// payload of a package verified during this exit; every refusal keeps the old
// installer, starts nothing and says why once.
TEST(PaqueteInstalador, SalidaSoloArrancaUnInstaladorFirmado)
{
    const QByteArray cabecera(32, 'H');
    const QByteArray carga = bytes(300);
    const QByteArray buena = cabecera + carga;
    struct Caso {
        const char *nombre;
        std::function<void(Programa &)> prepara;
        bool arranca;
    };
    auto cambia = [](QByteArray b, int i) { b[i] = char(b[i] ^ 1); return b; };
    const std::vector<Caso> casos = {
        {"firma buena (ED)", [&](Programa &p) { p.paquete(buena); }, true},
        {"firma buena (Ed)", [&](Programa &p) { p.paquete(buena, false); }, true},
        {"nombres en otras mayúsculas", [&](Programa &p) {
             escribe(p.dir.filePath("instkzver.kzt"), buena);
             escribe(p.dir.filePath("INSTKZVER.KZT.MINISIG"), p.f.firmaMinisign(buena));
         }, true},
        {"un byte de la carga cambiado", [&](Programa &p) {
             p.paquete(buena);
             escribe(p.dir.filePath("InstKzVer.Kzt"), cambia(buena, 100));
         }, false},
        {"un byte de la cabecera cambiado", [&](Programa &p) {
             p.paquete(buena);
             escribe(p.dir.filePath("InstKzVer.Kzt"), cambia(buena, 3));
         }, false},
        {"comentario de confianza cambiado", [&](Programa &p) {
             p.paquete(buena);
             QByteArray sig = lee(p.dir.filePath("InstKzVer.Kzt.minisig"));
             sig.replace("timestamp:1700000000", "timestamp:1800000000");
             escribe(p.dir.filePath("InstKzVer.Kzt.minisig"), sig);
         }, false},
        {"otra clave con el mismo id", [&](Programa &p) {
             p.paquete(buena);
             Firmante otro;
             escribe(p.dir.filePath("InstKzVer.Kzt.minisig"), otro.firmaMinisign(buena));
         }, false},
        {"otra clave", [&](Programa &p) {
             p.paquete(buena);
             Firmante otro("OTRAKEY!");
             escribe(p.dir.filePath("InstKzVer.Kzt.minisig"), otro.firmaMinisign(buena));
         }, false},
        {"firma basura", [&](Programa &p) {
             p.paquete(buena);
             escribe(p.dir.filePath("InstKzVer.Kzt.minisig"), "untrusted comment: x\n!!!\ntrusted comment: y\nzz\n");
         }, false},
        {"sin .minisig", [&](Programa &p) {
             p.paquete(buena);
             QFile::remove(p.dir.filePath("InstKzVer.Kzt.minisig"));
         }, false},
        {"sin fichero de claves", [&](Programa &p) {
             p.paquete(buena);
             QFile::remove(p.rutaClaves());
         }, false},
        {"fichero de claves sin claves", [&](Programa &p) {
             p.paquete(buena);
             escribe(p.rutaClaves(), "# sin claves\n");
         }, false},
        {"instalador sin paquete", [&](Programa &) {}, false},
        // An old signed package cannot be played back: its signed comment
        // names a version, which must not be older than the running one.
        {"versión anterior", [&](Programa &p) { p.paqueteConComentario(buena, "Kz40 InstKzVer 3.9"); }, false},
        {"versión anterior de cuatro números", [&](Programa &p) {
             p.paqueteConComentario(buena, "Kz40 InstKzVer 3.99.0.7");
         }, false},
        {"sin versión en el comentario firmado", [&](Programa &p) {
             p.paqueteConComentario(buena, "timestamp:1700000000\tfile:InstKzVer.Kzt");
         }, false},
        {"versión en el comentario no firmado", [&](Programa &p) {
             p.paqueteConComentario(buena, "timestamp:1700000000");
             QByteArray sig = lee(p.dir.filePath("InstKzVer.Kzt.minisig"));
             sig.replace("untrusted comment: signature from minisign secret key",
                         "untrusted comment: Kz40 InstKzVer " KZ40_VERSION);
             escribe(p.dir.filePath("InstKzVer.Kzt.minisig"), sig);
         }, false},
        {"versión posterior", [&](Programa &p) { p.paqueteConComentario(buena, "Kz40 InstKzVer 4.1"); }, true},
        {"misma versión con menos números", [&](Programa &p) { p.paqueteConComentario(buena, "InstKzVer 4.0"); }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Programa p;
        escribe(p.dir.filePath("InstKzVer.exe"), "viejo");
        c.prepara(p);
        dde::LanzadorFalso lanzador;
        const auto avisos = p.salida(lanzador, p.rutaClaves());
        if (c.arranca) {
            EXPECT_TRUE(avisos.empty());
            EXPECT_EQ(lee(p.dir.filePath("InstKzVer.exe")), carga);
            ASSERT_EQ(lanzador.arranques.size(), 1);
            EXPECT_EQ(lanzador.arranques[0].programa, QStringLiteral("InstKzVer.exe"));
        } else {
            EXPECT_EQ(avisos.size(), 1u);
            EXPECT_EQ(lee(p.dir.filePath("InstKzVer.exe")), QByteArray("viejo"));
            EXPECT_TRUE(lanzador.intentos.isEmpty());
            EXPECT_FALSE(QDir(p.dir.filePath("VersionesAnteriores")).exists());
        }
    }
}

// The package stays: each exit verifies it again and starts the installer again;
// an installer changed on disk after the package was verified is not run.
TEST(PaqueteInstalador, CadaSalidaVerificaDeNuevo)
{
    pruebas::CarpetaDatos d;
    Programa p;
    const QByteArray carga = bytes(100);
    p.paquete(QByteArray(32, 'H') + carga);
    Sesion s;
    s.rutas = Rutas::porDefecto(d.ruta());
    s.carpetaPrograma = p.dir.path();
    dde::LanzadorFalso lanzador;
    lanzador.presentes = {QStringLiteral("InstKzVer.exe")};
    CicloSesion ciclo(s, lanzador);
    ciclo.fijaTiempoAvisos(50);
    ciclo.fijaClavesInstalador(p.rutaClaves());
    EXPECT_TRUE(ciclo.secuenciaSalida().empty());
    EXPECT_TRUE(ciclo.secuenciaSalida().empty());
    EXPECT_EQ(lanzador.arranques.size(), 2);
    EXPECT_TRUE(QDir(p.dir.filePath("VersionesAnteriores")).isEmpty());   // the same installer is not kept twice

    // The signature no longer matches: the installer extracted before is kept but not run.
    escribe(p.dir.filePath("InstKzVer.Kzt"), QByteArray(32, 'X') + carga);
    EXPECT_EQ(ciclo.secuenciaSalida().size(), 1u);
    EXPECT_EQ(lanzador.arranques.size(), 2);
    EXPECT_EQ(lee(p.dir.filePath("InstKzVer.exe")), carga);
}

// The keys are looked for only in the program's own folder: a test program
// has no claves/ beside it, so its exit trusts nothing (not the build tree's
// key file), and the notice names the file it looked for.
TEST(PaqueteInstalador, ClavesSoloJuntoAlPrograma)
{
    const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath("claves/InstKzVer.pub");
    EXPECT_EQ(RutaClavesInstalador(), junto);
    ASSERT_FALSE(QFileInfo::exists(junto));

    Programa p;
    escribe(p.dir.filePath("InstKzVer.exe"), "viejo");
    p.paquete(QByteArray(32, 'H') + bytes(50));
    dde::LanzadorFalso lanzador;
    const auto avisos = p.salida(lanzador, QString());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].texto.contains(junto)) << avisos[0].texto.toStdString();
    EXPECT_TRUE(lanzador.intentos.isEmpty());
    EXPECT_EQ(lee(p.dir.filePath("InstKzVer.exe")), QByteArray("viejo"));
}

TEST(PaqueteInstalador, VersionDelComentarioFirmado)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Kz40 InstKzVer 4.1", "4.1"},
        {"timestamp:1\tfile:InstKzVer.Kzt\tKz40 InstKzVer 4.0.2.9", "4.0.2.9"},
        {"InstKzVer 5", "5"},
        {"Kz40 InstKzVer", ""},
        {"Kz40 InstKzVer4.1", ""},
        {"Kz40 InstKzVer 4.1beta", ""},
        {"file:InstKzVer.Kzt", ""},
    };
    for (const auto &[comentario, version] : casos)
        EXPECT_EQ(VersionFirmada(comentario).toString(), QString::fromLatin1(version)) << comentario;
}

// Files written by Debian's minisign itself (key without password, prehashed
// signature, a trusted comment of its own) verify; a changed package does not.
TEST(PaqueteInstalador, FirmaHechaConMinisign)
{
    const QString minisign = QStandardPaths::findExecutable(QStringLiteral("minisign"));
    if (minisign.isEmpty())
        GTEST_SKIP() << "minisign no está instalado";
    pruebas::CarpetaDatos d;
    QTemporaryDir dir, claves;
    auto corre = [&](const QStringList &args) {
        QProcess p;
        p.start(minisign, args);
        p.closeWriteChannel();
        return p.waitForFinished(20000) && p.exitCode() == 0;
    };
    const QString pub = claves.filePath("InstKzVer.pub");
    const QString sec = claves.filePath("kz40.key");
    ASSERT_TRUE(corre({"-G", "-W", "-p", pub, "-s", sec}));
    const QByteArray carga = bytes(5000);
    escribe(dir.filePath("InstKzVer.Kzt"), QByteArray(32, 'H') + carga);
    ASSERT_TRUE(corre({"-S", "-s", sec, "-m", dir.filePath("InstKzVer.Kzt"), "-t", "Kz40 InstKzVer 4.0"}));
    const InstaladorExtraido r = ExtraeInstalador(dir.path(), pub, kVersion);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(lee(dir.filePath("InstKzVer.exe")), carga);
    escribe(dir.filePath("InstKzVer.Kzt"), QByteArray(32, 'h') + carga);
    EXPECT_FALSE(ExtraeInstalador(dir.path(), pub, kVersion).ok);
}
