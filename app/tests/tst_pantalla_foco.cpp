// Clicks and keys on a real screen, sent through the X server as an
// operator's hand sends them: a window opened from a modal dialog takes
// them, the window shown again when one of ours closes takes the next key,
// and a window opened from the menu takes keys at once.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/FLocator.h"
#include "platform/ui/CampoTexto.h"
#include "geo/GeoMapas.h"
#include "keying/FGraba.h"
#include "labelprint/Imetidir.h"
#include "labelprint/imetiqsl.h"
#include "nets/FQsos.h"
#include "platform/report/VistaPreviaInforme.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/VolumenesCopia.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using pantalla::VentanasEnPantalla;

// A key sent through the X server to whichever window has the keyboard.
void teclaX(const QString &tecla)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), tecla});
    pruebas::esperaAlServidorX();
    QTest::qWait(300);
}

// A click through the X server in the middle of `control`.
void clicX(QWidget *control)
{
    const QPoint c = control->mapToGlobal(control->rect().center());
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                  QString::number(c.x()), QString::number(c.y()),
                                                  QStringLiteral("click"), QStringLiteral("1")});
    pruebas::esperaAlServidorX();
    QTest::qWait(300);
}

template <class W>
W *esperaVisible(int ms = 5000)
{
    W *w = nullptr;
    for (int t = 0; t < ms && !(w = compuesto::ventanaVisible<W>()); t += 50)
        QTest::qWait(50);
    if (w)
        pruebas::esperaVentanaQuieta(w);
    return w;
}

class Foco : public VentanasEnPantalla {
protected:
    Foco()
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 0; i < 40; ++i) {
            libro.execute("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, DatoModo) "
                          "VALUES (?, '16-12-26', '10:00', '599', '14', 'RTTY')",
                          {QStringLiteral("EA%1ABC").arg(i)});
            libro.execute("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia) "
                          "VALUES (?, 'Calle Mayor 1', 'Madrid', 'Madrid')",
                          {QStringLiteral("EA%1ABC").arg(i)});
        }
    }
};

// "Imprimir etiquetas almacenadas" of the label dialog, modal over the menu,
// opens the preview of the ready-made formats: its page buttons and keys
// work, Escape closes it and the dialog is usable again.
TEST_F(Foco, LaVistaDeEtiquetasAbiertaDesdeElDialogoModalRecibeClicsYTeclas)
{
    arranca();
    for (const char *para : {"QSL", "DIRECCIONES"}) {
        SCOPED_TRACE(para);
        const bool visto = conModalDelMenu(QStringLiteral("imetiqsl"), QLatin1String(para), [&](QWidget *w) {
            auto *dialogo = qobject_cast<etiquetas::imetiqsl *>(w);
            ASSERT_NE(dialogo, nullptr);
            auto *imprimir = dialogo->findChild<QPushButton *>(QStringLiteral("Imprimir"));
            ASSERT_NE(imprimir, nullptr);
            clicX(imprimir);
            QPointer<informes::VistaPreviaInforme> vista = esperaVisible<informes::VistaPreviaInforme>();
            ASSERT_TRUE(vista) << "no se abre la vista de las etiquetas";
            pruebas::capturaSiSePide(QStringLiteral("vista-etiquetas-%1-").arg(QLatin1String(para)) +
                                     sufijoPantalla());
            ASSERT_GT(vista->motor().paginas(), 1);
            QPushButton *siguiente = nullptr;
            for (QPushButton *b : vista->findChildren<QPushButton *>())
                if (b->text() == QLatin1String(">"))
                    siguiente = b;
            ASSERT_NE(siguiente, nullptr);
            EXPECT_EQ(pruebas::recibeClicYTecla(siguiente, QStringLiteral("Home")), QString());
            clicX(siguiente);
            EXPECT_EQ(vista->paginaActual(), 1) << "el botón > no pasa la página";
            teclaX(QStringLiteral("Escape"));
            EXPECT_TRUE(vista.isNull() || !vista->isVisible()) << "Escape no cierra la vista";
            if (vista)
                vista->close();
            QTest::qWait(200);
            // The dialog takes the clicks again.
            auto *salir = dialogo->findChild<QPushButton *>(QStringLiteral("Salir"));
            ASSERT_NE(salir, nullptr);
            clicX(salir);
            if (dialogo->isVisible())
                dialogo->reject();
        });
        EXPECT_TRUE(visto);
        QTest::qWait(300);
    }
}

// F11 in the log book opens the maps; after the maps close, the very next
// F11 opens them again.
TEST_F(Foco, TrasCerrarLosMapasLaPrimeraF11DelLibroCuenta)
{
    arranca();
    QWidget *libro = abreDelMenu(QStringLiteral("FLibroG"));
    ASSERT_NE(libro, nullptr);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        teclaX(QStringLiteral("F11"));
        QPointer<geo::GeoMapas> mapas = esperaVisible<geo::GeoMapas>();
        ASSERT_TRUE(mapas) << "F11 no abre los mapas";
        auto *salir = mapas->findChild<QPushButton *>(QStringLiteral("Salir"));
        ASSERT_NE(salir, nullptr);
        clicX(salir);
        for (int t = 0; t < 3000 && mapas && mapas->isVisible(); t += 50)
            QTest::qWait(50);
        ASSERT_TRUE(libro->isVisible());
        pruebas::esperaVentanaQuieta(libro);
    }
}

// Calcula Locator opened a second time from the menu: Alt+D starts the
// distance and typing fills its locator box at once, without a click on the
// window first.
TEST_F(Foco, FLocatorAbiertoDeNuevoDesdeElMenuTomaLasTeclas)
{
    arranca();
    const auto [grupo, indice] = opcion(QStringLiteral("FLocator"));
    if (!menu->titulo(grupo, indice)->isVisible())
        menu->iniciarClick();
    QTest::qWait(300);
    ASSERT_TRUE(menu->titulo(grupo, indice)->isVisible());
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // The option chosen with the mouse, as the operator does.
        clicX(menu->titulo(grupo, indice));
        QPointer<geo::FLocator> w = esperaVisible<geo::FLocator>();
        ASSERT_TRUE(w);
        EXPECT_EQ(QApplication::activeWindow(), w.data());
        teclaX(QStringLiteral("alt+d"));
        EXPECT_EQ(w->locatorHasta()->title(), QStringLiteral("Hasta LOCATOR")) << "Alt+D no llega a la ventana";
        // What is typed next goes into the first locator box, upper-cased.
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                           QStringLiteral("in80dk")});
        pruebas::esperaAlServidorX();
        QTest::qWait(300);
        EXPECT_EQ(w->caja(geo::FLocator::QraLocator, 0)->text(), QStringLiteral("IN80DK"))
            << "lo tecleado no llega a la ventana";
        clicX(w->findChild<QPushButton *>(QStringLiteral("Salir")));
        for (int t = 0; t < 3000 && w; t += 50)
            QTest::qWait(50);
        pruebas::esperaVentanaQuieta(menu.get());
    }
}

// Copias Seguridad, Salvar clicked: the file list is enabled with no file
// chosen and FICHERO stays empty, though the keyboard focus passes through
// the list on its way to Aceptar. Aceptar then answers "Debe de Seleccionar
// un fichero", keeps the backup prepared and writes nothing on the medium;
// the file the operator clicks in the list is the one backed up.
TEST_F(Foco, SalvarSinFicheroElegidoNoSalvaNada)
{
    arranca();
    QTemporaryDir medio;
    const auto enElMedio = [&] { return QDir(medio.path()).entryList(QDir::Files | QDir::Hidden); };
    const bool visto = conModalDelMenu(QStringLiteral("CopiaSeg"), {}, [&](QWidget *v) {
        auto *w = qobject_cast<ownstation::CopiaSeg *>(v);
        ASSERT_NE(w, nullptr);
        w->fijaSoporte(medio.path());
        clicX(w->salvar());
        pruebas::capturaSiSePide(QStringLiteral("copias-salvar-") + sufijoPantalla());
        ASSERT_TRUE(w->aceptar()->isEnabled());
        ASSERT_GT(w->file1()->count(), 1);
        EXPECT_EQ(w->labelFichero()->text().toStdString(), "") << "FICHERO muestra un fichero no elegido";
        EXPECT_TRUE(w->file1()->selectedItems().isEmpty());
        ui::borraAvisos();
        clicX(w->aceptar());
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << "Aceptar sin fichero elegido";
        EXPECT_EQ(ui::avisosMostrados().back().texto.toStdString(), "Debe de Seleccionar un fichero");
        EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
        EXPECT_EQ(enElMedio().join(QLatin1Char(' ')).toStdString(), "") << "se ha salvado un fichero no elegido";
        EXPECT_TRUE(w->aceptar()->isEnabled());
        EXPECT_TRUE(w->cancelar()->isEnabled());

        // A click on a file chooses it; Aceptar backs that one up.
        const auto elegido = w->file1()->findItems(QStringLiteral("Pelsor.Mdb"), Qt::MatchFixedString);
        ASSERT_EQ(elegido.size(), 1);
        w->file1()->scrollToItem(elegido[0]);
        QTest::qWait(100);
        const QPoint centro = w->file1()->visualItemRect(elegido[0]).center();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                           QString::number(w->file1()->viewport()->mapToGlobal(centro).x()),
                           QString::number(w->file1()->viewport()->mapToGlobal(centro).y()), QStringLiteral("click"),
                           QStringLiteral("1")});
        pruebas::esperaAlServidorX();
        QTest::qWait(300);
        EXPECT_EQ(w->labelFichero()->text().toStdString(), "Pelsor.Mdb");
        ui::borraAvisos();
        clicX(w->aceptar());
        QFile volumen(QDir(medio.path()).filePath(QStringLiteral("KzSegV40.001")));
        ASSERT_TRUE(volumen.open(QIODevice::ReadOnly)) << enElMedio().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ownstation::LeeCabecera(volumen.read(ownstation::kCabeceraVolumen)).fichero.toStdString(),
                  "Pelsor.Mdb");
        clicX(w->salir());
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(visto);
}

// The address label (F10) of the nets window's highlighted row: once its
// dialog is closed, the window is back with the focus on the row's number,
// as on any return from another of our windows, not on the label button.
TEST_F(Foco, TrasLaEtiquetaDeDireccionLaRuedaVuelveAlNumeroDeLaLinea)
{
    creaMenu();
    menu->show();
    pruebas::esperaVentanaQuieta(menu.get());
    const auto [grupo, indice] = opcion(QStringLiteral("FQsos"));
    menu->procesaMenu(grupo, indice);
    auto *ruedas = esperaVisible<nets::FQsos>();
    ASSERT_NE(ruedas, nullptr);
    pantalla::escribeReal(QStringLiteral("EA4ABC"));
    teclaX(QStringLiteral("Return"));
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    ruedas->text1(19)->clear();
    teclaX(QStringLiteral("F12"));
    teclaX(QStringLiteral("Escape"));
    ASSERT_TRUE(ruedas->ModoOperacion.isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), ruedas->celdaActual(QStringLiteral("NumeroQso")));
    const bool abierto = compuesto::conModal<etiquetas::Imetidir>(ruedas, [] { teclaX(QStringLiteral("F10")); },
                                                                   [](etiquetas::Imetidir *d) {
                                                                       pruebas::esperaVentanaQuieta(d);
                                                                       teclaX(QStringLiteral("Escape"));
                                                                       if (d->isVisible())
                                                                           d->close();
                                                                   });
    ASSERT_TRUE(abierto);
    pruebas::esperaAlServidorX();
    QTest::qWait(300);
    EXPECT_TRUE(ruedas->ModoOperacion.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ruedas->celdaActual(QStringLiteral("NumeroQso")))
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "ninguno");
}

// The recorder takes no Esc of its own: it stays open, with what it has
// recorded, until its OFF; the net's line then has the focus again.
TEST_F(Foco, LaGrabadoraSoloSeCierraConSuOff)
{
    creaMenu();
    menu->show();
    pruebas::esperaVentanaQuieta(menu.get());
    const auto [grupo, indice] = opcion(QStringLiteral("FQsos"));
    menu->procesaMenu(grupo, indice);
    auto *ruedas = esperaVisible<nets::FQsos>();
    ASSERT_NE(ruedas, nullptr);
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    bool abiertoTrasEsc = false;
    const bool abierto = compuesto::conModal<keying::FGraba>(
        ruedas, [ruedas] { clicX(ruedas->boton(nets::FQsos::Graba)); },
        [&](keying::FGraba *g) {
            pruebas::esperaVentanaQuieta(g);
            teclaX(QStringLiteral("Escape"));
            abiertoTrasEsc = g->isVisible();
            if (g->isVisible())
                clicX(g->off());
        });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(abiertoTrasEsc);
    pruebas::esperaAlServidorX();
    QTest::qWait(300);
    EXPECT_EQ(QApplication::focusWidget(), ruedas->celdaActual(QStringLiteral("Indicativo")))
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "ninguno");
}

} // namespace
