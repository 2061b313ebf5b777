// What a window's boxes hold follows from what the operator did in that
// window, on a real screen with real message boxes: a municipality or town
// look-up of another window, another line or another card leaves nothing
// behind, and Esc or a refusal leaves the boxes as they were, with nothing
// looked up on the way.

#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "stations/FEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

using namespace ownstation;

class RecuerdosEnPantalla : public pantalla::VentanasConCajas {
protected:
    RecuerdosEnPantalla()
    {
        libro().execute(QStringLiteral("UPDATE EstacionBase SET Operador = 'TERCERO', QraLocator = 'IN70'"));
    }
    // The text of `caja` replaced by `texto`, typed as the operator types it.
    static void reescribe(QLineEdit *caja, const QString &texto)
    {
        if (foco() != caja)
            pantalla::clicReal(caja);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home"),
                           QStringLiteral("BackSpace")});
        pantalla::escribeReal(texto);
    }
    QStringList estacionBase()
    {
        const auto f = libro().rows(QStringLiteral("SELECT Indicativo, Operador, QraLocator FROM EstacionBase"));
        return f.size() == 1 ? QStringList{f[0][0].toString(), f[0][1].toString(), f[0][2].toString()}
                             : QStringList{QStringLiteral("%1 filas").arg(f.size())};
    }
    QString locatorFicha(const char *indicativo)
    {
        return db::Database::open(sesion.rutas.fichero(QStringLiteral("Estacion.Mdb")))
            .scalar(QStringLiteral("SELECT QraLocator FROM Estaciones WHERE Indicativo = ?"),
                    {QLatin1String(indicativo)})
            .toString();
    }
};

// "Estación Base": F1, a call without a card, Enter, and Esc in each box of
// the cycle with something typed there: the own station comes back whole
// (operator, locator, distance) and nothing is stored; F3, Enter, F12 then
// stores it as it was.
TEST_F(RecuerdosEnPantalla, EstacionBaseEscEnCadaCajaDevuelveLaEstacion)
{
    arranca();
    auto *w = qobject_cast<FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(w, nullptr);
    auto *distancia = w->findChild<QLineEdit *>(QStringLiteral("DistanciaPais"));
    ASSERT_NE(distancia, nullptr);
    const QStringList mostradas = w->cajas();
    const QString km = distancia->text();
    ASSERT_EQ(mostradas.value(cOperador), QStringLiteral("TERCERO"));
    ASSERT_FALSE(km.isEmpty());
    const QStringList guardada = estacionBase();
    pantalla::Estados e;
    for (int caja : {cIndicativo, cOperador, cQraLocator, cDireccion, cApartado, cProvincia, cPais, cTelefono,
                     cPoblacion, cCodigoPostal, cMunicipio, cCodigoMunicipio, cNumeroUltimoQso, cTx, cRx, cAntenas,
                     cHoraUtc}) {
        SCOPED_TRACE("caja " + std::to_string(caja));
        pantalla::teclaReal(QStringLiteral("F1"));
        ASSERT_EQ(w->modoLibro(), QStringLiteral("NuevoLibro"));
        pantalla::escribeReal(QStringLiteral("EC7QQ"));
        if (caja != cIndicativo) {
            pantalla::teclaReal(QStringLiteral("Return"));
            pantalla::clicReal(w->caja(caja));
            ASSERT_EQ(foco(), w->caja(caja));
            pantalla::escribeReal(QStringLiteral("ZZ"));   // something typed there
        }
        if (caja == cPoblacion)
            e.mira(w, QStringLiteral("FBase"), QStringLiteral("nuevo-antes-de-esc"));
        pantalla::teclaReal(QStringLiteral("Escape"));
        EXPECT_TRUE(w->modoLibro().isEmpty());
        EXPECT_EQ(w->cajas(), mostradas);
        EXPECT_EQ(distancia->text(), km);
        EXPECT_EQ(estacionBase(), guardada);
    }
    // F3, Enter, F12: stored as it is shown.
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F3"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::teclaReal(QStringLiteral("F12"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Los datos de la Estación han sido modificados")});
    EXPECT_EQ(estacionBase(), guardada);
    // F3 and Esc with the operator changed: nothing stored, the boxes back.
    pantalla::teclaReal(QStringLiteral("F3"));
    reescribe(w->caja(cOperador), QStringLiteral("OTRO"));
    pantalla::teclaReal(QStringLiteral("Escape"));
    EXPECT_EQ(w->caja(cOperador)->text(), QStringLiteral("TERCERO"));
    EXPECT_EQ(estacionBase(), guardada);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// "Añadir Indicativo" with a call that is an own call already, refused; the
// call changed and F12 again: the operator and the locator typed stay and
// are stored with the new call.
TEST_F(RecuerdosEnPantalla, AnadirIndicativoRechazadoConservaLoTecleado)
{
    {
        db::Database b = libro();
        b.execute(QStringLiteral("INSERT INTO IndicativosPropios (Indicativo, Operador, QraLocator) "
                                 "VALUES ('EA4ZZZ', 'TERCERO', 'IN70'), ('EA4ZZ/P', 'LUIS', 'IN80DK')"));
    }
    arranca();
    auto *w = qobject_cast<FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(w, nullptr);
    pantalla::teclaReal(QStringLiteral("F5"));
    ASSERT_EQ(w->modoLibro(), QStringLiteral("NuevoIndicativo"));
    pantalla::escribeReal(QStringLiteral("EA4ZZ/P"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::escribeReal(QStringLiteral("PEDRO"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::escribeReal(QStringLiteral("IN80DH"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("El indicativo ya esta incluido en el Libro")});
    EXPECT_EQ(foco(), w->caja(cIndicativo)) << nombreFoco();
    EXPECT_EQ(w->caja(cOperador)->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(w->caja(cQraLocator)->text(), QStringLiteral("IN80DH"));

    reescribe(w->caja(cIndicativo), QStringLiteral("EA4ZZ/M"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("El nuevo indicativo ha sido añadido")});
    const auto f = libro().rows(QStringLiteral("SELECT Operador, QraLocator FROM IndicativosPropios WHERE Indicativo = ?"),
                                {QStringLiteral("EA4ZZ/M")});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].toString(), QStringLiteral("PEDRO"));
    EXPECT_EQ(f[0][1].toString(), QStringLiteral("IN80DH"));
    EXPECT_EQ(estacionBase(), (QStringList{QStringLiteral("EA4ZZ/M"), QStringLiteral("PEDRO"), QStringLiteral("IN80DH")}));
}

// A town looked up in "Estación Base" is no part of the stations window's
// cards: a Spanish card added before its country panel reads "EA" and a
// German one keep the locator typed into them.
TEST_F(RecuerdosEnPantalla, EstacionesNoTomanElLocatorDeEstacionBase)
{
    arranca();
    auto *base = qobject_cast<FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(base, nullptr);
    pantalla::teclaReal(QStringLiteral("F1"));
    pantalla::escribeReal(QStringLiteral("EA4XYZ"));
    pantalla::clicReal(base->caja(cProvincia));
    pantalla::escribeReal(QStringLiteral("MADRID"));
    pantalla::clicReal(base->caja(cPoblacion));
    pantalla::escribeReal(QStringLiteral("MADRID"));
    pantalla::clicReal(base->caja(cCodigoPostal));
    const QString hallado = base->caja(cQraLocator)->text();
    ASSERT_EQ(hallado.size(), 6) << "el pueblo de Estación Base da su locator";
    pantalla::teclaReal(QStringLiteral("Escape"));
    base->close();
    QTest::qWait(300);

    auto *w = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    struct Ficha {
        const char *indicativo, *locator, *provincia, *poblacion;
    };
    for (const Ficha &f : {Ficha{"EA3XYZ", "JN11CK", "BARCELONA", "BARCELONA"},
                           Ficha{"DL1ABC", "JO62QM", "", "BERLIN"}}) {
        SCOPED_TRACE(f.indicativo);
        pantalla::teclaReal(QStringLiteral("F1"));
        ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
        pantalla::escribeReal(QLatin1String(f.indicativo));
        pantalla::teclaReal(QStringLiteral("Down"));
        pantalla::clicReal(w->text2(stations::CampoQraLocator));
        pantalla::escribeReal(QLatin1String(f.locator));
        if (*f.provincia) {
            pantalla::clicReal(w->text2(stations::CampoProvincia));
            pantalla::escribeReal(QLatin1String(f.provincia));
        }
        pantalla::clicReal(w->text2(stations::CampoCodigoPostal));
        pantalla::escribeReal(QLatin1String(f.poblacion));
        pantalla::teclaReal(QStringLiteral("Down"));
        EXPECT_EQ(w->text2(stations::CampoQraLocator)->text(), QLatin1String(f.locator));
        ui::borraAvisos();
        pantalla::teclaReal(QStringLiteral("F12"));
        QTest::qWait(300);
        EXPECT_EQ(locatorFicha(f.indicativo), QLatin1String(f.locator)) << avisosEnLinea();
    }
}

// The log book: a Spanish line abandoned with Esc after its town was looked
// up; the next line, a Canary station with the same town name, gets no
// locator of the first one's.
TEST_F(RecuerdosEnPantalla, LibroNoTomaElLocatorDeUnaLineaAbandonada)
{
    arranca();
    auto *w = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    struct Linea {
        const char *indicativo, *provincia;
    };
    QString primero;
    for (const Linea &l : {Linea{"EA1ZZZ", "MADRID"}, Linea{"EA8ABC", "LAS PALMAS"}}) {
        SCOPED_TRACE(l.indicativo);
        pantalla::teclaReal(QStringLiteral("F1"));
        ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
        w->text1(4)->setFocus();
        pantalla::escribeReal(QLatin1String(l.indicativo));
        pantalla::teclaReal(QStringLiteral("Return"));
        reescribe(w->text1(6), QLatin1String(l.provincia));
        reescribe(w->text1(34), QStringLiteral("alcobendas"));
        pantalla::clicReal(w->text1(5));
        if (primero.isEmpty()) {
            primero = w->text1(19)->text();
            ASSERT_EQ(primero.size(), 6) << "el pueblo de Madrid da su locator";
            pantalla::teclaReal(QStringLiteral("Escape"));
            ASSERT_TRUE(w->ModoOperacion.isEmpty());
        }
    }
    EXPECT_NE(w->text1(19)->text(), primero);
    EXPECT_TRUE(w->text1(19)->text().isEmpty()) << w->text1(19)->text().toStdString();
}

} // namespace
