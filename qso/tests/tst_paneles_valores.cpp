// The QSO-default panels with the nets window's hooks, on a stand-in of that
// window: a logging window tagged "FQsos" with one line of boxes. The nets
// rows of the panel tables run on the real window (nets/tests).

#include "qso/PanelesValores.h"
#include "qso/tests/CasosPaneles.h"
#include "qso/tests/EntornoQso.h"

#include <QApplication>
#include <QHash>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace pruebasqso;

namespace {

class RuedasPrueba : public ::testing::Test {
protected:
    RuedasPrueba()
    {
        v = std::make_unique<qso::VentanaRegistro>(QStringLiteral("FQsos"));
        for (const char *n : {"NumeroQso", "Indicativo", "Banda", "Modo", "RsEnviado", "RsRecibido"}) {
            auto *l = new QLineEdit(v.get());
            l->setObjectName(QString::fromLatin1(n) + QStringLiteral("_0"));
            linea.insert(QString::fromLatin1(n), l);
        }
        fin = new QPushButton(QStringLiteral("Salir"), v.get());
        neutro = new QPushButton(QStringLiteral("neutro"), v.get());
        qso::GanchosValores g;
        g.tipo = qso::TipoVentanaValores::Ruedas;
        g.finClientes = fin;
        g.activaBotones = [this] { ++activaciones; };
        g.desactivaBotones = [this] { ++desactivaciones; };
        g.celdaLinea = [this](const QString &columna) { return linea.value(columna); };
        g.memoriaCq = [this](const QString &banda) { memoriasCq << banda; };
        paneles = new qso::PanelesValores(*v, *e.contexto, e.avisos, std::move(g));
        paneles->carga();
        v->resize(900, 700);
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        paneles->primeraActivacion();
    }

    EntornoQso e;
    std::unique_ptr<qso::VentanaRegistro> v;
    QHash<QString, QLineEdit *> linea;
    QPushButton *fin = nullptr;
    QPushButton *neutro = nullptr;
    qso::PanelesValores *paneles = nullptr;
    int activaciones = 0, desactivaciones = 0;
    QStringList memoriasCq;
};

TEST_F(RuedasPrueba, EveryBandChoiceLoadsItsVoiceMemory)
{
    // The first activation selected band 4.
    EXPECT_EQ(memoriasCq, QStringList{QStringLiteral("14")});
    paneles->seleccionaBanda(6, true);
    EXPECT_EQ(memoriasCq.last(), QStringLiteral("21"));
}

TEST_F(RuedasPrueba, PortableAcceptsAnEmptyCallAreaAndGivesSlashP)
{
    qso::ControlesRegistro &c = v->controles();
    c.option3D3[4]->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("CAMBIAR BASE"));
    EXPECT_EQ(desactivaciones, 1);
    EXPECT_FALSE(fin->isEnabled());
    EXPECT_FALSE(v->option3D2(11)->isEnabled());
    EXPECT_TRUE(v->option3D2(12)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c.textBase);
    // A QRP click during the change goes back to the call area.
    neutro->setFocus();
    c.ssCheck1->setChecked(true);
    EXPECT_EQ(QApplication::focusWidget(), c.textBase);

    ASSERT_TRUE(paneles->acepta());
    EXPECT_TRUE(e.avisos.avisos.empty());
    EXPECT_EQ(e.avisos.pitidos, 0);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_TRUE(v->option3D1(0)->isEnabled());
    EXPECT_EQ(activaciones, 1);
    EXPECT_EQ(QApplication::focusWidget(), linea.value(QStringLiteral("NumeroQso")));
    paneles->ponSituacionNuevoQso();
    EXPECT_EQ(v->textoCaja(1), QStringLiteral("/P"));
}

TEST_F(RuedasPrueba, AnOpenListHidesWhenItLosesTheFocus)
{
    qso::ControlesRegistro &c = v->controles();
    c.verBandasModos[1]->setEnabled(true);
    c.verBandasModos[1]->click();
    QListWidget *l = c.listaBandasModos[1];
    EXPECT_TRUE(l->isVisible());
    l->setFocus();
    neutro->setFocus();
    EXPECT_FALSE(l->isVisible());
}

} // namespace
