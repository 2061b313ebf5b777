// The voice call on the contest window: its panel, the generic call with the
// own callsign read out, the keys and buttons around it, the repeat and its
// stop, and the settings dialog's hand-over and reload.

#include "FixturaLogConcurso.h"

#include "keying/ConfigCq.h"
#include "keying/ConfiguracionCw.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "keying/tests/FalsosVoz.h"
#include "platform/ui/EtiquetaPulsable.h"

#include <QFile>
#include <QLabel>

namespace {

using namespace pruebaslog;

class LogConcursoVoz : public FixturaLogConcurso {
protected:
    LogConcursoVoz()
    {
        QFile::remove(datos.fichero(QStringLiteral("AdmClusvar.Mdb")));
        QStringList nombres{"CqGenC", "CqGenC1", "CqGenC2", "Barra"};
        for (QChar c : QStringLiteral("EA4K1B"))
            nombres << QString(c);
        sonidos = std::make_unique<pruebas_voz::SonidosPrueba>(datos.fichero(QStringLiteral("AdmClusvar.Mdb")), nombres);
        dispositivoVoz = &dispositivo;
        relojVoz = &relojSonido;
        pttVoz = &ptt;
        abreConfigCq = [this](const keying::AperturaConfigCq &a) {
            apertura = a;
            carpetaSondeo = a.sondeo.carpetaDatos;
            filaCw(a.clave.toLongLong(), cambio);
        };
    }
    // The windows go before the devices they were handed.
    ~LogConcursoVoz() override { cierraTodas(); }
    void filaCw(qint64 numero, const QString &asignaciones)
    {
        if (asignaciones.isEmpty())
            return;
        db::Database b = concursos();
        b.execute(QStringLiteral("UPDATE ConfiguracionCw SET %1 WHERE NumeroOrden = ?").arg(asignaciones), {numero});
    }
    QStringList oidos() const { return sonidos->oidos(dispositivo); }

    sonido::RelojManual relojSonido;
    sonido::DispositivoOndaFalso dispositivo{relojSonido};
    pruebas_voz::PttFalso ptt{relojSonido};
    std::unique_ptr<pruebas_voz::SonidosPrueba> sonidos;
    keying::AperturaConfigCq apertura;
    QString carpetaSondeo, cambio;
};

TEST_F(LogConcursoVoz, GenericCallFromAltF1WithTheCallsignReadOutAndTheWindowGivenBack)
{
    const qint64 n = define(QStringLiteral("PRUEBA FONIA"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    keying::PanelLlamadasFonia *p = w->panelLlamadasFonia();
    // The voice panel comes forward from its button.
    EXPECT_FALSE(p->isVisible());
    w->botonLlamadasFonia()->click();
    EXPECT_EQ(w->PanelActivo, 3);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(w->panelManipuladorCw()->isVisible());

    // Configurar hands the contest over and reloads its row afterwards.
    cambio = QStringLiteral("PuertoCq = 3, RtsCq = False");
    p->configurarCq()->click();
    EXPECT_EQ(apertura.dialogo, keying::DialogoCq::ConfigCq);
    EXPECT_EQ(apertura.clave.toLongLong(), n);
    EXPECT_EQ(carpetaSondeo, datos.ruta());
    EXPECT_EQ(w->llamadaCq().ajustes, (keying::AjustesLlamadaCq{3, false, false, 0}));
    EXPECT_EQ(p->memoriaCq()->text(), keying::kGenericoVextrel);

    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4/K1AB");
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(w->llamadaCq().enCurso());
    EXPECT_TRUE(p->memoriaCq()->styleSheet().contains(QLatin1String("#ff0000")));
    EXPECT_FALSE(p->ctrlF1()->isEnabled());
    EXPECT_FALSE(p->configurarCq()->isEnabled());
    EXPECT_FALSE(w->boton(contestlog::FLogConcurso::Volver)->isEnabled());
    EXPECT_TRUE(p->cqOff()->isEnabled());
    EXPECT_TRUE(w->boton(contestlog::FLogConcurso::Cancelar)->isEnabled());
    EXPECT_FALSE(w->panelManipuladorCw()->altF(0)->isEnabled());

    // During the read-out Cancelar and CQ OFF are off.
    relojSonido.avanza(150);
    EXPECT_FALSE(p->cqOff()->isEnabled());
    EXPECT_FALSE(w->boton(contestlog::FLogConcurso::Cancelar)->isEnabled());
    relojSonido.avanza(60000);
    EXPECT_EQ(oidos(), QStringLiteral("CqGenC E A 4 Barra K 1 A B CqGenC1 E A 4 Barra K 1 A B CqGenC2")
                           .split(QLatin1Char(' ')));
    EXPECT_EQ(ptt.flancos, (QStringList{"0 on COM3 DTR", "1900 off COM3 DTR"}));
    EXPECT_FALSE(w->llamadaCq().enCurso());
    EXPECT_TRUE(p->memoriaCq()->styleSheet().contains(QLatin1String("#00ff00")));
    EXPECT_TRUE(p->ctrlF1()->isEnabled());
    EXPECT_FALSE(p->cqOff()->isEnabled());
    EXPECT_TRUE(w->panelManipuladorCw()->altF(0)->isEnabled());
    // The new line is open: the focus is back on its callsign.
    EXPECT_EQ(QApplication::focusWidget(), w->celdaActual(QStringLiteral("Indicativo")));
}

TEST_F(LogConcursoVoz, RepeatPauseStopsOnAnyKeyAndAKeyDuringTheReadOutCutsIn)
{
    const qint64 n = define(QStringLiteral("PRUEBA FONIA"));
    contestlog::FLogConcurso *w = abre(n);
    ASSERT_TRUE(w);
    keying::PanelLlamadasFonia *p = w->panelLlamadasFonia();
    cambio = QStringLiteral("PuertoCq = 2, RepetirCq = True, SegundosCq = 5");
    p->configurarCq()->click();
    sesion.estacion.IndicativoEstacionBase = QString();
    w->activateWindow();
    p->ctrlF1()->pulsada();
    relojSonido.avanza(300);
    // The pause: PTT off, CQ OFF off, Cancelar on, the call still running.
    EXPECT_EQ(ptt.flancos, (QStringList{"0 on COM2 RTS", "300 off COM2 RTS"}));
    EXPECT_TRUE(w->llamadaCq().enCurso());
    EXPECT_FALSE(p->cqOff()->isEnabled());
    EXPECT_TRUE(w->boton(contestlog::FLogConcurso::Cancelar)->isEnabled());
    relojSonido.avanza(5000);
    EXPECT_EQ(ptt.flancos.last(), QStringLiteral("5300 on COM2 RTS"));
    relojSonido.avanza(300);
    // A key in the pause stops it and is not typed.
    const QString antes = w->celdaActual(QStringLiteral("Indicativo"))->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_FALSE(w->llamadaCq().enCurso());
    EXPECT_EQ(w->celdaActual(QStringLiteral("Indicativo"))->text(), antes);
    relojSonido.avanza(20000);
    EXPECT_EQ(dispositivo.reproducciones.size(), 6);

    // With a callsign: a key during the read-out ends the call at once.
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4/K1AB");
    p->ctrlF1()->pulsada();
    relojSonido.avanza(250);
    ASSERT_TRUE(w->llamadaCq().leyendo());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    relojSonido.avanza(20000);
    EXPECT_FALSE(w->llamadaCq().enCurso());
    EXPECT_EQ(oidos().mid(6), QStringLiteral("CqGenC E A").split(QLatin1Char(' ')));
    EXPECT_TRUE(ptt.flancos.last().contains(QLatin1String(" off ")));
}

} // namespace
