// The program's other windows on a real screen, opened from the menu as the
// operator opens them: each one whole on the screen, at its designed size
// where it has one, with every control inside it and every text whole.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "geo/ConfirmaPais.h"
#include "geo/SelPaisMismoPrefijo.h"
#include "keying/FGraba.h"
#include "nets/FQsos.h"

#include "platform/pruebas/RevisorVentana.h"

#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using pantalla::VentanasEnPantalla;

// A designed inner size in twips (15 to the pixel); 0 when none is given.
struct Disenada {
    int ancho = 0, alto = 0;
};

QString faltasDeTamano(QWidget *w, Disenada d)
{
    if (d.ancho == 0)
        return QString();
    const double ancho = d.ancho / 15.0, alto = d.alto / 15.0;
    if (std::abs(w->width() - ancho) > ancho * 0.05 || std::abs(w->height() - alto) > alto * 0.05)
        return QStringLiteral("%1 mide %2x%3 y se diseñó de %4x%5")
            .arg(QLatin1String(w->metaObject()->className()))
            .arg(w->width())
            .arg(w->height())
            .arg(int(ancho))
            .arg(int(alto));
    return QString();
}

struct CasoMenu {
    const char *modulo;
    const char *parametro;
    bool modal;
    Disenada disenada;
};

// Each window the menu opens by itself.
TEST_F(VentanasEnPantalla, LasVentanasDelMenuCabenEnteras)
{
    const CasoMenu casos[] = {
        {"FEstaciones", "", false, {}},
        {"FPaises", "", false, {}},
        {"FLocator", "", false, {}},
        {"FBase", "", false, {}},
        {"QslBmp", "", false, {}},
        {"CopiaSeg", "", true, {}},
        {"ActEstad", "", true, {}},
        {"RepRnum", "RENUMERAR", true, {}},
        {"imetiqsl", "QSL", true, {}},
        {"imetiqsl", "DIRECCIONES", true, {}},
    };
    arranca();
    for (const CasoMenu &c : casos) {
        const QString nombre = QLatin1String(c.modulo) + QLatin1String(c.parametro);
        SCOPED_TRACE(nombre.toStdString());
        QStringList faltas;
        if (c.modal) {
            EXPECT_TRUE(conModalDelMenu(QLatin1String(c.modulo), QLatin1String(c.parametro), [&](QWidget *w) {
                faltas = pantalla::revisa(w, nombre);
                const QString t = faltasDeTamano(w, c.disenada);
                if (!t.isEmpty())
                    faltas << t;
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }));
        } else {
            QWidget *w = abreDelMenu(QLatin1String(c.modulo));
            ASSERT_NE(w, nullptr);
            faltas = pantalla::revisa(w, nombre);
            const QString t = faltasDeTamano(w, c.disenada);
            if (!t.isEmpty())
                faltas << t;
            w->close();
        }
        QTest::qWait(200);
        pruebas::esperaVentanaQuieta(menu.get());
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

// The windows other windows open (the rig settings from the rig panel, the
// keyer and digital settings, the maps …) and the windows of the design
// panel and of the data bases, each made as its opener makes it.
struct CasoAbierta {
    const char *nombre;
    const char *parametro;
    const char *boton = nullptr;   // clicked after the first look; the window is looked at again
};

TEST_F(VentanasEnPantalla, LasVentanasQueAbrenOtrasCabenEnteras)
{
    const CasoAbierta casos[] = {
        {"ConectarCat", ""},    {"ConfDig", ""},  {"ConfigCw", ""},   {"ConfigCq", ""},
        {"ConfCqN", ""},        {"FGraba", ""},   {"FTipoQsl", ""},   {"FListMun", ""},
        {"FListMun", "POBLACIONES"}, {"GeoMapas", ""}, {"FQslUser", ""}, {"SelBases", "3"},
        {"SelBases", "4"},      {"FEnviaSpot", ""},  {"Etiqueta", ""}, {"EtiqDirec", ""},
        {"EtiqVQso", ""},       {"Etiqueta", "", "EditarFuente"}, {"EtiqDirec", "", "EditarFuente"},
        {"EtiqVQso", "", "EditarFuente"},
    };
    arranca();
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    for (const CasoAbierta &c : casos) {
        const QString que = QLatin1String(c.nombre), parametro = QLatin1String(c.parametro);
        const QString nombre = que + parametro;
        SCOPED_TRACE(nombre.toStdString());
        QWidget *w = nullptr;
        if (modulos.tiene(que)) {
            w = modulos.abre(que, shell::PeticionModulo{sesion, nullptr, parametro});
        } else {
            w = compuesto::abreVentanaDeOtra(que, parametro, duenos.duenos);
        }
        ASSERT_NE(w, nullptr);
        QPointer<QWidget> ventana = w;
        if (!w->isVisible())
            w->show();
        w->activateWindow();
        QStringList faltas = pantalla::revisa(w, nombre);
        if (c.boton) {
            auto *b = w->findChild<QPushButton *>(QLatin1String(c.boton));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isEnabled());
            const QSize antes = w->size();
            b->click();
            faltas << pantalla::revisa(w, nombre + QLatin1String(c.boton));
            if (w->size() != antes)
                faltas << QStringLiteral("%1 cambia el tamaño de la ventana").arg(QLatin1String(c.boton));
        }
        if (ventana) {
            ventana->hide();
            delete ventana.data();
        }
        QTest::qWait(100);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

// A property of a window as the X server holds it ("_NET_FRAME_EXTENTS" …):
// xprop's line, or empty when there is none.
QString propiedadX(QWidget *w, const char *nombre)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QLatin1String(nombre)});
    p.waitForFinished(5000);
    const QString linea = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return linea.contains(QLatin1Char('=')) ? linea : QString();
}

// The title the window manager shows for `w` (its _NET_WM_NAME, else its
// WM_NAME), as xprop writes it between quotes; "(ninguno)" when it has none.
QString tituloEnPantalla(QWidget *w)
{
    for (const char *propiedad : {"_NET_WM_NAME", "WM_NAME"}) {
        const QString linea = propiedadX(w, propiedad);
        const int desde = linea.indexOf(QLatin1Char('"'));
        if (desde >= 0)
            return linea.mid(desde + 1, linea.lastIndexOf(QLatin1Char('"')) - desde - 1);
    }
    return QStringLiteral("(ninguno)");
}

// The height of the window manager's frame above `w` (its title bar and top
// border), and its border on the left; 0 when it frames it with nothing.
std::pair<int, int> marcoArribaEIzquierda(QWidget *w)
{
    const QString linea = propiedadX(w, "_NET_FRAME_EXTENTS");   // left, right, top, bottom
    const QStringList n = linea.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (n.size() != 4)
        return {0, 0};
    return {n[2].trimmed().toInt(), n[0].trimmed().toInt()};
}

// A dialog its design gives no caption shows none: no title bar and no name
// of the program in its place; the voice-call settings of a contest keep
// their caption and title bar. The dialogs as their windows open them.
TEST_F(VentanasEnPantalla, LosDialogosSinTituloNoMuestranNinguno)
{
    arranca();
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    struct Caso {
        const char *nombre;
        std::function<QWidget *()> abre;
        const char *titulo;   // null: none
    };
    const Caso casos[] = {
        {"ConfigCq", [&] { return compuesto::abreVentanaDeOtra(QStringLiteral("ConfigCq"), {}, duenos.duenos); },
         "Configuraci\\303\\263n llamada Fon\\303\\255a en Concursos"},
        {"ConfCqN", [&] { return compuesto::abreVentanaDeOtra(QStringLiteral("ConfCqN"), {}, duenos.duenos); }, nullptr},
        {"ConfirmaPais", [] { return new geo::ConfirmaPais({QStringLiteral("14"), QStringLiteral("37"), QStringLiteral("EU"), {}, {}}); },
         nullptr},
        {"SelPaisMismoPrefijo",
         [&] { return new geo::SelPaisMismoPrefijo(sesion.rutas.RutaPaises, QStringLiteral("EA"), QString()); }, nullptr},
    };
    QStringList faltas;
    for (const Caso &c : casos) {
        std::unique_ptr<QWidget> w(c.abre());
        ASSERT_NE(w, nullptr) << c.nombre;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << c.nombre;
        // Named and framed (with nothing, when it has no title bar) by the window manager.
        (void)QTest::qWaitFor([&] { return !propiedadX(w.get(), "_NET_FRAME_EXTENTS").isEmpty(); }, 3000);
        const QString titulo = tituloEnPantalla(w.get());
        const auto [arriba, izquierda] = marcoArribaEIzquierda(w.get());
        if (c.titulo) {
            if (titulo != QLatin1String(c.titulo) && titulo != QString::fromUtf8("Configuración llamada Fonía en Concursos"))
                faltas << QStringLiteral("%1: su título dice «%2»").arg(QLatin1String(c.nombre), titulo);
            if (arriba <= izquierda + 2)
                faltas << QStringLiteral("%1: sin barra de título").arg(QLatin1String(c.nombre));
        } else {
            if (!titulo.trimmed().isEmpty())
                faltas << QStringLiteral("%1: sin título, se muestra «%2»").arg(QLatin1String(c.nombre), titulo);
            if (arriba > izquierda + 2)
                faltas << QStringLiteral("%1: una barra de título de %2 px").arg(QLatin1String(c.nombre)).arg(arriba);
        }
        pruebas::capturaSiSePide(QLatin1String(c.nombre) + QStringLiteral("-sin-titulo"));
        w->hide();
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The nets window's recorder as the operator opens it (Graba): a title and no
// minimise, maximise or close button. The window manager frames it with
// nothing, so it adds no button of its own; the title bar is the window's,
// at the top, and moves it; modal, it takes a click and a key, and OFF gives
// the nets window back.
TEST_F(VentanasEnPantalla, ElGrabadorDeRuedasSoloLlevaSuTitulo)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    QStringList faltas;
    QString extensiones, motif, clic;
    QPoint antes, movida, despues;
    const auto graba = [ruedas] { ruedas->boton(nets::FQsos::Graba)->click(); };
    const bool visto = compuesto::conModal<keying::FGraba>(ruedas, graba, [&](keying::FGraba *g) {
        faltas = pantalla::revisa(g, QStringLiteral("FGraba-ruedas"));
        extensiones = propiedadX(g, "_NET_FRAME_EXTENTS");
        motif = propiedadX(g, "_MOTIF_WM_HINTS");
        auto *barra = g->findChild<QLabel *>(QStringLiteral("BarraTitulo"));
        if (!barra || !barra->isVisible() || barra->text() != QLatin1String("Grabadora")
            || barra->mapTo(g, QPoint(0, 0)).y() > 2)
            faltas << QStringLiteral("sin su barra de título arriba");
        clic = pruebas::recibeClicYTecla(g->boton(keying::FGraba::Stop));
        // Dragged by its title 60 px right and 40 px down.
        antes = g->pos();
        const QPoint agarre = barra ? barra->mapToGlobal(barra->rect().center()) : QPoint();
        const auto xdotool = [](const QStringList &orden) {
            QProcess::execute(QStringLiteral("xdotool"), orden);
            pruebas::esperaAlServidorX();
            QTest::qWait(150);   // the press reaches the window before the pointer moves on
        };
        xdotool({"mousemove", "--sync", QString::number(agarre.x()), QString::number(agarre.y()), "mousedown", "1"});
        xdotool({"mousemove", "--sync", QString::number(agarre.x() + 30), QString::number(agarre.y() + 20)});
        xdotool({"mousemove", "--sync", QString::number(agarre.x() + 60), QString::number(agarre.y() + 40)});
        xdotool({"mouseup", "1"});
        movida = antes + QPoint(60, 40);
        (void)QTest::qWaitFor([&] { return g->pos() == movida; }, 3000);
        despues = g->pos();
        g->off()->click();
    });
    ASSERT_TRUE(visto);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    // No frame of the window manager, so neither its title bar nor its buttons.
    EXPECT_EQ(extensiones.toStdString(), "_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0");
    EXPECT_TRUE(motif.startsWith(QLatin1String("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, "))) << motif.toStdString();
    EXPECT_TRUE(clic.isEmpty()) << clic.toStdString();
    EXPECT_TRUE(despues == movida) << "from " << antes.x() << "," << antes.y() << " to " << despues.x() << ","
                                   << despues.y();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ruedas->isActiveWindow(); }, 3000));
}


// Each box the operator can reach in `w` (line edits, lists, check boxes and
// options) given the focus and confirmed with Enter: a fault for each that
// presses a button or closes the window, and for each button drawn as the
// window's default (the one Enter would press from a box).
QStringList faltasDeEnter(QWidget *w, const QString &nombre)
{
    QStringList faltas;
    QList<QPointer<QPushButton>> botones;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->window() == w) {
            if (b->isDefault())
                faltas << QStringLiteral("%1: «%2» es el botón por defecto").arg(nombre, b->text());
            botones << b;
        }
    QList<QPointer<QWidget>> cajas;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const bool caja = qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) ||
                          (qobject_cast<QAbstractButton *>(c) && !qobject_cast<QPushButton *>(c));
        if (caja && c->window() == w && c->isVisible() && c->isEnabled() &&
            !(qobject_cast<QLineEdit *>(c) && qobject_cast<QComboBox *>(c->parentWidget())))
            cajas << c;
    }
    for (const QPointer<QWidget> &c : cajas) {
        if (!w->isVisible())
            break;
        if (!c || !c->isVisible() || !c->isEnabled())
            continue;
        QStringList pulsados;
        QList<QMetaObject::Connection> avisos;
        for (const QPointer<QPushButton> &b : botones)
            if (b)
                avisos << QObject::connect(b, &QPushButton::clicked, [&pulsados, b] { pulsados << b->text(); });
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QTest::qWait(30);
        for (const QMetaObject::Connection &a : avisos)
            QObject::disconnect(a);
        if (!pulsados.isEmpty() || !w->isVisible())
            faltas << QStringLiteral("%1: Enter en %2 pulsa «%3»%4")
                          .arg(nombre, c->objectName(), pulsados.join(QStringLiteral("», «")),
                               w->isVisible() ? QString() : QStringLiteral(" y cierra la ventana"));
    }
    return faltas;
}

// Enter in a box of a dialog goes to the box, never to a button the focus is
// not on: no dialog of the program has a default button that Enter typed in
// one of its boxes presses (the rig settings closed by Enter in their list
// of makes, a label dialog drawn with its default). Every dialog the menu and
// the other windows open, each box the operator can reach.
TEST_F(VentanasEnPantalla, EnterEnUnaCajaDeUnDialogoNoPulsaNingunBoton)
{
    const CasoAbierta casos[] = {
        {"ConectarCat", ""},    {"ConfDig", ""},  {"ConfigCw", ""},   {"ConfigCq", ""},
        {"ConfCqN", ""},        {"FGraba", ""},   {"FTipoQsl", ""},   {"FListMun", ""},
        {"FListMun", "POBLACIONES"}, {"FQslUser", ""}, {"SelBases", "3"},
        {"SelBases", "4"},      {"FEnviaSpot", ""},  {"Etiqueta", ""}, {"EtiqDirec", ""},
        {"EtiqVQso", ""},
    };
    arranca();
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    QStringList faltas;
    for (const CasoAbierta &c : casos) {
        const QString que = QLatin1String(c.nombre), parametro = QLatin1String(c.parametro);
        QWidget *w = modulos.tiene(que) ? modulos.abre(que, shell::PeticionModulo{sesion, nullptr, parametro})
                                        : compuesto::abreVentanaDeOtra(que, parametro, duenos.duenos);
        ASSERT_NE(w, nullptr) << c.nombre;
        QPointer<QWidget> ventana = w;
        if (!w->isVisible())
            w->show();
        w->activateWindow();
        pruebas::esperaVentanaQuieta(w);
        faltas << faltasDeEnter(w, que + parametro);
        if (ventana) {
            ventana->hide();
            delete ventana.data();
        }
        QTest::qWait(100);
    }
    const std::pair<const char *, const char *> delMenu[] = {
        {"CopiaSeg", ""}, {"ActEstad", ""}, {"RepRnum", "RENUMERAR"}, {"imetiqsl", "QSL"}, {"imetiqsl", "DIRECCIONES"}};
    for (const auto &[modulo, parametro] : delMenu)
        EXPECT_TRUE(conModalDelMenu(QLatin1String(modulo), QLatin1String(parametro), [&](QWidget *w) {
            faltas << faltasDeEnter(w, QLatin1String(modulo) + QLatin1String(parametro));
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        })) << modulo;
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
