// Leaving and typing in the entry and station boxes of a logging window.

#include "qso/tests/EntornoQso.h"

#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace qso;

namespace {

class Cajas : public ::testing::Test {
protected:
    Cajas() { v->ModoOperacion = QStringLiteral("ALTA"); }
    void pon(int caja, const char *texto) { v->text1(caja)->setText(QString::fromUtf8(texto)); }
    QString caja(int i) { return v->text1(i)->text(); }

    pruebasqso::EntornoQso e;
    std::unique_ptr<VentanaRegistro> v = pruebasqso::creaVentana();
};

} // namespace

TEST_F(Cajas, SatelliteBoxesFollowTheVia)
{
    e.sesion.PropagacionActual = QStringLiteral("SAT");
    pon(9, "432");
    pon(35, "AO7");
    SaleCampoQso(9, *v, *e.contexto);
    EXPECT_EQ(caja(36), QStringLiteral("432"));
    pon(36, "144");
    SaleCampoQso(36, *v, *e.contexto);
    EXPECT_EQ(caja(9), QStringLiteral("144"));

    e.sesion.PropagacionActual = QStringLiteral("N");
    SaleCampoQso(9, *v, *e.contexto);
    for (int i : {35, 36, 37})
        EXPECT_TRUE(caja(i).isEmpty()) << i;
}

TEST_F(Cajas, CopiesToTheCardDependOnTheDesignator)
{
    pon(4, "EA4ABC/P");
    pon(5, "  JUAN ");
    pon(6, "MADRID");
    pon(19, "IN80DK");
    SaleCampoQso(5, *v, *e.contexto);
    SaleCampoQso(6, *v, *e.contexto);
    SaleCampoQso(19, *v, *e.contexto);
    EXPECT_EQ(caja(5), QStringLiteral("JUAN"));
    EXPECT_EQ(v->text2(1)->text(), QStringLiteral("JUAN"));   // the name goes whatever the designator
    EXPECT_TRUE(v->text2(8)->text().isEmpty());
    EXPECT_TRUE(v->text2(2)->text().isEmpty());
    SaleCampoQso(4, *v, *e.contexto);
    EXPECT_EQ(v->text2(0)->text(), QStringLiteral("EA4ABC"));

    pon(4, "EA4ABC");
    SaleCampoQso(6, *v, *e.contexto);
    SaleCampoQso(19, *v, *e.contexto);
    EXPECT_EQ(v->text2(8)->text(), QStringLiteral("MADRID"));
    EXPECT_EQ(v->text2(2)->text(), QStringLiteral("IN80DK"));

    // The card feeds the QSO back the same way.
    v->text2(1)->setText(QStringLiteral("PEDRO"));
    v->text2(8)->setText(QStringLiteral("TOLEDO"));
    pon(4, "EA4ABC/M");
    SaleCampoEstacion(1, *v, *e.contexto);
    SaleCampoEstacion(8, *v, *e.contexto);
    EXPECT_EQ(caja(5), QStringLiteral("PEDRO"));
    EXPECT_EQ(caja(6), QStringLiteral("MADRID"));
}

TEST_F(Cajas, AQueryByExampleKeepsTheBoxesAsTyped)
{
    v->ModoOperacion = QStringLiteral("CONSULTA");
    pon(5, " >JUAN ");
    SaleCampoQso(5, *v, *e.contexto);
    EXPECT_EQ(caja(5), QStringLiteral(" >JUAN "));
    EXPECT_TRUE(v->text2(1)->text().isEmpty());
}

TEST_F(Cajas, ANoteForTheQslManagerAndKeysInTheDateAndTime)
{
    pon(30, "EA4XX");
    v->text2(10)->setText(QStringLiteral("VIA BURO"));
    SaleCampoQso(13, *v, *e.contexto);
    EXPECT_EQ(v->text2(10)->text(), QStringLiteral("QslManager EA4XX.-VIA BURO"));

    pon(3, "10:20");
    v->controles().timer2->start(15000);
    EXPECT_FALSE(TeclaCampoQso(2, '1', *v, *e.contexto));
    EXPECT_FALSE(v->RelojActivo);
    EXPECT_FALSE(v->controles().timer2->isActive());
    EXPECT_TRUE(caja(3).isEmpty());
}
