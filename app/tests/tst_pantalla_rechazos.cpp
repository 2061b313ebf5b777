// One refusal, one message, on a real screen with real message boxes: every
// box and cell whose check runs from Enter (or the window's own key) and
// from leaving it, opened as the operator opens it. A refused value is told
// once whichever way it is left, the box keeps it and the focus; the box
// the focus passes through on its way back is not checked against it.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "labelprint/imetiqsl.h"
#include "qsl/FQslUser.h"
#include "rig/ConectarCat.h"

#include "platform/ui/Mensajes.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// A refusal as the operator makes it: a value typed into `caja`, then left
// by one of the ways the case names.
struct Rechazo {
    const char *nombre;
    std::function<QLineEdit *()> caja;
    const char *tecleado;
    const char *mensaje;
    // Left by a click on this box (none: that way is not tried).
    std::function<QLineEdit *()> otra = {};
    // The window's own key that checks the box too ("alt+a"; empty: none).
    const char *teclaVentana = "";
};

class RechazosEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // Each message box as the operator sees it: shown, given the keyboard
    // by the window manager, then closed with its default button; every box
    // shown is in ui::avisosMostrados().
    RechazosEnPantalla() { ui::instalaRespondedor(nullptr); }
    ~RechazosEnPantalla() override { ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; }); }

    static std::vector<std::string> avisos()
    {
        std::vector<std::string> t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t.push_back(a.texto.toStdString());
        return t;
    }
    // Until a message has been shown and closed and none has followed it
    // for 0,5 s (at most 10 s: none may come).
    static void esperaAviso()
    {
        QElapsedTimer total, quieto;
        total.start();
        quieto.start();
        while (total.elapsed() < 10000) {
            QTest::qWait(50);
            if (ui::avisosMostrados().empty() || qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                quieto.restart();
            else if (quieto.elapsed() > 500)
                return;
        }
    }
    static bool esperaFoco(QWidget *w)
    {
        return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 5000);
    }

    // Every way of leaving each refused value: one message, the value and
    // the focus kept; the box then takes back the value it had. `ventana`
    // is looked at after its first refusal, as the operator then sees it.
    static void recorre(QWidget *ventana, const QString &nombre, const std::vector<Rechazo> &rechazos)
    {
        bool vista = false;
        for (const Rechazo &r : rechazos) {
            QLineEdit *caja = r.caja();
            ASSERT_NE(caja, nullptr) << r.nombre;
            const QString antes = caja->text();
            const auto teclea = [&] {
                pantalla::clicReal(caja);
                // Selected from the end (some boxes take no control keys).
                QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home")});
                pruebas::esperaAlServidorX();
                pantalla::escribeReal(QString::fromUtf8(r.tecleado));
                ASSERT_EQ(caja->text().toStdString(), r.tecleado);
                ui::borraAvisos();
            };
            std::vector<std::pair<std::string, std::function<void()>>> salidas{
                {"Enter", [] { pantalla::teclaReal(QStringLiteral("Return")); }}};
            if (r.otra)
                salidas.emplace_back("clic en otra caja", [&] { pantalla::clicReal(r.otra()); });
            if (*r.teclaVentana)
                salidas.emplace_back(r.teclaVentana, [&] { pantalla::teclaReal(QLatin1String(r.teclaVentana)); });
            for (const auto &[como, sale] : salidas) {
                SCOPED_TRACE(std::string(r.nombre) + " «" + r.tecleado + "», " + como);
                teclea();
                sale();
                esperaAviso();
                EXPECT_EQ(avisos(), std::vector<std::string>{r.mensaje});
                EXPECT_TRUE(esperaFoco(caja)) << (QApplication::focusWidget()
                                                      ? QApplication::focusWidget()->objectName().toStdString()
                                                      : std::string("(nada)"));
                EXPECT_EQ(caja->text().toStdString(), r.tecleado);
                if (!vista) {
                    vista = true;
                    EXPECT_EQ(pantalla::revisa(ventana, nombre + QStringLiteral("-rechazo")).join(QLatin1Char('\n')),
                              QString());
                }
            }
            caja->setText(antes);
        }
    }

    // The main window as main() shows it, its start run and its menu on show.
    void arrancaMenu()
    {
        arranca();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
        menu->iniciarClick();
    }

private:
    // Read once it has the keyboard.
    pantalla::RespondeCajas cajas_{[](QMessageBox *caja) {
                                       if (caja->defaultButton())
                                           caja->defaultButton()->click();
                                   },
                                   200};
};

// The user QSL layout editor (Modificar): the card size and each column of
// a layout line.
TEST_F(RechazosEnPantalla, DisenoDeQslDeUsuario)
{
    arrancaMenu();
    // "Diseño ETIQUETA o QSL de usuario", its first option and Aceptar.
    const auto &ops = shell::opcionesMenu(shell::GrupoMenu::Utilidades);
    for (int i = 0; i < int(ops.size()); ++i)
        if (ops[size_t(i)].accion == shell::Accion::PanelDiseno)
            menu->procesaMenu(shell::GrupoMenu::Utilidades, i);
    const auto radios = menu->panelDiseno()->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 4);
    radios[0]->click();
    menu->aceptarDiseno();
    auto *w = compuesto::ventanaVisible<qsl::FQslUser>();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    pruebas::esperaVentanaQuieta(w);
    ASSERT_GT(w->lineas(), 1);
    pantalla::clicReal(w->boton(QStringLiteral("Modificar")));
    using C = qsl::FQslUser;
    const auto celda = [w](int linea, C::Columna c) { return [w, linea, c] { return w->celda(linea, c); }; };
    const auto alto = [w] { return w->alto(); };
    const auto ancho = [w] { return w->ancho(); };
    // A row below a height of 3 cm: its check would refuse it against that height.
    w->celda(1, C::Fila)->setText(QStringLiteral("5,00"));
    recorre(w, QStringLiteral("FQslUser"), {
        {"CM. ALTO", alto, "12,79", "El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) ", ancho,
         "alt+a"},
        {"CM. ALTO bajo la fila de una línea", alto, "3",
         "El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) ", celda(1, C::Fila), "alt+a"},
        {"CM. ANCHO", ancho, "16,94", "El Ancho de la Qsl no está entre los limites permitidos (7,5 - 16,93) ", alto,
         "alt+a"},
        {"COL..", celda(0, C::Col), "99", "La posicion de la columna excede el ancho de la QSL", celda(1, C::Col),
         "alt+a"},
        {"FILA", celda(0, C::Fila), "99", "La posicion de la Fila excede el alto de la QSL", celda(1, C::Fila),
         "alt+a"},
        {"COLOR", celda(0, C::Color), "16", "El número de color excede los limites ( 0 a 15 )", celda(1, C::Color),
         "alt+a"},
        {"FONT", celda(0, C::TextFont), "61", "Font excede los limites ( 6 a 60) ", celda(1, C::TextFont), "alt+a"},
        {"IMPRIMIR", celda(0, C::Imprimir), "XX", "Solo se admite 'SI' ó 'NO'", celda(1, C::Imprimir), "alt+a"},
    });
    pantalla::clicReal(w->boton(QStringLiteral("Cancelar")));
    w->close();
}

// The label printing dialog (a format chosen): the start row and column
// and the first and last row marks; Alt+I shows the labels, checking them
// first.
TEST_F(RechazosEnPantalla, ImpresionDeEtiquetas)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 0; i < 3; ++i)
            libro.execute("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, DatoModo) "
                          "VALUES (?, '16-12-26', '10:00', '599', '14', 'RTTY')",
                          {QStringLiteral("EA%1ABC").arg(i)});
    }
    arrancaMenu();
    const auto [grupo, indice] = opcion(QStringLiteral("imetiqsl"), QStringLiteral("QSL"));
    const auto abre = [&, grupo = grupo, indice = indice] { menu->procesaMenu(grupo, indice); };
    const bool visto = compuesto::conModal<etiquetas::imetiqsl>(menu.get(), abre, [&](etiquetas::imetiqsl *d) {
        pruebas::esperaVentanaQuieta(d);
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d);
        pantalla::clicReal(d->findChild<QPushButton *>(QStringLiteral("Image1")));
        const auto caja = [d](const char *nombre) {
            return [d, nombre] { return d->findChild<QLineEdit *>(QLatin1String(nombre)); };
        };
        // Printing from row 2, where the first row's mark is the operator's.
        caja("FilaInicial")()->setText(QStringLiteral("2"));
        recorre(d, QStringLiteral("imetiqsl"), {
            {"fila inicial", caja("FilaInicial"), "11",
             "Inicio de impresion en fila inicial mayor que el número de Filas ", caja("ColInicial"), "alt+i"},
            {"columna inicial", caja("ColInicial"), "3",
             "El inicio de impresión en columna es mayor que el número de columnas ", caja("FilaInicial"), "alt+i"},
            {"primera fila", caja("PrimeraFila"), "S", "Solo se admite 'SI' o 'NO'", caja("UltimaFila"), "alt+i"},
            {"última fila", caja("UltimaFila"), "X", "Solo se admite 'SI' o 'NO'", caja("PrimeraFila"), "alt+i"},
        });
        pantalla::clicReal(d->findChild<QPushButton *>(QStringLiteral("Salir")));
        if (d->isVisible())
            d->reject();
    });
    EXPECT_TRUE(visto);
}

// The rig connection's memory frequencies, as the rig panel opens it.
TEST_F(RechazosEnPantalla, MemoriasDelEquipo)
{
    arrancaMenu();
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    std::unique_ptr<QWidget> w(compuesto::abreVentanaDeOtra(QStringLiteral("ConectarCat"), {}, duenos.duenos));
    auto *c = qobject_cast<rig::ConectarCat *>(w.get());
    ASSERT_NE(c, nullptr);
    c->show();
    c->activateWindow();
    pruebas::esperaVentanaQuieta(c);
    const auto memoria = [c](int i) { return [c, i] { return c->memCat(i); }; };
    const char *puntos = "La frecuencia hay que introducirla sin puntos separadores de miles y solo se admite el "
                         "punto decimal separador de ciclos. Por ejemplo se puede escribir 14232.0 ó 14232 ";
    recorre(c, QStringLiteral("ConectarCat"), {
        {"memoria 1", memoria(0), "14.232.0", puntos, memoria(6)},
        {"memoria 12", memoria(11), "7.0.5", puntos, memoria(5)},
    });
    c->hide();
}

} // namespace
