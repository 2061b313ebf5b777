// Start-up schema steps over old-layout fixtures, the shipped templates and
// the cases where a step must leave the data alone.

#include "shell/Arranque.h"
#include "shell/FichasEstaciones.h"
#include "shell/FicherosDanados.h"
#include "shell/PasosEsquema.h"

#include "callsigns/Codificador.h"
#include "callsigns/Municipios.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"
#include "platform/db/RevisionFichero.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/Definiciones.h"
#include "platform/report/AlmacenInformes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

using namespace shell;

namespace {

QString datos(const QString &rel)
{
    return pruebas::fuentes() + QStringLiteral("/shell/tests/datos/") + rel;
}

QString leeTexto(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Makes a database at `ruta` from SQL text.
void creaBase(const QString &ruta, const QString &sql)
{
    db::Database b = db::Database::create(ruta);
    b.executeScript(sql);
}

// Schema (sqlite_master) and every row of every table, as text.
QString vuelca(const QString &ruta)
{
    db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
    QString out;
    for (const QVariantList &r : b.rows(QStringLiteral(
             "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY type, name"))) {
        QStringList v;
        for (const QVariant &x : r)
            v << x.toString();
        out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    QStringList tablas = b.tableNames();
    tablas.sort();
    for (const QString &t : tablas)
        for (const QVariantList &r : b.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)))) {
            QStringList v;
            for (const QVariant &x : r)
                v << (db::isNull(x) ? QStringLiteral("<nulo>") : x.toString());
            out += t + QStringLiteral(": ") + v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    return out;
}

struct Fixture {
    QTemporaryDir dir;
    RutasEsquema rutas;
    Fixture()
    {
        rutas.libro = dir.filePath(QStringLiteral("LibroDeEA4XYZ.Mdb"));
        rutas.concursos = dir.filePath(QStringLiteral("ConcursosDeEA4XYZ.Mdb"));
        rutas.paises = dir.filePath(QStringLiteral("PaisesDeEA4XYZ.Mdb"));
        rutas.estaciones = dir.filePath(QStringLiteral("Estacion.Mdb"));
        rutas.registro = dir.filePath(QStringLiteral("LibrosGuardia.mdb"));
        rutas.cat = dir.filePath(QStringLiteral("KzCat.Mdb"));
        rutas.informes = dir.filePath(QStringLiteral("AdmRpt.Mdb"));
        rutas.municipios = dir.filePath(QStringLiteral("Municip.mdb"));
        for (const QString &f : {rutas.cat, rutas.informes, rutas.municipios}) {
            QFile::copy(db::plantilla(QFileInfo(f).fileName()), f);
            QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    // The old-layout files of tests/datos/antiguo.
    void antiguo()
    {
        creaBase(rutas.libro, leeTexto(datos(QStringLiteral("antiguo/libro.sql"))));
        creaBase(rutas.concursos, leeTexto(datos(QStringLiteral("antiguo/concursos.sql"))));
        creaBase(rutas.paises, leeTexto(datos(QStringLiteral("antiguo/paises.sql"))));
        creaBase(rutas.estaciones, leeTexto(datos(QStringLiteral("antiguo/estaciones.sql"))));
    }
    QString vuelcaTodo() const
    {
        QString out;
        const std::pair<const char *, QString> ficheros[] = {{"libro", rutas.libro}, {"concursos", rutas.concursos},
                                                             {"paises", rutas.paises}, {"estaciones", rutas.estaciones},
                                                             {"registro", rutas.registro}};
        for (const auto &[nombre, ruta] : ficheros)
            out += QStringLiteral("== %1 ==\n").arg(QString::fromLatin1(nombre)) + vuelca(ruta);
        return out;
    }
    // One activation after a start: the first list, then the every list.
    ResultadoPasos arranque(const CorreccionesEstaciones &fichas = {}) const
    {
        ResultadoPasos a = ejecutaPasos(pasosPrimeraActivacion(fichas), rutas);
        ResultadoPasos b = ejecutaPasos(pasosCadaActivacion(), rutas);
        a.aplicados += b.aplicados;
        a.fallos.insert(a.fallos.end(), b.fallos.begin(), b.fallos.end());
        return a;
    }
};

std::vector<PasoEsquema> soloPaso(const QString &nombre)
{
    std::vector<PasoEsquema> out;
    for (auto lista : {pasosPrimeraActivacion(), pasosCadaActivacion()})
        for (const PasoEsquema &p : lista)
            if (p.nombre == nombre && out.empty())
                out.push_back(p);
    EXPECT_EQ(out.size(), 1u) << qPrintable(nombre);
    return out;
}

QStringList nombresCampos(db::Database &b, const QString &tabla)
{
    QStringList out;
    for (const db::FieldInfo &f : b.fields(tabla))
        out << f.name;
    return out;
}

// An old-layout file, before its steps and after them, is no damaged one to
// the start's checks: its definitions are an older layout the steps bring
// up to date, or its template's.
void sinDano(const RutasEsquema &rutas)
{
    for (const auto &[ruta, plantilla] : {std::pair{rutas.libro, "KzLXX01"}, std::pair{rutas.concursos, "KzCXX04"},
                                          std::pair{rutas.paises, "KzPXX02"}, std::pair{rutas.estaciones, "Estacion.Mdb"}}) {
        const QString modelo = db::plantilla(QString::fromLatin1(plantilla));
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        for (const db::DefinicionDistinta &c : db::definicionesDistintas(b, modelo, ActualizacionesDe(modelo)))
            ADD_FAILURE() << qPrintable(QFileInfo(ruta).fileName()) << ": " << qPrintable(c.tabla) << " ("
                          << qPrintable(c.detalle) << ")";
        EXPECT_EQ(db::danoDeFichero(ruta, modelo, {}, ActualizacionesDe(modelo)).toStdString(), std::string()) << qPrintable(ruta);
    }
}

} // namespace

// Both lists, twice, over an old-layout book: the result equals the golden
// dump, and the second start changes nothing; no file is taken for a
// damaged one.
TEST(PasosEsquema, LibroAntiguoQuedaComoElDorado)
{
    Fixture f;
    f.antiguo();
    sinDano(f.rutas);
    const ResultadoPasos primero = f.arranque();
    EXPECT_TRUE(primero.fallos.empty()) << qPrintable(primero.resumenFallos());
    const QString tras1 = f.vuelcaTodo();

    const ResultadoPasos segundo = f.arranque();
    EXPECT_TRUE(segundo.fallos.empty()) << qPrintable(segundo.resumenFallos());
    EXPECT_TRUE(segundo.aplicados.isEmpty()) << qPrintable(segundo.aplicados.join(QStringLiteral(", ")));
    EXPECT_EQ(f.vuelcaTodo(), tras1);

    sinDano(f.rutas);

    const QString dorado = datos(QStringLiteral("antiguo/esperado.txt"));
    if (leeTexto(dorado) != tras1) {
        const QString real = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("esperado.real.txt"));
        QFile out(real);
        if (out.open(QIODevice::WriteOnly))
            out.write(tras1.toUtf8());
        ADD_FAILURE() << "El esquema difiere de " << qPrintable(dorado) << "; resultado en " << qPrintable(real);
    }
}

// The widened fields keep their values and their places; the Cabrillo fields
// added later go after NumeroOrden's row layout, never before it.
TEST(PasosEsquema, AmpliacionesConservanDatosYPosiciones)
{
    Fixture f;
    f.antiguo();
    f.arranque();
    db::Database c = db::Database::open(f.rutas.concursos);
    const QStringList rc = nombresCampos(c, QStringLiteral("ResumenCabrillo"));
    ASSERT_EQ(rc.size(), 35);
    EXPECT_EQ(rc.front(), QStringLiteral("NumeroOrden"));
    EXPECT_EQ(rc.indexOf(QStringLiteral("Categoria")), 2);
    EXPECT_EQ(rc.indexOf(QStringLiteral("Asistido")), 25);
    EXPECT_EQ(rc.back(), QStringLiteral("OffTimeFinal3"));
    EXPECT_EQ(c.field(QStringLiteral("ResumenCabrillo"), QStringLiteral("Categoria"))->size, 64);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT \"Categoria\" FROM \"ResumenCabrillo\"")).toString(), QStringLiteral("SINGLE-OP-ALL"));
    EXPECT_EQ(nombresCampos(c, QStringLiteral("ListaEspeciales")).size(), 6);

    db::Database l = db::Database::open(f.rutas.libro);
    const QStringList listado = nombresCampos(l, QStringLiteral("ListadoEtiquetasQsl"));
    EXPECT_EQ(listado.indexOf(QStringLiteral("DatoQso")), 0);
    EXPECT_EQ(listado.indexOf(QStringLiteral("DatoBanda")), 4);
    EXPECT_EQ(listado.indexOf(QStringLiteral("DatoModo")), 5);
    EXPECT_EQ(l.field(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso"))->size, 25);
    const auto fila = l.rows(QStringLiteral("SELECT \"DatoQso\", \"DatoBanda\", \"DatoModo\" FROM \"ListadoEtiquetasQsl\""));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0], (QVariantList{QStringLiteral("EA4ABC/P"), QStringLiteral("144 (REP)"), QStringLiteral("SSB")}));
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(l.field(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("Linea%1Etiqueta").arg(i))->size, 60);
    EXPECT_EQ(nombresCampos(l, QStringLiteral("DatosEtiquetasQsl")).mid(11),
              (QStringList{QStringLiteral("DatoManager"), QStringLiteral("EstacionBase"), QStringLiteral("DatoNumQso")}));
    EXPECT_EQ(l.scalar(QStringLiteral("SELECT \"DatoQso\" FROM \"DatosEtiquetasQsl\"")).toString(), QStringLiteral("F5ABC"));

    // The user modes: twelve new fields, "User5" .. "User10", the rest of the row kept.
    const auto banda = l.rows(QStringLiteral("SELECT \"ModoUsuario1\", \"ModoUsuario5\", \"ModoUsuario10\", \"Banda5\" FROM \"Banda\""));
    EXPECT_EQ(banda[0], (QVariantList{QStringLiteral("PSK31"), QStringLiteral("User5"), QStringLiteral("User10"), QStringLiteral("14")}));
    EXPECT_EQ(nombresCampos(l, QStringLiteral("Banda")).size(), 44);

    // IndicativosPropios copies EstacionBase's definition, with no rows.
    std::vector<db::FieldInfo> eb = l.fields(QStringLiteral("EstacionBase"));
    for (db::FieldInfo &x : eb)
        x.allowZeroLength = x.isText();
    EXPECT_EQ(l.fields(QStringLiteral("IndicativosPropios")), eb);
    EXPECT_EQ(l.scalar(QStringLiteral("SELECT count(*) FROM \"IndicativosPropios\"")).toInt(), 0);
}

// A contests database without either table gets both, ResumenCabrillo
// complete with Categoria already widened, in one start.
TEST(PasosEsquema, ConcursosSinTablasDeCabrillo)
{
    Fixture f;
    creaBase(f.rutas.concursos, QStringLiteral("CREATE TABLE \"Concursos\" (\"NumeroOrden\" INTEGER);"));
    ejecutaPasos(pasosPrimeraActivacion(), f.rutas);
    db::Database c = db::Database::open(f.rutas.concursos);
    const QStringList rc = nombresCampos(c, QStringLiteral("ResumenCabrillo"));
    EXPECT_EQ(rc.size(), 35);
    EXPECT_EQ(rc.front(), QStringLiteral("NumeroOrden"));
    EXPECT_EQ(c.field(QStringLiteral("ResumenCabrillo"), QStringLiteral("Categoria"))->size, 64);
    EXPECT_EQ(nombresCampos(c, QStringLiteral("ListaEspeciales")).size(), 6);
    EXPECT_EQ(nombresCampos(c, QStringLiteral("Concursos")).size(), 17);
}

// "4W" and "E7" with their one prefix row each; a prefix row that named
// another country under their code is gone.
TEST(PasosEsquema, PaisesDxccNuevos)
{
    Fixture f;
    f.antiguo();
    f.arranque();
    db::Database p = db::Database::open(f.rutas.paises);
    const auto e7 = p.rows(QStringLiteral("SELECT \"Pais\", \"Latitud\", \"Longitud\", \"Waz\", \"Itu\", \"Continente\" FROM \"Dxcc\" WHERE \"Dxcc\" = 'E7'"));
    ASSERT_EQ(e7.size(), 1u);
    EXPECT_EQ(e7[0][0].toString(), QStringLiteral("BOSNIA-HERZEGOVINA"));
    EXPECT_EQ(e7[0][1].toString(), QStringLiteral("44,587"));
    EXPECT_EQ(e7[0][2].toString(), QStringLiteral("18,67"));
    EXPECT_EQ(e7[0][3].toString(), QStringLiteral("15"));
    EXPECT_EQ(e7[0][5].toString(), QStringLiteral("EU"));
    const auto w4 = p.rows(QStringLiteral("SELECT \"Pais\", \"Latitud\", \"Waz\", \"Continente\" FROM \"Dxcc\" WHERE \"Dxcc\" = '4W'"));
    ASSERT_EQ(w4.size(), 1u);
    EXPECT_EQ(w4[0][0].toString(), QStringLiteral("TIMOR EAST"));
    EXPECT_EQ(w4[0][1].toString(), QStringLiteral("-9"));
    EXPECT_EQ(p.rows(QStringLiteral("SELECT \"Prefijo\", \"Dxcc\" FROM \"Prefijos\" ORDER BY \"Prefijo\"")),
              (std::vector<QVariantList>{{QStringLiteral("4W"), QStringLiteral("4W")},
                                         {QStringLiteral("E7"), QStringLiteral("E7")},
                                         {QStringLiteral("EB"), QStringLiteral("EA")}}));
}

// A country already there is left alone, whatever Prefijos holds.
TEST(PasosEsquema, PaisYaPresenteNoCambia)
{
    Fixture f;
    creaBase(f.rutas.paises, QStringLiteral(
        "CREATE TABLE \"Dxcc\" (\"Dxcc\" TEXT(16) COLLATE JET, \"Pais\" TEXT(40) COLLATE JET, \"Latitud\" TEXT(10) COLLATE JET,"
        " \"Longitud\" TEXT(10) COLLATE JET, \"Waz\" TEXT(5) COLLATE JET, \"Itu\" TEXT(5) COLLATE JET, \"Continente\" TEXT(2) COLLATE JET);"
        "CREATE TABLE \"Prefijos\" (\"Prefijo\" TEXT(16) COLLATE JET, \"Dxcc\" TEXT(16) COLLATE JET);"
        "INSERT INTO \"Dxcc\" (\"Dxcc\", \"Pais\") VALUES ('4w', 'TIMOR-LESTE');"
        "INSERT INTO \"Prefijos\" VALUES ('E7', 'YU');"));
    const ResultadoPasos r = ejecutaPasos(pasosCadaActivacion(), f.rutas);
    // Log and contests files are absent here: only the countries steps count.
    EXPECT_EQ(r.aplicados, QStringList{QStringLiteral("AnadePaisesDxccNuevos (E7)")});
    db::Database p = db::Database::open(f.rutas.paises);
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT count(*) FROM \"Prefijos\" WHERE \"Prefijo\" = '4W'")).toInt(), 0);
    // Text columns take the entity's texts as written.
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT \"Latitud\" FROM \"Dxcc\" WHERE \"Dxcc\" = 'E7'")).toString(), QStringLiteral("44,587"));
}

// A countries file made before the whole callsigns were imported gets them
// from the template, once, for every entity it knows that has no prefix row
// of its own; an entity the operator gave a prefix keeps it.
TEST(PasosEsquema, IndicativosEnterosLleganAUnFicheroDePaisesAnterior)
{
    Fixture f;
    ASSERT_TRUE(QFile::copy(db::plantilla(QStringLiteral("KzPXX02")), f.rutas.paises));
    QFile(f.rutas.paises).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const auto pais = [&f](const char *indicativo) {
        QString p;
        callsigns::PaisDeIndicativo(f.rutas.paises, QString::fromLatin1(indicativo), p);
        return p;
    };
    const char *const enteros[] = {"4U1ITU", "4U1UN", "VK0EK", "SV2ASP", "3D2CR"};
    std::vector<QString> antes;
    for (const char *c : enteros)
        antes.push_back(pais(c));
    QString athos, codigoAthos;
    int filasPlantilla = 0, distritosPlantilla = 0;
    {
        db::Database p = db::Database::open(f.rutas.paises);
        codigoAthos = p.scalar(QStringLiteral("SELECT \"Dxcc\" FROM \"Prefijos\" WHERE \"Prefijo\" = '=SV2ASP'")).toString();
        athos = pais("SV2ASP");
        filasPlantilla = p.scalar(QStringLiteral("SELECT count(*) FROM \"Prefijos\" WHERE substr(\"Prefijo\", 1, 1) = '=' "
                                                 "AND \"Dxcc\" <> ?"),
                                  {codigoAthos})
                             .toInt();
        const QString distritos = QStringLiteral(
            "FROM \"Regiones\" WHERE '=' || \"Prefijo\" IN (SELECT \"Prefijo\" FROM \"Prefijos\")");
        distritosPlantilla = p.scalar(QStringLiteral("SELECT count(*) ") + distritos).toInt();
        ASSERT_GT(distritosPlantilla, 0);
        // As a file made before: no whole callsigns, and the operator has
        // given Mount Athos a prefix of its own.
        p.execute(QStringLiteral("DELETE ") + distritos);
        p.execute(QStringLiteral("DELETE FROM \"Prefijos\" WHERE substr(\"Prefijo\", 1, 1) = '='"));
        p.execute(QStringLiteral("INSERT INTO \"Prefijos\" (\"Prefijo\", \"Dxcc\") VALUES ('SV2ASP', ?)"), {codigoAthos});
    }
    ASSERT_GT(filasPlantilla, 0);
    ASSERT_NE(pais("4U1ITU"), antes[0]);

    const ResultadoPasos r = ejecutaPasos(pasosPrimeraActivacion(), f.rutas);
    EXPECT_TRUE(r.aplicados.contains(QStringLiteral("AnadeIndicativosEnteros"))) << qPrintable(r.aplicados.join(u','));
    for (const FalloPaso &fallo : r.fallos)
        EXPECT_NE(fallo.fichero, f.rutas.paises) << qPrintable(fallo.mensaje);
    for (size_t i = 0; i < std::size(enteros); ++i)
        EXPECT_EQ(pais(enteros[i]), antes[i]) << enteros[i];
    EXPECT_EQ(pais("SV2ASP"), athos);
    EXPECT_EQ(pais("SV2ASQ"), pais("SV2AAA"));   // a neighbour keeps the prefix's country
    {
        db::Database p = db::Database::open(f.rutas.paises, db::OpenMode::ReadOnly);
        const int athosEnteros = p.scalar(QStringLiteral("SELECT count(*) FROM \"Prefijos\" WHERE \"Dxcc\" = ? AND "
                                                         "substr(\"Prefijo\", 1, 1) = '='"),
                                          {codigoAthos})
                                     .toInt();
        EXPECT_EQ(athosEnteros, 0);
        const int anadidas = p.scalar(QStringLiteral("SELECT count(*) FROM \"Prefijos\" WHERE substr(\"Prefijo\", 1, 1) = '='")).toInt();
        EXPECT_EQ(anadidas, filasPlantilla);
        EXPECT_GT(p.scalar(QStringLiteral("SELECT count(*) FROM \"Regiones\" WHERE '=' || \"Prefijo\" IN "
                                          "(SELECT \"Prefijo\" FROM \"Prefijos\")"))
                      .toInt(),
                  0);
    }
    // Once there, nothing more to do.
    const ResultadoPasos otra = ejecutaPasos(pasosPrimeraActivacion(), f.rutas);
    EXPECT_FALSE(otra.aplicados.contains(QStringLiteral("AnadeIndicativosEnteros")));
}

// A book made from the shipped templates is complete: no step has work.
TEST(PasosEsquema, PlantillasYaCompletas)
{
    Fixture f;
    ASSERT_TRUE(QFile::copy(db::plantilla(QStringLiteral("KzLXX01")), f.rutas.libro));
    ASSERT_TRUE(QFile::copy(db::plantilla(QStringLiteral("KzCXX04")), f.rutas.concursos));
    ASSERT_TRUE(QFile::copy(db::plantilla(QStringLiteral("Estacion.Mdb")), f.rutas.estaciones));
    creaBase(f.rutas.paises, leeTexto(datos(QStringLiteral("antiguo/paises.sql"))));
    ejecutaPasos(pasosCadaActivacion(), f.rutas);   // the countries fixture gets 4W and E7
    creaBase(f.rutas.registro, QStringLiteral(
        "CREATE TABLE \"LibrosGuardia\" (\"Indicativo\" TEXTZ(15) COLLATE JET);"
        "CREATE TABLE \"LibroActual\" (\"LibroActual\" TEXTZ(10) COLLATE JET);"));
    const ResultadoPasos r = f.arranque();
    EXPECT_TRUE(r.fallos.empty()) << qPrintable(r.resumenFallos());
    EXPECT_TRUE(r.aplicados.isEmpty()) << qPrintable(r.aplicados.join(QStringLiteral(", ")));
    db::Database c = db::Database::open(f.rutas.concursos, db::OpenMode::ReadOnly);
    EXPECT_EQ(c.fields(QStringLiteral("Concursos")).size(), 132u);
}

// The oldest layout of every file the steps work on, as what the steps know
// makes it (the template without every group of columns they append, each
// column they widen at the widest size they still widen): the start's
// checks call it sound, and the steps (both start lists, then the contest
// editor's) give it its template's definition of every table. A group
// appended elsewhere than at the end of its table, or out of its order,
// fails here.
TEST(PasosEsquema, CadaDisposicionAnteriorEsSanaYLosPasosLaDejanComoLaPlantilla)
{
    Fixture f;
    const std::pair<QString *, const char *> ficheros[] = {
        {&f.rutas.libro, "KzLXX01"}, {&f.rutas.concursos, "KzCXX04"}, {&f.rutas.paises, "KzPXX02"},
        {&f.rutas.estaciones, "Estacion.Mdb"}, {&f.rutas.cat, "KzCat.Mdb"}, {&f.rutas.municipios, "Municip.mdb"}};
    for (const auto &[ruta, nombre] : ficheros) {
        const QString modelo = db::plantilla(QString::fromLatin1(nombre));
        QFile::remove(*ruta);
        ASSERT_TRUE(QFile::copy(modelo, *ruta));
        QFile(*ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const db::Actualizaciones a = ActualizacionesDe(modelo);
        pruebas::dejaComoDisposicionAnterior(*ruta, a);
        SCOPED_TRACE(nombre);
        EXPECT_EQ(db::danoDeFichero(*ruta, modelo, {}, a), QString());
    }
    const ResultadoPasos r = f.arranque();
    EXPECT_TRUE(r.fallos.empty()) << qPrintable(r.resumenFallos());
    RutasEsquema concursos;
    concursos.concursos = f.rutas.concursos;
    const ResultadoPasos editor = ejecutaPasos(pasosEditorConcursos(), concursos);
    EXPECT_TRUE(editor.fallos.empty()) << qPrintable(editor.resumenFallos());
    for (const auto &[ruta, nombre] : ficheros) {
        SCOPED_TRACE(nombre);
        db::Database b = db::Database::open(*ruta, db::OpenMode::ReadOnly);
        for (const db::DefinicionDistinta &d : db::definicionesDistintas(b, db::plantilla(QString::fromLatin1(nombre))))
            ADD_FAILURE() << qPrintable(d.tabla) << ": " << qPrintable(d.detalle);
    }
}

// Cases of single steps over small log tables.
TEST(PasosEsquema, PasosSueltosDelLibro)
{
    const char *listado20 = "CREATE TABLE \"ListadoEtiquetasQsl\" (\"DatoQso\" TEXT(20) COLLATE JET);"
                            "CREATE TABLE \"DatosEtiquetasQsl\" (\"DatoQso\" TEXT(20) COLLATE JET);";
    const char *lineas = "CREATE TABLE \"ListadoEtiquetasQsl\" (\"DatoQso\" TEXT(25) COLLATE JET,"
                         " \"Linea1Etiqueta\" TEXT(%1) COLLATE JET, \"Linea2Etiqueta\" TEXT(%2) COLLATE JET,"
                         " \"Linea3Etiqueta\" TEXT(%3) COLLATE JET, \"Linea4Etiqueta\" TEXT(%4) COLLATE JET,"
                         " \"Linea5Etiqueta\" TEXT(50) COLLATE JET, \"Linea6Etiqueta\" TEXT(50) COLLATE JET);";
    const QString sizes = QStringLiteral("SELECT group_concat(type, ',') FROM pragma_table_info('ListadoEtiquetasQsl') WHERE name LIKE 'Linea%'");
    const QString l60_40 = QString::fromLatin1(lineas).arg(60).arg(50).arg(40).arg(50);
    const QString l50_60 = QString::fromLatin1(lineas).arg(50).arg(50).arg(60).arg(50);
    const std::vector<std::tuple<QString, QString, QString, QVariantList>> casos = {
        // DatoQso already of 20: the listing is not touched, but the queue still gains DatoManager.
        {QStringLiteral("AmpliaCamposEtiquetasQsl (ListadoEtiquetasQsl)"), QString::fromLatin1(listado20),
         QStringLiteral("SELECT type FROM pragma_table_info('ListadoEtiquetasQsl') WHERE name = 'DatoQso'"), {QStringLiteral("TEXT(20)")}},
        {QStringLiteral("AmpliaCamposEtiquetasQsl (DatosEtiquetasQsl)"), QString::fromLatin1(listado20),
         QStringLiteral("SELECT group_concat(name || ' ' || type, ',') FROM pragma_table_info('DatosEtiquetasQsl')"),
         {QStringLiteral("DatoQso TEXT(20),DatoManager TEXTZ(10)")}},
        {QStringLiteral("AmpliaDatoQsoListado"), QString::fromLatin1(listado20),
         QStringLiteral("SELECT type FROM pragma_table_info('ListadoEtiquetasQsl') WHERE name = 'DatoQso'"), {QStringLiteral("TEXTZ(25)")}},
        // The first label line already wider than 50: nothing changes.
        {QStringLiteral("RehaceLineasEtiqueta"), l60_40, sizes,
         {QStringLiteral("TEXT(60),TEXT(50),TEXT(40),TEXT(50),TEXT(50),TEXT(50)")}},
        // The first line wider than 50 after the first ends the step.
        {QStringLiteral("RehaceLineasEtiqueta"), l50_60, sizes,
         {QStringLiteral("TEXTZ(60),TEXTZ(60),TEXT(60),TEXT(50),TEXT(50),TEXT(50)")}},
        // A "Nota" row with other values is kept as it is.
        {QStringLiteral("ActualizaQslUsuarioConNota"),
         QStringLiteral("CREATE TABLE \"QslUser\" (\"Campo\" TEXT(20) COLLATE JET, \"Imprimir\" TEXT(2) COLLATE JET,"
                        " \"Col\" REAL, \"Fila\" REAL, \"Color\" SMALLINT, \"Font\" REAL);"
                        "INSERT INTO \"QslUser\" VALUES ('NOTA', 'NO', 1, 2, 3, 4);"),
         QStringLiteral("SELECT count(*) || ' ' || min(\"Imprimir\") FROM \"QslUser\""), {QStringLiteral("1 NO")}},
        // An older card gains the items it lacks, in the template's order after
        // its own rows; an item it has, in any letter case, keeps its values.
        {QStringLiteral("CompletaQslUsuario"),
         QStringLiteral("CREATE TABLE \"QslUser\" (\"Campo\" TEXT(20) COLLATE JET, \"Imprimir\" TEXT(2) COLLATE JET,"
                        " \"Col\" REAL, \"Fila\" REAL, \"Color\" SMALLINT, \"Font\" REAL);"
                        "INSERT INTO \"QslUser\" VALUES ('WAZ', 'NO', 1, 2, 3, 4);"
                        "INSERT INTO \"QslUser\" VALUES ('Nota', 'SI', 5, 6, 0, 10);"),
         QStringLiteral("SELECT count(*) || ' ' || (SELECT \"Imprimir\" || \"Col\" FROM \"QslUser\" WHERE \"Campo\" = 'Waz')"
                        " || ' ' || (SELECT \"Campo\" || '/' || \"Col\" || '/' || \"Color\" FROM \"QslUser\" ORDER BY rowid LIMIT 1 OFFSET 2)"
                        " || ' ' || (SELECT \"Campo\" || '/' || \"Imprimir\" FROM \"QslUser\" ORDER BY rowid DESC LIMIT 1)"
                        " FROM \"QslUser\""),
         {QStringLiteral("18 NO1.0 Estacion Base/2496.0/9 QslManager/NO")}},
        // A marker field spelt in other letter case counts as present.
        {QStringLiteral("CreaCampoOpcionQsl"), QStringLiteral("CREATE TABLE \"Control\" (\"opcionqsl\" SMALLINT);"),
         QStringLiteral("SELECT count(*) FROM pragma_table_info('Control')"), {1}},
    };
    for (const auto &[paso, sql, consulta, esperado] : casos) {
        Fixture f;
        creaBase(f.rutas.libro, sql);
        const ResultadoPasos r = ejecutaPasos(soloPaso(paso), f.rutas);
        EXPECT_TRUE(r.fallos.empty()) << qPrintable(paso) << ": " << qPrintable(r.resumenFallos());
        db::Database b = db::Database::open(f.rutas.libro);
        const std::vector<QVariantList> filas = b.rows(consulta);
        ASSERT_FALSE(filas.empty()) << qPrintable(paso);
        QVariantList v;
        for (const QVariant &x : filas.front())
            v << (x.typeId() == QMetaType::QString ? x : QVariant(x.toInt()));
        EXPECT_EQ(v, esperado) << qPrintable(paso);
    }
}

// A step whose table is missing fails alone, with its file unchanged, and
// the steps after it still run.
TEST(PasosEsquema, FalloDeUnPasoNoDetieneLosDemas)
{
    Fixture f;
    f.antiguo();
    {
        db::Database b = db::Database::open(f.rutas.libro);
        b.execute(QStringLiteral("DROP TABLE \"%1\"").arg(QStringLiteral("DatosDirecciones")));
    }
    const ResultadoPasos r = f.arranque();
    ASSERT_EQ(r.fallos.size(), 1u) << qPrintable(r.resumenFallos());
    EXPECT_EQ(r.fallos[0].paso, QStringLiteral("CreaCampoPaisDirecciones"));
    EXPECT_TRUE(r.fallos[0].mensaje.contains(QStringLiteral("DatosDirecciones")));
    EXPECT_TRUE(r.resumenFallos().contains(QStringLiteral("LibroDeEA4XYZ.Mdb")));
    EXPECT_TRUE(r.aplicados.contains(QStringLiteral("CreaCamposTransverter")));
}

// A step with work to do on a damaged file writes nothing into it: a file
// with a page lost still answers the step's question, and what the step
// wrote would mix with the damage. The step fails as
// damage, so the summary sends the operator to the repair.
TEST(PasosEsquema, NingunPasoEscribeEnUnFicheroDanado)
{
    Fixture f;
    ASSERT_TRUE(QFile::copy(db::plantilla(QStringLiteral("KzPXX02")), f.rutas.paises));
    QFile(f.rutas.paises).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        // A page of Prefijos lost: the schema, and every other table, still read.
        QFile danado(f.rutas.paises);
        ASSERT_TRUE(danado.open(QIODevice::ReadWrite));
        ASSERT_TRUE(danado.seek(39 * 4096));
        ASSERT_EQ(danado.write(QByteArray(4096, '\0')), 4096);
    }
    const QByteArray antes = pruebas::leeFichero(f.rutas.paises);
    int acciones = 0;
    const PasoEsquema paso{QStringLiteral("CreaTablaDePrueba"), BaseEsquema::Paises,
                           [](db::Database &b) { return b.tableNames().contains(QStringLiteral("Prueba")); },
                           [&acciones](db::Database &b, const RutasEsquema &) {
                               ++acciones;
                               b.execute(QStringLiteral("CREATE TABLE \"Prueba\" (\"Campo\" TEXT)"));
                           }};
    const ResultadoPasos r = ejecutaPasos({paso, paso}, f.rutas);
    EXPECT_EQ(acciones, 0);
    EXPECT_TRUE(r.aplicados.isEmpty());
    ASSERT_EQ(r.fallos.size(), 2u);
    EXPECT_TRUE(r.fallos[0].danado);
    EXPECT_TRUE(r.resumenFallos().endsWith(db::consejoReparacion())) << qPrintable(r.resumenFallos());
    EXPECT_EQ(pruebas::leeFichero(f.rutas.paises), antes);
}

// A Municip.mdb of the older layout, where every town carried the code of
// its municipality: only a municipality's own town row keeps its code, every
// town keeps the municipality it belongs to for the town look-up, and a town
// the operator added without code stays as it was.
TEST(PasosEsquema, PoblacionesDeUnMunicipAnterior)
{
    Fixture f;
    QFile::remove(f.rutas.municipios);
    creaBase(f.rutas.municipios, QStringLiteral(
        "CREATE TABLE Municipios (Municipio TEXT(50) COLLATE JET, Codigo TEXTZ(5) COLLATE JET, Prov TEXT(2) COLLATE JET,"
        " Latitud TEXTZ(20) COLLATE JET, Longitud TEXTZ(20) COLLATE JET);"
        "CREATE INDEX ClaveCodigo ON Municipios (Codigo);"
        "CREATE INDEX ClaveMunicipio ON Municipios (Municipio);"
        "CREATE TABLE Poblaciones (Poblacion TEXT(50) COLLATE JET, Codigo TEXTZ(5) COLLATE JET, Prov TEXT(2) COLLATE JET,"
        " Latitud TEXTZ(20) COLLATE JET, Longitud TEXTZ(20) COLLATE JET);"
        "CREATE INDEX \"Poblaciones$ClaveCodigo\" ON Poblaciones (Codigo);"));
    const auto n = [](const char *t) { return callsigns::codifica(QString::fromUtf8(t)); };
    const auto c = [](const char *t) { return QVariant(callsigns::codificaInverso(QString::fromLatin1(t))); };
    {
        db::Database b = db::Database::open(f.rutas.municipios);
        for (const auto &[nombre, codigo] : {std::pair{"AMURRIO", "01002"}, {"AYALA", "01010"}})
            b.execute(QStringLiteral("INSERT INTO Municipios (Municipio, Codigo, Prov, Latitud, Longitud) "
                                     "VALUES (?, ?, '01', '43,05', '-3')"),
                      {n(nombre), c(codigo)});
        const std::tuple<const char *, QVariant, const char *> pueblos[] = {
            {"AMURRIO", c("01002"), "01"},  {"LEZAMA", c("01002"), "01"},  {"AYALA", c("01010"), "01"},
            {"RESPALDIZA", c("01010"), "01"}, {"MI PUEBLO", QVariant(QString(QLatin1String(""))), "01"},
            {"SIN CODIGO", QVariant(), "01"},
            // A town of another province named as a municipality of this one.
            {"AMURRIO", c("01002"), "48"}};
        for (const auto &[nombre, codigo, prov] : pueblos)
            b.execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Codigo, Prov, Latitud, Longitud) "
                                     "VALUES (?, ?, ?, '43', '-3')"),
                      {n(nombre), codigo, QString::fromLatin1(prov)});
    }
    const QString plantilla = db::plantilla(QStringLiteral("Municip.mdb"));
    EXPECT_EQ(db::danoDeFichero(f.rutas.municipios, plantilla, {}, ActualizacionesDe(plantilla)), QString());

    const std::vector<PasoEsquema> paso = soloPaso(QStringLiteral("CreaCampoCodigoMunicipio"));
    const ResultadoPasos r = ejecutaPasos(paso, f.rutas);
    EXPECT_TRUE(r.fallos.empty()) << qPrintable(r.resumenFallos());
    EXPECT_EQ(r.aplicados, QStringList{QStringLiteral("CreaCampoCodigoMunicipio")});
    {
        db::Database b = db::Database::open(f.rutas.municipios, db::OpenMode::ReadOnly);
        QStringList vistas;
        for (const QVariantList &fila :
             b.rows(QStringLiteral("SELECT Poblacion, Prov, Codigo, CodigoMunicipio FROM Poblaciones ORDER BY rowid"))) {
            const auto codigo = [&](int i) {
                return fila[i].toString().isEmpty() ? QStringLiteral("-") : callsigns::decodificaInverso(fila[i].toString());
            };
            vistas << callsigns::decodifica(fila[0].toString()) + QLatin1Char('/') + fila[1].toString() +
                          QLatin1Char('/') + codigo(2) + QLatin1Char('/') + codigo(3);
        }
        EXPECT_EQ(vistas.join(QLatin1String(", ")).toStdString(),
                  "AMURRIO/01/01002/01002, LEZAMA/01/-/01002, AYALA/01/01010/01010, RESPALDIZA/01/-/01010, "
                  "MI PUEBLO/01/-/-, SIN CODIGO/01/-/-, AMURRIO/48/-/01002");
        EXPECT_TRUE(db::definicionesDistintas(b, plantilla).empty());
    }
    // The town look-up still gives a town's municipality.
    QString pueblo = QStringLiteral("Lezama"), codigo;
    callsigns::ObtieneCodigoPoblacion(f.rutas.municipios, QStringLiteral("EA"), pueblo, codigo, QStringLiteral("ALAVA"));
    EXPECT_EQ(codigo.toStdString(), "01002");
    EXPECT_TRUE(ejecutaPasos(paso, f.rutas).aplicados.isEmpty());
}

// A data folder's report store made by an earlier version: the start
// writes the shipped templates over the ones it holds otherwise and adds
// the ones it lacks, keeping a template of another name; the next start
// finds nothing to do. A damaged store is left as it is.
TEST(PasosEsquema, AlmacenDeInformesComoElEnviado)
{
    Fixture f;
    db::Database enviado = db::Database::open(db::plantilla(QStringLiteral("AdmRpt.Mdb")), db::OpenMode::ReadOnly);
    const QByteArray resumen = *informes::leeInformeGuardado(enviado, QStringLiteral("ResumHf"));
    {
        db::Database b = db::Database::open(f.rutas.informes);
        b.execute(QStringLiteral("UPDATE Report SET Fichero = ? WHERE Report = 'ResumHf'"), {QByteArray("{}")});
        b.execute(QStringLiteral("DELETE FROM Report WHERE Report = 'Resumhfm'"));
        b.execute(QStringLiteral("INSERT INTO Report (Report, Fichero) VALUES ('MiListado', ?)"), {QByteArray("{mio}")});
    }
    const std::vector<PasoEsquema> paso = soloPaso(QStringLiteral("ActualizaInformes"));
    const ResultadoPasos r = ejecutaPasos(paso, f.rutas);
    EXPECT_TRUE(r.fallos.empty()) << qPrintable(r.resumenFallos());
    EXPECT_EQ(r.aplicados, QStringList{QStringLiteral("ActualizaInformes")});
    {
        db::Database b = db::Database::open(f.rutas.informes, db::OpenMode::ReadOnly);
        EXPECT_EQ(informes::leeInformeGuardado(b, QStringLiteral("ResumHf")), resumen);
        EXPECT_EQ(informes::leeInformeGuardado(b, QStringLiteral("Resumhfm")),
                  informes::leeInformeGuardado(enviado, QStringLiteral("Resumhfm")));
        EXPECT_EQ(informes::leeInformeGuardado(b, QStringLiteral("MiListado")), QByteArray("{mio}"));
        EXPECT_TRUE(informes::informesDesfasados(b, enviado).isEmpty());
    }
    EXPECT_TRUE(ejecutaPasos(paso, f.rutas).aplicados.isEmpty());

    pruebas::escribeFichero(f.rutas.informes, QByteArray());
    const ResultadoPasos vacio = ejecutaPasos(paso, f.rutas);
    ASSERT_EQ(vacio.fallos.size(), 1u);
    EXPECT_TRUE(vacio.fallos[0].danado);
    EXPECT_TRUE(pruebas::leeFichero(f.rutas.informes).isEmpty());
}

// The register is made only when its file is absent, beside its name and
// renamed into place; an existing one, even unreadable, emptied or spelt in
// other letter case, is never replaced nor written to. An emptied one fails
// as damaged, and the summary sends the operator to the repair.
TEST(PasosEsquema, RegistroDeLibros)
{
    {
        Fixture f;
        f.antiguo();
        EXPECT_TRUE(ejecutaPasos(soloPaso(QStringLiteral("VerificaLibrosGuardia")), f.rutas).fallos.empty());
        db::Database reg = db::Database::open(f.rutas.registro);
        db::Database libro = db::Database::open(f.rutas.libro);
        QStringList esperado = nombresCampos(libro, QStringLiteral("EstacionBase"));
        EXPECT_EQ(nombresCampos(reg, QStringLiteral("LibrosGuardia")), esperado);
        EXPECT_EQ(reg.fields(QStringLiteral("LibroActual")), std::vector<db::FieldInfo>{db::FieldInfo::text(QStringLiteral("LibroActual"), 10, true)});
        EXPECT_EQ(reg.scalar(QStringLiteral("SELECT count(*) FROM \"LibroActual\"")).toInt(), 0);
        EXPECT_EQ(QDir(f.dir.path()).entryList({QStringLiteral("LibrosGuardia*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("LibrosGuardia.mdb")});
    }
    {
        Fixture f;
        f.antiguo();
        const QString otro = QFileInfo(f.rutas.registro).dir().filePath(QStringLiteral("LibrosGuardia.MDB"));
        creaBase(otro, QStringLiteral("CREATE TABLE \"LibrosGuardia\" (\"Indicativo\" TEXTZ(15) COLLATE JET);"
                                      "CREATE TABLE \"LibroActual\" (\"LibroActual\" TEXTZ(10) COLLATE JET);"
                                      "INSERT INTO \"LibroActual\" VALUES ('EA4XYZ');"));
        const ResultadoPasos r = ejecutaPasos(soloPaso(QStringLiteral("VerificaLibrosGuardia")), f.rutas);
        EXPECT_TRUE(r.aplicados.isEmpty());
        EXPECT_EQ(QDir(f.dir.path()).entryList({QStringLiteral("LibrosGuardia.*")}, QDir::Files),
                  QStringList{QStringLiteral("LibrosGuardia.MDB")});
        EXPECT_EQ(db::Database::open(otro).scalar(QStringLiteral("SELECT \"LibroActual\" FROM \"LibroActual\"")).toString(), QStringLiteral("EA4XYZ"));
    }
    {
        Fixture f;
        f.antiguo();
        QFile roto(f.rutas.registro);
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("esto no es una base de datos, pero son datos del operador");
        roto.close();
        const ResultadoPasos r = ejecutaPasos(soloPaso(QStringLiteral("VerificaLibrosGuardia")), f.rutas);
        EXPECT_EQ(r.fallos.size(), 1u);
        EXPECT_EQ(leeTexto(f.rutas.registro), QStringLiteral("esto no es una base de datos, pero son datos del operador"));
        EXPECT_TRUE(r.resumenFallos().endsWith(db::consejoReparacion())) << r.resumenFallos().toStdString();
    }
    {
        Fixture f;
        f.antiguo();
        QFile vacio(f.rutas.registro);
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
        vacio.close();
        const ResultadoPasos r = ejecutaPasos(soloPaso(QStringLiteral("VerificaLibrosGuardia")), f.rutas);
        ASSERT_EQ(r.fallos.size(), 1u);
        EXPECT_TRUE(r.fallos[0].danado);
        EXPECT_TRUE(r.aplicados.isEmpty());
        EXPECT_EQ(QFileInfo(f.rutas.registro).size(), 0);
        EXPECT_TRUE(r.resumenFallos().contains(QStringLiteral("LibrosGuardia.mdb: El fichero está vacío")))
            << r.resumenFallos().toStdString();
        EXPECT_TRUE(r.resumenFallos().endsWith(db::consejoReparacion())) << r.resumenFallos().toStdString();
    }
}

TEST(PasosEsquema, FichasDeEstaciones)
{
    Fixture f;
    creaBase(f.rutas.estaciones, leeTexto(datos(QStringLiteral("antiguo/estaciones.sql"))) + QStringLiteral(
        "INSERT INTO \"Estaciones\" (\"Indicativo\", \"Operador\", \"Pais\") VALUES ('EA1AAA', 'BORRAR', 'SPAIN');"
        "INSERT INTO \"Estaciones\" (\"Indicativo\", \"Operador\", \"Pais\") VALUES ('EA1BBB', 'OTRO', 'SPAIN');"
        "INSERT INTO \"Estaciones\" (\"Indicativo\", \"Operador\", \"Pais\") VALUES ('EA1CCC', 'ANA (corregida)', 'SPAIN');"));
    CorreccionesEstaciones c;
    c.vaciadas = {{QStringLiteral("EA1AAA"), FichaVaciada::Condicion::OperadorIgual, QStringLiteral("BORRAR")},
                  {QStringLiteral("EA1BBB"), FichaVaciada::Condicion::OperadorIgual, QStringLiteral("BORRAR")},
                  {QStringLiteral("EA9ZZZ"), FichaVaciada::Condicion::Siempre, {}}};
    FichaCorregida nueva{QStringLiteral("EA1DDD"), QStringLiteral("* (corregida)"), QStringLiteral("LUIS (corregida)"),
                         QStringLiteral("IN53UK"), QStringLiteral("GIJON"), QStringLiteral("33201-GIJON"),
                         QStringLiteral("MAR 2"), QStringLiteral("SPAIN"), QStringLiteral("ASTURIAS"), QStringLiteral("33024")};
    FichaCorregida hecha = nueva;
    hecha.indicativo = QStringLiteral("EA1CCC");
    c.corregidas = {nueva, hecha};
    std::vector<PasoEsquema> pasos;
    for (const PasoEsquema &p : pasosPrimeraActivacion(c))
        if (p.base == BaseEsquema::Estaciones)
            pasos.push_back(p);
    ASSERT_EQ(pasos.size(), 5u);
    const ResultadoPasos r = ejecutaPasos(pasos, f.rutas);
    EXPECT_EQ(r.aplicados, (QStringList{QStringLiteral("CorrigeFichasEstaciones2 (EA1AAA)"),
                                        QStringLiteral("CorrigeFichasEstaciones1 (EA1DDD)")}));
    EXPECT_TRUE(ejecutaPasos(pasos, f.rutas).aplicados.isEmpty());
    db::Database b = db::Database::open(f.rutas.estaciones);
    EXPECT_EQ(b.rows(QStringLiteral("SELECT \"Indicativo\", \"Operador\", \"Pais\" FROM \"Estaciones\" ORDER BY \"Indicativo\"")),
              (std::vector<QVariantList>{{QStringLiteral("EA1AAA"), QString(), QString()},
                                         {QStringLiteral("EA1BBB"), QStringLiteral("OTRO"), QStringLiteral("SPAIN")},
                                         {QStringLiteral("EA1CCC"), QStringLiteral("ANA (corregida)"), QStringLiteral("SPAIN")},
                                         {QStringLiteral("EA1DDD"), QStringLiteral("LUIS (corregida)"), QStringLiteral("SPAIN")},
                                         {QStringLiteral("EA4ABC"), QStringLiteral("JUAN"), QStringLiteral("SPAIN")}}));
}

TEST(PasosEsquema, MarcaConAsterisco)
{
    const std::tuple<const char *, const char *, bool> casos[] = {
        {"LUIS (corregida)", "* (corregida)", true},
        {"LUIS (CORREGIDA)", "* (corregida)", false},   // letter case counts
        {"(corregida)", "*(corregida)", true},
        {"A.B", "A?B", false},                          // only "*" is special
        {"A?B", "A?B", true},
        {"ANA", "", false},
        {"", "*", true},
    };
    for (const auto &[texto, marca, esperado] : casos)
        EXPECT_EQ(coincideMarca(QString::fromUtf8(texto), QString::fromUtf8(marca)), esperado) << texto << " / " << marca;
}

// Entries of other parts of the program run at the position their list gives
// them, between the schema steps around them, not all before or after.
TEST(ListasArranque, LasEntradasDeOtrasPartesVanEnSuPuesto)
{
    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
    QStringList corridas;
    const auto tarea = [&corridas](const char *nombre) {
        return shell::TareaArranque{QString::fromLatin1(nombre),
                                    [&corridas, n = QString::fromLatin1(nombre)](shell::Sesion &) { corridas << n; }};
    };
    shell::ListasArranque listas;
    listas.primeraExtra = {tarea("InicializaTablaSatelites"), tarea("CargaTamanosFuente"),
                           tarea("CreaCamposMemoriasCat"), tarea("InicializaTablaProvincias")};
    listas.cadaExtra = {tarea("CreaSegundoJuegoMemoriasDigitales"), tarea("CreaTablaMemoriasDigitales")};

    const auto nombres = [](const std::vector<shell::EntradaArranque> &lista) {
        QStringList n;
        for (const shell::EntradaArranque &e : lista)
            n << e.nombre;
        return n;
    };
    const QStringList primera = nombres(shell::listaPrimeraActivacion(listas));
    const auto puesto = [](const QStringList &l, const QString &n) {
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i] == n || l[i].startsWith(n + QStringLiteral(" (")))
                return int(i);
        return -1;
    };
    const auto entre = [&](const QStringList &l, const char *antes, const char *n, const char *despues) {
        const int a = puesto(l, QString::fromLatin1(antes)), b = puesto(l, QString::fromLatin1(n)),
                  c = puesto(l, QString::fromLatin1(despues));
        EXPECT_TRUE(a >= 0 && b >= 0 && c >= 0) << n;
        EXPECT_LT(a, b) << antes << " / " << n;
        EXPECT_LT(b, c) << n << " / " << despues;
    };
    EXPECT_EQ(puesto(primera, QStringLiteral("InicializaTablaProvincias")), 0);
    entre(primera, "AmpliaLineasEtiqueta", "CargaTamanosFuente", "CreaCampoEstacionBaseEtiquetas");
    entre(primera, "CreaCamposModosUsuario", "CreaCamposMemoriasCat", "AmpliaDatoQsoDatos");
    EXPECT_EQ(primera.back(), QStringLiteral("InicializaTablaSatelites"));
    EXPECT_EQ(primera.size(), qsizetype(shell::pasosPrimeraActivacion().size() + 4));

    const QStringList cada = nombres(shell::listaCadaActivacion(listas));
    entre(cada, "CreaCamposModosUsuario", "CreaTablaMemoriasDigitales", "AmpliaDatoQsoDatos");
    entre(cada, "CreaCamposOffTimeCabrillo", "CreaSegundoJuegoMemoriasDigitales", "CreaCamposTransverter");
    // Our own step that the table does not name keeps its place after its neighbour.
    entre(cada, "CreaCamposTransverter", "CreaCampoServidorConsultaWeb", "AnadePaisesDxccNuevos");

    // The runner follows the same order.
    shell::ejecutaPrimeraActivacion(sesion, listas);
    EXPECT_EQ(corridas, (QStringList{"InicializaTablaProvincias", "CargaTamanosFuente", "CreaCamposMemoriasCat",
                                     "InicializaTablaSatelites"}));
    corridas.clear();
    shell::ejecutaCadaActivacion(sesion, listas);
    EXPECT_EQ(corridas, (QStringList{"CreaTablaMemoriasDigitales", "CreaSegundoJuegoMemoriasDigitales"}));
}
