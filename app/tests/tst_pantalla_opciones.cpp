// The band and mode options of the log book and the nets window on a real
// screen. Whatever the satellite copy has written (the via, the satellite
// list, Enter in a satellite box) and whichever way the QSO is left
// (Cancelar, the store, the next QSO), the option marked in "BANDA MHZ" and
// in the mode panel are the band and mode the QSO gets: the one being
// entered, else the next new one. After "Portable en" is confirmed, the
// portable place stays readable in its grey boxes.

#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"

#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

using pantalla::VentanasEnPantalla;

void clicOpcion(QRadioButton *o)
{
    QStyleOptionButton so;
    so.initFrom(o);
    pantalla::clicReal(o, o->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &so, o).center());
}

void tecla(const char *t) { pantalla::teclaReal(QLatin1String(t)); }
void escribe(const char *t) { pantalla::escribeReal(QLatin1String(t)); }

// The captions of the marked band and mode options, "band/mode" ("-" where none is marked).
std::string marcadas(qso::VentanaRegistro *v)
{
    QString banda = QStringLiteral("-"), modo = QStringLiteral("-");
    for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
        if (v->option3D1(i)->isChecked())
            banda = v->option3D1(i)->text();
    for (int i = 0; i < qso::VentanaRegistro::kModos; ++i)
        if (v->option3D2(i)->isChecked())
            modo = v->option3D2(i)->text();
    return (banda + QLatin1Char('/') + modo).toStdString();
}

std::string bandaModo(const QString &banda, const QString &modo)
{
    return (banda.trimmed() + QLatin1Char('/') + modo.trimmed()).toStdString();
}

// A satellite chosen in the list as the operator does: the list opened by a
// click, `abajo` rows down, Return.
void eligeSatelite(QComboBox *lista, int abajo)
{
    pantalla::clicReal(lista);
    for (int i = 0; i < abajo; ++i)
        tecla("Down");
    tecla("Return");
}

// A disabled box whose text can be read: some of its pixels are dark.
bool legible(QWidget *caja)
{
    const QImage im = caja->grab().toImage();
    int oscuros = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 90)
                ++oscuros;
    return oscuros > 10;
}

class Opciones : public VentanasEnPantalla {
protected:
    // "Portable en" at rest, `area` and `locator` typed, accepted: both boxes
    // off with the place readable in them.
    static void portable(qso::VentanaRegistro *v, QPushButton *aceptar, const char *area, const char *locator)
    {
        qso::ControlesRegistro &c = v->controles();
        ASSERT_TRUE(c.option3D3[4]->isEnabled()) << v->ModoOperacion.toStdString();
        clicOpcion(c.option3D3[4]);
        ASSERT_TRUE(c.textBase->isEnabled()) << v->ModoOperacion.toStdString();
        c.textBase->setFocus();
        escribe(area);
        tecla("Return");
        escribe(locator);
        pantalla::clicReal(aceptar);
        EXPECT_FALSE(c.textBase->isEnabled());
        EXPECT_FALSE(c.miLocatorPortable->isEnabled());
        EXPECT_EQ(c.textBase->text().toStdString(), area);
        EXPECT_EQ(c.miLocatorPortable->text().toStdString(), locator);
        const QStringList faltas = pantalla::revisa(v, v->objectName() + QStringLiteral("-portable"));
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(legible(c.textBase)) << "el área portable no se lee";
        EXPECT_TRUE(legible(c.miLocatorPortable)) << "el locator portable no se lee";
    }
};

TEST_F(Opciones, EnElLibroDeGuardiaMarcanLaBandaYElModoQueLlevaElQso)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    qso::ControlesRegistro &c = libro->controles();
    const auto delQso = [&] { return bandaModo(libro->text1(9)->text(), libro->text1(10)->text()); };
    const auto abre = [&] {
        tecla("F1");
        EXPECT_EQ(libro->ModoOperacion.toStdString(), "ALTA");
    };
    const std::string defecto = bandaModo(sesion.BandaActual, sesion.ModoActual);
    const std::string satelite = bandaModo(c.satelite[1]->text(), c.satelite[2]->text());
    ASSERT_NE(defecto, satelite);

    abre();
    EXPECT_EQ(marcadas(libro), delQso());
    // Enter in a satellite box copies it into the QSO (option 432).
    pantalla::clicReal(c.satelite[0]);
    tecla("Return");
    EXPECT_EQ(delQso(), satelite);
    EXPECT_EQ(marcadas(libro), satelite);
    // Cancelar: the next QSO gets the defaults, and the options say so.
    pantalla::clicReal(c.cancelar);
    EXPECT_EQ(marcadas(libro), defecto);
    abre();
    EXPECT_EQ(delQso(), defecto);
    EXPECT_EQ(marcadas(libro), defecto);
    // The satellite via during the QSO, the QSO stored: the next QSO takes
    // the satellite again.
    clicOpcion(libro->option3D4(1));
    EXPECT_EQ(delQso(), satelite);
    EXPECT_EQ(marcadas(libro), satelite);
    libro->text1(4)->setFocus();
    escribe("EA7ZZZ");
    tecla("Return");
    libro->text1(19)->setText(QStringLiteral("IN80DK"));
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return db::Database::open(sesion.rutas.RutaLibro).scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia")).toInt() == 1; },
        5000));
    EXPECT_EQ(marcadas(libro), satelite);
    abre();
    EXPECT_EQ(delQso(), satelite);
    EXPECT_EQ(marcadas(libro), satelite);
    // Back to the normal via: the defaults, in the QSO and after it.
    clicOpcion(libro->option3D4(0));
    EXPECT_EQ(delQso(), defecto);
    EXPECT_EQ(marcadas(libro), defecto);
    tecla("Escape");
    EXPECT_EQ(marcadas(libro), defecto);
    // A satellite chosen at rest with the satellite via: the next QSO's.
    clicOpcion(libro->option3D4(1));
    eligeSatelite(c.listaSatelites, 1);   // AO51: 144, FM
    const std::string otro = bandaModo(c.satelite[1]->text(), c.satelite[2]->text());
    EXPECT_EQ(otro, "144/FM");
    EXPECT_EQ(marcadas(libro), otro);
    abre();
    EXPECT_EQ(delQso(), otro);
    EXPECT_EQ(marcadas(libro), otro);
    tecla("Escape");
    clicOpcion(libro->option3D4(0));
    EXPECT_EQ(marcadas(libro), defecto);

    portable(libro, c.aceptar, "EA4", "IN80DK");
}

TEST_F(Opciones, EnLaVentanaDeRuedasMarcanLaBandaYElModoQueLlevaLaLinea)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    qso::ControlesRegistro &c = ruedas->controles();
    const auto deLinea = [&] {
        return bandaModo(ruedas->celdaActual(QStringLiteral("Banda"))->text(),
                         ruedas->celdaActual(QStringLiteral("Modo"))->text());
    };
    const std::string defecto = bandaModo(sesion.BandaActual, sesion.ModoActual);
    ASSERT_EQ(ruedas->ModoOperacion.toStdString(), "ALTA");
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(ruedas), defecto);
    // "Portable en" is chosen at rest: from the empty session its options are in view.
    tecla("Up");
    portable(ruedas, c.aceptar, "EA4", "IN80DK");
    EXPECT_EQ(marcadas(ruedas), defecto);
    tecla("Down");
    ASSERT_EQ(ruedas->ModoOperacion.toStdString(), "ALTA");

    // The satellite via: the line takes the satellite shown (AO7: 432, SSB).
    clicOpcion(ruedas->option3D4(1));
    EXPECT_EQ(deLinea(), "432/SSB");
    EXPECT_EQ(marcadas(ruedas), "432/SSB");
    // Another satellite from the list: the line, the record and the options follow.
    eligeSatelite(c.listaSatelites, 1);   // AO51: 144, FM
    EXPECT_EQ(deLinea(), "144/FM");
    EXPECT_EQ(marcadas(ruedas), "144/FM");
    EXPECT_EQ(bandaModo(ruedas->text1(9)->text(), ruedas->text1(10)->text()), "144/FM");
    // Stored: the QSO is the satellite's, and the next line takes it again.
    ruedas->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    escribe("EA7ZZZ");
    tecla("Return");
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    ruedas->text1(19)->setText(QStringLiteral("IN80DK"));
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return db::Database::open(sesion.rutas.RutaLibro).scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia")).toInt() == 1; },
        5000));
    const QVariantList guardado = db::Database::open(sesion.rutas.RutaLibro)
                                      .rows(QStringLiteral("SELECT Banda, Modo, Satelite, EntradaSat FROM LibroGuardia"))
                                      .front();
    EXPECT_EQ(bandaModo(guardado[0].toString(), guardado[1].toString()), "144/FM");
    EXPECT_EQ(guardado[2].toString().toStdString(), "AO51");
    EXPECT_EQ(guardado[3].toString().toStdString(), "144");
    EXPECT_EQ(ruedas->ModoOperacion.toStdString(), "ALTA");
    EXPECT_EQ(deLinea(), "144/FM");
    EXPECT_EQ(marcadas(ruedas), "144/FM");
    // The normal via; then Enter in a satellite box copies the satellite into the line.
    clicOpcion(ruedas->option3D4(0));
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(ruedas), defecto);
    pantalla::clicReal(c.satelite[0]);
    tecla("Return");
    EXPECT_EQ(deLinea(), "144/FM");
    EXPECT_EQ(marcadas(ruedas), "144/FM");
    // The line left: the next line gets the defaults, and the options say so.
    ruedas->celdaActual(QStringLiteral("NumeroQso"))->setFocus();
    tecla("Up");
    EXPECT_EQ(ruedas->ModoOperacion.toStdString(), "");
    EXPECT_EQ(marcadas(ruedas), defecto);
    tecla("Down");
    EXPECT_EQ(ruedas->ModoOperacion.toStdString(), "ALTA");
    EXPECT_EQ(deLinea(), defecto);
    EXPECT_EQ(marcadas(ruedas), defecto);
}

} // namespace
