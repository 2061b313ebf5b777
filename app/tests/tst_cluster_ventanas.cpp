// The cluster panel of the log book and the nets window as the program
// composes them: windows opened from the menu's openers on a data folder made
// from the templates, the program's DDE server on a private links folder, and
// the cluster client's lines poked from another thread as the client would.

#include "app/RegistroModulos.h"

#include "cluster/ArranqueCluster.h"
#include "cluster/ColaLineas.h"
#include "cluster/FEnviaSpot.h"
#include "cluster/PanelCluster.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"

#include "platform/dde/EnlaceDde.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/dde/ServidorDde.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A spot as a cluster node writes it: frequency ending in column 24, call from column 27.
QString spot(const char *frecuencia, const char *indicativo, const char *comentario = "cq")
{
    return QStringLiteral("DX de EA3XX:  ") + QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 10) +
           QStringLiteral("  ") + QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) +
           QString::fromLatin1(comentario);
}

class ClusterVentanas : public ::testing::Test {
protected:
    ClusterVentanas() : reloj(QDateTime(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC), 0)
    {
        anterior_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", enlaces.path().toLocal8Bit());
        ui::instalaReloj(&reloj);
        ui::borraAvisos();
        escucha = servidor.escucha();
        componentes.servidor = &servidor;
        componentes.lanzador = &lanzador;
        componentes.puntosDeMontaje = [] { return QStringList(); };
        app::registraModulos(modulos, componentes);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.carpetaPrograma = datos.ruta();
        menu = std::make_unique<shell::FKz40Rxx>(sesion, lanzador, modulos, &servidor);
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    }
    ~ClusterVentanas() override
    {
        delete ventana.data();
        menu.reset();
        ui::instalaReloj(nullptr);
        qputenv("XDG_RUNTIME_DIR", anterior_);
    }
    template <class V>
    V *abre(const char *modulo)
    {
        ventana = modulos.abre(QString::fromLatin1(modulo), shell::PeticionModulo{sesion, menu.get(), QString()});
        if (ventana) {
            QApplication::setActiveWindow(ventana);
            (void)QTest::qWaitForWindowActive(ventana);
        }
        return qobject_cast<V *>(ventana.data());
    }
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key(k), m);
    }
    // The operator's click on line `fila` of the spot list.
    static void clic(QListWidget *lista, int fila)
    {
        QListWidgetItem *item = lista->item(fila);
        lista->scrollToItem(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }
    // Lines taken through the queue at once (the tick by hand).
    static void recibe(cluster::PanelCluster &p, const QStringList &lineas)
    {
        for (const QString &l : lineas) {
            p.cola().recibe(l);
            p.cola().tick();
        }
    }
    static QStringList textos(const QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    QTemporaryDir enlaces;
    QByteArray anterior_;
    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    dde::ServidorDde servidor{QStringLiteral("Kz40")};
    bool escucha = false;
    dde::LanzadorFalso lanzador;
    app::Componentes componentes;
    shell::Modulos modulos;
    shell::Sesion sesion;
    std::unique_ptr<shell::FKz40Rxx> menu;
    QPointer<QWidget> ventana;
};

TEST_F(ClusterVentanas, FiveLinesPokedApartAreRoutedInOrderAfterTheLast)
{
    ASSERT_TRUE(escucha);
    auto *libro = abre<logbook::FLibroG>("FLibroG");
    ASSERT_NE(libro, nullptr);
    libro->controles().clusterOn->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));

    const QStringList lineas{spot("14019.9", "EA4ZZ/P"), QStringLiteral("To ALL de EA3XX: hola"),
                             QStringLiteral("dx de EA3XX:     14019.9  K1ABC"), spot("7010.0", "F5XY"),
                             spot("21250.0", "JA1AAA")};
    QElapsedTimer reloj;
    reloj.start();
    QMutex m;
    qint64 ultimoPoke = 0;
    QList<qint64> llegadas;
    const auto anota = [&] {
        QMutexLocker b(&m);
        llegadas << reloj.elapsed();
    };
    QObject::connect(libro->listaCluster()->model(), &QAbstractItemModel::rowsInserted, anota);
    QObject::connect(libro->listaAnuncios()->model(), &QAbstractItemModel::rowsInserted, anota);
    const int antes = libro->listaCluster()->count();
    std::thread cliente([&] {
        dde::EnlaceDde enlace(QStringLiteral("Kz40|KzTopic"));
        for (const QString &l : lineas) {
            enlace.poke(QStringLiteral("KzItem"), l);
            {
                QMutexLocker b(&m);
                ultimoPoke = reloj.elapsed();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const bool llegaron = QTest::qWaitFor(
        [&] {
            QMutexLocker b(&m);
            return llegadas.size() == 5;
        },
        15000);
    cliente.join();
    ASSERT_TRUE(llegaron);
    // The first line waits the whole half second after the last arrival.
    EXPECT_GE(llegadas.first() - ultimoPoke, 450);
    EXPECT_EQ(textos(libro->listaCluster()).mid(antes),
              (QStringList{spot("14019.9", "EA4ZZ/P"), spot("7010.0", "F5XY"), spot("21250.0", "JA1AAA")}));
    EXPECT_EQ(textos(libro->listaAnuncios()).mid(libro->listaAnuncios()->count() - 2),
              (QStringList{QStringLiteral("To ALL de EA3XX: hola"), QStringLiteral("dx de EA3XX:     14019.9  K1ABC")}));
    // Each spot was shown as it came; none is left selected.
    cluster::PanelCluster &p = libro->cluster();
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("JA1AAA"));
    EXPECT_EQ(p.BandaSpot, QStringLiteral("21"));
    EXPECT_EQ(p.ModoSpot, QStringLiteral("USB"));
    ui::borraAvisos();
    libro->boton(logbook::FLibroG::Aceptar)->click();
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("No hay ningún DX seleccionado"));
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
}

TEST_F(ClusterVentanas, ABurstOfFiveHundredLinesIsQueuedAndRoutedInOrder)
{
    ASSERT_TRUE(escucha);
    auto *libro = abre<logbook::FLibroG>("FLibroG");
    ASSERT_NE(libro, nullptr);
    cluster::PanelCluster &p = libro->cluster();
    QStringList lineas;
    for (int i = 0; i < 500; ++i)
        lineas << (i % 5 == 4 ? QStringLiteral("To ALL de EA3XX: aviso %1").arg(i)
                              : spot(QByteArray::number(14000 + i).append(".0").constData(), "K1ABC"));
    const int spots = libro->listaCluster()->count();
    const int anuncios = libro->listaAnuncios()->count();
    // Lines queued or already routed (a pause of half a second lets one go).
    const auto llegadas = [&] {
        return p.cola().pendientes().size() + libro->listaCluster()->count() - spots +
               libro->listaAnuncios()->count() - anuncios;
    };
    std::thread cliente([&lineas] {
        dde::EnlaceDde enlace(QStringLiteral("Kz40|KzTopic"));
        for (const QString &l : lineas)
            enlace.poke(QStringLiteral("KzItem"), l);
    });
    QEventLoop bucle;
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        if (llegadas() == 500)
            bucle.quit();
    });
    QTimer::singleShot(30000, &bucle, &QEventLoop::quit);
    sondeo.start(5);
    bucle.exec();
    cliente.join();
    ASSERT_EQ(llegadas(), 500);
    EXPECT_EQ(p.cola().pendientes(), lineas.mid(500 - p.cola().pendientes().size()));
    while (!p.cola().pendientes().isEmpty())
        p.cola().tick();
    EXPECT_EQ(libro->listaCluster()->count() - spots, 400);
    EXPECT_EQ(libro->listaAnuncios()->count() - anuncios, 100);
    EXPECT_EQ(textos(libro->listaCluster()).constLast(), lineas.at(498));
    EXPECT_EQ(textos(libro->listaAnuncios()).constLast(), lineas.at(499));
    EXPECT_EQ(textos(libro->listaAnuncios()).mid(anuncios, 2), (QStringList{lineas.at(4), lineas.at(9)}));
}

TEST_F(ClusterVentanas, LogBookPicksReleasesAndTakesASpotIntoANewQso)
{
    auto *libro = abre<logbook::FLibroG>("FLibroG");
    ASSERT_NE(libro, nullptr);
    cluster::PanelCluster &p = libro->cluster();
    QListWidget *spots = libro->listaCluster();
    // The client is not running and its file is here: started, with one scrambled argument, no message.
    lanzador.presentes << QStringLiteral("KzClusvar.exe");
    ui::borraAvisos();
    ASSERT_TRUE(libro->controles().clusterOn->isEnabled());
    libro->controles().clusterOn->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    ASSERT_EQ(lanzador.arranques.size(), 1);
    EXPECT_EQ(lanzador.arranques[0].argumentos.size(), 1);
    EXPECT_EQ(lanzador.arranques[0].forma, cluster::kArranqueDesdeLibro);
    EXPECT_TRUE(sesion.EnlaceClusterActivo);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    // The toggles' starting position: speech off, alerts on; one button of each pair shown.
    const auto posicion = [&p] {
        EXPECT_NE(p.vozOn()->isVisible(), p.vozOff()->isVisible());
        EXPECT_NE(p.notaSi()->isVisible(), p.notaNo()->isVisible());
        return std::pair{p.vozOn()->isVisible(), p.notaSi()->isVisible()};
    };
    EXPECT_EQ(posicion(), std::pair(false, true));
    EXPECT_FALSE(p.LocutarSpots);
    EXPECT_TRUE(p.AvisoSonoro);
    p.vozOff()->click();
    EXPECT_EQ(posicion(), std::pair(true, true));
    EXPECT_TRUE(p.LocutarSpots);
    p.vozOn()->click();
    p.notaSi()->click();
    EXPECT_EQ(posicion(), std::pair(false, false));
    EXPECT_FALSE(p.LocutarSpots);
    EXPECT_FALSE(p.AvisoSonoro);
    p.notaNo()->click();
    EXPECT_EQ(posicion(), std::pair(false, true));
    EXPECT_TRUE(p.AvisoSonoro);
    EXPECT_TRUE(libro->controles().panelCluster->isVisible());
    EXPECT_FALSE(libro->datosQsos()->isVisible());

    recibe(p, {spot("14019.9", "EA4ZZ/P"), spot("14200.0", "K1ABC"), spot("abc", "F5XY")});
    // A frequency that is no number: band "0", no mode.
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("F5XY"));
    EXPECT_EQ(p.BandaSpot, QStringLiteral("0"));
    EXPECT_EQ(p.ModoSpot, QString());

    // FijarDx: the spot is listed, not shown, the list does not move.
    p.fijarDx()->setChecked(true);
    spots->setCurrentRow(0);
    spots->clearSelection();
    recibe(p, {spot("7010.0", "DL1AA")});
    EXPECT_EQ(spots->item(spots->count() - 1)->text(), spot("7010.0", "DL1AA"));
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("F5XY"));
    EXPECT_EQ(spots->currentRow(), 0);
    p.fijarDx()->setChecked(false);

    // Pick: shown and held; later spots only join the list.
    const int k1 = spots->count() - 3;
    clic(spots, k1);
    EXPECT_TRUE(p.SpotSeleccionado);
    EXPECT_EQ(p.IndiceSpotSeleccionado, k1);
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("K1ABC"));
    recibe(p, {spot("3550.0", "G4AAA")});
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("K1ABC"));
    // Release: the newest spot is shown and nothing stays held.
    clic(spots, k1);
    EXPECT_FALSE(p.SpotSeleccionado);
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("G4AAA"));
    EXPECT_EQ(p.lineaSeleccionada(), QString());
    // A click made while the window moves the selection itself is not the operator's.
    p.ClickClusterPermitido = false;
    p.clicLista(k1);
    EXPECT_FALSE(p.SpotSeleccionado);
    p.ClickClusterPermitido = true;

    // Commit with a picked phone spot: a new QSO, USB logged as SSB.
    clic(spots, k1);
    libro->boton(logbook::FLibroG::Aceptar)->click();
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_TRUE(libro->altaDesdeSpot());
    EXPECT_EQ(libro->textoCaja(4), QStringLiteral("K1ABC"));
    EXPECT_EQ(libro->textoCaja(9), QStringLiteral("14"));
    EXPECT_EQ(libro->textoCaja(10), QStringLiteral("SSB"));
    EXPECT_EQ(libro->textoCaja(11), QStringLiteral("59"));
    EXPECT_EQ(libro->textoCaja(12), QStringLiteral("59"));
    // The callsign went through its box's Enter: the entry stands on a later box.
    EXPECT_GT(libro->CampoActual, 4);
    EXPECT_EQ(QApplication::focusWidget(), libro->text1(libro->CampoActual));
    // Cancelled: the panel comes back on the same spot.
    libro->boton(logbook::FLibroG::Cancelar)->click();
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("K1ABC"));
    EXPECT_TRUE(p.SpotsAutomaticos);

    // A band "0" spot keeps the new QSO's band.
    const QString bandaPorDefecto = sesion.BandaActual;
    clic(spots, k1 + 1);
    ASSERT_EQ(p.IndicativoSpot, QStringLiteral("F5XY"));
    libro->boton(logbook::FLibroG::Aceptar)->click();
    EXPECT_EQ(libro->textoCaja(4), QStringLiteral("F5XY"));
    EXPECT_EQ(libro->textoCaja(9), bandaPorDefecto);
    libro->boton(logbook::FLibroG::Cancelar)->click();
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));

    // ClusterOFF: the panel closes and its wait stops; queued lines wait for the next arrival.
    libro->controles().clusterOff->click();
    EXPECT_TRUE(libro->ModoOperacion.isEmpty());
    EXPECT_FALSE(libro->controles().panelCluster->isVisible());
    EXPECT_FALSE(p.SpotsAutomaticos);
    p.cola().recibe(spot("7020.0", "OH2BH"));
    libro->controles().clusterOn->click();
    libro->controles().clusterOff->click();
    EXPECT_FALSE(p.cola().temporizador()->isActive());
    EXPECT_EQ(p.cola().pendientes(), QStringList{spot("7020.0", "OH2BH")});
}

TEST_F(ClusterVentanas, NetsWindowTellsAboutTheClientAndWalksToANewLine)
{
    auto *ruedas = abre<nets::FQsos>("FQsos");
    ASSERT_NE(ruedas, nullptr);
    cluster::PanelCluster &p = ruedas->cluster();
    // Not running, no program file: told as an information (never announced
    // as started), nothing started, the link left as it was.
    sesion.EnlaceClusterActivo = true;
    ui::borraAvisos();
    ruedas->controles().clusterOn->click();
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("INFORMACIÓN"));
    EXPECT_EQ(ui::avisosMostrados()[0].texto, cluster::MensajeSinProgramaCluster());
    EXPECT_TRUE(lanzador.arranques.isEmpty());
    EXPECT_TRUE(sesion.EnlaceClusterActivo);
    // Over the panel the list of the card's QSOs stays at hand.
    EXPECT_TRUE(ruedas->boton(nets::FQsos::VerQsos)->isEnabled());
    EXPECT_EQ(ruedas->boton(nets::FQsos::VerQsos)->text(), QStringLiteral("Contactos con...."));

    recibe(p, {spot("7010.0", "F5XY"), spot("14250.0", "K1ABC")});
    EXPECT_EQ(ruedas->boton(nets::FQsos::VerQsos)->text(), QStringLiteral("Contactos ") + ruedas->text2(0)->text());
    clic(ruedas->listaCluster(), ruedas->listaCluster()->count() - 2);
    ASSERT_TRUE(p.SpotSeleccionado);
    ruedas->boton(nets::FQsos::Aceptar)->click();
    // A new grid line with the band plan's mode as it stands.
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_TRUE(ruedas->reanudarCluster());
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("F5XY"));
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Banda"))->text(), QStringLiteral("7"));
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Modo"))->text(), QStringLiteral("CW"));
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("RsEnviado"))->text(), QStringLiteral("599"));
    // The callsign went through its box's Enter: the record panel holds the new QSO.
    EXPECT_EQ(ruedas->text1(4)->text(), QStringLiteral("F5XY"));
    EXPECT_EQ(ruedas->text1(9)->text(), QStringLiteral("7"));

    // Esc on the line a spot opened brings the panel back over it: the line
    // stays open and the next spot taken fills that same line.
    const int entrada = ruedas->cursor().entrada;
    ruedas->boton(nets::FQsos::Cancelar)->click();
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    EXPECT_EQ(ruedas->modoAnteriorCluster(), QStringLiteral("ALTA"));
    EXPECT_EQ(ruedas->AreaFoco, QStringLiteral("LINEAQSOS"));
    EXPECT_TRUE(ruedas->cursor().lineaNueva);
    clic(ruedas->listaCluster(), ruedas->listaCluster()->count() - 1);
    ruedas->boton(nets::FQsos::Aceptar)->click();
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(ruedas->cursor().entrada, entrada);
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K1ABC"));
    // Leaving the panel while that line is open: back on it in "ALTA" with
    // its callsign gone and the line's commands on.
    ruedas->boton(nets::FQsos::Cancelar)->click();
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    ruedas->boton(nets::FQsos::Cancelar)->click();
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_FALSE(ruedas->reanudarCluster());
    EXPECT_TRUE(ruedas->celdaActual(QStringLiteral("Indicativo"))->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ruedas->celdaActual(QStringLiteral("Indicativo")));
    for (auto b : {nets::FQsos::Cancelar, nets::FQsos::Estadistica, nets::FQsos::Graba, nets::FQsos::CtrlF1,
                   nets::FQsos::ConfigurarCq})
        EXPECT_TRUE(ruedas->boton(b)->isEnabled()) << b;
    EXPECT_FALSE(ruedas->boton(nets::FQsos::Aceptar)->isEnabled());
    // A second Esc drops the line.
    ruedas->boton(nets::FQsos::Cancelar)->click();
    EXPECT_TRUE(ruedas->ModoOperacion.isEmpty());

    // Closing leaves the nets window's queue running.
    p.cola().recibe(spot("7020.0", "OH2BH"));
    EXPECT_TRUE(p.cola().temporizador()->isActive());

    // The missing program was told once: the panel opened again, here or in
    // the log book of the same session, says nothing more.
    ui::borraAvisos();
    ruedas->controles().clusterOn->click();
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    ruedas->controles().clusterOff->click();
    delete ventana.data();
    auto *libro = abre<logbook::FLibroG>("FLibroG");
    ASSERT_NE(libro, nullptr);
    libro->controles().clusterOn->click();
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(ui::avisosMostrados().empty());
}

TEST_F(ClusterVentanas, SpotSenderIsTheModuleTheRigPanelOpens)
{
    ASSERT_TRUE(modulos.tiene(QStringLiteral("FEnviaSpot")));
    QPointer<QWidget> w = modulos.abre(
        QStringLiteral("FEnviaSpot"),
        shell::PeticionModulo{sesion, menu.get(), cluster::ParametroEnviaSpot(QStringLiteral(" EA4ZZ "),
                                                                              QStringLiteral("14.195.050   "))});
    auto *d = qobject_cast<cluster::FEnviaSpot *>(w.data());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->estacionDx()->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(d->frecuencia()->text(), QStringLiteral("14195.0"));
    delete w.data();
}

} // namespace
