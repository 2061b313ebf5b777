// The windows of QSL cards and log imports as the operator reaches them on a
// real screen: the card layout editor from the main window's design panel,
// its preview and its return; the Tab key in each window.

#include "app/tests/VentanasEnPantalla.h"

#include "imports/Equival.h"
#include "imports/PreguntaBanda.h"
#include "imports/SelBases.h"
#include "imports/SelectorFichero.h"
#include "imports/tests/EscritorDbase.h"
#include "logbook/FLibroG.h"
#include "qsl/FQslUser.h"
#include "qsl/FTipoQsl.h"
#include "qsl/VistaTarjeta.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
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
            pruebas::esperaVentanaQuieta(v);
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

// No control of these windows is reached with Tab: the key leaves the
// keyboard where it was, in each window as the operator opens it.
TEST_F(VentanasEnPantalla, ElTabuladorNoLlevaANingunControlDeLasVentanasDeQslEImportaciones)
{
    QTemporaryDir logs;
    ASSERT_TRUE(pruebas_dbase::escribeFichero(
        QDir(logs.path()).filePath(QStringLiteral("LOG.DBF")),
        pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}}, {{"EA4ABC"}})));
    const QString antes = QDir::currentPath();
    QDir::setCurrent(logs.path());
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                                     "VALUES (1, ?, '10:00', 'EA4ABC', '14', 'SSB')"),
                      {QDateTime(QDate(2026, 12, 1), QTime())});
        libro.execute(QStringLiteral("UPDATE Control SET OpcionQsl = 0"));
    }
    arranca();
    QStringList faltas;
    // Tab with the keyboard on `control` of `ventana`.
    const auto tabula = [&faltas](QWidget *ventana, QWidget *control, const char *nombre) {
        if (!control) {
            faltas << QStringLiteral("%1: sin control").arg(QLatin1String(nombre));
            return;
        }
        ventana->activateWindow();
        control->setFocus();
        (void)QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 2000);
        pantalla::teclaReal(QStringLiteral("Tab"));
        if (QApplication::focusWidget() != control)
            faltas << QStringLiteral("%1: Tab lleva de %2 a %3")
                          .arg(QLatin1String(nombre), pruebas::nombreControl(control),
                               QApplication::focusWidget() ? pruebas::nombreControl(QApplication::focusWidget())
                                                           : QStringLiteral("(nada)"));
    };

    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    EXPECT_TRUE(conQslDeLaLista<qsl::FTipoQsl>(libro, 0, [&](qsl::FTipoQsl *d) {
        pruebas::esperaVentanaQuieta(d);
        tabula(d, d->notaQsl(), "FTipoQsl");
        tabula(d, d->aceptar(), "FTipoQsl");
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    libro->close();
    QTest::qWait(300);

    if (qsl::FQslUser *editor = abreDisenoTarjeta(*menu)) {
        tabula(editor, editor->boton(QStringLiteral("Modificar")), "FQslUser");
        editor->boton(QStringLiteral("Salir"))->click();
        QTest::qWait(300);
    } else {
        faltas << QStringLiteral("FQslUser no se abre");
    }
    for (const char *modulo : {"QslBmp", "ImporLog"}) {
        QPointer<QWidget> w = abreDelMenu(QLatin1String(modulo));
        if (!w) {
            faltas << QStringLiteral("%1 no se abre").arg(QLatin1String(modulo));
            continue;
        }
        tabula(w, w->findChild<QPushButton *>(QStringLiteral("Aceptar")), modulo);
        if (QWidget *lista = w->findChild<QListWidget *>(QStringLiteral("File1")))
            tabula(w, lista, modulo);
        if (w)
            w->close();
        QTest::qWait(300);
    }
    EXPECT_TRUE(conModalDelMenu(QStringLiteral("SelBases"), QStringLiteral("4"), [&](QWidget *w) {
        auto *sel = qobject_cast<imports::SelBases *>(w);
        ASSERT_NE(sel, nullptr);
        tabula(sel, sel->findChild<QLineEdit *>(QStringLiteral("TextDbase")), "SelBases");
        QListWidget *ficheros = sel->selector()->File1();
        const auto elegidos = ficheros->findItems(QStringLiteral("LOG.DBF"), Qt::MatchExactly);
        if (elegidos.isEmpty()) {
            faltas << QStringLiteral("SelBases no lista LOG.DBF");
        } else {
            ficheros->setCurrentItem(elegidos.first());
            const bool equival = compuesto::conModal<imports::Equival>(
                sel, [sel] { sel->Aceptar()->click(); }, [&](imports::Equival *e) {
                    pruebas::esperaVentanaQuieta(e);
                    tabula(e, e->ListDbf(), "Equival");
                    tabula(e, e->Equivaler(), "Equival");
                    QTest::keyClick(e, Qt::Key_Escape);
                });
            if (!equival)
                faltas << QStringLiteral("Equival no se abre");
        }
        QTest::keyClick(sel, Qt::Key_Escape);
    }));
    // The band question as the run makes it, over the pair window.
    imports::PreguntaBanda pregunta(QStringLiteral("30 MTS"), {QStringLiteral("1.8"), QStringLiteral("3.5")});
    pregunta.show();
    pruebas::esperaVentanaQuieta(&pregunta);
    tabula(&pregunta, pregunta.lista(), "PreguntaBanda");
    pregunta.Aceptar()->click();
    QDir::setCurrent(antes);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
