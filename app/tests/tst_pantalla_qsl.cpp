// The QSL card layout editor as the operator reaches it on a real screen:
// from the main window's design panel, its preview and its return.

#include "app/tests/VentanasEnPantalla.h"

#include "qsl/FQslUser.h"
#include "qsl/VistaTarjeta.h"

#include <QImage>
#include <QPushButton>
#include <QRadioButton>

namespace {

using pantalla::VentanasEnPantalla;

// Whether the part `caja` (widget pixels) of `imagen` holds ink: a pixel
// that is not the page's white.
bool conTinta(const QImage &imagen, const QRect &caja)
{
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x)
            if (imagen.rect().contains(x, y) && imagen.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// "Diseño TARJETA QSL de usuario" with its accept key: the editor takes the
// keyboard on MODIFICAR, as it does again once its preview has ended. The
// preview shows the stored layout with the correspondent's sample call at
// its place, so the operator sees where each card's worked call goes.
TEST_F(VentanasEnPantalla, ElDisenoDeTarjetaQslVuelveAModificarYSuVistaMuestraElCorresponsal)
{
    arranca();
    int panel = -1;
    const auto &ops = shell::opcionesMenu(shell::GrupoMenu::Utilidades);
    for (int i = 0; i < int(ops.size()); ++i)
        if (ops[size_t(i)].accion == shell::Accion::PanelDiseno)
            panel = i;
    ASSERT_GE(panel, 0);
    menu->procesaMenu(shell::GrupoMenu::Utilidades, panel);
    pruebas::esperaVentanaQuieta(menu.get());
    QRadioButton *tarjeta = nullptr;
    for (QRadioButton *r : menu->findChildren<QRadioButton *>())
        if (r->text() == QStringLiteral("Diseño TARJETA QSL de usuario"))
            tarjeta = r;
    ASSERT_NE(tarjeta, nullptr);
    pantalla::clicCasilla(tarjeta);
    ASSERT_TRUE(tarjeta->isChecked());
    auto *aceptar = menu->findChild<QPushButton *>(QStringLiteral("AceptarDiseño"));
    ASSERT_NE(aceptar, nullptr);
    pantalla::clicReal(aceptar);
    auto *editor = compuesto::ventanaVisible<qsl::FQslUser>();
    ASSERT_NE(editor, nullptr);
    pruebas::esperaVentanaQuieta(editor);
    QPushButton *modificar = editor->boton(QStringLiteral("Modificar"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == modificar; }, 2000)) << "al abrirse";

    bool vista = false, corresponsal = false;
    const bool modal = compuesto::conModal<qsl::VistaTarjeta>(
        editor, [&] { pantalla::clicReal(editor->boton(QStringLiteral("Visualizar"))); },
        [&](qsl::VistaTarjeta *v) {
            vista = true;
            pruebas::esperaVentanaQuieta(v);
            pruebas::capturaSiSePide(QStringLiteral("FImpQsl-") + sufijoPantalla());
            const etiquetas::PaginaQsl pagina = editor->paginaCompuesta();
            const etiquetas::RotuloQsl &r = pagina.rotulo(QStringLiteral("Indicativo"));
            const QRect caja(int(r.izquierda * qsl::kPxPorTwip), int(r.arriba * qsl::kPxPorTwip),
                             int(r.ancho() * qsl::kPxPorTwip), int(r.alto() * qsl::kPxPorTwip));
            corresponsal = r.visible && !caja.isEmpty() && conTinta(v->grab().toImage(), caja);
            // The preview ends with a double click on the page's background.
            QPoint fondo(-1, -1);
            for (int y = 2; y < v->height() && fondo.x() < 0; y += 5)
                for (int x = 2; x < v->width() && fondo.x() < 0; x += 5)
                    if (!v->sobreRotulo(QPoint(x, y)))
                        fondo = QPoint(x, y);
            QTest::mouseDClick(v, Qt::LeftButton, {}, fondo);
        });
    EXPECT_TRUE(modal && vista);
    EXPECT_TRUE(corresponsal) << "el corresponsal no se ve en la vista";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == modificar; }, 2000)) << "tras la vista";
    editor->boton(QStringLiteral("Salir"))->click();
}

} // namespace
