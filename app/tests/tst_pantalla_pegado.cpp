// Text pasted on a real screen, from where an X desktop pastes it: the
// clipboard with Ctrl+V and with the box's own menu (a real popup under the
// window manager), and the X selection with the middle button. What comes
// from a terminal carries control bytes and colour sequences; the box takes
// it as typed text, and the QSO stores it so.

#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QTest>

namespace {

class PegadoEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // A button of the pointer (2 the middle one, 3 the right one) over the
    // middle of `w`, through the X server.
    static void botonReal(QWidget *w, int boton)
    {
        const QPoint c = w->mapToGlobal(w->rect().center());
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(c.x()),
                           QString::number(c.y()), QStringLiteral("click"), QString::number(boton)});
        pruebas::esperaAlServidorX();
        QTest::qWait(250);
    }
};

// The log book's new QSO: its name, province and notes pasted each way a
// desktop pastes; each box holds the text as typed (printable, upper case),
// the menu shows where the operator opened it, and F12 stores what the boxes hold.
TEST_F(PegadoEnPantalla, LoPegadoEnElLibroEntraComoTecleado)
{
    arranca();
    auto *libroG = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libroG, nullptr);
    pantalla::teclaReal(QStringLiteral("F1"));
    pantalla::escribeReal(QStringLiteral("EA4ABC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(libroG->ModoOperacion, QStringLiteral("ALTA"));
    QClipboard *portapapeles = QApplication::clipboard();
    ASSERT_TRUE(portapapeles->supportsSelection()) << "un servidor X tiene selección";

    // Ctrl+V into the name.
    ui::CampoTexto *nombre = libroG->text1(5);
    pantalla::clicReal(nombre);
    portapapeles->setText(QStringLiteral("e\x01" "a\x1b" "4\x07z\tz\r\n\x7f" "x"));
    pantalla::teclaReal(QStringLiteral("ctrl+v"));
    EXPECT_EQ(nombre->text(), QStringLiteral("EAZ Z X"));

    // The province's menu, "Pegar" clicked in it.
    ui::CampoTexto *provincia = libroG->text1(6);
    portapapeles->setText(QStringLiteral("\x1b[1;31mgarcía\x1b[0m\x07"));
    botonReal(provincia, 3);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    pruebas::esperaVentanaQuieta(menu);
    pruebas::capturaSiSePide(QStringLiteral("FLibroG-menu-pegar-") + sufijoPantalla());
    QAction *pegar = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            pegar = a;
    ASSERT_NE(pegar, nullptr);
    ASSERT_TRUE(pegar->isEnabled());
    pantalla::clicReal(menu, menu->actionGeometry(pegar).center());
    EXPECT_EQ(provincia->text(), QStringLiteral("GARCÍA"));

    // The X selection, with the middle button, into the notes.
    ui::CampoTexto *notas = libroG->text1(31);
    pantalla::clicReal(notas);
    portapapeles->setText(QStringLiteral("qrv\ttarde\x1b]0;titulo\x07"), QClipboard::Selection);
    botonReal(notas, 2);
    EXPECT_EQ(notas->text(), QStringLiteral("QRV TARDE"));

    pantalla::teclaReal(QStringLiteral("F12"));
    const auto filas = db::Database::open(sesion.rutas.RutaLibro)
                           .rows(QStringLiteral("SELECT Operador, Provincia, Notas FROM LibroGuardia "
                                                "WHERE Indicativo = 'EA4ABC'"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0],
              QVariantList({QStringLiteral("EAZ Z X"), QStringLiteral("GARCÍA"), QStringLiteral("QRV TARDE")}));
}

} // namespace
