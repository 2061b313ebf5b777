// The detail map window on a real screen, reached as the operator reaches
// it: the log book's Mapas, then the own station's detail on the tiles the
// build draws. The hover help of its arrow keys shows whole. The general
// maps window's hints follow the pointer.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/Detalle.h"
#include "geo/GeoMapas.h"
#include "logbook/FLibroG.h"
#include "qso/ControlesRegistro.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using compuesto::ventanaVisible;
using pantalla::VentanasEnPantalla;

// The own station's detail map, opened as the operator opens it: the log
// book's Mapas, then "DetalleBase" on the tiles the build draws; shown,
// loaded once and framed. Null when a window did not show.
class MapaDeDetalle : public VentanasEnPantalla {
protected:
    geo::Detalle *abreDetalle()
    {
        arranca();
        sesion.unidades.HayMapas = true;
        sesion.unidades.RutaMapas = QStringLiteral(KZ40_KZMAPAS);
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        if (!libro)
            return nullptr;
        libro->controles().mapas->click();
        if (!QTest::qWaitFor([] { return ventanaVisible<geo::GeoMapas>() != nullptr; }, 5000))
            return nullptr;
        geo::GeoMapas *mapas = ventanaVisible<geo::GeoMapas>();
        pruebas::esperaVentanaQuieta(mapas);
        mapas->findChild<QPushButton *>(QStringLiteral("DetalleBase"))->click();
        if (!QTest::qWaitFor([] { return ventanaVisible<geo::Detalle>() != nullptr; }, 5000))
            return nullptr;
        geo::Detalle *d = ventanaVisible<geo::Detalle>();
        if (!QTest::qWaitFor([d] { return d->cargas() == 1; }, 5000))
            return nullptr;
        pruebas::esperaVentanaQuieta(d);
        return d;
    }
};

} // namespace

// Over each arrow key the help "Pulsar para obtener la continuación del
// mapa por la Izquierda, Arriba, Abajo o Derecha" shows, every word of it
// inside its box and the box inside the map; over Salir it goes.
TEST_F(MapaDeDetalle, LaAyudaDeLasFlechasDelMapaDeDetalleSeLeeEntera)
{
    geo::Detalle *d = abreDetalle();
    ASSERT_NE(d, nullptr);
    auto *ayuda = d->findChild<QLabel *>(QStringLiteral("AyudaBotones"));
    ASSERT_NE(ayuda, nullptr);
    EXPECT_EQ(ayuda->text(), QStringLiteral("Pulsar para obtener la continuación del mapa por la Izquierda, Arriba, "
                                            "Abajo o Derecha"));
    const QString nombre = QStringLiteral("Detalle-ayuda-") + QString::number(QGuiApplication::primaryScreen()->size().width());
    for (const char *flecha : {"Izquierda", "Superior", "Inferior", "Derecha"}) {
        SCOPED_TRACE(flecha);
        auto *b = d->findChild<QPushButton *>(QLatin1String(flecha));
        ASSERT_NE(b, nullptr);
        pantalla::apuntaReal(d->findChild<QPushButton *>(QStringLiteral("Salir")));
        EXPECT_FALSE(ayuda->isVisible());
        pantalla::apuntaReal(b);
        ASSERT_TRUE(ayuda->isVisible());
        EXPECT_EQ(pruebas::textoCabe(ayuda, ayuda->text()), QString());
        EXPECT_TRUE(d->vistaMapa()->rect().contains(ayuda->geometry())) << ayuda->geometry().bottom();
        const QStringList faltas = pantalla::revisa(d, nombre);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
    // Maximised, the help grows with the window's fonts, and still shows whole.
    d->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([d] { return d->isMaximized(); }, 5000));
    pruebas::esperaVentanaQuieta(d);
    pantalla::apuntaReal(d->findChild<QPushButton *>(QStringLiteral("Salir")));
    pantalla::apuntaReal(d->findChild<QPushButton *>(QStringLiteral("Superior")));
    ASSERT_TRUE(ayuda->isVisible());
    EXPECT_GT(ayuda->font().pointSizeF(), 9);
    EXPECT_EQ(pruebas::textoCabe(ayuda, ayuda->text()), QString());
    EXPECT_TRUE(d->vistaMapa()->rect().contains(ayuda->geometry()));
    pruebas::capturaSiSePide(nombre + QStringLiteral("-maximizada"));
    d->close();
}

// The same help over the window's background, over OrigenLg and over Salir:
// it goes.
TEST_F(MapaDeDetalle, LaAyudaDeLasFlechasSeVaFueraDeEllas)
{
    geo::Detalle *d = abreDetalle();
    ASSERT_NE(d, nullptr);
    auto *ayuda = d->findChild<QLabel *>(QStringLiteral("AyudaBotones"));
    ASSERT_NE(ayuda, nullptr);
    // The strip's right end, beside Salir: the window's own ground.
    const QPoint fondo(d->width() - 2, 3);
    ASSERT_EQ(d->childAt(fondo), nullptr);
    struct Caso {
        const char *nombre;
        QWidget *donde;
        QPoint punto;
    };
    const Caso casos[] = {{"fondo", d, fondo},
                          {"OrigenLg", d->findChild<QWidget *>(QStringLiteral("OrigenLg")), QPoint(5, 5)},
                          {"Salir", d->findChild<QWidget *>(QStringLiteral("Salir")), QPoint(5, 5)}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        pantalla::apuntaReal(d->findChild<QPushButton *>(QStringLiteral("Derecha")));
        ASSERT_TRUE(ayuda->isVisible());
        pantalla::apuntaReal(c.donde, c.punto);
        EXPECT_FALSE(ayuda->isVisible());
    }
    d->close();
}

// The general maps window from the log book's Mapas, the pointer moved by
// the operator's hand: over either name option its hint shows and stays;
// from a detail button onto its panel's own ground, and onto the window's
// background, the hint goes.
TEST_F(VentanasEnPantalla, LasPistasDelMapaGeneralSiguenAlPuntero)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    libro->controles().mapas->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ventanaVisible<geo::GeoMapas>() != nullptr; }, 5000));
    geo::GeoMapas *mapas = ventanaVisible<geo::GeoMapas>();
    pruebas::esperaVentanaQuieta(mapas);
    QLabel *pista = mapas->mensaje();
    const auto control = [mapas](const char *nombre) { return mapas->findChild<QWidget *>(QLatin1String(nombre)); };
    const QString nombres = QStringLiteral("Para seleccionar la presentación de nombres de Capitales o de Estados");
    for (const char *opcion : {"SSOption1_0", "SSOption1_1"}) {
        SCOPED_TRACE(opcion);
        pantalla::apuntaReal(control("Salir"));
        ASSERT_FALSE(pista->isVisible());
        pantalla::apuntaReal(control(opcion));
        EXPECT_TRUE(pista->isVisible());
        EXPECT_EQ(pista->text(), nombres);
    }
    struct Caso {
        const char *boton, *destino;
    };
    for (const Caso &c : {Caso{"DetallePunto", "OpcionesEA"}, Caso{"DetalleCeuta", "OtrosMapas"}, Caso{"Coordenadas", nullptr}}) {
        SCOPED_TRACE(c.boton);
        pantalla::apuntaReal(control(c.boton));
        ASSERT_TRUE(pista->isVisible());
        // The panel's corner, clear of its buttons; the window's ground below the panels.
        QWidget *destino = c.destino ? control(c.destino) : mapas;
        const QPoint punto = c.destino ? QPoint(destino->width() - 4, destino->height() - 4)
                                       : QPoint(control("OtrosMapas")->geometry().center().x(),
                                                control("OtrosMapas")->geometry().bottom() + 40);
        ASSERT_EQ(destino->childAt(punto), nullptr);
        pantalla::apuntaReal(destino, punto);
        EXPECT_FALSE(pista->isVisible());
    }
    mapas->close();
}

