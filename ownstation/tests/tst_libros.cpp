// Creating, selecting, modifying and deleting log books in a temporary data folder.

#include "ownstation/CamposEstacion.h"
#include "ownstation/FicherosLibro.h"
#include "ownstation/OperacionesLibro.h"
#include "ownstation/Renumeracion.h"
#include "shell/PasoEsquema.h"
#include "shell/RegistroLibros.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ownstation;

namespace {

QStringList estacion(const QString &indicativo, const QString &operador = QStringLiteral("PEPE"))
{
    QStringList c;
    for (int i = 0; i < kCamposEstacion; ++i)
        c << QString();
    c[cIndicativo] = indicativo;
    c[cOperador] = operador;
    c[cQraLocator] = QStringLiteral("IN80DK");
    c[cProvincia] = QStringLiteral("MADRID");
    c[cNumeroUltimoQso] = QStringLiteral("0");
    c[cHoraUtc] = QStringLiteral("-2");
    return c;
}

QString valor(const QString &ruta, const QString &sql, const QVariantList &p = {})
{
    db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
    const QVariant v = b.scalar(sql, p);
    return db::isNull(v) ? QStringLiteral("<null>") : v.toString();
}

class Libros : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.rutas = shell::Rutas::porDefecto(datos.ruta());
        shell::CreaBaseLibrosGuardia(s.rutas);
    }
    Resultado crea(const QString &indicativo, std::vector<bool> respuestas = {})
    {
        return CreaLibroGuardia(s, estacion(indicativo), [this, respuestas](const QString &texto) mutable {
            preguntas << texto;
            const bool r = respuestas.empty() ? true : respuestas.front();
            if (!respuestas.empty())
                respuestas.erase(respuestas.begin());
            return r;
        });
    }
    QString registro() const { return shell::localizaRegistro(s.rutas.registro()); }

    pruebas::CarpetaDatos datos;
    shell::Sesion s;
    QStringList preguntas;
};

} // namespace

TEST_F(Libros, CrearDesdeIndicativoConSufijo)
{
    const Resultado r = crea(QStringLiteral("EA1XYZ/P"));
    ASSERT_TRUE(r.ok) << r.mensaje.texto.toStdString();
    EXPECT_EQ(r.mensaje.texto, "El nuevo Libro de Guardia ha sido creado");
    for (const QString f : {"LibroDeEA1XYZ.Mdb", "PaisesDeEA1XYZ.Mdb", "DiplomasDeEA1XYZ.Mdb", "ConcursosDeEA1XYZ.Mdb"})
        EXPECT_TRUE(QFileInfo::exists(datos.fichero(f))) << f.toStdString();
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("LibroDeEA1XYZ.Mdb"));
    EXPECT_EQ(s.rutas.RutaConcursos, datos.fichero("ConcursosDeEA1XYZ.Mdb"));
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
    EXPECT_EQ(ListaLibros(s.rutas), QStringList{"EA1XYZ"});
    EXPECT_EQ(valor(registro(), "SELECT Operador FROM LibrosGuardia WHERE Indicativo = ?", {"EA1XYZ"}), "PEPE");
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");
    EXPECT_EQ(ListaIndicativos(s.rutas.RutaLibro), QStringList{"EA1XYZ/P"});
    EXPECT_EQ(valor(s.rutas.RutaLibro, "SELECT LibroPrincipal FROM Control"), "EA1XYZ");
    EXPECT_EQ(valor(s.rutas.RutaLibro, "SELECT UltimoQso FROM Control"), "0");
    EXPECT_EQ(valor(s.rutas.RutaLibro, "SELECT HoraUtc FROM EstacionBase"), "-2");
    EXPECT_EQ(valor(s.rutas.RutaLibro, "SELECT Indicativo FROM EstacionBase"), "EA1XYZ/P");
    const auto leida = LeeEstacionBase(s.rutas.RutaLibro);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->value(cOperador), "PEPE");
    EXPECT_EQ(leida->value(cNumeroUltimaQsl), "");   // blank numbers are stored as Null
}

TEST_F(Libros, DuplicadoRechazadoSinCambios)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    const shell::Rutas antes = s.rutas;
    const Resultado r = crea(QStringLiteral("EA8/EA1XYZ"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje.texto, "Ya existe un Libro de Guardia con este indicativo\n\n");
    EXPECT_EQ(r.foco, cIndicativo);
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(s.rutas.RutaLibro, antes.RutaLibro);
    EXPECT_EQ(ListaLibros(s.rutas), QStringList{"EA1XYZ"});
}

TEST_F(Libros, IndicativosQueNoPuedenNombrarFicheros)
{
    const QStringList antes = QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString malo : {"EA1\\XYZ", "..\\EA1", "../../EA1XYZ", "EA1..XYZ", "EA1 XYZ", "EA1XYZABCDE", "EA1XYZ:"}) {
        const Resultado r = crea(malo);
        EXPECT_FALSE(r.ok) << malo.toStdString();
        EXPECT_EQ(r.foco, cIndicativo);
        EXPECT_EQ(SeleccionaLibro(s, malo).ok, false) << malo.toStdString();
    }
    EXPECT_EQ(QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    EXPECT_TRUE(ListaLibros(s.rutas).isEmpty());
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("Trevian.Mdb"));
}

TEST_F(Libros, FicheroAnteriorSeConservaOSeReemplaza)
{
    // A log of an earlier installation with one QSO, and its countries file.
    const QString log = datos.copiaPlantilla("KzLXX01", "LibroDeEA2AAA.Mdb");
    datos.copiaPlantilla("KzPXX02", "PaisesDeEA2AAA.Mdb");
    {
        db::Database b = db::Database::open(log);
        b.execute("INSERT INTO LibroGuardia (NumeroQso, Indicativo) VALUES (1, 'EA3ZZZ')");
    }
    // SI keeps the log, NO replaces the countries file.
    ASSERT_TRUE(crea(QStringLiteral("EA2AAA"), {true, false}).ok);
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_EQ(preguntas[0], "Se ha encontrado un Libro de EA2AAA de una instalación anterior.\n\n"
                            "¿Quiere conservarlo?\n\n"
                            "  .- Si pulsa SI se conservará el Libro anterior\n"
                            "  .- Si pulsa NO se creará un Libro vacio y perderá los datos anteriores\n");
    EXPECT_TRUE(preguntas[1].startsWith("Se ha encontrado una Base de Países de EA2AAA"));
    EXPECT_EQ(valor(log, "SELECT COUNT(*) FROM LibroGuardia"), "1");

    // The same with NO for the log: an empty log.
    preguntas.clear();
    QFile::remove(registro());
    shell::CreaBaseLibrosGuardia(s.rutas);
    ASSERT_TRUE(crea(QStringLiteral("EA2AAA"), {false, true, true, true}).ok);
    EXPECT_EQ(preguntas.size(), 4);
    EXPECT_EQ(valor(log, "SELECT COUNT(*) FROM LibroGuardia"), "0");
}

// A value a table would refuse is found before any file is made.
TEST_F(Libros, UnValorQueNoSePuedeGuardarNoCreaNingunFichero)
{
    const QStringList antes = QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList campos = estacion(QStringLiteral("EA1XYZ"));
    campos[cNumeroUltimoQso] = QStringLiteral("3000000000");   // a number, too big for its field
    const Resultado r = CreaLibroGuardia(s, campos, [](const QString &) { return true; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.foco, cNumeroUltimoQso);
    EXPECT_TRUE(r.mensaje.texto.contains(QStringLiteral("3000000000"))) << r.mensaje.texto.toStdString();
    EXPECT_EQ(QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    EXPECT_TRUE(ListaLibros(s.rutas).isEmpty());
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("Trevian.Mdb"));
}

// A step that fails once the files are made removes them and brings back
// the file of an earlier installation the operator chose to replace.
TEST_F(Libros, UnFalloTrasCopiarDejaLaCarpetaComoEstaba)
{
    const QString paises = datos.copiaPlantilla("KzPXX02", "PaisesDeEA2AAA.Mdb");
    {
        db::Database b = db::Database::open(paises);
        b.execute("CREATE TABLE Marca (X INTEGER)");
        db::Database reg = db::Database::open(registro());
        reg.execute(QStringLiteral("DROP TABLE \"%1\"").arg(QStringLiteral("LibroActual")));   // the register cannot record the current book
    }
    QFile f(paises);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray viejo = f.readAll();
    f.close();
    const QStringList antes = QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Resultado r = crea(QStringLiteral("EA2AAA"), {false});   // NO: replace the countries file
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_EQ(QDir(datos.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), viejo);
    EXPECT_TRUE(ListaLibros(s.rutas).isEmpty());
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("Trevian.Mdb"));
    EXPECT_TRUE(s.IndicativoLibro.isEmpty());
}

TEST_F(Libros, BorrarGuardaCopiasConSelloEInstalaCopiasDeTrabajo)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    const Resultado r = BorraLibroGuardia(s, QDateTime(QDate(2026, 2, 1), QTime(9, 5)));
    ASSERT_TRUE(r.ok) << r.mensaje.texto.toStdString();
    const QDir borrados(datos.fichero("LibrosBorrados"));
    EXPECT_EQ(borrados.entryList(QDir::Files, QDir::Name),
              (QStringList{"ConcursosDeEA1XYZ.Mdb.010226.0905", "DiplomasDeEA1XYZ.Mdb.010226.0905",
                           "LibroDeEA1XYZ.Mdb.010226.0905", "PaisesDeEA1XYZ.Mdb.010226.0905"}));
    EXPECT_FALSE(QFileInfo::exists(datos.fichero("LibroDeEA1XYZ.Mdb")));
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("KzLXX01.Mdb"));
    EXPECT_EQ(s.rutas.RutaPaises, datos.fichero("KzPXX02.Mdb"));
    EXPECT_EQ(s.rutas.RutaDiplomas, datos.fichero("KzDX003.Mdb"));
    EXPECT_EQ(s.rutas.RutaConcursos, datos.fichero("KzCXX04.Mdb"));
    for (const QString *p : {&s.rutas.RutaLibro, &s.rutas.RutaPaises, &s.rutas.RutaDiplomas, &s.rutas.RutaConcursos})
        EXPECT_TRUE(QFileInfo::exists(*p)) << p->toStdString();
    EXPECT_TRUE(s.IndicativoLibro.isEmpty());
    EXPECT_TRUE(ListaLibros(s.rutas).isEmpty());
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "");
    EXPECT_FALSE(LeeEstacionBase(s.rutas.RutaLibro));
    // The archived log is the book's own.
    EXPECT_EQ(valor(borrados.filePath("LibroDeEA1XYZ.Mdb.010226.0905"), "SELECT Indicativo FROM EstacionBase"),
              "EA1XYZ");
}

TEST_F(Libros, BorrarSinPlantillaNoBorraNada)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    QTemporaryDir incompletas;
    for (const QString p : {"KzLXX01", "KzPXX02", "KzCXX04"})
        QFile::copy(db::plantilla(p), QDir(incompletas.path()).filePath(p));
    const QByteArray antes = qgetenv("KZ40_PLANTILLAS");
    qputenv("KZ40_PLANTILLAS", incompletas.path().toLocal8Bit());
    const Resultado r = BorraLibroGuardia(s, QDateTime(QDate(2026, 2, 1), QTime(9, 5)));
    qputenv("KZ40_PLANTILLAS", antes);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.texto.startsWith("NO se ha encontrado el fichero KzDXX03"));
    EXPECT_EQ(r.mensaje.titulo, "ERROR");
    for (const QString f : {"LibroDeEA1XYZ.Mdb", "PaisesDeEA1XYZ.Mdb", "DiplomasDeEA1XYZ.Mdb", "ConcursosDeEA1XYZ.Mdb"})
        EXPECT_TRUE(QFileInfo::exists(datos.fichero(f))) << f.toStdString();
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
    EXPECT_EQ(s.rutas.RutaLibro, datos.fichero("LibroDeEA1XYZ.Mdb"));
    EXPECT_EQ(ListaLibros(s.rutas), QStringList{"EA1XYZ"});
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");
}

TEST_F(Libros, BorrarSinCopiaDeArchivoNoBorraNada)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    // An archive of the same name already there: the countries copy cannot be made.
    QDir().mkpath(datos.fichero("LibrosBorrados"));
    QFile ocupado(datos.fichero("LibrosBorrados/PaisesDeEA1XYZ.Mdb.010226.0905"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    const Resultado r = BorraLibroGuardia(s, QDateTime(QDate(2026, 2, 1), QTime(9, 5)));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo::exists(datos.fichero("LibroDeEA1XYZ.Mdb")));
    EXPECT_TRUE(QFileInfo::exists(datos.fichero("PaisesDeEA1XYZ.Mdb")));
    EXPECT_FALSE(QFileInfo::exists(datos.fichero("LibrosBorrados/LibroDeEA1XYZ.Mdb.010226.0905")));
    EXPECT_EQ(ListaLibros(s.rutas), QStringList{"EA1XYZ"});
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
}

// A file that cannot be removed is reported, never "deleted": the files
// removed before it come back and the register still has the book.
TEST_F(Libros, BorrarConUnFicheroQueNoSePuedeQuitarNoBorraNada)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    const QStringList nombres{"LibroDeEA1XYZ.Mdb", "PaisesDeEA1XYZ.Mdb", "DiplomasDeEA1XYZ.Mdb", "ConcursosDeEA1XYZ.Mdb"};
    std::map<QString, QByteArray> antes;
    for (const QString &n : nombres) {
        QFile f(datos.fichero(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        antes[n] = f.readAll();
    }
    const shell::Rutas rutas = s.rutas;
    QStringList intentos;
    const Resultado r = BorraLibroGuardia(s, QDateTime(QDate(2026, 2, 1), QTime(9, 5)), [&](const QString &ruta) {
        intentos << QFileInfo(ruta).fileName();
        return QFileInfo(ruta).fileName() != QStringLiteral("DiplomasDeEA1XYZ.Mdb") && QFile::remove(ruta);
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje.titulo, "ERROR");
    EXPECT_TRUE(r.mensaje.texto.startsWith("No se ha podido borrar el fichero")) << r.mensaje.texto.toStdString();
    EXPECT_TRUE(r.mensaje.texto.contains("DiplomasDeEA1XYZ.Mdb"));
    EXPECT_EQ(intentos, (QStringList{"LibroDeEA1XYZ.Mdb", "PaisesDeEA1XYZ.Mdb", "DiplomasDeEA1XYZ.Mdb"}));
    for (const QString &n : nombres) {
        QFile f(datos.fichero(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
        EXPECT_EQ(f.readAll(), antes[n]) << n.toStdString();
    }
    EXPECT_TRUE(QDir(datos.fichero("LibrosBorrados")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(ListaLibros(s.rutas), QStringList{"EA1XYZ"});
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
    EXPECT_EQ(s.rutas.RutaLibro, rutas.RutaLibro);
}

TEST_F(Libros, ModificarLaLlamadaDelLibroSobreviveAlCambioDeIndicativo)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    ASSERT_TRUE(ModificaEstacionLibro(s, estacion("EA1XYZ", "JUAN")).ok);
    EXPECT_EQ(valor(registro(), "SELECT Operador FROM LibrosGuardia WHERE Indicativo = ?", {"EA1XYZ"}), "JUAN");

    const Resultado otro = AgregaIndicativoPropio(s, estacion("EA1XYZ/M", "MOVIL"));
    ASSERT_TRUE(otro.ok);
    EXPECT_EQ(otro.mensaje.texto, "El nuevo indicativo ha sido añadido");
    EXPECT_EQ(ListaIndicativos(s.rutas.RutaLibro), (QStringList{"EA1XYZ", "EA1XYZ/M"}));
    EXPECT_EQ(LeeEstacionBase(s.rutas.RutaLibro)->value(cIndicativo), "EA1XYZ/M");
    EXPECT_EQ(AgregaIndicativoPropio(s, estacion("EA1XYZ/M")).mensaje.texto,
              "El indicativo ya esta incluido en el Libro");

    ASSERT_TRUE(CambiaIndicativoPropio(s, "EA1XYZ", "EA1XYZ/M").ok);
    const auto vuelta = LeeEstacionBase(s.rutas.RutaLibro);
    EXPECT_EQ(vuelta->value(cIndicativo), "EA1XYZ");
    EXPECT_EQ(vuelta->value(cOperador), "JUAN");
    EXPECT_EQ(CambiaIndicativoPropio(s, "EA1XYZ", "EA1XYZ").mensaje.texto,
              "El Indicativo seleccionado ya está presente");
    EXPECT_EQ(CambiaIndicativoPropio(s, "", "EA1XYZ").mensaje.texto, "No se ha seleccionado ningún Indicativo");
}

// The own call is the book's key: a modification that comes with another
// call in its box keeps the stored one, and adds no own call.
TEST_F(Libros, ModificarLaEstacionConservaSuIndicativo)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    ASSERT_TRUE(ModificaEstacionLibro(s, estacion("EA1XYZ12", "JUAN")).ok);
    const auto guardada = LeeEstacionBase(s.rutas.RutaLibro);
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->value(cIndicativo), "EA1XYZ");
    EXPECT_EQ(guardada->value(cOperador), "JUAN");
    EXPECT_EQ(ListaIndicativos(s.rutas.RutaLibro), QStringList{"EA1XYZ"});
    EXPECT_EQ(valor(registro(), "SELECT Operador FROM LibrosGuardia WHERE Indicativo = ?", {"EA1XYZ"}), "JUAN");
}

TEST_F(Libros, SeleccionarOtroLibro)
{
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    ASSERT_TRUE(crea(QStringLiteral("EA2BBB")).ok);
    EXPECT_EQ(SeleccionaLibro(s, "EA2BBB").mensaje.texto, "El Librode Guardia seleccionado ya está presente");
    const Resultado r = SeleccionaLibro(s, "EA1XYZ");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensaje.texto, "El Libro de Guardia está disponible");
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
    EXPECT_EQ(s.rutas.RutaPaises, datos.fichero("PaisesDeEA1XYZ.Mdb"));
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");

    // A registered book whose files are gone is refused; the current book stays.
    QFile::remove(datos.fichero("DiplomasDeEA2BBB.Mdb"));
    const Resultado sinFicheros = SeleccionaLibro(s, "EA2BBB");
    EXPECT_FALSE(sinFicheros.ok);
    EXPECT_TRUE(sinFicheros.mensaje.texto.contains("DiplomasDeEA2BBB.Mdb"));
    EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
    EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");
    EXPECT_EQ(SeleccionaLibro(s, "").mensaje.texto, "No se ha seleccionado ningún Libro de Guardia");
}

// A registered book that would not open is not said to be available: its
// log emptied, its own station lost, its contests file of a damaged column,
// its countries file with a page lost. The message names the file and the
// repair, and the current book stays. "Compactar Base de Datos" on that file
// gives the book back, its own station from the register's row.
TEST_F(Libros, UnLibroQueNoAbreNoEstaDisponibleHastaRepararlo)
{
    const struct {
        const char *que;
        const char *libro;
        const char *fichero;
        std::function<void(const QString &)> dana;
        const char *dice;
    } casos[] = {
        {"log vacío", "EA2BBB", "LibroDeEA2BBB.Mdb", [](const QString &f) { QFile::resize(f, 0); }, "está vacío"},
        {"sin Estación Base", "EA3CCC", "LibroDeEA3CCC.Mdb",
         [](const QString &f) { db::Database::open(f).execute(QStringLiteral("DELETE FROM EstacionBase")); },
         "su tabla EstacionBase no tiene la Estación Base del libro"},
        {"columna dañada", "EA5DDD", "ConcursosDeEA5DDD.Mdb",
         [](const QString &f) {
             QByteArray b = pruebas::leeFichero(f);
             b.replace(b.indexOf("\"Concurso\""), 10, "\"Xoncurso\"");
             pruebas::escribeFichero(f, b);
         },
         "no es la del programa (tiene la columna Xoncurso en lugar de Concurso)"},
        {"página perdida", "EA6EEE", "PaisesDeEA6EEE.Mdb",
         [](const QString &f) {
             QByteArray b = pruebas::leeFichero(f);
             b.replace(4096, 4096, QByteArray(4096, '\0'));
             pruebas::escribeFichero(f, b);
         },
         "está dañado"},
    };
    ASSERT_TRUE(crea(QStringLiteral("EA1XYZ")).ok);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const QString libro = QString::fromLatin1(c.libro);
        ASSERT_TRUE(crea(libro).ok);
        ASSERT_TRUE(SeleccionaLibro(s, "EA1XYZ").ok);
        const QString fichero = datos.fichero(QString::fromLatin1(c.fichero));
        c.dana(fichero);
        const Resultado r = SeleccionaLibro(s, libro);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensaje.texto.startsWith(QStringLiteral("El fichero %1 ").arg(QString::fromLatin1(c.fichero))))
            << r.mensaje.texto.toStdString();
        EXPECT_TRUE(r.mensaje.texto.contains(QString::fromUtf8(c.dice))) << r.mensaje.texto.toStdString();
        EXPECT_TRUE(r.mensaje.texto.contains(QStringLiteral("El Libro de Guardia de %1 no está disponible.").arg(libro)));
        EXPECT_TRUE(r.mensaje.texto.endsWith(db::consejoReparacion()));
        EXPECT_EQ(s.IndicativoLibro, "EA1XYZ");
        EXPECT_EQ(valor(registro(), "SELECT LibroActual FROM LibroActual"), "EA1XYZ");

        ReparaBaseDatos(fichero);
        const Resultado tras = SeleccionaLibro(s, libro);
        EXPECT_TRUE(tras.ok) << tras.mensaje.texto.toStdString();
        EXPECT_EQ(tras.mensaje.texto, "El Libro de Guardia está disponible");
        EXPECT_EQ(LeeEstacionBase(s.rutas.RutaLibro)->value(cIndicativo), libro);
    }
}
