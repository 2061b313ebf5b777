// The windows of QSL cards and log imports as the operator reaches them on a
// real screen: the card layout editor from the main window's design panel,
// its preview and its return; the Tab key and the window manager's frame of
// each window; the companion program's window beside them.

#include "app/tests/VentanasEnPantalla.h"

#include "ConfigurarConcurso/Sorvent.h"
#include "imports/Equival.h"
#include "imports/PreguntaBanda.h"
#include "imports/SelBases.h"
#include "imports/SelectorFichero.h"
#include "imports/tests/EscritorDbase.h"
#include "labelprint/imetiqsl.h"
#include "logbook/FLibroG.h"
#include "qsl/FQslUser.h"
#include "qsl/FTipoQsl.h"
#include "qsl/VistaTarjeta.h"

#include "platform/pruebas/Pdf.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

using pantalla::conQslDeLaLista;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;

// Whether the part `caja` (widget pixels) of `imagen` holds ink: a pixel
// that is not the page's white.
bool conTinta(const QImage &imagen, const QRect &caja)
{
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x)
            if (imagen.rect().contains(x, y) && imagen.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// The card's preview on show and still. It has no frame for the window
// manager to put round it, so it is still once its place stops changing.
void esperaVistaQuieta(qsl::VistaTarjeta *v)
{
    if (!QTest::qWaitForWindowExposed(v, 5000))
        return;
    QRect antes = v->frameGeometry();
    for (int iguales = 0, vueltas = 0; iguales < 4 && vueltas < 100; ++vueltas) {
        QTest::qWait(60);
        iguales = v->frameGeometry() == antes ? iguales + 1 : 0;
        antes = v->frameGeometry();
    }
}

// The card layout editor as the design panel opens it; null when none showed.
qsl::FQslUser *abreDisenoTarjeta(shell::FKz40Rxx &menu)
{
    int panel = -1;
    const auto &ops = shell::opcionesMenu(shell::GrupoMenu::Utilidades);
    for (int i = 0; i < int(ops.size()); ++i)
        if (ops[size_t(i)].accion == shell::Accion::PanelDiseno)
            panel = i;
    if (panel < 0)
        return nullptr;
    menu.procesaMenu(shell::GrupoMenu::Utilidades, panel);
    pruebas::esperaVentanaQuieta(&menu);
    QRadioButton *tarjeta = nullptr;
    for (QRadioButton *r : menu.findChildren<QRadioButton *>())
        if (r->text() == QStringLiteral("Diseño TARJETA QSL de usuario"))
            tarjeta = r;
    auto *aceptar = menu.findChild<QPushButton *>(QStringLiteral("AceptarDiseño"));
    if (!tarjeta || !aceptar)
        return nullptr;
    pantalla::clicCasilla(tarjeta);
    if (!tarjeta->isChecked())
        return nullptr;   // the accept key would open another designer
    pantalla::clicReal(aceptar);
    auto *editor = compuesto::ventanaVisible<qsl::FQslUser>();
    if (editor)
        pruebas::esperaVentanaQuieta(editor);
    return editor;
}

// "Diseño TARJETA QSL de usuario" with its accept key: the editor takes the
// keyboard on MODIFICAR, as it does again once its preview has ended. The
// preview shows the stored layout with the correspondent's sample call at
// its place, so the operator sees where each card's worked call goes.
TEST_F(VentanasEnPantalla, ElDisenoDeTarjetaQslVuelveAModificarYSuVistaMuestraElCorresponsal)
{
    arranca();
    qsl::FQslUser *editor = abreDisenoTarjeta(*menu);
    ASSERT_NE(editor, nullptr);
    QPushButton *modificar = editor->boton(QStringLiteral("Modificar"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == modificar; }, 2000)) << "al abrirse";

    bool vista = false, corresponsal = false;
    const bool modal = compuesto::conModal<qsl::VistaTarjeta>(
        editor, [&] { pantalla::clicReal(editor->boton(QStringLiteral("Visualizar"))); },
        [&](qsl::VistaTarjeta *v) {
            vista = true;
            esperaVistaQuieta(v);
            pruebas::capturaSiSePide(QStringLiteral("FImpQsl-") + sufijoPantalla());
            const etiquetas::PaginaQsl pagina = editor->paginaCompuesta();
            const etiquetas::RotuloQsl &r = pagina.rotulo(QStringLiteral("Indicativo"));
            const QRect caja(int(r.izquierda * qsl::kPxPorTwip), int(r.arriba * qsl::kPxPorTwip),
                             int(r.ancho() * qsl::kPxPorTwip), int(r.alto() * qsl::kPxPorTwip));
            corresponsal = r.visible && !caja.isEmpty() && conTinta(v->grab().toImage(), caja);
            // The preview ends with a double click on the page's background.
            QPoint fondo(-1, -1);
            for (int y = 2; y < v->height() && fondo.x() < 0; y += 5)
                for (int x = 2; x < v->width() && fondo.x() < 0; x += 5)
                    if (!v->sobreRotulo(QPoint(x, y)))
                        fondo = QPoint(x, y);
            QTest::mouseDClick(v, Qt::LeftButton, {}, fondo);
        });
    EXPECT_TRUE(modal && vista);
    EXPECT_TRUE(corresponsal) << "el corresponsal no se ve en la vista";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == modificar; }, 2000)) << "tras la vista";
    editor->boton(QStringLiteral("Salir"))->click();
}

// PRUEBA IMPRESION prints the stored layout on one sheet without a word;
// with no printer to take it, one message names the test card that failed,
// and none speaks of QSOs, since a test print stamps none.
TEST_F(VentanasEnPantalla, LaPruebaDeImpresionDeLaTarjetaSaleEnUnaHojaOLoDice)
{
    respondePorDefecto();
    arranca();
    qsl::FQslUser *editor = abreDisenoTarjeta(*menu);
    ASSERT_NE(editor, nullptr);
    QPushButton *prueba = editor->boton(QStringLiteral("PruebaImprimir"));
    ASSERT_TRUE(prueba->isEnabled());

    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("prueba.pdf"));
    {
        pruebas::ImpresoraPdfPrueba impresora(pdf);
        ui::borraAvisos();
        pantalla::clicReal(prueba);
    }
    EXPECT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
    QString error;
    const QString texto = pruebas::textoPdf(pdf, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("EA4ZZZ"))) << texto.toStdString();

    ui::borraAvisos();
    pantalla::clicReal(prueba);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
    const ui::Aviso aviso = ui::avisosMostrados().front();
    EXPECT_EQ(aviso.texto, QStringLiteral("La impresora no ha podido imprimir la QSL de prueba."));
    EXPECT_EQ(aviso.icono, ui::Icono::Error);
    EXPECT_TRUE(prueba->isEnabled());
    editor->boton(QStringLiteral("Salir"))->click();
}

// The preview of the card in the operator's layout is the card's own size
// and stands in the middle of the screen, whatever the size of the card
// (the smallest and the largest the editor takes, and the stored one) and
// wherever the editor stands.
TEST_F(VentanasEnPantalla, LaVistaDeLaTarjetaDeUsuarioQuedaEnMedioDeLaPantalla)
{
    struct Caso {
        const char *nombre;
        double altoCm, anchoCm;
    };
    const Caso casos[] = {{"la menor", 7.5, 7.5}, {"la de fábrica", 9, 14}, {"la mayor", 12.78, 16.93}};
    arranca();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db::Database::open(sesion.rutas.RutaLibro)
            .execute(QStringLiteral("UPDATE Control SET AltoQsl = ?, AnchoQsl = ?"),
                     {c.altoCm * 567, c.anchoCm * 567});
        qsl::FQslUser *editor = abreDisenoTarjeta(*menu);
        ASSERT_NE(editor, nullptr);
        QRect vista, zona;
        const bool modal = compuesto::conModal<qsl::VistaTarjeta>(
            editor, [&] { pantalla::clicReal(editor->boton(QStringLiteral("Visualizar"))); },
            [&](qsl::VistaTarjeta *v) {
                esperaVistaQuieta(v);
                pruebas::capturaSiSePide(QStringLiteral("FImpQsl-%1-").arg(int(c.anchoCm)) + sufijoPantalla());
                vista = v->frameGeometry();
                zona = v->screen()->availableGeometry();
                QTest::mouseDClick(v, Qt::LeftButton, {}, QPoint(1, v->height() - 2));
            });
        ASSERT_TRUE(modal);
        EXPECT_NEAR(vista.width(), c.anchoCm * 567 / 15, 1);
        EXPECT_NEAR(vista.height(), c.altoCm * 567 / 15, 1);
        const QPointF centro = QRectF(vista).center(), medio = QRectF(zona).center();
        EXPECT_NEAR(centro.x(), medio.x(), 1) << "la vista está en " << vista.x() << "," << vista.y();
        EXPECT_NEAR(centro.y(), medio.y(), 1) << "la vista está en " << vista.x() << "," << vista.y();
        editor->boton(QStringLiteral("Salir"))->click();
        QTest::qWait(300);
    }
}

// "Imprimir etiquetas almacenadas" opens the label dialog over the QSL queue;
// its return makes the QSL dialog active again, which lays out its stored
// option anew: the selection can be stored again ("Almacenar" on), the
// waiting labels deleted (the delete key on), and the print key is hidden.
TEST_F(VentanasEnPantalla, TrasImprimirEtiquetasElDialogoQslVuelveASuOpcion)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                                     "VALUES (1, ?, '10:00', 'EA4ABC', '14', 'SSB')"),
                      {QDateTime(QDate(2026, 12, 1), QTime())});
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = 1, OpcionQsl = 3"));
    }
    respondePorDefecto();
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    bool impresas = false;
    EXPECT_TRUE(conQslDeLaLista<qsl::FTipoQsl>(libro, 0, [&](qsl::FTipoQsl *d) {
        pruebas::esperaVentanaQuieta(d);
        EXPECT_EQ(d->opcion(), 3);
        pantalla::clicReal(d->aceptar());   // Almacenar
        EXPECT_FALSE(d->aceptar()->isEnabled());
        EXPECT_TRUE(d->imprimir()->isVisible());
        impresas = compuesto::conModal<etiquetas::imetiqsl>(
            d, [d] { pantalla::clicReal(d->imprimir()); },
            [](etiquetas::imetiqsl *w) {
                pruebas::esperaVentanaQuieta(w);
                w->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
            });
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_TRUE(d->aceptar()->isEnabled());
        EXPECT_EQ(d->aceptar()->text().toStdString(), "&Almacenar");
        EXPECT_FALSE(d->imprimir()->isVisible());
        EXPECT_TRUE(d->eliminar()->isVisible());
        EXPECT_TRUE(d->eliminar()->isEnabled());
        EXPECT_EQ(d->numEtiquetas()->text().toStdString(), "1");
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    EXPECT_TRUE(impresas);
    libro->close();
}

// The QSL and import windows, each as the operator opens it: the QSL dialog
// from the log book's list, the card layout editor from the design panel,
// the picture printing and the conversion from the utilities, the dBase
// import and its pair window from the import list, and the band question as
// the run makes it. `mira` is given each window with a few of its controls,
// and whether its design has a fixed border.
class VentanasQslEImportaciones : public VentanasEnPantalla {
protected:
    using Mira = std::function<void(QWidget *ventana, const QList<QWidget *> &controles, bool bordeFijo)>;
    void recorre(const Mira &mira)
    {
        QTemporaryDir logs;
        ASSERT_TRUE(pruebas_dbase::escribeFichero(QDir(logs.path()).filePath(QStringLiteral("LOG.DBF")),
                                                  pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}}, {{"EA4ABC"}})));
        const QString antes = QDir::currentPath();
        QDir::setCurrent(logs.path());
        {
            db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo) VALUES (1, ?, '10:00', 'EA4ABC', '14', 'SSB')"),
                          {QDateTime(QDate(2026, 12, 1), QTime())});
            libro.execute(QStringLiteral("UPDATE Control SET OpcionQsl = 0"));
        }
        arranca();
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        ASSERT_NE(libro, nullptr);
        teclaAlFoco(Qt::Key_F2);
        teclaAlFoco(Qt::Key_F12);
        EXPECT_TRUE(conQslDeLaLista<qsl::FTipoQsl>(libro, 0, [&](qsl::FTipoQsl *d) {
            pruebas::esperaVentanaQuieta(d);
            mira(d, {d->notaQsl(), d->aceptar()}, true);
            QTest::keyClick(d, Qt::Key_Escape);
        }));
        libro->close();
        QTest::qWait(300);

        qsl::FQslUser *editor = abreDisenoTarjeta(*menu);
        EXPECT_NE(editor, nullptr) << "FQslUser";
        if (editor) {
            mira(editor, {editor->boton(QStringLiteral("Modificar"))}, false);
            editor->boton(QStringLiteral("Salir"))->click();
            QTest::qWait(300);
        }
        for (const char *modulo : {"QslBmp", "ImporLog"}) {
            QPointer<QWidget> w = abreDelMenu(QLatin1String(modulo));
            EXPECT_TRUE(w) << modulo;
            if (!w)
                continue;
            mira(w, {w->findChild<QPushButton *>(QStringLiteral("Aceptar")), w->findChild<QListWidget *>(QStringLiteral("File1"))},
                 true);
            if (w)
                w->close();
            QTest::qWait(300);
        }
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("SelBases"), QStringLiteral("4"), [&](QWidget *w) {
            auto *sel = qobject_cast<imports::SelBases *>(w);
            ASSERT_NE(sel, nullptr);
            mira(sel, {sel->findChild<QLineEdit *>(QStringLiteral("TextDbase"))}, true);
            QListWidget *ficheros = sel->selector()->File1();
            const auto elegidos = ficheros->findItems(QStringLiteral("LOG.DBF"), Qt::MatchExactly);
            EXPECT_FALSE(elegidos.isEmpty());
            if (!elegidos.isEmpty()) {
                ficheros->setCurrentItem(elegidos.first());
                EXPECT_TRUE(compuesto::conModal<imports::Equival>(
                    sel, [sel] { sel->Aceptar()->click(); }, [&](imports::Equival *e) {
                        pruebas::esperaVentanaQuieta(e);
                        mira(e, {e->ListDbf(), e->Equivaler()}, true);
                        QTest::keyClick(e, Qt::Key_Escape);
                    }));
            }
            QTest::keyClick(sel, Qt::Key_Escape);
        }));
        imports::PreguntaBanda pregunta(QStringLiteral("30 MTS"), {QStringLiteral("1.8"), QStringLiteral("3.5")});
        pregunta.show();
        pruebas::esperaVentanaQuieta(&pregunta);
        mira(&pregunta, {pregunta.lista()}, true);
        pregunta.Aceptar()->click();
        QDir::setCurrent(antes);
    }
};

// No control of these windows is reached with Tab: the key leaves the
// keyboard where it was.
TEST_F(VentanasQslEImportaciones, ElTabuladorNoLlevaANingunControl)
{
    QStringList faltas;
    recorre([&faltas](QWidget *ventana, const QList<QWidget *> &controles, bool) {
        for (QWidget *control : controles) {
            if (!control) {
                faltas << QStringLiteral("%1: sin control").arg(ventana->objectName());
                continue;
            }
            ventana->activateWindow();
            control->setFocus();
            (void)QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 2000);
            pantalla::teclaReal(QStringLiteral("Tab"));
            if (QApplication::focusWidget() != control)
                faltas << QStringLiteral("Tab lleva de %1 a %2")
                              .arg(pruebas::nombreControl(control),
                                   QApplication::focusWidget() ? pruebas::nombreControl(QApplication::focusWidget())
                                                               : QStringLiteral("(nada)"));
        }
    });
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// A window whose design has a fixed border, or no maximise button, cannot be
// resized or maximised: the window manager offers neither.
TEST_F(VentanasQslEImportaciones, LasVentanasDeBordeFijoNoSeAgrandan)
{
    QStringList faltas;
    const auto mira = [&faltas](QWidget *ventana) { faltas << pantalla::faltasDeBordeFijo(ventana); };
    recorre([&mira](QWidget *ventana, const QList<QWidget *> &, bool bordeFijo) {
        if (bordeFijo)
            mira(ventana);
    });
    // The companion program's window: no maximise button either.
    configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
    ASSERT_TRUE(sorvent.carga());
    sorvent.show();
    pruebas::esperaVentanaQuieta(&sorvent);
    mira(&sorvent);
    sorvent.cancelar()->click();
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
