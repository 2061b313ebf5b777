// The nets window on a real screen, opened from the menu and worked from the
// keyboard: where the focus stands after a store that reaches the session's
// limit, and after the list of a station's QSOs opened from the record panel;
// the name typed for the user band.

#include "app/tests/VentanasEnPantalla.h"

#include "nets/FQsos.h"
#include "nets/SesionRuedas.h"

#include "platform/ui/CampoTexto.h"

#include <QListWidget>

namespace ruedas_en_pantalla {
namespace {

using nets::FQsos;
using pantalla::escribeReal;
using pantalla::teclaReal;

class RuedasEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // The nets window from the menu, standing still.
    FQsos *abreRuedas()
    {
        auto *r = qobject_cast<FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
        if (r)
            pruebas::esperaVentanaQuieta(r);
        return r;
    }
    // A net of `n` entries kept from an earlier opening of the window.
    void sesionDe(int n)
    {
        nets::SesionRuedas s(sesion);
        s.compruebaLibro(sesion.rutas.RutaLibro);
        for (int e = 1; e <= n; ++e)
            s.guarda(e, {QString::number(e), QStringLiteral("16-12-2026"), QStringLiteral("10:00"),
                         QStringLiteral("EA1R%1").arg(e), QStringLiteral("EA4ZZZ"), {}, {}, {}, QStringLiteral("59"),
                         QStringLiteral("59"), {}, QStringLiteral("14"), QStringLiteral("SSB")});
    }
    // The callsign typed on the open new line and its Enter: the record panel.
    static void tecleaIndicativo(FQsos *r, const QString &indicativo)
    {
        r->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        escribeReal(indicativo);
        teclaReal(QStringLiteral("Return"));
        ASSERT_TRUE(QTest::qWaitFor([r] { return r->AreaFoco == QLatin1String("QSO"); }, 3000));
    }
    static QString nombreFoco()
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("nada");
    }
};

// The QSO that fills the session to 1000 is stored and the limit message
// comes up instead of a new line; the window rests on the stored line with
// the focus on its number, as at every rest: typing then changes nothing on
// the line, and Down says the limit again.
TEST_F(RuedasEnPantalla, ElQsoQueLlenaLaSesionDejaElFocoEnSuNumero)
{
    arranca();
    sesionDe(nets::kLimiteSesion - 1);
    FQsos *r = abreRuedas();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
    ASSERT_NO_FATAL_FAILURE(tecleaIndicativo(r, QStringLiteral("EA5MIL")));
    ui::borraAvisos();
    teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->ModoOperacion.isEmpty(); }, 5000)) << r->ModoOperacion.toStdString();
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("DESBORDAMIENTO"));
    EXPECT_EQ(nets::SesionRuedas(sesion).lineas(), nets::kLimiteSesion);
    EXPECT_EQ(r->cursor().entrada, nets::kLimiteSesion);
    EXPECT_EQ(QApplication::focusWidget(), r->celdaActual(QStringLiteral("NumeroQso"))) << nombreFoco().toStdString();
    escribeReal(QStringLiteral("XY"));
    EXPECT_EQ(r->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("EA5MIL"));
    EXPECT_EQ(r->celdaActual(QStringLiteral("NumeroQso"))->text(),
              nets::SesionRuedas(sesion).celda(nets::kLimiteSesion, nets::NumeroQso));
    ui::borraAvisos();
    teclaReal(QStringLiteral("Down"));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("DESBORDAMIENTO"));
    EXPECT_TRUE(r->ModoOperacion.isEmpty());
}

// The list of the station's QSOs opened with F8 from the record panel of a
// new QSO and closed with F12: back on that panel, still a new QSO, with the
// focus in the box the operator was typing in; Esc there goes back to the
// new line on the grid.
TEST_F(RuedasEnPantalla, LaListaDeContactosDevuelveElFocoALaCajaDeLaFicha)
{
    arranca();
    FQsos *r = abreRuedas();
    ASSERT_NE(r, nullptr);
    ASSERT_NO_FATAL_FAILURE(tecleaIndicativo(r, QStringLiteral("EA7LIS")));
    const int caja = 6;   // the province, typed into
    r->text1(caja)->setFocus();
    escribeReal(QStringLiteral("SE"));
    ASSERT_EQ(r->CampoActual, caja);
    teclaReal(QStringLiteral("F8"));
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("VER QSOS"));
    EXPECT_TRUE(r->panelVerQsos()->isVisible());
    teclaReal(QStringLiteral("F12"));
    EXPECT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(r->AreaFoco, QStringLiteral("QSO"));
    EXPECT_FALSE(r->panelVerQsos()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), r->text1(caja)) << nombreFoco().toStdString();
    EXPECT_EQ(r->CampoActual, caja);
    EXPECT_EQ(r->text1(caja)->text(), QStringLiteral("SE"));
    teclaReal(QStringLiteral("Escape"));
    EXPECT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(r->AreaFoco, QStringLiteral("LINEAQSOS"));
    EXPECT_EQ(QApplication::focusWidget(), r->celdaActual(QStringLiteral("Indicativo"))) << nombreFoco().toStdString();
}

// The user band renamed at rest (a double click on its option, the name
// typed, F12): its letters are upper-cased as typed, like every box's, so
// the option, the table and the new line carry the name as the other boxes
// will compare it.
TEST_F(RuedasEnPantalla, LaBandaDeUsuarioSeTecleaEnMayusculas)
{
    arranca();
    FQsos *r = abreRuedas();
    ASSERT_NE(r, nullptr);
    teclaReal(QStringLiteral("Up"));   // the new line the window opened, dropped
    ASSERT_TRUE(r->ModoOperacion.isEmpty());
    pantalla::dobleClicReal(r->option3D1(13));
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("DEFINIR BANDA"));
    QLineEdit *nombre = r->controles().textBanda;
    ASSERT_EQ(QApplication::focusWidget(), nombre);
    nombre->selectAll();
    escribeReal(QStringLiteral("33cm"));
    EXPECT_EQ(nombre->text(), QStringLiteral("33CM"));
    teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(r->ModoOperacion.isEmpty()) << avisosConTitulo().toStdString();
    EXPECT_EQ(r->option3D1(13)->text(), QStringLiteral("33CM"));
    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT BandaUsuario5 FROM Banda")).toString(), QStringLiteral("33CM"));
    teclaReal(QStringLiteral("Down"));
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(r->celdaActual(QStringLiteral("Banda"))->text(), QStringLiteral("33CM"));
}

} // namespace
} // namespace ruedas_en_pantalla
