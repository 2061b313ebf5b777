// The rig settings dialog on a data folder's rig database, with the port
// survey answered by a table.

#include "rig/ConectarCat.h"
#include "rig/BaseCat.h"
#include "rig/tests/EntornoCat.h"

#include "platform/db/Database.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using pruebas::EntornoCat;

namespace {

struct Dialogo : EntornoCat {
    Dialogo()
    {
        ui::borraAvisos();
        sondeo.estado = [this](int n) { return estados.value(n, QStringLiteral("No Hay")); };
    }
    // Opens the dialog as the link button does (load, then activation).
    std::unique_ptr<rig::ConectarCat> abre()
    {
        auto d = std::make_unique<rig::ConectarCat>(motor, sondeo);
        d->show();
        return d;
    }
    QStringList avisos() const
    {
        QStringList l;
        for (const ui::Aviso &a : ui::avisosMostrados())
            l << a.texto;
        return l;
    }
    QMap<int, QString> estados{{1, QStringLiteral("Libre")}, {3, QStringLiteral("En Uso")},
                               {4, QStringLiteral("Libre")}};
    rig::SondeoPuertos sondeo;
};

QStringList textos(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

TEST(ConectarCat, ListasAlCargar)
{
    Dialogo e;
    e.motor.CatConectado = true;
    e.motor.PuertoCat = 3;
    auto d = e.abre();
    EXPECT_EQ(textos(d->marca()), (QStringList{"Sin CAT", "ICOM", "KENWOOD", "YAESU"}));
    EXPECT_EQ(d->marca()->currentText(), QStringLiteral("Sin CAT"));
    EXPECT_EQ(d->modelo()->count(), 0);
    const QStringList puertos = textos(d->puerto());
    ASSERT_EQ(puertos.size(), 17);
    EXPECT_EQ(puertos[0], QString());
    EXPECT_EQ(puertos[1], QStringLiteral("COM1 Libre"));
    EXPECT_EQ(puertos[2], QStringLiteral("COM2 No Hay"));
    EXPECT_EQ(puertos[3], QStringLiteral("COM3 En Uso por CAT"));
    EXPECT_EQ(puertos[16], QStringLiteral("COM16 No Hay"));
    EXPECT_EQ(textos(d->paridad()), (QStringList{"Par", "Marca", "Sin Paridad", "Impar", "Espacio"}));
    EXPECT_EQ(d->paridad()->itemData(2).toString(), QStringLiteral("N"));
    EXPECT_EQ(d->controlFlujo()->itemData(3).toString(), QStringLiteral("3"));
    EXPECT_EQ(textos(d->baudios()).size(), 7);
    // Normal state: the parameters locked, edit buttons off.
    EXPECT_FALSE(d->baudios()->isEnabled());
    EXPECT_FALSE(d->aceptarBaudios()->isEnabled());
    EXPECT_TRUE(d->modificar()->isEnabled());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("ConectarCAT"));
}

TEST(ConectarCat, EleccionGuardadaYNotasDeMarca)
{
    Dialogo e;
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-590S"), 4, false, true);
    rig::guardaMemoriaCat(e.sesion.rutas.cat(), 2, QStringLiteral("7050.000"));
    auto d = e.abre();
    EXPECT_EQ(d->marca()->currentText(), QStringLiteral("KENWOOD"));
    // The models of the make, sorted.
    EXPECT_EQ(textos(d->modelo()), (QStringList{"TS-2000", "TS-480", "TS-590S"}));
    EXPECT_EQ(d->modelo()->currentText(), QStringLiteral("TS-590S"));
    EXPECT_EQ(d->puerto()->currentIndex(), 4);
    EXPECT_TRUE(d->activarDtr()->isChecked());
    EXPECT_EQ(d->memCat(1)->text(), QStringLiteral("7050.000"));
    EXPECT_EQ(d->baudios()->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(d->paridad()->currentText(), QStringLiteral("Sin Paridad"));
    // KENWOOD holds RTS/CTS: "Activar RTS" cleared and disabled.
    EXPECT_EQ(d->controlFlujo()->currentText(), QStringLiteral("RTS/CTS"));
    EXPECT_FALSE(d->activarRts()->isEnabled());
    EXPECT_TRUE(d->infoEquipo2()->text().startsWith(QStringLiteral("===> KENWOOD utiliza")));
    EXPECT_FALSE(d->direccion()->isVisibleTo(d.get()));

    // Another make with no model of that name: nothing selected, the port
    // entry emptied and the notes keep the previous make's texts.
    d->marca()->setCurrentIndex(3);
    d->MarcaClick();
    EXPECT_EQ(d->modelo()->currentIndex(), -1);
    EXPECT_EQ(d->puerto()->currentIndex(), 0);
    EXPECT_EQ(d->baudios()->currentIndex(), -1);
    EXPECT_TRUE(d->infoEquipo2()->text().startsWith(QStringLiteral("===> KENWOOD utiliza")));
    // ICOM: the address shows, with the ICOM notes.
    d->marca()->setCurrentIndex(1);
    d->MarcaClick();
    d->modelo()->setCurrentIndex(0);
    d->ModeloClick();
    EXPECT_TRUE(d->direccion()->isVisibleTo(d.get()));
    EXPECT_FALSE(d->direccion()->text().isEmpty());
    EXPECT_TRUE(d->infoEquipo()->text().contains(QStringLiteral("CI-V BAUD")));
    EXPECT_TRUE(d->activarRts()->isEnabled());
    // YAESU's note ends with the maker's name.
    d->marca()->setCurrentIndex(3);
    d->MarcaClick();
    d->modelo()->setCurrentIndex(0);
    d->ModeloClick();
    EXPECT_TRUE(d->infoEquipo()->text().endsWith(QStringLiteral("ponerse en contacto con YAESU.")));
}

TEST(ConectarCat, PuertoOcupadoYVerificaciones)
{
    // The stored port busy at activation: the message, the empty entry.
    Dialogo e;
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"), 3);
    auto d = e.abre();
    EXPECT_EQ(e.avisos(), QStringList{"Puerto COM no disponible. Cancele el programa que lo está usando o seleccione "
                                      "otro puerto"});
    EXPECT_EQ(d->puerto()->currentIndex(), 0);

    struct Caso { int marca, modelo, puerto; const char *mensaje; };
    const Caso casos[] = {
        {-1, -1, 1, "Debe seleccionar una marca de equipo"},
        {2, -1, 1, "Debe seleccionar un modelo de equipo"},
        {2, 0, 0, "Debe seleccionar un puerto COM"},
    };
    for (const Caso &c : casos) {
        ui::borraAvisos();
        d->marca()->setCurrentIndex(c.marca);
        if (c.marca >= 0)
            d->CargaModelosCat(d->marca()->currentText());
        d->modelo()->setCurrentIndex(c.modelo);
        d->puerto()->setCurrentIndex(c.puerto);
        d->AceptarClick();
        EXPECT_EQ(e.avisos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(ui::avisosMostrados().at(0).titulo, QStringLiteral("ERROR DE CONFIGURACIÓN"));
        EXPECT_FALSE(e.motor.CatReconfigurado);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    // The ICOM address: exactly two hexadecimal digits, stored upper-case.
    const std::pair<const char *, const char *> direcciones[] = {
        {"", "Falta la dirección del equipo ICOM"}, {"7", "La dirección debe ser con 2 digitos HEXADECIMALES"},
        {"7G", "La dirección debe ser con 2 digitos HEXADECIMALES"},
        {"94A", "La dirección debe ser con 2 digitos HEXADECIMALES"}, {"a4", nullptr}};
    d->marca()->setCurrentIndex(1);
    d->MarcaClick();
    d->modelo()->setCurrentIndex(0);
    d->ModeloClick();
    d->puerto()->setCurrentIndex(1);
    for (const auto &[direccion, mensaje] : direcciones) {
        ui::borraAvisos();
        d->ModificarClick();
        d->direccion()->setText(QString::fromLatin1(direccion));
        d->AceptarBaudiosClick();
        if (mensaje) {
            EXPECT_EQ(e.avisos(), QStringList{QString::fromUtf8(mensaje)}) << direccion;
            EXPECT_TRUE(d->aceptarBaudios()->isEnabled()) << "edit mode is kept";
            d->CancelarBaudiosClick();
        } else {
            EXPECT_TRUE(e.avisos().isEmpty());
            EXPECT_FALSE(d->aceptarBaudios()->isEnabled());
        }
    }
    EXPECT_EQ(rig::leeEquipo(e.sesion.rutas.cat(), QStringLiteral("ICOM"), d->modelo()->currentText())->Direccion,
              QStringLiteral("A4"));
}

TEST(ConectarCat, ModoEdicionGuardaEnEquiposAlMomento)
{
    Dialogo e;
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"), 1);
    auto d = e.abre();
    d->ModificarClick();
    EXPECT_FALSE(d->aceptar()->isEnabled());
    EXPECT_FALSE(d->frameEquipo()->isEnabled());
    EXPECT_TRUE(d->baudios()->isEnabled());
    d->baudios()->setCurrentIndex(d->baudios()->findText(QStringLiteral("4800")));
    d->paridad()->setCurrentIndex(d->paridad()->findText(QStringLiteral("Par")));
    d->controlFlujo()->setCurrentIndex(0);
    d->ControlFlujoClick();
    EXPECT_TRUE(d->activarRts()->isEnabledTo(d->frameEquipo()));   // the frame itself waits for the edit's end
    d->AceptarBaudiosClick();
    const auto guardado = rig::leeEquipo(e.sesion.rutas.cat(), QStringLiteral("KENWOOD"), QStringLiteral("TS-480"));
    EXPECT_EQ(guardado->Baudios, QStringLiteral("4800"));
    EXPECT_EQ(guardado->Paridad, QStringLiteral("E"));
    EXPECT_EQ(guardado->ControlFlujo, QStringLiteral("0"));
    EXPECT_TRUE(d->aceptar()->isEnabled());
    EXPECT_FALSE(d->baudios()->isEnabled());
    // Edits dropped with CancelarBaudios; "Cancelar y Salir" keeps what
    // AceptarBaudios stored but connects nothing.
    d->ModificarClick();
    d->baudios()->setCurrentIndex(0);
    d->CancelarBaudiosClick();
    EXPECT_EQ(d->baudios()->currentText(), QStringLiteral("4800"));
    d->CancelarClick();
    EXPECT_FALSE(e.motor.CatReconfigurado);
    EXPECT_EQ(rig::leeEquipo(e.sesion.rutas.cat(), QStringLiteral("KENWOOD"), QStringLiteral("TS-480"))->Baudios,
              QStringLiteral("4800"));
}

TEST(ConectarCat, MemoriasYAceptar)
{
    Dialogo e;
    auto d = e.abre();
    const std::pair<const char *, const char *> memorias[] = {
        {"14232.12345", "14232.123"}, {"0014232.5", "14232.5"}, {"0014232", "0014232"}};
    for (const auto &[tecleada, queda] : memorias) {
        d->memCat(0)->setText(QString::fromLatin1(tecleada));
        EXPECT_TRUE(d->VerificaMemoriaCat(0)) << tecleada;
        EXPECT_EQ(d->memCat(0)->text(), QString::fromLatin1(queda));
    }
    d->memCat(5)->setText(QStringLiteral("14.232.5"));
    EXPECT_FALSE(d->VerificaMemoriaCat(5));
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERRROR EN FRECUENCIA"));
    // Keys: digits, "." and backspace pass, a letter beeps, Enter moves on.
    d->memCat(5)->clear();
    d->memCat(5)->setFocus();
    ui::borraPitidos();
    QTest::keyClicks(d->memCat(5), QStringLiteral("7a0.5"));
    EXPECT_EQ(d->memCat(5)->text(), QStringLiteral("70.5"));
    EXPECT_EQ(ui::pitidos(), 1);

    // "Sin CAT" is accepted without model or port and sets the link state.
    d->memCat(11)->setText(QStringLiteral("28500"));
    d->activarDtr()->setChecked(true);
    d->AceptarClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(e.motor.CatReconfigurado);
    EXPECT_TRUE(e.motor.CatConectado);
    EXPECT_EQ(e.motor.PuertoCat, 0);
    EXPECT_TRUE(e.motor.SenalesCat[1]);
    const auto c = rig::leeControl(e.sesion.rutas.cat());
    EXPECT_EQ(c->MarcaActual, QStringLiteral("Sin CAT"));
    EXPECT_EQ(c->ModeloActual, QString());
    EXPECT_TRUE(c->DTR);
    EXPECT_EQ(c->MemCat[1], QStringLiteral("0014232"));
    EXPECT_EQ(c->MemCat[12], QStringLiteral("28500"));

    // A chosen rig and port.
    Dialogo f;
    auto g = f.abre();
    g->marca()->setCurrentIndex(2);
    g->MarcaClick();
    g->modelo()->setCurrentIndex(g->modelo()->findText(QStringLiteral("TS-480")));
    g->ModeloClick();
    g->puerto()->setCurrentIndex(4);
    g->PuertoClick();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    g->AceptarClick();
    EXPECT_EQ(f.motor.PuertoCat, 4);
    const auto h = rig::leeControl(f.sesion.rutas.cat());
    EXPECT_EQ(h->MarcaActual, QStringLiteral("KENWOOD"));
    EXPECT_EQ(h->ModeloActual, QStringLiteral("TS-480"));
    EXPECT_EQ(h->Puerto, 4);
}

// The keys of a dialog and the colour of the box with the focus, as in every
// other window: F12 is "Aceptar y Salir" (its checks included) while that
// button can be pressed, Esc is "Cancelar y Salir"; a memory box with the
// focus is light yellow (colour 14) and white again once left.
TEST(ConectarCat, F12AceptaYLaCajaConElFocoEsAmarilla)
{
    Dialogo e;
    auto d = e.abre();
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->memCat(2)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->memCat(2)->hasFocus(); }, 2000));
    EXPECT_TRUE(d->memCat(2)->styleSheet().contains(QStringLiteral("rgb(255, 255, 0)")))
        << d->memCat(2)->styleSheet().toStdString();
    d->memCat(3)->setFocus();
    EXPECT_TRUE(d->memCat(2)->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));

    // A make without its model: F12 runs the check and the dialog stays.
    d->marca()->setCurrentIndex(1);
    d->MarcaClick();
    d->modelo()->setCurrentIndex(-1);
    QTest::keyClick(d->memCat(3), Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("Debe seleccionar un modelo de equipo"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(e.motor.CatReconfigurado);

    // While the serial parameters are edited, F12 and Esc do nothing.
    d->marca()->setCurrentIndex(0);
    d->MarcaClick();
    d->ModificarClick();
    QTest::keyClick(d.get(), Qt::Key_F12);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(e.motor.CatReconfigurado);
    d->CancelarBaudiosClick();

    QTest::keyClick(d->memCat(3), Qt::Key_F12);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(e.motor.CatReconfigurado);
    EXPECT_EQ(rig::leeControl(e.sesion.rutas.cat())->MarcaActual, QStringLiteral("Sin CAT"));
}
