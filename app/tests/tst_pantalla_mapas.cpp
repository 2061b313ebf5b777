// The detail map window on a real screen, reached as the operator reaches
// it: the log book's Mapas, then the own station's detail on the tiles the
// build draws. The hover help of its arrow keys shows whole.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/Detalle.h"
#include "geo/GeoMapas.h"
#include "logbook/FLibroG.h"
#include "qso/ControlesRegistro.h"

#include <QLabel>
#include <QPushButton>

namespace {

using compuesto::ventanaVisible;
using pantalla::VentanasEnPantalla;

} // namespace

// Over each arrow key the help "Pulsar para obtener la continuación del
// mapa por la Izquierda, Arriba, Abajo o Derecha" shows, every word of it
// inside its box and the box inside the map; over Salir it goes.
TEST_F(VentanasEnPantalla, LaAyudaDeLasFlechasDelMapaDeDetalleSeLeeEntera)
{
    arranca();
    sesion.unidades.HayMapas = true;
    sesion.unidades.RutaMapas = QStringLiteral(KZ40_KZMAPAS);
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    libro->controles().mapas->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ventanaVisible<geo::GeoMapas>() != nullptr; }, 5000));
    geo::GeoMapas *mapas = ventanaVisible<geo::GeoMapas>();
    pruebas::esperaVentanaQuieta(mapas);
    mapas->findChild<QPushButton *>(QStringLiteral("DetalleBase"))->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ventanaVisible<geo::Detalle>() != nullptr; }, 5000));
    geo::Detalle *d = ventanaVisible<geo::Detalle>();
    ASSERT_TRUE(QTest::qWaitFor([d] { return d->cargas() == 1; }, 5000));
    pruebas::esperaVentanaQuieta(d);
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
