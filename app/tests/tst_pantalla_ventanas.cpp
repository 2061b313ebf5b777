// The program's other windows on a real screen, opened from the menu as the
// operator opens them: each one whole on the screen, at its designed size
// where it has one, with every control inside it and every text whole.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "keying/FGraba.h"
#include "nets/FQsos.h"

#include "platform/pruebas/RevisorVentana.h"

#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTest>
#include <QTimer>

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

} // namespace
