/*
 * Drives the municipality picker by key presses and list picks, then checks what the user would
 * see: list rows, enabled buttons, focus, messages and database rows. The fixture fills a small
 * database, a test opens a window on it, and helpers reach the window's children by object name.
 * The window is either picking or editing, and F12 and Esc act on whichever is current: accept or
 * save, close or abandon the edit. Messages are recorded in a list that outlives a window, so the
 * fixture empties it before and after each of its tests.
 */
#include "geo/FListMun.h"

#include "FixturaMunicipios.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using geo::FListMun;
using pruebasmunicipios::BaseMunicipios;

namespace {

// Compared letter by letter with the message shown, so this spelling and the window's must change
// together.
const QString kNoSeleccion = QStringLiteral("Hay que selecionar una localidad");

// Finds a child by its object name, so renaming a widget in the window breaks the tests that use
// it. EXPECT is used because ASSERT needs a void function; the streamed name tells which child was
// missing.
template <class T = QWidget>
T *hijo(const FListMun &f, const char *nombre)
{
    T *w = f.findChild<T *>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}
QPushButton *boton(const FListMun &f, const char *nombre) { return hijo<QPushButton>(f, nombre); }
ui::CampoTexto *caja(const FListMun &f, const char *nombre) { return hijo<ui::CampoTexto>(f, nombre); }
QListWidget *lista(const FListMun &f) { return hijo<QListWidget>(f, "ListMun"); }
QString label1(const FListMun &f) { return hijo<QLabel>(f, "Label1")->text(); }

QStringList textos(const FListMun &f)
{
    QStringList out;
    for (int i = 0; i < lista(f)->count(); ++i)
        out << lista(f)->item(i)->text();
    return out;
}

// Gives an empty string when nothing was shown, so a test that expects a message fails on the
// comparison instead of calling back() on an empty list.
QString ultimoAviso()
{
    return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
}

// Which buttons are enabled, in the order Aceptar Cancelar Nuevo Modifica Borra Grabar CancelarGrabar.
QString botones(const FListMun &f)
{
    // The patterns that recur below are 1110000 for picking with no editable row chosen, 1111100
    // with an editable row chosen, 0000011 while editing, and 0100000 when nothing but Cancelar is
    // left.
    QString s;
    for (const char *n : {"Aceptar", "Cancelar", "Nuevo", "Modifica", "Borra", "Grabar", "CancelarGrabar"})
        s += boton(f, n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The name box is shown just for editing, so its visibility stands for the state. isVisible() is
// also false while the window itself is hidden, so this means something only after abre().
bool editando(const FListMun &f) { return caja(f, "NombreMunicipio")->isVisible(); }

// The four rows differ in what they lack: code and coordinates, code only, coordinates only, both
// or neither decide how a row is shown and whether it can be edited. The expected rows, indexes
// and counts in the tests depend on them.
class VentanaMunicipios : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Its locator is JN11BJ: 2,15899 east falls in square 1 and 0,15899 x 12 = 1,9 gives B;
        // 41,38879 north falls in square 1 and 0,38879 x 24 = 9,3 gives J.
        base.municipio(QStringLiteral("BARCELONA"), QStringLiteral("08019"), QStringLiteral("08"),
                       QStringLiteral("41,38879"), QStringLiteral("2,15899"));
        base.poblacion(QStringLiteral("GRACIA"), QStringLiteral("08019"), QStringLiteral("08"));
        // No coordinates, so its list text ends at the arrow. Its name also begins with nearly the
        // whole of BARCELONA, which makes the search tell two close names apart.
        base.municipio(QStringLiteral("BARCELONETA"), QStringLiteral("08020"), QStringLiteral("08"));
        // No code, which the list shows as dashes. The locator ends in AO: 2,0 lies on the edge of
        // a square, giving A, and 0,6 x 24 = 14,4 gives O.
        base.poblacion(QStringLiteral("CAN BARO"), QString(), QStringLiteral("08"), QStringLiteral("41,6"),
                       QStringLiteral("2,0"));
        ui::borraAvisos();
    }
    void TearDown() override { ui::borraAvisos(); }

    // show() returns at once, unlike exec(), so the test can go on sending keys. The window is
    // made active because QApplication::focusWidget() reports focus within the active window.
    void abre(FListMun &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
    }
    // setText() sends no key events, so values get in without passing the boxes' key filters. It
    // also fills the code box when that is hidden, as it is for towns.
    void rellena(FListMun &f, const QString &nombre, const QString &codigo, const QString &lat, const QString &lon)
    {
        caja(f, "NombreMunicipio")->setText(nombre);
        caja(f, "CodigoDme")->setText(codigo);
        caja(f, "Latitud")->setText(lat);
        caja(f, "Longitud")->setText(lon);
    }
    BaseMunicipios base;
};

TEST_F(VentanaMunicipios, ProvinciaQueNoEsNingunaSoloDejaCancelar)
{
    // An empty name, one in the wrong case and one the window does not know are treated alike.
    // BARCELONA in capitals is accepted in other tests, so the match is case-sensitive.
    for (const QString &provincia : {QString(), QStringLiteral("barcelona"), QStringLiteral("CORUÑA")}) {
        FListMun f(base.ruta(), true, provincia);
        abre(f);
        EXPECT_EQ(label1(f), QStringLiteral(" Falta la Provincia o el nombre es erróneo"));
        EXPECT_EQ(botones(f), QStringLiteral("0100000")) << provincia.toStdString();
        EXPECT_FALSE(lista(f)->isEnabled());
        // The keys must respect the disabled buttons: F1 opens no edit, and F12 does not even give
        // the message about a missing pick.
        QTest::keyClick(&f, Qt::Key_F1);
        QTest::keyClick(&f, Qt::Key_F12);
        EXPECT_FALSE(editando(f));
        EXPECT_TRUE(ui::avisosMostrados().empty());
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.eleccion());
    }
}

TEST_F(VentanaMunicipios, ProvinciaSinFilasAdmiteAltas)
{
    // MADRID is a known province with no rows in this database. That is not an error: the list is
    // empty, but Nuevo must work so that the first row can be added.
    FListMun f(base.ruta(), true, QStringLiteral("MADRID"));
    abre(f);
    EXPECT_EQ(lista(f)->count(), 0);
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    // Aceptar is enabled without a pick, so the check is made on pressing it. It gives a message
    // and leaves the window open.
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), kNoSeleccion);
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(VentanaMunicipios, LaListaSigueLoTecleadoYDevuelveLaEleccion)
{
    FListMun f(base.ruta(), true, QStringLiteral("BARCELONA"));
    abre(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Municipios"));
    EXPECT_EQ(textos(f), (QStringList{QStringLiteral("BARCELONA (08019) ===>JN11BJ"),
                                      QStringLiteral("BARCELONETA (08020) ===>")}));
    EXPECT_TRUE(label1(f).startsWith(QStringLiteral("Seleccione una Población de la lista o vaya tecleando")));
    EXPECT_TRUE(hijo<QLabel>(f, "Label2")->text().endsWith(QStringLiteral("que sean Municipios")));
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    EXPECT_FALSE(editando(f));

    auto *linea = caja(f, "ListMunTexto");
    // Typing turns to capitals and picks the row whose text begins with it. BARCELONET rules out
    // BARCELONA and leaves row 1.
    QTest::keyClicks(linea, QStringLiteral("barcelonet"));
    EXPECT_EQ(linea->text(), QStringLiteral("BARCELONET"));
    EXPECT_EQ(lista(f)->currentRow(), 1);
    EXPECT_EQ(botones(f), QStringLiteral("1111100"));
    // No row begins with BARCELONETX, so the earlier pick must be dropped; otherwise F12 would
    // return a row that does not match the text.
    QTest::keyClicks(linea, QStringLiteral("x"));
    EXPECT_EQ(lista(f)->currentRow(), -1);
    linea->clear();
    QTest::keyClicks(linea, QStringLiteral("barcelon"));
    QTest::sendKeyEvent(QTest::Click, linea, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(linea, QStringLiteral("t"));   // "BARCELONÉT" finds the stored "BARCELONETA"
    EXPECT_EQ(lista(f)->currentRow(), 1);
    QTest::keyClicks(linea, QStringLiteral("x"));
    EXPECT_EQ(lista(f)->currentRow(), -1);
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    QTest::keyClick(linea, Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), kNoSeleccion);
    EXPECT_TRUE(f.isVisible());

    // Picking in the list; the shorter name keeps its own values.
    lista(f)->setCurrentRow(0);
    // The pick writes the whole row text into the typing box. That change of text must leave row 0
    // picked, as F12 returns it below.
    EXPECT_EQ(linea->text(), QStringLiteral("BARCELONA (08019) ===>JN11BJ"));
    QTest::keyClick(linea, Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.MunicipioElegido(), QStringLiteral("BARCELONA (08019) ===>JN11BJ"));
    EXPECT_EQ(f.CodigoDmeElegido(), QStringLiteral("08019"));
}

TEST_F(VentanaMunicipios, EnPoblacionesSoloSeEditanLasQueNoSonMunicipios)
{
    // With false the list holds towns as well as municipalities, sorted by name and not in the
    // order the fixture added them.
    FListMun f(base.ruta(), false, QStringLiteral("BARCELONA"));
    abre(f);
    EXPECT_TRUE(hijo<QLabel>(f, "Label2")->text().endsWith(QStringLiteral("que NO sean Municipios")));
    EXPECT_EQ(textos(f), (QStringList{QStringLiteral("BARCELONA (08019) ===>JN11BJ"),
                                      QStringLiteral("BARCELONETA (08020) ===>"),
                                      QStringLiteral("CAN BARO (-----) ===>JN11AO"),
                                      QStringLiteral("GRACIA (08019) ===>")}));
    // GRACIA was added as a town but carries code 08019, and it cannot be modified or deleted
    // here. CAN BARO, without a code, can.
    lista(f)->setCurrentRow(3);
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    lista(f)->setCurrentRow(2);
    EXPECT_EQ(botones(f), QStringLiteral("1111100"));

    // The code box is not offered for towns.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(editando(f));
    EXPECT_FALSE(caja(f, "CodigoDme")->isVisible());
    // The first Esc ends the edit and keeps both the window and the pick, so the F12 that follows
    // can still accept CAN BARO.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(editando(f));

    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(f.MunicipioElegido(), QStringLiteral("CAN BARO (-----) ===>JN11AO"));
    // A row without a code shows dashes in the list but returns five zeros, so callers must not
    // expect an empty string.
    EXPECT_EQ(f.CodigoDmeElegido(), QStringLiteral("00000"));
}

TEST_F(VentanaMunicipios, CancelarNoDevuelveNadaAunqueSeHayaElegido)
{
    FListMun f(base.ruta(), true, QStringLiteral("BARCELONA"));
    abre(f);
    lista(f)->setCurrentRow(1);
    // Sent to the list and not to the window, so Esc must also work while a child has the focus.
    QTest::keyClick(lista(f), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The row picked before Esc must not leak out: a caller that reads the getters after a cancel
    // gets empty strings.
    EXPECT_FALSE(f.eleccion());
    EXPECT_EQ(f.MunicipioElegido(), QString());
    EXPECT_EQ(f.CodigoDmeElegido(), QString());
}

TEST_F(VentanaMunicipios, AltaDesdeLaVentana)
{
    FListMun f(base.ruta(), true, QStringLiteral("BARCELONA"));
    abre(f);
    QTest::keyClick(caja(f, "ListMunTexto"), Qt::Key_F1);
    EXPECT_EQ(f.ModoGrabar(), 1);
    EXPECT_TRUE(editando(f));
    EXPECT_TRUE(caja(f, "CodigoDme")->isVisible());
    // While editing, the picking buttons and the list are off, so the pick cannot change under the
    // open boxes.
    EXPECT_EQ(botones(f), QStringLiteral("0000011"));
    EXPECT_FALSE(lista(f)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), caja(f, "NombreMunicipio"));

    // The boxes' key filters and the Enter order.
    QTest::keyClicks(caja(f, "NombreMunicipio"), QStringLiteral("l'hospitalet"));
    QTest::keyClick(caja(f, "NombreMunicipio"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(f, "CodigoDme"));
    // The code box keeps digits only: the letter, the sign and the comma are dropped and 08101 is
    // left. The coordinate box below also keeps the minus and the comma, but not the point.
    QTest::keyClicks(caja(f, "CodigoDme"), QStringLiteral("08a-1,01"));
    QTest::keyClicks(caja(f, "Latitud"), QStringLiteral("-4x1.3,5"));
    EXPECT_EQ(caja(f, "NombreMunicipio")->text(), QStringLiteral("L'HOSPITALET"));
    EXPECT_EQ(caja(f, "CodigoDme")->text(), QStringLiteral("08101"));
    EXPECT_EQ(caja(f, "Latitud")->text(), QStringLiteral("-413,5"));

    // A refused check keeps the edit open on the faulty box.
    rellena(f, QStringLiteral("L'HOSPITALET"), QStringLiteral("08101"), QStringLiteral("41,36"), QStringLiteral("-"));
    // A lone minus passes the key filter, so the number check on saving has to catch it.
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Estos datos tienen que ser numéricos"));
    EXPECT_EQ(ui::avisosMostrados().back().icono, ui::Icono::Error);
    EXPECT_EQ(QApplication::focusWidget(), caja(f, "Longitud"));
    EXPECT_TRUE(editando(f));

    // So does a refused write, with the boxes as typed.
    rellena(f, QStringLiteral("BARCELONA"), QStringLiteral("08101"), QStringLiteral("41,36"), QStringLiteral("2,1"));
    // The new code is free, but the name is already taken in the province, so the focus goes to
    // the name box.
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Ya hay un MUNICIPIO con el mismo nombre en esta provincia"));
    EXPECT_TRUE(editando(f));
    EXPECT_EQ(botones(f), QStringLiteral("0000011"));
    EXPECT_EQ(caja(f, "Latitud")->text(), QStringLiteral("41,36"));
    EXPECT_EQ(QApplication::focusWidget(), caja(f, "NombreMunicipio"));

    // Correcting just the name must be enough, which shows that the refused attempt lost none of
    // the other values.
    caja(f, "NombreMunicipio")->setText(QStringLiteral("L'HOSPITALET"));
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_FALSE(editando(f));
    EXPECT_EQ(textos(f).value(2), QStringLiteral("L'HOSPITALET (08101) ===>JN11BI"));
    // The list is filled again after saving and the new row is not picked, so Modifica and Borra
    // are off.
    EXPECT_EQ(lista(f)->currentRow(), -1);
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    EXPECT_EQ(base.filas(false, QStringLiteral("08")).back().nombre, QStringLiteral("L'HOSPITALET"));
}

TEST_F(VentanaMunicipios, ModificarMuestraGuionesYEscAbandona)
{
    FListMun f(base.ruta(), true, QStringLiteral("BARCELONA"));
    abre(f);
    lista(f)->setCurrentRow(1);
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.ModoGrabar(), 2);
    EXPECT_EQ(caja(f, "NombreMunicipio")->text(), QStringLiteral("BARCELONETA"));
    EXPECT_EQ(caja(f, "CodigoDme")->text(), QStringLiteral("08020"));
    // Missing coordinates are shown as a minus, which is not a number. Saving this row unchanged
    // is therefore refused until real values are typed.
    EXPECT_EQ(caja(f, "Latitud")->text(), QStringLiteral("-"));
    EXPECT_EQ(caja(f, "Longitud")->text(), QStringLiteral("-"));
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Estos datos tienen que ser numéricos"));

    // Esc abandons the edit and leaves the window open on the same pick.
    QTest::keyClick(caja(f, "Latitud"), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(editando(f));
    EXPECT_EQ(botones(f), QStringLiteral("1111100"));

    QTest::keyClick(&f, Qt::Key_F3);
    caja(f, "Latitud")->setText(QStringLiteral("41,38"));
    caja(f, "Longitud")->setText(QStringLiteral("2,19"));
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_FALSE(editando(f));
    EXPECT_EQ(textos(f).value(1), QStringLiteral("BARCELONETA (08020) ===>JN11CJ"));
    // Index 2 here is row 1 in the window: the database rows come in the order they were added,
    // BARCELONA, GRACIA, BARCELONETA, while the list sorts by name.
    EXPECT_EQ(base.filas(false, QStringLiteral("08"))[2].latitud, QStringLiteral("41,38"));
}

TEST_F(VentanaMunicipios, BorrarPideConfirmacion)
{
    FListMun f(base.ruta(), true, QStringLiteral("BARCELONA"));
    abre(f);
    lista(f)->setCurrentRow(1);
    // The answer is set before the key press, because the question is asked and answered while F4
    // is being handled.
    ui::respondeEnOrden({ui::Respuesta::No});
    QTest::keyClick(&f, Qt::Key_F4);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    const ui::Aviso pregunta = ui::avisosMostrados().back();
    EXPECT_EQ(pregunta.texto, QStringLiteral("De verdad quiere BORRAR este MUNICIPIO"));
    EXPECT_EQ(pregunta.titulo, QStringLiteral("VERIFICAR BORRADO DE MUNICIPIO"));
    EXPECT_EQ(pregunta.botones, ui::Botones::SiNo);
    EXPECT_EQ(pregunta.defecto, ui::Respuesta::No);
    EXPECT_EQ(lista(f)->count(), 2);
    EXPECT_EQ(botones(f), QStringLiteral("1111100"));

    // The row is still picked after the No, so F4 can ask again at once. The Yes leaves three of
    // the four database rows.
    ui::respondeEnOrden({ui::Respuesta::Si});
    QTest::keyClick(&f, Qt::Key_F4);
    EXPECT_EQ(textos(f), QStringList{QStringLiteral("BARCELONA (08019) ===>JN11BJ")});
    EXPECT_EQ(botones(f), QStringLiteral("1110000"));
    EXPECT_EQ(base.filas(false, QStringLiteral("08")).size(), 3u);
}

TEST_F(VentanaMunicipios, LosFallosDeLaBaseSeAvisanYLaVentanaSigueViva)
{
    {
        // No database exists under this path. The failure appears both in the label and as a
        // message, compared by its beginning because more text may follow.
        FListMun f(base.ruta() + QStringLiteral(".no"), true, QStringLiteral("BARCELONA"));
        abre(f);
        EXPECT_EQ(label1(f), QStringLiteral(" No se ha podido leer la base de datos de municipios"));
        EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("No se ha podido leer la base de datos de municipios")));
        EXPECT_EQ(botones(f), QStringLiteral("0100000"));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    ui::borraAvisos();
    FListMun f(base.ruta(), false, QStringLiteral("BARCELONA"));
    abre(f);
    QTest::keyClick(&f, Qt::Key_F1);
    rellena(f, QStringLiteral("EL CLOT"), QString(), QStringLiteral("41,41"), QStringLiteral("2,18"));
    // The window has already read its rows, so moving the file away makes the write fail and not
    // the opening. ASSERT stops the test if the move itself fails, as the rest would prove
    // nothing.
    ASSERT_TRUE(QFile::rename(base.ruta(), base.ruta() + QStringLiteral(".fuera")));
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("No se ha podido grabar en la base de datos de municipios")));
    EXPECT_TRUE(editando(f));
    EXPECT_EQ(caja(f, "NombreMunicipio")->text(), QStringLiteral("EL CLOT"));

    ASSERT_TRUE(QFile::rename(base.ruta() + QStringLiteral(".fuera"), base.ruta()));
    // With the file back, the same F12 saves without retyping: a failed write must leave the edit
    // ready for another try.
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_FALSE(editando(f));
    EXPECT_TRUE(textos(f).contains(QStringLiteral("EL CLOT (-----) ===>JN11CJ")));
}

TEST_F(VentanaMunicipios, EligeMunicipioAbreLaVentanaModal)
{
    // eligeMunicipio() does not return until its window closes, so the keys are queued first and
    // run inside the window's own event loop.
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<FListMun *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->findChild<QListWidget *>(QStringLiteral("ListMun"))->setCurrentRow(1);
        QTest::keyClick(f, Qt::Key_F12);
    });
    const auto e = geo::eligeMunicipio(nullptr, base.ruta(), QStringLiteral("BARCELONA"), true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nombre(), QStringLiteral("BARCELONETA"));
    EXPECT_EQ(e->codigo(), QStringLiteral("08020"));
    EXPECT_EQ(e->locator(), QString());

    // Esc gives a result that tests as false, which is how a caller tells a cancel from a pick.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(geo::eligeMunicipio(nullptr, base.ruta(), QStringLiteral("BARCELONA"), false));
}

// With KZ40_CAPTURAS set to a folder, leaves pictures of the window there.
TEST(CapturaFListMun, VentanaConLosDatosDistribuidos)
{
    const QString carpeta = qEnvironmentVariable("KZ40_CAPTURAS");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "KZ40_CAPTURAS not set";
    const BaseMunicipios base(false);
    FListMun f(base.ruta(), true, QStringLiteral("MADRID"));
    f.show();
    QTest::keyClicks(f.findChild<ui::CampoTexto *>(QStringLiteral("ListMunTexto")), QStringLiteral("MAD"));
    EXPECT_TRUE(f.grab().save(QDir(carpeta).filePath(QStringLiteral("FListMun.png"))));
    // F3 needs a picked row, which the typed MAD is there to provide. Of the two Esc below, the
    // first ends the edit and the second closes the window.
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_TRUE(f.grab().save(QDir(carpeta).filePath(QStringLiteral("FListMun-edicion.png"))));
    QTest::keyClick(&f, Qt::Key_Escape);
    QTest::keyClick(&f, Qt::Key_Escape);
}

} // namespace
