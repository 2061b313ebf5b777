// The extra receive channels of the modem on a real screen, from each of the
// three logging windows opened as the operator opens them: the channel
// window opens under its logging window, wholly on the screen, and decodes
// on the loopback card; or, where the screen has no room under the window
// for it, the button says so once and changes nothing.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "digital/CanalDigital.h"
#include "digital/ControlesDigitales.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/Transmisor.h"
#include "platform/ui/CampoTexto.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"

#include <QComboBox>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// A channel window's designed size: 5028 × 1416 twips.
constexpr QSize kDisenoCanal(335, 94);

// Our windows as the window manager stacks them, bottom first. xprop is
// waited for however long a loaded machine keeps it; no answer is a fault.
QList<WId> apiladasCanal()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const bool acabado = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QString salida = QString::fromLatin1(p.readAllStandardOutput());
    if (!acabado || !salida.startsWith(QLatin1String("_NET_CLIENT_LIST_STACKING"))) {
        ADD_FAILURE() << "xprop no ha dado la pila de ventanas: " << p.errorString().toStdString() << " "
                      << salida.toStdString() << QString::fromLatin1(p.readAllStandardError()).toStdString();
        return {};
    }
    QList<WId> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = hex.globalMatch(salida); m.hasNext();)
        ids << WId(m.next().captured().toULongLong(nullptr, 16));
    return ids;
}

QString rectangulo(const QRect &r)
{
    return QStringLiteral("%1×%2 en %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The text of the last message shown, for a failure's report.
std::string ultimoAviso()
{
    return ui::avisosMostrados().empty() ? std::string() : ui::avisosMostrados().back().texto.toStdString();
}

// The name of a case of the modem connected while the window is maximised
// (`conectaMaximizada`) or before it is maximised.
QString casoConexion(bool conectaMaximizada)
{
    return conectaMaximizada ? QStringLiteral("conectada-maximizada") : QStringLiteral("maximizada-conectada");
}

// Maximises `v` and connects its modem, in the order `conectaMaximizada`
// says: the connection while maximised, or the window maximised once
// connected.
void maximizaYConecta(qso::VentanaRegistro *v, digital::ControlesDigitales *d, bool conectaMaximizada)
{
    const auto maximiza = [v] {
        v->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor([v] { return v->isMaximized(); }, 5000));
        pruebas::esperaVentanaQuieta(v);
    };
    const auto conecta = [d] { d->botonCat(digital::ControlesDigitales::kConectar)->click(); };
    if (conectaMaximizada) {
        maximiza();
        conecta();
    } else {
        conecta();
        pruebas::esperaVentanaQuieta(v);
        maximiza();
    }
}

class Canales : public pantalla::VentanasEnPantalla, public ::testing::WithParamInterface<const char *> {
protected:
    // A BPSK31 station calling on channel 1's carrier from the moment
    // `emite` is set, mixed into what the loopback card captures.
    void estacionEnElAire()
    {
        componentes.digital.fabricaAudio = [emite = emite_, portadora = portadora_] {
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
                    tx->encola("  " + std::string(kLlamada) + "  ");
                    tx->transmite(true, ev);
                    tx->pideRecepcion(true);
                }
                std::vector<float> senal(size_t(n), 0.0f);
                tx->genera(senal.data(), n, ev);
                for (int i = 0; i < n; ++i)
                    m[i] += 0.5f * senal[size_t(i)];
            });
        };
    }

    // The logging window `nombre` opened as the operator opens it, its
    // modem panel in view, and settled: the log book and nets windows from
    // the menu, the contest log from the contest editor with a contest
    // defined in it.
    qso::VentanaRegistro *abreVentana(const QString &nombre)
    {
        qso::VentanaRegistro *v = abreSinEsperar(nombre);
        if (v)
            pruebas::esperaVentanaQuieta(v);
        return v;
    }

    static constexpr const char *kLlamada = "CQ CQ DE EA4ZZZ EA4ZZZ PSE K";
    std::shared_ptr<std::atomic<bool>> emite_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> portadora_ = std::make_shared<std::atomic<int>>(0);

private:
    qso::VentanaRegistro *abreSinEsperar(const QString &nombre)
    {
        if (nombre == QLatin1String("FLibroG")) {
            return qobject_cast<logbook::FLibroG *>(abreDelMenu(nombre));
        }
        if (nombre == QLatin1String("FQsos"))
            return qobject_cast<nets::FQsos *>(abreDelMenu(nombre));
        auto *editor = qobject_cast<contestdefs::FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
        if (!editor)
            return nullptr;
        tecleaConcurso(editor, QStringLiteral("CONCURSO DIGITAL"));
        pantalla::teclaAlFoco(Qt::Key_F12);
        pantalla::teclaAlFoco(Qt::Key_F2);
        pantalla::teclaAlFoco(Qt::Key_F12);
        if (!editor->boton(contestdefs::FConcursos::Amplia)->isEnabled())
            return nullptr;
        editor->boton(contestdefs::FConcursos::Amplia)->click();
        contestlog::FLogConcurso *log = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
                log = l;
        if (log)
            pruebas::esperaVentanaQuieta(log);
        return log;
    }
};

// Channel 1 from the logging window: put at the top of the screen, the
// window opens under it with the rest of the screen's height when a channel
// window of its designed height fits there, and decodes what a station
// sends on its carrier; channels 2 and 3 stand beside it. Where it does not
// fit, one "1024 x 768" message and nothing changed.
TEST_P(Canales, ElCanalUnoSeAbreBajoSuVentanaYDecodificaOSeRechaza)
{
    const QString nombre = QString::fromLatin1(GetParam());
    estacionEnElAire();
    arranca();
    qso::VentanaRegistro *v = abreVentana(nombre);
    ASSERT_NE(v, nullptr) << ultimoAviso();
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    const QRect sinConectar = v->frameGeometry();
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    pruebas::esperaVentanaQuieta(v);
    std::printf("[canal] %s %s: sin conectar %s, conectado %s (ampliación %d, mínimo %d)\n", qPrintable(nombre),
                qPrintable(sufijoPantalla()), qPrintable(rectangulo(sinConectar)),
                qPrintable(rectangulo(v->frameGeometry())), componentes.digital.AmpliacionPanelDigital,
                v->minimumSizeHint().height());
    digital::CanalDigital *canal = componentes.digital.canales[0].get();
    ASSERT_NE(canal, nullptr);
    // On its own, the channel window has its designed size (no title bar).
    EXPECT_LE(std::abs(canal->width() - kDisenoCanal.width()) * 20, kDisenoCanal.width()) << canal->width();
    EXPECT_LE(std::abs(canal->height() - kDisenoCanal.height()) * 20, kDisenoCanal.height()) << canal->height();

    const QRect zona = v->screen()->availableGeometry();
    const QRect antes = v->frameGeometry();
    const bool cabe = zona.height() - antes.height() >= kDisenoCanal.height();
    ui::borraAvisos();
    d->botonCat(digital::ControlesDigitales::kCanal1)->click();
    std::printf("[canal] %s %s: marco %s → %s\n", qPrintable(nombre), qPrintable(sufijoPantalla()),
                qPrintable(rectangulo(antes)), componentes.digital.CanalDigitalAbierto[0] ? "abre el canal 1" : "rechazado");

    if (!cabe) {
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        const ui::Aviso &a = ui::avisosMostrados().front();
        EXPECT_EQ(a.titulo, QStringLiteral("ERROR"));
        EXPECT_EQ(a.texto, QStringLiteral("Con esta resolución de pantalla no es posible el uso de otros canales en "
                                          "modos digitales. Deberá aumentar la resolución del monitor al menos A "
                                          "1024 x 768"));
        EXPECT_FALSE(componentes.digital.CanalDigitalAbierto[0]);
        EXPECT_FALSE(canal->isVisible());
        EXPECT_FALSE(d->MMVARI->bRxEnabled(1));
        EXPECT_EQ(d->CatBoton(digital::ControlesDigitales::kCanal1).rotulo, QStringLiteral("Canal 1 ON"));
        QTest::qWait(200);
        EXPECT_EQ(v->frameGeometry(), antes);
        d->botonCat(digital::ControlesDigitales::kConectar)->click();
        return;
    }

    ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[0])
        << ultimoAviso();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(d->CatBoton(digital::ControlesDigitales::kCanal1).rotulo, QStringLiteral("Canal 1 OFF"));
    EXPECT_TRUE(d->MMVARI->bRxEnabled(1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canal));
    pruebas::esperaVentanaQuieta(v);
    QTest::qWait(200);
    const QRect marco = v->frameGeometry(), marcoCanal = canal->frameGeometry();
    std::printf("[tamaño] CanalDigital1 bajo %s: %s; %s %s\n", qPrintable(nombre), qPrintable(rectangulo(marcoCanal)),
                qPrintable(nombre), qPrintable(rectangulo(marco)));
    // The logging window at the top, the channel window right under it to
    // the screen's foot, both whole on the screen, one beside the other.
    EXPECT_EQ(marco.top(), zona.top());
    EXPECT_EQ(marco.size(), antes.size());
    EXPECT_TRUE(zona.contains(marco)) << rectangulo(marco).toStdString();
    EXPECT_TRUE(zona.contains(marcoCanal)) << rectangulo(marcoCanal).toStdString();
    EXPECT_NEAR(marcoCanal.top(), marco.bottom() + 1, 2);
    EXPECT_FALSE(marcoCanal.intersects(marco)) << rectangulo(marcoCanal).toStdString();
    EXPECT_NEAR(marcoCanal.bottom(), zona.bottom(), 2);
    EXPECT_GE(marcoCanal.height(), kDisenoCanal.height());
    EXPECT_EQ(marcoCanal.left(), zona.left());
    EXPECT_LE(std::abs(marcoCanal.width() - kDisenoCanal.width()) * 20, kDisenoCanal.width());
    // The received text fills the window but for the 400 twips of lists above it.
    EXPECT_NEAR(canal->RxDigital->height(), canal->height() - 27, 1);
    // Over its logging window, where the operator sees it.
    const QList<WId> pila = apiladasCanal();
    EXPECT_GT(pila.indexOf(canal->winId()), pila.indexOf(v->winId())) << "la ventana del canal queda debajo";
    QStringList f = pantalla::revisa(canal, QStringLiteral("CanalDigital1-") + nombre);
    // Every mode and speed the lists offer shows whole when chosen.
    for (const QComboBox *lista : {canal->CBmode, canal->CBSpeed})
        for (int i = 0; i < lista->count(); ++i)
            if (const QString falta = pruebas::textoCabe(lista, lista->itemText(i)); !falta.isEmpty())
                f << lista->objectName() + QStringLiteral(": ") + falta;
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();

    // The station calls on the channel's carrier; its text comes up in the
    // channel window, and not in the logging window's own receive box.
    *portadora_ = d->MMVARI->wRxCarrier(1);
    *emite_ = true;
    const QString esperado = QString::fromLatin1(kLlamada);
    EXPECT_TRUE(QTest::qWaitFor([&] { return canal->RxDigital->toPlainText().contains(esperado); }, 60000))
        << "el canal 1 muestra: " << canal->RxDigital->toPlainText().toStdString();
    EXPECT_FALSE(d->RxDigital->toPlainText().contains(QStringLiteral("EA4ZZZ")));
    pantalla::revisa(canal, QStringLiteral("CanalDigital1-recibido-") + nombre);

    // Channels 2 and 3 beside it, under the same window, all on the screen.
    QRect ocupado = marcoCanal;
    for (int n = 2; n <= 3; ++n) {
        d->botonCat(digital::ControlesDigitales::kCanal1 + n - 1)->click();
        digital::CanalDigital *otro = componentes.digital.canales[size_t(n - 1)].get();
        ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[size_t(n - 1)]) << n;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(otro));
        QTest::qWait(100);
        const QRect r = otro->frameGeometry();
        EXPECT_TRUE(zona.contains(r)) << n << ": " << rectangulo(r).toStdString();
        EXPECT_NEAR(r.top(), marco.bottom() + 1, 2) << n;
        EXPECT_FALSE(r.intersects(ocupado)) << n << ": " << rectangulo(r).toStdString();
        ocupado |= r;
    }
    pantalla::revisa(canal, QStringLiteral("CanalesDigitales-") + nombre);

    // Maximised and restored with the three channels open: the logging
    // window keeps to the room above them, every channel window stays whole
    // on the screen, over its logging window, and covers none of it.
    const auto sinCubrir = [&](const QString &estado) {
        pruebas::esperaVentanaQuieta(v);
        QTest::qWait(200);
        const QRect m = v->frameGeometry();
        std::printf("[canal] %s %s %s: %s\n", qPrintable(nombre), qPrintable(sufijoPantalla()), qPrintable(estado),
                    qPrintable(rectangulo(m)));
        EXPECT_TRUE(zona.contains(m)) << estado.toStdString() << ": " << rectangulo(m).toStdString();
        const QList<WId> pila = apiladasCanal();
        for (int n = 1; n <= 3; ++n) {
            digital::CanalDigital *c = componentes.digital.canales[size_t(n - 1)].get();
            const QRect r = c->frameGeometry();
            EXPECT_TRUE(c->isVisible()) << estado.toStdString() << " " << n;
            EXPECT_TRUE(zona.contains(r)) << estado.toStdString() << " " << n << ": " << rectangulo(r).toStdString();
            EXPECT_FALSE(r.intersects(m)) << estado.toStdString() << " " << n << ": " << rectangulo(r).toStdString()
                                          << " sobre " << rectangulo(m).toStdString();
            EXPECT_GT(pila.indexOf(c->winId()), pila.indexOf(v->winId()))
                << estado.toStdString() << " " << n << ": la ventana del canal queda debajo";
        }
        const QStringList f = pantalla::revisa(v, QStringLiteral("CanalesDigitales-%1-%2").arg(estado, nombre));
        EXPECT_TRUE(f.isEmpty()) << estado.toStdString() << ": " << f.join(QLatin1Char('\n')).toStdString();
    };
    v->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v->isMaximized(); }, 5000));
    sinCubrir(QStringLiteral("maximizada"));
    v->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isMaximized(); }, 5000));
    sinCubrir(QStringLiteral("restaurada"));
    EXPECT_EQ(v->frameGeometry(), marco);

    // The same buttons close them; the modem then disconnects.
    for (int n = 3; n >= 1; --n) {
        d->botonCat(digital::ControlesDigitales::kCanal1 + n - 1)->click();
        EXPECT_FALSE(componentes.digital.CanalDigitalAbierto[size_t(n - 1)]) << n;
        EXPECT_FALSE(componentes.digital.canales[size_t(n - 1)]->isVisible()) << n;
        EXPECT_EQ(d->CatBoton(digital::ControlesDigitales::kCanal1 + n - 1).rotulo, QStringLiteral("Canal %1 ON").arg(n));
    }
    // With no channel left the window maximises over the whole screen again.
    v->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v->isMaximized() && v->frameGeometry().height() > marco.height(); }, 5000))
        << rectangulo(v->frameGeometry()).toStdString();
    v->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isMaximized(); }, 5000));
    pruebas::esperaVentanaQuieta(v);
    std::printf("[canal] %s %s restaurada sin canales: %s\n", qPrintable(nombre), qPrintable(sufijoPantalla()),
                qPrintable(rectangulo(v->frameGeometry())));
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
}

// The channels opened while the logging window is maximised, its modem
// connected before or after it was: the window goes back to its normal
// state at the top of the screen, at no less than its controls need, and
// channels 1 to 3 open under it, each wholly on the screen and covering
// none of it.
TEST_P(Canales, ConLaVentanaMaximizadaLosCanalesSeAbrenBajoEllaEnPantalla)
{
    const QString nombre = QString::fromLatin1(GetParam());
    estacionEnElAire();
    arranca();
    qso::VentanaRegistro *v = abreVentana(nombre);
    ASSERT_NE(v, nullptr);
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    const QRect zona = v->screen()->availableGeometry();
    const auto boton = [&](int b) { d->botonCat(b)->click(); };
    for (const bool conectaMaximizada : {true, false}) {
        const QString caso = casoConexion(conectaMaximizada);
        SCOPED_TRACE(caso.toStdString());
        maximizaYConecta(v, d, conectaMaximizada);
        ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
        ui::borraAvisos();
        QRect ocupado;
        for (int n = 1; n <= 3; ++n) {
            boton(digital::ControlesDigitales::kCanal1 + n - 1);
            ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[size_t(n - 1)])
                << n << " " << ultimoAviso();
            digital::CanalDigital *canal = componentes.digital.canales[size_t(n - 1)].get();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(canal));
            pruebas::esperaVentanaQuieta(v);
            QTest::qWait(200);
            const QRect marco = v->frameGeometry(), r = canal->frameGeometry();
            std::printf("[canal] %s %s %s: ventana %s, canal %d %s\n", qPrintable(nombre),
                        qPrintable(sufijoPantalla()), qPrintable(caso), qPrintable(rectangulo(marco)), n,
                        qPrintable(rectangulo(r)));
            EXPECT_FALSE(v->isMaximized());
            EXPECT_EQ(marco.top(), zona.top());
            EXPECT_TRUE(zona.contains(marco)) << rectangulo(marco).toStdString();
            // Not squeezed under what its controls need.
            EXPECT_GE(v->height(), v->minimumSizeHint().height()) << v->height();
            EXPECT_TRUE(zona.contains(r)) << n << ": " << rectangulo(r).toStdString();
            EXPECT_FALSE(r.intersects(marco)) << n << ": " << rectangulo(r).toStdString() << " sobre "
                                              << rectangulo(marco).toStdString();
            EXPECT_FALSE(r.intersects(ocupado)) << n << ": " << rectangulo(r).toStdString();
            EXPECT_GE(r.height(), kDisenoCanal.height()) << n;
            ocupado |= r;
        }
        EXPECT_TRUE(ui::avisosMostrados().empty());
        const QStringList f = pantalla::revisa(v, QStringLiteral("CanalesDigitales-%1-%2").arg(caso, nombre));
        EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
        for (int n = 3; n >= 1; --n)
            boton(digital::ControlesDigitales::kCanal1 + n - 1);
        boton(digital::ControlesDigitales::kConectar);
        EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
        v->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isMaximized(); }, 5000));
        pruebas::esperaVentanaQuieta(v);
    }
}

// Maximised with its modem connected, before or after the connection, and
// no channel open: the window stays maximised within the screen, every
// control of the modem's panel whole and inside it; restored, it is back
// at its normal width.
TEST_P(Canales, MaximizadaConElModemConectadoCabeEnLaPantalla)
{
    const QString nombre = QString::fromLatin1(GetParam());
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    qso::VentanaRegistro *v = abreVentana(nombre);
    ASSERT_NE(v, nullptr);
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    const QSize normal = v->size();
    const double puntos = d->RxDigital->font().pointSizeF();
    const QRect zona = v->screen()->availableGeometry();
    for (const bool conectaMaximizada : {false, true}) {
        const QString caso = casoConexion(conectaMaximizada);
        SCOPED_TRACE(caso.toStdString());
        maximizaYConecta(v, d, conectaMaximizada);
        ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
        EXPECT_TRUE(d->PanelDigital->isVisible());
        pruebas::esperaVentanaQuieta(v);
        QTest::qWait(300);
        const QRect marco = v->frameGeometry();
        std::printf("[canal] %s %s %s: marco %s, letra de %.2f a %.2f puntos\n", qPrintable(nombre),
                    qPrintable(sufijoPantalla()), qPrintable(caso), qPrintable(rectangulo(marco)), puntos,
                    d->RxDigital->font().pointSizeF());
        EXPECT_TRUE(v->isMaximized());
        EXPECT_TRUE(zona.contains(marco)) << rectangulo(marco).toStdString() << " en "
                                          << rectangulo(zona).toStdString();
        // Its text grows with it, as far as the screen lets it.
        EXPECT_GT(d->RxDigital->font().pointSizeF(), puntos);
        const QStringList f = pantalla::revisa(v, QStringLiteral("ModemConectado-%1-%2").arg(caso, nombre));
        EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
        // A maximised window keeps its connection: restored first.
        v->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v->isMaximized(); }, 5000));
        pruebas::esperaVentanaQuieta(v);
        d->botonCat(digital::ControlesDigitales::kConectar)->click();
        EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
        pruebas::esperaVentanaQuieta(v);
        EXPECT_EQ(v->width(), normal.width());
    }
}

// A channel window closed and opened again shows in its two lists the mode
// and the speed its channel runs, as the operator chose them there, not the
// first entries of the lists filled afresh.
TEST_F(Canales, ElCanalReabiertoMuestraElModoYLaVelocidadDeSuCanal)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    qso::VentanaRegistro *v = abreVentana(QStringLiteral("FLibroG"));
    ASSERT_NE(v, nullptr);
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << ultimoAviso();
    d->botonCat(digital::ControlesDigitales::kCanal2)->click();
    ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[1]) << ultimoAviso();
    digital::CanalDigital *canal = componentes.digital.canales[1].get();
    ASSERT_NE(canal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canal));

    // The last mode of the list, chosen from the keyboard on the channel's list.
    canal->activateWindow();
    canal->CBmode->setFocus();
    QTest::keyClick(canal->CBmode, Qt::Key_End);
    const QString modo = canal->CBmode->itemText(canal->CBmode->count() - 1);
    ASSERT_EQ(d->MMVARI->strMode(2), modo);
    ASSERT_NE(canal->CBmode->currentIndex(), 0);
    // The speed the modem reports for that mode, once it has settled.
    const auto suVelocidad = [&] { return QLocale::system().toString(d->MMVARI->dblSpeed(2), 'g', 6); };
    QTest::qWait(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canal->CBSpeed->currentText() == suVelocidad(); }, 3000))
        << "la velocidad del modo " << modo.toStdString() << ": " << canal->CBSpeed->currentText().toStdString();
    const QString velocidad = canal->CBSpeed->currentText();
    ASSERT_NE(canal->CBSpeed->currentIndex(), 0) << velocidad.toStdString();

    d->botonCat(digital::ControlesDigitales::kCanal2)->click();
    ASSERT_FALSE(componentes.digital.CanalDigitalAbierto[1]);
    d->botonCat(digital::ControlesDigitales::kCanal2)->click();
    ASSERT_TRUE(componentes.digital.CanalDigitalAbierto[1]) << ultimoAviso();
    EXPECT_EQ(canal->CBmode->currentText(), modo);
    EXPECT_EQ(canal->CBSpeed->currentText(), velocidad);
    EXPECT_EQ(d->MMVARI->strMode(2), modo);
    EXPECT_EQ(suVelocidad(), velocidad);

    d->botonCat(digital::ControlesDigitales::kCanal2)->click();
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
}

// Receive-follows-transmit switched off in one connection: the next
// connection starts with it on again, and its button says so, "RX = TX" in
// blue, as the modem runs it.
TEST_F(Canales, AlReconectarRxIgualATxVuelveConSuRotulo)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    qso::VentanaRegistro *v = abreVentana(QStringLiteral("FLibroG"));
    ASSERT_NE(v, nullptr);
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
    QPushButton *rxTx = d->botonCat(digital::ControlesDigitales::kRxIgualTx);
    conectar->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << ultimoAviso();
    EXPECT_EQ(rxTx->text(), QStringLiteral("RX = TX"));
    rxTx->click();
    ASSERT_EQ(rxTx->text(), QStringLiteral("RX <> TX"));
    ASSERT_FALSE(d->MMVARI->bNET());
    conectar->click();
    ASSERT_FALSE(componentes.digital.ModemDigitalActivo);

    conectar->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << ultimoAviso();
    EXPECT_TRUE(d->MMVARI->bNET());
    EXPECT_TRUE(componentes.digital.RxIgualTx);
    EXPECT_EQ(rxTx->text(), QStringLiteral("RX = TX"));
    EXPECT_EQ(d->CatBoton(digital::ControlesDigitales::kRxIgualTx).color, rig::ColorRotulo::Azul);
    conectar->click();
}

// The log book closed with its modem connected (and so enlarged), then
// opened again, maximised and connected, restored and disconnected: it is
// back at the height it had before that connection, nothing taken off that
// this connection did not add.
TEST_F(Canales, ConectadaMaximizadaTrasCerrarConectadaNoEncoge)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    qso::VentanaRegistro *v = abreVentana(QStringLiteral("FLibroG"));
    ASSERT_NE(v, nullptr);
    v->controlesDigitales()->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << ultimoAviso();
    pruebas::esperaVentanaQuieta(v);
    v->close();
    QApplication::processEvents();
    ASSERT_FALSE(componentes.digital.ModemDigitalActivo);

    v = abreVentana(QStringLiteral("FLibroG"));
    ASSERT_NE(v, nullptr);
    digital::ControlesDigitales *d = v->controlesDigitales();
    ASSERT_NE(d, nullptr);
    const int alto = v->height();
    v->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([v] { return v->isMaximized(); }, 5000));
    pruebas::esperaVentanaQuieta(v);
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << ultimoAviso();
    v->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([v] { return !v->isMaximized(); }, 5000));
    pruebas::esperaVentanaQuieta(v);
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_FALSE(componentes.digital.ModemDigitalActivo);
    pruebas::esperaVentanaQuieta(v);
    QTest::qWait(200);
    EXPECT_EQ(v->height(), alto);
}

INSTANTIATE_TEST_SUITE_P(VentanasDeRegistro, Canales, ::testing::Values("FLibroG", "FQsos", "FLogConcurso"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

} // namespace

