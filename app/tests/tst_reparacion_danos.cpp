// The repair of the damages that are not a cut, through the routine that
// "Compactar Base de Datos" runs (ReparaBaseDatos) and through that window
// opened from the main menu, on a log book of 3,050 QSOs and on the
// countries template: a header whose first bytes or page size are damaged, a
// page 1 of zeros, a damaged row of the schema, a file emptied or that is no
// database, one-row tables whose row was lost, and empty tables of a file
// cut short. The rows kept are compared with a walk over the original's
// pages written apart from the program's reader. And the numbers of new QSOs
// and contests, which a book without its control row does not give.

#include "app/tests/AyudasMantenimiento.h"
#include "app/tests/ProgramaCompuesto.h"

#include "contestdefs/Concurso.h"
#include "contestdefs/EditorConcurso.h"
#include "contestdefs/FConcursos.h"
#include "logbook/FLibroG.h"
#include "ownstation/RepRnum.h"
#include "ownstation/Renumeracion.h"
#include "qso/RegistroVentana.h"
#include "shell/FicherosDanados.h"

#include "platform/db/Database.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/LoDelOperador.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

using pruebas::escribeFichero;
using pruebas::leeFichero;

// A log book of `qsos` QSOs of the book EA4ZZZ, as the program keeps it: its
// own station, its Control row with the last number and the book's call.
void llenaLibro(const QString &libro, int qsos)
{
    db::Database b = db::Database::open(libro);
    b.beginTrans();
    if (b.scalar("SELECT count(*) FROM EstacionBase").toInt() == 0)
        b.execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
    mantenimiento::anadeQsos(b, qsos);
    b.execute("UPDATE Control SET UltimoQso = ?, LibroPrincipal = 'EA4ZZZ'", {qsos});
    b.commitTrans();
}

// Every row of every table of a sound file, with its rowid.
std::map<QString, std::vector<QVariantList>> filasDe(const QString &ruta)
{
    std::map<QString, std::vector<QVariantList>> f;
    db::Database d = db::Database::open(ruta, db::OpenMode::ReadOnly);
    for (const QString &t : d.tableNames())
        f[t] = d.rows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
    return f;
}

// The file's bytes with `bytes` written at `en`.
QByteArray sobrescrito(QByteArray b, qint64 en, const QByteArray &bytes)
{
    b.replace(en, bytes.size(), bytes);
    return b;
}

} // namespace

// A book of 3,050 QSOs and the countries template, each with its header or
// schema damaged: the first bytes of the header read "XQLite", page 1 all
// zeros, the page size changed (to another size SQLite makes, and to one it
// does not), and the type of the schema row of the index ClaveNumeroQso (of
// the book) or of the table Regiones (of the countries file) read "ind]x" or
// "ta]le". Every row is whole in the file: the repair keeps every one, as it
// was, with every table and index of the template, and tells the rows kept
// per table.
TEST(ReparacionDanos, CabeceraYEsquemaDanadosConservanTodasLasFilas)
{
    pruebas::CarpetaDatos datos;
    const QString libro = datos.copiaPlantilla("KzLXX01", "LibroDeEA4ZZZ.Mdb");
    const QString paises = datos.copiaPlantilla("KzPXX02", "PaisesDeEA4ZZZ.Mdb");
    llenaLibro(libro, 3050);
    struct Fichero {
        QString ruta;
        QByteArray bytes;
        std::map<QString, std::vector<QVariantList>> filas;
        std::map<QString, std::set<qint64>> enteras;
        QStringList indices;
        QByteArray filaEsquema;   // type, name and table of one schema row, as the record holds them
    };
    std::vector<Fichero> ficheros;
    for (const auto &[ruta, fila] : {std::pair{libro, QByteArray("indexClaveNumeroQsoLibroGuardia")},
                                     std::pair{paises, QByteArray("tableRegionesRegiones")}}) {
        Fichero f{ruta, leeFichero(ruta), filasDe(ruta), mantenimiento::filasEnteras(ruta, QFileInfo(ruta).size()), {}, fila};
        db::Database d = db::Database::open(ruta, db::OpenMode::ReadOnly);
        for (const QVariantList &i : d.rows("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"))
            f.indices << i[0].toString();
        ASSERT_EQ(d.scalar("PRAGMA page_size").toInt(), 4096);
        ASSERT_EQ(f.bytes.count(fila), 1) << fila.constData();
        for (const auto &[t, filas] : f.filas)
            ASSERT_EQ(f.enteras.at(t).size(), filas.size()) << t.toStdString();
        ficheros.push_back(std::move(f));
    }
    ASSERT_EQ(ficheros[0].filas.at("LibroGuardia").size(), 3050u);
    ASSERT_EQ(ficheros[1].filas.at("Prefijos").size(), 7990u);

    struct Dano {
        const char *nombre;
        std::function<QByteArray(const Fichero &)> aplica;
    };
    const auto esquema = [](const Fichero &f, char tipo) {
        QByteArray b = f.bytes;
        const qsizetype en = b.indexOf(f.filaEsquema);
        b[en + (tipo == 'i' ? 3 : 2)] = ']';
        return b;
    };
    const Dano danos[] = {
        {"XQLite", [](const Fichero &f) { return sobrescrito(f.bytes, 0, "XQLite"); }},
        {"página 1 a ceros", [](const Fichero &f) { return sobrescrito(f.bytes, 0, QByteArray(4096, '\0')); }},
        {"tamaño de página 1024", [](const Fichero &f) { return sobrescrito(f.bytes, 16, QByteArray("\x04\x00", 2)); }},
        {"tamaño de página 4097", [](const Fichero &f) { return sobrescrito(f.bytes, 16, QByteArray("\x10\x01", 2)); }},
        // The bytes reserved per page: with 32 or 255, no page would read.
        {"32 bytes reservados", [](const Fichero &f) { return sobrescrito(f.bytes, 20, QByteArray("\x20", 1)); }},
        {"255 bytes reservados", [](const Fichero &f) { return sobrescrito(f.bytes, 20, QByteArray("\xFF", 1)); }},
        {"fila del esquema", [&](const Fichero &f) { return esquema(f, f.filaEsquema.startsWith("index") ? 'i' : 't'); }},
    };
    for (const Fichero &f : ficheros) {
        for (const Dano &d : danos) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QFileInfo(f.ruta).fileName(), QString::fromUtf8(d.nombre)).toStdString());
            escribeFichero(f.ruta, d.aplica(f));
            ASSERT_FALSE(db::isSound(f.ruta));
            ownstation::ResultadoReparacion r;
            try {
                r = ownstation::ReparaBaseDatos(f.ruta);
            } catch (const db::Error &e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            const QString aviso = ownstation::TextoReparacion(r, QFileInfo(f.ruta).fileName());
            std::printf("[          ] %s, %s:\n%s\n", qPrintable(QFileInfo(f.ruta).fileName()), d.nombre, qPrintable(aviso));
            EXPECT_TRUE(r.estabaDanada);
            EXPECT_FALSE(r.vaciado);
            EXPECT_TRUE(r.tablasQueFaltan.isEmpty()) << r.tablasQueFaltan.join(", ").toStdString();
            ASSERT_TRUE(db::isSound(f.ruta));
            const auto ahora = filasDe(f.ruta);
            db::Database rep = db::Database::open(f.ruta, db::OpenMode::ReadOnly);
            QStringList indices;
            for (const QVariantList &i : rep.rows("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"))
                indices << i[0].toString();
            EXPECT_EQ(indices, f.indices);
            for (const auto &[t, filas] : f.filas) {
                SCOPED_TRACE(t.toStdString());
                mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(aviso, t), qint64(filas.size()),
                                                 qint64(f.enteras.at(t).size()), true);
                ASSERT_TRUE(ahora.count(t));
                EXPECT_EQ(ahora.at(t), filas);
            }
        }
    }
}

// Files that hold no database: a book's log and the shared AdmRpt.Mdb of 0
// bytes, a log of zeros, a contests file of text, an AdmRpt.Mdb that is a
// database without a table (as the repair left an empty one so far). Each
// has a template: the repair puts the template's database in its place,
// every table of it, says that no row could be kept (and warns), and gives
// the log its book's call. A file without a template (X.Mdb), empty or of
// text, is refused with a message that names it, and is left as it was. A
// log that lacks tables of its template gets them from the template, its
// Control row made again, and the message names them.
TEST(ReparacionDanos, UnFicheroVacioPasaASerSuPlantilla)
{
    pruebas::CarpetaDatos datos;
    const QString libro = datos.copiaPlantilla("KzLXX01", "LibroDeEA4ZZZ.Mdb");
    const QString concursos = datos.copiaPlantilla("KzCXX04", "ConcursosDeEA4ZZZ.Mdb");
    const QString informes = datos.fichero("AdmRpt.Mdb");
    ASSERT_TRUE(QFileInfo::exists(informes));
    QTemporaryDir aparte;
    const QString sinTablas = aparte.filePath("SinTablas.Mdb");
    db::Database::create(sinTablas).execute("PRAGMA user_version = 1");
    ASSERT_GT(QFileInfo(sinTablas).size(), 0);
    struct Caso {
        QString ruta;
        QString plantilla;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {libro, "KzLXX01", QByteArray()},
        {informes, "AdmRpt.Mdb", QByteArray()},
        {libro, "KzLXX01", QByteArray(3 * 4096, '\0')},
        {concursos, "KzCXX04", QByteArray("Esto no es una base de datos.\n").repeated(300)},
        {informes, "AdmRpt.Mdb", leeFichero(sinTablas)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 de %2 bytes").arg(QFileInfo(c.ruta).fileName()).arg(c.bytes.size()).toStdString());
        escribeFichero(c.ruta, c.bytes);
        ownstation::ResultadoReparacion r;
        ASSERT_NO_THROW(r = ownstation::ReparaBaseDatos(c.ruta));
        bool aviso = false;
        const QString texto = ownstation::TextoReparacion(r, QFileInfo(c.ruta).fileName(), &aviso);
        std::printf("[          ] %s de %lld bytes:\n%s\n", qPrintable(QFileInfo(c.ruta).fileName()),
                    qint64(c.bytes.size()), qPrintable(texto));
        EXPECT_TRUE(r.vaciado);
        EXPECT_TRUE(aviso);
        EXPECT_TRUE(texto.contains(QStringLiteral("%1 estaba vacío o no era una base de datos: no se ha podido conservar "
                                                  "ninguna fila")
                                       .arg(QFileInfo(c.ruta).fileName())))
            << texto.toStdString();
        EXPECT_TRUE(r.tablasQueFaltan.isEmpty());
        ASSERT_TRUE(db::isSound(c.ruta));
        const auto ahora = filasDe(c.ruta);
        auto plantilla = filasDe(db::plantilla(c.plantilla));
        if (c.ruta == libro) {
            // The template's Control row, with the book's call.
            ASSERT_EQ(plantilla["Control"].size(), 1u);
            plantilla["Control"][0][20] = QStringLiteral("EA4ZZZ");
            EXPECT_EQ(db::Database::open(c.ruta, db::OpenMode::ReadOnly).scalar("SELECT LibroPrincipal FROM Control"),
                      QStringLiteral("EA4ZZZ"));
        }
        EXPECT_EQ(ahora.size(), plantilla.size());
        for (const auto &[t, f] : plantilla) {
            SCOPED_TRACE(t.toStdString());
            ASSERT_TRUE(ahora.count(t));
            EXPECT_EQ(ahora.at(t), f);
        }
    }

    {
        QFile::remove(libro);
        db::Database b = db::Database::create(libro);
        // One table of the template, as the template defines it.
        b.execute(db::Database::open(db::plantilla("KzLXX01"), db::OpenMode::ReadOnly)
                      .scalar("SELECT sql FROM sqlite_master WHERE name = 'ControlEtiquetas'")
                      .toString());
    }
    const ownstation::ResultadoReparacion r = ownstation::ReparaBaseDatos(libro);
    bool aviso = false;
    const QString texto = ownstation::TextoReparacion(r, "LibroDeEA4ZZZ.Mdb", &aviso);
    std::printf("[          ] LibroDeEA4ZZZ.Mdb con una sola tabla:\n%s\n", qPrintable(texto));
    // The tables it lacks are made from the template, the counters' rows
    // again: the book works afterwards.
    EXPECT_TRUE(r.estabaDanada);
    EXPECT_TRUE(aviso);
    EXPECT_TRUE(r.tablasQueFaltaban.contains("Control") && r.tablasQueFaltaban.contains("LibroGuardia"))
        << r.tablasQueFaltaban.join(", ").toStdString();
    EXPECT_FALSE(r.tablasQueFaltaban.contains("ControlEtiquetas"));
    EXPECT_TRUE(r.tablasQueFaltan.isEmpty()) << r.tablasQueFaltan.join(", ").toStdString();
    EXPECT_EQ(r.danoTrasReparar, QString());
    EXPECT_TRUE(texto.contains("\n\nAl fichero le faltaban estas tablas de su plantilla: se han hecho de nuevo con la "
                               "definición de la plantilla del programa:\nControl\n"))
        << texto.toStdString();
    EXPECT_EQ(db::Database::open(libro, db::OpenMode::ReadOnly).scalar("SELECT count(*) FROM Control").toInt(), 1);

    const QString ajeno = datos.fichero("X.Mdb");
    for (const QByteArray &bytes : {QByteArray(), QByteArray("Esto no es una base de datos.\n")}) {
        escribeFichero(ajeno, bytes);
        try {
            ownstation::ReparaBaseDatos(ajeno);
            ADD_FAILURE() << "a file with no template was repaired";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), bytes.isEmpty() ? "X.Mdb está vacío y no hay plantilla de la que rehacerlo"
                                                   : "X.Mdb no es una base de datos y no hay plantilla de la que rehacerlo");
        }
        EXPECT_EQ(leeFichero(ajeno), bytes);
        EXPECT_EQ(QDir(datos.ruta()).entryList({"X.Mdb*"}, QDir::Files), QStringList({"X.Mdb"}));
    }
}

namespace {

// The page that holds the first page of `tabla`'s tree in `ruta`.
int raizDe(const QString &ruta, const QString &tabla)
{
    return db::Database::open(ruta, db::OpenMode::ReadOnly)
        .scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {tabla})
        .toInt();
}

} // namespace

// The page of a one-row table zeroed: Control of a 3,050-QSO book,
// ControlConcursos of a contests file of five contests (the last numbered 7,
// and contest 9's CW memories kept with no contest of its own), a label
// control table of the book. The repair keeps every other row and makes
// the lost row again: the counters from the highest numbers the kept rows
// hold, LibroPrincipal from the file's name, the rest as the template has
// it; and says so.
TEST(ReparacionDanos, LaFilaPerdidaDeUnaTablaDeControlSeRehace)
{
    pruebas::CarpetaDatos datos;
    const QString libro = datos.copiaPlantilla("KzLXX01", "LibroDeEA4ZZZ.Mdb");
    const QString concursos = datos.copiaPlantilla("KzCXX04", "ConcursosDeEA4ZZZ.Mdb");
    llenaLibro(libro, 3050);
    {
        db::Database c = db::Database::open(concursos);
        for (int n : {1, 2, 3, 5, 7})
            c.execute("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (?, ?, '2026')",
                      {n, QStringLiteral("CONCURSO %1").arg(n)});
        c.execute("CREATE TABLE ConfiguracionCw (NumeroOrden INTEGER, Memoria1 TEXT)");
        c.execute("INSERT INTO ConfiguracionCw VALUES (9, 'CQ TEST')");
        c.execute("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (7, 'M', 0)");
        c.execute("UPDATE ControlConcursos SET UltimoConcurso = 9, ConcursoActivo = 7");
    }
    struct Caso {
        QString ruta;
        QString tabla;
        QString plantilla;
        std::map<QString, QVariant> rehechos;   // the fields that do not keep the template's value
    };
    const Caso casos[] = {
        {libro, "Control", "KzLXX01", {{"UltimoQso", 3050}, {"LibroPrincipal", "EA4ZZZ"}}},
        {concursos, "ControlConcursos", "KzCXX04", {{"UltimoConcurso", 9}}},
        {libro, "ControlEtiquetasDirec", "KzLXX01", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla.toStdString());
        const QByteArray bytes = leeFichero(c.ruta);
        const auto antes = filasDe(c.ruta);
        const int pagina = raizDe(c.ruta, c.tabla);
        ASSERT_GT(pagina, 1);
        escribeFichero(c.ruta, sobrescrito(bytes, qint64(pagina - 1) * 4096, QByteArray(4096, '\0')));
        const ownstation::ResultadoReparacion r = ownstation::ReparaBaseDatos(c.ruta);
        bool aviso = false;
        const QString texto = ownstation::TextoReparacion(r, QFileInfo(c.ruta).fileName(), &aviso);
        std::printf("[          ] %s con la página de %s a ceros:\n%s\n", qPrintable(QFileInfo(c.ruta).fileName()),
                    qPrintable(c.tabla), qPrintable(texto));
        EXPECT_TRUE(aviso);
        ASSERT_TRUE(db::isSound(c.ruta));
        const auto ahora = filasDe(c.ruta);
        for (const auto &[t, filas] : antes) {
            SCOPED_TRACE(t.toStdString());
            ASSERT_TRUE(ahora.count(t));
            if (t != c.tabla) {
                EXPECT_EQ(ahora.at(t), filas);
                continue;
            }
            const auto plantilla = filasDe(db::plantilla(c.plantilla)).at(t);
            ASSERT_EQ(plantilla.size(), 1u);
            ASSERT_EQ(ahora.at(t).size(), 1u);
            db::Database d = db::Database::open(c.ruta, db::OpenMode::ReadOnly);
            const std::vector<db::FieldInfo> campos = d.fields(t);
            QStringList rehechas;
            for (size_t i = 0; i < campos.size(); ++i) {
                const auto otro = c.rehechos.find(campos[i].name);
                EXPECT_EQ(ahora.at(t)[0][int(i) + 1], otro == c.rehechos.end() ? plantilla[0][int(i) + 1] : otro->second)
                    << campos[i].name.toStdString();
                if (otro != c.rehechos.end())
                    rehechas << QStringLiteral("%1 = %2").arg(otro->first, otro->second.toString());
            }
            EXPECT_TRUE(texto.contains(QStringLiteral("\n%1%2").arg(t, rehechas.isEmpty() ? QString() : ": " + rehechas.join(", "))))
                << texto.toStdString();
        }
        escribeFichero(c.ruta, bytes);
    }
}

// A contests file of five contests and an awards file, each holding some
// tables that are empty, cut at every page and in the middle of some: the
// repair keeps every row whole in the cut file (by the walk over the
// original's pages), and counts rows lost only where rows are known lost:
// an empty table never shows "se han perdido", its root page cut off or not.
TEST(ReparacionDanos, LasTablasVaciasDeUnFicheroCortadoNoPierdenFilas)
{
    pruebas::CarpetaDatos datos;
    const QString concursos = datos.copiaPlantilla("KzCXX04", "ConcursosDeEA4ZZZ.Mdb");
    const QString diplomas = datos.copiaPlantilla("KzDXX03", "DiplomasDeEA4ZZZ.Mdb");
    {
        db::Database c = db::Database::open(concursos);
        c.beginTrans();
        for (int n = 1; n <= 5; ++n) {
            c.execute("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion, ComentarioResumen) VALUES (?, ?, '2026', ?)",
                      {n, QStringLiteral("CONCURSO %1").arg(n), QStringLiteral("Comentario ").repeated(20)});
            c.execute("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria) VALUES (?, 'CQ-WW', 'SINGLE-OP')", {n});
            for (int p = 1; p <= 52; ++p)
                c.execute("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (?, ?, 0)",
                          {n, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'))});
        }
        c.execute("UPDATE ControlConcursos SET UltimoConcurso = 5");
        c.commitTrans();
        db::Database d = db::Database::open(diplomas);
        d.beginTrans();
        for (int q = 1; q <= 400; ++q)
            d.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (?, ?)", {q % 7, q});
        for (int p = 1; p <= 120; ++p)
            d.execute("INSERT INTO ProvValidas (NumeroDiploma, Provincia, Alias) VALUES (?, ?, ?)",
                      {p % 3, QStringLiteral("PROVINCIA %1").arg(p), QStringLiteral("ALIAS %1").arg(p)});
        d.commitTrans();
    }
    QTemporaryDir aparte;
    for (const QString &ruta : {concursos, diplomas}) {
        SCOPED_TRACE(QFileInfo(ruta).fileName().toStdString());
        const QString original = aparte.filePath(QFileInfo(ruta).fileName());
        ASSERT_TRUE(QFile::copy(ruta, original));
        const QByteArray bytes = leeFichero(original);
        const auto filas = filasDe(original);
        int vacias = 0;
        for (const auto &[t, f] : filas)
            vacias += f.empty();
        ASSERT_GE(vacias, 2);
        std::vector<qint64> cortes;
        for (qint64 c = 2 * 4096; c < bytes.size(); c += 4096)
            cortes.insert(cortes.end(), {c, c + 1500});
        for (const qint64 corte : cortes) {
            SCOPED_TRACE(corte);
            const auto enteras = mantenimiento::filasEnteras(original, corte);
            escribeFichero(ruta, bytes.left(corte));
            ownstation::ResultadoReparacion r;
            try {
                r = ownstation::ReparaBaseDatos(ruta);
            } catch (const db::Error &e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            const QString texto = ownstation::TextoReparacion(r, QFileInfo(ruta).fileName());
            ASSERT_TRUE(db::isSound(ruta));
            const auto ahora = filasDe(ruta);
            for (const auto &[t, f] : filas) {
                SCOPED_TRACE(t.toStdString());
                mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(texto, t), qint64(f.size()),
                                                 qint64(enteras.at(t).size()), true);
                if (f.empty()) {
                    EXPECT_FALSE(QRegularExpression(QStringLiteral("\n%1: [0-9]+ filas leídas, 0 escritas \\(se han perdido|"
                                                                   "\n%1: 0 filas escritas \\(se han perdido").arg(t))
                                     .match(texto).hasMatch()) << texto.toStdString();
                }
                std::vector<QVariantList> esperadas;
                for (const QVariantList &v : f)
                    if (enteras.at(t).count(v[0].toLongLong()))
                        esperadas.push_back(v);
                // A lost control row is made again, with the highest contest number kept.
                if (t == "ControlConcursos" && esperadas.empty()) {
                    EXPECT_TRUE(r.filasRehechas.contains(QStringLiteral("ControlConcursos: UltimoConcurso = %1")
                                                             .arg(ahora.at("Concursos").empty() ? 0 : 5)))
                        << r.filasRehechas.join(" | ").toStdString();
                    esperadas = {{1, ahora.at("Concursos").empty() ? 0 : 5, 0}};
                }
                ASSERT_TRUE(ahora.count(t));
                EXPECT_EQ(ahora.at(t), esperadas);
            }
        }
    }
}

namespace {

// The program as main() composes it, started on the book EA4ZZZ.
class ReparacionVentana : public compuesto::ProgramaCompuesto {
protected:
    ReparacionVentana()
    {
        respondePorDefecto();
        db::Database::open(sesion.rutas.RutaLibro)
            .execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
        creaMenu();
        menu->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
        menu->iniciarClick();
        EXPECT_EQ(QFileInfo(sesion.rutas.RutaLibro).fileName(), QStringLiteral("LibroDeEA4ZZZ.Mdb"));
    }

    // "Compactar Base de Datos" of the main menu on `ruta`, which `dana`
    // damages once the window is open (the menu reads the book before it
    // opens it): the message it ends with.
    ui::Aviso repara(const QString &ruta, const std::function<void()> &dana = {})
    {
        ui::Aviso final;
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "REPARAR", [&](ownstation::RepRnum *w) {
            if (dana)
                dana();
            const auto f = w->file2()->findItems(QFileInfo(ruta).fileName(), Qt::MatchExactly);
            ASSERT_EQ(f.size(), 1) << ruta.toStdString();
            w->file2()->setCurrentItem(f[0]);
            ui::borraAvisos();
            QTest::mouseClick(w->aceptar(), Qt::LeftButton);
            if (!ui::avisosMostrados().empty())
                final = ui::avisosMostrados().back();
            QTest::mouseClick(w->cancelar(), Qt::LeftButton);
        }));
        return final;
    }

    static QString avisos()
    {
        QStringList t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t << a.texto;
        return t.join(QStringLiteral(" | "));
    }
};

} // namespace

// From the menu, the book's log of 3,050 QSOs and its countries file with
// the first bytes of the header reading "XQLite", with page 1 all zeros and
// with a damaged type in a schema row: "Compactar Base de Datos" ends with
// "El proceso de REPARACION ha finalizado" and every row of every table, as
// it was (today it answers "No se ha podido reparar" or that the file holds
// something other than tables and indexes).
TEST_F(ReparacionVentana, CabeceraYEsquemaDanadosSeReparanDesdeElMenu)
{
    llenaLibro(sesion.rutas.RutaLibro, 3050);
    for (const auto &[ruta, fila] : {std::pair{sesion.rutas.RutaLibro, QByteArray("indexClaveNumeroQsoLibroGuardia")},
                                     std::pair{sesion.rutas.RutaPaises, QByteArray("tableRegionesRegiones")}}) {
        const QByteArray bytes = leeFichero(ruta);
        const auto filas = filasDe(ruta);
        const auto enteras = mantenimiento::filasEnteras(ruta, bytes.size());
        const qsizetype enEsquema = bytes.indexOf(fila);
        ASSERT_GT(enEsquema, 0);
        const std::pair<const char *, QByteArray> danos[] = {
            {"XQLite", sobrescrito(bytes, 0, "XQLite")},
            {"página 1 a ceros", sobrescrito(bytes, 0, QByteArray(4096, '\0'))},
            {"fila del esquema", sobrescrito(bytes, enEsquema + 2, "]")},
        };
        for (const auto &[nombre, danado] : danos) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QFileInfo(ruta).fileName(), QString::fromUtf8(nombre)).toStdString());
            const ui::Aviso aviso = repara(ruta, [&] { escribeFichero(ruta, danado); });
            std::printf("[          ] Desde el menú, %s, %s:\n%s\n", qPrintable(QFileInfo(ruta).fileName()), nombre,
                        qPrintable(aviso.texto));
            ASSERT_TRUE(aviso.texto.startsWith("El proceso de REPARACION ha finalizado")) << avisos().toStdString();
            ASSERT_TRUE(db::isSound(ruta));
            const auto ahora = filasDe(ruta);
            for (const auto &[t, f] : filas) {
                SCOPED_TRACE(t.toStdString());
                mantenimiento::compruebaPerdidas(mantenimiento::lineaDe(aviso.texto, t), qint64(f.size()),
                                                 qint64(enteras.at(t).size()), true);
                ASSERT_TRUE(ahora.count(t));
                EXPECT_EQ(ahora.at(t), f);
            }
            escribeFichero(ruta, bytes);
        }
    }
}

// From the menu, a book of 3,050 QSOs that holds what the operator added
// with another SQLite tool (pruebas::anadeLoDelOperador: a table kept
// without rowid, one with AUTOINCREMENT, a full-text table and a virtual
// table of a module no SQLite here has, each keeping its rows in tables of
// its own, a view, a partial index and one over an expression on
// LibroGuardia), with the first bytes of its header reading "XQLite" or a
// leaf of LibroGuardia overwritten: the repair reads the file page by page
// and keeps all of it as SQLite read it before, with every row, and says
// none of it was lost or taken out; the start's check then finds nothing
// wrong with the book (today the table without rowid is left out with its
// 300 rows, as what the program does not make).
TEST_F(ReparacionVentana, LoDelOperadorSigueTrasLaReparacionDesdeElMenu)
{
    const QString libro = sesion.rutas.RutaLibro;
    llenaLibro(libro, 3050);
    pruebas::anadeLoDelOperador(libro, QStringLiteral("LibroGuardia"), QStringLiteral("Indicativo"));
    const QByteArray bytes = leeFichero(libro);
    const QStringList antes = pruebas::loDelOperador(libro);
    qint64 hoja = 0;
    {
        db::Database d = db::Database::open(libro, db::OpenMode::ReadOnly);
        hoja = d.scalar("SELECT pageno FROM dbstat WHERE name = 'LibroGuardia' AND pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET 20")
                   .toLongLong();
    }
    ASSERT_GT(hoja, 1);
    const std::pair<const char *, QByteArray> danos[] = {
        {"XQLite", sobrescrito(bytes, 0, "XQLite")},
        {"hoja de LibroGuardia", sobrescrito(bytes, (hoja - 1) * 4096 + 8, QByteArray(4000, '\xAB'))},
    };
    for (const auto &[nombre, danado] : danos) {
        SCOPED_TRACE(nombre);
        const ui::Aviso aviso = repara(libro, [&] { escribeFichero(libro, danado); });
        std::printf("[          ] Desde el menú, lo del operador, %s:\n%s\n", nombre, qPrintable(aviso.texto));
        ASSERT_TRUE(aviso.texto.startsWith("El proceso de REPARACION ha finalizado")) << avisos().toStdString();
        EXPECT_FALSE(aviso.texto.contains("Se ha quitado")) << aviso.texto.toStdString();
        for (const char *t : {"SuyaSinRowid", "SuyaNumerada", "SuyaAjena_datos", "SuyaBusqueda_idx", "SuyaBusqueda_content"}) {
            const mantenimiento::LineaTabla l = mantenimiento::lineaDe(aviso.texto, QString::fromLatin1(t));
            EXPECT_EQ(l.perdidas, 0) << t;
            EXPECT_EQ(l.leidas, l.conservadas) << t;
        }
        EXPECT_EQ(pruebas::diferencias(antes, pruebas::loDelOperador(libro)), "");
        EXPECT_EQ(shell::DanoDeFichero(sesion.rutas, libro), QString());
        escribeFichero(libro, bytes);
    }
}

// From the menu: the book's log emptied to 0 bytes becomes the template's
// log with the book's call and its own station from the register, and the
// message says no row of the file was kept; the log of
// 3,050 QSOs with the page of Control zeroed, and the contests file with
// that of ControlConcursos, get their row again from the highest numbers
// kept: the log book's new QSO is number 3,051 and the editor's new contest
// number 8, not 1.
TEST_F(ReparacionVentana, UnLibroVacioYLasFilasDeControlPerdidasDesdeElMenu)
{
    const QString libro = sesion.rutas.RutaLibro;
    ui::Aviso aviso = repara(libro, [&] { escribeFichero(libro, QByteArray()); });
    std::printf("[          ] Desde el menú, %s de 0 bytes:\n%s\n", qPrintable(QFileInfo(libro).fileName()),
                qPrintable(aviso.texto));
    EXPECT_EQ(aviso.icono, ui::Icono::Advertencia);
    EXPECT_TRUE(aviso.texto.contains("LibroDeEA4ZZZ.Mdb estaba vacío o no era una base de datos: no se ha podido conservar "
                                     "ninguna fila"))
        << aviso.texto.toStdString();
    ASSERT_TRUE(db::isSound(libro));
    {
        // The template's tables and rows (the start-up steps may add tables
        // of their own once the menu is back), and the book's own station.
        auto plantilla = filasDe(db::plantilla("KzLXX01"));
        plantilla["Control"][0][20] = QStringLiteral("EA4ZZZ");
        const auto ahora = filasDe(libro);
        for (const auto &[t, f] : plantilla) {
            SCOPED_TRACE(t.toStdString());
            ASSERT_TRUE(ahora.count(t));
            if (t == "EstacionBase" || t == "IndicativosPropios") {
                ASSERT_EQ(ahora.at(t).size(), 1u);
                EXPECT_EQ(ahora.at(t)[0][1], QStringLiteral("EA4ZZZ"));
                EXPECT_EQ(ahora.at(t)[0][3], QStringLiteral("IN80DK"));
            } else {
                EXPECT_EQ(ahora.at(t), f);
            }
        }
        EXPECT_TRUE(aviso.texto.contains("\nEstacionBase: EA4ZZZ, del registro de Libros de Guardia\n"
                                         "IndicativosPropios: EA4ZZZ, del registro de Libros de Guardia"))
            << aviso.texto.toStdString();
        db::Database b = db::Database::open(libro, db::OpenMode::ReadOnly);
        std::printf("[          ] %s tras la reparación: %lld bytes, %lld tablas, %lld filas\n",
                    qPrintable(QFileInfo(libro).fileName()), QFileInfo(libro).size(),
                    b.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toLongLong(),
                    [&] {
                        qint64 n = 0;
                        for (const QString &t : b.tableNames())
                            n += b.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong();
                        return n;
                    }());
    }

    llenaLibro(libro, 3050);
    {
        db::Database c = db::Database::open(sesion.rutas.RutaConcursos);
        for (int n : {1, 2, 3, 5, 7})
            c.execute("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (?, ?, '2026')",
                      {n, QStringLiteral("CONCURSO %1").arg(n)});
        c.execute("UPDATE ControlConcursos SET UltimoConcurso = 7");
    }
    for (const auto &[ruta, tabla] : {std::pair{libro, QStringLiteral("Control")},
                                      std::pair{sesion.rutas.RutaConcursos, QStringLiteral("ControlConcursos")}}) {
        SCOPED_TRACE(tabla.toStdString());
        const QByteArray bytes = leeFichero(ruta);
        const int pagina = raizDe(ruta, tabla);
        aviso = repara(ruta, [&] { escribeFichero(ruta, sobrescrito(bytes, qint64(pagina - 1) * 4096, QByteArray(4096, '\0'))); });
        std::printf("[          ] Desde el menú, %s con la página de %s a ceros:\n%s\n",
                    qPrintable(QFileInfo(ruta).fileName()), qPrintable(tabla), qPrintable(aviso.texto));
        EXPECT_TRUE(aviso.texto.contains(tabla == "Control" ? "\nControl: UltimoQso = 3050, LibroPrincipal = EA4ZZZ"
                                                            : "\nControlConcursos: UltimoConcurso = 7"))
            << aviso.texto.toStdString();
    }

    ui::borraAvisos();
    auto *registro = qobject_cast<logbook::FLibroG *>(abreEnLugar("FLibroG"));
    ASSERT_NE(registro, nullptr) << avisos().toStdString();
    QTest::mouseClick(registro->boton(logbook::FLibroG::AltaReg), Qt::LeftButton);
    EXPECT_EQ(registro->ModoOperacion, QStringLiteral("ALTA")) << avisos().toStdString();
    EXPECT_EQ(registro->text1(0)->text(), QStringLiteral("3051"));

    auto *editor = qobject_cast<contestdefs::FConcursos *>(abreEnLugar("FConcursos"));
    ASSERT_NE(editor, nullptr) << avisos().toStdString();
    QTest::mouseClick(editor->boton(contestdefs::FConcursos::AltaReg), Qt::LeftButton);
    EXPECT_EQ(editor->editor().ModoOperacion, QStringLiteral("ALTA")) << avisos().toStdString();
    EXPECT_EQ(editor->editor().caja[contestdefs::pNumeroOrden], QStringLiteral("8"));
}

// A log and a contests file whose control table has no row (as an earlier
// repair left them): the log book's "Alta" and the contest editor's refuse
// with one message that names the file and the repair, and leave the window
// as it was, instead of offering number 1 again. "Compactar Base de Datos"
// gives each its row back, from the highest numbers stored; then the new
// QSO is 41 and the new contest 8.
TEST_F(ReparacionVentana, SinFilaDeControlNoSeDaNingunNumero)
{
    const QString libro = sesion.rutas.RutaLibro;
    llenaLibro(libro, 40);
    {
        db::Database c = db::Database::open(sesion.rutas.RutaConcursos);
        for (int n : {1, 2, 7})
            c.execute("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (?, ?, '2026')",
                      {n, QStringLiteral("CONCURSO %1").arg(n)});
        c.execute("DELETE FROM ControlConcursos");
        db::Database::open(libro).execute("DELETE FROM Control");
    }

    ui::borraAvisos();
    auto *registro = qobject_cast<logbook::FLibroG *>(abreEnLugar("FLibroG"));
    ASSERT_NE(registro, nullptr) << avisos().toStdString();
    const QString antes = registro->text1(0)->text();
    ui::borraAvisos();
    QTest::mouseClick(registro->boton(logbook::FLibroG::AltaReg), Qt::LeftButton);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
    EXPECT_TRUE(avisos().contains("El fichero LibroDeEA4ZZZ.Mdb está dañado: su tabla Control no tiene su fila"))
        << avisos().toStdString();
    EXPECT_TRUE(avisos().contains("\"Compactar Base de Datos\"")) << avisos().toStdString();
    EXPECT_TRUE(registro->ModoOperacion.isEmpty()) << registro->ModoOperacion.toStdString();
    EXPECT_EQ(registro->text1(0)->text(), antes);
    EXPECT_TRUE(registro->boton(logbook::FLibroG::AltaReg)->isEnabled());

    auto *editor = qobject_cast<contestdefs::FConcursos *>(abreEnLugar("FConcursos"));
    ASSERT_NE(editor, nullptr) << avisos().toStdString();
    ui::borraAvisos();
    QTest::mouseClick(editor->boton(contestdefs::FConcursos::AltaReg), Qt::LeftButton);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
    EXPECT_TRUE(avisos().contains("El fichero ConcursosDeEA4ZZZ.Mdb está dañado: su tabla ControlConcursos no tiene su fila"))
        << avisos().toStdString();
    EXPECT_TRUE(editor->editor().ModoOperacion.isEmpty()) << editor->editor().ModoOperacion.toStdString();
    EXPECT_TRUE(editor->boton(contestdefs::FConcursos::AltaReg)->isEnabled());
    delete ventana.data();

    for (const QString &ruta : {libro, sesion.rutas.RutaConcursos}) {
        const ui::Aviso aviso = repara(ruta);
        std::printf("[          ] Desde el menú, %s sin su fila de control:\n%s\n", qPrintable(QFileInfo(ruta).fileName()),
                    qPrintable(aviso.texto));
        EXPECT_TRUE(aviso.texto.contains(ruta == libro ? "\nControl: UltimoQso = 40, LibroPrincipal = EA4ZZZ"
                                                       : "\nControlConcursos: UltimoConcurso = 7"))
            << aviso.texto.toStdString();
    }
    registro = qobject_cast<logbook::FLibroG *>(abreEnLugar("FLibroG"));
    ASSERT_NE(registro, nullptr) << avisos().toStdString();
    QTest::mouseClick(registro->boton(logbook::FLibroG::AltaReg), Qt::LeftButton);
    EXPECT_EQ(registro->text1(0)->text(), QStringLiteral("41"));
    editor = qobject_cast<contestdefs::FConcursos *>(abreEnLugar("FConcursos"));
    ASSERT_NE(editor, nullptr) << avisos().toStdString();
    QTest::mouseClick(editor->boton(contestdefs::FConcursos::AltaReg), Qt::LeftButton);
    EXPECT_EQ(editor->editor().caja[contestdefs::pNumeroOrden], QStringLiteral("8"));
}

// From the menu, the book's contests file of five contests cut short at a
// page whose loss takes the first page of empty tables with it: no empty
// table is said to have lost rows.
TEST_F(ReparacionVentana, LasTablasVaciasDeUnFicheroCortadoDesdeElMenu)
{
    const QString concursos = sesion.rutas.RutaConcursos;
    {
        db::Database c = db::Database::open(concursos);
        c.beginTrans();
        for (int n = 1; n <= 5; ++n) {
            c.execute("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (?, ?, '2026')",
                      {n, QStringLiteral("CONCURSO %1").arg(n)});
            for (int p = 1; p <= 52; ++p)
                c.execute("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (?, ?, 0)",
                          {n, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'))});
        }
        c.execute("UPDATE ControlConcursos SET UltimoConcurso = 5");
        c.commitTrans();
    }
    QTemporaryDir aparte;
    const QString original = aparte.filePath("Original.Mdb");
    ASSERT_TRUE(QFile::copy(concursos, original));
    const QByteArray bytes = leeFichero(original);
    const auto filas = filasDe(original);
    // The highest first page of an empty table: the file cut just before it.
    int pagina = 0;
    for (const auto &[t, f] : filas)
        if (f.empty())
            pagina = std::max(pagina, raizDe(original, t));
    ASSERT_GT(pagina, 2);
    const qint64 corte = qint64(pagina - 1) * 4096;
    const auto enteras = mantenimiento::filasEnteras(original, corte);
    const ui::Aviso aviso = repara(concursos, [&] { escribeFichero(concursos, bytes.left(corte)); });
    std::printf("[          ] Desde el menú, %s cortado en %lld bytes:\n%s\n", qPrintable(QFileInfo(concursos).fileName()),
                corte, qPrintable(aviso.texto));
    ASSERT_TRUE(aviso.texto.startsWith("El proceso de REPARACION ha finalizado")) << avisos().toStdString();
    const auto ahora = filasDe(concursos);
    for (const auto &[t, f] : filas) {
        SCOPED_TRACE(t.toStdString());
        const mantenimiento::LineaTabla l = mantenimiento::lineaDe(aviso.texto, t);
        mantenimiento::compruebaPerdidas(l, qint64(f.size()), qint64(enteras.at(t).size()), true);
        if (f.empty()) {
            EXPECT_EQ(l.conservadas, 0);
            EXPECT_LE(l.perdidas, 0) << "an empty table said to have lost rows";
        }
    }
}
