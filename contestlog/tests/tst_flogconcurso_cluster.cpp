// The contest window's cluster list: lines as they arrive, the blank last
// entry, the taken spot and the clicks by the window's state.

#include "FixturaLogConcurso.h"

#include "cluster/ArranqueCluster.h"
#include "cluster/ListaClusterConcurso.h"

#include "platform/dde/LanzadorFalso.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QListWidget>

namespace {

using namespace pruebaslog;

QString spot(const char *frecuencia, const char *indicativo)
{
    return QStringLiteral("DX de EA3XX:  ") + QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 10) +
           QStringLiteral("  ") + QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) + QStringLiteral("cq");
}

class ListaConcurso : public FixturaLogConcurso {
protected:
    contestlog::FLogConcurso *abreConcurso(int qsosGuardados = 3)
    {
        const qint64 n = define(QStringLiteral("CLUSTER TEST"));
        qsos(n, qsosGuardados);
        return abre(n);
    }
    cluster::ListaClusterConcurso &lista() { return v->listaClusterConcurso(); }
    QListWidget *l() { return v->listaCluster(); }
    QStringList textos()
    {
        QStringList t;
        for (int i = 0; i < l()->count(); ++i)
            t << l()->item(i)->text();
        return t;
    }
    // The operator's click on entry `fila`.
    void clic(int fila)
    {
        l()->setCurrentRow(fila);
        lista().clic();
    }
};

TEST_F(ListaConcurso, LinesFollowTheKeptOnesAndEndWithOneBlankEntry)
{
    sesion.lineasCluster = {spot("14010.0", "K1AA"), QStringLiteral("To ALL de EA3XX: hola")};
    ASSERT_NE(abreConcurso(), nullptr);
    EXPECT_EQ(textos(), sesion.lineasCluster);
    lista().recibe(QStringLiteral("dx de abajo"));
    EXPECT_EQ(textos(), (QStringList{spot("14010.0", "K1AA"), "To ALL de EA3XX: hola", "dx de abajo", ""}));
    lista().recibe(spot("14020.0", "K2BB"));
    EXPECT_EQ(textos().mid(2), (QStringList{"dx de abajo", spot("14020.0", "K2BB"), ""}));
    // Nothing taken, FijarDx clear: the end in view, nothing selected.
    EXPECT_TRUE(l()->selectedItems().isEmpty());
    EXPECT_FALSE(lista().SeleccionEnCurso);

    // FijarDx: lines still join, the operator's place stays.
    lista().fijarDx()->setChecked(true);
    l()->setCurrentRow(0);
    lista().recibe(spot("14030.0", "K3CC"));
    EXPECT_EQ(l()->currentRow(), 0);
    EXPECT_EQ(textos().mid(4), (QStringList{spot("14030.0", "K3CC"), ""}));
}

TEST_F(ListaConcurso, TakingReleasingAndClicksThatOnlyBeep)
{
    ASSERT_NE(abreConcurso(), nullptr);
    ASSERT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    lista().recibe(spot("14020.0", "K2BB"));
    lista().recibe(QStringLiteral("To ALL de EA3XX: hola"));
    lista().recibe(spot("10110.0", "K4DD"));
    // A click while the record panel is being worked only beeps.
    v->AreaFoco = QStringLiteral("QSO");
    avisos.borra();
    clic(0);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_FALSE(lista().SpotSeleccionado);
    v->AreaFoco = QStringLiteral("LINEAQSOS");

    // Take a spot of an allowed band: the line is filled.
    clic(0);
    EXPECT_TRUE(lista().SpotSeleccionado);
    EXPECT_EQ(lista().IndiceSpotSeleccionado, 0);
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K2BB"));
    EXPECT_EQ(v->celdaActual(QStringLiteral("Banda"))->text(), QStringLiteral("14"));
    EXPECT_EQ(v->celdaActual(QStringLiteral("Modo"))->text(), QStringLiteral("CW"));

    // While taken, lines join without moving the list; an announcement beeps and the spot is selected again.
    lista().recibe(spot("7010.0", "K5EE"));
    avisos.borra();
    clic(1);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_EQ(l()->currentRow(), 0);
    EXPECT_TRUE(lista().SpotSeleccionado);

    // A band the contest does not allow: refused, nothing filled, but counted as taken.
    avisos.borra();
    clic(2);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].texto, QStringLiteral("La banda no es válida según la configuración del concurso"));
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K2BB"));
    EXPECT_TRUE(lista().SpotSeleccionado);
    EXPECT_EQ(lista().IndiceSpotSeleccionado, 2);

    // The taken spot clicked again while entering: the call emptied and focused, the rest stays.
    clic(0);
    clic(0);
    EXPECT_FALSE(lista().SpotSeleccionado);
    EXPECT_EQ(lista().IndiceSpotSeleccionado, 0);
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), QString());
    EXPECT_EQ(v->celdaActual(QStringLiteral("Banda"))->text(), QStringLiteral("14"));
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("Indicativo")));

    // A band caption with blanks around it still names the spot's band.
    QRadioButton *catorce = nullptr;
    for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
        if (v->option3D1(i)->text() == QLatin1String("14"))
            catorce = v->option3D1(i);
    ASSERT_NE(catorce, nullptr);
    catorce->setText(QStringLiteral(" 14 "));
    avisos.borra();
    clic(0);
    EXPECT_TRUE(avisos.avisos.empty());
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K2BB"));
}

TEST_F(ListaConcurso, ASpotTakenOnAStoredLineWalksToANewOne)
{
    ASSERT_NE(abreConcurso(3), nullptr);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);
    ASSERT_TRUE(v->ModoOperacionConcurso.isEmpty());
    const QString guardado = v->celdaActual(QStringLiteral("Indicativo"))->text();
    lista().recibe(spot("14020.0", "K2BB"));
    clic(0);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K2BB"));
    EXPECT_EQ(v->celda(QStringLiteral("Indicativo"), v->LineaActual - 2)->text(), guardado);

    // While a stored line is being modified, a click beeps and goes back to its date.
    v->ModoOperacionConcurso = QStringLiteral("MODIFICAR");
    avisos.borra();
    clic(0);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_EQ(QApplication::focusWidget(), v->celdaActual(QStringLiteral("FechaQso")));
}

TEST_F(ListaConcurso, TheListKeepsTwoThousandLinesAndAHeldSpotGoesWithItsLine)
{
    ASSERT_NE(abreConcurso(), nullptr);
    lista().recibe(spot("14020.0", "K2BB"));
    clic(0);
    ASSERT_TRUE(lista().SpotSeleccionado);
    for (int i = 0; i < 1999; ++i)
        lista().recibe(QStringLiteral("linea %1").arg(i));
    EXPECT_EQ(l()->count(), 2001);
    EXPECT_TRUE(lista().SpotSeleccionado);
    lista().recibe(QStringLiteral("una mas"));
    EXPECT_EQ(l()->count(), 2001);
    EXPECT_EQ(l()->item(0)->text(), QStringLiteral("linea 0"));
    EXPECT_FALSE(lista().SpotSeleccionado);
}

TEST_F(ListaConcurso, ClusterButtonsShowTheFrameAndStartTheClient)
{
    dde::LanzadorFalso cliente;
    cliente.presentes << QStringLiteral("KzClusvar.exe");
    lanzador = &cliente;
    sesion.EnlaceClusterActivo = false;
    ASSERT_NE(abreConcurso(), nullptr);
    qso::ControlesRegistro &c = v->controles();
    EXPECT_FALSE(v->frameCluster()->isVisible());
    avisos.borra();
    c.clusterOn->click();
    // Not running: the notice, then the client started at normal size without the focus.
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("INFORMACIÓN"));
    ASSERT_EQ(cliente.arranques.size(), 1);
    EXPECT_EQ(cliente.arranques[0].forma, cluster::kArranqueSinFoco);
    EXPECT_TRUE(sesion.EnlaceClusterActivo);
    EXPECT_TRUE(v->frameCluster()->isVisible());
    EXPECT_TRUE(v->clusterVisible());
    EXPECT_FALSE(c.clusterOn->isEnabled());
    EXPECT_TRUE(c.clusterOff->isEnabled());
    EXPECT_FALSE(c.frameBanda->isVisible());
    c.clusterOff->click();
    EXPECT_FALSE(v->frameCluster()->isVisible());
    EXPECT_TRUE(c.clusterOn->isEnabled());
    // In a new entry the QSO-default frames come back.
    EXPECT_TRUE(c.frameBanda->isVisible());
    // Running now: shown again without a notice or a second start.
    c.clusterOn->click();
    EXPECT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(cliente.arranques.size(), 1);
    c.clusterOff->click();
    lanzador = nullptr;
}

} // namespace
