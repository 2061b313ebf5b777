// The main window and the logging windows on a real screen, opened from the
// menu, in each state of their panels, with real values in their boxes.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/PanelesSalida.h"
#include "digital/CanalDigital.h"
#include "digital/ControlesDigitales.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "platform/modem/Mmvari.h"
#include "rig/PanelRig.h"

#include "platform/modem/AudioBucle.h"
#include "platform/modem/Transmisor.h"
#include "platform/ui/CampoTexto.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using pantalla::Estados;
using pantalla::VentanasEnPantalla;

void pulsaTecla(Qt::Key k)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco)
        QTest::keyClick(foco, k);
}

void teclea(const QString &t)
{
    if (QWidget *foco = QApplication::focusWidget())
        QTest::keyClicks(foco, t);
}

// Our windows as the window manager stacks them, bottom first.
QList<WId> apiladas()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished(5000);
    QList<WId> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = hex.globalMatch(QString::fromLatin1(p.readAllStandardOutput())); m.hasNext();)
        ids << WId(m.next().captured().toULongLong(nullptr, 16));
    return ids;
}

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
    // The digital panel connected on the loopback card, then disconnected.
    static void digitalConectado(Estados &e, qso::VentanaRegistro *v, digital::ControlesDigitales *d,
                                 QPushButton *modos, const QString &nombre)
    {
        ASSERT_NE(d, nullptr);
        if (modos)
            modos->click();
        e.mira(v, nombre, QStringLiteral("digital"));
        pruebas::esperaVentanaQuieta(v);
        const int alto = v->height();
        QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
        conectar->click();
        e.mira(v, nombre, QStringLiteral("digital-conectado"));
        // On a screen taller than 9200 twips the window grows by the panel's
        // height less 500 twips, and is centred, frame and all.
        const int amp = d->estado.AmpliacionPanelDigital;
        EXPECT_GT(amp, 0) << nombre.toStdString();
        EXPECT_EQ(v->height(), alto + amp) << nombre.toStdString();
        const QRect marco = v->frameGeometry();
        const QRect zona = v->screen()->availableGeometry();
        if (marco.height() < zona.height())
            EXPECT_NEAR(marco.center().y(), zona.center().y(), 1) << nombre.toStdString();
        else
            EXPECT_EQ(marco.top(), zona.top()) << nombre.toStdString();
        conectar->click();
        pruebas::esperaVentanaQuieta(v);
        EXPECT_EQ(v->height(), alto) << nombre.toStdString();
        EXPECT_EQ(d->estado.AmpliacionPanelDigital, 0);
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
    teclea(QStringLiteral("EA7ZZZ"));
    pulsaTecla(Qt::Key_Return);
    valoresReales(libro);
    e.mira(libro, n, QStringLiteral("alta"));
    paginasRig(e, libro, n);
    libro->boton(logbook::FLibroG::Estadistica)->click();
    e.mira(libro, n, QStringLiteral("estadistica"));
    libro->controles().clusterOn->click();
    e.mira(libro, n, QStringLiteral("cluster"));
    digitalConectado(e, libro, libro->digital(), libro->boton(logbook::FLibroG::ModosDigitales), n);
    libro->boton(logbook::FLibroG::Cancelar)->click();
    libro->boton(logbook::FLibroG::Listar)->click();
    e.mira(libro, n, QStringLiteral("listado"));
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
    digitalConectado(e, ruedas, ruedas->digital(), nullptr, n);
    ruedas->boton(nets::FQsos::VerQsos)->click();
    e.mira(ruedas, n, QStringLiteral("contactos"));
    // Back on the new line, a callsign and Enter: the record card in the
    // grid's place with the station card under it, with real values.
    ruedas->boton(nets::FQsos::Cancelar)->click();
    ASSERT_TRUE(ruedas->celdaActual(QStringLiteral("Indicativo"))->hasFocus());
    teclea(QStringLiteral("EA7ZZZ"));
    pulsaTecla(Qt::Key_Return);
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
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    pulsaTecla(Qt::Key_F1);
    escribe(editor->caja(1), QStringLiteral("CONCURSO NACIONAL DE RADIOAFICIONADOS"));
    escribe(editor->caja(2), QStringLiteral("2026"));
    escribe(editor->caja(3), QStringLiteral("ssb"));
    escribe(editor->caja(5), QStringLiteral("161226"));
    escribe(editor->caja(6), QStringLiteral("0000"));
    escribe(editor->caja(7), QStringLiteral("171226"));
    escribe(editor->caja(8), QStringLiteral("2359"));
    e.mira(editor, QStringLiteral("FConcursos"), QStringLiteral("alta"));
    pulsaTecla(Qt::Key_F12);
    pulsaTecla(Qt::Key_F2);
    pulsaTecla(Qt::Key_F12);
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
        // log-format panel.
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
        EXPECT_TRUE(s->panelFormatoLog->isVisible());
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
    log->muestraOpciones(false);
    EXPECT_TRUE(log->frameEstaciones()->isVisible());
    EXPECT_FALSE(log->controles().frameBanda->isVisible());
    eLog.mira(log, n, QStringLiteral("estacion"));
    log->muestraOpciones(true);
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

// Channel 1 of the log book's modem: its window opens under the logging
// window (over its foot only when the screen is less tall than both), wholly
// on the screen, and shows what a BPSK31 station sends on the channel's
// carrier of the loopback card.
TEST_F(Registro, ElCanalUnoSeAbreEnteroEnLaPantallaYDecodifica)
{
    const std::string kTexto = "CQ CQ DE EA4ZZZ EA4ZZZ PSE K";
    // The station on the air: BPSK31 on the channel's carrier, from the
    // moment the channel opens, mixed into what the card captures.
    auto emite = std::make_shared<std::atomic<bool>>(false);
    auto portadora = std::make_shared<std::atomic<int>>(0);
    componentes.digital.fabricaAudio = [emite, portadora, kTexto] {
        auto tx = std::make_shared<mmvari::Transmisor>();
        auto empezada = std::make_shared<bool>(false);
        return std::make_unique<mmvari::AudioBucle>([=](float *m, int n) {
            if (!*emite)
                return;
            std::vector<mmvari::EventoModem> ev;
            if (!*empezada) {
                *empezada = true;
                tx->ajusta(mmvari::Modo::Bpsk, 31.25);
                tx->ajustaPortadora(*portadora);
                tx->encola("  " + kTexto + "  ");
                tx->transmite(true, ev);
                tx->pideRecepcion(true);
            }
            std::vector<float> senal(size_t(n), 0.0f);
            tx->genera(senal.data(), n, ev);
            for (int i = 0; i < n; ++i)
                m[i] += 0.5f * senal[size_t(i)];
        });
    };
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    digital::ControlesDigitales *d = libro->digital();
    ASSERT_NE(d, nullptr);
    libro->boton(logbook::FLibroG::ModosDigitales)->click();
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    d->botonCat(digital::ControlesDigitales::kCanal1)->click();
    ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[0]) << (ui::avisosMostrados().empty() ? std::string()
                                                                : ui::avisosMostrados().back().texto.toStdString());
    digital::CanalDigital *canal = componentes.digital.canales[0].get();
    ASSERT_NE(canal, nullptr);
    ASSERT_TRUE(pruebas::esperaVentanaQuieta(canal) || canal->isVisible());
    pruebas::esperaVentanaQuieta(libro);
    const QRect zona = canal->screen()->availableGeometry();
    const QRect marcoCanal = canal->frameGeometry(), marcoLibro = libro->frameGeometry();
    std::printf("[tamaño] CanalDigital1: %d×%d en %d,%d; FLibroG %d×%d en %d,%d\n", marcoCanal.width(),
                marcoCanal.height(), marcoCanal.x(), marcoCanal.y(), marcoLibro.width(), marcoLibro.height(),
                marcoLibro.x(), marcoLibro.y());
    EXPECT_TRUE(zona.contains(marcoCanal)) << marcoCanal.y() << "+" << marcoCanal.height();
    EXPECT_TRUE(zona.contains(marcoLibro));
    // Under the logging window when the screen has room for it there.
    EXPECT_EQ(marcoLibro.top(), zona.top());
    if (zona.bottom() - marcoLibro.bottom() >= marcoCanal.height())
        EXPECT_EQ(marcoCanal.top(), marcoLibro.bottom() + 1);
    else
        EXPECT_EQ(marcoCanal.bottom(), zona.bottom());
    // Over its logging window, where the operator sees it.
    const QList<WId> pila = apiladas();
    EXPECT_GT(pila.indexOf(canal->winId()), pila.indexOf(libro->winId()))
        << "la ventana del canal queda bajo el libro de guardia";
    const QStringList f = pantalla::revisa(canal, QStringLiteral("CanalDigital1"));
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();

    // The station calls on the channel's carrier; its text comes up in the
    // channel window, and not in the logging window's own receive box.
    *portadora = d->MMVARI->wRxCarrier(1);
    *emite = true;
    const QString esperado = QString::fromStdString(kTexto);
    EXPECT_TRUE(QTest::qWaitFor([&] { return canal->RxDigital->toPlainText().contains(esperado); }, 60000))
        << "el canal 1 muestra: " << canal->RxDigital->toPlainText().toStdString();
    EXPECT_FALSE(d->RxDigital->toPlainText().contains(QStringLiteral("EA4ZZZ")));
    pantalla::revisa(canal, QStringLiteral("CanalDigital1-recibido"));

    d->botonCat(digital::ControlesDigitales::kCanal1)->click();
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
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

} // namespace
