// The logging windows opened from the menu on a real screen, as the operator
// opens them, and left, each twice in one session: the log book and the nets
// window by their Salir button, the contest log (from the contest editor) by
// its close box and the editor by Salir, and the stations window, which
// shares their station panel. Each window goes whole, the menu comes back,
// and the next opening from it finds the window as new. A window's controls
// are deleted after its own state and its table of them: built with the
// sanitizers (tools/sanear.sh), anything that still reads them while the
// controls go ends the test.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "stations/FEstaciones.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using pantalla::VentanasEnPantalla;

class CicloVentanas : public VentanasEnPantalla {
protected:
    // The window of class W a menu option opens, shown and framed.
    template <class W>
    W *delMenu(const QString &modulo)
    {
        return qobject_cast<W *>(abreDelMenu(modulo));
    }
    // `salir` clicked; true once the window is gone and the menu is on show.
    bool sale(QWidget *ventana, QPushButton *salir)
    {
        const QPointer<QWidget> vivo(ventana);
        EXPECT_TRUE(salir->isEnabled()) << salir->objectName().toStdString();
        salir->click();
        return QTest::qWaitFor([&] { return vivo.isNull() && menu->isVisible(); }, 10000);
    }
    static void tecla(Qt::Key k)
    {
        if (QWidget *foco = QApplication::focusWidget())
            QTest::keyClick(foco, k);
    }
};

TEST_F(CicloVentanas, LasVentanasDeRegistroSeCierranEnterasYElMenuVuelve)
{
    arranca();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ui::borraAvisos();

        // "Gestión del Libro de Guardia": a band chosen from the QSO-default
        // panels, then Salir.
        auto *libro = delMenu<logbook::FLibroG>(QStringLiteral("FLibroG"));
        ASSERT_NE(libro, nullptr) << avisosConTitulo().toStdString();
        EXPECT_FALSE(menu->isVisible());
        libro->option3D1(2)->click();
        EXPECT_TRUE(sale(libro, libro->boton(logbook::FLibroG::FinClientes))) << "Libro de Guardia";

        // "QSO en tiempo REAL - Ruedas": a mode chosen on the new line it
        // opens on, the line left (up), then Salir.
        auto *ruedas = delMenu<nets::FQsos>(QStringLiteral("FQsos"));
        ASSERT_NE(ruedas, nullptr) << avisosConTitulo().toStdString();
        ruedas->option3D2(1)->click();
        tecla(Qt::Key_Up);
        EXPECT_TRUE(sale(ruedas, ruedas->boton(nets::FQsos::FinClientes))) << "Ruedas";

        // "Gestión de Estaciones", then Salir.
        auto *estaciones = delMenu<stations::FEstaciones>(QStringLiteral("FEstaciones"));
        ASSERT_NE(estaciones, nullptr) << avisosConTitulo().toStdString();
        EXPECT_TRUE(sale(estaciones, estaciones->boton(stations::FEstaciones::FinClientes))) << "Estaciones";

        // "Concursos": a contest stored in the editor and shown, its log
        // opened (Amplia, F7) and closed by its close box, then Salir.
        auto *editor = delMenu<contestdefs::FConcursos>(QStringLiteral("FConcursos"));
        ASSERT_NE(editor, nullptr) << avisosConTitulo().toStdString();
        if (vez == 0) {
            tecleaConcurso(editor, QStringLiteral("DX PAISES"));
            tecla(Qt::Key_F12);
        }
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
        ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled()) << avisosConTitulo().toStdString();
        editor->boton(contestdefs::FConcursos::Amplia)->click();
        QPointer<contestlog::FLogConcurso> log;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
                log = l;
        ASSERT_FALSE(log.isNull()) << avisosConTitulo().toStdString();
        pruebas::esperaVentanaQuieta(log);
        EXPECT_TRUE(sesion.concursos.ConcursoAbierto[0]);
        log->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.isNull(); }, 10000)) << "Registro del concurso";
        EXPECT_FALSE(sesion.concursos.algunoAbierto());
        editor->activateWindow();
        pruebas::esperaVentanaQuieta(editor);
        EXPECT_TRUE(sale(editor, editor->boton(contestdefs::FConcursos::FinClientes))) << "Editor de concursos";

        // Only the editor's notices of a first contest: no error, no warning.
        for (const ui::Aviso &a : ui::avisosMostrados())
            EXPECT_TRUE(a.titulo != QLatin1String("ERROR") && a.titulo != QLatin1String("ADVERTENCIA"))
                << avisosConTitulo().toStdString();
    }
}

} // namespace
