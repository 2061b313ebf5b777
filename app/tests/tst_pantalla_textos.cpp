// The texts the operator reads, on a real screen, in the windows as the menu
// opens them: the ordering panels' notes, the station panel's hint and box
// captions in the four windows that show a card, the nets window's hover
// help over its statistics key, its DXCC caption and its panels, the label
// dialog's captions, the contest window's via options, the repair's notice
// and the keyer memories' focus colour.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "keying/ConfigCw.h"
#include "labelprint/imetiqsl.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "ownstation/RepRnum.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadroBandas.h"
#include "stations/FEstaciones.h"

#include "platform/ui/CampoTexto.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using pantalla::teclaAlFoco;

class TextosEnPantalla : public pantalla::VentanasConCajas {
protected:
    // The caption of every label of `w` on show that reads `texto`.
    static int rotulosVisibles(QWidget *w, const QString &texto)
    {
        int n = 0;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == texto)
                ++n;
        return n;
    }
    // The station panel of a window that shows a card: its hint and the
    // captions of the DME code and the postcode.
    static void panelEstacion(QWidget *w)
    {
        const QString pista = QStringLiteral("El origen de los datos figura resaltado. Pulsar otro botón para "
                                             "obtener datos de otras fuentes.");
        auto *l = w->findChild<QLabel *>(QStringLiteral("LabelOrigenDatos"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), pista);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(pruebas::textoCabe(l, pista).toStdString(), "");
        for (const char *rotulo : {"DME", "C.P.", "Poblacion"})
            EXPECT_EQ(rotulosVisibles(w, QLatin1String(rotulo)), 1) << rotulo;
    }
};

// The log book: its station panel and, with F9 on a list, its ordering note;
// the stations window: its station panel and its ordering note.
TEST_F(TextosEnPantalla, LibroYEstacionesPanelEstacionYOrden)
{
    libro().execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                                   "VALUES (1, '2026-12-15', '10:00', 'EA4XYZ', '14', 'SSB')"));
    arranca();
    auto *w = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    pantalla::teclaReal(QStringLiteral("F1"));   // a new QSO with its call: the station panel on show
    w->text1(4)->setFocus();
    pantalla::escribeReal(QStringLiteral("EA4XYZ"));
    pantalla::teclaReal(QStringLiteral("Return"));
    panelEstacion(w);
    EXPECT_EQ(pantalla::revisa(w, QStringLiteral("FLibroG-alta")).join(QLatin1Char('\n')).toStdString(), "");
    pantalla::teclaReal(QStringLiteral("Escape"));
    pantalla::teclaReal(QStringLiteral("F2"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->controles().frameLista->TotalRegistrosLista == 1; }, 3000));
    pantalla::teclaReal(QStringLiteral("F9"));
    ASSERT_TRUE(w->panelOrdenar()->isVisible());
    auto *nota = w->panelOrdenar()->findChild<QLabel *>(QStringLiteral("Label69"));
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), QStringLiteral("Seleccione el concepto por el que serán ordenados los contactos. Por "
                                           "defecto se ordenan por número de QSO"));
    EXPECT_EQ(pruebas::textoCabe(nota, nota->text()).toStdString(), "");
    EXPECT_EQ(pantalla::revisa(w, QStringLiteral("FLibroG-ordenar")).join(QLatin1Char('\n')).toStdString(), "");
    w->close();
    QTest::qWait(300);

    auto *e = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(e, nullptr);
    panelEstacion(e);
    EXPECT_EQ(pantalla::revisa(e, QStringLiteral("FEstaciones-textos")).join(QLatin1Char('\n')).toStdString(), "");
}

// The nets window: the hover help of its surface and its panels, of
// Estadist. and of the DXCC caption, the entry line's help again over the
// country and statistics panels; Mapas
// without the log book's accelerator; the station panel.
TEST_F(TextosEnPantalla, RedesAyudasYRotulos)
{
    arranca();
    auto *w = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(w, nullptr);
    qso::ControlesRegistro &c = w->controles();
    // The window's surface and its band, mode and menu panels give the hint
    // of the moment: after the first activation the one of rest, though the
    // new line is open; the mode definition's panel the same.
    const QString reposo = QStringLiteral("Ruedas-Utilize [FLECHA-ABAJO] para un nuevo QSO");
    const auto sobrePaneles = [&](QList<QWidget *> paneles) {
        for (QWidget *m : w->findChildren<QWidget *>())
            if (m->objectName().startsWith(QLatin1String("FrameMenu_")) && m->isVisible())
                paneles << m;
        for (QWidget *panel : paneles) {
            pantalla::apuntaReal(w->boton(nets::FQsos::Estadistica));
            pantalla::apuntaReal(panel, QPoint(2, panel->height() - 3));
            EXPECT_EQ(w->windowTitle().toStdString(), reposo.toStdString()) << panel->objectName().toStdString();
        }
    };
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    sobrePaneles({w, c.frameBanda, c.frameModo});
    pantalla::teclaReal(QStringLiteral("Up"));
    QTest::mouseDClick(w->option3D2(8), Qt::LeftButton);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("DEFINIR MODO"));
    sobrePaneles({c.frameDefModo});
    pantalla::teclaReal(QStringLiteral("Escape"));
    pantalla::teclaReal(QStringLiteral("Down"));
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    w->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    pantalla::escribeReal(QStringLiteral("EA4XYZ"));
    pantalla::teclaReal(QStringLiteral("Return"));
    panelEstacion(w);
    EXPECT_EQ(pantalla::revisa(w, QStringLiteral("FQsos-textos")).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(c.mapas->text(), QStringLiteral("Mapas"));
    auto *dxcc = w->findChild<QLabel *>(QStringLiteral("Label94_0"));
    ASSERT_NE(dxcc, nullptr);
    EXPECT_EQ(dxcc->text(), QStringLiteral("DXCC"));
    pantalla::apuntaReal(w->boton(nets::FQsos::Estadistica));
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Ruedas-Para obtener ESTADISTICAS del Pais o de la Estación alternativamente"));
    pantalla::apuntaReal(dxcc);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ruedas-Para activar el KzClusvar y conectar con un CLUSTER"));
    const QString linea = QStringLiteral("Ruedas-") + w->MensajeAyuda;
    for (QWidget *panel : {static_cast<QWidget *>(c.panelEstadistica), static_cast<QWidget *>(c.panelDxcc)}) {
        pantalla::apuntaReal(w->boton(nets::FQsos::Estadistica));
        pantalla::apuntaReal(panel, QPoint(2, panel->height() - 3));
        EXPECT_EQ(w->windowTitle(), linea) << panel->objectName().toStdString();
    }
}

// The contest window: the fourth via option reads "Rebote Lunar"; its
// station panel as the others.
TEST_F(TextosEnPantalla, ConcursoViaYPanelEstacion)
{
    arranca();
    auto *editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("TEXTOS"), {});
    ASSERT_NE(editor, nullptr);
    teclaAlFoco(Qt::Key_F12);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->option3D4(3)->text(), QStringLiteral("Rebote Lunar"));
    EXPECT_EQ(pruebas::textoCabe(log->option3D4(3), log->option3D4(3)->text()).toStdString(), "");
    aLineaNueva(*log, [] { pantalla::teclaReal(QStringLiteral("Down")); });
    log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    pantalla::escribeReal(QStringLiteral("EA4XYZ"));
    pantalla::teclaReal(QStringLiteral("Return"));
    panelEstacion(log);
    EXPECT_EQ(pantalla::revisa(log, QStringLiteral("FLogConcurso-textos")).join(QLatin1Char('\n')).toStdString(), "");
}

// The label printing dialog, for QSL labels and for address labels: its
// caption "Tipo de ETIQUETA. " and the kind caption of each.
TEST_F(TextosEnPantalla, DialogoDeEtiquetas)
{
    arranca();
    const struct {
        const char *parametro, *tipo;
    } clases[] = {{"QSL", "Etiquetas QSL"}, {"DIRECCIONES", "DIRECCIONES"}};
    for (const auto &c : clases) {
        SCOPED_TRACE(c.parametro);
        QString titulo, tipo, cabe = QStringLiteral("sin Label16");
        // The menu's notice comes first and is answered by the fixture's
        // watcher; the dialog is the modal window of its own class.
        const auto [grupo, indice] = opcion(QStringLiteral("imetiqsl"), QLatin1String(c.parametro));
        EXPECT_TRUE(compuesto::conModal<etiquetas::imetiqsl>(menu.get(), [&] { menu->procesaMenu(grupo, indice); },
                                                             [&](QWidget *d) {
            pruebas::esperaVentanaQuieta(d);
            titulo = d->windowTitle();
            if (auto *l = d->findChild<QLabel *>(QStringLiteral("Label16"))) {
                tipo = l->text();
                cabe = pruebas::textoCabe(l, tipo);
            }
            auto *salir = d->findChild<QPushButton *>(QStringLiteral("Salir"));
            if (!salir) {
                ADD_FAILURE() << "sin Salir";
                static_cast<QDialog *>(d)->done(0);
                return;
            }
            // The dialog takes no Esc and no close: Salir is its way out.
            pantalla::clicReal(salir);
            static_cast<void>(QTest::qWaitFor([d] { return !d->isVisible(); }, 2000));
            if (d->isVisible())
                salir->click();
        }));
        EXPECT_EQ(titulo, QStringLiteral("Tipo de ETIQUETA. "));
        EXPECT_EQ(tipo, QLatin1String(c.tipo));
        EXPECT_EQ(cabe.toStdString(), "");
    }
}

// The repair of a file: "REPARANDO ..." while it is repaired, then
// "COMPACTANDO ..." while it is compacted, as the label is drawn.
TEST_F(TextosEnPantalla, ReparacionDiceQueCompacta)
{
    arranca();
    QStringList vistos;
    EXPECT_TRUE(conModalDelMenu(QStringLiteral("RepRnum"), QStringLiteral("REPARAR"), [&](QWidget *v) {
        auto *w = qobject_cast<ownstation::RepRnum *>(v);
        ASSERT_NE(w, nullptr);
        struct Vigia : QObject {
            QStringList *vistos;
            QLabel *l;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && !l->text().isEmpty() && (vistos->isEmpty() || vistos->back() != l->text()))
                    *vistos << l->text();
                return false;
            }
        } vigia;
        vigia.vistos = &vistos;
        vigia.l = w->labelReparar();
        w->labelReparar()->installEventFilter(&vigia);
        const auto f = w->file2()->findItems(QFileInfo(sesion.rutas.RutaLibro).fileName(), Qt::MatchExactly);
        ASSERT_EQ(f.size(), 1);
        w->file2()->setCurrentItem(f[0]);
        pantalla::clicReal(w->aceptar());
        esperaAviso();
        w->labelReparar()->removeEventFilter(&vigia);
        w->close();
    }));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("REPARANDO BASE DE DATOS.- Espere por favor"),
                                   QStringLiteral("COMPACTANDO BASE DE DATOS.- Espere por favor")}));
}

// The keyer memories (ConfigCw): every box light cyan while it has the
// focus, white again after.
TEST_F(TextosEnPantalla, MemoriasCwCianAlTenerElFoco)
{
    arranca();
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    auto *w = qobject_cast<keying::ConfigCw *>(compuesto::abreVentanaDeOtra(QStringLiteral("ConfigCw"), {}, duenos.duenos));
    ASSERT_NE(w, nullptr);
    w->show();
    pruebas::esperaVentanaQuieta(w);
    if (!w->repetir()->isChecked())
        pantalla::clicCasilla(w->repetir());
    for (ui::CampoTexto *c : {w->segundos(), w->ppm()}) {
        SCOPED_TRACE(c->objectName().toStdString());
        pantalla::clicReal(c);
        ASSERT_EQ(QApplication::focusWidget(), c);
        EXPECT_EQ(c->palette().color(QPalette::Base), QColor(192, 255, 255));
        pantalla::clicReal(w->nombre(1));
        EXPECT_EQ(c->palette().color(QPalette::Base), QColor(255, 255, 255));
    }
    delete w;
}

// The hint line of "Estación Base" and of the countries editor: a box's or
// a key's hint while the pointer rests on it, none once the pointer is back
// on the surface of the frame that holds it (no Enter reaches a frame the
// pointer never left). The frames of the own station's zones and of its two
// lists leave the hint standing.
TEST_F(TextosEnPantalla, LaAyudaSeVaAlVolverAlMarco)
{
    arranca();
    // A point of `marco`'s own surface, beside the controls it holds.
    const auto libre = [](QWidget *marco) {
        for (int y = marco->height() - 3; y > 0; --y)
            for (int x = 3; x < marco->width() - 3; x += 4)
                if (!marco->childAt(x, y))
                    return QPoint(x, y);
        ADD_FAILURE() << marco->objectName().toStdString();
        return QPoint(0, 0);
    };
    struct Caso { const char *control, *marco; QString pista; bool vacia = true; };
    struct Ventana { const char *modulo; std::vector<Caso> casos; };
    const Ventana ventanas[] = {
        {"FBase",
         {{"Text2_0", "FrameEstaciones", QStringLiteral(" Indicativo de llamada de la Estación Base")},
          {"Text2_10", "Frame3D1", QStringLiteral(" Al siguiente QSO que se registre se le asigna este número + 1")},
          {"Text2_15", "Frame3D2",
           QStringLiteral(" Diferencia entre Hora Local y Hora UTC.- Para ESPAÑA es -2 horas en verano y -1 hora en invierno")},
          {"Mapas", "Frame3D4",
           QStringLiteral("Pulsar para acceder al sistema de MAPAS donde se puede obtener el LOCATOR de cualquier "
                          "punto de España")},
          {"Text2_16", "Frame3D3",
           QStringLiteral(" Continente donde está ubicada la Estación.- Gestionado automáticamente por el Programa"), false},
          {"Text2_0", "FrameLibrosGuardia", QStringLiteral(" Indicativo de llamada de la Estación Base"), false},
          {"Text2_0", "FrameIndicativos", QStringLiteral(" Indicativo de llamada de la Estación Base"), false}}},
        {"FPaises",
         {{"AltaPais", "PanelPaises", QStringLiteral(" Pulsar para insertar o dar de alta un NUEVO PAIS")}}},
    };
    for (const Ventana &v : ventanas) {
        SCOPED_TRACE(v.modulo);
        QWidget *w = abreDelMenu(QLatin1String(v.modulo));
        ASSERT_NE(w, nullptr);
        pruebas::esperaVentanaQuieta(w);
        EXPECT_EQ(pantalla::revisa(w, QLatin1String(v.modulo) + QStringLiteral("-ayudas")).join(QLatin1Char('\n')).toStdString(),
                  "");
        auto *msg = w->findChild<QLineEdit *>(QStringLiteral("MsgBoton"));
        ASSERT_NE(msg, nullptr);
        for (const Caso &k : v.casos) {
            SCOPED_TRACE(k.marco);
            auto *control = w->findChild<QWidget *>(QLatin1String(k.control));
            auto *marco = w->findChild<QGroupBox *>(QLatin1String(k.marco));
            ASSERT_NE(control, nullptr);
            ASSERT_NE(marco, nullptr);
            pantalla::apuntaReal(control);
            EXPECT_EQ(msg->text().toStdString(), k.pista.toStdString());
            pantalla::apuntaReal(marco, libre(marco));
            EXPECT_EQ(msg->text().toStdString(), k.vacia ? std::string() : k.pista.toStdString());
        }
        w->close();
        QTest::qWait(300);
    }
}

} // namespace
