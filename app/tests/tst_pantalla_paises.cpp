// Countries stored without coordinates, in the stations window on a real
// screen: a country the operator registers from the window with its latitude
// and longitude left blank, and countries and districts of the countries
// file that lack them. None of them is measured (no distance, no bearing,
// the compass at rest) and nothing measured to them is stored; a country
// whose coordinates are 0 and 0 lies there and is measured. Then the
// country dialogs as the operator meets them: the new-country dialog's
// buttons, and the keys of the zone confirmation a QSL card opens.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/ConfirmaPais.h"
#include "geo/FAltaPais.h"
#include "logbook/FLibroG.h"
#include "qso/Brujula.h"
#include "qso/ControlesRegistro.h"
#include "stations/FEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/ui/CampoTexto.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using callsigns::CampoAltaPais;
using pantalla::Estados;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;
using stations::FEstaciones;

class PaisesSinCoordenadas : public VentanasEnPantalla {
protected:
    // A new card of `indicativo` in the stations window: its country on Enter.
    static void nuevaFicha(FEstaciones *w, const QString &indicativo)
    {
        if (w->ModoOperacion == QLatin1String("ALTA"))
            teclaAlFoco(Qt::Key_Escape);
        teclaAlFoco(Qt::Key_F1);
        w->text2(stations::CampoIndicativo)->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), indicativo);
        teclaAlFoco(Qt::Key_Return);
    }
    // What the country and distance panels show.
    static std::string panel(FEstaciones *w)
    {
        const qso::ControlesEstacion &c = w->controles();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(c.pais->text(), c.distanciaPais->text(), c.rumboPais->text(), c.catDisplay3->text(),
                 c.kmDistancia->text(), c.rumbo->text())
            .arg(c.brujula->value())
            .toStdString();
    }
    db::Database paises() { return db::Database::open(sesion.rutas.RutaPaises); }
};

// Registered from the window: the unknown call's card stored with F12, the
// new country typed into the dialog with blank coordinates; then the card
// on show and a new card of another call of that country.
TEST_F(PaisesSinCoordenadas, PaisDadoDeAltaSinCoordenadasNoSeMide)
{
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    Estados e;
    nuevaFicha(w, QStringLiteral("Q1ZZ"));
    ASSERT_EQ(w->controles().pais->text(), QString());
    const bool dialogo = compuesto::conModal<geo::FAltaPais>(w, [] { teclaAlFoco(Qt::Key_F12); }, [&](geo::FAltaPais *d) {
        const std::pair<CampoAltaPais, const char *> cajas[] = {
            {CampoAltaPais::Prefijo, "Q1"},    {CampoAltaPais::Pais, "ISLA SIN COORDENADAS"},
            {CampoAltaPais::Dxcc, "Q1"},       {CampoAltaPais::Continente, "OC"},
            {CampoAltaPais::Waz, "31"},        {CampoAltaPais::Itu, "61"},
        };
        for (const auto &[caja, texto] : cajas)
            d->caja(caja)->setText(QLatin1String(texto));
        e.mira(d, QStringLiteral("FAltaPais"), QStringLiteral("sin-coordenadas"));
        d->botonAceptar()->click();
    });
    ASSERT_TRUE(dialogo);
    const auto fila = paises().rows(QStringLiteral("SELECT Pais, Latitud, Longitud FROM Dxcc WHERE Dxcc = 'Q1'"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_TRUE(fila[0][1].isNull() && fila[0][2].isNull()) << fila[0][1].toString().toStdString();
    const std::string sinMedida = "ISLA SIN COORDENADAS|||PAIS A|||90";
    EXPECT_EQ(panel(w), sinMedida) << "al grabar la ficha";
    e.mira(w, QStringLiteral("FEstaciones"), QStringLiteral("pais-sin-coordenadas"));

    nuevaFicha(w, QStringLiteral("Q1AB"));
    EXPECT_EQ(panel(w), sinMedida) << "otro indicativo del país";
    teclaAlFoco(Qt::Key_Escape);
    teclaAlFoco(Qt::Key_F2);
    w->text2(stations::CampoIndicativo)->setText(QStringLiteral("Q1ZZ"));
    teclaAlFoco(Qt::Key_F12);
    EXPECT_EQ(w->text2(stations::CampoIndicativo)->text(), QStringLiteral("Q1ZZ"));
    EXPECT_EQ(panel(w), sinMedida) << "la ficha consultada";
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// Rows of the countries file, written by other programs: a country or a
// district without coordinates, or with only one, or with a text that is no
// number, is not measured; coordinates 0 and 0 are a place like any other.
TEST_F(PaisesSinCoordenadas, FilasDelFicheroSinCoordenadasNoSeMiden)
{
    arranca();
    {
        db::Database p = paises();
        const char *const insercion =
            "INSERT INTO Dxcc (Dxcc, Pais, Continente, Waz, Itu, Latitud, Longitud) VALUES (?, ?, 'OC', '31', '61', ?, ?)";
        struct Pais {
            const char *codigo, *nombre;
            QVariant latitud, longitud;
        } filas[] = {
            {"Q2", "NULAS", QVariant(), QVariant()},
            {"Q3", "EN BLANCO", QStringLiteral("   "), QStringLiteral("")},
            {"Q4", "SOLO LATITUD", QStringLiteral("12,5"), QVariant()},
            {"Q5", "SIN NUMERO", QStringLiteral("NORTE"), QStringLiteral("ESTE")},
            {"Q6", "CON DISTRITO", QStringLiteral("40,4"), QStringLiteral("-3,7")},
            {"Q7", "CERO Y CERO", QStringLiteral("0"), QStringLiteral("0")},
        };
        for (const Pais &f : filas)
            p.execute(QLatin1String(insercion),
                      {QLatin1String(f.codigo), QLatin1String(f.nombre), f.latitud, f.longitud});
        p.execute(QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region, Continente, Waz, Itu) "
                                 "VALUES ('Q6D*', 'Q6', 'DISTRITO SIN COORDENADAS', 'OC', '31', '61')"));
    }
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    struct Caso {
        const char *indicativo, *panel;
    } casos[] = {
        {"Q2AA", "NULAS|||PAIS A|||90"},
        {"Q3AA", "EN BLANCO|||PAIS A|||90"},
        {"Q4AA", "SOLO LATITUD|||PAIS A|||90"},
        {"Q5AA", "SIN NUMERO|||PAIS A|||90"},
        {"Q6DA", "CON DISTRITO|||PAIS A|||90"},   // the district's own row decides
        {"Q6AA", "CON DISTRITO|4|161|PAIS A|4|161|251"},   // beside the own station, IN80DK
        {"Q7AA", "CERO Y CERO|4512|174|PAIS A|4512|174|264"},
    };
    Estados e;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indicativo);
        nuevaFicha(w, QLatin1String(c.indicativo));
        EXPECT_EQ(panel(w), c.panel);
    }
    e.mira(w, QStringLiteral("FEstaciones"), QStringLiteral("cero-y-cero"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The new-country dialog as the stations window opens it for an unknown
// call: Aceptar and Cancelar carry their pictures.
TEST_F(PaisesSinCoordenadas, ElAltaDePaisMuestraSusBotonesConDibujo)
{
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    nuevaFicha(w, QStringLiteral("Q1ZZ"));
    const bool dialogo = compuesto::conModal<geo::FAltaPais>(w, [] { teclaAlFoco(Qt::Key_F12); }, [](geo::FAltaPais *d) {
        pruebas::esperaVentanaQuieta(d);
        EXPECT_FALSE(d->botonAceptar()->icon().isNull());
        EXPECT_FALSE(d->botonCancelar()->icon().isNull());
        d->botonCancelar()->click();
    });
    EXPECT_TRUE(dialogo);
}

class ConfirmacionEnPantalla : public pantalla::VentanasConCajas {};

// The log book's "Rec. QSL" (F6) on a QSO that holds no zones: in the
// confirmation, F12 held with Shift, Ctrl or Alt accepts nothing (no message,
// the dialog stays); F12 alone checks the boxes, and once they are filled
// stores them in the QSO.
TEST_F(ConfirmacionEnPantalla, SoloF12SinModificadorAcepta)
{
    libro().execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                                   "VALUES (7, ?, '10:00', 'EA1ABC', '14', 'SSB')"),
                    {QDateTime(QDate(2026, 12, 1), QTime())});
    arranca();
    auto *w = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    const bool dialogo = compuesto::conModal<geo::ConfirmaPais>(w, [] { teclaAlFoco(Qt::Key_F6); }, [&](geo::ConfirmaPais *d) {
        pruebas::esperaVentanaQuieta(d);
        for (const char *tecla : {"shift+F12", "ctrl+F12", "alt+F12"}) {
            ui::borraAvisos();
            pantalla::teclaReal(QLatin1String(tecla));
            EXPECT_EQ(avisosEnLinea(), "") << tecla;
            EXPECT_TRUE(d->isVisible()) << tecla;
        }
        pantalla::teclaReal(QStringLiteral("F12"));
        esperaAviso();
        EXPECT_EQ(avisos(), QStringList{QStringLiteral("Este dato no se puede dejar sin contenido")});
        for (const auto &[caja, texto] : {std::pair{d->waz(), "14"}, std::pair{d->itu(), "37"}, std::pair{d->continente(), "EU"}}) {
            caja->setFocus();
            pantalla::escribeReal(QLatin1String(texto));
        }
        pantalla::teclaReal(QStringLiteral("F12"));
        if (d->isVisible())
            ADD_FAILURE() << "sigue abierta: " << avisosEnLinea();
    });
    ASSERT_TRUE(dialogo);
    const auto fila = libro().rows(QStringLiteral("SELECT Waz, Itu, Continente FROM LibroGuardia WHERE NumeroQso = 7"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0][0].toString() + fila[0][1].toString() + fila[0][2].toString(), QStringLiteral("1437EU"));
}

} // namespace
