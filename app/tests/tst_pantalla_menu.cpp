// The main window on a real screen, as main() shows it.

#include "app/tests/VentanasEnPantalla.h"

#include "ownstation/FBase.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>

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

// An own call that resolves to no country of the book's countries file:
// every option that needs the own station refuses with one message naming
// the call and what mends it, and opens nothing; the countries editor, where
// the missing prefix is added, opens.
TEST_F(VentanasEnPantalla, UnIndicativoSinPaisSeDiceEnCadaOpcionQueLoNecesita)
{
    arranca();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
    pantalla::clicReal(menu->botonIniciar());
    ASSERT_TRUE(menu->menuMostrado());
    db::Database::open(sesion.rutas.RutaLibro).execute(QStringLiteral("UPDATE EstacionBase SET Indicativo = 'Q1ABC'"));
    const QString aviso = shell::AvisoSinPais(QStringLiteral("Q1ABC"));
    const auto otraVentana = [this] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu.get() && w->isVisible() && !qobject_cast<QMessageBox *>(w))
                return w->objectName();
        return QString();
    };
    // The refusal of the option just chosen: one message, the menu as it was.
    const auto rehusa = [&](const QString &opcion) {
        SCOPED_TRACE(opcion.toStdString());
        int veces = 0;
        for (const ui::Aviso &a : ui::avisosMostrados())
            if (a.texto == aviso && a.titulo == QStringLiteral("VERIFICAR INDICATIVO"))
                ++veces;
        EXPECT_EQ(veces, 1) << avisosConTitulo().toStdString();
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(otraVentana(), QString());
    };
    int vistas = 0;
    for (const shell::GrupoMenu g : {shell::GrupoMenu::Principal, shell::GrupoMenu::Utilidades,
                                     shell::GrupoMenu::Importaciones}) {
        for (int i = 0; i < 9; ++i) {
            const shell::OpcionMenu &o = shell::opcionesMenu(g)[size_t(i)];
            if (!menu->opcionDisponible(g, i) || o.modulo == QLatin1String("FPaises"))
                continue;
            if (o.accion == shell::Accion::PanelDiseno) {
                for (QRadioButton *r : menu->panelDiseno()->findChildren<QRadioButton *>()) {
                    if (!r->isEnabled())
                        continue;
                    ui::borraAvisos();
                    menu->procesaMenu(g, i);
                    r->setChecked(true);
                    menu->aceptarDiseno();
                    rehusa(r->text());
                    ++vistas;
                }
                continue;
            }
            if (o.requisito == shell::Requisito::Nada)
                continue;
            ui::borraAvisos();
            menu->procesaMenu(g, i);
            rehusa(o.titulo);
            ++vistas;
        }
    }
    EXPECT_GE(vistas, 15);

    ui::borraAvisos();
    auto *paises = abreDelMenu(QStringLiteral("FPaises"));
    ASSERT_NE(paises, nullptr) << avisosConTitulo().toStdString();
    EXPECT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
    EXPECT_FALSE(menu->isVisible());
    paises->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
}

// Where Tab and Shift+Tab take the focus from each control of `ventana` that
// takes it: one line per move, none when no control is a tab stop.
QStringList movimientosDelTabulador(QWidget *ventana)
{
    const auto nombre = [](QWidget *w) {
        return w ? QStringLiteral("%1/%2").arg(QLatin1String(w->metaObject()->className()), w->objectName())
                 : QStringLiteral("(nada)");
    };
    QStringList movimientos;
    QApplication::setActiveWindow(ventana);
    (void)QTest::qWaitForWindowActive(ventana, 2000);
    QList<QPointer<QWidget>> controles;
    for (QWidget *c : ventana->findChildren<QWidget *>())
        controles << c;
    for (const QPointer<QWidget> &c : std::as_const(controles)) {
        if (!c || !c->isVisible() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus || c->focusProxy() ||
            c->window() != ventana)
            continue;
        for (const auto &[tecla, modificador] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                                 std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            if (!c || !ventana->isVisible())
                break;
            c->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != c.data())
                break;
            QTest::keyClick(c.data(), tecla, modificador);
            QWidget *despues = QApplication::focusWidget();
            if (c && despues != c.data() && despues && despues->window() == ventana)
                movimientos << QStringLiteral("%1: %2 -%3-> %4")
                                   .arg(ventana->objectName(), nombre(c.data()),
                                        tecla == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Mayús+Tab"),
                                        nombre(despues));
        }
    }
    return movimientos;
}

// No control of the program is a tab stop: from every control of every
// window the menu opens (the modal ones, the label designers of the design
// panel and the main window itself among them) Tab and Shift+Tab leave the
// focus where it is, as in the windows that turn every tab stop off at
// their load.
TEST_F(VentanasEnPantalla, ElTabuladorNoMueveElFocoEnNingunaVentanaDelMenu)
{
    arranca();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
    QStringList movimientos = movimientosDelTabulador(menu.get());
    pantalla::clicReal(menu->botonIniciar());
    ASSERT_TRUE(menu->menuMostrado());
    movimientos << movimientosDelTabulador(menu.get());

    QStringList vistas;
    const auto mira = [&](QWidget *w) {
        if (!w || w == menu.get() || qobject_cast<QMessageBox *>(w) || w->property("tabuladorVisto").toBool())
            return;
        w->setProperty("tabuladorVisto", true);
        vistas << w->objectName();
        movimientos << movimientosDelTabulador(w);
    };
    QTimer modales;
    modales.setInterval(30);
    QObject::connect(&modales, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || qobject_cast<QMessageBox *>(m) || m->property("tabuladorVisto").toBool())
            return;
        mira(m);
        m->close();
        if (auto *d = qobject_cast<QDialog *>(m); d && d->isVisible())
            d->reject();
    });
    modales.start();
    const auto cierraVentanas = [&] {
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            QList<QPointer<QWidget>> abiertas;
            for (QWidget *w : QApplication::topLevelWidgets())
                abiertas << w;
            for (const QPointer<QWidget> &w : std::as_const(abiertas))
                if (w && w != menu.get() && w->isVisible() && !qobject_cast<QMessageBox *>(w.data())) {
                    w->close();
                    QApplication::processEvents();
                }
        }
        (void)QTest::qWaitFor([&] { return menu->isVisible(); }, 5000);
    };
    const auto miraAbiertas = [&] {
        QList<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            abiertas << w;
        for (const QPointer<QWidget> &w : std::as_const(abiertas))
            if (w && w->isVisible())
                mira(w.data());
    };
    for (const shell::GrupoMenu g : {shell::GrupoMenu::Principal, shell::GrupoMenu::Utilidades,
                                     shell::GrupoMenu::Importaciones}) {
        for (int i = 0; i < 9; ++i) {
            const shell::OpcionMenu &o = shell::opcionesMenu(g)[size_t(i)];
            if (!menu->opcionDisponible(g, i) || o.accion == shell::Accion::Salir)
                continue;
            if (o.accion == shell::Accion::PanelDiseno) {
                const QList<QRadioButton *> disenos = menu->panelDiseno()->findChildren<QRadioButton *>();
                for (QRadioButton *r : disenos) {
                    menu->procesaMenu(g, i);
                    if (r->isEnabled())
                        r->setChecked(true);
                    menu->aceptarDiseno();
                    miraAbiertas();
                    cierraVentanas();
                }
                continue;
            }
            menu->procesaMenu(g, i);
            miraAbiertas();
            cierraVentanas();
        }
    }
    EXPECT_GE(vistas.size(), 20) << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(movimientos.isEmpty()) << movimientos.join(QLatin1Char('\n')).toStdString();
}

} // namespace
