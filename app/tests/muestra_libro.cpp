// Shows the log book window opened as the program opens it (the composition's
// opener, the start-up scan of the media) on a data folder of fresh templates,
// for screenshots:
//
//   muestra_libro --medio CARPETA [--alta INDICATIVO] [--digital TEXTO] [--cluster FICHERO] [--enviaspot]
//                 [--rig] [--conectarcat] [--memoria N] [--desenchufa] [--silencioso]
//                 [--confdig] [--canal]
//
// CARPETA stands for a mounted medium (platform/callbook/README.md); with
// --alta a new QSO is started for the callsign, as typed by the operator;
// with --digital the digital panel is connected on a real-time loopback
// sound card (with noise) and TEXTO is typed and sent, shown on the waterfall;
// with --cluster the cluster panel is opened and fed the lines of FICHERO as
// the cluster client would poke them; with --enviaspot the spot sender opens
// over the window for the station of the first spot.
// With --rig the rig panel is linked to a KENWOOD on the pty simulator as COM1;
// with --conectarcat the rig settings dialog is shown beside the window.
// --memoria N (with --rig) stores the rig's frequency in memory 1 with VFO=>M
// and steps on to memory N; --desenchufa (with --rig) closes the simulator's
// end once the rig answers, as an unplugged cable, and shows the message;
// --silencioso (with --rig) stops the rig answering then, so that the panel
// retries, "Conectando", with its rig buttons greyed.
// --confdig opens the digital settings window as button 38 does; --canal
// connects the panel and opens the channel window 1 under the log book, or
// under the window --ventana names (FQsos: the nets window), the only
// option that other window takes.

#include "app/RegistroModulos.h"

#include "digital/BotonesDigitales.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/TransmisionDigital.h"
#include "cluster/ColaLineas.h"
#include "cluster/FEnviaSpot.h"
#include "cluster/PanelCluster.h"
#include "logbook/FLibroG.h"
#include "qso/VentanaRegistro.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "tools/simrig/SimuladorRig.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "shell/Arranque.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"

#include "platform/db/Plantillas.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <random>

int main(int argc, char **argv)
{
    ui::Aplicacion app(argc, argv);
    const QStringList args = app.arguments();
    const auto valor = [&args](const char *opcion) {
        const qsizetype i = args.indexOf(QLatin1String(opcion));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    // The scan's message is answered at once: the picture is of the log book.
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });

    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    QDir::setCurrent(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.LongitudPropia = -3.7f * 3600;
    sesion.estacion.LatitudPropia = 40.4f * 3600;
    sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
    sesion.LatitudOrigen = sesion.estacion.LatitudPropia;

    app::Componentes componentes;
    const QString medio = QDir(valor("--medio")).absolutePath() + QLatin1Char('/');
    componentes.puntosDeMontaje = [medio] { return QStringList{medio}; };
    shell::Modulos modulos;
    componentes.digital.fabricaAudio = [] {
        auto gen = std::make_shared<std::mt19937>(1);
        return std::make_unique<mmvari::AudioBucle>(
            [gen](float *m, int n) {
                std::normal_distribution<float> ruido(0.0f, 0.05f);
                for (int i = 0; i < n; ++i)
                    m[i] += ruido(*gen);
            },
            true, 960, 20);
    };
    // The rig: a KENWOOD on the pty simulator, COM1 in the data folder's port map.
    auto simulador = std::make_unique<simrig::SimuladorRig>(simrig::Modelo::Kenwood);
    const QString datos = dir.path();
    rig::MotorCat cat(shell::sesionCat(sesion), [datos](int numero) -> std::unique_ptr<serie::Puerto> {
        return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(datos).dispositivo(numero));
    });
    componentes.cat = &cat;
    componentes.sesionCat = &sesion;
    if (args.contains(QStringLiteral("--rig")) && simulador->abierto()) {
        QFile mapa(dir.filePath(QStringLiteral("PuertosCom.txt")));
        if (mapa.open(QIODevice::WriteOnly))
            mapa.write(("COM1=" + simulador->dispositivo() + "\n").toUtf8());
        rig::ControlCat control;
        control.MarcaActual = QStringLiteral("KENWOOD");
        control.ModeloActual = QStringLiteral("TS-480");
        control.Puerto = 1;
        rig::guardaControl(sesion.rutas.cat(), control);
    }
    app::registraModulos(modulos, componentes);
    modulos.exploraUnidades(sesion, nullptr);
    shell::ejecutaCadaActivacion(sesion, {});   // the book's digital settings, as the menu's activation

    const QString nombre = valor("--ventana").isEmpty() ? QStringLiteral("FLibroG") : valor("--ventana");
    QWidget *ventana = modulos.abre(nombre, shell::PeticionModulo{sesion, nullptr, QString()});
    auto *registro = qobject_cast<qso::VentanaRegistro *>(ventana);
    if (!registro)
        return 1;
    if (args.contains(QStringLiteral("--canal")))
        QTimer::singleShot(300, registro, [registro] {
            digital::ControlesDigitales *d = registro->controlesDigitales();
            registro->panelRig()->catBoton(27)->click();   // the rig panel's digital page
            d->botonCat(digital::ControlesDigitales::kConectar)->click();
            d->FormaOnda->setCurrentIndex(1);
            digital::AjustaFormaOnda(*registro);
            d->botonCat(digital::ControlesDigitales::kCanal1)->click();
            d->TxDigital->setPlainText(QStringLiteral("CQ CQ DE EA4ZZ EA4ZZ K"));
            d->botonCat(digital::ControlesDigitales::kTx)->click();
            d->estado.MacroEnCurso = true;
        });
    auto *libro = qobject_cast<logbook::FLibroG *>(ventana);
    if (!libro)
        return app.exec();
    const QString indicativo = valor("--alta").toUpper();
    if (!indicativo.isEmpty())
        QTimer::singleShot(500, libro, [libro, indicativo] {
            libro->boton(logbook::FLibroG::AltaReg)->click();
            libro->text1(4)->setText(indicativo);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(libro->text1(4), &enter);
        });
    const QString texto = valor("--digital");
    if (!texto.isEmpty())
        QTimer::singleShot(300, libro, [libro, texto] {
            digital::ControlesDigitales *d = libro->digital();
            libro->panelRig()->catBoton(27)->click();   // the rig panel's digital page
            d->botonCat(digital::ControlesDigitales::kConectar)->click();
            d->FormaOnda->setCurrentIndex(1);
            digital::AjustaFormaOnda(*libro);
            d->TxDigital->setPlainText(texto);
            d->botonCat(digital::ControlesDigitales::kTx)->click();
            // Sent as a memory: the modem returns to receive once it is on air.
            d->estado.MacroEnCurso = true;
        });
    const QString fichero = valor("--cluster");
    if (!fichero.isEmpty())
        QTimer::singleShot(300, libro, [libro, fichero] {
            QFile f(fichero);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                return;
            libro->controles().clusterOn->click();
            for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                libro->cluster().cola().recibe(l);
                libro->cluster().cola().tick();
            }
        });
    if (args.contains(QStringLiteral("--enviaspot")))
        QTimer::singleShot(800, libro, [libro, &modulos, &sesion] {
            QWidget *w = modulos.abre(QStringLiteral("FEnviaSpot"),
                                      shell::PeticionModulo{sesion, libro,
                                                            cluster::ParametroEnviaSpot(libro->cluster().IndicativoSpot,
                                                                                        QStringLiteral("14.025.000"))});
            if (w)
                w->show();
        });
    const int memoria = valor("--memoria").toInt();
    if (memoria > 0)
        QTimer::singleShot(2500, libro, [libro, memoria] {
            rig::PanelRig *p = libro->panelRig();
            p->catBoton(21)->click();
            p->catBoton(22)->click();
            for (int n = 1; n < memoria; ++n)
                p->catBoton(21)->click();
        });
    if (args.contains(QStringLiteral("--silencioso")))
        QTimer::singleShot(2500, libro, [&simulador] { simulador->silencioso = true; });
    if (args.contains(QStringLiteral("--desenchufa")))
        QTimer::singleShot(2500, libro, [&simulador] {
            ui::instalaRespondedor(nullptr);   // the message as the operator sees it
            simulador.reset();
        });
    std::unique_ptr<rig::ConectarCat> dialogo;
    if (args.contains(QStringLiteral("--conectarcat"))) {
        dialogo = std::make_unique<rig::ConectarCat>(cat, rig::SondeoPuertos{dir.path()});
        dialogo->show();
    }
    if (args.contains(QStringLiteral("--confdig")))
        QTimer::singleShot(300, libro,
                           [libro] { digital::PulsaBotonDigital(*libro, digital::ControlesDigitales::kConfigurar); });
    return app.exec();
}
