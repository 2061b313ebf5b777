// The main window on a real screen, as main() shows it.

#include "app/tests/VentanasEnPantalla.h"

#include "ownstation/FBase.h"

#include <QLabel>

namespace {

using pantalla::VentanasEnPantalla;

TEST_F(VentanasEnPantalla, ElMenuPrincipalCabeEnLaPantalla)
{
    arranca();
    const QStringList f = pantalla::revisa(menu.get(), QStringLiteral("FKz40Rxx"));
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
}

// The greeting over the menu says whose session it is: the book's call while
// its own station has one; once the current book is deleted in "Estación
// Base" and the default files hold no own station, the menu comes back with
// the notice of use alone, naming no call.
TEST_F(VentanasEnPantalla, SinEstacionElMenuNoNombraElIndicativoDeOtraSesion)
{
    arranca();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
    pantalla::clicReal(menu->botonIniciar());
    ASSERT_TRUE(menu->menuMostrado());
    EXPECT_TRUE(menu->label4()->isVisible());
    EXPECT_EQ(menu->label4()->text(), QStringLiteral("EA4ZZZ"));
    EXPECT_FALSE(menu->label28()->isVisible());

    auto *base = qobject_cast<ownstation::FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(base, nullptr);
    ui::respondeEnOrden({ui::Respuesta::Si});
    pantalla::teclaAlFoco(Qt::Key_F4);
    pantalla::teclaAlFoco(Qt::Key_F12);
    ASSERT_TRUE(sesion.IndicativoLibro.isEmpty()) << avisosConTitulo().toStdString();
    const int antes = menu->activacionesEjecutadas();
    auto *salir = base->findChild<QPushButton *>(QStringLiteral("FinClientes"));
    ASSERT_NE(salir, nullptr);
    pantalla::clicReal(salir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible() && menu->activacionesEjecutadas() > antes; }, 5000));

    EXPECT_TRUE(menu->menuMostrado());
    EXPECT_FALSE(menu->label4()->isVisible()) << menu->label4()->text().toStdString();
    EXPECT_TRUE(menu->label28()->isVisible());
    EXPECT_FALSE(menu->logo()->isVisible());
    const QStringList f = pantalla::revisa(menu.get(), QStringLiteral("FKz40Rxx-sin-estacion"));
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
}

} // namespace
