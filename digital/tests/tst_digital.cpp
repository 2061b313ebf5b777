// The digital panel of a logging window on a loopback sound card and fake
// serial ports: connection and its lists, the type-ahead transmitter, the
// receive boxes per channel, the transmit states and the push-to-talk line.
#include "digital/CanalDigital.h"
#include "digital/ConexionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVView.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/Mensajes.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>

using namespace digital;

namespace {

template <typename F>
bool esperaHasta(F hecho, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return hecho();
}

struct Panel : ::testing::Test {
    Panel()
    {
        ui::borraAvisos();
        estado.fabricaAudio = [] {
            auto gen = std::make_shared<std::mt19937>(3);
            return std::make_unique<mmvari::AudioBucle>([gen](float *m, int n) {
                std::normal_distribution<double> ruido(0.0, 0.05);
                for (int i = 0; i < n; ++i)
                    m[i] += float(ruido(*gen));
            });
        };
        c = CreaControlesDigitales(v, estado, panel);
    }
    ~Panel() override { DesconectaModemDigital(v); }

    QStringList elementos(QComboBox *l) const
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->itemText(i);
        return r;
    }
    void escribeTx(const QString &texto)
    {
        c->TxDigital->setFocus();
        for (QChar ch : texto) {
            if (ch == QLatin1Char('\r'))
                QTest::keyClick(c->TxDigital, Qt::Key_Return);
            else
                QTest::keyClicks(c->TxDigital, QString(ch));
        }
    }

    EstadoDigital estado;
    rig::PanelCat panel;
    qso::VentanaRegistro v{QStringLiteral("FLibroG")};
    ControlesDigitales *c = nullptr;
};

} // namespace

// A logging window whose deletion was still queued can go after the
// program's digital state: its panel must not touch the state any more.
// The state's memory is overwritten the way freed memory may be.
TEST(VidaDelPanel, LaVentanaBorradaTrasElEstadoNoLoToca)
{
    alignas(EstadoDigital) unsigned char sitio[sizeof(EstadoDigital)];
    auto *estado = new (sitio) EstadoDigital;
    rig::PanelCat panel;
    auto v = std::make_unique<qso::VentanaRegistro>(QStringLiteral("FLibroG"));
    CreaControlesDigitales(*v, *estado, panel);
    estado->~EstadoDigital();
    std::memset(sitio, 0xA5, sizeof sitio);
    v.reset();
    SUCCEED();
}

TEST_F(Panel, ConectarDesconectarConectarListasYValoresIniciales)
{
    const QLocale l = QLocale::system();
    const QStringList velocidades = {l.toString(15.625), l.toString(31.25), l.toString(45.45),
                                     l.toString(62.45),  QStringLiteral("125"), QStringLiteral("250")};
    const QStringList modos = {"BPSK", "rtty-L", "rtty-U"};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        PulsaConexionDigital(v);
        ASSERT_TRUE(estado.ModemDigitalActivo) << vuelta;
        EXPECT_TRUE(c->MMVARI->bActive());
        EXPECT_EQ(panel.boton(ControlesDigitales::kConectar).rotulo, "DesConectar");
        EXPECT_EQ(panel.boton(ControlesDigitales::kConectar).color, rig::ColorRotulo::Rojo);
        EXPECT_FALSE(panel.boton(ControlesDigitales::kConfigurar).habilitado);
        EXPECT_EQ(elementos(c->CBmode), modos);
        EXPECT_EQ(elementos(c->CBSpeed), velocidades);
        for (auto &w : estado.canales) {
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(elementos(w->CBmode), modos);
            EXPECT_EQ(elementos(w->CBSpeed), velocidades);
        }
        EXPECT_EQ(c->AnchoBanda->currentText(), "1000");
        EXPECT_EQ(c->TipoFiltro->currentText(), "Ancho");
        EXPECT_EQ(c->FormaOnda->currentText(), "Espectro");
        EXPECT_EQ(c->XMMVView->wWidthFreq(), 1000);
        EXPECT_TRUE(c->MMVARI->bNET());
        EXPECT_TRUE(c->MMVARI->bAFC(0));
        EXPECT_TRUE(estado.RxIgualTx && estado.AfcDigital);
        EXPECT_FALSE(estado.PausaRxDigital);
        EXPECT_EQ(estado.HandleMmvari, c->MMVARI->dwHandle());
        EXPECT_EQ(c->botonCat(ControlesDigitales::kConectar)->text(), "DesConectar");

        // The operator's choices do not survive the next connection.
        c->AnchoBanda->setCurrentIndex(3);
        c->TipoFiltro->setCurrentIndex(2);
        c->FormaOnda->setCurrentIndex(1);
        c->MMVARI->setBAFC(0, false);

        PulsaConexionDigital(v);
        EXPECT_FALSE(estado.ModemDigitalActivo);
        EXPECT_FALSE(c->MMVARI->bActive());
        EXPECT_EQ(panel.boton(ControlesDigitales::kConectar).rotulo, "Conectar");
        EXPECT_TRUE(panel.boton(ControlesDigitales::kConfigurar).habilitado);
        EXPECT_FALSE(c->CBmode->isEnabled());
        EXPECT_FALSE(panel.boton(ControlesDigitales::kTx).habilitado);
        c->MMVARI->setBAFC(0, true);
    }
    EXPECT_TRUE(ui::avisosMostrados().empty());
}

TEST_F(Panel, DesconectarCierraSoloLosCanalesAbiertos)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    for (int n : {1, 3}) {
        estado.CanalDigitalAbierto[size_t(n - 1)] = true;
        c->MMVARI->setBRxEnabled(n, true);
        estado.canales[size_t(n - 1)]->show();
    }
    // With a channel open the dispatcher refuses.
    PulsaConexionDigital(v);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, "Cierre previamente los canales abiertos");
    EXPECT_TRUE(estado.ModemDigitalActivo);

    DesconectaModemDigital(v);
    EXPECT_FALSE(c->MMVARI->bRxEnabled(1));
    EXPECT_FALSE(c->MMVARI->bRxEnabled(3));
    EXPECT_EQ(estado.CanalDigitalAbierto, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(estado.canales[0]->isVisible());
    EXPECT_FALSE(estado.canales[2]->isVisible());
    EXPECT_EQ(panel.boton(ControlesDigitales::kCanal3).rotulo, "Canal 3 ON");
    EXPECT_FALSE(panel.boton(ControlesDigitales::kCanal3).habilitado);
}

TEST_F(Panel, TarjetaQueNoAbreSeAvisaYQuedaDesconectada)
{
    estado.fabricaAudio = [] { return std::unique_ptr<mmvari::DispositivoAudio>(mmvari::AudioBucle::ocupada()); };
    ControlesDigitales *otro = nullptr;
    qso::VentanaRegistro w(QStringLiteral("FQsos"));
    rig::PanelCat p;
    otro = CreaControlesDigitales(w, estado, p);
    PulsaConexionDigital(w);
    EXPECT_FALSE(estado.ModemDigitalActivo);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.startsWith("No se puede abrir la tarjeta de sonido"));
    EXPECT_EQ(p.boton(ControlesDigitales::kConectar).rotulo, "Conectar");
    EXPECT_FALSE(otro->CBmode->isEnabled());
    EXPECT_FALSE(otro->MMVARI->bActive());
}

TEST_F(Panel, SegundaConexionRechazada)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    qso::VentanaRegistro w(QStringLiteral("FQsos"));
    rig::PanelCat p;
    CreaControlesDigitales(w, estado, p);
    PulsaConexionDigital(w);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, "Ya ha una conexión digital abierta");
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QCoreApplication::applicationName());
    EXPECT_EQ(p.boton(ControlesDigitales::kConectar).rotulo, "Conectar");
}

// C, Q and Enter typed while transmitting: one character per request, the
// line leaves TxDigital with its LF.
TEST_F(Panel, TecleoCQIntroUnoPorPeticion)
{
    escribeTx(QStringLiteral("CQ\r"));
    const std::pair<QString, int> pasos[] = {
        {QStringLiteral("CQ\n"), 1}, {QStringLiteral("CQ\n"), 2}, {QStringLiteral("\n"), 0}, {QString(), 0}};
    for (const auto &[queda, posicion] : pasos) {
        TransmiteTextoDigital(v);
        EXPECT_EQ(c->TxDigital->toPlainText(), queda);
        EXPECT_EQ(estado.PosicionTxDigital, posicion);
    }
    // Nothing left: a memory asks for receive, a typed text idles.
    TransmiteTextoDigital(v);
    EXPECT_EQ(estado.PosicionTxDigital, 0);

    // A backspace right after the last sent character goes on air.
    escribeTx(QStringLiteral("AB"));
    TransmiteTextoDigital(v);
    TransmiteTextoDigital(v);
    ASSERT_EQ(estado.PosicionTxDigital, 2);
    QTest::keyClick(c->TxDigital, Qt::Key_Backspace);
    EXPECT_EQ(estado.PosicionTxDigital, 1);
    EXPECT_EQ(c->TxDigital->toPlainText(), "A");
    // Clicking into sent text and typing moves the caret to the end first.
    QTextCursor cur = c->TxDigital->textCursor();
    cur.setPosition(0);
    c->TxDigital->setTextCursor(cur);
    QTest::keyClicks(c->TxDigital, QStringLiteral("Z"));
    EXPECT_EQ(c->TxDigital->toPlainText(), "AZ");
}

TEST_F(Panel, RecepcionPorCanal)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    for (const char *t : {"A", "\r", "\n", "B", "\b", "\b", "C"})
        RecibeCaracterDigital(v, 0, QString::fromLatin1(t));
    EXPECT_EQ(c->RxDigital->toPlainText(), "AC");   // BS after the line end took CR LF

    RecibeCaracterDigital(v, 2, QStringLiteral("X"));
    RecibeCaracterDigital(v, 2, QStringLiteral("\r"));
    RecibeCaracterDigital(v, 2, QStringLiteral("Y"));
    RecibeCaracterDigital(v, 2, QStringLiteral("\b"));
    EXPECT_EQ(estado.canales[1]->RxDigital->toPlainText(), "X\n");
    EXPECT_TRUE(estado.canales[0]->RxDigital->toPlainText().isEmpty());
    RecibeCaracterDigital(v, 4, QStringLiteral("Q"));
    EXPECT_EQ(c->RxDigital->toPlainText(), "AC");
    BorraCaracterRxDigital(v, 3);   // empty box: nothing

    // A frozen view appends without moving the caret.
    QTextCursor cur = c->RxDigital->textCursor();
    cur.setPosition(1);
    c->RxDigital->setTextCursor(cur);
    estado.PausaRxDigital = true;
    RecibeCaracterDigital(v, 0, QStringLiteral("D"));
    EXPECT_EQ(c->RxDigital->toPlainText(), "ACD");
    EXPECT_EQ(c->RxDigital->textCursor().position(), 1);
    estado.PausaRxDigital = false;
    RecibeCaracterDigital(v, 0, QStringLiteral("E"));
    EXPECT_EQ(c->RxDigital->textCursor().position(), 4);
}

TEST_F(Panel, CajaRecepcionGuardaComoMucho64KiB)
{
    const QString linea = QString(99, QLatin1Char('x')) + QLatin1Char('\r');
    for (int i = 0; i < 800; ++i)
        AgregaTextoRxDigital(v, linea, 0);
    AgregaTextoRxDigital(v, QStringLiteral("FIN"), 0);
    EXPECT_LE(c->RxDigital->document()->characterCount(), kMaximoRx);
    EXPECT_GT(c->RxDigital->document()->characterCount(), kMaximoRx - 200);
    EXPECT_TRUE(c->RxDigital->toPlainText().endsWith("FIN"));
    EXPECT_TRUE(c->RxDigital->toPlainText().startsWith(QString(99, QLatin1Char('x'))));
}

TEST_F(Panel, EstadosDeTransmision)
{
    const std::pair<int, const char *> casos[] = {{1, "&T TX"}, {2, "&T TX"}, {3, "Wait"}, {4, "Tone"},
                                                  {5, "Tone"},  {6, "Tone"},  {7, "Tone"}};
    for (const auto &[e, rotulo] : casos) {
        CambiaEstadoTxDigital(v, e);
        EXPECT_EQ(panel.boton(ControlesDigitales::kTx).rotulo, rotulo) << e;
    }
    // State 0: the typed text goes, the digital call repetition is armed with
    // the whole interval (60 s does not overflow), the transmission ends.
    escribeTx(QStringLiteral("QRZ"));
    estado.PosicionTxDigital = 2;
    estado.TipoRepeticionCq = {2, 60};
    estado.MacroEnCurso = estado.TransmitiendoDigital = true;
    c->RxDigital->setTextColor(Qt::blue);
    CambiaEstadoTxDigital(v, 0);
    EXPECT_EQ(panel.boton(ControlesDigitales::kTx).rotulo, "&T TX");
    EXPECT_TRUE(c->TxDigital->toPlainText().isEmpty());
    EXPECT_EQ(estado.PosicionTxDigital, 0);
    EXPECT_TRUE(c->Timer5->isActive());
    EXPECT_EQ(c->Timer5->interval(), 60000);
    EXPECT_FALSE(estado.MacroEnCurso);
    EXPECT_FALSE(estado.TransmitiendoDigital);
    EXPECT_EQ(c->RxDigital->textColor(), QColor(Qt::black));
    EXPECT_EQ(panel.boton(ControlesDigitales::kTx).color, rig::ColorRotulo::Rojo);
    EXPECT_EQ(panel.boton(ControlesDigitales::kRx).color, rig::ColorRotulo::Azul);

    // During CW through the modem, state 0 hands over to the keyer.
    int detenido = 0;
    c->DetenerMorse = [&] { ++detenido; };
    estado.MorseEnCurso = true;
    estado.FinMorsePuerto = true;
    estado.TransmitiendoDigital = true;
    CambiaEstadoTxDigital(v, 0);
    EXPECT_TRUE(estado.FinMorseModem);
    EXPECT_EQ(detenido, 1);
    EXPECT_TRUE(estado.TransmitiendoDigital);
}

TEST_F(Panel, TresCasosDelPtt)
{
    auto *cat = new serie::PuertoFalso;
    std::unique_ptr<serie::PuertoFalso> catDueno(cat);
    serie::Ajustes a;
    cat->abre(a, nullptr);
    estado.enlaceCat = [cat] { return EstadoDigital::EnlaceCat{4, cat}; };
    serie::PuertoFalso *morse = nullptr;
    int creados = 0;
    estado.fabricaPuerto = [&](int) {
        ++creados;
        auto p = std::make_unique<serie::PuertoFalso>();
        morse = p.get();
        return p;
    };
    ui::Aviso error;

    // VOX: no port at all.
    estado.PuertoDigital = 0;
    EXPECT_TRUE(c->ptt.activa(estado, error));
    FinTransmisionDigital(v);
    EXPECT_EQ(creados, 0);
    EXPECT_TRUE(cat->lineas.isEmpty());

    // On the CAT port, DTR: only ComCat's DTR drops; the port stays open.
    estado.PuertoDigital = 4;
    estado.RtsDigital = false;
    ASSERT_TRUE(c->ptt.activa(estado, error));
    FinTransmisionDigital(v);
    EXPECT_EQ(cat->lineas, (QList<QString>{"DTR=1", "DTR=0"}));
    EXPECT_TRUE(cat->abierto());
    EXPECT_EQ(creados, 0);

    // Another port: ComMorse with both lines dropped, then closed.
    estado.PuertoDigital = 7;
    estado.RtsDigital = true;
    ASSERT_TRUE(c->ptt.activa(estado, error));
    ASSERT_NE(morse, nullptr);
    EXPECT_TRUE(morse->rts);
    FinTransmisionDigital(v);
    EXPECT_FALSE(morse->rts);
    EXPECT_FALSE(morse->dtr);
    EXPECT_FALSE(morse->abierto());
    EXPECT_EQ(cat->lineas.size(), 2);

    // A keying port that cannot open.
    estado.fabricaPuerto = [](int) {
        auto p = std::make_unique<serie::PuertoFalso>();
        p->fallo = QStringLiteral("ocupado");
        return p;
    };
    estado.PuertoDigital = 9;
    EXPECT_FALSE(c->ptt.activa(estado, error));
    EXPECT_TRUE(error.texto.startsWith("Puerto COM no disponible para activar el PTT"));
    EXPECT_EQ(error.titulo, "ERROR");
}

// Typed text goes out on the loopback and its echo fills RxDigital in blue;
// at the end of the memory the modem returns to receive by itself.
TEST_F(Panel, BucleTransmiteYEco)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    c->MMVARI->setDblSpeed(0, 125.0);
    escribeTx(QStringLiteral("CQ DE EA4XYZ"));
    estado.PttRecienActivado = true;
    estado.MacroEnCurso = true;
    estado.TransmitiendoDigital = true;
    c->RxDigital->setTextColor(Qt::blue);
    std::vector<int> estados;
    QObject::connect(c->MMVARI, &mmvari::Mmvari::cambiaEstadoTx, [&](int e) { estados.push_back(e); });
    c->MMVARI->setBTX(true);
    ASSERT_TRUE(esperaHasta([&] { return !estados.empty() && estados.back() == 0; }, 30000));
    EXPECT_EQ(c->RxDigital->toPlainText(), "\nCQ DE EA4XYZ");
    EXPECT_TRUE(c->TxDigital->toPlainText().isEmpty());
    EXPECT_EQ(estado.PosicionTxDigital, 0);
    EXPECT_FALSE(estado.TransmitiendoDigital);
    EXPECT_FALSE(c->MMVARI->bTX());
}

// The lists set the modem; what it reports comes back into them.
TEST_F(Panel, ListasAjustanElModem)
{
    PulsaConexionDigital(v);
    ASSERT_TRUE(estado.ModemDigitalActivo);
    c->CBSpeed->setCurrentIndex(3);
    emit c->CBSpeed->activated(3);   // 62.45: BPSK runs 62.5 and says so
    ASSERT_TRUE(esperaHasta([&] { return c->CBSpeed->currentText() == QLocale::system().toString(62.5); }, 5000));
    EXPECT_DOUBLE_EQ(c->MMVARI->dblSpeed(0), 62.5);
    c->CBmode->setCurrentIndex(2);
    emit c->CBmode->activated(2);
    // 62.5 is not an RTTY speed: the nearest one is taken (the lower on a tie).
    const bool visto = esperaHasta([&] { return c->CBSpeed->currentText() == "50"; }, 3000);
    ASSERT_TRUE(visto) << c->CBSpeed->currentText().toStdString() << " " << c->MMVARI->strMode(0).toStdString() << " " << c->MMVARI->dblSpeed(0);
    EXPECT_EQ(c->MMVARI->strMode(0), "rtty-U");
    c->CBTX->setEditText(QStringLiteral("1750"));
    emit c->CBTX->activated(0);
    ASSERT_TRUE(esperaHasta([&] { return c->CBRX->currentText() == "1750"; }, 5000));   // RX = TX
    EXPECT_EQ(c->MMVARI->wRxCarrier(0), 1750);
    c->AnchoBanda->setCurrentIndex(3);
    emit c->AnchoBanda->activated(3);
    EXPECT_EQ(c->XMMVView->wWidthFreq(), 3000);
    EXPECT_EQ(estado.canales[1]->XMMVView->wWidthFreq(), 3000);
    c->TipoFiltro->setCurrentIndex(2);
    emit c->TipoFiltro->activated(2);
    EXPECT_EQ(c->MMVARI->nBPF(), 2);
    c->FormaOnda->setCurrentIndex(1);
    emit c->FormaOnda->activated(1);
    EXPECT_EQ(c->XMMVView->wType(), 1);
}
