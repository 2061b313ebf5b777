// The nets window offscreen on the shipped templates: the first opening, a
// QSO stored from the line, the line keys, QRT, the commands on a line, the
// cancel sequences, reopening with a session, and the mends.

#include "nets/tests/FixturaRuedas.h"

#include "cluster/ColaLineas.h"
#include "cluster/PanelCluster.h"

#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/TextosFicha.h"
#include "stations/tests/ServicioWebPrueba.h"

#include "shell/Modulos.h"

#include "platform/ui/Mensajes.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

using nets::FQsos;
using pruebasruedas::FixturaRuedas;

namespace {

using Ruedas = FixturaRuedas;

TEST_F(Ruedas, AnEmptySessionOpensANewLineAndF12StoresTheQso)
{
    // 23:30 local on 31 December; the station adds two hours to get UTC.
    reloj = ui::RelojFijo(QDateTime(QDate(2025, 1, 1), QTime(1, 30), Qt::UTC), 2);
    sesion.estacion.DiferenciaHoraUtc = 2;
    QCursor::setPos(QPoint(5000, 5000));   // the pointer away from the window as it opens
    abre();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Ruedas-Pulse ACEPTAR para grabar el QSO .- Utilize [FLECHA-ARRIBA] "
                                               "para CANCELAR el QSO"));
    // The first activation leaves the hint of rest for the window's surface.
    QEvent sobre(QEvent::Enter);
    QApplication::sendEvent(v.get(), &sobre);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Ruedas-Utilize [FLECHA-ABAJO] para un nuevo QSO"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(v->cursor().linea, 0);
    EXPECT_EQ(QApplication::focusWidget(), celda("Indicativo", 0));
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("1"));
    EXPECT_EQ(linea("FechaQso", 0), QStringLiteral("01-01-2025"));
    EXPECT_EQ(linea("HoraQso", 0), QStringLiteral("01:30"));
    EXPECT_EQ(linea("IndicativoPropio", 0), QStringLiteral("EA4ZZ"));
    EXPECT_FALSE(celda("IndicativoPropio", 0)->isVisible());
    EXPECT_FALSE(boton(FQsos::Aceptar)->isEnabled());
    EXPECT_TRUE(boton(FQsos::Cancelar)->isEnabled());
    // The line's clock runs every 15 seconds until the QSO is stored.
    QTimer *timer2 = v->controles().timer2;
    EXPECT_TRUE(timer2->isActive());
    EXPECT_EQ(timer2->interval(), 15000);
    reloj.avanza(60);
    timer2->start(1);   // the next tick, without waiting 15 seconds
    QTest::qWait(50);
    EXPECT_EQ(linea("HoraQso", 0), QStringLiteral("01:31"));
    // F12 on the line before its callsign does nothing.
    tecla(Qt::Key_F12);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));

    teclea(QStringLiteral("ea4abc"));
    EXPECT_EQ(linea("Indicativo", 0), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v->datosQsos()->isVisible());
    EXPECT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    EXPECT_EQ(v->text1(4)->text(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(v->text1(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(v->text1(38)->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(v->text1(22)->text(), QStringLiteral("IN80DK"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    EXPECT_TRUE(boton(FQsos::Aceptar)->isEnabled());
    v->text1(5)->setText(QStringLiteral("ANA"));
    tecla(Qt::Key_F12);

    EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(valor(1, "Operador").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(sesion.LineasSesion, 1);
    EXPECT_EQ(nets::SesionRuedas(sesion).celda(1, nets::Indicativo), QStringLiteral("EA4ABC"));
    EXPECT_EQ(nets::SesionRuedas(sesion).celda(1, nets::FechaQso), QStringLiteral("01-01-2025"));
    EXPECT_EQ(nets::SesionRuedas(sesion).celda(1, nets::HoraQso), QStringLiteral("01:31"));
    EXPECT_EQ(linea("Operador", 0), QStringLiteral("ANA"));
    // The next line is open on row 1, numbered after the stored QSO.
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(v->cursor().linea, 1);
    EXPECT_EQ(linea("NumeroQso", 1), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), celda("Indicativo", 1));
    EXPECT_FALSE(v->datosQsos()->isVisible());
    EXPECT_TRUE(avisos.avisos.empty()) << avisos.avisos.front().texto.toStdString();
}

TEST_F(Ruedas, LineKeysWalkTheSessionAndRefuseTheNumber)
{
    sesionDe(9);
    abre();
    // 9 entries: page 2 shows 8 and 9, the new line is on row 2.
    EXPECT_EQ(v->cursor().linea, 2);
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("8"));
    EXPECT_EQ(linea("NumeroQso", 2), QStringLiteral("10"));
    tecla(Qt::Key_Down);   // a new line is already open
    EXPECT_EQ(avisos.pitidos, 1);
    tecla(Qt::Key_Up);     // drops it
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(linea("NumeroQso", 2), QString());
    EXPECT_EQ(v->cursor().entrada, 9);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);     // back over the page break
    EXPECT_EQ(v->cursor().linea, 6);
    EXPECT_EQ(v->cursor().entrada, 7);
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 6));
    EXPECT_EQ(boton(FQsos::VerQsos)->text(), QStringLiteral("Contactos ") + linea("Indicativo", 6));
    // Shift+Down is Down; Alt+Down does nothing.
    tecla(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v->cursor().entrada, 8);
    tecla(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(v->cursor().entrada, 8);
    // The number box refuses typing with a beep.
    avisos.borra();
    teclea(QStringLiteral("5"));
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("8"));
    EXPECT_EQ(avisos.pitidos, 1);
    // F4 with Qrt off (a new line open) does nothing.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    tecla(Qt::Key_F4);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
}

TEST_F(Ruedas, ReopeningKeepsTheSessionAndStopsOnceAtTheLimit)
{
    sesionDe(12);
    abre();
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("8"));
    EXPECT_EQ(linea("NumeroQso", 4), QStringLiteral("12"));
    EXPECT_EQ(v->cursor().linea, 5);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(linea("NumeroQso", 5), QStringLiteral("13"));
    v->close();
    v.reset();

    nets::SesionRuedas s(sesion);
    for (int e = 13; e <= nets::kLimiteSesion; ++e)
        s.guarda(e, s.entrada(12));
    abre();
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("DESBORDAMIENTO"));
    EXPECT_TRUE(v->limiteSesionAlcanzado());
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(v->cursor().entrada, 1000);
    EXPECT_EQ(v->cursor().linea, 5);
    EXPECT_EQ(linea("NumeroQso", 6), QString());
    // Each Down says it again; after a QRT a new line opens.
    tecla(Qt::Key_Down);
    EXPECT_EQ(avisos.avisos.size(), 2u);
    tecla(Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), boton(FQsos::Cancelar));
    tecla(Qt::Key_F12);
    EXPECT_EQ(sesion.LineasSesion, 999);
    tecla(Qt::Key_Down);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(v->cursor().linea, 5);
}

TEST_F(Ruedas, QrtDropsTheLineButNotTheQso)
{
    sesionDe(3);
    abre();
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Up);   // entry 2
    EXPECT_EQ(v->cursor().entrada, 2);
    const QString segunda = linea("Indicativo", 1);
    tecla(Qt::Key_F4);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("QRT"));
    tecla(Qt::Key_Escape);   // cancelled: nothing changes
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(sesion.LineasSesion, 3);
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 1));
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F12);
    EXPECT_EQ(sesion.LineasSesion, 2);
    EXPECT_EQ(linea("NumeroQso", 1), QStringLiteral("3"));
    EXPECT_EQ(linea("NumeroQso", 2), QString());
    EXPECT_EQ(v->cursor().linea, 1);
    EXPECT_EQ(valor(2, "Indicativo").toString(), segunda);
    // QRT of the only entries left empties the page and shows the option panels.
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F12);
    EXPECT_EQ(sesion.LineasSesion, 0);
    EXPECT_EQ(v->cursor().entrada, 0);
    EXPECT_EQ(linea("NumeroQso", 0), QString());
    EXPECT_FALSE(v->frameEstaciones()->isVisible());
    EXPECT_TRUE(v->controles().frameBanda->isVisible());
    EXPECT_FALSE(boton(FQsos::Qrt)->isEnabled());
    EXPECT_FALSE(boton(FQsos::Libro)->isEnabled());
}

TEST_F(Ruedas, EscapeGoesBackToTheLineThenDropsIt)
{
    sesionDe(2);
    abre();
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(v->AreaFoco, QStringLiteral("LINEAQSOS"));
    EXPECT_FALSE(v->datosQsos()->isVisible());
    EXPECT_EQ(linea("Indicativo", 2), QStringLiteral("EA4ABC"));
    EXPECT_EQ(v->text2(0)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), celda("Indicativo", 2));
    // The voice CQ the record panel turned off is back with the line.
    EXPECT_TRUE(boton(FQsos::CtrlF1)->isEnabled());
    EXPECT_TRUE(boton(FQsos::ConfigurarCq)->isEnabled());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(v->cursor().entrada, 2);
    EXPECT_EQ(linea("Indicativo", 2), QString());
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 1));
    // In the empty state Esc does nothing.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(v->cursor().entrada, 2);
    EXPECT_EQ(sesion.LineasSesion, 2);
}

TEST_F(Ruedas, ModifyRewritesTheQsoAndTheSessionLine)
{
    abre();
    anota(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Up);   // back on entry 1
    tecla(Qt::Key_F3);
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("MODIFICAR"));
    EXPECT_EQ(v->text1(5)->text(), QStringLiteral("ANA"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(1));
    v->text1(5)->setText(QStringLiteral("LUIS"));
    v->text1(2)->setText(QStringLiteral("10-05-2024"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(valor(1, "Operador").toString(), QStringLiteral("LUIS"));
    EXPECT_EQ(linea("Operador", 0), QStringLiteral("LUIS"));
    EXPECT_EQ(linea("FechaQso", 0), QStringLiteral("10-05-2024"));
    EXPECT_EQ(nets::SesionRuedas(sesion).celda(1, nets::Operador), QStringLiteral("LUIS"));
    EXPECT_EQ(sesion.LineasSesion, 1);
    // Cancelling a modification leaves the QSO as stored.
    tecla(Qt::Key_F3);
    v->text1(5)->setText(QStringLiteral("PEPE"));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(valor(1, "Operador").toString(), QStringLiteral("LUIS"));
    EXPECT_EQ(linea("Operador", 0), QStringLiteral("LUIS"));
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 0));
}

TEST_F(Ruedas, ALineWhoseQsoWasDeletedOrRenumberedOpensNothing)
{
    sesionDe(3);
    abre();
    tecla(Qt::Key_Up);   // entry 3
    libro().execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = 3"));
    tecla(Qt::Key_F7);
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("QSO NO ENCONTRADO"));
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_FALSE(v->datosQsos()->isVisible());
    EXPECT_FALSE(v->contexto().consultaLibro.isOpen());

    // Entry 2's number now names entry 1's station: modify must not load it.
    tecla(Qt::Key_Up);
    libro().execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = 2"));
    libro().execute(QStringLiteral("UPDATE LibroGuardia SET NumeroQso = 2 WHERE NumeroQso = 1"));
    tecla(Qt::Key_F3);
    EXPECT_EQ(avisos.avisos.size(), 2u);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 1));
    // The QSO of another station under that number is still there, untouched.
    EXPECT_EQ(valor(2, "Indicativo").toString(), nets::SesionRuedas(sesion).celda(1, nets::Indicativo));

    // A line whose QSO is there shows it, and only F12 leaves.
    tecla(Qt::Key_Up);
    libro().execute(QStringLiteral("UPDATE LibroGuardia SET NumeroQso = 1 WHERE NumeroQso = 2"));
    tecla(Qt::Key_F7);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("VERLIBRO"));
    EXPECT_EQ(v->text1(4)->text(), linea("Indicativo", 0));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("VERLIBRO"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
}

TEST_F(Ruedas, ASessionOfAnotherBookIsEmptied)
{
    sesionDe(4);
    sesion.rutas.RutaLibro = datos.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("LibroDeEA1XX.Mdb"));
    abre();
    EXPECT_EQ(sesion.LineasSesion, 0);
    EXPECT_EQ(v->cursor().linea, 0);
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("1"));
}

TEST_F(Ruedas, TheStationsQsoListAndTheQslSelection)
{
    sesionDe(2);
    abre();
    const QString segunda = nets::SesionRuedas(sesion).celda(2, nets::Indicativo);
    anota(segunda);   // the station of entry 2 again
    tecla(Qt::Key_Up);
    ASSERT_EQ(linea("Indicativo", 2), segunda);
    tecla(Qt::Key_F8);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("VER QSOS"));
    EXPECT_TRUE(v->panelVerQsos()->isVisible());
    EXPECT_EQ(v->list1()->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), v->list1());
    EXPECT_FALSE(boton(FQsos::Cancelar)->isEnabled());
    tecla(Qt::Key_F12);
    EXPECT_FALSE(v->panelVerQsos()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 2));

    tecla(Qt::Key_F5);
    EXPECT_EQ(v->ultimaSeleccionQsl(), 1);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), celda("NumeroQso", 2));
}

// A band and a mode taken from the record panel's pick lists of a new QSO:
// the box and the option take the entry, the focus rests on the box, and the
// QSO can be stored at once with them (F12), its boxes open to the mouse.
TEST_F(Ruedas, APickListEntryLeavesTheQsoReadyToStore)
{
    abre();
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->text1(5)->setText(QStringLiteral("ANA"));
    qso::ControlesRegistro &c = v->controles();
    const auto elige = [&](int lista, const QString &rotulo) {
        c.verBandasModos[size_t(lista)]->click();
        QListWidget *l = c.listaBandasModos[size_t(lista)];
        ASSERT_TRUE(l->isVisible());
        const QList<QListWidgetItem *> items = l->findItems(rotulo, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        l->setCurrentItem(items.front());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items.front()).center());
        EXPECT_FALSE(l->isVisible());
    };
    elige(0, QStringLiteral("7"));
    EXPECT_EQ(v->text1(9)->text(), QStringLiteral("7"));
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(9));
    EXPECT_TRUE(boton(FQsos::Aceptar)->isEnabled());
    EXPECT_FALSE(v->text1(5)->bloqueoRaton());
    elige(1, QStringLiteral("CW"));
    EXPECT_EQ(v->text1(10)->text(), QStringLiteral("CW"));
    EXPECT_EQ(v->text1(11)->text(), QStringLiteral("599"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(10));
    EXPECT_TRUE(boton(FQsos::Aceptar)->isEnabled());
    tecla(Qt::Key_F12);
    EXPECT_EQ(valor(1, "Banda").toString(), QStringLiteral("7"));
    EXPECT_EQ(valor(1, "Modo").toString(), QStringLiteral("CW"));
    EXPECT_EQ(valor(1, "RsEnviado").toString(), QStringLiteral("599"));
}

TEST_F(Ruedas, ButtonsOfWindowsNotYetBuiltStayOffTheVoiceCallsAreOn)
{
    sesionDe(1);
    abre();
    tecla(Qt::Key_Up);
    for (FQsos::Boton b : {FQsos::Graba, FQsos::CtrlF1, FQsos::ConfigurarCq})
        EXPECT_TRUE(boton(b)->isEnabled());
    const qso::ControlesRegistro &c = v->controles();
    EXPECT_FALSE(c.mapas->isEnabled());
    // The cluster panel exists: it opens from a session line, and closes only once open.
    EXPECT_TRUE(c.clusterOn->isEnabled());
    EXPECT_FALSE(c.clusterOff->isEnabled());
    // The address label goes with the other commands of a session line.
    EXPECT_TRUE(c.direccion->isEnabled());
    EXPECT_TRUE(boton(FQsos::ModificarReg)->isEnabled());
    EXPECT_TRUE(boton(FQsos::FinClientes)->isEnabled());
}

// A spot taken while the session holds its 1000 lines: the walk down to a
// new line meets the limit and stops there, filling no stored line.
TEST_F(Ruedas, ASpotTakenAtTheSessionLimitStopsTheWalk)
{
    sesionDe(12);
    nets::SesionRuedas s(sesion);
    for (int e = 13; e <= nets::kLimiteSesion; ++e)
        s.guarda(e, s.entrada(12));
    abre();
    ASSERT_TRUE(v->limiteSesionAlcanzado());
    ASSERT_TRUE(v->ModoOperacion.isEmpty());
    const QString guardado = v->celdaActual(QStringLiteral("Indicativo"))->text();
    ASSERT_TRUE(v->controles().clusterOn->isEnabled());
    v->controles().clusterOn->click();
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("CLUSTER"));
    cluster::PanelCluster &p = v->cluster();
    p.cola().recibe(QStringLiteral("DX de EA3XX:     14019.9  K1ABC        cq"));
    p.cola().tick();
    v->listaCluster()->setCurrentRow(v->listaCluster()->count() - 1);
    avisos.borra();
    tecla(Qt::Key_F12);
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().titulo, QStringLiteral("DESBORDAMIENTO"));
    EXPECT_NE(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_FALSE(v->reanudarCluster());
    EXPECT_EQ(v->cursor().entrada, nets::kLimiteSesion);
    EXPECT_EQ(v->celdaActual(QStringLiteral("Indicativo"))->text(), guardado);
}

// The maps window hides the nets window: no spot is shown meanwhile, and the
// return gives the flag and the focus of the commit back in the cluster
// state only.
TEST_F(Ruedas, TheMapsKeepTheSpotsOffUntilTheWindowComesBack)
{
    std::function<void()> vuelta;
    preparaServicios = [&vuelta](nets::ServiciosFQsos &s) {
        s.abreMapas = [&vuelta](const QString &, QWidget *ventana, const geo::EntradasMapa &, std::function<void()> v) {
            ventana->hide();
            vuelta = std::move(v);
        };
    };
    abre();
    v->controles().clusterOn->click();
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("CLUSTER"));
    cluster::PanelCluster &p = v->cluster();
    ASSERT_TRUE(p.SpotsAutomaticos);
    ASSERT_TRUE(v->controles().mapas->isEnabled());
    v->listaCluster()->setFocus();
    v->controles().mapas->click();
    ASSERT_TRUE(vuelta);
    EXPECT_FALSE(p.SpotsAutomaticos);
    p.cola().recibe(QStringLiteral("DX de EA3XX:     14025.0  K1ABC        cq"));
    p.cola().tick();
    EXPECT_NE(p.IndicativoSpot, QStringLiteral("K1ABC"));
    vuelta();
    EXPECT_TRUE(p.SpotsAutomaticos);
    // The return in the cluster state gives the keyboard to the panel's commit.
    EXPECT_EQ(v->focusWidget(), boton(FQsos::Aceptar));

    // Outside the cluster state the flag stays off.
    v->controles().clusterOff->click();
    ASSERT_NE(v->ModoOperacion, QStringLiteral("CLUSTER"));
    p.SpotsAutomaticosGuardado = true;
    v->controles().mapas->click();
    vuelta();
    EXPECT_FALSE(p.SpotsAutomaticos);
    preparaServicios = nullptr;
}

TEST_F(Ruedas, TheMenuOpenerShowsTheWindowOrSaysWhyNot)
{
    QWidget menu;
    shell::PeticionModulo p{sesion, &menu, {}};
    ui::borraAvisos();
    std::unique_ptr<QWidget> w(nets::abreFQsos(p));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), QStringLiteral("FQsos"));
    w.reset();
    sesion.rutas.RutaPaises = datos.fichero(QStringLiteral("NoExiste.Mdb"));
    EXPECT_EQ(nets::abreFQsos(p), nullptr);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
}

// ---- the station card's web look-up, the same routine as the log book's

class WebRuedas : public FixturaRuedas {
protected:
    void configura(const QString &servidor)
    {
        libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servidor});
    }
    // A new line's call and Enter: the record panel open with the focus on the operator's box.
    void panelAbierto()
    {
        abre();
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), v->text1(5));
    }
    QList<QPushButton *> fuentes()
    {
        return {v->baseLocal(), v->datosVextrel(), v->callBook(), v->hamCall(), v->fichaWeb()};
    }
    bool esperaModo(const char *modo)
    {
        return QTest::qWaitFor([this, modo] { return v->ModoOperacion == QLatin1String(modo); }, 5000);
    }
};

TEST_F(WebRuedas, TheLookupRunsWithTheKeysOffAndEndsInAltaWithTheCard)
{
    pruebasweb::ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(pruebasweb::kPaginaJuan);
        s->disconnectFromHost();
    });
    configura(servicio.direccion());
    panelAbierto();
    EXPECT_EQ(v->fichaWeb()->text(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(v->fichaWeb()->isEnabled());

    v->fichaWeb()->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("FichaWeb1"));
    EXPECT_FALSE(boton(FQsos::Aceptar)->isEnabled());
    EXPECT_FALSE(boton(FQsos::VerQsos)->isEnabled());
    EXPECT_FALSE(boton(FQsos::FinClientes)->isEnabled());
    EXPECT_TRUE(boton(FQsos::Cancelar)->isEnabled());
    for (QPushButton *b : fuentes())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    tecla(Qt::Key_F12);   // the window's keys are off: nothing is stored
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("FichaWeb1"));

    ASSERT_TRUE(esperaModo("ALTA"));
    ASSERT_EQ(servicio.peticiones.size(), 1);
    EXPECT_TRUE(servicio.peticiones[0].contains("/detail/EA4ABC HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_TRUE(stations::BotonIluminado(v->fichaWeb()));
    for (FQsos::Boton b : {FQsos::Aceptar, FQsos::Cancelar, FQsos::VerQsos, FQsos::Estadistica})
        EXPECT_TRUE(boton(b)->isEnabled()) << b;
    for (QPushButton *b : fuentes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));   // back in the record box the operator was in
    EXPECT_TRUE(avisos.avisos.empty());
    // The keys work again: F12 stores the QSO.
    v->text1(5)->setText(QStringLiteral("JUAN"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("EA4ABC"));
}

// What the look-up switched off comes back with its end, page or failure:
// the maps, the voice call and its recorder as well as the statistics, the
// station's QSOs and the accept key, so the QSO goes on as before it.
TEST_F(WebRuedas, ThePageOrAFailureGivesBackTheMapsTheVoiceCallAndTheRecorder)
{
    preparaServicios = [](nets::ServiciosFQsos &s) {
        s.abreMapas = [](const QString &, QWidget *, const geo::EntradasMapa &, std::function<void()>) {};
    };
    pruebasweb::ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(pruebasweb::kPaginaJuan);
        s->disconnectFromHost();
    });
    for (const bool responde : {true, false}) {
        SCOPED_TRACE(responde ? "page" : "no service on the port");
        // A port nobody listens on: the connection fails at once.
        configura(responde ? servicio.direccion() : QStringLiteral("127.0.0.1:1"));
        panelAbierto();
        ASSERT_TRUE(v->controles().mapas->isEnabled());
        ASSERT_TRUE(boton(FQsos::Graba)->isEnabled());
        v->fichaWeb()->click();
        ASSERT_EQ(v->ModoOperacion, QStringLiteral("FichaWeb1"));
        EXPECT_FALSE(v->controles().mapas->isEnabled());
        EXPECT_FALSE(boton(FQsos::Graba)->isEnabled());
        ASSERT_TRUE(esperaModo("ALTA"));
        EXPECT_EQ(v->text2(stations::CampoOperador)->text() == QStringLiteral("JUAN PEREZ"), responde);
        EXPECT_TRUE(v->controles().mapas->isEnabled());
        for (FQsos::Boton b : {FQsos::Estadistica, FQsos::CtrlF1, FQsos::Graba, FQsos::VerQsos, FQsos::Aceptar})
            EXPECT_TRUE(boton(b)->isEnabled()) << b;
        EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
        v->close();
    }
}

TEST_F(WebRuedas, CancelWithTheMouseClosesTheLookupAndALateAnswerChangesNothing)
{
    QList<QTcpSocket *> pendientes;
    pruebasweb::ServicioWeb servicio([&pendientes](QTcpSocket *s, int) { pendientes << s; });
    configura(servicio.direccion());
    panelAbierto();
    const QString operador = v->text2(stations::CampoOperador)->text();

    v->fichaWeb()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pendientes.isEmpty(); }, 5000));
    tecla(Qt::Key_Escape);   // keys off: Esc does not reach the window
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("FichaWeb1"));
    boton(FQsos::Cancelar)->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_FALSE(v->consultaWeb().enCurso());
    EXPECT_TRUE(boton(FQsos::Aceptar)->isEnabled());
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    EXPECT_TRUE(v->datosQsos()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return servicio.cierres == 1; }, 5000));
    pendientes[0]->write(pruebasweb::kPaginaJuan);
    QTest::qWait(50);
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), operador);

    // Without a service: a message and the window as it was.
    configura(QString());
    avisos.borra();
    v->fichaWeb()->click();
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].titulo, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
}

} // namespace
