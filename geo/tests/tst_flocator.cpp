// The locator calculator FLocator as the menu opens it.

#include "geo/FLocator.h"

#include "qso/Brujula.h"
#include "shell/Sesion.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using geo::FLocator;

namespace {

// Opens a new calculator for each test through the same function the menu uses. Beeps and messages
// are recorded outside the window, so they are cleared on both sides of a test to keep counts from
// carrying over.
class Calculadora : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::borraAvisos();
        ui::borraPitidos();
        // The opener returns a more general pointer, hence the cast; the unique_ptr then owns the
        // window. If it is null, the ASSERT below fails and the test body does not run.
        w.reset(static_cast<FLocator *>(geo::abreFLocator(shell::PeticionModulo{sesion, nullptr, {}})));
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // The window goes first, so that anything it records while closing is cleared as well.
        w.reset();
        ui::borraAvisos();
        ui::borraPitidos();
    }
    ui::CampoTexto *caja(FLocator::Familia f, int panel = 0) { return w->caja(f, panel); }
    QWidget *foco() { return QApplication::focusWidget(); }
    // Reads a panel's eight boxes as degrees, minutes, seconds and direction, longitude before
    // latitude. The loop relies on those Familia values being consecutive.
    QStringList punto(int panel)
    {
        QStringList t;
        for (int f = FLocator::GradosLg; f <= FLocator::DireccionNS; ++f)
            t << caja(FLocator::Familia(f), panel)->text();
        return t;
    }
    // The position in the list is used as the Familia value, so GradosLg must be 0 and the texts
    // must follow the enum's order. No keys are sent, so nothing is trimmed or put in capitals on
    // the way.
    void escribe(const QStringList &valores)
    {
        for (int f = 0; f < valores.size(); ++f)
            caja(FLocator::Familia(f))->setText(valores[f]);
    }
    // Which of Calcular, Distancia, Aceptar, Cancelar, Salir are enabled.
    QString botones()
    {
        QString s;
        for (QPushButton *b : {w->calcular(), w->distancia(), w->aceptar(), w->cancelar(), w->salir()})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    // Declared before w and so destroyed after it, since the window was opened with this session.
    shell::Sesion sesion;
    std::unique_ptr<FLocator> w;
};

TEST_F(Calculadora, AbreEnReposo)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcula Locator"));
    // At rest one can start a calculation, start a distance or leave. Aceptar and Cancelar come on
    // when one of the two modes begins, and the other three change over, except Salir, which stays
    // on.
    EXPECT_EQ(botones(), QStringLiteral("11001"));
    EXPECT_EQ(foco(), w->calcular());
    // The direction boxes are never blank at rest: they hold O and N.
    EXPECT_EQ(punto(0), (QStringList{{}, {}, {}, QStringLiteral("O"), {}, {}, {}, QStringLiteral("N")}));
    for (int f = FLocator::GradosLg; f <= FLocator::QraLocator; ++f)
        for (int p = 0; p < 2; ++p)
            EXPECT_TRUE(caja(FLocator::Familia(f), p)->bloqueoRaton()) << f << p;
    EXPECT_TRUE(w->locatorDesde()->title().isEmpty());
    EXPECT_EQ(w->calcular()->text(), QStringLiteral("Calcular &Locator"));
    EXPECT_EQ(caja(FLocator::GradosLg)->maxLength(), 3);
    EXPECT_EQ(caja(FLocator::QraLocator, 1)->maxLength(), 6);
}

TEST_F(Calculadora, TecladoFocoYPistas)
{
    w->calcular()->click();
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("LOCATOR"));
    EXPECT_EQ(w->locatorDesde()->title(), QStringLiteral("Calcula LOCATOR de :"));
    EXPECT_EQ(botones(), QStringLiteral("00111"));
    EXPECT_EQ(foco(), caja(FLocator::GradosLg));
    EXPECT_FALSE(caja(FLocator::GradosLg)->bloqueoRaton());
    EXPECT_TRUE(caja(FLocator::GradosLg, 1)->bloqueoRaton());   // the second panel only shows results
    EXPECT_EQ(w->msgBoton()->text(),
              QStringLiteral(" Introducir los Grados de la Longitud. No utilizar los signos '-' ó '+'"));
    // Enter goes round the first panel: longitude, then latitude.
    const FLocator::Familia orden[] = {FLocator::MinutosLg, FLocator::SegundosLg, FLocator::DireccionWE,
                                       FLocator::GradosLt,  FLocator::MinutosLt,  FLocator::SegundosLt,
                                       FLocator::DireccionNS, FLocator::GradosLg};
    // Fills the three characters the box allows, blanks included, to see below what leaving the
    // box does to them.
    QTest::keyClicks(foco(), QStringLiteral(" 5 "));
    // The first Enter leaves the longitude degrees and the eighth comes back to them. The texts
    // typed on the way are checked after the round.
    for (FLocator::Familia f : orden) {
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_EQ(foco(), caja(f)) << f;
        if (f == FLocator::SegundosLg)
            QTest::keyClicks(foco(), QStringLiteral(" 7"));
        if (f == FLocator::DireccionWE) {
            // The box already holds O, so it is emptied before the new letter is typed.
            caja(f)->clear();
            QTest::keyClicks(foco(), QStringLiteral("e"));
        }
    }
    EXPECT_EQ(caja(FLocator::GradosLg)->text(), QStringLiteral("5"));      // trimmed on leaving
    EXPECT_EQ(caja(FLocator::SegundosLg)->text(), QStringLiteral(" 7"));   // seconds keep their blanks
    EXPECT_EQ(caja(FLocator::DireccionWE)->text(), QStringLiteral("E"));   // typed letters in capitals
    EXPECT_EQ(w->msgBoton()->text(),
              QStringLiteral(" Introducir los Grados de la Longitud. No utilizar los signos '-' ó '+'"));
    // Hints also follow the mouse. The event is sent directly, so no real pointer is needed; it
    // works on buttons and on a box of the locked second panel, and a widget without a hint clears
    // the text.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(w->distancia(), &entra);
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Pulsar para el cálculo de distancias entre 2 Locators "));
    QApplication::sendEvent(caja(FLocator::DireccionNS, 1), &entra);
    EXPECT_EQ(w->msgBoton()->text(), QStringLiteral(" Introducir 'N' o 'S' .- NORTE o SUR del Ecuador"));
    QApplication::sendEvent(w->salir(), &entra);
    EXPECT_TRUE(w->msgBoton()->text().isEmpty());

    w->cancelar()->click();
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_EQ(botones(), QStringLiteral("11001"));
    EXPECT_EQ(foco(), w->calcular());
    EXPECT_TRUE(caja(FLocator::GradosLg)->text().isEmpty());
    // The E typed earlier is gone: Cancelar puts the default direction back instead of leaving the
    // box blank.
    EXPECT_EQ(caja(FLocator::DireccionWE)->text(), QStringLiteral("O"));

    // In distance mode Enter swaps the two locators; taking the focus shows no hint.
    w->distancia()->click();
    EXPECT_EQ(w->locatorHasta()->title(), QStringLiteral("Hasta LOCATOR"));
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 0));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 1));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 0));
    EXPECT_TRUE(w->msgBoton()->text().isEmpty()) << w->msgBoton()->text().toStdString();
    // A locked box ignores the mouse.
    QTest::mouseClick(caja(FLocator::GradosLg), Qt::LeftButton);
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 0));
}

// One row of the table below: what is typed and what must come of it. A null locator means
// refusal, and then foco, mensaje and titulo are checked; pitidos is checked in both outcomes.
struct CasoLocator {
    QStringList cajas;           // the eight boxes of the first panel
    const char *locator;         // nullptr: refused
    // Read for refused rows only. Accepted rows carry GradosLg as filler, since the focus then
    // returns to Calcular.
    FLocator::Familia foco;
    int pitidos;
    const char *mensaje;         // nullptr: no message
    const char *titulo;
};

TEST_F(Calculadora, LasDiezComprobacionesEnOrden)
{
    auto L = [](const char *g, const char *m, const char *s, const char *we, const char *gt, const char *mt,
                const char *st, const char *ns) {
        return QStringList{QString::fromLatin1(g), QString::fromLatin1(m), QString::fromLatin1(s),
                           QString::fromLatin1(we), QString::fromLatin1(gt), QString::fromLatin1(mt),
                           QString::fromLatin1(st), QString::fromLatin1(ns)};
    };
    // The limit applies to degrees, minutes and seconds added up, and the limit itself passes: 180
    // 0 0 is accepted, while 180 0 1 and 179 60 1 are one second over.
    const char *m180 = "Rebasados los 180 Grados de Longitud";
    const char *m90 = "Rebasados los 90 Grados de Latitud";
    const char *gm = "VERIFICAR GRADOS + MINUTOS";
    // In the last row, 3 42 30 O is 176,29 degrees from the antimeridian: 8 fields of 20 give I, 8
    // squares of 2 give 8, and 0,29 x 12 = 3,5 gives D. Latitude 40 26 15 N likewise gives N, 0
    // and K, so IN80DK. Minutes and seconds may be 60 but not 61, and +5 is read as 5 while -5 is
    // refused. The row with X and 95 beeps twice but shows one message, so a bad latitude is
    // counted along with the bad direction.
    const CasoLocator casos[] = {
        {L("180", "0", "0", "E", "0", "0", "0", "N"), "SJ00AA", FLocator::GradosLg, 0, nullptr, nullptr},
        {L("180", "0", "1", "E", "0", "0", "0", "N"), nullptr, FLocator::GradosLg, 1, m180, gm},
        {L("179", "60", "1", "O", "0", "0", "0", "N"), nullptr, FLocator::GradosLg, 1, m180, gm},
        {L("10", "60", "0", "O", "0", "0", "0", "N"), "IJ40MA", FLocator::GradosLg, 0, nullptr, nullptr},
        {L("3", "42", "30", "O", "89", "60", "1", "N"), nullptr, FLocator::GradosLt, 1, m90, gm},
        {L("3", "42", "30", "O", "90", "0", "0", "N"), "IS80DA", FLocator::GradosLg, 0, nullptr, nullptr},
        {L("3", "42", "30", "X", "95", "0", "0", "N"), nullptr, FLocator::DireccionWE, 2,
         "Solo se Admiten los valores: O(este) ó E(ste)", "VERIFICAR OESTE O ESTE"},
        {L("3", "42", "30", "O", "40", "26", "15", "Q"), nullptr, FLocator::DireccionNS, 1,
         "Solo se Admiten los valores: N(orte) ó S(ur)", "VERIFICAR NORTE O SUR"},
        {L("", "42", "30", "O", "40", "26", "15", "N"), nullptr, FLocator::GradosLg, 1, nullptr, nullptr},
        {L("-5", "0", "0", "O", "40", "0", "0", "N"), nullptr, FLocator::GradosLg, 1, nullptr, nullptr},
        {L("+5", "0", "0", "O", "40", "0", "0", "N"), "IN70MA", FLocator::GradosLg, 0, nullptr, nullptr},
        {L("3", "61", "0", "O", "40", "0", "0", "N"), nullptr, FLocator::MinutosLg, 1, nullptr, nullptr},
        {L("3", "0", "61", "O", "40", "0", "0", "N"), nullptr, FLocator::SegundosLg, 1, nullptr, nullptr},
        {L("3", "0", "60", "O", "91", "0", "0", "N"), nullptr, FLocator::GradosLt, 1, nullptr, nullptr},
        {L("3", "0", "60", "O", "40", "", "0", "N"), nullptr, FLocator::MinutosLt, 1, nullptr, nullptr},
        {L("3", "0", "60", "O", "40", "0", "x", "S"), nullptr, FLocator::SegundosLt, 1, nullptr, nullptr},
        {L("3", "42", "30", "O", "40", "26", "15", "N"), "IN80DK", FLocator::GradosLg, 0, nullptr, nullptr},
    };
    for (const CasoLocator &c : casos) {
        SCOPED_TRACE(c.cajas.join(QLatin1Char(' ')).toStdString());
        ui::borraAvisos();
        ui::borraPitidos();
        // A marker in the result box: a refusal must leave it there, and a success must replace
        // it.
        caja(FLocator::QraLocator)->setText(QStringLiteral("ANTES"));
        w->calcular()->click();
        escribe(c.cajas);
        w->aceptar()->click();
        EXPECT_EQ(ui::pitidos(), c.pitidos);
        if (c.locator) {
            EXPECT_TRUE(ui::avisosMostrados().empty());
            EXPECT_EQ(caja(FLocator::QraLocator)->text(), QString::fromLatin1(c.locator));
            EXPECT_EQ(botones(), QStringLiteral("11001"));
            EXPECT_EQ(foco(), w->calcular());
            EXPECT_TRUE(caja(FLocator::GradosLg)->bloqueoRaton());
            EXPECT_TRUE(w->locatorDesde()->title().isEmpty());
            // The mode name outlasts a successful calculation and is emptied by Cancelar, so it
            // does not tell whether the window is at rest; the buttons do.
            EXPECT_EQ(w->ModoOperacion, QStringLiteral("LOCATOR"));
            // An accepted case has already put the window at rest, so the Cancelar at the end of
            // the loop is not needed.
            continue;
        }
        EXPECT_EQ(foco(), caja(c.foco));
        EXPECT_EQ(caja(FLocator::QraLocator)->text(), QStringLiteral("ANTES"));
        EXPECT_EQ(botones(), QStringLiteral("00111"));
        if (!c.mensaje) {
            EXPECT_TRUE(ui::avisosMostrados().empty());
        } else {
            // ASSERT, because the lines below read element 0.
            ASSERT_EQ(ui::avisosMostrados().size(), 1u);
            // Decoded as UTF-8 because these messages contain accented letters; the titles are
            // plain ASCII.
            EXPECT_EQ(ui::avisosMostrados()[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(ui::avisosMostrados()[0].titulo, QString::fromLatin1(c.titulo));
            EXPECT_EQ(ui::avisosMostrados()[0].icono, ui::Icono::Error);
        }
        // Brings Calcular back on for the next case, as click() does nothing on a disabled button.
        w->cancelar()->click();
    }
}

TEST_F(Calculadora, DistanciaEntreDosLocators)
{
    w->distancia()->click();
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("DISTANCIA"));
    EXPECT_EQ(w->locatorDesde()->title(), QStringLiteral("Desde LOCATOR"));
    // A refused locator only beeps.
    QTest::keyClicks(caja(FLocator::QraLocator, 0), QStringLiteral("zz00"));
    w->aceptar()->click();
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 0));
    // Four characters are enough and are completed with LL. L is the 12th letter, so the centre
    // lies 11 x 5' + 2'30" = 57'30" east and 11 x 2'30" + 1'15" = 28'45" north of the corner at 0
    // E, 40 N. Three characters, as in the second box, are refused.
    caja(FLocator::QraLocator, 0)->setText(QStringLiteral("JN00"));
    caja(FLocator::QraLocator, 1)->setText(QStringLiteral("IN8"));
    w->aceptar()->click();
    // The count is running, one beep for each refused attempt. The focus now goes to the second
    // box, as the first was accepted.
    EXPECT_EQ(ui::pitidos(), 2);
    EXPECT_EQ(foco(), caja(FLocator::QraLocator, 1));
    // The first point is already shown: the centre of JN00LL.
    EXPECT_EQ(punto(0), (QStringList{QStringLiteral("0"), QStringLiteral("57"), QStringLiteral("30"), QStringLiteral("E"),
                                     QStringLiteral("40"), QStringLiteral("28"), QStringLiteral("45"), QStringLiteral("N")}));
    EXPECT_EQ(botones(), QStringLiteral("00111"));

    caja(FLocator::QraLocator, 1)->setText(QStringLiteral("IN80DK"));
    w->aceptar()->click();
    // IN80 begins at 4 W. D adds 3 x 5' + 2'30" = 17'30" eastwards, which leaves 3 42 30 O; K adds
    // 10 x 2'30" + 1'15" = 26'15" to 40 N.
    EXPECT_EQ(punto(1), (QStringList{QStringLiteral("3"), QStringLiteral("42"), QStringLiteral("30"), QStringLiteral("O"),
                                     QStringLiteral("40"), QStringLiteral("26"), QStringLiteral("15"), QStringLiteral("N")}));
    EXPECT_EQ(w->kmDistancia()->text(), QStringLiteral("394"));
    // Just past 270, due west: the second point is almost level with the first. The compass holds
    // 1 for the same bearing, so the two numbers cannot be compared directly.
    EXPECT_EQ(w->rumbo()->text(), QStringLiteral("271"));
    EXPECT_EQ(w->brujula()->value(), 1);
    EXPECT_EQ(botones(), QStringLiteral("11001"));
    EXPECT_TRUE(w->locatorHasta()->title().isEmpty());
    EXPECT_TRUE(caja(FLocator::QraLocator, 0)->bloqueoRaton());
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("DISTANCIA"));

    // The results stay on show into the next computation.
    w->calcular()->click();
    EXPECT_EQ(w->kmDistancia()->text(), QStringLiteral("394"));
    EXPECT_EQ(caja(FLocator::GradosLg, 1)->text(), QStringLiteral("3"));
    // Cancelar clears everything but the compass.
    w->cancelar()->click();
    EXPECT_TRUE(w->kmDistancia()->text().isEmpty());
    EXPECT_TRUE(w->rumbo()->text().isEmpty());
    // The second panel goes back to its resting state too, default directions included, although
    // the user never types in it.
    EXPECT_EQ(punto(1), (QStringList{{}, {}, {}, QStringLiteral("O"), {}, {}, {}, QStringLiteral("N")}));
    EXPECT_EQ(w->brujula()->value(), 1);
}

} // namespace
