// The rig panel of the log book as the program composes it: the one rig
// engine on a fake port, the log book opened from the menu, the settings
// dialog reached from the link button, the keypad, the display and the
// held + key.

#include "app/RegistroModulos.h"

#include "cluster/PanelCluster.h"
#include "digital/EstadoDigital.h"
#include "digital/LineaPtt.h"
#include "keying/LineaSerie.h"
#include "keying/PttLlamada.h"
#include "logbook/FLibroG.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"

#include "platform/dde/EnlaceDde.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

struct Timer3Falso : rig::Temporizador {
    int intervalo = 0;
    bool activo = false;
    void arranca(int ms) override { intervalo = ms; activo = true; }
    void ponIntervalo(int ms) override { intervalo = ms; }
    void para() override { activo = false; }
};

class PanelLibro : public ::testing::Test {
protected:
    PanelLibro()
        : motor(shell::sesionCat(sesion), [this](int n) {
              puertosPedidos << n;
              auto p = std::make_unique<serie::PuertoFalso>();
              puerto = p.get();
              return std::unique_ptr<serie::Puerto>(std::move(p));
          })
    {
        ui::borraAvisos();
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.carpetaPrograma = datos.ruta();
        // COM1 is a serial line (a pseudo-terminal), so that the survey finds
        // it free; the link itself runs on the fake port.
        maestroPty = posix_openpt(O_RDWR | O_NOCTTY);
        QFile mapa(datos.ruta() + QStringLiteral("/PuertosCom.txt"));
        if (maestroPty >= 0 && grantpt(maestroPty) == 0 && unlockpt(maestroPty) == 0 && mapa.open(QIODevice::WriteOnly))
            mapa.write("COM1=" + QByteArray(ptsname(maestroPty)) + "\n");
        componentes.cat = &motor;
        componentes.sesionCat = &sesion;
        app::registraModulos(modulos, componentes);
        menu = std::make_unique<shell::FKz40Rxx>(sesion, lanzador, modulos, nullptr);
        libro = qobject_cast<logbook::FLibroG *>(
            modulos.abre(QStringLiteral("FLibroG"), shell::PeticionModulo{sesion, menu.get(), QString()}));
        if (libro) {
            QApplication::setActiveWindow(libro);
            (void)QTest::qWaitForWindowActive(libro);
            panel = libro->panelRig();
        }
    }
    ~PanelLibro() override
    {
        delete libro.data();
        menu.reset();
        if (maestroPty >= 0)
            close(maestroPty);
    }
    void pulsa(std::initializer_list<int> botones)
    {
        for (int b : botones) {
            QPushButton *boton = panel->catBoton(b);
            ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << "CatBoton " << b;
            QTest::mouseClick(boton, Qt::LeftButton);
        }
    }
    // The link button's dialog, answered when it shows.
    void conectaDesdeElDialogo()
    {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<rig::ConectarCat *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            visto = true;
            d->marca()->setCurrentIndex(d->marca()->findText(QStringLiteral("KENWOOD")));
            d->MarcaClick();
            d->modelo()->setCurrentIndex(d->modelo()->findText(QStringLiteral("TS-480")));
            d->ModeloClick();
            EXPECT_EQ(d->puerto()->itemText(1), QStringLiteral("COM1 Libre"));
            d->puerto()->setCurrentIndex(1);
            d->PuertoClick();
            QTest::mouseClick(d->aceptar(), Qt::LeftButton);
        });
        pulsa({20});
        EXPECT_TRUE(visto);
        QApplication::setActiveWindow(libro);
        (void)QTest::qWaitForWindowActive(libro);
    }
    // The rig's answer to the status request: 14.200.000, USB, VFO A.
    void contesta()
    {
        // The VFO reading of the connect sequence is not played here.
        motor.ventana()->panel->ponDisplay(7, QStringLiteral("VFO A"));
        motor.ListaComandosCat = QStringList{QStringLiteral("GET_INFO")};
        motor.EnviaComandoCat(*motor.ventana());
        puerto->recibe("IF0001420000000000+000000000020000000;");
    }
    QString display(int i) const { return panel->catDisplay(i)->text(); }
    QStringList escritos() const
    {
        QStringList l;
        for (const QByteArray &b : puerto->escritos)
            l << QString::fromLatin1(b);
        return l;
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    serie::PuertoFalso *puerto = nullptr;
    QList<int> puertosPedidos;
    rig::MotorCat motor;
    app::Componentes componentes;
    shell::Modulos modulos;
    dde::LanzadorFalso lanzador;
    std::unique_ptr<shell::FKz40Rxx> menu;
    QPointer<logbook::FLibroG> libro;
    rig::PanelRig *panel = nullptr;
    int maestroPty = -1;
};

} // namespace

TEST_F(PanelLibro, ConectaDesdeElDialogoYSintonizaConElTeclado)
{
    ASSERT_NE(panel, nullptr);
    // "Sin CAT" stored: the first activation leaves the bearing page up.
    EXPECT_TRUE(panel->frameMenu(1)->isVisible());
    pulsa({25});
    EXPECT_TRUE(panel->frameMenu(2)->isVisible());
    EXPECT_FALSE(panel->frameMenu(1)->isVisible());
    EXPECT_EQ(panel->catBoton(20)->text(), QStringLiteral("Conectar"));
    EXPECT_TRUE(panel->catBoton(23)->isEnabled()) << "the spot window is registered";

    conectaDesdeElDialogo();
    ASSERT_TRUE(motor.CatConectado);
    EXPECT_EQ(puertosPedidos, QList<int>{1});
    EXPECT_EQ(panel->catBoton(20)->text(), QStringLiteral("DesConectar"));
    contesta();
    ASSERT_TRUE(motor.CatRespondiendo);
    EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(display(2), QStringLiteral("USB"));
    EXPECT_EQ(display(7), QStringLiteral("VFO A"));

    // The keypad: 7 0 5 0 . 5, Intro.
    puerto->escritos.clear();
    pulsa({7, 0, 5, 0, 10, 5});
    EXPECT_EQ(display(0), QStringLiteral("7050.5"));
    EXPECT_EQ(motor.EstadoTecladoCat, 1);
    pulsa({11});
    EXPECT_EQ(display(0), QStringLiteral("07.050.500"));
    EXPECT_EQ(motor.EstadoTecladoCat, 0);
    ASSERT_FALSE(escritos().isEmpty());
    EXPECT_TRUE(motor.ListaComandosCat.contains(QStringLiteral("SET_VFOA")));

    // Typing on the display: digits, Enter.
    motor.TimerPolling().stop();
    motor.ListaComandosCat.clear();
    puerto->escritos.clear();
    panel->catDisplay(0)->setFocus();
    QTest::keyClicks(panel->catDisplay(0), QStringLiteral("21300"));
    EXPECT_EQ(display(0), QStringLiteral("21300"));
    EXPECT_EQ(motor.EstadoTecladoCat, 2);
    QTest::keyClick(panel->catDisplay(0), Qt::Key_Return);
    EXPECT_EQ(display(0), QStringLiteral("21.300.000"));
    EXPECT_EQ(motor.EstadoTecladoCat, 0);
    // The band plan's mode first, then the VFO with the frequency.
    EXPECT_EQ(escritos().value(0), QStringLiteral("MD2;"));
    EXPECT_EQ(motor.ListaComandosCat, (QStringList{"SET_USB", "SET_VFOA"}));

    // A letter beeps and locks the buttons until typing ends.
    ui::borraPitidos();
    QTest::keyClicks(panel->catDisplay(0), QStringLiteral("x"));
    EXPECT_EQ(motor.EstadoTecladoCat, 2);
    QTest::mouseClick(panel->catBoton(18), Qt::LeftButton);
    EXPECT_EQ(motor.EstadoTecladoCat, 2);
    EXPECT_EQ(QApplication::focusWidget(), panel->catDisplay(0));
    QTest::keyClicks(panel->catDisplay(0), QStringLiteral("9c"));
    EXPECT_EQ(motor.EstadoTecladoCat, 0);
    EXPECT_EQ(display(0), QStringLiteral("21.300.000"));

    // The held + key: the first repeat after 500 ms, then every 50 ms, and
    // the click's own step on release.
    Timer3Falso t3;
    panel->ponTimer3(&t3);
    pulsa({14, 14});   // the mark from 100 Hz over to 1 kHz
    EXPECT_EQ(panel->label48(12)->text(), QStringLiteral("-----"));
    QTest::mousePress(panel->catBoton(15), Qt::LeftButton);
    EXPECT_TRUE(t3.activo);
    EXPECT_EQ(t3.intervalo, 500);
    panel->tickTimer3();
    // The step selects the band option, whose behaviour moves the focus:
    // the held key stays down all the same.
    EXPECT_TRUE(panel->catBoton(15)->isDown());
    EXPECT_EQ(t3.intervalo, 50);
    panel->tickTimer3();
    EXPECT_EQ(display(0), QStringLiteral("21.302.000"));
    int clics = 0;
    QObject::connect(panel->catBoton(15), &QPushButton::clicked, [&clics] { ++clics; });
    QTest::mouseRelease(panel->catBoton(15), Qt::LeftButton);
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(t3.activo);
    EXPECT_EQ(display(0), QStringLiteral("21.303.000"));

    // Disconnect; the link is let go.
    panel->ponTimer3(nullptr);
    pulsa({20});
    EXPECT_FALSE(motor.CatConectado);
    EXPECT_EQ(panel->catBoton(20)->text(), QStringLiteral("Conectar"));
}

// After a panel button the focus goes where the log book's state wants it.
TEST_F(PanelLibro, ElFocoTrasUnBotonSigueAlEstadoDelLibro)
{
    ASSERT_NE(panel, nullptr);
    using L = logbook::FLibroG;
    // Idle, with the focus on the QSO list: the new-QSO button.
    libro->AreaFoco = QStringLiteral("CONTACTOS");
    pulsa({25});
    EXPECT_EQ(QApplication::focusWidget(), libro->boton(L::AltaReg));

    // A new QSO: the entry box last worked.
    QTest::mouseClick(libro->boton(L::AltaReg), Qt::LeftButton);
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
    libro->text1(9)->setFocus();
    pulsa({24});
    EXPECT_EQ(QApplication::focusWidget(), libro->text1(9));
    pulsa({25});
    EXPECT_EQ(QApplication::focusWidget(), libro->text1(9));
    QTest::mouseClick(libro->boton(L::Cancelar), Qt::LeftButton);
    ASSERT_TRUE(libro->ModoOperacion.isEmpty());

    // The cluster panel: Aceptar.
    libro->controles().clusterOn->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    panel->catBoton(26)->setFocus();
    pulsa({24});
    EXPECT_EQ(QApplication::focusWidget(), libro->boton(L::Aceptar));
}

TEST_F(PanelLibro, SinRigLaTeclaDelDisplayVaAlBotonConectar)
{
    ASSERT_NE(panel, nullptr);
    pulsa({25});
    panel->catDisplay(0)->setFocus();
    QTest::keyClicks(panel->catDisplay(0), QStringLiteral("7"));
    EXPECT_EQ(motor.EstadoTecladoCat, 0);
    EXPECT_NE(display(0), QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), panel->catBoton(20));
    // Cancelling the dialog connects nothing.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<rig::ConectarCat *>(QApplication::activeModalWidget()))
            QTest::mouseClick(d->cancelar(), Qt::LeftButton);
    });
    pulsa({20});
    EXPECT_FALSE(motor.CatReconfigurado);
    EXPECT_TRUE(puertosPedidos.isEmpty());
}

TEST_F(PanelLibro, AltF9AbreElEnvioDeSpotConElIndicativoDelQso)
{
    ASSERT_NE(panel, nullptr);
    libro->boton(logbook::FLibroG::AltaReg)->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
    libro->text1(4)->setText(QStringLiteral("EA4ZZ"));
    libro->text1(4)->setFocus();
    QString titulo, estacion;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        titulo = d->windowTitle();
        if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("EstacionDx")))
            estacion = e->text();
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("Cancelar")))
            QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::keyClick(libro->text1(4), Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(titulo, QStringLiteral("Enviar SPOT"));
    EXPECT_EQ(estacion, QStringLiteral("EA4ZZ"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With the button off the key is dropped.
    panel->catBoton(23)->setEnabled(false);
    libro->text1(4)->setFocus();
    bool abierto = false;
    QTimer::singleShot(0, [&abierto] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            abierto = true;
            d->close();
        }
    });
    QTest::keyClick(libro->text1(4), Qt::Key_F9, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(abierto);
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
}

#ifdef KZ40_KZDDE
// With a network and no cluster client, "kzdde nodo" stands in for it: the
// spot sent with Alt+F9 from the log book reaches the cluster node (here a
// local one) as the cluster's spot command, with the rig's frequency.
TEST_F(PanelLibro, AltF9LlegaAlNodoDelClusterComoOrdenDx)
{
    ASSERT_NE(panel, nullptr);
    QTemporaryDir enlaces;
    ASSERT_TRUE(enlaces.isValid());
    const QByteArray anterior = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", enlaces.path().toLocal8Bit());
    struct Restaura {
        QByteArray valor;
        ~Restaura() { qputenv("XDG_RUNTIME_DIR", valor); }
    } restaura{anterior};

    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    QProcess reenvio;
    reenvio.start(QStringLiteral(KZ40_KZDDE), {"nodo", QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()),
                                               "EA4ZZ", "KzTopic", "KzItem"});
    ASSERT_TRUE(servidor.waitForNewConnection(10000));
    QTcpSocket *nodo = servidor.nextPendingConnection();
    dde::EnlaceDde cliente(QStringLiteral("KzClusvar|DxTopic"));
    QString tipo;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cliente.pide(QStringLiteral("ItemTipoCluster"), &tipo) == dde::Resultado::Ok && tipo == "TELNET"; },
        10000));

    // The rig answers on 14.200.000; a new QSO with K1ABC; Alt+F9, a comment, Enviar SPOT.
    pulsa({25});
    conectaDesdeElDialogo();
    contesta();
    ASSERT_EQ(display(0), QStringLiteral("14.200.000"));
    libro->boton(logbook::FLibroG::AltaReg)->click();
    libro->text1(4)->setText(QStringLiteral("K1ABC"));
    libro->text1(4)->setFocus();
    ui::borraAvisos();
    QString frecuencia;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        if (auto *f = d->findChild<QLineEdit *>(QStringLiteral("Frecuencia")))
            frecuencia = f->text();
        if (auto *c = d->findChild<QLineEdit *>(QStringLiteral("Comentario")))
            c->setText(QStringLiteral("cq test"));
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("Aceptar")))
            QTest::mouseClick(b, Qt::LeftButton);
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("Cancelar")))
            QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::keyClick(libro->text1(4), Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(frecuencia, QStringLiteral("14200.0"));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("El comunicado de DX ha sido enviado al Cluster"));

    QByteArray recibido;
    while (!recibido.contains('\n') && nodo->waitForReadyRead(10000))
        recibido += nodo->readAll();
    EXPECT_EQ(recibido, "DX 14200.0 K1ABC cq test\r\n");
    nodo->disconnectFromHost();
    EXPECT_TRUE(reenvio.waitForFinished(20000));
}
#endif

TEST_F(PanelLibro, MientrasCorreUnBotonDelRigNingunSpotSeMuestra)
{
    ASSERT_NE(panel, nullptr);
    libro->controles().clusterOn->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    cluster::PanelCluster &p = libro->cluster();
    ASSERT_TRUE(p.SpotsAutomaticos);
    bool durante = true;
    QString mostrado;
    QTimer::singleShot(0, [&] {
        durante = p.SpotsAutomaticos;
        // A spot arriving while the spot sender is open is listed, not shown.
        p.ProcesaLineaCluster(QStringLiteral("DX de EA3XX:     14025.0  K1ABC        cq"));
        mostrado = p.IndicativoSpot;
        if (QWidget *d = QApplication::activeModalWidget())
            if (auto *b = d->findChild<QPushButton *>(QStringLiteral("Cancelar")))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    panel->catBoton(23)->click();
    EXPECT_FALSE(durante);
    EXPECT_NE(mostrado, QStringLiteral("K1ABC"));
    EXPECT_TRUE(p.SpotsAutomaticos);
    EXPECT_EQ(libro->listaCluster()->item(libro->listaCluster()->count() - 1)->text().mid(26, 5),
              QStringLiteral("K1ABC"));
}

// Every way the program opens a serial port, each on a port that records
// what is done to it and raises both lines when opened, as Linux does: right
// after the open, before anything is written, every line is set. The rig
// link sets the lines its settings ask for; a push-to-talk (voice call,
// digital modes) raises the chosen line and lowers the other; the CW keyer
// lowers both, its key being up until the first unit.
TEST(AperturaDePuertos, CadaAperturaPoneTodasLasLineas)
{
    std::vector<serie::PuertoFalso *> abiertos;
    auto fabrica = [&abiertos](int) {
        auto p = std::make_unique<serie::PuertoFalso>();
        abiertos.push_back(p.get());
        return std::unique_ptr<serie::Puerto>(std::move(p));
    };
    pruebas::CarpetaDatos datos;
    const QString carpeta = datos.ruta();
    const bool traza = false;
    QString formulario;
    rig::MotorCat motor(rig::SesionCat{carpeta, traza, formulario}, fabrica);
    rig::PanelCat panelCat;
    rig::VentanaCat ventana;
    ventana.etiqueta = QStringLiteral("FLibroG");
    ventana.panel = &panelCat;
    keying::LineaSerie llave(fabrica);
    keying::PttRig pttVoz([] { return rig::EnlacePtt{}; }, fabrica, nullptr);
    digital::EstadoDigital estado;
    estado.fabricaPuerto = fabrica;
    digital::LineaPtt pttDigital;

    struct Caso {
        const char *nombre;
        std::function<bool()> abre;
        QList<QString> lineas;   // what follows the open, in order
        bool dtr, rts;
    };
    auto rig = [&](bool rts, bool dtr) {
        return [&, rts, dtr] {
            rig::ControlCat control;
            control.MarcaActual = QStringLiteral("ICOM");
            control.ModeloActual = QStringLiteral("IC-7300");   // no handshake: the lines are the settings'
            control.Puerto = 2;
            control.RTS = rts;
            control.DTR = dtr;
            rig::guardaControl(QDir(carpeta).filePath(QStringLiteral("KzCat.Mdb")), control);
            motor.ConectaCat(ventana);
            return motor.CatConectado;
        };
    };
    auto digitalEn = [&](bool rts) {
        return [&, rts] {
            estado.PuertoDigital = 6;
            estado.RtsDigital = rts;
            ui::Aviso fallo;
            return pttDigital.activa(estado, fallo);
        };
    };
    const Caso casos[] = {
        {"enlace del equipo sin líneas", rig(false, false), {"DTR=0", "RTS=0"}, false, false},
        {"enlace del equipo con DTR", rig(false, true), {"RTS=0", "DTR=1"}, true, false},
        {"enlace del equipo con RTS y DTR", rig(true, true), {"DTR=1", "RTS=1"}, true, true},
        {"manipulador de CW", [&] { return llave.abre(3, nullptr); }, {"DTR=0", "RTS=0"}, false, false},
        {"PTT de la llamada de fonía por RTS", [&] { return pttVoz.activa(4, true); }, {"DTR=0", "RTS=1"}, false, true},
        {"PTT de la llamada de fonía por DTR", [&] { return pttVoz.activa(4, false); }, {"RTS=0", "DTR=1"}, true, false},
        {"PTT de los modos digitales por RTS", digitalEn(true), {"DTR=0", "RTS=1"}, false, true},
        {"PTT de los modos digitales por DTR", digitalEn(false), {"RTS=0", "DTR=1"}, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertos.clear();
        ASSERT_TRUE(c.abre());
        ASSERT_EQ(abiertos.size(), 1u);
        const serie::PuertoFalso &p = *abiertos.front();
        EXPECT_EQ(p.historia.mid(0, 1 + c.lineas.size()), QList<QString>{"abre"} + c.lineas);
        EXPECT_EQ(p.dtr, c.dtr);
        EXPECT_EQ(p.rts, c.rts);
        // Each opener lets its port go before the next case.
        motor.DesconectaCat(ventana);
        llave.cierra();
        pttVoz.desactiva(4, true);
        pttDigital.suelta(estado);
    }
}
