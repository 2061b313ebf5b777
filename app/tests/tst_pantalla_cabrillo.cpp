// The Cabrillo dialog on a real screen, opened as the operator opens it:
// the Cabrillo list of a contest window opened from the contest editor.
// Whole on the screen with every control inside it the first time (no
// settings stored) and the later times (settings stored), in each contest
// type and in the number-or-letters panel; a refused column keeps the focus.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"
#include "contestout/PlantillaCabrillo.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using pantalla::Estados;
using pantalla::teclaAlFoco;

QString nombreFoco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(nada)");
}

// The parameter is the contest's name.
class DialogoCabrillo : public pantalla::VentanasEnPantalla, public ::testing::WithParamInterface<const char *> {
protected:
    // The contest typed into the editor opened from the menu, receiving a
    // serial and letters, stored, and its log opened from the editor with
    // one QSO stored on its line.
    contestlog::FLogConcurso *abreLog(const QString &nombre)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(
            nombre, {{contestdefs::pRecibeNumeral, "SI"}, {contestdefs::pRecibeLetras, "SI"}});
        if (!editor)
            return nullptr;
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_F2);
        teclaAlFoco(Qt::Key_F12);
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (!log)
            return nullptr;
        aLineaNueva(*log, [] { teclaAlFoco(Qt::Key_Down); });
        log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DL1ABC"));
        teclaAlFoco(Qt::Key_Return);
        log->celdaActual(QStringLiteral("NumeralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        log->celdaActual(QStringLiteral("LiteralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("M"));
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Escape);   // off the new line
        return log;
    }
    // The Cabrillo list of `log` in Cabrillo format, its dialog shown and
    // framed for `dentro`, which closes it. False when no dialog showed.
    static bool conDialogo(contestlog::FLogConcurso &log, const std::function<void(contestout::Cabrillo &)> &dentro)
    {
        contestout::PanelesSalida *p = contestout::panelesSalida(log);
        if (!p || !p->listar->isEnabled())
            return false;
        const auto abre = [p] {
            p->formato[contestout::PanelesSalida::Cabrillo]->setChecked(true);
            p->listar->click();
            p->aceptarListas->click();
        };
        return compuesto::conModal<contestout::Cabrillo>(&log, abre, [&](contestout::Cabrillo *d) {
            pruebas::esperaVentanaQuieta(d);
            dentro(*d);
            if (d->isVisible())
                d->botonCancelar()->click();
        });
    }
    static void eligeTipo(contestout::Cabrillo &d, const QString &tipo)
    {
        const int i = d.catConcurso()->findText(tipo);
        d.catConcurso()->setCurrentIndex(i);
        d.eligeTipo(i);
    }
};

// The first opening of a contest whose definition receives a serial and
// letters (the number-or-letters question first), in every contest type;
// then the openings with CABRILLO 3.0 and with OTRO stored. A WAEDC contest
// (whose Cabrillo 3.0 shows the off-time boxes) and another one.
TEST_P(DialogoCabrillo, EnteroEnPantallaEnCadaApertura)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QLatin1String(GetParam()));
    ASSERT_NE(log, nullptr);
    Estados e;
    const QString n = QStringLiteral("Cabrillo-") + QString::fromLatin1(GetParam()).section(QLatin1Char(' '), 0, 0);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        EXPECT_EQ(d.catConcurso()->currentText(), QStringLiteral("OTRO"));
        EXPECT_TRUE(d.panelOpciones()->isVisible());
        e.mira(&d, n, QStringLiteral("primera-opciones"));
        d.botonAceptarOpcion()->click();
        EXPECT_TRUE(d.panelCabrillo()->isVisible());
        e.mira(&d, n, QStringLiteral("primera"));
        for (const QString &tipo : contestout::TiposConcursoCabrillo()) {
            eligeTipo(d, tipo);
            e.mira(&d, n, QStringLiteral("primera-") + tipo);
        }
        eligeTipo(d, QStringLiteral("CABRILLO 3.0"));
        d.botonAceptar()->click();
        EXPECT_FALSE(d.isVisible()) << "el diálogo no acepta CABRILLO 3.0";
    }));
    pruebas::esperaVentanaQuieta(log);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        EXPECT_EQ(d.catConcurso()->currentText(), QStringLiteral("CABRILLO 3.0"));
        e.mira(&d, n, QStringLiteral("guardado-3.0"));
        eligeTipo(d, QStringLiteral("OTRO"));
        d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        d.botonAceptar()->click();
        EXPECT_FALSE(d.isVisible()) << "el diálogo no acepta OTRO";
    }));
    pruebas::esperaVentanaQuieta(log);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        EXPECT_EQ(d.catConcurso()->currentText(), QStringLiteral("OTRO"));
        e.mira(&d, n, QStringLiteral("guardado-OTRO"));
    }));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// A received RST typed over the worked call's columns: the accept shows one
// message naming that box, the focus is on it and the dialog stays whole;
// a column after the call is accepted.
TEST_P(DialogoCabrillo, ColumnaSolapadaRechazadaConElFocoEnSuCaja)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QLatin1String(GetParam()));
    ASSERT_NE(log, nullptr);
    Estados e;
    const QString n = QStringLiteral("Cabrillo-") + QString::fromLatin1(GetParam()).section(QLatin1Char(' '), 0, 0);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        d.botonAceptarOpcion()->click();   // letters, no serial
        eligeTipo(d, QStringLiteral("OTRO"));
        d.otroCategoria()->setFocus();
        QTest::keyClicks(d.otroCategoria(), QStringLiteral("single-op"));
        ui::CampoTexto *suRst = d.columnaRecibida(contestout::Rst);
        ASSERT_EQ(d.columnaRecibida(contestout::Llamada)->text(), QStringLiteral("49"));
        suRst->setFocus();
        suRst->selectAll();
        QTest::keyClicks(suRst, QStringLiteral("55"));
        ui::borraAvisos();
        d.botonAceptar()->click();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados().back().texto,
                  QStringLiteral("La posición de Su RST (columnas 55 a 58) se solapa en la línea del QSO con la "
                                 "posición de Su Indicativo (columnas 49 a 62)."));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), suRst);
        e.mira(&d, n, QStringLiteral("solape"));
        suRst->selectAll();
        QTest::keyClicks(suRst, QStringLiteral("63"));
        ui::borraAvisos();
        d.botonAceptar()->click();
        EXPECT_TRUE(ui::avisosMostrados().empty());
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// Enter in each box of the dialog, in each contest type that shows it:
// what was typed stays, nothing else changes (no automatic layout, no
// panel swapped, the dialog open) and the focus goes on to the next box
// shown. Then the own call typed at column 70 and the other columns after
// it, each confirmed with Enter: the file is written with those columns.
TEST_P(DialogoCabrillo, EnterEnCadaCajaPasaALaSiguienteYLaColumnaTecleadaQueda)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QLatin1String(GetParam()));
    ASSERT_NE(log, nullptr);
    const QString fichero = QDir(datos.ruta()).filePath(QStringLiteral("EA4ZZZ.LOG"));
    QFile::remove(fichero);
    QStringList faltas;
    std::vector<int> columnas;   // where each element of the line was typed: sent, then received
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        d.botonAceptarOpcion()->click();   // letters, no serial
        // The boxes in the order the dialog shows them.
        QList<ui::CampoTexto *> cajas{d.otroCategoria()};
        for (int p = 1; p <= 3; ++p)
            cajas << d.offTime(false, p) << d.offTime(true, p);
        for (int e = 0; e < contestout::kElementos; ++e)
            cajas << d.columnaEnviada(contestout::Elemento(e));
        for (int e = 0; e < contestout::kElementos; ++e)
            cajas << d.columnaRecibida(contestout::Elemento(e));
        const auto usable = [](QWidget *c) { return c->isVisible() && c->isEnabled(); };
        for (const char *tipo : {"CABRILLO 3.0", "OTRO"}) {
            eligeTipo(d, QLatin1String(tipo));
            for (int i = 0; i < int(cajas.size()); ++i) {
                ui::CampoTexto *caja = cajas[i];
                if (!usable(caja))
                    continue;
                const QString nombre = QLatin1String(tipo) + QLatin1Char(' ') + caja->objectName();
                QStringList antes;
                for (ui::CampoTexto *c : cajas)
                    antes << c->text();
                const QString tecleado = i == 0 ? QStringLiteral("SINGLE-OP")
                                         : i <= 6 ? QStringLiteral("2026-12-16 1200")
                                                  : QStringLiteral("70");
                caja->setFocus();
                caja->selectAll();
                QTest::keyClicks(caja, tecleado);
                pantalla::teclaReal(QStringLiteral("Return"));
                if (!d.isVisible()) {
                    faltas << nombre + QStringLiteral(": Enter cierra el diálogo");
                    return;
                }
                if (caja->text() != tecleado)
                    faltas << QStringLiteral("%1: Enter deja «%2», no «%3»").arg(nombre, caja->text(), tecleado);
                for (int j = 0; j < int(cajas.size()); ++j)
                    if (j != i && cajas[j]->text() != antes[j])
                        faltas << QStringLiteral("%1: Enter cambia %2 de «%3» a «%4»")
                                      .arg(nombre, cajas[j]->objectName(), antes[j], cajas[j]->text());
                if (!d.panelCabrillo()->isVisible())
                    faltas << nombre + QStringLiteral(": Enter cambia de panel");
                QWidget *siguiente = nullptr;
                for (int j = i + 1; j < int(cajas.size()) && !siguiente; ++j)
                    if (usable(cajas[j]))
                        siguiente = cajas[j];
                QWidget *esperado = siguiente ? siguiente : caja;
                if (QApplication::focusWidget() != esperado)
                    faltas << QStringLiteral("%1: el foco va a %2, no a %3")
                                  .arg(nombre, nombreFoco(), esperado->objectName());
                caja->setText(antes[i]);
            }
        }
        // In "OTRO": the own call at 70, each other column after the one
        // before, typed and confirmed with Enter box after box.
        d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        int columna = 70;
        ui::CampoTexto *caja = d.columnaEnviada(contestout::Llamada);
        caja->setFocus();
        for (bool recibida : {false, true})
            for (int e = 0; e < contestout::kElementos; ++e) {
                ui::CampoTexto *c = recibida ? d.columnaRecibida(contestout::Elemento(e))
                                             : d.columnaEnviada(contestout::Elemento(e));
                if (!usable(c))
                    continue;
                if (QApplication::focusWidget() != c)
                    faltas << QStringLiteral("el foco en %1, no en %2").arg(nombreFoco(), c->objectName());
                c->selectAll();
                QTest::keyClicks(c, QString::number(columna));
                pantalla::teclaReal(QStringLiteral("Return"));
                columnas.push_back(e == contestout::Llamada ? columna : 0);
                columna += contestout::kAnchosElemento[size_t(e)];
            }
        EXPECT_EQ(d.columnaEnviada(contestout::Llamada)->text(), QStringLiteral("70"));
        ui::borraAvisos();
        d.botonAceptar()->click();
        EXPECT_FALSE(d.isVisible()) << avisosConTitulo().toStdString();
    }));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    // The QSO line as written: the own call from column 70, the worked call
    // at the column typed for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(fichero); }, 5000)) << avisosConTitulo().toStdString();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString qso;
    for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("QSO:")))
            qso = l;
    ASSERT_FALSE(qso.isEmpty());
    EXPECT_EQ(qso.mid(69, 6).toStdString(), "EA4ZZZ") << qso.toStdString();
    int suIndicativo = 0;
    for (size_t i = 1; i < columnas.size(); ++i)
        if (columnas[i] != 0)
            suIndicativo = columnas[i];
    ASSERT_GT(suIndicativo, 70);
    EXPECT_EQ(qso.mid(suIndicativo - 1, 6).toStdString(), "DL1ABC") << qso.toStdString();
}

// An off-time typed one character past its form (two blanks between the
// date and the time) reaches the check whole: the accept shows the time's
// message, the focus is on that start box and the dialog stays open with
// the text as typed. A WAEDC contest, whose Cabrillo 3.0 shows the off-times.
using OffTimeCabrillo = DialogoCabrillo;
TEST_F(OffTimeCabrillo, ConDosBlancosLlegaEnteroALaComprobacion)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("WAEDC-SSB"));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(conDialogo(*log, [&](contestout::Cabrillo &d) {
        d.botonAceptarOpcion()->click();
        eligeTipo(d, QStringLiteral("CABRILLO 3.0"));
        ASSERT_TRUE(d.offTime(false, 1)->isVisible());
        const QString inicio = QStringLiteral("2026-12-16  1200");
        for (auto [caja, texto] : {std::pair{d.offTime(false, 1), inicio},
                                   std::pair{d.offTime(true, 1), QStringLiteral("2026-12-16 1300")}}) {
            caja->setFocus();
            caja->selectAll();
            pantalla::escribeReal(texto);
        }
        EXPECT_EQ(d.offTime(false, 1)->text(), inicio);
        ui::borraAvisos();
        d.botonAceptar()->click();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << "el diálogo acepta el OffTime «" << d.offTime(false, 1)->text().toStdString() << "»";
        EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("Hora incorrecta. El formato debe ser hhmm"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.offTime(false, 1));
    }));
}

INSTANTIATE_TEST_SUITE_P(Concursos, DialogoCabrillo,
                         ::testing::Values("WAEDC-SSB", "CONCURSO DE PRUEBA"));

} // namespace
