// The voice call of the nets window: the band's settings made and loaded by
// the band choice, the generic call with the callsign read out, the stop
// that waits for the read-out's end, the repeat, Configurar and the recorder.

#include "FixturaRuedas.h"

#include "cluster/ColaLineas.h"
#include "cluster/Locucion.h"
#include "cluster/PanelCluster.h"
#include "keying/BandaCq.h"
#include "keying/ConfigCq.h"
#include "keying/ConfiguracionCw.h"
#include "keying/LlamadaCq.h"
#include "keying/tests/FalsosVoz.h"

#include "shell/Sesion.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace pruebasruedas;
using nets::FQsos;

// The spellings the cluster panel asked for.
class LocutorGrabado : public cluster::Locutor {
public:
    bool locuta(const QStringList &sonidos) override
    {
        locuciones << sonidos.join(QLatin1Char(' '));
        return true;
    }
    QStringList locuciones;
};

class RuedasVoz : public FixturaRuedas {
protected:
    RuedasVoz()
    {
        QFile::remove(datos.fichero(QStringLiteral("AdmClusvar.Mdb")));
        QStringList nombres{"CqGenN", "CqGenN1", "CqGenN2", "Barra"};
        for (QChar c : QStringLiteral("EA4K1B"))
            nombres << QString(c);
        sonidos = std::make_unique<pruebas_voz::SonidosPrueba>(datos.fichero(QStringLiteral("AdmClusvar.Mdb")), nombres);
        preparaServicios = [this](nets::ServiciosFQsos &s) {
            s.dispositivoVoz = &dispositivo;
            s.relojVoz = &relojSonido;
            s.pttVoz = &ptt;
            s.abreConfigCq = [this](const keying::AperturaConfigCq &a) {
                apertura = a;
                ventanaVisible = v->isVisible();
                carpetaSondeo = a.sondeo.carpetaDatos;
                banda(cambio);
            };
            s.abreGraba = [this](const QString &f) { grabadora = f; };
            s.locutor = &locutor;
        };
    }
    // The window goes before the devices it was handed.
    ~RuedasVoz() override { v.reset(); }
    void banda(const QString &asignaciones)
    {
        if (!asignaciones.isEmpty())
            libro().execute(QStringLiteral("UPDATE BandaCq SET %1 WHERE BandaCq = ?").arg(asignaciones),
                            {sesion.BandaActual});
    }
    QStringList oidos() const { return sonidos->oidos(dispositivo); }

    sonido::RelojManual relojSonido;
    sonido::DispositivoOndaFalso dispositivo{relojSonido};
    pruebas_voz::PttFalso ptt{relojSonido};
    std::unique_ptr<pruebas_voz::SonidosPrueba> sonidos;
    LocutorGrabado locutor;
    keying::AperturaConfigCq apertura;
    bool ventanaVisible = true;
    QString carpetaSondeo, cambio, grabadora;
};

TEST_F(RuedasVoz, BandChoiceLoadsItsDefaultRowAndTheCallReadsTheCallsignOut)
{
    sesionDe(1);
    abre();
    tecla(Qt::Key_Up);
    // The first activation chose the current band: its default row is loaded.
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT COUNT(*) FROM BandaCq")).toInt(), 1);
    EXPECT_EQ(v->BandaMemoriaCq, sesion.BandaActual);
    EXPECT_EQ(v->llamadaCq().ajustes, (keying::AjustesLlamadaCq{0, true, true, 3}));
    EXPECT_EQ(v->memoriaCq()->text(), keying::kGenericoVextrel);

    // The call reloads the band's row first.
    banda(QStringLiteral("PuertoCq = 3, RepetirCq = False"));
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4/K1AB");
    tecla(Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(v->llamadaCq().enCurso());
    EXPECT_FALSE(boton(FQsos::CtrlF1)->isEnabled());
    EXPECT_FALSE(boton(FQsos::ConfigurarCq)->isEnabled());
    EXPECT_FALSE(boton(FQsos::Graba)->isEnabled());
    EXPECT_TRUE(boton(FQsos::Cancelar)->isEnabled());
    relojSonido.avanza(150);
    EXPECT_FALSE(boton(FQsos::Cancelar)->isEnabled());   // during the read-out
    relojSonido.avanza(60000);
    EXPECT_EQ(oidos(), QStringLiteral("CqGenN E A 4 Barra K 1 A B CqGenN1 E A 4 Barra K 1 A B CqGenN2")
                           .split(QLatin1Char(' ')));
    EXPECT_EQ(ptt.flancos, (QStringList{"0 on COM3 RTS", "1900 off COM3 RTS"}));
    EXPECT_FALSE(v->llamadaCq().enCurso());
    for (FQsos::Boton b : {FQsos::CtrlF1, FQsos::ConfigurarCq, FQsos::Graba})
        EXPECT_TRUE(boton(b)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", v->cursor().linea));

    // A key during the read-out is taken at its end: no further part starts.
    const qint64 t0 = relojSonido.ahoraMs();
    tecla(Qt::Key_F1, Qt::AltModifier);
    relojSonido.avanza(150);
    tecla(Qt::Key_X);
    EXPECT_TRUE(v->llamadaCq().enCurso());
    relojSonido.avanza(60000);
    EXPECT_FALSE(v->llamadaCq().enCurso());
    EXPECT_EQ(oidos().mid(19), QStringLiteral("CqGenN E A 4 Barra K 1 A B").split(QLatin1Char(' ')));
    EXPECT_EQ(ptt.flancos.mid(2), (QStringList{QStringLiteral("%1 on COM3 RTS").arg(t0),
                                                QStringLiteral("%1 off COM3 RTS").arg(t0 + 900)}));
}

TEST_F(RuedasVoz, RepeatWithoutReloadingCancelStopsConfigurarAndTheRecorder)
{
    sesionDe(1);
    abre();
    tecla(Qt::Key_Up);
    banda(QStringLiteral("SegundosCq = 5"));
    sesion.estacion.IndicativoEstacionBase = QString();
    boton(FQsos::CtrlF1)->click();
    relojSonido.avanza(300);
    EXPECT_TRUE(boton(FQsos::Cancelar)->isEnabled());
    // The repeat does not reload the band: a change now waits for the next call.
    banda(QStringLiteral("PuertoCq = 4"));
    relojSonido.avanza(5000);
    EXPECT_EQ(ptt.flancos, (QStringList{"0 on COM0 RTS", "300 off COM0 RTS", "5300 on COM0 RTS"}));
    relojSonido.avanza(300);
    boton(FQsos::Cancelar)->click();
    EXPECT_FALSE(v->llamadaCq().enCurso());
    relojSonido.avanza(20000);
    EXPECT_EQ(dispositivo.reproducciones.size(), 6);

    // Configurar: the window hides, the band is handed over, the row reloaded.
    cambio = QStringLiteral("WavCq = 'mia.wav', PuertoCq = 2");
    boton(FQsos::ConfigurarCq)->click();
    EXPECT_FALSE(ventanaVisible);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(apertura.dialogo, keying::DialogoCq::ConfCqN);
    EXPECT_EQ(apertura.clave.toString(), sesion.BandaActual);
    EXPECT_EQ(carpetaSondeo, datos.ruta());
    EXPECT_EQ(v->memoriaCq()->text(), QStringLiteral("mia.wav"));
    EXPECT_EQ(v->llamadaCq().ajustes.puerto, 2);

    boton(FQsos::Graba)->click();
    EXPECT_EQ(grabadora, datos.fichero(QStringLiteral("Graba.wav")));
}

TEST_F(RuedasVoz, CallFromTheNewLineGivesTheLineBackWithItsFocus)
{
    abre();
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    ASSERT_TRUE(boton(FQsos::CtrlF1)->isEnabled());
    tecla(Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(v->llamadaCq().enCurso());
    EXPECT_EQ(QApplication::focusWidget(), celda("Indicativo", v->cursor().linea));
    relojSonido.avanza(50);
    boton(FQsos::Cancelar)->click();
    EXPECT_FALSE(v->llamadaCq().enCurso());
    EXPECT_EQ(ptt.flancos, (QStringList{"0 on COM0 RTS", "50 off COM0 RTS"}));
    for (FQsos::Boton b : {FQsos::Graba, FQsos::Estadistica, FQsos::Cancelar, FQsos::CtrlF1})
        EXPECT_TRUE(boton(b)->isEnabled()) << b;
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(QApplication::focusWidget(), celda("Indicativo", v->cursor().linea));
}

// A spot line as a cluster node writes it.
QString spot(const char *frecuencia, const char *indicativo)
{
    return QStringLiteral("DX de EA3XX:  ") + QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 10) +
           QStringLiteral("  ") + QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) +
           QStringLiteral("cq");
}

TEST_F(RuedasVoz, ACallOnTheClusterPanelSilencesTheSpotsUntilItStops)
{
    abre();
    v->controles().clusterOn->click();
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("CLUSTER"));
    cluster::PanelCluster &p = v->cluster();
    const auto recibe = [&p](const QString &linea) {
        p.cola().recibe(linea);
        p.cola().tick();
    };
    // Speech on, alerts on.
    p.vozOff()->click();
    ASSERT_TRUE(p.LocutarSpots);
    ASSERT_TRUE(p.AvisoSonoro);
    recibe(spot("7010.0", "F5XY"));
    EXPECT_EQ(locutor.locuciones, QStringList{"F 5 X Y Espacio 7 0 1 0 Punto 0"});

    ASSERT_TRUE(boton(FQsos::CtrlF1)->isEnabled());
    boton(FQsos::CtrlF1)->click();
    ASSERT_TRUE(v->llamadaCq().enCurso());
    const QList<QPushButton *> conmutadores{p.notaSi(), p.notaNo(), p.vozOn(), p.vozOff()};
    for (QPushButton *b : conmutadores)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(p.LocutarSpots);
    EXPECT_FALSE(p.AvisoSonoro);
    EXPECT_TRUE(boton(FQsos::Aceptar)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), boton(FQsos::Cancelar));
    // The buttons still show the settings that come back.
    EXPECT_TRUE(p.vozOn()->isVisible());
    EXPECT_TRUE(p.notaSi()->isVisible());
    // A spot during the call is shown, not spoken.
    recibe(spot("14200.0", "K1ABC"));
    EXPECT_EQ(p.IndicativoSpot, QStringLiteral("K1ABC"));
    EXPECT_EQ(locutor.locuciones.size(), 1);

    // Cancelar stops the call and gives both switches back; the panel stays.
    relojSonido.avanza(50);
    boton(FQsos::Cancelar)->click();
    EXPECT_FALSE(v->llamadaCq().enCurso());
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("CLUSTER"));
    for (QPushButton *b : conmutadores)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(p.LocutarSpots);
    EXPECT_TRUE(p.AvisoSonoro);
    for (FQsos::Boton b : {FQsos::Estadistica, FQsos::Cancelar, FQsos::Aceptar})
        EXPECT_TRUE(boton(b)->isEnabled()) << b;
    recibe(spot("21030.0", "JA1AA"));
    EXPECT_EQ(locutor.locuciones.size(), 2);

    // Aceptar during a call stops it before it looks at the spot.
    p.notaSi()->click();
    ASSERT_FALSE(p.AvisoSonoro);
    boton(FQsos::CtrlF1)->click();
    ASSERT_TRUE(v->llamadaCq().enCurso());
    avisos.borra();
    boton(FQsos::Aceptar)->click();
    EXPECT_FALSE(v->llamadaCq().enCurso());
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].texto, QStringLiteral("No hay ningún DX seleccionado"));
    EXPECT_TRUE(p.LocutarSpots);
    EXPECT_FALSE(p.AvisoSonoro);
    EXPECT_TRUE(p.notaNo()->isEnabled());
}

} // namespace
