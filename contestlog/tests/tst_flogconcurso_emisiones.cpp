// What a transmission of the contest window takes away while it goes out
// (a CW memory, a voice call) and what its end gives back: the other
// transmission's keys, the rig panel's pages, the modem panel's key, the
// log and map keys, with the modem connected and not.

#include "FixturaLogConcurso.h"

#include "digital/BotonesDigitales.h"
#include "digital/ControlesDigitales.h"
#include "keying/LlamadaCq.h"
#include "keying/ManipuladorCw.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "keying/tests/Falsos.h"
#include "keying/tests/FalsosVoz.h"
#include "platform/modem/AudioBucle.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/EtiquetaPulsable.h"
#include "qso/ControlesRegistro.h"
#include "rig/PanelRig.h"

#include <QFile>
#include <QLabel>

#include <map>
#include <set>
#include <string>

namespace {

using namespace pruebaslog;

class LogConcursoEmisiones : public FixturaLogConcurso {
protected:
    LogConcursoEmisiones()
    {
        lineaCw = &linea;
        relojCw = &relojCw_;
        modemCw = &modem;
        abreConfigCw = [](const keying::AperturaConfigCw &) {};
        abreMapas = [](const QString &, QWidget *, const geo::EntradasMapa &, std::function<void()>) {};
        QFile::remove(datos.fichero(QStringLiteral("AdmClusvar.Mdb")));
        sonidos = std::make_unique<pruebas_voz::SonidosPrueba>(datos.fichero(QStringLiteral("AdmClusvar.Mdb")),
                                                               QStringList{"CqGenC", "CqGenC1", "CqGenC2"});
        dispositivoVoz = &dispositivo;
        relojVoz = &relojSonido;
        pttVoz = &ptt;
        estado.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
        estado.fabricaPuerto = [](int) { return std::make_unique<serie::PuertoFalso>(); };
        digital = &estado;
        tipoRepeticionCq = &estado.TipoRepeticionCq.tipo;
    }
    // The windows go before the devices and the state they were handed.
    ~LogConcursoEmisiones() override { cierraTodas(); }

    // The controls a transmission may take away, by the names the operator's
    // window gives them.
    static std::map<std::string, QWidget *> controles(contestlog::FLogConcurso *w)
    {
        keying::PanelLlamadasFonia *voz = w->panelLlamadasFonia();
        keying::PanelManipuladorCw *cw = w->panelManipuladorCw();
        qso::ControlesRegistro &c = w->controles();
        std::map<std::string, QWidget *> m{
            {"CtrlF1", voz->ctrlF1()},         {"ConfigurarCq", voz->configurarCq()},
            {"CqOff", voz->cqOff()},           {"ModosDigitales", w->modosDigitales()},
            {"Mapas", c.mapas},                {"ClusterON", c.clusterOn},
            {"ClusterOFF", c.clusterOff},      {"Configurar", cw->configurar()},
            {"AltF0", cw->altF(0)},            {"Volver", w->boton(contestlog::FLogConcurso::Volver)},
            {"Cancelar", w->boton(contestlog::FLogConcurso::Cancelar)}};
        for (int i = 1; i <= 4; ++i)
            m["FrameMenu" + std::to_string(i)] = w->panelRig()->frameMenu(i);
        return m;
    }
    static std::map<std::string, bool> estados(contestlog::FLogConcurso *w)
    {
        std::map<std::string, bool> e;
        for (const auto &[n, c] : controles(w))
            e[n] = c->isEnabled();
        return e;
    }

    pruebas_cw::RelojFalso relojCw_;
    pruebas_cw::LineaFalsa linea{relojCw_};
    pruebas_cw::ModemFalso modem;
    sonido::RelojManual relojSonido;
    sonido::DispositivoOndaFalso dispositivo{relojSonido};
    pruebas_voz::PttFalso ptt{relojSonido};
    std::unique_ptr<pruebas_voz::SonidosPrueba> sonidos;
    digital::EstadoDigital estado;
};

TEST_F(LogConcursoEmisiones, CadaEmisionApagaLoQueNoVaASuLadoYSuFinLoDevuelve)
{
    const qint64 n = define(QStringLiteral("EMISIONES"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    {
        db::Database b = concursos();
        b.execute(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 1 WHERE NumeroOrden = ?"), {n});
    }
    w->panelManipuladorCw()->configurar()->click();   // the row, with its port, into the keyer
    sesion.estacion.IndicativoEstacionBase = QString();

    const std::set<std::string> paginas{"FrameMenu1", "FrameMenu2", "FrameMenu3", "FrameMenu4", "ModosDigitales"};
    struct Emision {
        const char *nombre;
        std::function<void()> empieza, detiene;
        std::function<bool()> enCurso;
        std::set<std::string> apagados;
    };
    const auto tecla = [w](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, m);
    };
    const std::set<std::string> cw{"CtrlF1", "ConfigurarCq", "CqOff", "Mapas", "ClusterON", "ClusterOFF",
                                   "Configurar", "Volver"};
    const std::set<std::string> voz{"CtrlF1", "ConfigurarCq", "Mapas", "Configurar", "AltF0", "Volver"};
    const Emision emisiones[] = {
        {"CW, parada con TX OFF", [&] { tecla(Qt::Key_F1, Qt::ControlModifier); },
         [&] { w->panelManipuladorCw()->salirMorse()->click(); }, [&] { return w->manipuladorCw().enCurso(); }, cw},
        {"CW, parada con una tecla", [&] { tecla(Qt::Key_F1, Qt::ControlModifier); }, [&] { tecla(Qt::Key_A); },
         [&] { return w->manipuladorCw().enCurso(); }, cw},
        {"voz, parada con CQ OFF", [&] { tecla(Qt::Key_F1, Qt::AltModifier); },
         [&] { w->panelLlamadasFonia()->cqOff()->click(); }, [&] { return w->llamadaCq().enCurso(); }, voz},
        {"voz, parada con Cancelar", [&] { tecla(Qt::Key_F1, Qt::AltModifier); },
         [&] { w->boton(contestlog::FLogConcurso::Cancelar)->click(); }, [&] { return w->llamadaCq().enCurso(); },
         voz},
    };
    for (bool conectado : {false, true}) {
        if (conectado) {
            digital::PulsaBotonDigital(*w, digital::ControlesDigitales::kConectar);
            ASSERT_TRUE(estado.ModemDigitalActivo);
        }
        for (const Emision &e : emisiones) {
            SCOPED_TRACE(std::string(e.nombre) + (conectado ? ", modem conectado" : ", sin modem"));
            w->activateWindow();
            w->celdaActual(QStringLiteral("Indicativo"))->setFocus();
            const std::map<std::string, bool> antes = estados(w);
            EXPECT_EQ(antes.at("ModosDigitales"), conectado);
            e.empieza();
            ASSERT_TRUE(e.enCurso());
            for (const auto &[nombre, activo] : estados(w))
                if (e.apagados.count(nombre) || paginas.count(nombre))
                    EXPECT_FALSE(activo) << nombre << " durante la emisión";
            e.detiene();
            ASSERT_FALSE(e.enCurso());
            // Everything as before it, the new line still open.
            EXPECT_EQ(estados(w), antes);
            EXPECT_EQ(QApplication::focusWidget(), w->celdaActual(QStringLiteral("Indicativo")));
        }
    }
}

} // namespace
