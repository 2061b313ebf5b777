// The QSL card pages: the own station's text on both pages and the layout
// of the user card from QslUser.

#include "labelstore/ComposicionQsl.h"
#include "labelstore/TextoEstacionQsl.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

struct Estacion {
    QString waz = QStringLiteral("14"), itu = QStringLiteral("37"), pais = QStringLiteral("España"),
            dxcc = QStringLiteral("EA"), operador = QStringLiteral("Juan"), direccion = QStringLiteral("Mayor 1"),
            poblacion = QStringLiteral("Alcalá"), codigoPostal = QStringLiteral("28801"),
            provincia = QStringLiteral("Madrid"), codigoMunicipio = QStringLiteral("28005"), apartado;
};

struct Libro {
    pruebas::CarpetaDatos carpeta;
    db::Database base = db::Database::open(carpeta.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("L.Mdb")));

    void anade(const QString &tabla, const QString &indicativo, const Estacion &e)
    {
        base.execute(QStringLiteral("INSERT INTO %1 (Indicativo, Waz, Itu, Pais, Dxcc, Operador, Direccion, Poblacion, "
                                    "Codigo_Postal, Provincia, CodigoMunicipio, P_O_Box) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(tabla),
                     {indicativo, e.waz, e.itu, e.pais, e.dxcc, e.operador, e.direccion, e.poblacion, e.codigoPostal,
                      e.provincia, e.codigoMunicipio, e.apartado});
    }
};

QString texto(const PaginaQsl &p, const char *nombre) { return p.rotulo(QString::fromLatin1(nombre)).texto; }

} // namespace

TEST(TextoEstacionQsl, LineaDePoblacionBanderaYApartado)
{
    struct Caso {
        const char *nombre;
        Estacion e;
        QString poblacion;      // place line on both pages
        QString direccion;      // FQsl
        bool bandera;
    };
    Estacion base;
    const auto con = [&](auto cambia) { Estacion e = base; cambia(e); return e; };
    const Caso casos[] = {
        {"completa", base, "28801-Alcalá (Madrid)", "C/ Mayor 1", true},
        {"sin código postal", con([](Estacion &e) { e.codigoPostal.clear(); }), "-Alcalá (Madrid)", "C/ Mayor 1", true},
        {"capital", con([](Estacion &e) { e.poblacion = QStringLiteral("Madrid"); }), "28801-Madrid", "C/ Mayor 1", true},
        {"capital en otra caja", con([](Estacion &e) { e.poblacion = QStringLiteral("MADRID"); }),
         "28801-MADRID (Madrid)", "C/ Mayor 1", true},
        {"sin provincia", con([](Estacion &e) { e.provincia.clear(); }), "28801-Alcalá ()", "C/ Mayor 1", true},
        {"sin población", con([](Estacion &e) { e.poblacion.clear(); }), "28801 (Madrid)", "C/ Mayor 1", true},
        {"nada", con([](Estacion &e) { e.poblacion.clear(); e.provincia.clear(); e.codigoPostal.clear(); }), "",
         "C/ Mayor 1", true},
        {"apartado sin calle", con([](Estacion &e) { e.direccion.clear(); e.apartado = QStringLiteral("123"); }),
         "28801-Alcalá (Madrid)", "-P.Box.: 123", true},
        {"calle y apartado", con([](Estacion &e) { e.apartado = QStringLiteral("9"); }), "28801-Alcalá (Madrid)",
         "C/ Mayor 1-P.Box.: 9", true},
        {"EA sin país", con([](Estacion &e) { e.pais.clear(); }), "28801-Alcalá (Madrid)", "C/ Mayor 1", false},
        {"ea", con([](Estacion &e) { e.dxcc = QStringLiteral("ea"); }), "28801-Alcalá (Madrid)", "C/ Mayor 1", false},
        {"EA con blanco", con([](Estacion &e) { e.dxcc = QStringLiteral("EA "); }), "28801-Alcalá (Madrid)",
         "C/ Mayor 1", false},
    };
    for (const Caso &c : casos) {
        Libro l;
        l.anade(QStringLiteral("EstacionBase"), QStringLiteral("EA4ZZ"), c.e);
        PaginasQsl p;
        QString resultado = QStringLiteral("antes");
        ASSERT_TRUE(CargaQslEstacionBase(l.base, p, l.carpeta.ruta(), &resultado)) << c.nombre;
        EXPECT_EQ(texto(p.fqsl, "Poblacion"), c.poblacion) << c.nombre;
        EXPECT_EQ(texto(p.impQsl, "CodigoPostal"), c.poblacion) << c.nombre;
        EXPECT_EQ(texto(p.fqsl, "Direccion"), c.direccion) << c.nombre;
        EXPECT_EQ(texto(p.impQsl, "Direccion"), c.e.direccion) << c.nombre;
        EXPECT_EQ(texto(p.impQsl, "PioBox"), c.e.apartado.isEmpty() ? QString() : "P.Box.: " + c.e.apartado) << c.nombre;
        EXPECT_EQ(p.fqsl.banderaVisible, c.bandera) << c.nombre;
        EXPECT_EQ(resultado, c.e.poblacion) << c.nombre;
    }
}

TEST(TextoEstacionQsl, ZonasPaisYMunicipio)
{
    Libro l;
    Estacion e;
    e.waz = QStringLiteral("  ");
    e.itu.clear();
    e.pais = QStringLiteral("Perú y España");
    l.anade(QStringLiteral("EstacionBase"), QStringLiteral("EA4ZZ"), e);
    PaginasQsl p;
    ASSERT_TRUE(CargaQslEstacionBase(l.base, p, l.carpeta.ruta()));
    for (const PaginaQsl *pagina : {&p.fqsl, &p.impQsl}) {
        EXPECT_EQ(texto(*pagina, "Waz"), QStringLiteral("WAZ   "));
        EXPECT_EQ(texto(*pagina, "Itu"), QString());
        EXPECT_EQ(texto(*pagina, "Pais"), QStringLiteral("PERÚ Y ESPAÑA"));
        EXPECT_EQ(texto(*pagina, "Operador"), QStringLiteral("Juan"));
    }
    EXPECT_EQ(texto(p.fqsl, "Dme"), QStringLiteral("28005"));
    EXPECT_EQ(texto(p.impQsl, "Municipio"), QStringLiteral("DME 28005"));
}

// Each card carries its own call's station; a call without a row takes the
// book's; the flag follows the card; the dialog's picture stays.
TEST(TextoEstacionQsl, CadaTarjetaConSuEstacion)
{
    Libro l;
    QTemporaryDir carpeta;
    QImage azul(20, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(QDir(carpeta.path()).filePath(QStringLiteral("Qsl.bmp")), "BMP"));

    PaginasQsl p;
    EXPECT_FALSE(CargaQslEstacionBase(l.base, p, carpeta.path()));   // no own station yet: nothing changes
    EXPECT_EQ(texto(p.fqsl, "Pais"), QStringLiteral("ESPAÑA"));
    EXPECT_TRUE(p.fqsl.fondo.isNull());

    Estacion ea;
    l.anade(QStringLiteral("EstacionBase"), QStringLiteral("EA4ZZ"), ea);
    Estacion ct = ea;
    ct.pais = QStringLiteral("Portugal");
    ct.dxcc = QStringLiteral("CT");
    ct.operador = QStringLiteral("João");
    l.anade(QStringLiteral("IndicativosPropios"), QStringLiteral("CT7/EA4'ZZ"), ct);

    ASSERT_TRUE(CargaQslEstacionBase(l.base, p, carpeta.path()));
    EXPECT_EQ(p.fqsl.fondo.pixelColor(0, 0), QColor(Qt::blue));
    QImage elegida(5, 5, QImage::Format_RGB32);
    elegida.fill(Qt::green);
    p.fqsl.fondo = elegida;   // the picture the print dialog chose

    ASSERT_TRUE(CargaQslIndicativoPropio(l.base, QStringLiteral("ea4zz"), p));
    EXPECT_TRUE(p.fqsl.banderaVisible);
    ASSERT_TRUE(CargaQslIndicativoPropio(l.base, QStringLiteral("ct7/ea4'zz"), p));
    EXPECT_EQ(texto(p.fqsl, "Operador"), QStringLiteral("João"));
    EXPECT_FALSE(p.fqsl.banderaVisible);
    ASSERT_TRUE(CargaQslIndicativoPropio(l.base, QStringLiteral("EA4ZZ/P"), p));
    EXPECT_EQ(texto(p.fqsl, "Operador"), QStringLiteral("Juan"));
    EXPECT_EQ(texto(p.impQsl, "Pais"), QStringLiteral("ESPAÑA"));
    EXPECT_TRUE(p.fqsl.banderaVisible);
    EXPECT_EQ(p.fqsl.fondo.pixelColor(0, 0), QColor(Qt::green));

    // A missing background keeps the picture the page had.
    ASSERT_TRUE(CargaQslEstacionBase(l.base, p, l.carpeta.ruta()));
    EXPECT_EQ(p.fqsl.fondo.pixelColor(0, 0), QColor(Qt::green));
}

TEST(ComposicionQsl, FilasDeQslUser)
{
    PaginaQsl p = paginaFImpQsl();
    p.rotulo(QStringLiteral("Itu")).izquierda = 6000;   // a hidden item keeps its place
    p.rotulo(QStringLiteral("Itu")).arriba = 3500;
    const double alto10 = [] { RotuloQsl r; r.puntos = 10; r.negrita = true; return r.alto(); }();
    const double alto20 = [] { RotuloQsl r; r.puntos = 20; r.negrita = true; return r.alto(); }();
    ComponeQslPantalla(p, 7.5 * 567, 14 * 567,
                       {{QStringLiteral("Locator"), QStringLiteral("SI"), 1000, 3000, 12, 10},
                        {QStringLiteral("Waz"), QStringLiteral("SI"), 500, 3000, 0, 20},
                        {QStringLiteral("Itu"), QStringLiteral("si"), 10, 10, 1, 30},
                        {QStringLiteral("Nota"), QString(), 10, 10, 1, 30},
                        {QStringLiteral("Provincia"), QStringLiteral("SI"), 1, 1, 1, 1},
                        {QStringLiteral("Estacion Base"), QStringLiteral("SI"), 200, 100, 4, 40},
                        {QStringLiteral("Corresponsal"), QStringLiteral("SI"), 700, 800, 2, 12},
                        {QStringLiteral("Corresponsal"), QStringLiteral("NO"), 1, 1, 3, 50},
                        {QStringLiteral("QslManager"), QStringLiteral("SI"), 300, 2000, 5, 18}});
    EXPECT_DOUBLE_EQ(p.alto, 7.5 * 567);
    EXPECT_DOUBLE_EQ(p.ancho, 14 * 567);
    const RotuloQsl &locator = p.rotulo(QStringLiteral("Locator"));
    EXPECT_TRUE(locator.visible);
    EXPECT_EQ(locator.izquierda, 1000);
    EXPECT_EQ(locator.color, QColor(255, 0, 0));
    EXPECT_NEAR(locator.arriba, 3000 - alto10 / 2, 0.01);
    // Same line, bigger font: the top moves up by half the growth.
    EXPECT_NEAR(p.rotulo(QStringLiteral("Waz")).arriba, locator.arriba - (alto20 - alto10) / 2, 0.01);
    EXPECT_FALSE(p.rotulo(QStringLiteral("Itu")).visible);
    EXPECT_FALSE(p.rotulo(QStringLiteral("Nota")).visible);
    EXPECT_EQ(p.rotulo(QStringLiteral("Itu")).puntos, 10.8);   // a hidden item keeps its size
    EXPECT_EQ(p.rotulo(QStringLiteral("Itu")).izquierda, 6000);
    EXPECT_LT(p.rotulo(QStringLiteral("EstacionBase")).arriba, 0);   // not clamped
    const RotuloQsl &indicativo = p.rotulo(QStringLiteral("Indicativo"));
    EXPECT_FALSE(indicativo.visible);
    EXPECT_EQ(indicativo.izquierda, 700);
    EXPECT_EQ(indicativo.puntos, 12);
    EXPECT_TRUE(p.rotulo(QStringLiteral("QslManager")).visible);
    EXPECT_EQ(rotuloDeCampo(QStringLiteral("dir. postal")), QString());
    EXPECT_EQ(rotuloDeCampo(QStringLiteral("Dir. Postal")), QStringLiteral("CodigoPostal"));

    // Painted: the shown items leave ink, a hidden one none.
    QImage img(int(p.ancho / 10), int(p.alto / 10), QImage::Format_RGB32);
    QPainter painter(&img);
    p.rotulo(QStringLiteral("Locator")).texto = QStringLiteral("IN80");
    pintaPaginaQsl(painter, p, 0.1);
    painter.end();
    const auto tinta = [&](const RotuloQsl &r) {
        int n = 0;
        for (int y = std::max(0, int(r.arriba / 10)); y < std::min(img.height(), int((r.arriba + r.alto()) / 10)); ++y)
            for (int x = int(r.izquierda / 10); x < std::min(img.width(), int((r.izquierda + r.ancho()) / 10) + 1); ++x)
                n += qGray(img.pixel(x, y)) < 200;
        return n;
    };
    EXPECT_GT(tinta(p.rotulo(QStringLiteral("Locator"))), 0);
    EXPECT_EQ(tinta(p.rotulo(QStringLiteral("Itu"))), 0);
}

TEST(ComposicionQsl, LeeLaTarjetaDelLibro)
{
    Libro l;
    double alto = 0, ancho = 0;
    ASSERT_TRUE(leeTamanoQsl(l.base, alto, ancho));
    EXPECT_GT(alto, 0);
    EXPECT_GT(ancho, alto);
    const std::vector<FilaQslUser> filas = leeQslUser(l.base);
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.back().campo, QStringLiteral("Nota"));
    EXPECT_EQ(filas.back().imprimir, QStringLiteral("SI"));
}

// A card's text from a row stored with control bytes and a colour sequence:
// the card shows what a reader sees of it, nothing of the sequences.
TEST(ComposicionQsl, SinBytesDeControl)
{
    PaginaQsl p = paginaFImpQsl();
    RotuloQsl &r = p.rotulo(QStringLiteral("Locator"));
    r.visible = true;
    r.izquierda = 500;
    r.arriba = 500;
    const auto tinta = [&](const QString &texto) {
        r.texto = texto;
        QImage img(int(p.ancho / 10), int(p.alto / 10), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        pintaPaginaQsl(painter, p, 0.1);
        painter.end();
        int n = 0;
        for (int y = int(r.arriba / 10); y < std::min(img.height(), int((r.arriba + r.alto()) / 10)); ++y)
            for (int x = int(r.izquierda / 10); x < std::min(img.width(), int((r.izquierda + r.ancho()) / 10) + 1); ++x)
                n += qGray(img.pixel(x, y)) < 200;
        return n;
    };
    EXPECT_EQ(tinta(QStringLiteral("\x1b[1;31m\x01\x07\x1b[0m")), 0);
    EXPECT_EQ(tinta(QStringLiteral("\x1b[1mIN80\x1b[0m\x07")), tinta(QStringLiteral("IN80")));
    EXPECT_GT(tinta(QStringLiteral("IN80")), 0);
}
