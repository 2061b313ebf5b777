// Rules one window keeps as the others do, on a real screen: the Cabrillo
// dialog takes no Esc and is not left as accepted by its close button, the
// countries editor's query pattern is the log book's, and a contest window's
// word pick takes the band from the rig as the log book and nets windows do.

#include "app/tests/ConEquipo.h"
#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"
#include "digital/ControlesDigitales.h"
#include "digital/TransmisionDigital.h"
#include "geo/FPaises.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/SesionCat.h"
#ifndef KZ40_SIN_SIMRIG
#include "tools/simrig/SimuladorRig.h"
#endif

#include "platform/modem/AudioBucle.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/ui/CampoTexto.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>

namespace {

using pantalla::teclaAlFoco;

class ReglasEnPantalla : public pantalla::VentanasConCajas {
protected:
    // The contest `nombre` typed into the editor opened from the menu and
    // stored, its log opened from the editor; with `qso`, one QSO stored on
    // its line and the line left.
    contestlog::FLogConcurso *abreLog(const QString &nombre, bool qso = true)
    {
        editor_ = editorConConcurso<contestdefs::FConcursos>(nombre, {{contestdefs::pRecibeNumeral, "SI"}});
        if (!editor_)
            return nullptr;
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_F2);
        teclaAlFoco(Qt::Key_F12);
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor_.data());
        if (!log || !qso)
            return log;
        aLineaNueva(*log, [] { teclaAlFoco(Qt::Key_Down); });
        log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DL1ABC"));
        teclaAlFoco(Qt::Key_Return);
        log->celdaActual(QStringLiteral("NumeralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Escape);   // off the new line
        return log;
    }
    QPointer<contestdefs::FConcursos> editor_;
};

// "Formato Cabrillo" from the contest window's Cabrillo list: Esc leaves the
// dialog open with what was chosen; its close button is no accept: nothing
// stored, nothing written, no message of files written.
TEST_F(ReglasEnPantalla, CabrilloNoSeCierraConEscNiExportaAlCerrarlo)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("PRUEBA CABRILLO"));
    ASSERT_NE(log, nullptr);
    contestout::PanelesSalida *p = contestout::panelesSalida(*log);
    ASSERT_TRUE(p && p->listar->isEnabled());
    const auto resumen = [&] {
        return db::Database::open(sesion.rutas.RutaConcursos)
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo"))
            .toInt();
    };
    const int guardados = resumen();
    const auto logs = [&] {
        return QDir(datos.ruta()).entryList({QStringLiteral("*.LOG"), QStringLiteral("*.log")}, QDir::Files);
    };
    ui::borraAvisos();
    bool visto = false;
    const bool abierto = compuesto::conModal<contestout::Cabrillo>(
        log,
        [p] {
            p->formato[contestout::PanelesSalida::Cabrillo]->setChecked(true);
            p->listar->click();
            p->aceptarListas->click();
        },
        [&](contestout::Cabrillo *d) {
            pruebas::esperaVentanaQuieta(d);
            if (d->panelOpciones()->isVisible())
                pantalla::clicReal(d->botonAceptarOpcion());
            const int tipo = d->catConcurso()->findText(QStringLiteral("CABRILLO 3.0"));
            d->catConcurso()->setCurrentIndex(tipo);
            d->eligeTipo(tipo);
            pantalla::clicReal(d->catConcurso());
            pantalla::teclaReal(QStringLiteral("Escape"));   // closes the list's popup
            pantalla::teclaReal(QStringLiteral("Escape"));
            QTest::qWait(300);
            visto = d->isVisible();
            EXPECT_TRUE(visto) << "Esc cierra Formato Cabrillo";
            EXPECT_EQ(d->catConcurso()->currentText(), QStringLiteral("CABRILLO 3.0"));
            if (d->isVisible()) {
                pantalla::teclaReal(QStringLiteral("alt+F4"));
                QTest::qWait(300);
            }
            if (d->isVisible())
                d->close();
        });
    ASSERT_TRUE(abierto);
    EXPECT_TRUE(visto);
    QTest::qWait(300);
    EXPECT_EQ(resumen(), guardados);
    EXPECT_TRUE(logs().isEmpty()) << logs().join(QLatin1Char(' ')).toStdString();
    for (const QString &a : avisos())
        EXPECT_FALSE(a.contains(QStringLiteral("CABRILLO"))) << a.toStdString();
}

// The countries editor's query: a star inside a pattern is the wildcard as
// in the log book's; "E*6*" finds E6 and EA6.
TEST_F(ReglasEnPantalla, PaisesEstrellaDentroDelPatron)
{
    arranca();
    auto *w = qobject_cast<geo::FPaises *>(abreDelMenu(QStringLiteral("FPaises")));
    ASSERT_NE(w, nullptr);
    pantalla::clicReal(w->boton(geo::Panel::Paises, geo::FPaises::Consulta));
    ASSERT_EQ(w->OperacionPaises(), QStringLiteral("CONSULTAPAIS"));
    pantalla::clicReal(w->caja(geo::Panel::Paises, 0));
    pantalla::escribeReal(QStringLiteral("E*6*"));
    pantalla::clicReal(w->aceptar());
    EXPECT_EQ(w->caja(geo::Panel::Paises, 0)->text(), QStringLiteral("E6"));
    EXPECT_TRUE(w->info(geo::Panel::Paises)->text().contains(QLatin1Char('2')))
        << w->info(geo::Panel::Paises)->text().toStdString();
    pantalla::clicReal(w->boton(geo::Panel::Paises, geo::FPaises::Siguiente));
    EXPECT_EQ(w->caja(geo::Panel::Paises, 0)->text(), QStringLiteral("EA6"));
    EXPECT_EQ(pantalla::revisa(w, QStringLiteral("FPaises-E*6*")).join(QLatin1Char('\n')), QString());
}

#ifndef KZ40_SIN_SIMRIG
// A contest window that takes the rig link as it opens (an FT-1000MP MARK V
// on the rig simulator's pseudo-terminal, 14.200.000 on VFO A): a word picked from the
// modem's received text sets the band option of the rig's frequency, as in
// the log book and the nets window.
class ReglasConEquipo : public pantalla::ConEquipo<ReglasEnPantalla> {
protected:
    ReglasConEquipo()
    {
        componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    }
};

TEST_F(ReglasConEquipo, ConcursoPalabraRecibidaTomaLaBandaDelEquipo)
{
    simrig::SimuladorRig equipo(simrig::Modelo::Ft1000MarkV);
    if (!equipo.abierto())
        GTEST_SKIP() << "no pseudo-terminal";
    {
        QFile f(QDir(datos.ruta()).filePath(serie::RegistroPuertos::kFichero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("COM1=") + equipo.dispositivo() + QLatin1Char('\n')).toUtf8());
    }
    rig::ControlCat control;
    control.MarcaActual = QStringLiteral("YAESU");
    control.ModeloActual = QStringLiteral("FT-1000MP MARK V");
    control.Puerto = 1;
    rig::guardaControl(sesion.rutas.cat(), control);
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("PALABRA Y BANDA"), false);
    ASSERT_NE(log, nullptr);
    aLineaNueva(*log, [] { pantalla::teclaReal(QStringLiteral("Down")); });
    rig::PanelRig *panel = log->panelRig();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo; }, 8000)) << avisosEnLinea();
    ASSERT_EQ(motor->FormularioCat, log->objectName());
    const auto opcion = [log](const char *banda) -> QRadioButton * {
        for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
            if (log->option3D1(i)->text().remove(QLatin1Char('&')) == QLatin1String(banda))
                return log->option3D1(i);
        return nullptr;
    };
    QRadioButton *catorce = opcion("14"), *siete = opcion("7");
    ASSERT_TRUE(catorce && siete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return catorce->isChecked(); }, 5000));
    // Each poll's answer sets the band too: without polls (as while the
    // keypad is in use) only the pick can. The poll is stopped between two
    // polls, no answer on its way (the MARK V reads its status flags, then
    // its VFO records). The operator chooses 7 MHz.
    ASSERT_TRUE(QTest::qWaitFor([&] { return motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; }, 5000));
    motor->TimerPolling().stop();
    QTest::qWait(500);
    pantalla::clicReal(siete);
    ASSERT_TRUE(siete->isChecked());
    QTest::qWait(500);
    ASSERT_TRUE(siete->isChecked());

    digital::ControlesDigitales *d = log->digital();
    ASSERT_NE(d, nullptr);
    pantalla::clicReal(panel->catBoton(27));
    pantalla::clicReal(d->botonCat(digital::ControlesDigitales::kConectar));
    ASSERT_TRUE(QTest::qWaitFor([&] { return componentes.digital.ModemDigitalActivo; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->RxDigital->isVisible(); }, 3000));
    digital::RecibeCaracterDigital(*log, 0, QStringLiteral("CQ DE EA1ABC K "));
    const QString texto = d->RxDigital->toPlainText();
    QTextCursor c = d->RxDigital->textCursor();
    c.setPosition(int(texto.indexOf(QStringLiteral("EA1ABC"))) + 2);
    pantalla::clicReal(d->RxDigital->viewport(), d->RxDigital->cursorRect(c).center());
    EXPECT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("EA1ABC"));
    EXPECT_TRUE(catorce->isChecked()) << "la palabra elegida no toma la banda del equipo";
    pantalla::clicReal(d->botonCat(digital::ControlesDigitales::kConectar));
}
#endif

} // namespace
