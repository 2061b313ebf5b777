// The main window and the logging windows on a real screen, opened from the
// menu, in each state of their panels, with real values in their boxes.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/PanelesSalida.h"
#include "digital/ControlesDigitales.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "platform/modem/Mmvari.h"
#include "rig/PanelRig.h"

#include "platform/modem/AudioBucle.h"
#include "platform/ui/CampoTexto.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

using pantalla::escribeAlFoco;
using pantalla::Estados;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;

class Registro : public VentanasEnPantalla {
protected:
    Registro()
    {
        componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    }
    // The rig panel's four pages, one after the other (without a rig link
    // the selector buttons do nothing, so the page is shown as they show it),
    // then back to the first.
    static void paginasRig(Estados &e, qso::VentanaRegistro *v, const QString &nombre)
    {
        rig::PanelRig *r = v->panelRig();
        const auto muestra = [r](int p) {
            for (int i = 1; i <= 4; ++i)
                if (i != p)
                    r->frameMenu(i)->setVisible(false);
            r->frameMenu(p)->setVisible(true);
        };
        for (int p = 1; p <= 4; ++p) {
            muestra(p);
            e.mira(v, nombre, QStringLiteral("pagina%1").arg(p));
        }
        muestra(1);
    }
    // Real values in the record boxes: date, mode, locators.
    static void valoresReales(qso::VentanaRegistro *v)
    {
        v->text1(2)->setText(QStringLiteral("16-12-2026"));
        v->text1(10)->setText(QStringLiteral("RTTY"));
        v->text1(19)->setText(QStringLiteral("IN80DK"));
        v->text1(22)->setText(QStringLiteral("IN80DK"));
    }
    // The darkest grey (0 black, 255 white) inside a button's frame: its caption's ink.
    static int tintaMasOscura(QWidget *w)
    {
        const QImage im = w->grab().toImage();
        int oscura = 255;
        for (int y = 5; y < im.height() - 5; ++y)
            for (int x = 5; x < im.width() - 5; ++x)
                oscura = std::min(oscura, qGray(im.pixel(x, y)));
        return oscura;
    }
    // The digital panel connected on the loopback card, then disconnected;
    // `marcoConectado` gets the frame's height while connected. The key of
    // the modem panel (`modos`, ModosDigitales) is on only while the modem is
    // connected: the operator's click on it shows nothing before and after.
    static void digitalConectado(Estados &e, qso::VentanaRegistro *v, digital::ControlesDigitales *d,
                                 QPushButton *modos, const QString &nombre, int *marcoConectado = nullptr)
    {
        ASSERT_NE(d, nullptr);
        ASSERT_NE(modos, nullptr);
        ASSERT_TRUE(modos->isVisible()) << nombre.toStdString();
        const auto sinModem = [&](const char *cuando) {
            EXPECT_FALSE(modos->isEnabled()) << nombre.toStdString() << " " << cuando;
            // And it looks off: its caption in the style's grey, not in a colour of its own.
            EXPECT_GT(tintaMasOscura(modos), 90) << nombre.toStdString() << " " << cuando;
            pantalla::clicReal(modos);
            EXPECT_FALSE(d->PanelDigital->isVisible()) << nombre.toStdString() << " " << cuando;
        };
        sinModem("antes de conectar");
        e.mira(v, nombre, QStringLiteral("digital"));
        pruebas::esperaVentanaQuieta(v);
        const int alto = v->height();
        QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
        conectar->click();
        EXPECT_TRUE(modos->isEnabled()) << nombre.toStdString();
        EXPECT_TRUE(d->PanelDigital->isVisible()) << nombre.toStdString();
        e.mira(v, nombre, QStringLiteral("digital-conectado"));
        // On a screen taller than 9200 twips the window grows by the panel's
        // height less 500 twips, as far as a channel window of its designed
        // height (94 px) still fits under it, and is centred, frame and all.
        const int amp = d->estado.AmpliacionPanelDigital;
        EXPECT_EQ(v->height(), alto + amp) << nombre.toStdString();
        const QRect marco = v->frameGeometry();
        const QRect zona = v->screen()->availableGeometry();
        if (marcoConectado)
            *marcoConectado = marco.height();
        EXPECT_EQ(amp > 0, zona.height() - (marco.height() - amp) > 94) << nombre.toStdString() << " " << amp;
        if (amp > 0) {
            EXPECT_LE(marco.height() + 94, zona.height()) << nombre.toStdString();
            EXPECT_NEAR(marco.center().y(), zona.center().y(), 1) << nombre.toStdString();
        }
        conectar->click();
        pruebas::esperaVentanaQuieta(v);
        EXPECT_EQ(v->height(), alto) << nombre.toStdString();
        EXPECT_EQ(d->estado.AmpliacionPanelDigital, 0);
        sinModem("tras desconectar");
        e.mira(v, nombre, QStringLiteral("digital-desconectado"));
    }
};

TEST_F(Registro, ElLibroDeGuardiaEnCadaEstado)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    // The whole window on the screen in every state: no page to scroll.
    Estados e;
    const QString n = QStringLiteral("FLibroG");
    e.mira(libro, n, QStringLiteral("inicio"));
    libro->boton(logbook::FLibroG::AltaReg)->click();
    escribeAlFoco(QStringLiteral("EA7ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    valoresReales(libro);
    e.mira(libro, n, QStringLiteral("alta"));
    paginasRig(e, libro, n);
    libro->boton(logbook::FLibroG::Estadistica)->click();
    e.mira(libro, n, QStringLiteral("estadistica"));
    libro->controles().clusterOn->click();
    e.mira(libro, n, QStringLiteral("cluster"));
    int marcoConectado = 0;
    digitalConectado(e, libro, libro->digital(), libro->boton(logbook::FLibroG::ModosDigitales), n, &marcoConectado);
    // Connected and put at the top of the screen, as a channel's opening
    // puts it, the window leaves a channel window's designed height (1416
    // twips, no title bar) free below its frame.
    const QRect pantalla = libro->screen()->availableGeometry();
    std::printf("[tamaño] FLibroG conectado: marco de %d de alto\n", marcoConectado);
    EXPECT_LE(pantalla.top() + marcoConectado + 1416 / 15, pantalla.bottom() + 1)
        << "marco de " << marcoConectado << " en una pantalla de " << pantalla.height();
    libro->boton(logbook::FLibroG::Cancelar)->click();
    libro->boton(logbook::FLibroG::Listar)->click();
    e.mira(libro, n, QStringLiteral("listado"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The log book's other panels, each in its turn around the entry boxes:
// the cluster panel, the query's selectors, the list of a query with its order panel, the
// whole record of a row, the QSL selection and the printed listing's panel.
TEST_F(Registro, ElLibroDeGuardiaEnSusOtrosPaneles)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    using B = logbook::FLibroG::Boton;
    const auto pulsa = [libro](B b) {
        QPushButton *boton = libro->boton(b);
        EXPECT_TRUE(boton->isEnabled()) << boton->objectName().toStdString();
        boton->click();
    };
    Estados e;
    const QString n = QStringLiteral("FLibroG");
    // The cluster panel in the statistics' place, the station card alone under it.
    QPushButton *clusterOn = libro->controles().clusterOn;
    EXPECT_TRUE(clusterOn->isEnabled());
    clusterOn->click();
    EXPECT_TRUE(libro->controles().panelCluster->isVisible());
    e.mira(libro, n, QStringLiteral("cluster-abierto"));
    libro->controles().clusterOff->click();
    // One QSO in the book.
    pulsa(B::AltaReg);
    escribeAlFoco(QStringLiteral("EA7ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    valoresReales(libro);
    pulsa(B::Aceptar);
    pruebas::esperaVentanaQuieta(libro);
    pulsa(B::ConsultaReg);
    e.mira(libro, n, QStringLiteral("consulta"));
    pulsa(B::Aceptar);
    e.mira(libro, n, QStringLiteral("consulta-lista"));
    pulsa(B::Ordenar);
    EXPECT_TRUE(libro->panelOrdenar()->isVisible());
    e.mira(libro, n, QStringLiteral("ordenar"));
    libro->continuar()->click();
    pulsa(B::Amplia);
    e.mira(libro, n, QStringLiteral("amplia"));
    pulsa(B::Aceptar);
    pulsa(B::Qsl);
    EXPECT_TRUE(libro->selTipoQsl()->isVisible());
    e.mira(libro, n, QStringLiteral("tipo-qsl"));
    pulsa(B::Cancelar);
    e.mira(libro, n, QStringLiteral("tras-qsl"));
    pulsa(B::Listar);
    e.mira(libro, n, QStringLiteral("listado-de-la-consulta"));
    EXPECT_LE(libro->frameGeometry().height() + 1416 / 15, libro->screen()->availableGeometry().height());
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(Registro, LaVentanaDeRuedasEnCadaEstado)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    // The whole window on the screen in every state: no page to scroll; its
    // inner size the designed 12048 × 8688 twips (803 × 579 px) within 5 %.
    Estados e;
    e.disenado(QSize(803, 579), [&] { return componentes.digital.AmpliacionPanelDigital; });
    const QString n = QStringLiteral("FQsos");
    e.mira(ruedas, n, QStringLiteral("inicio"));
    paginasRig(e, ruedas, n);
    ruedas->boton(nets::FQsos::Estadistica)->click();
    e.mira(ruedas, n, QStringLiteral("estadistica"));
    ruedas->controles().clusterOn->click();
    e.mira(ruedas, n, QStringLiteral("cluster"));
    ruedas->controles().clusterOn->click();
    digitalConectado(e, ruedas, ruedas->digital(), ruedas->modosDigitales(), n);
    ruedas->boton(nets::FQsos::VerQsos)->click();
    e.mira(ruedas, n, QStringLiteral("contactos"));
    // Back on the new line, a callsign and Enter: the record card in the
    // grid's place with the station card under it, with real values.
    ruedas->boton(nets::FQsos::Cancelar)->click();
    ASSERT_TRUE(ruedas->celdaActual(QStringLiteral("Indicativo"))->hasFocus());
    escribeAlFoco(QStringLiteral("EA7ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    valoresReales(ruedas);
    e.mira(ruedas, n, QStringLiteral("ficha"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The contest editor from the menu, a contest defined in it and its log
// opened with F7: the editor stays whole on the screen, the log in each of
// its panels and with six-digit totals.
TEST_F(Registro, ElEditorYElRegistroDeConcursosEnCadaEstado)
{
    arranca();
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    // The editor fits the screen whole: no page to scroll.
    Estados e;
    // The contest log fits the screen whole in every state: no page to scroll.
    Estados eLog;
    e.mira(editor, QStringLiteral("FConcursos"), QStringLiteral("inicio"));
    tecleaConcurso(editor, QStringLiteral("CONCURSO NACIONAL DE RADIOAFICIONADOS"));
    e.mira(editor, QStringLiteral("FConcursos"), QStringLiteral("alta"));
    teclaAlFoco(Qt::Key_F12);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled());
    editor->boton(contestdefs::FConcursos::Amplia)->click();
    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    e.mira(editor, QStringLiteral("FConcursos"), QStringLiteral("tras-F7"));
    const QString n = QStringLiteral("FLogConcurso");
    pruebas::esperaVentanaQuieta(log);
    eLog.mira(log, n, QStringLiteral("inicio"));
    // Every other state keeps the size it opened at (the modem's enlargement
    // aside): no panel makes the window grow.
    eLog.disenado(log->size(), [d = log->digital()] { return d ? d->estado.AmpliacionPanelDigital : 0; });
    log->totalPuntos()->setText(QStringLiteral("123456"));
    log->totalMul()->setText(QStringLiteral("163163"));
    log->numQsos()->setText(QStringLiteral("QSO: 123456"));
    eLog.mira(log, n, QStringLiteral("totales"));
    for (int p = 1; p <= contestlog::FLogConcurso::kPanelesInferiores; ++p) {
        log->muestraPanel(p);
        eLog.mira(log, n, QStringLiteral("panel%1").arg(p));
    }
    // The listing frames: list type, summary-sheet type, the ADIF notice and
    // the progress frame, each in the place the listings show it.
    if (contestout::PanelesSalida *s = contestout::panelesSalida(*log)) {
        const std::pair<QWidget *, const char *> marcos[] = {
            {s->tipoDeListas, "listas"}, {s->tipoDeHoja, "hoja"}, {s->frameProceso, "proceso"}};
        for (const auto &[marco, estado] : marcos) {
            marco->setVisible(true);
            eLog.mira(log, n, QLatin1String(estado));
            marco->setVisible(false);
        }
        // The ADIF listing asked for while the modem's panel is open: its
        // notice and keys are on the screen, and Cancelar leaves the
        // modem's panel, the one last chosen.
        log->muestraPanel(contestlog::FLogConcurso::kPanelesInferiores);
        s->formato[contestout::PanelesSalida::Adif]->setChecked(true);
        s->listar->setEnabled(true);
        s->listar->click();
        s->aceptarListas->click();
        ASSERT_TRUE(s->panelAdif->isVisible());
        eLog.mira(log, n, QStringLiteral("adif"));
        const QRect ventana(log->mapToGlobal(QPoint(0, 0)), log->size());
        for (QPushButton *b : {s->aceptarAdif, s->cancelarAdif}) {
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(ventana.contains(r)) << b->text().toStdString() << " en " << r.x() << "," << r.y();
        }
        s->cancelarAdif->click();
        EXPECT_FALSE(s->panelAdif->isVisible());
        EXPECT_FALSE(s->panelFormatoLog->isVisible());
        EXPECT_EQ(log->PanelActivo, contestlog::FLogConcurso::kPanelesInferiores);
        log->muestraPanel(2);   // the modem is not connected: back to the log-format panel
        s->formato[contestout::PanelesSalida::Cabrillo]->setChecked(true);
    } else {
        ADD_FAILURE() << "la ventana del concurso no tiene paneles de salida";
    }
    // Without a rig engine the page keys do nothing here: the CAT keypad, the
    // cluster page and the modem's page are shown as the rig dispatcher shows
    // them, each within the window on both screens.
    for (int p : {2, 3, 4}) {
        for (int q = 1; q <= 4; ++q)
            log->panelRig()->frameMenu(q)->setVisible(q == p);
        eLog.mira(log, n, QStringLiteral("pagina%1-sin-motor").arg(p));
    }
    for (int q = 1; q <= 4; ++q)
        log->panelRig()->frameMenu(q)->setVisible(q == 1);
    digitalConectado(eLog, log, log->digital(), log->findChild<QPushButton *>(QStringLiteral("ModosDigitales")), n);
    // Connected and put at the top of the screen, as the channel keys put
    // it, the window leaves a channel window's designed height (1416 twips)
    // of the screen below its frame.
    if (digital::ControlesDigitales *d = log->digital()) {
        QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
        conectar->click();
        ASSERT_TRUE(d->estado.ModemDigitalActivo);
        const QRect zona = log->screen()->availableGeometry();
        log->move(log->x(), zona.top());
        pruebas::esperaVentanaQuieta(log);
        const QRect marco = log->frameGeometry();
        std::printf("[tamaño] FLogConcurso conectado: %d×%d por dentro, marco %d×%d en %d,%d\n", log->width(),
                    log->height(), marco.width(), marco.height(), marco.x(), marco.y());
        EXPECT_EQ(marco.top(), zona.top());
        EXPECT_LE(marco.bottom() + 1 + 1416 / 15, zona.bottom() + 1)
            << "marco " << marco.height() << " px de alto en una pantalla de " << zona.height();
        conectar->click();
        pruebas::esperaVentanaQuieta(log);
        EXPECT_FALSE(d->estado.ModemDigitalActivo);
    }
    // The station card in the QSO defaults' place, as a call entered on the
    // line shows it, and the defaults back.
    log->muestraBajoRejilla(contestlog::FLogConcurso::BajoRejilla::Ficha);
    EXPECT_TRUE(log->frameEstaciones()->isVisible());
    EXPECT_FALSE(log->controles().frameBanda->isVisible());
    eLog.mira(log, n, QStringLiteral("estacion"));
    log->muestraBajoRejilla(contestlog::FLogConcurso::BajoRejilla::Opciones);
    log->controles().clusterOn->click();
    eLog.mira(log, n, QStringLiteral("cluster"));
    log->controles().clusterOff->click();
    // The earlier QSO of a repeated station in the country panel's place.
    log->panelRepeticion()->setVisible(true);
    log->controles().panelDxcc->setVisible(false);
    log->listaRepeticion()->setVisible(true);
    eLog.mira(log, n, QStringLiteral("repeticion"));
    // The record card shown by the shared writer takes the lines' place, and
    // what is typed goes into its box.
    log->enfocaCampo(5);
    EXPECT_TRUE(log->datosQsos()->isVisible());
    EXPECT_FALSE(log->rejilla()->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PEPE"));
    EXPECT_EQ(log->text1(5)->text(), QStringLiteral("PEPE"));
    eLog.mira(log, n, QStringLiteral("ficha"));
    EXPECT_TRUE(eLog.limpio()) << eLog.texto();
    // Maximised, its controls grow from the size it opened at; restored,
    // each is back.
    const QStringList maximizada = pruebas::maximizaYRestaura(log);
    EXPECT_TRUE(maximizada.isEmpty()) << maximizada.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// Maximised, the log book's controls and fonts grow; restored, every one of
// them is back where it was.
TEST_F(Registro, ElLibroMaximizadoYRestauradoVuelveALoMismo)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    const QStringList f = pruebas::maximizaYRestaura(libro);
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
}

// The hover help follows the pointer as the operator moves it: back from a
// control onto the form's or a frame's own area, the caption takes theirs
// (the help line of the operation); onto a frame that has none it stays.
TEST_F(Registro, LaAyudaDelLibroSigueAlPunteroDeVueltaASuMarco)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    libro->boton(logbook::FLibroG::AltaReg)->click();
    escribeAlFoco(QStringLiteral("EA7ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    teclaAlFoco(Qt::Key_F12);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    qso::CuadriculaQsos *lista = libro->controles().frameLista;
    ASSERT_EQ(lista->TotalRegistrosLista, 1);
    pruebas::esperaVentanaQuieta(libro);
    // A point of `w` where none of its controls lies.
    const auto libre = [](QWidget *w) {
        for (int y = w->height() / 2; y < w->height(); ++y)
            for (int x = 0; x < 6; ++x)
                if (!w->childAt(x, y))
                    return QPoint(x, y);
        ADD_FAILURE() << w->objectName().toStdString();
        return QPoint(0, 0);
    };
    const auto titulo = [libro] { return libro->windowTitle().toStdString(); };
    const std::string teclas = "Libro de Guardia- Utilize las teclas [Inicio] [Fin] [Re Pág] [Av Pág] "
                               "[Flecha-Arriba] [Flecha-Abajo] para desplazarse";
    pantalla::apuntaReal(libro->boton(logbook::FLibroG::AltaReg));
    EXPECT_EQ(titulo(), "Libro de Guardia-Pulsar para introducir un nuevo QSO en el LIBRO DE GUARDIA");
    pantalla::apuntaReal(libro, libre(libro));
    EXPECT_EQ(titulo(), teclas);
    pantalla::apuntaReal(lista->celda(QStringLiteral("EnvioQsl"), 0));
    EXPECT_EQ(titulo(), "Libro de Guardia-Teclear 'S' si el corresponsal SOLICITA QSL");
    pantalla::apuntaReal(lista, libre(lista));
    EXPECT_EQ(titulo(), teclas);
    pantalla::apuntaReal(libro->boton(logbook::FLibroG::Listar));
    EXPECT_EQ(titulo(), "Libro de Guardia-Para imprimir la lista de QSO obtenida");
    // The menu's frame has no help of its own.
    QWidget *menu = libro->boton(logbook::FLibroG::Listar)->parentWidget();
    ASSERT_EQ(menu->objectName(), QStringLiteral("FrameMenu_0"));
    pantalla::apuntaReal(menu, libre(menu));
    EXPECT_EQ(titulo(), "Libro de Guardia-Para imprimir la lista de QSO obtenida");
}

// A click on the bare surface of a frame or a panel gives the keyboard back
// where the window's state wants it, whichever control held it before: in
// both logging windows with a line or a QSO open, and in the log book's list.
TEST_F(Registro, UnClicEnElFondoDeUnMarcoDevuelveElTeclado)
{
    const QStringList marcos{QStringLiteral("DatosQsos"),       QStringLiteral("FrameBanda"),
                             QStringLiteral("FrameBase"),       QStringLiteral("FrameDefBanda"),
                             QStringLiteral("FrameDefModo"),    QStringLiteral("FrameEstaciones"),
                             QStringLiteral("FrameLista"),      QStringLiteral("FrameModo"),
                             QStringLiteral("FrameQsoVia"),     QStringLiteral("PanelCluster"),
                             QStringLiteral("PanelDxcc"),       QStringLiteral("PanelEstadistica")};
    // A point of `m` that is its own surface on the screen (no control of
    // it, nor a sibling laid over it); null when it has none.
    const auto fondo = [](QWidget *m) -> std::optional<QPoint> {
        for (int y = 2; y < m->height(); y += 3)
            for (int x = 2; x < m->width(); x += 3)
                if (QApplication::widgetAt(m->mapToGlobal(QPoint(x, y))) == m)
                    return QPoint(x, y);
        return std::nullopt;
    };
    // Every visible frame of the family in `v`, clicked with the keyboard
    // on `ajeno`: the focus must come back to `esperado`. The frames clicked.
    const auto barre = [&](QWidget *v, QWidget *esperado, QWidget *ajeno) {
        QStringList clicados;
        for (QWidget *m : v->findChildren<QWidget *>()) {
            const QString nombre = m->objectName();
            // The menu frames share one rule: the first stands for them.
            if (!m->isVisible() || (!marcos.contains(nombre) && nombre != QLatin1String("FrameMenu_0")))
                continue;
            const std::optional<QPoint> p = fondo(m);
            if (!p)
                continue;
            ajeno->setFocus();
            EXPECT_TRUE(ajeno->hasFocus()) << nombre.toStdString();
            pantalla::clicReal(m, *p);
            EXPECT_EQ(QApplication::focusWidget(), esperado)
                << nombre.toStdString() << ": "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
            clicados << nombre;
        }
        clicados.sort();
        return clicados.join(QLatin1Char(' ')).toStdString();
    };
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F1);
    ASSERT_TRUE(libro->text1(4)->hasFocus());
    pruebas::esperaVentanaQuieta(libro);
    EXPECT_EQ(barre(libro, libro->text1(4), libro->controles().cancelar),
              "DatosQsos FrameBanda FrameBase FrameLista FrameMenu_0 FrameModo FrameQsoVia PanelDxcc "
              "PanelEstadistica");
    escribeAlFoco(QStringLiteral("EA7ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    teclaAlFoco(Qt::Key_F12);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    qso::CuadriculaQsos *lista = libro->controles().frameLista;
    ASSERT_EQ(lista->TotalRegistrosLista, 1);
    QWidget *fila = lista->celda(QStringLiteral("NumeroQso"), 0);
    ASSERT_TRUE(fila->hasFocus());
    const std::optional<QPoint> p = fondo(lista);
    ASSERT_TRUE(p);
    libro->controles().cancelar->setFocus();
    pantalla::clicReal(lista, *p);
    EXPECT_EQ(QApplication::focusWidget(), fila);
    libro->close();
    QTest::qWait(200);

    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    QWidget *indicativo = ruedas->celdaActual(QStringLiteral("Indicativo"));
    ASSERT_TRUE(indicativo->hasFocus());
    pruebas::esperaVentanaQuieta(ruedas);
    EXPECT_EQ(barre(ruedas, indicativo, ruedas->boton(nets::FQsos::Cancelar)),
              "FrameBanda FrameBase FrameLista FrameMenu_0 FrameModo FrameQsoVia PanelDxcc PanelEstadistica");
}

} // namespace

