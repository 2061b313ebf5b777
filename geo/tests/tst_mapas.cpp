// The map look-ups over a fixture `Mapas` table, the map inputs, and the
// geometry of the general and detail maps.

#include "geo/BusquedaMapas.h"
#include "geo/DatosMapa.h"
#include "geo/GeometriaDetalle.h"
#include "geo/GeometriaMapa.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace geo;

// Degrees to seconds of arc, the unit of the map limits and points. The largest longitude is 180 x
// 3600 = 648000, so 700000 can mark a missing point without clashing with a real one. Whole
// seconds up to there are exact in a float.
constexpr float g(double grados) { return float(grados * 3600); }

// A map database built from the shipped schema with the given rows.
struct FilaMapa {
    const char *pais;
    double oeste, este, norte, sur;   // degrees
    QByteArray imagen = {};
    int numero = 0;
    // In the order of the INSERT below: above, below, right, left.
    std::array<int, 4> vecinos = {};
};

// Returns the path it was given, so that a member or a constant can be initialised with the call.
QString creaBase(const QString &ruta, const std::vector<FilaMapa> &filas)
{
    QFile sql(pruebas::fuentes() + QStringLiteral("/data/plantillas/Mapas.sql"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(sql.open(QIODevice::ReadOnly));
    db::Database d = db::Database::create(ruta);
    d.executeScript(QString::fromUtf8(sql.readAll()));
    // The rows are stored in the order given, and the look-ups for the first match and for equal
    // widths depend on it. An empty picture is stored as NULL.
    for (const FilaMapa &f : filas)
        d.execute(QStringLiteral("INSERT INTO Mapas (Pais, LgX1, LgX2, LtY1, LtY2, DatosMapa, NumeroMapa, Superior, "
                                 "Inferior, Derecha, Izquierda) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromUtf8(f.pais), g(f.oeste), g(f.este), g(f.norte), g(f.sur),
                   f.imagen.isEmpty() ? QVariant() : QVariant(f.imagen), f.numero, f.vecinos[0], f.vecinos[1],
                   f.vecinos[2], f.vecinos[3]});
    return ruta;
}

class Mapas : public ::testing::Test {
protected:
    // Must stay declared before base: members are initialised in order of declaration, and base is
    // created inside this folder.
    QTemporaryDir dir;
    QString base = creaBase(dir.filePath(QStringLiteral("Mapas.Mdb")),
                            {
                                {"MundoE", -180, 180, 90, -90},
                                {"EuropaE", -25, 45, 72, 34},
                                {"EuropaD", -24, 44, 71, 35},
                                {"AfricaE", -26, 60, 38, -36},   // not a chosen name: World
                                {"España", -10, 5, 44.5, 35},
                                {"EspañaD", -9.9, 4.9, 44.4, 35.1},
                                {"Canarias", -18.5, -13, 29.5, 27.5},
                                {"UsaD", -125, -67, 49, 25},
                                {"NorteAD", -125, -67, 60, 10},   // as wide as UsaD, stored after it
                            });
};

TEST_F(Mapas, ElGrupoEsElMasEstrechoQueContieneLosDosPuntos)
{
    struct Caso {
        const char *que;
        double lg1, lt1, lg2, lt2;
        int tipo;
    };
    // In degrees, so that g() brings it back to 700000, the mark for no second point.
    const double sin = 700000.0 / 3600;
    // Madrid lies in the world, Europe and Spain rows, and EspañaD, 14.8 degrees wide, is the
    // narrowest. Adding Paris at 48.85 N rules out Spain, whose north edge is 44.5. A second point
    // with just one value of 700000 still counts as a point, and no map holds it. UsaD and NorteAD
    // are both 58 degrees wide, so the earlier row wins. In the last case -35999.5 is cut to
    // -35999, just inside the edge at -36000; rounding down would put it on the edge, which counts
    // as outside.
    const Caso casos[] = {
        {"solo el propio: el más estrecho", -3.7, 40.4, sin, sin, kMapaEspana},
        {"el otro en Europa fuera de España", -3.7, 40.4, 2.35, 48.85, kMapaEuropa},
        {"el otro lejos: el mundo", -3.7, 40.4, -74, 40.7, kMapaMundo},
        {"uno solo de los valores del otro es 700000", -3.7, 40.4, -3.7, sin, kMapaMundo},
        {"Canarias tiene su mapa", -15.4, 28.1, sin, sin, kMapaCanarias},
        {"África no es un nombre elegible", 10, 0, sin, sin, kMapaMundo},
        {"igual anchura: el primero de la consulta", -100, 40, sin, sin, kMapaUsa},
        {"en el borde oeste exacto no está dentro", -10, 40, sin, sin, kMapaEuropa},
        {"la fracción se corta hacia cero", -10 + 0.5 / 3600, 40, sin, sin, kMapaEspana},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ObtieneGrupoMapa(base, g(c.lg1), g(c.lt1), g(c.lg2), g(c.lt2)), c.tipo) << c.que;
    // A missing database falls back to the world map and does not raise an error.
    EXPECT_EQ(ObtieneGrupoMapa(dir.filePath(QStringLiteral("NoEsta.Mdb")), g(-3.7), g(40.4), 700000, 700000),
              kMapaMundo);
}

TEST_F(Mapas, ElPaisDeUnPuntoEsLaPrimeraFilaQueLoContiene)
{
    QString mapa = QStringLiteral("antes");
    ASSERT_TRUE(ObtienePaisMapa(base, mapa, g(-3.7), g(40.4)));
    EXPECT_EQ(mapa, QStringLiteral("MundoE"));   // the first row, not the narrowest
    mapa = QStringLiteral("antes");
    // Even the world row cannot contain 700000. On failure the name passed in keeps its old value,
    // unlike LeerMapaNumero, which empties it.
    EXPECT_FALSE(ObtienePaisMapa(base, mapa, 700000, 700000));
    EXPECT_EQ(mapa, QStringLiteral("antes"));
    EXPECT_FALSE(ObtienePaisMapa(dir.filePath(QStringLiteral("NoEsta.Mdb")), mapa, 0, 0));
    EXPECT_EQ(mapa, QStringLiteral("antes"));
}

TEST(TrozosMapa, TrozosDe30000YElResto)
{
    using T = std::vector<std::pair<qint64, int>>;
    // Each pair is an offset and a length. An exact multiple of 30000 must not end with an empty
    // piece; one byte more adds a piece of length 1.
    EXPECT_EQ(TrozosMapa(60000), (T{{0, 30000}, {30000, 30000}}));
    EXPECT_EQ(TrozosMapa(60001), (T{{0, 30000}, {30000, 30000}, {60000, 1}}));
    EXPECT_EQ(TrozosMapa(29999), (T{{0, 29999}}));
    EXPECT_TRUE(TrozosMapa(0).empty());
}

TEST(CargaMapa, EscribeLaImagenIntactaYSoloElDetalleDaVecinos)
{
    QTemporaryDir dir;
    // 60001 bytes need three pieces, the last of a single byte. The pattern repeats every 251
    // bytes, and 30000 is not a multiple of 251, so pieces swapped or read twice would change the
    // result.
    QByteArray imagen(60001, Qt::Uninitialized);
    for (int i = 0; i < imagen.size(); ++i)
        imagen[i] = char(i * 7 % 251);
    // This row does carry a number and neighbours, so the 5s that survive below show that the
    // general map ignores them, not that they were absent.
    const QString general = creaBase(dir.filePath(QStringLiteral("Mapas.Mdb")), {{"Plazas", -5.6, -2.6, 36.2, 35, imagen, 9, {1, 2, 3, 4}}});
    const QString detalle = creaBase(dir.filePath(QStringLiteral("GeoMapas.Mdb")),
                                     {{"IM75", -6, -4, 36, 35, imagen, 46, {43, 0, 47, 0}}});
    const QString fichero = dir.filePath(QStringLiteral("Mapa.bmp"));
    {
        QFile viejo(fichero);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        // Longer than the picture: if the old file were not cut, 29999 bytes of x would remain
        // after the 60001 new ones. The inner block closes the file before the load writes to it.
        viejo.write(QByteArray(90000, 'x'));
    }
    MapaCargado m;
    m.NumeroMapaDetalle = 5;
    m.MapasVecinos = {5, 5, 5, 5};
    QString error;
    ASSERT_TRUE(CargaMapa(general, QStringLiteral("Plazas"), fichero, m, error)) << qPrintable(error);
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), imagen);
    // Closed before the next load writes to the same path.
    f.close();
    EXPECT_FLOAT_EQ(m.limites.LgX1, g(-5.6));
    EXPECT_FLOAT_EQ(m.limites.LtY2, g(35));
    EXPECT_EQ(m.NumeroMapaDetalle, 5);
    EXPECT_EQ(m.MapasVecinos, (std::array<qint16, 4>{5, 5, 5, 5}));

    // The same structure is reused, and now the row's values replace the 5s: map 43 above and 47
    // to the right.
    ASSERT_TRUE(CargaMapa(detalle, QStringLiteral("IM75"), fichero, m, error));
    EXPECT_EQ(m.NumeroMapaDetalle, 46);
    EXPECT_EQ(m.MapasVecinos, (std::array<qint16, 4>{43, 0, 47, 0}));
    QString nombre = QStringLiteral("x");
    EXPECT_TRUE(LeerMapaNumero(detalle, nombre, 46));
    EXPECT_EQ(nombre, QStringLiteral("IM75"));
    EXPECT_FALSE(LeerMapaNumero(detalle, nombre, 7));
    EXPECT_TRUE(nombre.isEmpty());

    // A missing row, a row without picture and a missing database are told.
    EXPECT_FALSE(CargaMapa(general, QStringLiteral("España"), fichero, m, error));
    EXPECT_TRUE(error.contains(QStringLiteral("España")));
    EXPECT_FALSE(CargaMapa(dir.filePath(QStringLiteral("NoEsta.Mdb")), QStringLiteral("Plazas"), fichero, m, error));
    EXPECT_TRUE(error.contains(QStringLiteral("NoEsta.Mdb")));
}

TEST(GeometriaMapa, CorreccionesDelMapaDeEspana)
{
    struct Caso {
        const char *que;
        void (*f)(float &);
        float entrada, salida;
    };
    // The Corrige functions named for the position go from true to drawn coordinates, the other
    // two from drawn to true. In longitude they undo one another here: -12600 + 240 = -12360, and
    // back. In latitude they do not: 40° N loses 660 seconds and becomes 39°49', but 39°49' gains
    // just 480 and becomes 39°57'. At exactly 8° W the shift is 600, one second further west it is
    // 300.
    const Caso casos[] = {
        {"3°30' O del mapa es 3°26' O", CorrigeLongitud, -g(3.5), -g(3.5) + 240},
        {"3°26' O verdadera se pone en 3°30' O", CorrigePosicionLg, -(g(3) + 26 * 60), -(g(3) + 30 * 60)},
        {"2°30' E verdadera se pone en 2°32' E", CorrigePosicionLg, g(2.5), g(2.5) + 120},
        {"2°32' E del mapa es 2°30' E", CorrigeLongitud, g(2.5) + 120, g(2.5)},
        {"8° O exactos abren la banda de 600", CorrigeLongitud, -g(8), -g(8) + 600},
        {"más al oeste de 8° O", CorrigeLongitud, -g(8) - 1, -g(8) - 1 + 300},
        {"40° N del mapa son 39°49' N", CorrigeLatitud, g(40), g(40) - 660},
        {"39°49' N verdadera se pone en 39°57' N", CorrigePosicionLt, g(39) + 49 * 60, g(39) + 57 * 60},
        {"fuera de las bandas", CorrigeLatitud, g(28), g(28)},
    };
    for (const Caso &c : casos) {
        // The functions change their argument in place, so they work on a copy of the table's
        // value.
        float v = c.entrada;
        c.f(v);
        EXPECT_FLOAT_EQ(v, c.salida) << c.que;
    }
}

TEST(GeometriaMapa, PunteroYPosicionSobreLaImagen)
{
    // West, east, north and south limits, then two scales that CalculaEscalaMapa replaces, then
    // the map type.
    EstadoMapa m{g(-10), g(5), g(44.5), g(35), 1, 1, kMapaEspana};
    CalculaEscalaMapa(m, 600, 480);
    float lg = 0, lt = 0;
    // With the type of Europe the top-left pixel must give the west and north limits unchanged.
    m.TipoMapa = kMapaEuropa;
    PunteroACoordenadas(m, 0, 0, lg, lt);
    EXPECT_FLOAT_EQ(lg, g(-10));
    EXPECT_FLOAT_EQ(lt, g(44.5));

    // Crossing the 180th meridian: 110° E to 170° W is 80 degrees.
    EstadoMapa o{g(110), g(-170), g(10), g(-50), 1, 1, kMapaOceania};
    CalculaEscalaMapa(o, 800, 600);
    // The scale is seconds per pixel: 288000 / 800 = 360. Pixel 600 is then 60 degrees east of
    // 110° E, and pixel 800 reaches 190, which must come back as 170° W.
    EXPECT_FLOAT_EQ(o.EscalaLongitud, g(80) / 800);
    PunteroACoordenadas(o, 600, 0, lg, lt);
    EXPECT_NEAR(lg, g(170), 1);
    PunteroACoordenadas(o, 800, 0, lg, lt);
    EXPECT_NEAR(lg, -g(170), 1);
    float x = 0, y = 0;
    // 175° W counts as 185° E, 75 degrees from the west edge: 270000 / 360 = 750.
    CoordenadasAPosicion(o, -g(175), g(0), x, y);
    EXPECT_NEAR(x, 750, 0.01);

    // A station beyond the east edge is placed beyond the picture, not folded
    // back onto it.
    EstadoMapa estrecho{g(-1), g(1), g(1), g(-1), 1, 1, kMapaCanarias};
    // Two degrees over 14400 pixels make half a second per pixel, so 179° E, 180 degrees from the
    // west edge, lands near pixel 1296000.
    CalculaEscalaMapa(estrecho, 7200 * 2, 7200 * 2);
    CoordenadasAPosicion(estrecho, g(179), 0, x, y);
    EXPECT_GT(x, 7200 * 2);
    // West of the picture: far beyond its east edge too.
    CoordenadasAPosicion(estrecho, g(-2), 0, x, y);
    EXPECT_GT(x, 7200 * 2);
}

TEST(GeometriaMapa, TextoDeCoordenadas)
{
    EXPECT_EQ(TextoLongitud(-(g(3) + 42 * 60 + 2.6f)), QStringLiteral("3º 42' 3'' O"));
    EXPECT_EQ(TextoLatitud(g(40.5)), QStringLiteral("40º 30' 0'' N"));
    EXPECT_EQ(TextoLongitud(0), QStringLiteral("0º 0' 0'' E"));
    EXPECT_EQ(TextoLatitud(0), QStringLiteral("0º 0' 0'' N"));
    // The letter comes from the sign before rounding, so -0.4 shows zero seconds but still west.
    EXPECT_EQ(TextoLongitud(-0.4f), QStringLiteral("0º 0' 0'' O"));
    // Rounding comes before the split into degrees, minutes and seconds; otherwise 3599.6 would
    // show as 59' 60''.
    EXPECT_EQ(TextoLatitud(3600 - 0.4f), QStringLiteral("1º 0' 0'' N"));
    EXPECT_EQ(TextoLongitud(1800.5f), QStringLiteral("0º 30' 0'' E"));   // half to even
    EXPECT_EQ(TextoLongitud(1801.5f), QStringLiteral("0º 30' 2'' E"));
    EXPECT_EQ(TextoLatitud(-g(33.5)), QStringLiteral("33º 30' 0'' S"));
}

TEST(PreparaDatosMapa, CadaVentanaDaSusEntradas)
{
    // One window description is changed step by step, so every block inherits the state left by
    // those above it. The sources hold different values, and the result therefore tells which one
    // was read.
    VentanaMapa v;
    // A decimal comma and a decimal point must both be understood.
    v.latitud = QStringLiteral("40,4");
    v.longitud = QStringLiteral("-3.7");
    v.fichaIndicativo = QStringLiteral("EA4FICHA");
    v.fichaLocator = QStringLiteral("IN80DK");
    v.fichaProvincia = QStringLiteral("MADRID");
    v.entradaIndicativo = QStringLiteral("EA4ENTRA");
    v.entradaProvincia = QStringLiteral("TOLEDO");
    v.entradaLocator = QStringLiteral("IN70XE");
    v.filaIndicativo = QStringLiteral("EA7FILA");
    v.filaProvincia = QStringLiteral("SEVILLA");
    v.filaLocator = QStringLiteral("IM77AA");

    // The log book browsing an empty list: only the common inputs.
    v.nombre = QStringLiteral("FLibroG");
    EntradasMapa e = PreparaDatosMapa(v, QStringLiteral("EA4YO"));
    EXPECT_NEAR(e.MapaLatitudPais, g(40.4), 1);
    EXPECT_NEAR(e.MapaLongitudPais, -g(3.7), 1);
    EXPECT_EQ(e.MapaIndicativo, QStringLiteral("EA4FICHA"));
    EXPECT_EQ(e.MapaMiIndicativo, QStringLiteral("EA4YO"));
    EXPECT_EQ(e.MapaLocatorFicha, QStringLiteral("IN80DK"));
    EXPECT_EQ(e.MapaProvinciaFicha, QStringLiteral("MADRID"));
    EXPECT_TRUE(e.MapaLocatorEstacion.isEmpty());
    EXPECT_TRUE(e.MapaProvincia.isEmpty());

    // Browsing a list: the row, and the locator of the row's record; the
    // entry box (a query's criteria, another row's values) is not read.
    v.totalRegistros = 3;
    e = PreparaDatosMapa(v, {});
    EXPECT_EQ(e.MapaIndicativo, QStringLiteral("EA7FILA"));
    EXPECT_EQ(e.MapaProvincia, QStringLiteral("SEVILLA"));
    // The row's own locator, IM77AA, is set but not used for the log book; the locator has to come
    // from registroLocator.
    EXPECT_TRUE(e.MapaLocatorEstacion.isEmpty());
    v.registroLocator = QStringLiteral("JN11CJ");
    EXPECT_EQ(PreparaDatosMapa(v, {}).MapaLocatorEstacion, QStringLiteral("JN11CJ"));

    // Entering a QSO: the entry boxes.
    v.modoOperacion = QStringLiteral("ALTA");
    e = PreparaDatosMapa(v, {});
    EXPECT_EQ(e.MapaIndicativo, QStringLiteral("EA4ENTRA"));
    EXPECT_EQ(e.MapaProvincia, QStringLiteral("TOLEDO"));

    // The nets window's entry: the entry call wins over the row's.
    v.nombre = QStringLiteral("FQsos");
    // Still in ALTA. With the entry call empty the row's call fills in, while the locator keeps
    // coming from the entry box.
    v.entradaIndicativo.clear();
    e = PreparaDatosMapa(v, {});
    EXPECT_EQ(e.MapaIndicativo, QStringLiteral("EA7FILA"));
    EXPECT_EQ(e.MapaLocatorEstacion, QStringLiteral("IN70XE"));

    // Stations guide: the row's call and locator, whatever the state.
    v.nombre = QStringLiteral("FEstaciones");
    // ALTA and both provinces are still set, yet this window must leave the province empty.
    e = PreparaDatosMapa(v, {});
    EXPECT_EQ(e.MapaLocatorEstacion, QStringLiteral("IM77AA"));
    EXPECT_TRUE(e.MapaProvincia.isEmpty());

    // A contest log takes the row's locator only with the contest's option.
    v.nombre = QStringLiteral("FLogConcurso3");
    e = PreparaDatosMapa(v, {});
    EXPECT_TRUE(e.MapaLocatorEstacion.isEmpty());
    EXPECT_EQ(e.MapaProvincia, QStringLiteral("SEVILLA"));
    v.concursoConLocator = true;
    EXPECT_EQ(PreparaDatosMapa(v, {}).MapaLocatorEstacion, QStringLiteral("IM77AA"));

    // Empty country boxes: no position.
    v.latitud.clear();
    // An empty box must give the no-point mark and not 0, which would be a real place on the
    // equator.
    EXPECT_EQ(PreparaDatosMapa(v, {}).MapaLatitudPais, 700000.0f);
}

TEST(GeometriaDetalle, EsquinaCentradoYDesplazamiento)
{
    float lg = 0, lt = 0;
    // The result is the north-west corner of the sub-square, not its centre. IN80 starts at 4° W,
    // 40° N; D is three steps of 300 seconds east, K ten steps of 150 north, and one more step
    // reaches the top edge.
    LocatorACoordenadasDetalle(QStringLiteral("IN80DK"), lg, lt);
    EXPECT_FLOAT_EQ(lg, -g(4) + 3 * 300);        // west edge of the sub-square
    EXPECT_FLOAT_EQ(lt, g(40) + 10 * 150 + 150);  // its north edge

    // The four limits, two scales to be calculated, the tile of 1080 x 720 pixels and the view of
    // 800 x 530. Here a scale is pixels per second, the inverse of EstadoMapa: 1080 / 7200 = 0.15,
    // so a sub-square of 300 seconds is 45 pixels wide.
    VistaDetalle v{g(-4), g(-2), g(41), g(40), 1, 1, 1080, 720, 800, 530};
    CalculaEscalaDetalle(v);
    EXPECT_FLOAT_EQ(v.anchoSubcuadro(), 45);
    EXPECT_FLOAT_EQ(v.altoSubcuadro(), 30);
    // The origin is the tile pixel at the view's top-left corner: 540 - 400 = 140 and 360 - 265 =
    // 95.
    CentraVistaDetalle(v, qint32(g(-3)), qint32(g(40.5)));   // the centre of the tile
    EXPECT_EQ(v.origenX, 140);
    EXPECT_EQ(v.origenY, 95);
    // Centring would ask for an origin near 674 across and a negative one down; both are held
    // within the tile, between 0 and tile size minus view size.
    CentraVistaDetalle(v, qint32(g(-2.01)), qint32(g(40.99)));   // near the north-east corner
    EXPECT_EQ(v.origenX, 1080 - 800);
    EXPECT_EQ(v.origenY, 0);
    CentraVistaDetalle(v, 700000, 700000);   // no point: the top-left corner
    EXPECT_EQ(v.origenX, 0);
    EXPECT_EQ(v.origenY, 0);
    // The origin moves against the pointer: 0 + 300 is held at 280, and 0 + 50 stays 50.
    DesplazaVistaDetalle(v, -300, -50);   // pointer left and up: the map moves right
    EXPECT_EQ(v.origenX, 280);
    EXPECT_EQ(v.origenY, 50);
    DesplazaVistaDetalle(v, 1000, 1000);
    EXPECT_EQ(v.origenX, 0);
    EXPECT_EQ(v.origenY, 0);

    // A view larger than the tile keeps origin 0 both ways.
    VistaDetalle grande = v;
    // Tile minus view is now 1080 - 2000 = -920, so the upper limit is negative and the origin
    // must still end at 0.
    grande.anchoVista = 2000;
    grande.altoVista = 1000;
    CentraVistaDetalle(grande, qint32(g(-2.01)), qint32(g(40.01)));
    EXPECT_EQ(grande.origenX, 0);
    EXPECT_EQ(grande.origenY, 0);
    DesplazaVistaDetalle(grande, -50, -50);
    EXPECT_EQ(grande.origenX, 0);
    EXPECT_EQ(grande.origenY, 0);

    // The probes lie just beyond the edges, at the view's centre line.
    v.origenX = 100;
    v.origenY = 60;
    // The right probe lies 180 seconds past the east edge. Its latitude is the view's middle row,
    // 60 + 530 / 2 = 325 pixels down, or 1625 seconds at 0.2 pixels per second. The lower probe
    // uses column 100 + 400 and lies 60 seconds past the south edge.
    PuntoSonda(v, Vecino::Derecha, lg, lt);
    EXPECT_FLOAT_EQ(lg, g(-2) + 180);
    EXPECT_NEAR(lt, g(41) - (60 + 265) / v.EscalaY, 0.01);
    PuntoSonda(v, Vecino::Inferior, lg, lt);
    EXPECT_NEAR(lg, g(-4) + (100 + 400) / v.EscalaX, 0.01);
    EXPECT_FLOAT_EQ(lt, g(40) - 60);

    // The mark under a click covers the sub-square under it.
    v.origenX = v.origenY = 0;
    // With the origin at 0 the click is tile pixel 145, 395. 145 / 45 gives column 3, D; rows
    // count from the bottom, (720 - 395) / 30 gives row 10, K. The mark starts at the sub-square's
    // corner, 135, 390, and not at the click.
    const MarcaSubcuadro m = MarcaEn(v, 3 * 45 + 10, 720 - 11 * 30 + 5);
    EXPECT_EQ(m.locator, QStringLiteral("IN80DK"));
    EXPECT_NEAR(m.izquierda, 135, 0.01);
    EXPECT_NEAR(m.arriba, 720 - 11 * 30, 0.01);
}

} // namespace
