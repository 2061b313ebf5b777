// The log book window's QSO-default panels offscreen, on fresh copies of the
// shipped databases: the panel tables, user bands and modes, "Portable en",
// via and QRP on real new QSOs, and the record panel's pick lists.

#include "logbook/FLibroG.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/PanelesValores.h"
#include "qso/tests/CasosPaneles.h"
#include "qso/tests/EntornoQso.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/sound/ReproductorSilencioso.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using logbook::FLibroG;
using pruebasqso::Foco;

namespace {

const QDateTime kAhoraUtc(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC);

class Valores : public ::testing::Test {
protected:
    Valores() : reloj(kAhoraUtc, 0)
    {
        ui::instalaReloj(&reloj);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    }
    ~Valores() override
    {
        v.reset();
        ui::instalaReloj(nullptr);
    }

    void crea()
    {
        logbook::ServiciosFLibroG s;
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        s.reproductor = &sonido;
        v = std::make_unique<FLibroG>(sesion, s);
        v->resize(1270, 890);
    }
    void abre()
    {
        crea();
        v->show();
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }
    void reabre()
    {
        v.reset();
        abre();
    }
    void tecla(int k)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : v.get(), Qt::Key(k));
    }
    void teclea(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    QVariant banda(const char *campo)
    {
        return libro().scalar(QStringLiteral("SELECT %1 FROM Banda").arg(QLatin1String(campo)));
    }
    QVariant valor(int numero, const char *campo)
    {
        return libro().scalar(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(QLatin1String(campo)),
                              {numero});
    }
    QString caja(int i) { return v->text1(i)->text(); }
    QPushButton *boton(FLibroG::Boton b) { return v->boton(b); }
    qso::ControlesRegistro &c() { return v->controles(); }
    // A new QSO for EA4ABC up to its commit.
    void altaEa4abc()
    {
        tecla(Qt::Key_F1);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
    }

    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    sonido::ReproductorSilencioso sonido;
    std::unique_ptr<FLibroG> v;
};

// ---- the tables

class TablaLibro : public Valores, public ::testing::WithParamInterface<pruebasqso::CasoPanel> {};

TEST_P(TablaLibro, WritesDefaultsAndFocus)
{
    abre();
    auto *neutro = new QPushButton(QStringLiteral("neutro"), v.get());
    neutro->show();
    const auto objetivo = [this](Foco f) -> QWidget * {
        qso::CuadriculaQsos &g = *c().frameLista;
        switch (f) {
        case Foco::CampoActual: return v->text1(5);
        case Foco::AltaReg: return boton(FLibroG::AltaReg);
        case Foco::FilaResaltada: return g.celda(QStringLiteral("NumeroQso"), g.FilaActual);
        case Foco::TextModo: return c().textModo;
        case Foco::TextBase: return c().textBase;
        case Foco::Aceptar: return c().aceptar;
        default: return nullptr;
        }
    };
    pruebasqso::ejecutaCaso({v.get(), &v->valores(), &sesion, neutro, objetivo, {}}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Paneles, TablaLibro, ::testing::ValuesIn(pruebasqso::casosDe(pruebasqso::Ventana::Libro)));

// ---- band and mode

TEST_F(Valores, InAltaAClickOnBandOrModeWritesTheBoxesAndTypingContinues)
{
    abre();
    altaEa4abc();
    v->text1(5)->setFocus();
    QTest::mouseClick(v->option3D1(6), Qt::LeftButton);   // 21
    QTest::mouseClick(v->option3D2(1), Qt::LeftButton);   // CW
    EXPECT_EQ(caja(9), QStringLiteral("21"));
    EXPECT_EQ(caja(10), QStringLiteral("CW"));
    EXPECT_EQ(caja(11), QStringLiteral("599"));
    EXPECT_EQ(caja(12), QStringLiteral("599"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    teclea(QStringLiteral("ANA"));
    EXPECT_EQ(caja(5), QStringLiteral("ANA"));
    // A click on the option already chosen writes it again.
    v->ponCaja(9, QStringLiteral("7"));
    QTest::mouseClick(v->option3D1(6), Qt::LeftButton);
    EXPECT_EQ(caja(9), QStringLiteral("21"));
    // The choice is the default of the next QSO, in this window and the next one opened.
    tecla(Qt::Key_F12);
    EXPECT_EQ(valor(1, "Banda").toString(), QStringLiteral("21"));
    EXPECT_EQ(valor(1, "RsEnviado").toString(), QStringLiteral("599"));
    reabre();
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("21"));
    EXPECT_TRUE(v->option3D1(6)->isChecked());
    EXPECT_TRUE(v->option3D2(1)->isChecked());
    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(9), QStringLiteral("21"));
    EXPECT_EQ(caja(11), QStringLiteral("599"));
}

TEST_F(Valores, AFocusTargetThatIsDisabledOrHiddenIsSkipped)
{
    abre();
    boton(FLibroG::FinClientes)->setFocus();
    boton(FLibroG::AltaReg)->setEnabled(false);
    QTest::mouseClick(v->option3D1(6), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::FinClientes));
    boton(FLibroG::AltaReg)->setEnabled(true);
    v->ModoOperacion = QStringLiteral("CONSULTA");
    v->CampoActual = 5;
    v->datosQsos()->setVisible(false);
    QTest::mouseClick(v->option3D2(1), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::FinClientes));
    EXPECT_EQ(caja(10), QStringLiteral("CW"));
}

TEST_F(Valores, DoubleClickDefinesOnlyTheUserBandAndModesAndOnlyWhenIdle)
{
    abre();
    QTest::mouseDClick(v->option3D1(12), Qt::LeftButton);   // 1296
    QTest::mouseDClick(v->option3D2(7), Qt::LeftButton);    // PACKET
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1);
    QTest::mouseDClick(v->option3D1(13), Qt::LeftButton);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    tecla(Qt::Key_Escape);

    QTest::mouseDClick(v->option3D1(13), Qt::LeftButton);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("DEFINIR BANDA"));
    EXPECT_FALSE(v->NavegacionActiva);
    EXPECT_FALSE(c().frameBanda->isVisible());
    EXPECT_TRUE(c().frameDefBanda->isVisible());
    EXPECT_FALSE(c().frameModo->isEnabled());
    EXPECT_FALSE(c().frameBase->isEnabled());
    EXPECT_FALSE(c().frameQsoVia->isEnabled());
    EXPECT_FALSE(boton(FLibroG::FinClientes)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::AltaReg)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_EQ(c().textBanda->text(), QStringLiteral("USER"));
    EXPECT_EQ(QApplication::focusWidget(), c().textBanda);
    // Esc stores nothing.
    c().textBanda->setText(QStringLiteral("2300"));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_TRUE(c().frameBanda->isVisible());
    EXPECT_TRUE(c().frameModo->isEnabled());
    EXPECT_EQ(v->option3D1(13)->text(), QStringLiteral("USER"));
    EXPECT_EQ(banda("BandaUsuario5").toString(), QStringLiteral("USER"));
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));
}

TEST_F(Valores, AUserModeAndTheUserBandAreStoredAndReachTheListsAtTheNextLoad)
{
    abre();
    QTest::mouseDClick(v->option3D2(12), Qt::LeftButton);   // User5
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("DEFINIR MODO"));
    EXPECT_TRUE(c().rts59->isChecked());   // the template's RstUser5 is False
    EXPECT_EQ(c().rts59->text(), QStringLiteral("RTS tipo  59"));
    EXPECT_EQ(c().textModo->text(), QStringLiteral("User5"));
    EXPECT_EQ(QApplication::focusWidget(), c().textModo);
    // A blank name is refused and the definition stays open.
    c().textModo->clear();
    teclea(QStringLiteral("   "));
    tecla(Qt::Key_F12);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].texto, QStringLiteral("Este dato no se puede dejar en blanco"));
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("Modo"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("DEFINIR MODO"));
    EXPECT_EQ(banda("ModoUsuario5").toString(), QStringLiteral("User5"));
    // Typed letters are capitals; Enter stays in the box.
    teclea(QStringLiteral("dstar"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c().textModo);
    c().rts599->setChecked(true);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(banda("ModoUsuario5").toString(), QStringLiteral("DSTAR"));
    EXPECT_TRUE(banda("RstUser5").toBool());
    EXPECT_EQ(sesion.ModoActual, QStringLiteral("DSTAR"));
    EXPECT_EQ(sesion.RstPorDefecto, QStringLiteral("599"));
    EXPECT_EQ(v->option3D2(12)->text(), QStringLiteral("DSTAR"));
    EXPECT_TRUE(c().frameBanda->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));

    QTest::mouseDClick(v->option3D1(13), Qt::LeftButton);
    c().textBanda->setText(QStringLiteral("2300"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(banda("BandaUsuario5").toString(), QStringLiteral("2300"));
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("2300"));
    EXPECT_EQ(v->option3D1(13)->text(), QStringLiteral("2300"));
    // The pick lists and the statistics heading keep the old names until the next load.
    EXPECT_EQ(c().listaBandasModos[1]->item(12)->text(), QStringLiteral("User5"));
    EXPECT_EQ(c().listaBandasModos[0]->item(13)->text(), QStringLiteral("USER"));
    EXPECT_EQ(c().panelEstadistica->rotulo(14)->text(), QStringLiteral("USER"));
    reabre();
    EXPECT_EQ(c().listaBandasModos[1]->item(12)->text(), QStringLiteral("DSTAR"));
    EXPECT_EQ(c().listaBandasModos[0]->item(13)->text(), QStringLiteral("2300"));
    EXPECT_EQ(c().panelEstadistica->rotulo(14)->text(), QStringLiteral("2300"));
}

TEST_F(Valores, AUserModeCalledCwWith59Gives59OnlyUntilItIsClickedAgain)
{
    abre();
    QTest::mouseDClick(v->option3D2(9), Qt::LeftButton);   // User2
    c().textModo->setText(QStringLiteral("CW"));
    c().rts59->setChecked(true);
    tecla(Qt::Key_F12);
    EXPECT_FALSE(banda("RstUser2").toBool());
    EXPECT_EQ(sesion.RstPorDefecto, QStringLiteral("59"));
    v->option3D2(9)->click();   // the option already chosen
    EXPECT_EQ(sesion.RstPorDefecto, QStringLiteral("599"));
    // Its definition opens with the style stored.
    QTest::mouseDClick(v->option3D2(9), Qt::LeftButton);
    EXPECT_TRUE(c().rts59->isChecked());
}

TEST_F(Valores, ABandNameThatCannotBeStoredIsReportedAndTheOptionKeepsItsName)
{
    abre();
    libro().execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON Banda BEGIN SELECT RAISE(ABORT, "
                                   "'bloqueada'); END"));
    QTest::mouseDClick(v->option3D1(13), Qt::LeftButton);
    // A blank name is refused before anything is written.
    c().textBanda->setText(QStringLiteral("  "));
    tecla(Qt::Key_F12);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("Banda"));
    EXPECT_TRUE(c().textBanda->text().isEmpty());
    avisos.borra();
    c().textBanda->setText(QStringLiteral("2300"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("DEFINIR BANDA"));
    EXPECT_EQ(v->option3D1(13)->text(), QStringLiteral("USER"));
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("USER"));
    EXPECT_EQ(QApplication::focusWidget(), c().textBanda);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
}

// ---- situation, via and QRP on real new QSOs

TEST_F(Valores, PortableWithACallAreaAndNoLocatorGivesItsBaseAndTheOwnLocator)
{
    abre();
    c().option3D3[4]->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("CAMBIAR BASE"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(c().option3D3[size_t(i)]->isEnabled()) << i;
    for (int i = 0; i < 14; ++i)
        EXPECT_FALSE(v->option3D1(i)->isEnabled()) << i;
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(v->option3D2(i)->isEnabled(), i >= 12) << i;
    EXPECT_FALSE(c().panelEstadistica->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c().textBase);
    EXPECT_EQ(c().textBase->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    // QRP during the change goes back to the call area.
    c().ssCheck1->setChecked(true);
    EXPECT_EQ(QApplication::focusWidget(), c().textBase);
    c().ssCheck1->setChecked(false);
    // Enter goes from one box to the other; letters are capitals.
    teclea(QStringLiteral("ea4"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c().miLocatorPortable);
    EXPECT_EQ(c().textBase->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_TRUE(v->option3D1(0)->isEnabled());
    EXPECT_TRUE(c().panelEstadistica->isEnabled());
    EXPECT_FALSE(c().textBase->isEnabled());
    EXPECT_EQ(sesion.SituacionBase, QStringLiteral("/P"));

    altaEa4abc();
    EXPECT_EQ(caja(1), QStringLiteral("/EA4"));
    EXPECT_EQ(caja(22), QStringLiteral("IN80DK"));
    // Via "Satélite" then "Normal" while entering.
    v->text1(5)->setFocus();
    v->option3D4(1)->click();
    EXPECT_EQ(caja(14), QStringLiteral("SAT"));
    EXPECT_EQ(caja(35), QStringLiteral("AO7"));
    EXPECT_EQ(caja(9), QStringLiteral("432"));
    EXPECT_TRUE(c().listaSatelites->isEnabled());
    v->option3D4(0)->click();
    EXPECT_EQ(caja(14), QStringLiteral("N"));
    EXPECT_EQ(caja(35), QString());
    EXPECT_EQ(caja(9), QStringLiteral("14"));
    EXPECT_EQ(caja(10), QStringLiteral("SSB"));
    EXPECT_FALSE(c().listaSatelites->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.front().texto.toStdString();
    EXPECT_EQ(valor(1, "Base").toString(), QStringLiteral("/EA4"));
    EXPECT_EQ(valor(1, "QraLocatorEnviado").toString(), QStringLiteral("IN80DK"));
    EXPECT_EQ(valor(1, "QsoVia").toString(), QStringLiteral("N"));
}

TEST_F(Valores, CancellingPortableKeepsSlashPWithoutCallAreaOrLocator)
{
    abre();
    c().option3D3[4]->click();
    c().textBase->setText(QStringLiteral("EA4"));
    c().miLocatorPortable->setText(QStringLiteral("IN70AA"));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_TRUE(c().option3D3[4]->isChecked());
    EXPECT_TRUE(c().option3D3[0]->isEnabled());
    EXPECT_EQ(sesion.SituacionBase, QStringLiteral("/P"));
    EXPECT_TRUE(c().textBase->text().isEmpty());
    EXPECT_TRUE(c().miLocatorPortable->text().isEmpty());
    altaEa4abc();
    EXPECT_EQ(caja(1), QStringLiteral("/P"));
    EXPECT_EQ(caja(22), QStringLiteral("IN80DK"));
}

TEST_F(Valores, QrpOutlivesTheWindowAndColoursItsBox)
{
    abre();
    c().ssCheck1->setChecked(true);
    EXPECT_EQ(sesion.QrpActual, QStringLiteral("QRP"));
    EXPECT_EQ(c().ssCheck1->palette().color(QPalette::WindowText), QColor(0, 0xFF, 0));
    reabre();
    EXPECT_FALSE(c().ssCheck1->isChecked());
    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(15), QStringLiteral("QRP"));
    tecla(Qt::Key_Escape);
    c().ssCheck1->setChecked(true);
    c().ssCheck1->setChecked(false);
    EXPECT_TRUE(sesion.QrpActual.isEmpty());
    EXPECT_EQ(c().ssCheck1->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

// ---- pick lists

TEST_F(Valores, PickListsFillTheBoxesAndChooseTheOptions)
{
    {
        db::Database d = db::Database::open(sesion.rutas.RutaDiplomas);
        d.execute(QStringLiteral("INSERT INTO Diploma (Diploma, ReferenciaTipo) VALUES ('Castillos', 'DCE-')"));
        d.execute(QStringLiteral("INSERT INTO Diploma (Diploma, ReferenciaTipo) VALUES ('Islas-Ibericas', 'IB')"));
    }
    crea();
    QListWidget *bandas = c().listaBandasModos[0];
    QListWidget *diplomas = c().listaBandasModos[2];
    ASSERT_EQ(diplomas->count(), 3);
    EXPECT_EQ(diplomas->item(1)->text(), QStringLiteral("DCE- ==>Castillos"));
    // Before the first activation an entry does nothing.
    bandas->setCurrentRow(6);
    emit bandas->itemClicked(bandas->item(6));
    EXPECT_TRUE(caja(9).isEmpty());

    v->show();
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    EXPECT_FALSE(c().verBandasModos[0]->isEnabled());
    altaEa4abc();
    for (QPushButton *b : c().verBandasModos)
        EXPECT_TRUE(b->isEnabled());
    v->text1(4)->setFocus();
    EXPECT_FALSE(c().verBandasModos[0]->isEnabled());   // not while the call is being typed
    v->text1(5)->setFocus();
    ASSERT_TRUE(c().verBandasModos[0]->isEnabled());

    // Open and close: the second click puts the focus in the box.
    QTest::mouseClick(c().verBandasModos[0], Qt::LeftButton);
    EXPECT_TRUE(bandas->isVisible());
    EXPECT_TRUE(v->valores().listaDesplegada());
    QTest::mouseClick(c().verBandasModos[0], Qt::LeftButton);
    EXPECT_FALSE(bandas->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(9));
    // Button 1 while list 0 is open only closes it.
    QTest::mouseClick(c().verBandasModos[0], Qt::LeftButton);
    QTest::mouseClick(c().verBandasModos[1], Qt::LeftButton);
    EXPECT_FALSE(c().listaBandasModos[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(10));
    // In the log book an open list stays when the focus goes elsewhere but to a box.
    QTest::mouseClick(c().verBandasModos[0], Qt::LeftButton);
    bandas->setFocus();
    boton(FLibroG::Aceptar)->setFocus();
    EXPECT_TRUE(bandas->isVisible());

    // An entry fills the box and chooses the option, as its click would.
    bandas->setCurrentRow(6);
    emit bandas->itemClicked(bandas->item(6));
    EXPECT_EQ(caja(9), QStringLiteral("21"));
    EXPECT_TRUE(v->option3D1(6)->isChecked());
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("21"));
    EXPECT_FALSE(bandas->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(9));
    QListWidget *modos = c().listaBandasModos[1];
    modos->setCurrentRow(1);
    emit modos->itemClicked(modos->item(1));
    EXPECT_EQ(caja(10), QStringLiteral("CW"));
    EXPECT_EQ(caja(11), QStringLiteral("599"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(10));
    const struct {
        int fila;
        const char *caja18;
    } referencias[] = {{1, "DCE- "}, {2, "IB ==>Islas-I"}, {0, ""}};
    for (const auto &r : referencias) {
        diplomas->setCurrentRow(r.fila);
        emit diplomas->itemClicked(diplomas->item(r.fila));
        EXPECT_EQ(caja(18), QString::fromLatin1(r.caja18)) << r.fila;
        EXPECT_EQ(QApplication::focusWidget(), v->text1(18));
    }
}

} // namespace
