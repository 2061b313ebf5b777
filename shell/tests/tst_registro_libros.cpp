// The register of log books: locating the current book, the migration of a
// single-book installation, settling a book's main call and registering it.

#include "shell/Arranque.h"
#include "shell/RegistroLibros.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace shell;

namespace {

void ponEstacion(const QString &rutaLibro, const QString &indicativo, const QVariant &hora = QVariant())
{
    db::Database b = db::Database::open(rutaLibro);
    b.execute(QStringLiteral("DELETE FROM EstacionBase"));
    b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Operador, QraLocator, Waz, Pais, HoraUtc, "
                             "NumeroUltimoQso) VALUES (?, ?, ?, ?, ?, ?, NULL)"),
              {indicativo, QStringLiteral("Ana"), QStringLiteral("JN11CK"), QString(), QStringLiteral("ESPAÑA"), hora});
}

void ponLibroActual(const QString &registro, const QVariant &valor)
{
    db::Database b = db::Database::open(registro);
    b.execute(QStringLiteral("DELETE FROM LibroActual"));
    b.execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES (?)"), {valor});
}

QString nombre(const QString &ruta) { return QFileInfo(ruta).fileName(); }

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(RegistroLibros, LibroActualDelRegistro)
{
    pruebas::CarpetaDatos d;
    CreaBaseLibrosGuardia(Rutas::porDefecto(d.ruta()));
    struct Caso {
        QVariant valor;
        QString libro;
        bool aviso;
    };
    const Caso casos[] = {
        {QVariant(), QStringLiteral("Trevian.Mdb"), false},
        {QString(), QStringLiteral("Trevian.Mdb"), false},
        {QStringLiteral("EA3XYZ"), QStringLiteral("LibroDeEA3XYZ.Mdb"), false},
        {QStringLiteral("ea3xyz"), QStringLiteral("LibroDeea3xyz.Mdb"), false},
        // A register written by someone else must not lead outside the data folder.
        {QStringLiteral("../../x"), QStringLiteral("Trevian.Mdb"), true},
        {QStringLiteral("EA3/G4"), QStringLiteral("Trevian.Mdb"), true},
    };
    for (const Caso &c : casos) {
        ponLibroActual(d.fichero(QStringLiteral("LibrosGuardia.mdb")), c.valor);
        const LibroLocalizado l = LocalizaLibroActual(d.ruta());
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(nombre(l.rutas.RutaLibro), c.libro);
        EXPECT_EQ(l.rutas.RutaLibro.startsWith(d.ruta() + QLatin1Char('/')), true);
        EXPECT_EQ(!l.aviso.isEmpty(), c.aviso) << l.aviso.toStdString();
        EXPECT_FALSE(l.migrado);
    }
    ponLibroActual(d.fichero(QStringLiteral("LibrosGuardia.mdb")), QStringLiteral("EA3XYZ"));
    const Rutas r = LocalizaLibroActual(d.ruta()).rutas;
    EXPECT_EQ(nombre(r.RutaPaises), QStringLiteral("PaisesDeEA3XYZ.Mdb"));
    EXPECT_EQ(nombre(r.RutaDiplomas), QStringLiteral("DiplomasDeEA3XYZ.Mdb"));
    EXPECT_EQ(nombre(r.RutaConcursos), QStringLiteral("ConcursosDeEA3XYZ.Mdb"));
}

TEST(RegistroLibros, SinRegistroNiEstacionUsaLosFicherosPorDefecto)
{
    pruebas::CarpetaDatos d;
    const QStringList antes = QDir(d.ruta()).entryList(QDir::Files);
    const LibroLocalizado l = LocalizaLibroActual(d.ruta());
    EXPECT_EQ(nombre(l.rutas.RutaLibro), QStringLiteral("Trevian.Mdb"));
    EXPECT_FALSE(l.migrado);
    EXPECT_TRUE(l.aviso.isEmpty());
    EXPECT_EQ(QDir(d.ruta()).entryList(QDir::Files), antes);
}

TEST(RegistroLibros, MigracionCopiaLosCuatroFicherosSinPisarUnLibroExistente)
{
    pruebas::CarpetaDatos d;
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    // A countries file of that book is already there: it holds the book's data.
    QFile::copy(d.fichero(QStringLiteral("Pelsor.Mdb")), d.fichero(QStringLiteral("PaisesDeEA3XYZ.Mdb")));
    {
        db::Database p = db::Database::open(d.fichero(QStringLiteral("PaisesDeEA3XYZ.Mdb")));
        p.execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = ?"), {QStringLiteral("EA")});
    }
    const QByteArray paisesPropios = contenido(d.fichero(QStringLiteral("PaisesDeEA3XYZ.Mdb")));

    const LibroLocalizado l = LocalizaLibroActual(d.ruta());
    EXPECT_TRUE(l.migrado);
    EXPECT_TRUE(l.aviso.isEmpty()) << l.aviso.toStdString();
    for (const QString &f : {QStringLiteral("LibroDeEA3XYZ.Mdb"), QStringLiteral("PaisesDeEA3XYZ.Mdb"),
                             QStringLiteral("DiplomasDeEA3XYZ.Mdb"), QStringLiteral("ConcursosDeEA3XYZ.Mdb")})
        EXPECT_TRUE(QFileInfo::exists(d.fichero(f))) << f.toStdString();
    EXPECT_EQ(l.rutas.RutaLibro, d.fichero(QStringLiteral("LibroDeEA3XYZ.Mdb")));
    EXPECT_EQ(contenido(d.fichero(QStringLiteral("PaisesDeEA3XYZ.Mdb"))), paisesPropios);
    EXPECT_EQ(contenido(d.fichero(QStringLiteral("LibroDeEA3XYZ.Mdb"))), contenido(d.fichero(QStringLiteral("Trevian.Mdb"))));
    EXPECT_TRUE(QFileInfo::exists(d.fichero(QStringLiteral("Trevian.Mdb"))));
}

TEST(RegistroLibros, MigracionConIndicativoQueNoPuedeNombrarFicheros)
{
    pruebas::CarpetaDatos d;
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("../EA3"));
    const QStringList antes = QDir(d.ruta()).entryList(QDir::Files);
    const LibroLocalizado l = LocalizaLibroActual(d.ruta());
    EXPECT_FALSE(l.migrado);
    EXPECT_FALSE(l.aviso.isEmpty());
    EXPECT_EQ(nombre(l.rutas.RutaLibro), QStringLiteral("Trevian.Mdb"));
    EXPECT_EQ(QDir(d.ruta()).entryList(QDir::Files), antes);
    EXPECT_THROW(rutasLibro(d.ruta(), QStringLiteral("../EA3")), db::Error);
    EXPECT_THROW(GuardaLibroActual(d.fichero(QStringLiteral("LibrosGuardia.mdb")), QStringLiteral("A B")), db::Error);
}

TEST(RegistroLibros, RegistroDanadoSeAvisaYNoSeRehace)
{
    pruebas::CarpetaDatos d;
    ponEstacion(d.fichero(QStringLiteral("Trevian.Mdb")), QStringLiteral("EA3XYZ"));
    const QString registro = d.fichero(QStringLiteral("librosguardia.MDB"));
    {
        QFile f(registro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray antes = contenido(registro);
    const LibroLocalizado l = LocalizaLibroActual(d.ruta());
    EXPECT_FALSE(l.aviso.isEmpty());
    EXPECT_TRUE(l.aviso.contains(QStringLiteral("librosguardia.MDB"))) << l.aviso.toStdString();
    EXPECT_FALSE(l.migrado);
    EXPECT_FALSE(QFileInfo::exists(d.fichero(QStringLiteral("LibroDeEA3XYZ.Mdb"))));
    EXPECT_EQ(contenido(registro), antes);
    EXPECT_THROW(CreaBaseLibrosGuardia(Rutas::porDefecto(d.ruta())), db::Error);
    EXPECT_EQ(contenido(registro), antes);
}

TEST(RegistroLibros, LeeLibroPrincipalLoFijaUnaSolaVez)
{
    pruebas::CarpetaDatos d;
    const Rutas r = Rutas::porDefecto(d.ruta());
    CreaBaseLibrosGuardia(r);
    {
        db::Database b = db::Database::open(r.RutaLibro);
        b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (1, 'F5AB'), (2, 'G4CD')"));
    }
    QString libro = QStringLiteral("previo");
    LeeLibroPrincipal(r, libro, QStringLiteral("EA3XYZ"));
    EXPECT_EQ(libro, QStringLiteral("EA3XYZ"));
    {
        db::Database b = db::Database::open(r.RutaLibro);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE IndicativoPropio = 'EA3XYZ'")).toInt(), 2);
        db::Database reg = db::Database::open(r.registro());
        EXPECT_EQ(reg.scalar(QStringLiteral("SELECT LibroActual FROM LibroActual")).toString(), QStringLiteral("EA3XYZ"));
        // Later sessions read it back and touch nothing.
        b.execute(QStringLiteral("UPDATE LibroGuardia SET IndicativoPropio = 'OTRO'"));
        reg.execute(QStringLiteral("UPDATE LibroActual SET LibroActual = 'EA1AAA'"));
    }
    LeeLibroPrincipal(r, libro, QStringLiteral("EA5QQ"));
    EXPECT_EQ(libro, QStringLiteral("EA3XYZ"));
    db::Database b = db::Database::open(r.RutaLibro);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE IndicativoPropio = 'OTRO'")).toInt(), 2);
    db::Database reg = db::Database::open(r.registro());
    EXPECT_EQ(reg.scalar(QStringLiteral("SELECT LibroActual FROM LibroActual")).toString(), QStringLiteral("EA1AAA"));
}

// A register whose table was made from an EstacionBase with its fields in
// another order gets every value under the right name.
TEST(RegistroLibros, RegistraLibroGuardiaCopiaPorNombre)
{
    pruebas::CarpetaDatos d;
    const Rutas r = Rutas::porDefecto(d.ruta());
    {
        db::Database reg = db::Database::create(r.registro());
        reg.createTable(QStringLiteral("LibroActual"), {db::FieldInfo::text(QStringLiteral("LibroActual"), 10, true)});
        reg.createTable(QStringLiteral("LibrosGuardia"),
                        {db::FieldInfo::text(QStringLiteral("Indicativo"), 15, true),
                         db::FieldInfo::text(QStringLiteral("Pais"), 30, true),
                         db::FieldInfo::of(QStringLiteral("NumeroUltimoQso"), db::FieldType::Long),
                         db::FieldInfo::text(QStringLiteral("Waz"), 5, true),
                         db::FieldInfo::text(QStringLiteral("Operador"), 40, true)});
    }
    ponEstacion(r.RutaLibro, QStringLiteral("EA3XYZ/P"), 1);
    RegistraLibroGuardia(r, QStringLiteral("EA3XYZ"));

    db::Database reg = db::Database::open(r.registro());
    const auto filas = reg.rows(QStringLiteral("SELECT Indicativo, Pais, NumeroUltimoQso, Waz, Operador FROM LibrosGuardia"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].toString(), QStringLiteral("EA3XYZ"));
    EXPECT_EQ(filas[0][1].toString(), QStringLiteral("ESPAÑA"));
    EXPECT_TRUE(db::isNull(filas[0][2]));       // a Null number stays Null
    EXPECT_FALSE(db::isNull(filas[0][3]));      // a Null text becomes empty text
    EXPECT_EQ(filas[0][3].toString(), QString());
    EXPECT_EQ(filas[0][4].toString(), QStringLiteral("Ana"));

    db::Database libro = db::Database::open(r.RutaLibro);
    const auto propios = libro.rows(QStringLiteral("SELECT Indicativo, Operador, NumeroUltimoQso, HoraUtc FROM IndicativosPropios"));
    ASSERT_EQ(propios.size(), 1u);
    EXPECT_EQ(propios[0][0].toString(), QStringLiteral("EA3XYZ/P"));
    EXPECT_TRUE(db::isNull(propios[0][2]));     // Null copied as it is
    EXPECT_EQ(propios[0][3].toInt(), 1);

    // A second session: the register row stays as first written, the own call's row is refreshed.
    libro.execute(QStringLiteral("UPDATE EstacionBase SET Operador = 'Berta'"));
    RegistraLibroGuardia(r, QStringLiteral("EA3XYZ"));
    EXPECT_EQ(reg.scalar(QStringLiteral("SELECT Operador FROM LibrosGuardia")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(reg.scalar(QStringLiteral("SELECT COUNT(*) FROM LibrosGuardia")).toInt(), 1);
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT Operador FROM IndicativosPropios")).toString(), QStringLiteral("Berta"));
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT COUNT(*) FROM IndicativosPropios")).toInt(), 1);
}

// One copy of the program per data folder; a copy killed outright leaves no
// lock that stops the next start.
TEST(BloqueoCarpetaDatos, UnaSolaCopiaYSinBloqueosHuerfanos)
{
    QTemporaryDir datos;
    QString error;
    {
        const auto primero = bloqueaCarpetaDatos(datos.path(), error);
        ASSERT_TRUE(primero) << error.toStdString();
        QString otroError;
        EXPECT_FALSE(bloqueaCarpetaDatos(datos.path(), otroError));
        EXPECT_TRUE(otroError.startsWith(QStringLiteral("Kz40 ya está abierto con la carpeta de datos")))
            << otroError.toStdString();
        EXPECT_TRUE(otroError.contains(QDir::toNativeSeparators(datos.path())));
    }
    // Released with the program: the next start takes it.
    EXPECT_TRUE(bloqueaCarpetaDatos(datos.path(), error));

    // A copy killed with SIGKILL while holding the lock.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        QString e;
        auto b = bloqueaCarpetaDatos(datos.path(), e);
        if (b)
            b.release();   // never unlocked: the process dies holding it
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_TRUE(QFileInfo::exists(QDir(datos.path()).filePath(QStringLiteral("Kz40.bloqueo"))));
    const auto siguiente = bloqueaCarpetaDatos(datos.path(), error);
    EXPECT_TRUE(siguiente) << error.toStdString();

    QString sinCarpeta;
    EXPECT_FALSE(bloqueaCarpetaDatos(datos.filePath(QStringLiteral("no/existe")), sinCarpeta));
    EXPECT_TRUE(sinCarpeta.startsWith(QStringLiteral("No se puede crear el fichero de bloqueo")));
}
