// The real Kz40 program started on a data folder: what its first start
// makes of the folder and of the databases it puts there, and what upkeep
// utilities, a book creation and an awards update cut short by a kill had
// left in it.

#include "app/tests/AyudasMantenimiento.h"
#include "ownstation/CopiaSeguridad.h"
#include "shell/ActualizacionDiplomas.h"
#include "shell/PasoEsquema.h"
#include "shell/RegistroLibros.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

#include <signal.h>

namespace {

using pruebas::escribeFichero;
using pruebas::leeFichero;

using mantenimiento::permisos;

constexpr QFile::Permissions kAbierta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Kz40 on `datos` until its first activation has run its start-up steps
// (the register of books is made then) and it listens on its links (which
// it does after its start's clean-up of the folder), then killed.
bool arrancaKz40(const QString &datos)
{
    QProcess kz40;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    // Its links to the family programs apart from any other Kz40 running.
    QTemporaryDir enlaces;
    entorno.insert("XDG_RUNTIME_DIR", enlaces.path());
    kz40.setProcessEnvironment(entorno);
    kz40.start(QStringLiteral(KZ40_PROGRAMA), {"--datos", datos});
    if (!kz40.waitForStarted(10000))
        return false;
    const bool hecho = QTest::qWaitFor(
        [&] {
            return QFileInfo::exists(QDir(datos).filePath("LibrosGuardia.mdb"))
                   && !QDir(enlaces.filePath("kz40")).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        },
        60000);
    kz40.kill();
    kz40.waitForFinished(10000);
    return hecho;
}

// A folder the operator made for Kz40 (empty) becomes its owner's only; one
// that already held files keeps its permissions. Either way every database
// the program puts there, copied from the templates or made at its first
// activation, is its owner's only, and the other files are left as they were.
TEST(ArranqueDatos, LaCarpetaYLasBasesQueHaceElProgramaSonDelPropietario)
{
    QTemporaryDir raiz;
    struct Caso {
        const char *nombre;
        QString ajeno;                // a file of the operator's already there; empty: none
        QFile::Permissions carpeta;   // the folder's permissions after the start
    };
    const Caso casos[] = {
        {"vacia", {}, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
        {"con-ficheros", QStringLiteral("notas.txt"), kAbierta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString datos = raiz.filePath(c.nombre);
        ASSERT_TRUE(QDir().mkdir(datos, kAbierta));
        ASSERT_TRUE(QFile::setPermissions(datos, kAbierta));   // as mkdir with the usual umask makes it
        if (!c.ajeno.isEmpty()) {
            escribeFichero(QDir(datos).filePath(c.ajeno), "del operador");
            ASSERT_TRUE(QFile::setPermissions(QDir(datos).filePath(c.ajeno), QFile::ReadOwner | QFile::WriteOwner
                                                                               | QFile::ReadGroup | QFile::ReadOther));
        }
        ASSERT_TRUE(arrancaKz40(datos));
        EXPECT_EQ(permisos(datos), c.carpeta);
        int bases = 0;
        for (const QString &f : QDir(datos).entryList(QDir::Files)) {
            if (!f.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
                continue;
            ++bases;
            EXPECT_EQ(permisos(QDir(datos).filePath(f)), QFile::ReadOwner | QFile::WriteOwner) << f.toStdString();
        }
        EXPECT_GE(bases, 10);
        if (!c.ajeno.isEmpty()) {
            EXPECT_EQ(leeFichero(QDir(datos).filePath(c.ajeno)), "del operador");
            EXPECT_EQ(permisos(QDir(datos).filePath(c.ajeno)),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
}

// Utilities killed in their first moments left their work files: a restore
// beside the log and beside the safety copy it was replacing, a repair of
// the current log (a compaction, sound, or a rebuild, damaged) beside that
// log, a template's copy being made, with the journals SQLite keeps of
// them. The next start removes them, and only what the program names so.
TEST(ArranqueDatos, ElArranqueQuitaLoQueDejaronLasUtilidadesCortadas)
{
    pruebas::CarpetaDatos datos;
    const QByteArray libro = leeFichero(datos.fichero("Trevian.Mdb")).left(1 << 20);
    const QStringList restos = {"Trevian.Mdb.recupera-kz40",
                                "BackLog.Mdb.recupera-kz40",
                                "LibroDeEA4ZZZ.Mdb.tmp-kz40c.tmp-kz40",
                                "LibroDeEA4ZZZ.Mdb.tmp-kz40c.tmp-kz40-journal",
                                "LibroDeEA4ZZZ.Mdb.tmp-kz40c",
                                "Pelsor.Mdb.tmp-kz40r",
                                "Pelsor.Mdb.tmp-kz40r-journal",
                                "Pelsor.Mdb.tmp-kz40"};
    const QStringList ajenos = {"Notas.txt.recupera-kz40", "Notas.txt.tmp-kz40r", ".tmp-kz40r",
                                "Trevian.Mdb.tmp-kz40x", "Trevian.Mdb.tmp-kz40r.bak", "Notas.txt.tmp-kz40"};
    for (const QString &f : restos)
        escribeFichero(datos.fichero(f), f.endsWith("-journal") ? QByteArray(1024, '\x5A') : libro);
    for (const QString &f : ajenos)
        escribeFichero(datos.fichero(f), "del operador");
    // The journal of a database that is gone is a leftover too; the hot
    // journal beside a database a kill cut in the middle of a write is
    // SQLite's, which rolls the write back.
    escribeFichero(datos.fichero("Perdida.Mdb-journal"), QByteArray(1024, '\x5A'));
    {
        db::Database d = db::Database::open(datos.fichero("Pelsor.Mdb"));
        d.execute("PRAGMA cache_size = 5");   // the change spills into the file before the commit
        d.beginTrans();
        d.execute("UPDATE Prefijos SET Dxcc = 'CORTADA'");
        ASSERT_TRUE(QFileInfo::exists(datos.fichero("Pelsor.Mdb-journal")));
        QFile::copy(datos.fichero("Pelsor.Mdb"), datos.fichero("Cortada.Mdb"));
        QFile::copy(datos.fichero("Pelsor.Mdb-journal"), datos.fichero("Cortada.Mdb-journal"));
        d.rollback();
    }
    ASSERT_TRUE(arrancaKz40(datos.ruta()));
    for (const QString &f : restos + QStringList{"Perdida.Mdb-journal"})
        EXPECT_FALSE(QFileInfo::exists(datos.fichero(f))) << f.toStdString();
    for (const QString &f : ajenos)
        EXPECT_EQ(leeFichero(datos.fichero(f)), "del operador") << f.toStdString();
    db::Database cortada = db::Database::open(datos.fichero("Cortada.Mdb"), db::OpenMode::ReadOnly);
    EXPECT_EQ(cortada.scalar("SELECT count(*) FROM Prefijos WHERE Dxcc = 'CORTADA'").toInt(), 0);
    EXPECT_EQ(cortada.scalar("SELECT count(*) FROM Prefijos").toInt(), 7990);
}

// A child that runs an upkeep work on `raiz`/datos and stops itself before
// a chosen write (platform/pruebas/ParadaEnEscritura.h): with `paraEn` 0 it
// runs to the end and gives the file of each write, in order; else it is
// killed with SIGKILL once it stands before write `paraEn`.
QStringList hijoHasta(const QString &programa, const QStringList &argumentos, long paraEn)
{
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("KZ40_PARA_EN", QString::number(paraEn));
    hijo.setProcessEnvironment(entorno);
    hijo.start(programa, argumentos);
    if (!hijo.waitForStarted(10000))
        return {};
    if (paraEn == 0) {
        hijo.waitForFinished(60000);
        QStringList traza;
        for (const QByteArray &l : hijo.readAllStandardOutput().split('\n'))
            if (l.startsWith("TRAZA "))
                traza << QString::fromUtf8(l.split(' ').value(2));
        return traza;
    }
    // Stopped where it was told (state T in /proc), then killed there.
    const QString estado = QStringLiteral("/proc/%1/stat").arg(hijo.processId());
    const bool parado = QTest::qWaitFor(
        [&] {
            QFile f(estado);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray linea = f.readAll();
            return linea.mid(linea.lastIndexOf(')') + 1).trimmed().startsWith('T');
        },
        60000);
    ::kill(pid_t(hijo.processId()), SIGKILL);
    hijo.waitForFinished(10000);
    return parado ? QStringList{QStringLiteral("parado")} : QStringList{};
}

// The book creation of ownstation/tests/muerte_hijo.cpp.
QStringList creaLibroHasta(const QString &raiz, long paraEn)
{
    return hijoHasta(QStringLiteral(KZ40_HIJO_MUERTE), {"crea", raiz}, paraEn);
}

// The creation of the book of EA4KZ, killed while its copies are made (the
// four copies of the templates made, the log's being written: its journal
// there), then Kz40 started on the folder: the start removes the copies and
// the journal, and leaves the log of an earlier installation found there
// and the register as they were.
TEST(ArranqueDatos, ElArranqueQuitaLoQueDejoUnaCreacionDeLibroCortada)
{
    pruebas::CarpetaDatos molde;
    shell::CreaBaseLibrosGuardia(shell::Rutas::porDefecto(molde.ruta()));
    const QByteArray anterior = leeFichero(molde.fichero("Trevian.Mdb"));
    escribeFichero(molde.fichero("LibroDeEA4KZ.Mdb"), anterior);
    // The child's root: the data folder (a copy of the mould) and a medium.
    const auto prepara = [&molde](const QTemporaryDir &raiz) {
        QDir(raiz.path()).mkpath("medio");
        QDir(raiz.path()).mkpath("datos");
        for (const QString &f : QDir(molde.ruta()).entryList(QDir::Files))
            QFile::copy(molde.fichero(f), raiz.filePath("datos/" + f));
    };

    // Where the log's journal is first written, from a whole run.
    long paraEn = 0;
    {
        QTemporaryDir raiz;
        prepara(raiz);
        const QStringList traza = creaLibroHasta(raiz.path(), 0);
        ASSERT_TRUE(QFileInfo::exists(raiz.filePath("datos/ConcursosDeEA4KZ.Mdb"))) << traza.join(' ').toStdString();
        paraEn = traza.indexOf("LibroDeEA4KZ.Mdb.tmp-kz40-journal") + 2;
        ASSERT_GT(paraEn, 1) << traza.join(' ').toStdString();
    }
    QTemporaryDir raiz;
    prepara(raiz);
    const QDir datos(raiz.filePath("datos"));
    ASSERT_EQ(creaLibroHasta(raiz.path(), paraEn), QStringList{"parado"});
    const QStringList cortada = {"LibroDeEA4KZ.Mdb.tmp-kz40", "PaisesDeEA4KZ.Mdb.tmp-kz40",
                                 "DiplomasDeEA4KZ.Mdb.tmp-kz40", "ConcursosDeEA4KZ.Mdb.tmp-kz40",
                                 "LibroDeEA4KZ.Mdb.tmp-kz40-journal"};
    for (const QString &f : cortada)
        ASSERT_TRUE(datos.exists(f)) << f.toStdString();
    const QStringList antes = datos.entryList(QDir::Files | QDir::Hidden);

    ASSERT_TRUE(arrancaKz40(datos.path()));
    const QStringList despues = datos.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : despues) {
        EXPECT_TRUE(antes.contains(f) || f == "Kz40.bloqueo") << "made by the start: " << f.toStdString();
        EXPECT_FALSE(f.contains("-kz40") || f.endsWith("-journal")) << "left after the start: " << f.toStdString();
    }
    EXPECT_EQ(leeFichero(datos.filePath("LibroDeEA4KZ.Mdb")), anterior);
    for (const char *f : {"PaisesDeEA4KZ.Mdb", "DiplomasDeEA4KZ.Mdb", "ConcursosDeEA4KZ.Mdb"})
        EXPECT_FALSE(datos.exists(f)) << f;
    const QString registro = shell::localizaRegistro(shell::Rutas::porDefecto(datos.path()).registro());
    EXPECT_TRUE(db::Database::open(registro, db::OpenMode::ReadOnly)
                    .rows("SELECT Indicativo FROM LibrosGuardia WHERE Indicativo = 'EA4KZ'")
                    .empty());
}

// The awards update of a book whose awards file is of an older version
// (muerte_diplomas.cpp), killed with SIGKILL before each of its writes: at
// every moment the book has its awards file under its own name, the old one
// as it was or the new one whole in the update's version, and the next
// start's clean-up of work files leaves it there. A kill before the new
// file takes the name leaves the old one, which the next start offers to
// update again; from then on the old one is kept as Diplomas.Bak.
TEST(ArranqueDatos, UnaActualizacionDeDiplomasCortadaDejaElFicheroViejoOElNuevo)
{
    pruebas::CarpetaDatos molde;
    const QString original = molde.fichero("Diplomas.Mdb");
    db::Database::open(original).execute("UPDATE AdmDiplomas SET Version = '3.0'");
    const QByteArray viejo = leeFichero(original);
    const auto prepara = [&viejo](const QTemporaryDir &raiz) {
        QDir(raiz.path()).mkpath("datos");
        escribeFichero(raiz.filePath("datos/Diplomas.Mdb"), viejo);
    };
    const auto version = [](const QString &f) {
        return db::Database::open(f, db::OpenMode::ReadOnly).scalar("SELECT Version FROM AdmDiplomas").toString();
    };

    // A whole run: its writes, and what it leaves.
    QStringList traza;
    {
        QTemporaryDir raiz;
        prepara(raiz);
        traza = hijoHasta(QStringLiteral(KZ40_HIJO_DIPLOMAS), {raiz.path()}, 0);
        ASSERT_FALSE(traza.isEmpty());
        EXPECT_EQ(version(raiz.filePath("datos/Diplomas.Mdb")), "4.0");
        EXPECT_EQ(leeFichero(raiz.filePath("datos/Diplomas.Bak")), viejo);
        EXPECT_FALSE(QFileInfo::exists(raiz.filePath("datos/Diplomas.Mdb.tmp-kz40")));
    }

    int viejos = 0, nuevos = 0;
    for (long k = 1; k <= long(traza.size()); ++k) {
        SCOPED_TRACE(QStringLiteral("antes de la escritura %1 (%2)").arg(k).arg(traza[k - 1]).toStdString());
        QTemporaryDir raiz;
        prepara(raiz);
        ASSERT_EQ(hijoHasta(QStringLiteral(KZ40_HIJO_DIPLOMAS), {raiz.path()}, k), QStringList{"parado"});
        const QString datos = raiz.filePath("datos");
        const QString diplomas = raiz.filePath("datos/Diplomas.Mdb");
        ASSERT_TRUE(QFileInfo::exists(diplomas));
        const QByteArray dejado = leeFichero(diplomas);
        const bool esViejo = dejado == viejo;
        if (!esViejo) {
            ASSERT_TRUE(db::isSound(diplomas));
            EXPECT_EQ(version(diplomas), "4.0");
        }
        (esViejo ? viejos : nuevos)++;
        ownstation::LimpiaRestosDeTrabajo(datos);
        EXPECT_EQ(leeFichero(diplomas), dejado);
        QString nueva;
        EXPECT_EQ(shell::CompruebaVersionDiplomas(diplomas, db::plantillasDir(), nueva), !esViejo);
    }
    std::printf("[          ] %d escrituras: %d veces queda el fichero viejo, %d el nuevo\n", int(traza.size()), viejos,
                nuevos);
    EXPECT_GT(viejos, 0);
    EXPECT_GT(nuevos, 0);
}

} // namespace
