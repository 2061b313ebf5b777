// The logging windows opened from the menu on a machine whose sound card
// cannot be opened: the contest log's CW keys the serial line at once, and
// the notice about the card, told once, neither waits in front of the keying
// nor stops it; the modem panel's connection says once that there is no card
// and its channel buttons stay greyed until a connection is open.

#include "app/tests/BotonApagado.h"
#include "app/tests/ProgramaFallos.h"

#include "keying/ConfiguracionCw.h"
#include "keying/LineaLlave.h"
#include "keying/LlamadaCq.h"
#include "keying/ManipuladorCw.h"
#include "keying/PanelManipuladorCw.h"
#include "keying/tests/FalsosVoz.h"

#include "digital/CanalDigital.h"
#include "digital/ControlesDigitales.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/AudioQt.h"
#include "platform/modem/Mmvari.h"
#include "qso/VentanaRegistro.h"
#include "rig/MotorCat.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"
#include "shell/SesionCat.h"
#include "platform/serial/Puerto.h"
#include "platform/sound/SalidaTarjeta.h"
#include "platform/sound/Tarjetas.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using namespace compuesto;

// The serial port's keying line, watched from the keying thread.
class LineaVigilada : public keying::LineaLlave {
public:
    bool abre(int puerto, QString *) override
    {
        puerto_ = puerto;
        abierta_ = true;
        return true;
    }
    void cierra() override { abierta_ = false; }
    bool abierta() const override { return abierta_; }
    void pon(bool, bool alto) override
    {
        if (alto)
            ++pulsaciones;
    }
    std::atomic<int> pulsaciones{0};

private:
    std::atomic<int> puerto_{0};
    std::atomic<bool> abierta_{false};
};

class SinTarjeta : public Fallos {
protected:
    SinTarjeta()
    {
        componentes.digital.fabricaAudio = [] {
            return std::unique_ptr<mmvari::DispositivoAudio>(mmvari::AudioBucle::ocupada());
        };
        componentes.lineaCw = &linea;
    }
    // The contest log closed by the test goes while its keying line is still here.
    ~SinTarjeta() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    LineaVigilada linea;
};

bool esperaLinea(const std::function<bool()> &hecho, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < ms)
        QTest::qWait(5);
    return hecho();
}

TEST_F(SinTarjeta, CtrlF1ManipulaLaLineaSinEsperarAlAvisoDeLaTarjeta)
{
    arranca();
    // The contest's keyer on COM1, as its settings dialog would leave it.
    contestlog::FLogConcurso *log = registroDeConcurso([this](qint64 numero) {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        keying::CrearTablaMemoriasCw(b);
        keying::AmpliaConfiguracionCw(b, numero);
        keying::InsertaDatosMemoriasCw(b, numero);
        b.execute(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 1, Ppm = 24 WHERE NumeroOrden = ?"), {numero});
    });
    ASSERT_NE(log, nullptr);
    auto *botonCw = log->findChild<QPushButton *>(QStringLiteral("ManipuladorCw"));
    ASSERT_NE(botonCw, nullptr);
    QTest::mouseClick(botonCw, Qt::LeftButton);
    ASSERT_TRUE(log->panelManipuladorCw()->isVisible());

    // Each notice about the card notes how often the line had been keyed
    // when it came up; the keying thread gets a moment to have begun, which
    // it never gets while the notice waits in front of it.
    std::vector<int> alAvisar;
    ui::instalaRespondedor([&](const ui::Aviso &a) {
        if (a.texto.startsWith(QStringLiteral("No se puede abrir la tarjeta de sonido"))) {
            QElapsedTimer t;
            t.start();
            while (linea.pulsaciones == 0 && t.elapsed() < 2000)
                QThread::msleep(5);
            alAvisar.push_back(linea.pulsaciones);
        }
        return a.defecto;
    });
    ui::borraAvisos();
    tecla(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(log->manipuladorCw().enCurso());
    ASSERT_TRUE(esperaLinea([&] { return !alAvisar.empty(); }, 5000)) << avisos().toStdString();
    EXPECT_GT(alAvisar[0], 0);
    // Answered, the notice leaves the send going on the line.
    const int tras = linea.pulsaciones;
    EXPECT_TRUE(esperaLinea([&] { return linea.pulsaciones > tras; }, 5000));
    EXPECT_TRUE(log->manipuladorCw().enCurso());
    // Any key stops the send; the next one keys again without a second notice.
    tecla(Qt::Key_A);
    EXPECT_FALSE(log->manipuladorCw().enCurso());
    const int antes = linea.pulsaciones;
    tecla(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(esperaLinea([&] { return linea.pulsaciones > antes; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(alAvisar.size(), 1u);
    tecla(Qt::Key_A);
    EXPECT_FALSE(log->manipuladorCw().enCurso());
    EXPECT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    log->close();
}

// No sound card (the system's, as the program uses it) until `enchufada`
// is set; then a loopback card. The rig engine as main() makes it, so that
// the rig panel's page keys act; no rig is linked.
class SinTarjetaDeSonido : public Fallos {
protected:
    SinTarjetaDeSonido()
    {
        componentes.cat = &motor_;
        componentes.digital.fabricaAudio = [enchufada = enchufada_]() -> std::unique_ptr<mmvari::DispositivoAudio> {
            if (*enchufada)
                return std::make_unique<mmvari::AudioBucle>();
            return std::make_unique<mmvari::AudioQt>();
        };
        // Room under every window for a channel, whatever the test's screen.
        componentes.digital.altoPantalla = [] { return 2000; };
    }
    // The windows closed by the test go while the rig engine is still here.
    ~SinTarjetaDeSonido() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::shared_ptr<bool> enchufada_ = std::make_shared<bool>(false);
    rig::MotorCat motor_{shell::sesionCat(sesion), [](int) { return std::unique_ptr<serie::Puerto>(); }};
};

// In each logging window: "Conectar" says once that there is no card and
// leaves the channel buttons greyed and inert; once a card is there the same
// buttons light up and open their channel windows.
TEST_F(SinTarjetaDeSonido, LosCanalesQuedanApagadosHastaQueElModemConecta)
{
    arranca();
    for (const char *nombre : {"FLibroG", "FQsos", "FLogConcurso"}) {
        SCOPED_TRACE(nombre);
        *enchufada_ = false;
        QWidget *w = QString::fromLatin1(nombre) == QLatin1String("FLogConcurso")
                         ? registroDeConcurso()
                         : abre(QString::fromLatin1(nombre));
        auto *v = qobject_cast<qso::VentanaRegistro *>(w);
        ASSERT_NE(v, nullptr);
        digital::ControlesDigitales *d = v->controlesDigitales();
        ASSERT_NE(d, nullptr);
        const auto canal = [d](int n) { return d->botonCat(digital::ControlesDigitales::kCanal1 + n - 1); };
        // The rig panel's digital page in view, as the operator brings it.
        v->panelRig()->catBoton(27)->click();
        QTest::qWait(20);
        ASSERT_TRUE(canal(1)->isVisible());
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(!canal(n)->isEnabled() && pintadoApagado(canal(n))) << "sin conectar, canal " << n;

        ui::borraAvisos();
        d->botonCat(digital::ControlesDigitales::kConectar)->click();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisos().toStdString();
        EXPECT_TRUE(ui::avisosMostrados().front().texto.contains(QStringLiteral("No hay tarjeta de sonido")));
        EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
        EXPECT_EQ(d->CatBoton(digital::ControlesDigitales::kConectar).rotulo, QStringLiteral("Conectar"));
        ui::borraAvisos();
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(canal(n)->isEnabled()) << n;
            EXPECT_TRUE(pintadoApagado(canal(n))) << "tras el fallo, canal " << n << " parece activo";
            QTest::mouseClick(canal(n), Qt::LeftButton);
            EXPECT_FALSE(componentes.digital.CanalDigitalAbierto[size_t(n - 1)]) << n;
        }
        EXPECT_TRUE(ui::avisosMostrados().empty()) << avisos().toStdString();
        // Whatever else of the panel does not act now looks so as well.
        for (int i = 28; i <= 51; ++i)
            if (QPushButton *b = d->botonCat(i); b && b->isVisible() && !b->isEnabled())
                EXPECT_TRUE(pintadoApagado(b)) << "botón " << i << " " << b->text().toStdString();

        *enchufada_ = true;
        d->botonCat(digital::ControlesDigitales::kConectar)->click();
        ASSERT_TRUE(componentes.digital.ModemDigitalActivo) << avisos().toStdString();
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(canal(n)->isEnabled() && !pintadoApagado(canal(n))) << "conectado, canal " << n;
        QTest::mouseClick(canal(2), Qt::LeftButton);
        EXPECT_TRUE(componentes.digital.CanalDigitalAbierto[1]) << avisos().toStdString();
        EXPECT_TRUE(componentes.digital.canales[1] && componentes.digital.canales[1]->isVisible());
        QTest::mouseClick(canal(2), Qt::LeftButton);
        EXPECT_FALSE(componentes.digital.CanalDigitalAbierto[1]);
        d->botonCat(digital::ControlesDigitales::kConectar)->click();
        EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
        w->close();
    }
}

// ------------------------------------------------------- the voice call heard

// What the stand-in card has heard: each sound, when it began and how long it
// lasted (cut short where its stream was silenced), with its samples.
struct SonidoOido {
    qint64 inicio;
    qint64 dura;
    QByteArray muestras;
};
struct OidoTarjeta {
    OidoTarjeta() { reloj.start(); }
    QElapsedTimer reloj;
    QList<SonidoOido> oidos;
};

// The sound card stood in for the program's: a stream is heard only
// kArranqueMs after it was opened (the sound server taking it up, as a
// PulseAudio null sink does); what is added to an open stream is heard after
// what it still has to play, or at once when it has run dry.
class SalidaOida : public sonido::SalidaTarjeta {
public:
    static constexpr qint64 kArranqueMs = 1500;
    explicit SalidaOida(std::shared_ptr<OidoTarjeta> oido) : oido_(std::move(oido))
    {
        fin_.setSingleShot(true);
        connect(&fin_, &QTimer::timeout, this, [this] { emit seca(); });
    }
    ~SalidaOida() override { para(); }
    bool abre(const sonido::FormatoPcm &formato) override
    {
        formato_ = formato;
        libreDesde_ = oido_->reloj.elapsed() + kArranqueMs;
        abierta_ = true;
        return true;
    }
    void anade(const QByteArray &muestras) override
    {
        if (!abierta_)
            return;
        const qint64 ahora = oido_->reloj.elapsed();
        const qint64 inicio = std::max(ahora, libreDesde_);
        const qint64 dura = muestras.size() * 1000 / (qint64(formato_.muestreo) * formato_.bloque());
        oido_->oidos.push_back({inicio, dura, muestras});
        ++propios_;
        libreDesde_ = inicio + dura;
        tomados_ += muestras.size();
        fin_.start(int(libreDesde_ - ahora));
    }
    // What was still to be heard is not: cut where it stands.
    void para() override
    {
        if (!abierta_)
            return;
        abierta_ = false;
        fin_.stop();
        const qint64 ahora = oido_->reloj.elapsed();
        QList<SonidoOido> &o = oido_->oidos;
        for (qsizetype i = o.size() - 1; i >= o.size() - propios_ && i >= 0; --i) {
            if (o[i].inicio >= ahora)
                o.removeAt(i);
            else if (o[i].inicio + o[i].dura > ahora)
                o[i].dura = ahora - o[i].inicio;
        }
    }
    qint64 tomados() const override { return tomados_; }

private:
    std::shared_ptr<OidoTarjeta> oido_;
    sonido::FormatoPcm formato_;
    qint64 libreDesde_ = 0;
    qint64 tomados_ = 0;
    qsizetype propios_ = 0;
    bool abierta_ = false;
    QTimer fin_;
};

// The nets window's generic call on the stand-in card, with stored sounds
// told apart by their samples: the three parts of 600 ms, each character of
// the own call (EA4ZZ) of 100 ms.
class LlamadaOida : public Fallos {
protected:
    LlamadaOida()
    {
        sonido::fijaFuenteTarjetas([oido = oido_] {
            sonido::Tarjetas t;
            t.salidaPropia = [oido] { return std::make_unique<SalidaOida>(oido); };
            return t;
        });
        const QString ruta = sesion.rutas.fichero(QStringLiteral("AdmClusvar.Mdb"));
        QFile::remove(ruta);
        db::Database b = db::Database::create(ruta);
        b.executeScript(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT(20) COLLATE JET, Fichero LONGBINARY);"));
        for (int i = 0; i < int(nombres_.size()); ++i)
            b.execute(QStringLiteral("INSERT INTO Sonidos VALUES (?, ?)"),
                      {nombres_[i], sonido::EscribeOnda(pruebas_voz::Sonido(
                                        nombres_[i].startsWith(QLatin1String("CqGen")) ? 600 : 100, i + 1))});
    }
    // Back to no card, as every test has.
    ~LlamadaOida() override { sonido::fijaFuenteTarjetas([] { return sonido::Tarjetas{}; }); }

    // The names of the sounds heard, in order.
    QStringList oidos() const
    {
        QStringList r;
        for (const SonidoOido &o : oido_->oidos)
            r << nombres_.value(o.muestras.isEmpty() ? -1 : int(uchar(o.muestras.at(0))) - 1, QStringLiteral("?"));
        return r;
    }
    qint64 ahora() const { return oido_->reloj.elapsed(); }
    const QList<SonidoOido> &sonidos() const { return oido_->oidos; }

    std::shared_ptr<OidoTarjeta> oido_ = std::make_shared<OidoTarjeta>();
    const QStringList nombres_{"CqGenN", "CqGenN1", "CqGenN2", "E", "A", "4", "Z"};
};

// Each letter of the call spelled out follows the one before as soon as it
// has sounded, and so does each part; the repeat still waits its seconds
// (3, the band's default) after the last part.
TEST_F(LlamadaOida, CadaLetraSigueALaAnteriorEnCuantoHaSonado)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abre(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    tecla(Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(ruedas->llamadaCq().enCurso());
    const QStringList llamada{"CqGenN", "E", "A", "4", "Z", "Z", "CqGenN1", "E", "A", "4", "Z", "Z", "CqGenN2"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonidos().size() > llamada.size(); }, 90000)) << oidos().join(' ').toStdString();
    EXPECT_EQ(oidos().mid(0, llamada.size() + 1), llamada + QStringList{"CqGenN"});
    for (qsizetype k = 1; k < llamada.size(); ++k) {
        const SonidoOido &antes = sonidos()[k - 1];
        const qint64 silencio = sonidos()[k].inicio - (antes.inicio + antes.dura);
        EXPECT_LT(silencio, 400) << "antes de " << k << " " << oidos()[k].toStdString();
    }
    const SonidoOido &ultimo = sonidos()[llamada.size() - 1];
    EXPECT_GE(sonidos()[llamada.size()].inicio - (ultimo.inicio + ultimo.dura), 3000);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ruedas->llamadaCq().enCurso());
}

// Esc stops the call as it did: during a part at once, the part cut short;
// during the spelling (which the nets window finishes first) before the next
// part is heard.
TEST_F(LlamadaOida, EscDetieneLaLlamada)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abre(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    struct Caso {
        const char *nombre;
        int oidosAlPulsar;        // Esc once this many sounds have begun to be heard
        QStringList oidos;        // what is heard of the call
    };
    const Caso casos[] = {
        {"durante el deletreo", 3, {"CqGenN", "E", "A", "4", "Z", "Z"}},
        {"durante la primera parte", 1, {"CqGenN"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        oido_->oidos.clear();
        tecla(Qt::Key_F1, Qt::AltModifier);
        ASSERT_TRUE(ruedas->llamadaCq().enCurso());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return sonidos().size() >= c.oidosAlPulsar && ahora() > sonidos()[c.oidosAlPulsar - 1].inicio + 30; },
            30000));
        tecla(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ruedas->llamadaCq().enCurso(); }, 5000));
        const qint64 parada = ahora();
        QTest::qWait(800);
        EXPECT_EQ(oidos(), c.oidos);
        for (const SonidoOido &o : sonidos())
            EXPECT_LE(o.inicio + o.dura, parada + 20);
        if (c.oidos.size() == 1) {
            EXPECT_LT(sonidos().front().dura, 600);
        }
    }
}

} // namespace
