// What the log book gives out on a real screen, opened from the menu after
// the session has begun and driven through the X server: the printed log
// book's preview and the window it leaves behind.

#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"
#include "logbook/PanelListado.h"

#include "platform/db/Database.h"
#include "platform/pruebas/VistaPrevia.h"
#include "platform/ui/Mensajes.h"

#include <QScreen>
#include <QTest>

namespace {

class SalidasDelLibro : public pantalla::VentanasConCajas {
protected:
    // A book of `qsos` QSOs, the session begun with Iniciar and the log book
    // opened from the menu on the list of all of them (F2, F12).
    logbook::FLibroG *libroConLista(int qsos)
    {
        {
            db::Database b = libro();
            b.execute(QStringLiteral("UPDATE EstacionBase SET Operador = 'ANA GIL'"));
            for (int n = 1; n <= qsos; ++n)
                b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Base, FechaQso, HoraQso, Indicativo, "
                                         "Banda, Modo, RsEnviado, RsRecibido) VALUES (?, 'FIJA', ?, '10:00', ?, "
                                         "'14', 'SSB', '59', '57')"),
                          {n, QDateTime(QDate(2026, 1, 1).addDays(n), QTime()), QStringLiteral("EA%1ABC").arg(n % 10)});
        }
        arranca();
        menu->botonIniciar()->click();
        auto *l = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        if (!l)
            return nullptr;
        pantalla::teclaReal(QStringLiteral("F2"));
        pantalla::teclaReal(QStringLiteral("F12"));
        return l;
    }
};

// F8 and F12 on an empty page field: the operator is told that the entry
// window makes room for the listing, the preview opens at the screen's
// top-left corner with its whole frame on the screen and the log book's
// size, and the log book is minimized.
TEST_F(SalidasDelLibro, ElListadoImpresoAvisaMinimizaElLibroYAbreLaVistaEnteraEnLaEsquina)
{
    logbook::FLibroG *l = libroConLista(3);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->boton(logbook::FLibroG::Listar)->isEnabled());
    const QSize tamano = l->size();
    pantalla::teclaReal(QStringLiteral("F8"));
    ASSERT_EQ(l->ModoOperacion, QStringLiteral("LEERPAGINA"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    informes::VistaPreviaInforme *vista = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (vista = pruebas::vistaPrevia(QStringLiteral("Libro de Guardia"))); }, 10000))
        << avisosEnLinea();
    pruebas::esperaVentanaQuieta(vista);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosEnLinea();
    const ui::Aviso &aviso = ui::avisosMostrados().front();
    EXPECT_EQ(aviso.texto, QStringLiteral("Se va a MINIMIZAR la pantalla de entrada de QSO para presentar en pantalla el "
                                          "la lista del Libro de Guardia, para volver a la pantalla de entrada de QSO "
                                          "deberá MAXIMIZARLA desde la barra de tareas"));
    EXPECT_TRUE(aviso.titulo.isEmpty());
    EXPECT_EQ(aviso.botones, ui::Botones::Aceptar);
    EXPECT_EQ(vista->frameGeometry().topLeft(), vista->screen()->availableGeometry().topLeft());
    EXPECT_EQ(vista->size(), tamano);
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->isMinimized(); }, 3000));
    EXPECT_TRUE(l->ModoOperacion.isEmpty());
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT COUNT(*) FROM Listados WHERE NumeroQso IS NOT NULL")).toInt(), 3);
    delete vista;
}

} // namespace
