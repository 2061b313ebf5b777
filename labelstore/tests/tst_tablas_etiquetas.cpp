// The nine label tables: the book template and an old book brought up to
// date hold the same rows (golden dump checked by hand against the sample
// layouts), a second run changes nothing, a failure while seeding leaves no
// item table, and the store reads and writes layouts by bound names.

#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/EjemplosEtiquetas.h"
#include "labelstore/Medidas.h"
#include "labelstore/TablasEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/PasosEsquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

QStringList nueveTablas()
{
    QStringList out;
    for (ClaseEtiqueta c : clases())
        out << tablas(c).tablaEtiquetas << tablas(c).tablaControl << tablas(c).tablaPropiedades;
    return out;
}

// Definition and rows of the nine tables, as text.
QString vuelca(db::Database &b)
{
    QString out;
    for (const QString &t : nueveTablas()) {
        out += QStringLiteral("== ") + t + QLatin1Char('\n');
        out += b.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {t}).toString() + QLatin1Char('\n');
        for (const QVariantList &r : b.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)))) {
            QStringList v;
            for (const QVariant &x : r)
                v << (db::isNull(x) ? QStringLiteral("<nulo>") : QLatin1Char('"') + x.toString() + QLatin1Char('"'));
            out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

void comparaConDorado(const QString &real, const QString &nombre)
{
    const QString ruta = pruebas::fuentes() + QStringLiteral("/labelstore/tests/datos/") + nombre;
    QFile f(ruta);
    const QString dorado = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (dorado != real) {
        QFile out(QDir(QCoreApplication::applicationDirPath()).filePath(nombre + QStringLiteral(".real")));
        if (out.open(QIODevice::WriteOnly))
            out.write(real.toUtf8());
        ADD_FAILURE() << "Difiere de " << qPrintable(ruta) << "; resultado en " << qPrintable(out.fileName());
    }
}

// A book made before the label tables existed: the template without them.
QString libroAntiguo(const pruebas::CarpetaDatos &c)
{
    const QString ruta = c.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("LibroDeEA4ZZ.Mdb"));
    db::Database b = db::Database::open(ruta);
    for (const QString &t : nueveTablas())
        b.dropTable(t);
    return ruta;
}

// The label steps of the main window's first-activation list, as it runs them.
shell::ResultadoPasos arranca(const QString &libro)
{
    std::vector<shell::PasoEsquema> pasos;
    for (const shell::PasoEsquema &p : shell::pasosPrimeraActivacion())
        if (nueveTablas().contains(p.nombre.mid(QStringLiteral("CreaTabla").size())))
            pasos.push_back(p);
    EXPECT_EQ(pasos.size(), 9u);
    shell::RutasEsquema rutas;
    rutas.libro = libro;
    return shell::ejecutaPasos(pasos, rutas);
}

} // namespace

TEST(TablasEtiquetas, PlantillaYLibroAntiguoDanElMismoVolcado)
{
    pruebas::CarpetaDatos c;
    db::Database plantilla = db::Database::open(db::plantilla(QStringLiteral("KzLXX01")), db::OpenMode::ReadOnly);
    const QString nuevo = vuelca(plantilla);
    comparaConDorado(nuevo, QStringLiteral("tablas.txt"));

    const QString ruta = libroAntiguo(c);
    shell::ResultadoPasos r = arranca(ruta);
    EXPECT_TRUE(r.fallos.empty()) << qPrintable(r.resumenFallos());
    EXPECT_EQ(r.aplicados.size(), 9);
    db::Database antiguo = db::Database::open(ruta);
    EXPECT_EQ(vuelca(antiguo), nuevo);
    r = arranca(ruta);
    EXPECT_TRUE(r.aplicados.isEmpty());
    EXPECT_EQ(vuelca(antiguo), nuevo);

    // Every sample has its kind's whole item set, read back in order.
    for (ClaseEtiqueta clase : clases()) {
        AlmacenEtiquetas almacen(antiguo, clase);
        for (const QString &nombre : almacen.lista()) {
            const DisenoEtiqueta d = *almacen.lee(nombre);
            size_t k = 0;
            for (const GrupoItems &g : tablas(clase).grupos)
                for (int i = 0; i < g.cantidad; ++i, ++k) {
                    ASSERT_LT(k, d.items.size()) << qPrintable(nombre);
                    EXPECT_EQ(d.items[k].item, g.item);
                    EXPECT_EQ(d.items[k].indice, i);
                }
            EXPECT_EQ(k, d.items.size()) << qPrintable(nombre);
        }
    }
    EXPECT_EQ(antiguo.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetas")).toInt(), 69);
    EXPECT_EQ(antiguo.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetasDirec")).toInt(), 20);
    EXPECT_EQ(antiguo.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetasVariosQso")).toInt(), 7);
    // Empty notes are stored as empty text, not Null; nothing is Null at all.
    EXPECT_EQ(antiguo.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetas WHERE Item = 'Nota' AND TextoItem = ''")).toInt(), 6);
    for (const QString &t : nueveTablas())
        for (const db::FieldInfo &f : antiguo.fields(t)) {
            EXPECT_EQ(antiguo.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL")
                                         .arg(db::quoteIdent(t), db::quoteIdent(f.name))).toInt(), 0)
                << qPrintable(t + QLatin1Char('.') + f.name);
            EXPECT_TRUE(!f.isText() || f.allowZeroLength) << qPrintable(f.name);
        }
}

// An existing table is never touched; an existing item table, even empty,
// gets no sample; an existing control row stays and the samples still come.
TEST(TablasEtiquetas, TablasExistentesNoCambian)
{
    pruebas::CarpetaDatos c;
    db::Database b = db::Database::open(libroAntiguo(c));
    b.executeScript(QStringLiteral(
        "CREATE TABLE \"EtiquetasUsuario\" (\"Etiqueta\" TEXTZ(48) COLLATE JET, \"AnchoHoja\" TEXTZ(5) COLLATE JET,"
        " \"AltoHoja\" TEXTZ(5) COLLATE JET, \"AnchoEtiqueta\" TEXTZ(5) COLLATE JET, \"AltoEtiqueta\" TEXTZ(5) COLLATE JET,"
        " \"MargenSuperior\" TEXTZ(5) COLLATE JET, \"MargenInferior\" TEXTZ(5) COLLATE JET,"
        " \"MargenIzquierdo\" TEXTZ(5) COLLATE JET, \"MargenDerecho\" TEXTZ(5) COLLATE JET, \"Filas\" SMALLINT,"
        " \"Columnas\" SMALLINT, \"PrimeraFila\" TEXTZ(2) COLLATE JET, \"UltimaFila\" TEXTZ(2) COLLATE JET,"
        " \"Extra\" TEXTZ(3) COLLATE JET);"
        "CREATE TABLE \"ControlEtiquetas\" (\"EtiquetaActiva\" TEXTZ(48) COLLATE JET);"
        "INSERT INTO \"ControlEtiquetas\" VALUES ('Mía');"
        "CREATE TABLE \"PropiedadesEtiquetasDirec\" (\"Etiqueta\" TEXTZ(48) COLLATE JET, \"TextoItem\" TEXTZ(20) COLLATE JET);"));
    creaTablasEtiquetas(b);
    EXPECT_EQ(b.fields(QStringLiteral("EtiquetasUsuario")).size(), 14u);
    EXPECT_EQ(b.fields(QStringLiteral("PropiedadesEtiquetasDirec")).size(), 2u);
    AlmacenEtiquetas qsl(b, ClaseEtiqueta::Qsl);
    EXPECT_EQ(qsl.activa(), QStringLiteral("Mía"));
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM ControlEtiquetas")).toInt(), 1);
    EXPECT_EQ(qsl.lista().size(), 3);
    AlmacenEtiquetas dir(b, ClaseEtiqueta::Direcciones);
    EXPECT_TRUE(dir.lista().isEmpty());
    EXPECT_FALSE(dir.hayFilaControl());
    EXPECT_EQ(AlmacenEtiquetas(b, ClaseEtiqueta::VariosQso).activa(),
              QStringLiteral("Etiqueta 70 x 25 (33 etiquetas) para varios QSO"));
}

// A failure in the middle of the QSL samples (the third layout row refused)
// leaves neither the item table nor the first two samples, and the other
// kinds still get theirs; the next start creates and seeds everything. Both
// runners: the main window's start-up list and the template's.
TEST(TablasEtiquetas, FalloAMitadDeSiembraNoDejaTablaAMedias)
{
    for (bool listaDeArranque : {true, false}) {
        pruebas::CarpetaDatos c;
        const QString ruta = libroAntiguo(c);
        db::Database b = db::Database::open(ruta);
        b.createTable(QStringLiteral("EtiquetasUsuario"), camposEtiquetas());
        b.executeScript(QStringLiteral(
            "CREATE TRIGGER falla BEFORE INSERT ON \"EtiquetasUsuario\" WHEN NEW.\"Etiqueta\" LIKE 'Imprimir%' "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;"));
        if (listaDeArranque) {
            const shell::ResultadoPasos r = arranca(ruta);
            ASSERT_EQ(r.fallos.size(), 1u);
            EXPECT_EQ(r.fallos[0].paso, QStringLiteral("CreaTablaPropiedadesEtiquetas"));
            EXPECT_EQ(r.aplicados.size(), 7);   // the control table and the two other kinds
        } else {
            EXPECT_THROW(creaTablasEtiquetas(b), db::Error);
        }
        EXPECT_FALSE(existeTabla(b, QStringLiteral("PropiedadesEtiquetas")));
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM EtiquetasUsuario")).toInt(), 0);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM ControlEtiquetas")).toInt(), 0);

        b.executeScript(QStringLiteral("DROP TRIGGER falla;"));
        if (listaDeArranque)
            EXPECT_TRUE(arranca(ruta).fallos.empty());
        else
            creaTablasEtiquetas(b);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetas")).toInt(), 69);
        EXPECT_EQ(AlmacenEtiquetas(b, ClaseEtiqueta::Qsl).lista().size(), 3);
    }
}

// Reading, saving, deleting and activating by names holding quotes; the
// longest texts fit their fields and one character more is refused.
TEST(AlmacenEtiquetas, NombresLigadosYConjuntosCompletos)
{
    pruebas::CarpetaDatos c;
    db::Database b = db::Database::open(c.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("L.Mdb")));
    AlmacenEtiquetas qsl(b, ClaseEtiqueta::Qsl);
    const std::optional<DisenoEtiqueta> ejemplo = qsl.lee(QStringLiteral("imprimir en espacio para etiqueta en tarjeta qsl"));
    ASSERT_TRUE(ejemplo);
    EXPECT_EQ(ejemplo->nombre.size(), 48);
    EXPECT_EQ(int(ejemplo->items.size()), 23);
    EXPECT_EQ(ejemplo->item(QStringLiteral("Dato"), 4)->arriba, 2848);
    EXPECT_EQ(ejemplo->item(QStringLiteral("Titulo"), 4)->arriba, 2844);
    EXPECT_EQ(ejemplo->items.front().item, QStringLiteral("Titulo"));
    EXPECT_EQ(ejemplo->items.back().item, QStringLiteral("Nota"));

    DisenoEtiqueta mio = *ejemplo;
    mio.nombre = QStringLiteral("O'Brien \"bis\"; DROP TABLE x");
    mio.geometria.anchoHoja = QStringLiteral("25,4");
    qsl.crea(mio);
    EXPECT_THROW(qsl.crea(mio), db::Error);
    EXPECT_EQ(qsl.activa(), mio.nombre);
    EXPECT_EQ(qsl.lista().last(), mio.nombre);
    EXPECT_NEAR(enTwips(qsl.lee(mio.nombre)->geometria).anchoHoja, 25.4 * 56.7, 1e-2);

    DisenoEtiqueta cambiado = mio;
    cambiado.nombre = QStringLiteral("Otra");
    cambiado.items[3].texto = QString(32, QLatin1Char('Y'));
    qsl.guarda(mio.nombre, cambiado);
    EXPECT_FALSE(qsl.existe(mio.nombre));
    EXPECT_EQ(qsl.activa(), QStringLiteral("Otra"));
    EXPECT_EQ(qsl.lee(QStringLiteral("Otra"))->items, cambiado.items);
    cambiado.items[3].texto = QString(33, QLatin1Char('Y'));
    EXPECT_THROW(qsl.guarda(QStringLiteral("Otra"), cambiado), db::Error);
    EXPECT_EQ(qsl.lee(QStringLiteral("Otra"))->items[3].texto.size(), 32);

    qsl.borra(QStringLiteral("Otra"));
    EXPECT_EQ(qsl.activa(), QString());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetas WHERE Etiqueta = 'Otra'")).toInt(), 0);
    EXPECT_EQ(qsl.lista().size(), 3);

    // A 33-character text fits the address and several-QSO items (Text 55).
    AlmacenEtiquetas dir(b, ClaseEtiqueta::Direcciones);
    DisenoEtiqueta sobre = *dir.lee(QStringLiteral("Sobre de 22,5 x 11,5 con dirección y remite"));
    sobre.items[0].texto = QString(55, QLatin1Char('Z'));
    dir.guarda(sobre.nombre, sobre);
    EXPECT_EQ(dir.lee(sobre.nombre)->items[0].texto.size(), 55);
}

TEST(Medidas, TamanosYPaleta)
{
    const std::pair<int, int> tamanos[] = {{0, 4}, {3, 7}, {4, 8}, {7, 12}, {10, 24}, {14, 80}, {15, 0}};
    for (auto [pos, puntos] : tamanos)
        EXPECT_EQ(puntosDeTamano(pos), puntos) << pos;
    EXPECT_EQ(colorPaleta(0), QColor(0, 0, 0));
    EXPECT_EQ(colorPaleta(7), QColor(192, 192, 192));
    EXPECT_EQ(colorPaleta(15), QColor(255, 255, 255));
    EXPECT_EQ(QString::fromLatin1(kPaleta[15].nombre), QStringLiteral("Blanco Brillante"));
    EXPECT_DOUBLE_EQ(567 / kTwipsPorMm, 10.0);
    // "Arial" of the layouts and card pages resolves to a face with Arial's metrics.
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    EXPECT_TRUE(arial == QLatin1String("Arial") || arial == QLatin1String("Liberation Sans")) << qPrintable(arial);
}

// The nine steps stand where the first-activation list has them: after
// CreaCampoPaisDirecciones the QSL and address kinds, after
// CreaCampoLinea7Etiqueta the several-QSO kind.
TEST(TablasEtiquetas, PuestoEnLaListaDeArranque)
{
    QStringList nombres;
    for (const shell::PasoEsquema &p : shell::pasosPrimeraActivacion())
        nombres << p.nombre;
    const auto tras = [&](const QString &anterior, const QStringList &tablasSeguidas) {
        const qsizetype i = nombres.indexOf(anterior);
        ASSERT_GE(i, 0) << qPrintable(anterior);
        for (int k = 0; k < tablasSeguidas.size(); ++k)
            EXPECT_EQ(nombres.value(i + 1 + k), QStringLiteral("CreaTabla") + tablasSeguidas[k]);
    };
    tras(QStringLiteral("CreaCampoPaisDirecciones"), nueveTablas().mid(0, 6));
    tras(QStringLiteral("CreaCampoLinea7Etiqueta"), nueveTablas().mid(6, 3));
}
