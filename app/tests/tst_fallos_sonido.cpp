// CW from the contest log opened from the menu, on a machine whose sound card
// cannot be opened: the serial line is keyed at once, and the notice about
// the card, told once, neither waits in front of the keying nor stops it.

#include "app/tests/ProgramaFallos.h"

#include "keying/ConfiguracionCw.h"
#include "keying/LineaLlave.h"
#include "keying/ManipuladorCw.h"
#include "keying/PanelManipuladorCw.h"

#include "platform/modem/AudioBucle.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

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

} // namespace
