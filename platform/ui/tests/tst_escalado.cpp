// Maximising and restoring a window offscreen: fonts, bounded sizes and
// hand-placed controls scale by the inner size's ratios and come back to
// their design values exactly, cycle after cycle.

#include "platform/ui/EscaladoVentana.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Ventana {
    QWidget w;
    QLabel *titulo = nullptr;
    QLabel *cuenta = nullptr;
    QLineEdit *caja = nullptr;
    QComboBox *lista = nullptr;
    QWidget *zona = nullptr;
    QPushButton *boton = nullptr;
    ui::EscaladoVentana *escalado = nullptr;
    int ajustes = 0;

    Ventana()
    {
        auto *l = new QVBoxLayout(&w);
        titulo = new QLabel(QStringLiteral("Título"), &w);
        QFont f = titulo->font();
        f.setPointSizeF(10);
        f.setBold(true);
        titulo->setFont(f);
        titulo->setFixedWidth(100);
        l->addWidget(titulo);
        cuenta = new QLabel(QStringLiteral("25 QSO"), &w);
        cuenta->setStyleSheet(QStringLiteral("font-weight: bold"));
        l->addWidget(cuenta);
        auto *fila = new QHBoxLayout;
        caja = new QLineEdit(&w);
        caja->setMinimumWidth(60);
        lista = new QComboBox(&w);
        lista->setEditable(true);
        fila->addWidget(caja);
        fila->addWidget(lista);
        l->addLayout(fila);
        // A frame whose button is placed by hand.
        zona = new QWidget(&w);
        zona->setMinimumHeight(80);
        boton = new QPushButton(QStringLiteral("Pulsar"), zona);
        boton->setGeometry(10, 20, 80, 30);
        l->addWidget(zona);
        escalado = new ui::EscaladoVentana(&w, [this](int) { ++ajustes; });
        w.resize(400, 300);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

TEST(EscaladoVentana, MaximizarEscalaYRestaurarDevuelveCadaValorDeDiseno)
{
    Ventana v;
    const double base = v.w.font().pointSizeF();
    const QRect geometriaBoton = v.boton->geometry();
    ASSERT_EQ(v.escalado->diseno(), QSize(400, 300));

    for (int ciclo = 0; ciclo < 2; ++ciclo) {
        v.w.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.escalado->estado() == ui::EscaladoVentana::Maximizada &&
                                                 v.w.size() != QSize(400, 300); }));
        QTest::qWait(20);
        const double rx = double(v.w.width()) / 400, ry = double(v.w.height()) / 300;
        ASSERT_NE(rx, 1.0) << "the offscreen screen must differ from the design size";
        EXPECT_DOUBLE_EQ(v.escalado->razonAncho(), rx);
        EXPECT_DOUBLE_EQ(v.escalado->razonAlto(), ry);
        EXPECT_NEAR(v.titulo->font().pointSizeF(), 10 * rx, 1e-6);
        EXPECT_TRUE(v.titulo->font().bold());
        EXPECT_NEAR(v.caja->font().pointSizeF(), base * rx, 1e-6);   // inherited fonts follow the window's
        EXPECT_NEAR(v.cuenta->font().pointSizeF(), base * rx, 1e-6);  // so do those under a style sheet
        EXPECT_TRUE(v.cuenta->font().bold());
        EXPECT_EQ(v.titulo->minimumWidth(), std::lround(100 * rx));
        EXPECT_EQ(v.titulo->maximumWidth(), std::lround(100 * rx));
        EXPECT_EQ(v.titulo->maximumHeight(), QWIDGETSIZE_MAX);
        EXPECT_EQ(v.caja->minimumWidth(), std::lround(60 * rx));
        EXPECT_EQ(v.zona->minimumHeight(), std::lround(80 * ry));
        EXPECT_EQ(v.boton->geometry(), QRect(int(std::lround(10 * rx)), int(std::lround(20 * ry)),
                                             int(std::lround(80 * rx)), int(std::lround(30 * ry))));

        v.w.showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.escalado->estado() == ui::EscaladoVentana::Normal; }));
        EXPECT_EQ(v.titulo->font().pointSizeF(), 10);
        EXPECT_EQ(v.caja->font().pointSizeF(), base);
        EXPECT_EQ(v.cuenta->font().pointSizeF(), base);
        EXPECT_TRUE(v.cuenta->font().bold());
        EXPECT_EQ(v.titulo->minimumWidth(), 100);
        EXPECT_EQ(v.titulo->maximumWidth(), 100);
        EXPECT_EQ(v.caja->minimumWidth(), 60);
        EXPECT_EQ(v.caja->maximumWidth(), QWIDGETSIZE_MAX);
        EXPECT_EQ(v.zona->minimumHeight(), 80);
        EXPECT_EQ(v.boton->geometry(), geometriaBoton);
        EXPECT_EQ(v.escalado->razonAncho(), 1.0);
    }
}

TEST(EscaladoVentana, MinimizarOUnEventoDelMismoEstadoNoCambianNada)
{
    Ventana v;
    const QRect geometriaBoton = v.boton->geometry();
    QResizeEvent repetido(v.w.size(), v.w.size());
    QCoreApplication::sendEvent(&v.w, &repetido);
    v.w.resize(420, 310);   // a normal window dragged: its controls keep their design
    QTest::qWait(20);
    EXPECT_EQ(v.ajustes, 0);
    EXPECT_EQ(v.titulo->maximumWidth(), 100);
    v.w.showMinimized();
    QTest::qWait(20);
    EXPECT_EQ(v.ajustes, 0);
    EXPECT_EQ(v.boton->geometry(), geometriaBoton);

    // A window that follows its size in the normal state too.
    v.escalado->setSigueTamanoNormal(true);
    v.w.showNormal();
    v.w.resize(800, 450);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.ajustes > 0 && v.titulo->maximumWidth() == 200; }));
    EXPECT_EQ(v.escalado->estado(), ui::EscaladoVentana::Normal);
    EXPECT_EQ(v.boton->geometry(), QRect(20, 30, 160, 45));
    v.w.resize(400, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.titulo->maximumWidth() == 100; }));
    EXPECT_EQ(v.boton->geometry(), geometriaBoton);
}

// A panel that grows with the window's own code (the modem connection):
// once the new size is taken as the design, maximising scales from it and
// restoring gives back the grown panel; a maximised window keeps its design.
TEST(EscaladoVentana, UnDisenoNuevoTrasCrecerLaVentanaEscalaDesdeEl)
{
    Ventana v;
    v.zona->setMinimumHeight(80 + 40);
    v.w.resize(400, 340);
    QTest::qWait(20);
    v.escalado->tomaDiseno();
    EXPECT_EQ(v.escalado->diseno(), QSize(400, 340));

    v.w.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.escalado->estado() == ui::EscaladoVentana::Maximizada &&
                                             v.w.size() != QSize(400, 340); }));
    QTest::qWait(20);
    const double ry = double(v.w.height()) / 340;
    EXPECT_DOUBLE_EQ(v.escalado->razonAlto(), ry);
    EXPECT_EQ(v.zona->minimumHeight(), std::lround(120 * ry));
    v.escalado->tomaDiseno();   // maximised: nothing
    EXPECT_EQ(v.escalado->diseno(), QSize(400, 340));

    v.w.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.escalado->estado() == ui::EscaladoVentana::Normal; }));
    EXPECT_EQ(v.zona->minimumHeight(), 120);
    EXPECT_EQ(v.titulo->maximumWidth(), 100);

    // Shrunk back the same way: the size it has now is the design.
    v.zona->setMinimumHeight(80);
    v.w.resize(v.w.width(), v.w.height() - 40);
    QTest::qWait(20);
    v.escalado->tomaDiseno();
    EXPECT_EQ(v.escalado->diseno(), v.w.size());
}

// A window much narrower than its screen, its rows laid out tight: fonts
// grown by the width ratio would need more height than the maximised window
// has. They grow as far as the rows still fit, also after a hidden panel is
// shown while maximised, and the window keeps its maximised size; restored,
// every font and the size are back.
TEST(EscaladoVentana, MaximizadaLasFuentesCrecenSoloLoQueCabe)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    QList<QLabel *> filas;
    for (int i = 0; i < 10; ++i) {
        filas << new QLabel(QStringLiteral("Fila %1").arg(i), &w);
        l->addWidget(filas.back());
    }
    auto *panel = new QLabel(QStringLiteral("Panel\nde cuatro\nlíneas\nde texto"), &w);
    panel->hide();
    l->addWidget(panel);
    auto *escalado = new ui::EscaladoVentana(&w);
    const QSize diseno(120, w.minimumSizeHint().height());
    w.resize(diseno);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(escalado->diseno(), diseno);
    const double base = filas[0]->font().pointSizeF();

    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return escalado->estado() == ui::EscaladoVentana::Maximizada &&
                                             w.size() != diseno; }));
    QTest::qWait(20);
    const QSize maximizada = w.size();
    ASSERT_GT(escalado->razonAncho(), 1.5 * escalado->razonAlto()) << "the screen must be much wider than the design";
    const double razon = escalado->razonFuente();
    EXPECT_GT(razon, 1.0);
    EXPECT_LT(razon, escalado->razonAncho());
    EXPECT_NEAR(filas[0]->font().pointSizeF(), base * razon, 1e-6);
    EXPECT_LE(l->totalMinimumSize().height(), w.height());

    panel->show();
    QTest::qWait(50);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.size(), maximizada);
    EXPECT_LT(escalado->razonFuente(), razon);
    EXPECT_LE(l->totalMinimumSize().height(), w.height());

    w.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return escalado->estado() == ui::EscaladoVentana::Normal; }));
    panel->hide();
    EXPECT_EQ(filas[0]->font().pointSizeF(), base);
    EXPECT_EQ(escalado->razonFuente(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == diseno; })) << w.width() << "×" << w.height();
}

} // namespace
