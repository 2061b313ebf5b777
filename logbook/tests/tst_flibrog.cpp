// The log book window offscreen, on fresh copies of the shipped databases,
// with a fixed clock, recorded messages and a silent sound player.

#include "logbook/FLibroG.h"

#include "qso/Avisador.h"
#include "qso/Brujula.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/Historial.h"
#include "qso/PanelDistancia.h"
#include "qso/tests/EntornoQso.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/sound/ReproductorSilencioso.h"
#include "platform/ui/Reloj.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/tests/ServicioWebPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using logbook::FLibroG;

namespace {

using pruebasqso::SinDialogos;

// 10 May 2024, 10:20 UTC; the station's local time is two hours ahead.
const QDateTime kAhoraUtc(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC);

class LibroG : public ::testing::Test {
protected:
    LibroG() : reloj(kAhoraUtc, -2)
    {
        ui::instalaReloj(&reloj);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
        sesion.estacion.DiferenciaHoraUtc = -2;
        sesion.estacion.LongitudPropia = -3.7f * 3600;
        sesion.estacion.LatitudPropia = 40.4f * 3600;
        sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
        sesion.LatitudOrigen = sesion.estacion.LatitudPropia;
    }
    ~LibroG() override
    {
        v.reset();
        ui::instalaReloj(nullptr);
    }

    void abre()
    {
        logbook::ServiciosFLibroG s;
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        s.reproductor = &sonido;
        v = std::make_unique<FLibroG>(sesion, s);
        v->resize(1270, 890);
        v->show();
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }

    // A key as the operator presses it: to the widget with the focus.
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : v.get(), Qt::Key(k), m);
    }
    void teclea(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }

    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    void ponUltimoQso(int n) { libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n}); }
    QVariant valor(int numero, const QString &campo)
    {
        return libro().scalar(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(campo), {numero});
    }
    QString caja(int i) { return v->text1(i)->text(); }
    QPushButton *boton(FLibroG::Boton b) { return v->boton(b); }

    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    SinDialogos dialogos;
    sonido::ReproductorSilencioso sonido;
    std::unique_ptr<FLibroG> v;
};

TEST_F(LibroG, OpensWithItsPanelsAndASevenRowGridAtRest)
{
    abre();
    EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("Libro de Guardia")));
    qso::CuadriculaQsos &g = *v->controles().frameLista;
    EXPECT_EQ(g.filas(), 7);
    EXPECT_EQ(g.columnas().size(), 14u);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));
    // The resting buttons: entry, query and exit; no commit, no cancel.
    EXPECT_TRUE(boton(FLibroG::AltaReg)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::ConsultaReg)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::FinClientes)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::Cancelar)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::ModificarReg)->isEnabled());
    // Band 14 MHz and SSB, the template's last QSO settings; the first satellite.
    EXPECT_EQ(sesion.BandaActual, QStringLiteral("14"));
    EXPECT_EQ(sesion.ModoActual, QStringLiteral("SSB"));
    EXPECT_EQ(v->controles().satelite[0]->text(), QStringLiteral("AO7"));
    EXPECT_EQ(v->controles().panelEstadistica->rotulo(5)->text(), QStringLiteral("14"));
    // Box lengths from the field sizes: the callsign box takes call and designator.
    EXPECT_EQ(v->text1(4)->maxLength(), 25);
    EXPECT_EQ(v->text1(35)->maxLength(), 10);   // the Satelite field's size
}

TEST_F(LibroG, F1ProposesTheNextNumberAndTheRunningUtcTime)
{
    ponUltimoQso(41);
    abre();
    tecla(Qt::Key_F1);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(caja(0), QStringLiteral("42"));
    EXPECT_EQ(caja(2), QStringLiteral("10-05-2024"));
    EXPECT_EQ(caja(3), QStringLiteral("10:20"));
    EXPECT_EQ(caja(9), QStringLiteral("14"));
    EXPECT_EQ(caja(10), QStringLiteral("SSB"));
    EXPECT_EQ(caja(11), QStringLiteral("59"));
    EXPECT_EQ(caja(14), QStringLiteral("N"));
    EXPECT_EQ(caja(22), QStringLiteral("IN80DK"));
    EXPECT_EQ(caja(38), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(QApplication::focusWidget(), v->text1(4));
    QTimer *reloj2 = v->controles().timer2;
    EXPECT_TRUE(reloj2->isActive());
    EXPECT_EQ(reloj2->interval(), 15000);

    // The clock runs until the operator types into the time box.
    reloj.avanza(120);
    reloj2->start(1);
    QTest::qWait(30);
    EXPECT_EQ(caja(3), QStringLiteral("10:22"));
    v->text1(3)->setFocus();
    teclea(QStringLiteral("1"));
    EXPECT_FALSE(v->RelojActivo);
    EXPECT_FALSE(reloj2->isActive());
}

TEST_F(LibroG, EnterOnTheCallFillsTheCountryPanelAndTheCompass)
{
    abre();
    tecla(Qt::Key_F1);
    EXPECT_FALSE(boton(FLibroG::Aceptar)->isEnabled());  // locked until the call is left
    for (int i : {0, 5, 31})
        EXPECT_TRUE(v->text1(i)->bloqueoRaton()) << i;
    EXPECT_TRUE(v->text2(1)->bloqueoRaton());
    teclea(QStringLiteral("ea4abc"));
    EXPECT_EQ(caja(4), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);

    const qso::ControlesRegistro &c = v->controles();
    EXPECT_EQ(v->prefijo()->text(), QStringLiteral("EA"));
    EXPECT_FALSE(c.pais->text().isEmpty());
    EXPECT_FALSE(v->waz()->text().isEmpty());
    EXPECT_EQ(c.catDisplay3->text(), QStringLiteral("PAIS A"));
    EXPECT_EQ(c.kmDistancia->text(), c.distanciaPais->text());
    EXPECT_EQ(c.rumbo->text(), c.rumboPais->text());
    EXPECT_FALSE(c.rumboPais->text().isEmpty());
    EXPECT_EQ(c.brujula->value(), qso::ValorBrujula(c.rumboPais->text().toInt()));
    EXPECT_EQ(caja(33), QStringLiteral("EA"));
    EXPECT_EQ(v->text2(0)->text(), QStringLiteral("EA4ABC"));
    EXPECT_TRUE(v->frameEstaciones()->isVisible());
    EXPECT_TRUE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(38));  // Enter order: call, own call used
    // Leaving the call unlocked the boxes but for the number and the card's call.
    EXPECT_TRUE(v->text1(0)->bloqueoRaton());
    EXPECT_FALSE(v->text1(5)->bloqueoRaton());
    EXPECT_TRUE(v->text2(0)->bloqueoRaton());
    EXPECT_FALSE(v->text2(1)->bloqueoRaton());
    EXPECT_EQ(v->text1(38)->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(LibroG, F12StoresTheQsoAndMarksItsMatrixCell)
{
    ponUltimoQso(7);
    abre();
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);

    EXPECT_TRUE(avisos.avisos.empty()) << avisos.avisos.front().texto.toStdString();
    EXPECT_EQ(valor(8, QStringLiteral("Indicativo")).toString(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(valor(8, QStringLiteral("Banda")).toString(), QStringLiteral("14"));
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 8);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("QSL"));
    EXPECT_FALSE(v->controles().timer2->isActive());
    EXPECT_TRUE(boton(FLibroG::Qsl)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));
    // Band 14 MHz is band 5; SSB is phone.
    EXPECT_EQ(v->controles().panelEstadistica->celda(5, callsigns::GrupoModo::Fonia)->text(), QStringLiteral("T"));

    // The next entry proposes the following number.
    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(0), QStringLiteral("9"));
}

TEST_F(LibroG, ARefusedRecordStaysInTheEntry)
{
    abre();
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->text1(3)->setText(QStringLiteral("25:99"));
    tecla(Qt::Key_F12);
    EXPECT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt(), 0);
    EXPECT_EQ(caja(4), QStringLiteral("EA4ABC"));
}

TEST_F(LibroG, EscCancelsANewQsoAndTheNextOneCarriesNothing)
{
    abre();
    // A stored QSO with a QSL sent date and a contest is carried into the next entry.
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->text1(28)->setText(QStringLiteral("10-05-2024"));
    v->text1(16)->setText(QStringLiteral("CQ WW"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("QSL"));
    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(28), QStringLiteral("10-05-2024"));
    EXPECT_EQ(caja(16), QStringLiteral("CQ WW"));
    teclea(QStringLiteral("F5XYZ"));
    tecla(Qt::Key_Return);

    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    for (int i = 0; i < qso::VentanaRegistro::kCajasQso; ++i)
        EXPECT_TRUE(caja(i).isEmpty()) << "caja " << i;
    for (int i = 0; i < qso::VentanaRegistro::kCajasEstacion; ++i)
        EXPECT_TRUE(v->text2(i)->text().isEmpty()) << "estacion " << i;
    const qso::ControlesRegistro &c = v->controles();
    EXPECT_TRUE(v->prefijo()->text().isEmpty());
    EXPECT_TRUE(c.pais->text().isEmpty());
    EXPECT_EQ(c.kmDistancia->text(), QStringLiteral("0"));
    EXPECT_TRUE(c.rumbo->text().isEmpty());
    EXPECT_EQ(c.brujula->value(), 90);
    EXPECT_FALSE(c.timer2->isActive());
    EXPECT_FALSE(v->NavegacionActiva);
    EXPECT_FALSE(v->frameEstaciones()->isVisible());
    EXPECT_TRUE(c.frameBanda->isVisible());
    EXPECT_FALSE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::Cancelar)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));
    EXPECT_EQ(c.panelEstadistica->celda(5, callsigns::GrupoModo::Fonia)->text(), QString());

    tecla(Qt::Key_F1);
    EXPECT_TRUE(caja(28).isEmpty());
    EXPECT_TRUE(caja(16).isEmpty());
}

TEST_F(LibroG, ACommittedQueryOrModificationLeavesTheNextQsoCleanWithTheClockRunning)
{
    abre();
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->text1(3)->setFocus();
    v->text1(3)->selectAll();
    teclea(QStringLiteral("09:55"));   // typing the time stops the clock
    ASSERT_FALSE(v->RelojActivo);
    v->text1(28)->setText(QStringLiteral("10-05-2024"));
    v->text1(16)->setText(QStringLiteral("CQ WW"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("QSL"));

    // The query.
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(v->AreaFoco, QStringLiteral("CONTACTOS"));
    tecla(Qt::Key_F1);
    EXPECT_TRUE(caja(28).isEmpty());
    EXPECT_TRUE(caja(16).isEmpty());
    EXPECT_TRUE(v->controles().timer2->isActive());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(4));
    tecla(Qt::Key_Escape);

    // The modification.
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F3);
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("MODIFICAR"));
    v->FechaEnvioQslUltimoQso = QStringLiteral("10-05-2024");
    v->ConcursoUltimoQso = QStringLiteral("CQ WW");
    v->RelojActivo = false;
    tecla(Qt::Key_F12);
    ASSERT_TRUE(v->ModoOperacion.isEmpty()) << (avisos.avisos.empty() ? "" : avisos.avisos.back().texto.toStdString());
    tecla(Qt::Key_F1);
    EXPECT_TRUE(caja(28).isEmpty());
    EXPECT_TRUE(caja(16).isEmpty());
    EXPECT_TRUE(v->controles().timer2->isActive());
    EXPECT_EQ(QApplication::focusWidget(), v->text1(4));
}

TEST_F(LibroG, KeysWhoseWindowDoesNotExistYetStayOff)
{
    abre();
    const qso::ControlesRegistro &c = v->controles();
    const auto apagados = [&] {
        for (QPushButton *b : {boton(FLibroG::ModosDigitales), boton(FLibroG::CatBoton49), c.clusterOff, c.mapas})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    };
    apagados();
    // The cluster panel opens from the idle window only.
    EXPECT_TRUE(c.clusterOn->isEnabled());
    // Also with a list on show, where the record keys come on.
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(boton(FLibroG::BorrarReg)->isEnabled());
    apagados();
    EXPECT_FALSE(c.clusterOn->isEnabled());
    // The address-label queue exists: its key comes on with the list.
    EXPECT_TRUE(c.direccion->isEnabled());
    avisos.borra();
    tecla(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(avisos.avisos.empty());
}

TEST_F(LibroG, FunctionKeysActOnlyWhileTheirButtonIsEnabled)
{
    abre();
    // At rest F12 and Esc have nothing to do.
    tecla(Qt::Key_F12);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    // During a new entry F1 is disabled: it starts nothing anew.
    tecla(Qt::Key_F1);
    v->text1(4)->setText(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->text1(5)->setFocus();
    teclea(QStringLiteral("JUAN"));
    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(5), QStringLiteral("JUAN"));
    EXPECT_EQ(v->text2(1)->text(), QString());   // copied to the card only when left
    // Shift+F12 is no commit.
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    // Tab moves nothing; Up goes back along the Enter order.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
    tecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), v->text1(38));
    EXPECT_EQ(v->text2(1)->text(), QStringLiteral("JUAN"));
    tecla(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), v->text1(5));
}

TEST_F(LibroG, ColocaFocoFollowsAreaAndState)
{
    abre();
    v->CampoActual = 5;
    const struct {
        const char *area, *estado;
        QWidget *foco;
    } casos[] = {
        {"QSO", "", boton(FLibroG::AltaReg)},
        {"QSO", "ALTA", v->text1(5)},
        {"QSO", "CONSULTA", v->text1(5)},
        {"CONTACTOS", "", v->controles().frameLista->celda(QStringLiteral("NumeroQso"), 0)},
        {"CONTACTOS", "BORRAR", boton(FLibroG::Aceptar)},
        {"CLUSTER", "ALTA", boton(FLibroG::Aceptar)},
    };
    boton(FLibroG::Aceptar)->setEnabled(true);
    for (const auto &c : casos) {
        boton(FLibroG::FinClientes)->setFocus();
        v->AreaFoco = QString::fromLatin1(c.area);
        v->ModoOperacion = QString::fromLatin1(c.estado);
        v->ColocaFoco();
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.area << " " << c.estado;
    }
    // Any other combination leaves the focus where it is.
    boton(FLibroG::FinClientes)->setFocus();
    v->AreaFoco = QStringLiteral("CONTACTOS");
    v->ModoOperacion = QStringLiteral("QSL");
    v->ColocaFoco();
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::FinClientes));
}

TEST_F(LibroG, HoverTextsGoIntoTheCaption)
{
    abre();
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(boton(FLibroG::AltaReg), &entra);
    EXPECT_EQ(v->windowTitle(),
              QStringLiteral("Libro de Guardia-Pulsar para introducir un nuevo QSO en el LIBRO DE GUARDIA"));
    QApplication::sendEvent(boton(FLibroG::Aceptar), &entra);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Libro de Guardia-"));
    QMouseEvent mueve(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->text1(4), &mueve);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Libro de Guardia-Indicativo de llamada del CORRESPONSAL"));
    QApplication::sendEvent(v->text2(3), &mueve);
    EXPECT_EQ(v->windowTitle(),
              QStringLiteral("Libro de Guardia-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato"));
}

TEST_F(LibroG, TheSatelliteIsKeptAlsoWhenClosedFromTheTitleBar)
{
    const QString fichero = sesion.rutas.fichero(QStringLiteral("KzSat01"));
    abre();
    EXPECT_EQ(v->controles().satelite[0]->text(), QStringLiteral("AO7"));
    v->controles().listaSatelites->setCurrentIndex(8);
    emit v->controles().listaSatelites->activated(8);
    EXPECT_EQ(v->controles().satelite[1]->text(), QStringLiteral("432"));
    v->close();   // as the title bar's close box does: no "Salir"
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ISS\r\n"));
    f.close();

    v.reset();
    abre();
    EXPECT_EQ(v->controles().satelite[0]->text(), QStringLiteral("ISS"));
    EXPECT_EQ(v->controles().satelite[3]->text(), QStringLiteral("144"));
}

TEST_F(LibroG, SatelliteViaAndPortableSituationShapeTheNewEntry)
{
    abre();
    v->option3D4(1)->setChecked(true);   // via SAT
    v->controles().listaSatelites->setCurrentIndex(8);
    emit v->controles().listaSatelites->activated(8);
    // "Portable en" asks for the designator first; Esc gives it up, F12 keeps it.
    v->controles().option3D3[4]->setChecked(true);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("CAMBIAR BASE"));
    v->controles().textBase->setText(QStringLiteral("3"));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_TRUE(v->controles().textBase->text().isEmpty());
    v->controles().option3D3[0]->setChecked(true);
    v->controles().option3D3[4]->setChecked(true);
    tecla(Qt::Key_F12);   // a blank designator is refused with a beep
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("CAMBIAR BASE"));
    EXPECT_EQ(avisos.pitidos, 1);
    v->controles().textBase->setText(QStringLiteral("3"));
    v->controles().miLocatorPortable->setText(QStringLiteral("IN70AA"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacion.isEmpty());
    EXPECT_FALSE(v->controles().textBase->isEnabled());

    tecla(Qt::Key_F1);
    EXPECT_EQ(caja(1), QStringLiteral("/3"));
    EXPECT_EQ(caja(22), QStringLiteral("IN70AA"));
    EXPECT_EQ(caja(14), QStringLiteral("SAT"));
    EXPECT_EQ(caja(35), QStringLiteral("ISS"));
    EXPECT_EQ(caja(9), QStringLiteral("432"));
    EXPECT_EQ(caja(36), QStringLiteral("432"));
    EXPECT_EQ(caja(10), QStringLiteral("FM"));
    EXPECT_EQ(caja(37), QStringLiteral("144"));
}

TEST_F(LibroG, ATransverterChoiceIsStoredOnlyWhenItChanges)
{
    abre();
    QComboBox *de = v->controles().transverterDe;
    ASSERT_EQ(de->count(), 12);   // the band captions but 1.8 and 3.5
    EXPECT_EQ(de->itemText(0), QStringLiteral("7"));
    const auto indice = [this] {
        return libro().scalar(QStringLiteral("SELECT IndiceTransverterDe FROM Banda")).toInt();
    };
    de->setCurrentIndex(3);
    emit de->activated(3);
    EXPECT_EQ(indice(), 3);
    libro().execute(QStringLiteral("UPDATE Banda SET IndiceTransverterDe = 9"));
    emit de->activated(3);   // the same choice again writes nothing
    EXPECT_EQ(indice(), 9);
}

// ---- the history grid

struct CasoRejilla {
    int total;
    std::vector<int> teclas;
    int primeraFila;     // number shown in row 0 at the end (0: blank)
    int resaltado;       // number of the highlighted record at the end (0: none)
    int pitidos;
};

class Rejilla : public LibroG, public ::testing::WithParamInterface<CasoRejilla> {
protected:
    void llena(int total)
    {
        db::Database l = libro();
        for (int n = 1; n <= total; ++n)
            l.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {n, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC), QStringLiteral("10:00"),
                       QStringLiteral("EA%1ABC").arg(n % 10), QStringLiteral("14"), QStringLiteral("SSB")});
    }
    void lista()
    {
        qso::ContextoRegistro &c = v->contexto();
        c.consultaLibro = c.baseLibro->openDynaset(QStringLiteral("LibroGuardia"), QString(), {},
                                                   QStringLiteral("NumeroQso"));
        qso::IniciaHistorial(*v, c);
        v->AreaFoco = QStringLiteral("CONTACTOS");
        v->NavegacionActiva = true;
        v->controles().frameLista->celda(QStringLiteral("NumeroQso"), 0)->setFocus();
    }
    QString celda(int fila) { return v->controles().frameLista->celda(QStringLiteral("NumeroQso"), fila)->text(); }
    // The grid's invariants after any key.
    void compruebaInvariantes()
    {
        const qso::CuadriculaQsos &g = *v->controles().frameLista;
        const int N = g.LineasPorPagina, T = g.TotalRegistrosLista, P = g.PosicionLista, F = g.FilaActual;
        if (T == 0)
            return;
        EXPECT_EQ(v->contexto().consultaLibro.value(0).toInt(), celda(F).toInt()) << "current record is row F";
        EXPECT_EQ(celda(0).toInt(), P - F) << "row 0 shows record P - F";
        EXPECT_EQ((P - F - 1) % N, 0) << "pages start at 1, N + 1 ...";
        for (int f = 0; f < N; ++f) {
            const int numero = P - F + f;
            EXPECT_EQ(celda(f), numero <= T ? QString::number(numero) : QString()) << "row " << f;
        }
        EXPECT_EQ(QApplication::focusWidget(), g.celda(QStringLiteral("NumeroQso"), F));
    }
};

TEST_P(Rejilla, KeysPageAndMoveAsTheInvariantsSay)
{
    const CasoRejilla &caso = GetParam();
    llena(caso.total);
    abre();
    lista();
    avisos.borra();
    for (int k : caso.teclas) {
        tecla(k);
        compruebaInvariantes();
    }
    EXPECT_EQ(celda(0), caso.primeraFila ? QString::number(caso.primeraFila) : QString());
    const qso::CuadriculaQsos &g = *v->controles().frameLista;
    EXPECT_EQ(caso.resaltado ? celda(g.FilaActual).toInt() : 0, caso.resaltado);
    EXPECT_EQ(avisos.pitidos, caso.pitidos);
}

constexpr int Ini = Qt::Key_Home, Fin = Qt::Key_End, RePag = Qt::Key_PageUp, AvPag = Qt::Key_PageDown,
              Arr = Qt::Key_Up, Aba = Qt::Key_Down;

INSTANTIATE_TEST_SUITE_P(
    Listas, Rejilla,
    ::testing::Values(
        // No list: nothing moves, nothing beeps.
        CasoRejilla{0, {Ini, Fin, RePag, AvPag, Arr, Aba}, 0, 0, 0},
        // One QSO: Home and End show it; the four moves beep.
        CasoRejilla{1, {Fin, Ini, Arr, Aba, RePag, AvPag}, 1, 1, 4},
        // Seven: one page; Down to the last row, once more beeps; End and PgDn stay.
        CasoRejilla{7, {Aba, Aba, Aba, Aba, Aba, Aba, Aba}, 1, 7, 1},
        CasoRejilla{7, {Fin, AvPag, RePag}, 1, 1, 2},
        // Eight: Down past row 6 opens page 2 with record 8 alone.
        CasoRejilla{8, {Aba, Aba, Aba, Aba, Aba, Aba, Aba}, 8, 8, 0},
        CasoRejilla{8, {AvPag, Arr}, 1, 7, 0},
        CasoRejilla{8, {Fin, Aba}, 8, 8, 1},
        // Fifteen: End shows record 15 alone; Up then shows 8 to 14 with 14 lit.
        CasoRejilla{15, {Fin}, 15, 15, 0},
        CasoRejilla{15, {Fin, Aba}, 15, 15, 1},
        CasoRejilla{15, {Fin, Arr}, 8, 14, 0},
        // PgDn twice reaches page 3; a third beeps; PgUp from any row lands on the
        // previous page's last row.
        CasoRejilla{15, {AvPag, AvPag, AvPag}, 15, 15, 1},
        CasoRejilla{15, {AvPag, Aba, Aba, RePag}, 1, 7, 0},
        CasoRejilla{15, {RePag, Arr}, 1, 1, 2},
        CasoRejilla{15, {Fin, Ini}, 1, 1, 0}));

TEST_F(Rejilla, EscEmptiesTheListAndOtherKeysKeepTheFocusOnTheRow)
{
    llena(3);
    abre();
    lista();
    tecla(Qt::Key_Down);
    tecla(Qt::Key_A);   // discarded in the list
    EXPECT_EQ(QApplication::focusWidget(), v->controles().frameLista->celda(QStringLiteral("NumeroQso"), 1));
    // A query's list leaves Cancelar enabled.
    boton(FLibroG::Cancelar)->setEnabled(true);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v->controles().frameLista->TotalRegistrosLista, 0);
    EXPECT_TRUE(celda(0).isEmpty());
    EXPECT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    EXPECT_FALSE(boton(FLibroG::ModificarReg)->isEnabled());
    EXPECT_EQ(v->text1(4)->maxLength(), 25);
    EXPECT_EQ(QApplication::focusWidget(), boton(FLibroG::AltaReg));
}


// ---- the station card's sources and the web look-up

using pruebasweb::kPaginaJuan;
using pruebasweb::ServicioWeb;

class FuentesFicha : public LibroG {
protected:
    void configura(const QString &servidor)
    {
        libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servidor});
    }
    // The guide holds a card for EA4ABC; a new entry is begun for that call.
    void altaConFichaDeGuia()
    {
        db::Database guia = db::Database::open(sesion.rutas.estaciones());
        guia.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia) VALUES (?, ?, ?)"),
                     {QStringLiteral("EA4ABC"), QStringLiteral("PEPE"), QStringLiteral("TOLEDO")});
        abre();
        tecla(Qt::Key_F1);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(v->text2(1)->text(), QStringLiteral("PEPE"));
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

TEST_F(FuentesFicha, TheWebButtonFillsTheCardAndBaseLocalBringsBackTheGuideCard)
{
    ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(kPaginaJuan);
        s->disconnectFromHost();
    });
    configura(servicio.direccion());
    altaConFichaDeGuia();
    EXPECT_EQ(v->fichaWeb()->text(), QStringLiteral("127.0.0.1"));   // the configured host names the button
    EXPECT_TRUE(stations::BotonIluminado(v->baseLocal()));
    QWidget *foco = QApplication::focusWidget();

    v->fichaWeb()->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("DatosWeb1"));
    EXPECT_FALSE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_FALSE(boton(FLibroG::Estadistica)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::Cancelar)->isEnabled());
    for (QPushButton *b : fuentes())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    ASSERT_TRUE(esperaModo("ALTA"));
    ASSERT_EQ(servicio.peticiones.size(), 1);
    EXPECT_TRUE(servicio.peticiones[0].contains("/detail/EA4ABC HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(v->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN80DK"));
    EXPECT_TRUE(stations::BotonIluminado(v->fichaWeb()));
    EXPECT_FALSE(stations::BotonIluminado(v->baseLocal()));
    EXPECT_TRUE(boton(FLibroG::Aceptar)->isEnabled());
    for (QPushButton *b : fuentes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), foco);   // back on the entry box the operator was in
    EXPECT_TRUE(avisos.avisos.empty());

    // The guide's card again, lit as coming from the guide.
    v->baseLocal()->click();
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));
    EXPECT_EQ(v->text2(stations::CampoProvincia)->text(), QStringLiteral("TOLEDO"));
    EXPECT_TRUE(stations::BotonIluminado(v->baseLocal()));
    EXPECT_FALSE(stations::BotonIluminado(v->fichaWeb()));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(QApplication::focusWidget(), foco);

    // No disc in the drive: the card stays as it is.
    v->hamCall()->click();
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
}

TEST_F(FuentesFicha, EscDuringTheLookupReturnsToAltaAndALateAnswerChangesNothing)
{
    QList<QTcpSocket *> pendientes;
    ServicioWeb servicio([&pendientes](QTcpSocket *s, int numero) {
        if (numero == 0) {
            pendientes << s;   // the first look-up hangs
        } else {
            s->write(kPaginaJuan);
            s->disconnectFromHost();
        }
    });
    configura(servicio.direccion());
    altaConFichaDeGuia();
    QWidget *foco = QApplication::focusWidget();

    v->fichaWeb()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pendientes.isEmpty(); }, 5000));
    ASSERT_EQ(v->ModoOperacion, QStringLiteral("DatosWeb1"));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));
    EXPECT_TRUE(stations::BotonIluminado(v->baseLocal()));
    EXPECT_TRUE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::Cancelar)->isEnabled());
    for (QPushButton *b : fuentes())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), foco);
    // The connection was closed, so the service's answer now has nowhere to go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return servicio.cierres == 1; }, 5000));
    pendientes[0]->write(kPaginaJuan);
    QTest::qWait(50);
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));

    // A new look-up can start at once and completes.
    v->fichaWeb()->click();
    ASSERT_TRUE(esperaModo("ALTA"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(servicio.peticiones.size(), 2);
    EXPECT_TRUE(avisos.avisos.empty());
}

TEST_F(FuentesFicha, WithoutAServiceOrWithoutAnAnswerTheWindowStaysAsItWas)
{
    // No service configured: a message, nothing else.
    altaConFichaDeGuia();
    EXPECT_EQ(v->fichaWeb()->text(), QStringLiteral("Web"));
    v->fichaWeb()->click();
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].texto, QStringLiteral("No hay configurado ningún servicio web de consulta de indicativos."));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    avisos.borra();

    // A service that refuses the connection: silently back to ALTA with the card shown.
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    configura(QStringLiteral("127.0.0.1:%1").arg(cerrado.serverPort()));
    cerrado.close();
    v->fichaWeb()->click();
    ASSERT_TRUE(esperaModo("ALTA"));
    EXPECT_EQ(v->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));
    EXPECT_TRUE(boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    EXPECT_TRUE(avisos.avisos.empty());

    // What the service path cannot carry never reaches the call box.
    v->text2(stations::CampoIndicativo)->setText(QStringLiteral("EA4ABC?X"));
    EXPECT_EQ(v->text2(stations::CampoIndicativo)->text(), QStringLiteral("EA4ABCX"));
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
}

TEST_F(FuentesFicha, ALookupFromTheRestingBookEndsAtRest)
{
    ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write("HTTP/1.0 200 OK\r\n\r\nEA4ABC is not in our database");
        s->disconnectFromHost();
    });
    configura(servicio.direccion());
    abre();
    v->fichaWeb()->click();
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("DatosWeb3"));
    EXPECT_FALSE(boton(FLibroG::AltaReg)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::Cancelar)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return v->ModoOperacion.isEmpty(); }, 5000));
    EXPECT_TRUE(boton(FLibroG::AltaReg)->isEnabled());
    EXPECT_TRUE(boton(FLibroG::ConsultaReg)->isEnabled());
    EXPECT_TRUE(v->fichaWeb()->isEnabled());
    EXPECT_FALSE(stations::BotonIluminado(v->fichaWeb()));   // no data for the call: no card
    EXPECT_TRUE(servicio.peticiones.value(0).contains("/detail/ HTTP/1.0"));   // the empty callsign
}

} // namespace
