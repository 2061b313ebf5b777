// The Cabrillo dialog and the output panels on a real contest window:
// loading, the tick rule and the checks of the dialog, the stored row, and
// the listings and files the panels make in the data folder.

#include "contestout/ArrastreLinea.h"
#include "contestout/Cabrillo.h"
#include "contestout/ExportaConcurso.h"
#include "contestout/Listado.h"
#include "contestout/PanelesSalida.h"

#include "contestlog/PuntuacionMotores.h"
#include "contestlog/tests/FixturaLogConcurso.h"

#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "platform/pruebas/VistaPrevia.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace contestout;
using namespace pruebaslog;

namespace {

// The tests define a contest and work either the Cabrillo dialog alone or the contest window with
// its output panels, through clicks, keys and hand-built events. They then read the outcome back
// from outside: the ResumenCabrillo row, the notices the ui layer has recorded, the files in the
// data folder, or the text of a printed report. The recorded notices outlive a single step, so a
// check of the last one means something only if the list was cleared or a new notice is certain. A
// modal dialog holds up the click that opens it, so its answer is armed beforehand with
// alAbrirCabrillo.
class SalidasConcurso : public FixturaLogConcurso {
protected:
    // The list of shown notices is global. Without this, ultimoAviso could hand a test the text of
    // the one before it.
    SalidasConcurso() { ui::borraAvisos(); }
    ~SalidasConcurso() override
    {
        // Previews are looked up among the top-level widgets by title, so one left open here could
        // be taken for the preview of a later test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<informes::VistaPreviaInforme *>(w))
                w->close();
    }

    std::unique_ptr<Cabrillo> dialogo(qint64 numero, QString &nombre)
    {
        // The dialog reports through nombre (blank after Cancel, kept after an accept), so the
        // caller's string has to outlive the dialog. numero must already be in definiciones, as it
        // is for a contest made with define.
        return std::make_unique<Cabrillo>(numero, nombre, definiciones.at(numero), sesion.rutas.RutaConcursos);
    }
    std::vector<QVariantList> filaGuardada(qint64 numero)
    {
        // The tests address these columns by position: 0 type, 1 category, 2 to 4 own call, RST
        // and number columns, 5 and 6 the other call and RST, 7 and 8 the sent ticks, 9 and 10 the
        // off-time of period 2. A column added in the middle shifts those indices. An empty result
        // means nothing is stored for the contest.
        return concursos().rows(QStringLiteral("SELECT Concurso, Categoria, MiIndicativo, MiRst, MiNumero, SuIndicativo, "
                                               "SuRst, RstEnv, NumeralEnv, OffTimeInicio2, OffTimeFinal2 "
                                               "FROM ResumenCabrillo WHERE NumeroOrden = ?"),
                                {numero});
    }
    // Answers the next modal Cabrillo dialog with `responde`.
    void alAbrirCabrillo(std::function<void(Cabrillo &)> responde)
    {
        // Must be armed before the click that opens the dialog: that click does not return until
        // the dialog closes, and the timer fires inside the dialog's own event loop.
        auto *t = new QTimer(qApp);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, qApp, [t, responde] {
            // With no modal window, or another kind of one, the cast gives null and the timer
            // tries again 10 ms later. If no Cabrillo dialog comes up, it stays armed and would
            // answer the next one that does.
            if (auto *d = qobject_cast<Cabrillo *>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, so that events handled during the answer cannot
                // trigger it a second time.
                t->stop();
                // The timer is still emitting its own signal here, so it is deleted later from the
                // event loop and not on the spot.
                t->deleteLater();
                responde(*d);
            }
        });
        t->start();
    }
    PanelesSalida *abreConPaneles(qint64 numero)
    {
        // A window that does not open gives null, which callers check with ASSERT_NE before
        // touching a panel.
        contestlog::FLogConcurso *w = abre(numero);
        if (!w)
            return nullptr;
        // The panels have to be placed on the window first; the lookup on the next line then finds
        // them.
        ColocaPanelesSalida(*w);
        return panelesSalida(*w);
    }
    QString carpeta() const { return datos.ruta(); }
    QString ultimoAviso() const
    {
        // Calling back() on an empty list is undefined, so "no notice" becomes an empty string,
        // which also makes this usable in failure messages.
        return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
    }
};

// Asks whether the widget would show if `en` were shown. Several tests never show the dialog, and
// plain isVisible would then be false for all its children.
bool visible(QWidget *w, QWidget *en) { return w->isVisibleTo(en); }

} // namespace

TEST_F(SalidasConcurso, DialogoSinFilaProponeOtroYGuardaAlAceptar)
{
    // Sending a number but receiving none makes the two sides differ, so a tick taken from the
    // wrong side would be noticed below.
    const qint64 n = define(QStringLiteral("PRUEBA"), [](Concurso &c) {
        c[pEnviaNumeral] = QStringLiteral("SI");
        c[pRecibeNumeral] = QStringLiteral("NO");
        c[pEnviaLetras] = c[pRecibeLetras] = c[pEnviaLocator] = c[pRecibeLocator] = QStringLiteral("NO");
    });
    QString nombre = QStringLiteral("PRUEBA");
    auto d = dialogo(n, nombre);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Formato Cabrillo"));
    EXPECT_EQ(d->panelCabrillo()->title(), QStringLiteral("Configurar FORMATO CABRILLO para PRUEBA"));
    EXPECT_EQ(d->catConcurso()->count(), 32);
    // With no stored row, and PRUEBA not chosen as a type, the dialog falls back to OTRO, which
    // takes its category from the free text box in place of the list.
    EXPECT_EQ(d->catConcurso()->currentText(), QStringLiteral("OTRO"));
    EXPECT_TRUE(visible(d->otroCategoria(), d.get()));
    EXPECT_FALSE(visible(d->lista("Categoria"), d.get()));
    EXPECT_TRUE(d->otroCategoria()->text().isEmpty());
    // RST both ways, the serial that the contest sends, then the automatic columns.
    EXPECT_TRUE(d->enviado(Rst)->isChecked());
    EXPECT_TRUE(d->enviado(Numero)->isChecked());
    EXPECT_FALSE(d->enviado(Letras)->isChecked());
    EXPECT_TRUE(d->recibido(Rst)->isChecked());
    EXPECT_FALSE(d->recibido(Numero)->isChecked());
    // The proposed columns run on from one element to the next: own call at 31, RST 14 further at
    // 45, number 4 further at 49, then the other call 5 further at 54 and its RST at 68. Elements
    // without a tick take up no room.
    const QStringList columnas{d->columnaEnviada(Llamada)->text(), d->columnaEnviada(Rst)->text(),
                               d->columnaEnviada(Numero)->text(), d->columnaRecibida(Llamada)->text(),
                               d->columnaRecibida(Rst)->text()};
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("31"), QStringLiteral("45"), QStringLiteral("49"),
                                     QStringLiteral("54"), QStringLiteral("68")}));
    // An element that is not ticked has its column box locked.
    EXPECT_FALSE(d->columnaEnviada(Letras)->isEnabled());

    // The free category is required for OTRO; nothing is stored meanwhile.
    d->botonAceptar()->click();
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Deberá indicar alguna categoría"));
    EXPECT_EQ(ui::avisosMostrados().back().icono, ui::Icono::Ninguno);
    EXPECT_TRUE(filaGuardada(n).empty());
    // A column outside 0 .. 200 would not fit the table.
    d->otroCategoria()->setText(QStringLiteral("SINGLE-OP LIBRE"));
    // The category is filled in by now, so the accept gets past that check and reaches this one;
    // 201 is the first value above the limit.
    d->columnaRecibida(Rst)->setText(QStringLiteral("201"));
    d->botonAceptar()->click();
    EXPECT_TRUE(ultimoAviso().contains(QStringLiteral("de 0 a 200")));
    EXPECT_TRUE(filaGuardada(n).empty());
    d->columnaRecibida(Rst)->setText(QStringLiteral("68"));
    d->botonAceptar()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // An accept leaves the name as it was; a blank name is how the dialog tells its caller of a
    // cancel.
    EXPECT_EQ(nombre, QStringLiteral("PRUEBA"));
    const auto f = filaGuardada(n);
    // Stops the test here if no row came back, since the lines below index f[0].
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].toString(), QStringLiteral("OTRO"));
    EXPECT_EQ(f[0][1].toString(), QStringLiteral("SINGLE-OP LIBRE"));
    EXPECT_EQ(f[0][2].toInt(), 31);
    EXPECT_EQ(f[0][4].toInt(), 49);
    EXPECT_EQ(f[0][6].toInt(), 68);
    EXPECT_TRUE(f[0][7].toBool());

    // Opened again: the row comes back; a second accept edits the same row.
    QString otra = QStringLiteral("PRUEBA");
    // Built afresh for the same contest, so what it shows can only come from the stored row.
    auto e = dialogo(n, otra);
    EXPECT_EQ(e->otroCategoria()->text(), QStringLiteral("SINGLE-OP LIBRE"));
    EXPECT_EQ(e->columnaEnviada(Numero)->text(), QStringLiteral("49"));
    e->botonAceptar()->click();
    // Still one row: the second accept updated the stored one and did not insert another.
    EXPECT_EQ(filaGuardada(n).size(), 1u);
}

TEST_F(SalidasConcurso, DialogoTiposCategoriasYReglaDelTic)
{
    const qint64 n = define(QStringLiteral("PRUEBA"), [](Concurso &c) {
        c[pEnviaNumeral] = QStringLiteral("SI");
        c[pRecibeNumeral] = QStringLiteral("NO");
        c[pEnviaLetras] = c[pRecibeLetras] = c[pEnviaLocator] = c[pRecibeLocator] = QStringLiteral("NO");
    });
    QString nombre = QStringLiteral("PRUEBA");
    auto d = dialogo(n, nombre);
    // A combo box does not emit activated when its index is set from code, so the handler is
    // called by hand as a user's choice would do. A type missing from the list gives index -1 and
    // leaves nothing selected.
    const auto elige = [&d](const QString &tipo) {
        const int i = d->catConcurso()->findText(tipo);
        d->catConcurso()->setCurrentIndex(i);
        d->eligeTipo(i);
    };
    elige(QStringLiteral("CABRILLO 3.0"));
    EXPECT_FALSE(visible(d->otroCategoria(), d.get()));
    EXPECT_TRUE(visible(d->lista("CatEstacion"), d.get()));
    EXPECT_EQ(d->lista("Categoria")->currentText(), QStringLiteral("SINGLE-OP"));
    EXPECT_EQ(d->lista("CatModo")->currentText(), QStringLiteral("SSB"));
    EXPECT_EQ(d->lista("CatEstacion")->currentText(), QStringLiteral("FIXED"));
    EXPECT_FALSE(visible(d->offTime(false, 1), d.get()));   // not a WAEDC contest
    // Going from 3.0 to a fixed contest type has to take away the lists that only 3.0 showed, and
    // put the mode at the one value that type allows for it.
    elige(QStringLiteral("CQ-WPX-CW"));
    EXPECT_FALSE(visible(d->lista("CatEstacion"), d.get()));
    EXPECT_EQ(d->lista("CatModo")->currentText(), QStringLiteral("No Aplicable"));
    EXPECT_EQ(d->lista("CatOverlay")->count(), 4);
    elige(QStringLiteral("CQ-WPX-SSB"));
    EXPECT_EQ(d->lista("CatModo")->currentText(), QStringLiteral("SSB"));
    // The text stands for "does not apply" and is written in other letter case than the list's "No
    // Aplicable". Going back to OTRO must not keep it as if it were a real category.
    d->otroCategoria()->setText(QStringLiteral("no aplicable"));
    elige(QStringLiteral("OTRO"));
    EXPECT_TRUE(d->otroCategoria()->text().isEmpty());

    // The tick rule, and the number-or-letters panel.
    d->columnaEnviada(Numero)->setText(QStringLiteral("49"));
    // The number was ticked, so this click takes the tick away; the column box is then both locked
    // and emptied, and no stale 49 remains behind a lock.
    d->enviado(Numero)->click();
    EXPECT_FALSE(d->columnaEnviada(Numero)->isEnabled());
    EXPECT_TRUE(d->columnaEnviada(Numero)->text().isEmpty());
    // The received side now has number and letters on top of RST, which gives the new layout below
    // two more columns to place.
    d->recibido(Numero)->click();
    d->recibido(Letras)->click();
    EXPECT_TRUE(d->columnaRecibida(Letras)->isEnabled());
    // The options panel takes the place of the main one; accepting an option swaps them back.
    d->botonConfiguracion()->click();
    EXPECT_TRUE(visible(d->panelOpciones(), d.get()));
    EXPECT_FALSE(visible(d->panelCabrillo(), d.get()));
    // Choosing the number puts back the sent tick removed above, and accepting lays out the
    // columns of both sides again.
    d->opcionNumero()->click();
    d->botonAceptarOpcion()->click();
    EXPECT_TRUE(visible(d->panelCabrillo(), d.get()));
    EXPECT_TRUE(d->enviado(Numero)->isChecked());
    // The received columns follow the sent number at 49: call at 54, RST at 68, number 4 further
    // at 72 and letters 5 further at 77.
    EXPECT_EQ(d->columnaRecibida(Numero)->text(), QStringLiteral("72"));   // sent 31 45 49, received 54 68 72 77
    EXPECT_EQ(d->columnaRecibida(Letras)->text(), QStringLiteral("77"));

    // Cancel: nothing stored and the name handed back empty.
    d->botonCancelar()->click();
    // The blank name is the only sign of the cancel that the caller's own variable carries.
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_TRUE(filaGuardada(n).empty());
}

TEST_F(SalidasConcurso, DialogoOffTimeDeWaedc)
{
    // The contest's name brings out the off-time boxes. The same type, CABRILLO 3.0, keeps them
    // hidden for PRUEBA in the test above.
    const qint64 n = define(QStringLiteral("WAEDC-CW"));
    QString nombre = QStringLiteral("WAEDC-CW");
    auto d = dialogo(n, nombre);
    const int i = d->catConcurso()->findText(QStringLiteral("CABRILLO 3.0"));
    d->catConcurso()->setCurrentIndex(i);
    d->eligeTipo(i);
    // The first argument picks the end of the period (true) or its start (false), the second the
    // period number.
    EXPECT_TRUE(visible(d->offTime(false, 1), d.get()));
    // One past the form "yyyy-mm-dd hhmm", so that a longer text reaches the check.
    EXPECT_EQ(d->offTime(false, 2)->maxLength(), 16);
    EXPECT_EQ(d->otroCategoria()->maxLength(), 64);
    // Period 2 alone is checked as well; the focus goes to the box to mend.
    d->show();
    // Qt reports a focus widget only for the active window, so the dialog has to be shown and
    // active before the focus can be checked.
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // A start without its end, in the full form of 10 + 1 + 4 = 15 characters. Period 1 stays
    // empty throughout, so a fault found here shows that the check does not stop at the first
    // period.
    d->offTime(false, 2)->setText(QStringLiteral("2008-03-01 1000"));
    d->botonAceptar()->click();
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Falta el OffTime final"));
    EXPECT_EQ(QApplication::focusWidget(), d->offTime(true, 2));
    EXPECT_TRUE(filaGuardada(n).empty());
    // With both ends of period 2 given the accept goes through, although period 1 is blank: a
    // period may be left out as a whole but not by half.
    d->offTime(true, 2)->setText(QStringLiteral("2008-03-01 1130"));
    d->botonAceptar()->click();
    const auto f = filaGuardada(n);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].toString(), QStringLiteral("CABRILLO 3.0"));
    EXPECT_EQ(f[0][9].toString(), QStringLiteral("2008-03-01 1000"));
    EXPECT_EQ(f[0][10].toString(), QStringLiteral("2008-03-01 1130"));
    // A 3.0 row loads its own lists and off-times.
    QString otra = nombre;
    // Loaded from the row just stored, with no call to eligeTipo, so the dialog itself must bring
    // out the lists and boxes of the stored type.
    auto e = dialogo(n, otra);
    EXPECT_EQ(e->catConcurso()->currentText(), QStringLiteral("CABRILLO 3.0"));
    EXPECT_EQ(e->lista("CatEstacion")->currentText(), QStringLiteral("FIXED"));
    EXPECT_EQ(e->offTime(true, 2)->text(), QStringLiteral("2008-03-01 1130"));
    EXPECT_TRUE(visible(e->offTime(true, 2), e.get()));
}

// A keyer that is sending until it is stopped.
class EmisionFalsa : public contestlog::TransmisionConcurso {
public:
    // Stays true until detiene is called or the test resets the flag; it does not run out with
    // time.
    bool enCurso() const override { return enviando; }
    void detiene() override
    {
        enviando = false;
        // Counted, so that a test can tell one stop from none or from two.
        ++detenciones;
    }
    bool enviando = false;
    int detenciones = 0;
};

// F2 and F8 pressed while something goes out only stop it, as every key
// does: no listing offered, no QSL selection; the next press runs them.
TEST_F(SalidasConcurso, ConAlgoEnElAireF2YF8SoloLoDetienen)
{
    EmisionFalsa cw;
    transmision = &cw;
    const qint64 n = define(QStringLiteral("CQ-WW"));
    qsos(n, 2);
    PanelesSalida *p = abreConPaneles(n);
    ASSERT_NE(p, nullptr);
    // While the new line is open the outputs are disabled and the two keys would have nothing to
    // run. Leaving the line, and asserting that both buttons are on, makes sure that it is the
    // transmission that holds them back below.
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(p->listar->isEnabled());
    ASSERT_TRUE(p->qsl->isEnabled());
    for (const int k : {Qt::Key_F8, Qt::Key_F2}) {
        SCOPED_TRACE(k);
        // Switched on again for each key, because the stop made by the one before has cleared it.
        cw.enviando = true;
        const int antes = cw.detenciones;
        tecla(k);
        EXPECT_EQ(cw.detenciones, antes + 1);
        EXPECT_FALSE(p->tipoDeListas->isVisible());
        // -1 means that no QSL selection has been made yet; a selection would put its count of
        // QSOs here.
        EXPECT_EQ(p->qsosQsl, -1);
    }
    // The last stop left nothing on the air, so the same key now opens the listing, and the count
    // stays at 2, one stop per key of the loop.
    tecla(Qt::Key_F8);
    EXPECT_TRUE(p->tipoDeListas->isVisible());
    EXPECT_EQ(cw.detenciones, 2);
}

// A click on the listing frame's background gives the keyboard back to the
// line, as on the window's own frames.
TEST_F(SalidasConcurso, UnClicEnElMarcoDelListadoDevuelveElFoco)
{
    const qint64 n = define(QStringLiteral("CQ-WW"));
    PanelesSalida *p = abreConPaneles(n);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(v->LineaNuevaAbierta);
    const QString indicativo = QStringLiteral("Indicativo_%1").arg(v->LineaActual);
    // Takes the focus off the line first; the check after it makes sure that the click has
    // something to bring back.
    v->boton(contestlog::FLogConcurso::Cancelar)->setFocus();
    ASSERT_NE(foco(), indicativo);
    // A point at the very corner falls on the frame itself and not on one of the controls inside
    // it.
    QTest::mouseClick(p->frameProceso, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(foco(), indicativo);
}

TEST_F(SalidasConcurso, PanelesYParesExclusivos)
{
    // Three contests, because the format and listing boxes proposed depend on the contest:
    // Cabrillo for CQ-WW, EDI for the VHF one, listing by band for CNFM.
    const qint64 cnfm = define(QStringLiteral("CNFM"));
    const qint64 iaru = define(QStringLiteral("IARU REGION 1 VHF"));
    const qint64 otro = define(QStringLiteral("CQ-WW"));
    qsos(otro, 2);
    qsos(cnfm, 1);
    PanelesSalida *p = abreConPaneles(otro);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->formato[PanelesSalida::Cabrillo]->isChecked());
    // The new line is open: no listing and no QSL until it is left.
    ASSERT_TRUE(v->LineaNuevaAbierta);
    // These stay off while a line is being entered and come on when Escape leaves it.
    for (QWidget *w : std::initializer_list<QWidget *>{p->listar, p->qsl, p->qslQso, p->qslTodos,
                                                      p->formato[PanelesSalida::Edi]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(p->listar->isEnabled());
    EXPECT_TRUE(p->qsl->isEnabled());
    EXPECT_TRUE(p->formato[PanelesSalida::Edi]->isEnabled());
    // The summary sheet is taken from a printed log, so its button stays off until one has been
    // made.
    EXPECT_FALSE(p->listarHoja->isEnabled());
    // The log-format panel first, in the place of the CW keyer's.
    EXPECT_TRUE(p->panelFormatoLog->isVisible());
    EXPECT_FALSE(v->panelManipuladorCw()->isVisible());
    EXPECT_TRUE(p->formatoLog->styleSheet().contains(QLatin1String("color: #0000ff")));   // the shown panel's key
    // Panels of two owners share the place: the window's CW keyer and the output panels. Showing
    // one has to hide the other in both directions, which the clicks below try one way and then
    // the other.
    v->botonManipuladorCw()->click();
    EXPECT_TRUE(v->panelManipuladorCw()->isVisible());
    EXPECT_FALSE(p->panelFormatoLog->isVisible());
    p->formatoLog->click();
    EXPECT_FALSE(v->panelManipuladorCw()->isVisible());
    p->imprimirQsl->click();
    EXPECT_TRUE(p->panelImprimirQsl->isVisible());
    EXPECT_FALSE(p->panelFormatoLog->isVisible());
    EXPECT_EQ(v->PanelActivo, 1);
    // Sent to the widget with the focus, as a real key would be. The call needs a widget, so
    // listar takes the key when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p->listar, Qt::Key_F8);
    EXPECT_TRUE(p->tipoDeListas->isVisible());   // F8 lists the log
    EXPECT_TRUE(p->listaPorOrden->isChecked());
    EXPECT_FALSE(p->listasPorBanda->isChecked());
    // The listing runs: no editing, no other output, no line keys.
    EXPECT_FALSE(p->formato[PanelesSalida::Edi]->isEnabled());
    EXPECT_FALSE(p->listar->isEnabled());
    EXPECT_FALSE(p->qsl->isEnabled());
    EXPECT_FALSE(v->boton(contestlog::FLogConcurso::ModificarReg)->isEnabled());
    EXPECT_FALSE(v->TeclasLineaActivas);
    EXPECT_FALSE(p->qslQso->isEnabled());
    // The by-band box is clicked twice on purpose: the first click moves the tick over from
    // listaPorOrden, the second must hand it back and not leave both off. The other two pairs are
    // checked after each click as well, so that one pair cannot disturb another.
    for (QCheckBox *c : {p->listasPorBanda, p->listasPorBanda, p->puntuacionPorBanda}) {
        c->click();
        const int marcados = int(p->listasPorBanda->isChecked()) + int(p->listaPorOrden->isChecked());
        EXPECT_EQ(marcados, 1);
        EXPECT_NE(p->puntuacionPorBanda->isChecked(), p->multPorBanda->isChecked());
        EXPECT_NE(p->qslQso->isChecked(), p->qslTodos->isChecked());
    }
    // Without this the click on the next line would not return, as the dialog it opens waits for
    // an answer.
    alAbrirCabrillo([](Cabrillo &d) { d.botonCancelar()->click(); });
    p->aceptarListas->click();   // the Cabrillo dialog, cancelled
    // A cancelled dialog ends the listing: the outputs come back and the mode returns to where the
    // next listing starts.
    EXPECT_TRUE(p->listar->isEnabled());
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("LISTAR"));
    // The QSL selection: every QSO of the contest, or the current line's (F2).
    p->qslTodos->click();
    EXPECT_TRUE(p->qslQso->isChecked());
    EXPECT_FALSE(p->qslTodos->isChecked());
    p->qslQso->click();
    EXPECT_TRUE(p->qslTodos->isChecked());
    p->qsl->click();
    // The two QSOs logged for this contest.
    EXPECT_EQ(p->qsosQsl, 2);
    p->qslQso->click();
    // The edited cell no longer equals the logged call, so the selection made by F2 cannot rest on
    // comparing the text shown.
    celda("Indicativo", v->LineaActual)->setText(celda("Indicativo", v->LineaActual)->text() + QStringLiteral("/P"));
    // Put back to "none", so that a count left over from the button cannot pass for the result of
    // F2.
    p->qsosQsl = -1;
    QApplication::setActiveWindow(v);   // back from the dialog
    tecla(Qt::Key_F2);
    EXPECT_EQ(p->qsosQsl, 1);   // found by its base call and number
    EXPECT_TRUE(v->TeclasLineaActivas);
    // After the selection the line has its keys again and the focus is on its first field, ready
    // to go on.
    EXPECT_EQ(foco(), QStringLiteral("FechaQso_%1").arg(v->LineaActual));
    cierraTodas();

    // A contest without QSOs cannot reach the outputs.
    const qint64 vacio = define(QStringLiteral("VACIO"));
    PanelesSalida *sin = abreConPaneles(vacio);
    ASSERT_NE(sin, nullptr);
    // The same Escape that turned the outputs on for CQ-WW leaves them off here, so it is the lack
    // of QSOs that decides and not the open line.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(sin->listar->isEnabled());
    EXPECT_FALSE(sin->qsl->isEnabled());
    cierraTodas();

    PanelesSalida *c = abreConPaneles(cnfm);
    ASSERT_NE(c, nullptr);
    tecla(Qt::Key_Escape);
    // The boxes for this contest are read once the listing has been started.
    c->listar->click();
    EXPECT_TRUE(c->listasPorBanda->isChecked());
    EXPECT_TRUE(c->ordenQso->isChecked());
    cierraTodas();
    // From here on this local v hides the fixture's member of the same name. The contest has no
    // QSOs, so only the format proposed on opening is checked.
    PanelesSalida *v = abreConPaneles(iaru);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->formato[PanelesSalida::Edi]->isChecked());
}

// The lower panels share one place, the output panels with the keyer's and
// the voice calls'. A locked line field dragged onto the log-format panel
// brings it forward and leaves the keys' colours and the focus alone.
TEST_F(SalidasConcurso, PanelesInferioresYArrastreAlFormato)
{
    const qint64 n = define(QStringLiteral("PRUEBA"));
    qsos(n, 2);
    PanelesSalida *p = abreConPaneles(n);
    ASSERT_NE(p, nullptr);
    tecla(Qt::Key_Escape);
    QWidget *voz = v->panelLlamadasFonia();
    QWidget *cw = v->panelManipuladorCw();
    // Lists whichever of the four panels show, in a fixed order. Comparing the result with a list
    // of one name proves both that this panel is up and that the other three are not.
    const auto mostrados = [&] {
        QStringList l;
        for (QWidget *w : std::initializer_list<QWidget *>{p->panelImprimirQsl, p->panelFormatoLog, voz, cw})
            if (w->isVisibleTo(v))
                l << w->objectName();
        return l;
    };
    v->botonLlamadasFonia()->click();
    EXPECT_EQ(mostrados(), QStringList{voz->objectName()});
    EXPECT_FALSE(p->formatoLog->styleSheet().contains(QLatin1String("color")));   // in the style's colours
    p->formatoLog->click();
    EXPECT_EQ(mostrados(), QStringList{QStringLiteral("PanelFormatoLog")});
    // The number of the panel in front: 2 for the log format, where the QSL printing panel is 1.
    EXPECT_EQ(v->PanelActivo, 2);
    v->botonManipuladorCw()->click();
    EXPECT_EQ(mostrados(), QStringList{cw->objectName()});

    // Pressed and moved, the current line's locked date starts a drag of its
    // own kind; an unlocked box (the callsign of a new line) does not.
    std::vector<QByteArray> arrastres;
    // Takes the place of starting the real drag, whose exec would hold the test in a loop of its
    // own, and keeps the data that the drag would have carried.
    p->arrastre->inicia = [&](QDrag &d) { arrastres.push_back(d.mimeData()->data(ArrastreLinea::tipo())); };
    const auto arrastra = [&](ui::CampoTexto *c) {
        // Press, move and release are sent one by one. The move is built by hand to state that the
        // left button is held down during it, and its 30 pixels are meant to be well past the
        // distance at which a press turns into a drag.
        const QPoint desde = c->rect().center();
        QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, desde);
        QMouseEvent mueve(QEvent::MouseMove, QPointF(desde + QPoint(30, 0)), c->mapToGlobal(QPointF(desde + QPoint(30, 0))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &mueve);
        QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, desde);
    };
    ui::CampoTexto *fecha = celda("FechaQso", v->LineaActual);
    ASSERT_TRUE(fecha->bloqueoRaton());
    // Gives the focus a known place, so that any change made by the drag or by the later drop is
    // noticed.
    fecha->setFocus();
    arrastra(fecha);
    ASSERT_EQ(arrastres.size(), 1u);
    // The data is the object name of the dragged box, in UTF-8; the line number in that name tells
    // which line it belongs to.
    EXPECT_EQ(arrastres[0], fecha->objectName().toUtf8());
    EXPECT_EQ(QApplication::focusWidget(), fecha);   // a locked box takes no caret

    // Dropped on the log-format panel: that panel alone, colours and focus unchanged.
    const auto suelta = [&](const QString &tipo) {
        // The same data is offered under whichever type is asked for, so a refusal can only come
        // from the type.
        QMimeData datos;
        datos.setData(tipo, arrastres[0]);
        const QPointF en = p->panelFormatoLog->rect().center();
        // Enter and drop go straight to the panel, without a real drag session. The result is true
        // only if the panel takes both.
        QDragEnterEvent entra(en.toPoint(), Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->panelFormatoLog, &entra);
        QDropEvent suelta(en, Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->panelFormatoLog, &suelta);
        return entra.isAccepted() && suelta.isAccepted();
    };
    p->panelFormatoLog->setVisible(true);   // a drop reaches the panel where it shows
    // More than one panel is forced visible, a state the buttons do not produce, so that the
    // accepted drop has others to hide and the refused one can be seen to hide nothing.
    cw->setVisible(true);
    p->panelImprimirQsl->setVisible(true);
    EXPECT_FALSE(suelta(QStringLiteral("text/plain")));
    EXPECT_TRUE(cw->isVisibleTo(v));
    EXPECT_TRUE(suelta(ArrastreLinea::tipo()));
    EXPECT_EQ(mostrados(), QStringList{QStringLiteral("PanelFormatoLog")});
    // The CW keyer's button was the last one clicked and stays blue, though its panel is now
    // hidden: the colour follows the clicks and not the drop.
    EXPECT_TRUE(v->botonManipuladorCw()->styleSheet().contains(QLatin1String("color: #0000ff")));
    EXPECT_FALSE(p->formatoLog->styleSheet().contains(QLatin1String("color")));   // in the style's colours
    EXPECT_EQ(QApplication::focusWidget(), fecha);

    int abajo = Qt::Key_Down;
    v->KeyLineaQsosConcurso(abajo);   // the new line: its callsign is free to type in
    ui::CampoTexto *indicativo = celda("Indicativo", v->LineaActual);
    ASSERT_FALSE(indicativo->bloqueoRaton());
    arrastra(indicativo);
    // The count is still the one of the date's drag, so the free box started none.
    EXPECT_EQ(arrastres.size(), 1u);
}

TEST_F(SalidasConcurso, CabrilloAdifEdiEImpresoDesdeElPanel)
{
    const qint64 n = define(QStringLiteral("PRUEBA"));
    qsos(n, 3);
    PanelesSalida *p = abreConPaneles(n);
    ASSERT_NE(p, nullptr);
    tecla(Qt::Key_Escape);   // off the new line
    const QDir dir(carpeta());

    // Cabrillo: the dialog, cancelled, writes nothing.
    alAbrirCabrillo([](Cabrillo &d) { d.botonCancelar()->click(); });
    p->listar->click();
    p->aceptarListas->click();
    EXPECT_FALSE(dir.exists(QStringLiteral("EA4ZZ.LOG")));
    // The cancel also has to free the listing, or the next click on listar would do nothing.
    EXPECT_TRUE(p->listar->isEnabled());
    // Accepted, it writes one file for the whole log.
    alAbrirCabrillo([](Cabrillo &d) {
        // OTRO asks for a category. Without one the accept would be refused, the dialog would stay
        // open and the click on aceptarListas would not return.
        d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        d.botonAceptar()->click();
    });
    // Cleared here so that the notice read below can only belong to this run.
    ui::borraAvisos();
    p->listar->click();
    p->aceptarListas->click();
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("INFORMACIÓN"));
    EXPECT_TRUE(ultimoAviso().endsWith(QStringLiteral("EA4ZZ.LOG\r\n")));
    QFile cab(dir.filePath(QStringLiteral("EA4ZZ.LOG")));
    ASSERT_TRUE(cab.open(QIODevice::ReadOnly));
    const QByteArray texto = cab.readAll();
    EXPECT_TRUE(texto.startsWith("START-OF-LOG: 2.0\r\nCONTEST: PRUEBA\r\n"));
    // The line break in the pattern ties each match to the start of a line; three matches for the
    // three QSOs logged.
    EXPECT_EQ(texto.count("\r\nQSO: 14000 PH 2026-03-01 1000 EA4ZZ"), 3);

    // ADIF: the notice panel, cancelled, then accepted.
    p->formato[PanelesSalida::Adif]->setChecked(true);
    p->listar->click();
    p->aceptarListas->click();
    // This notice is a panel of the window and not a modal dialog, so the click returns and the
    // test can go on without a timer.
    EXPECT_TRUE(p->panelAdif->isVisible());
    p->cancelarAdif->click();
    EXPECT_FALSE(p->panelAdif->isVisible());
    EXPECT_FALSE(dir.exists(QStringLiteral("EA4ZZ.adi")));
    p->listar->click();
    // Listing by band puts the band in the file name: EA4ZZ-14.adi in place of EA4ZZ.adi. All QSOs
    // are on 14, so a single file comes out.
    p->listasPorBanda->click();
    p->aceptarListas->click();
    p->aceptarAdif->click();
    EXPECT_TRUE(dir.exists(QStringLiteral("EA4ZZ-14.adi")));
    EXPECT_EQ(p->FicherosGenerados, QStringList{QStringLiteral("EA4ZZ-14.adi")});

    // EDI, one file per band.
    p->formato[PanelesSalida::Edi]->setChecked(true);
    p->listar->click();
    p->aceptarListas->click();
    EXPECT_TRUE(dir.exists(QStringLiteral("EA4ZZ-14.edi")));

    // Another window building the work tables: nothing is touched.
    {
        // While this object lives the work tables count as taken, and the listing ends in the busy
        // notice. The inner block ends its life before the printed log, which needs them free.
        GuardaListado otra;
        ui::borraAvisos();
        p->listar->click();
        p->aceptarListas->click();
        EXPECT_EQ(ultimoAviso(), MensajeListadoOcupado());
    }

    // The printed log and its summary sheet, through the report store.
    p->formato[PanelesSalida::Impresos]->setChecked(true);
    ui::borraAvisos();
    p->listar->click();
    p->aceptarListas->click();
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    EXPECT_EQ(p->TipoListado, QStringLiteral("HF"));
    EXPECT_TRUE(p->listarHoja->isEnabled());
    EXPECT_TRUE(p->tipoDeHoja->isVisible());
    // The page is filled up to a fixed length: three QSOs and 37 blank rows make the 40 of this
    // single page.
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT count(*) FROM Listados WHERE TotalPaginas = 1")).toInt(), 40);
    // Possible only now: the log has just been printed, and the sheet is drawn from it.
    p->listarHoja->click();
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    QStringList titulos;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<informes::VistaPreviaInforme *>(w) && w->isVisible())
            titulos << w->windowTitle();
    EXPECT_TRUE(titulos.contains(QStringLiteral("LOG CONCURSO"))) << titulos.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(titulos.contains(QStringLiteral("HOJA RESUMEN")));
    // Printing the sheet closes the round: its own button goes off again and listar comes back for
    // a new listing.
    EXPECT_FALSE(p->listarHoja->isEnabled());
    EXPECT_TRUE(p->listar->isEnabled());
}

// The accept checks in their order, each with its message in a plain box and
// the focus on the control to mend; nothing is stored until all pass.
TEST_F(SalidasConcurso, DialogoComprobacionesAlAceptar)
{
    // Number and RST both ways, while the row inserted below has no ticks and no columns. The
    // dialog takes the row's values over the contest's, so the checks find everything missing.
    const qint64 n = define(QStringLiteral("PRUEBA"), [](Concurso &c) {
        c[pEnviaNumeral] = c[pRecibeNumeral] = QStringLiteral("SI");
        c[pEnviaLetras] = c[pRecibeLetras] = c[pEnviaLocator] = c[pRecibeLocator] = QStringLiteral("NO");
    });
    // A stored type the list lacks leaves the type unselected.
    concursos().execute(QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria) VALUES (?, ?, ?)"),
                        {n, QStringLiteral("DESCONOCIDO"), QStringLiteral("SINGLE-OP")});
    QString nombre = QStringLiteral("PRUEBA");
    auto d = dialogo(n, nombre);
    d->show();
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Each prepara mends only what the step before was refused for, on the same dialog, so the
    // next check in order is the one that answers. Steps cannot be moved or run alone. A null
    // mensaje leaves the text unchecked and looks only at the focus.
    struct Paso {
        const char *nombre;
        std::function<void()> prepara;
        const char *mensaje;
        QWidget *foco;
    };
    const auto eligeOtro = [&d] {
        d->catConcurso()->setCurrentIndex(0);
        d->eligeTipo(0);
    };
    // The path is: no type; type and category given but nothing sent; number sent but nothing
    // received; RST received but no column for the number; "4x" refused; 49 accepted but no column
    // for the received RST; 68 given but none for the other call; 54 given but none for the own
    // call. The widget pointers are taken now and hold while d lives.
    const std::vector<Paso> pasos{
        {"sin tipo", [] {},
         " Este dato no se puede dejar en blanco. Si no consta en las Bases utilice 'No aplicable'", d->catConcurso()},
        {"sin controles enviados (la fila no marcaba ninguno)",
         [&] {
             eligeOtro();
             d->otroCategoria()->setText(QStringLiteral("LIBRE"));
         },
         "Deberá indicar algún control a pasar o recibir", d->enviado(Rst)},
        {"sin controles recibidos", [&] { d->enviado(Numero)->setChecked(true); },
         "Deberá indicar algún control a pasar o recibir", d->recibido(Rst)},
        {"columna enviada vacía", [&] { d->recibido(Rst)->setChecked(true); }, "Este Dato no se puede dejar en blanco",
         d->columnaEnviada(Numero)},
        {"columna que no es número", [&] { d->columnaEnviada(Numero)->setText(QStringLiteral("4x")); }, nullptr,
         d->columnaEnviada(Numero)},
        {"columna recibida vacía", [&] { d->columnaEnviada(Numero)->setText(QStringLiteral("49")); },
         "Este Dato no se puede dejar en blanco", d->columnaRecibida(Rst)},
        {"su indicativo sin columna", [&] { d->columnaRecibida(Rst)->setText(QStringLiteral("68")); },
         "Este Dato no se puede dejar en blanco", d->columnaRecibida(Llamada)},
        {"mi indicativo sin columna", [&] { d->columnaRecibida(Llamada)->setText(QStringLiteral("54")); },
         "Este Dato no se puede dejar en blanco", d->columnaEnviada(Llamada)},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.prepara();
        ui::borraAvisos();
        d->botonAceptar()->click();
        ASSERT_FALSE(ui::avisosMostrados().empty());
        if (p.mensaje)
            EXPECT_EQ(ultimoAviso(), QString::fromUtf8(p.mensaje));
        EXPECT_EQ(QApplication::focusWidget(), p.foco);
        // The inserted type is still there, so the refused accept wrote nothing over the row.
        EXPECT_EQ(concursos().scalar(QStringLiteral("SELECT Concurso FROM ResumenCabrillo")).toString(),
                  QStringLiteral("DESCONOCIDO"));
    }
    // A column of blanks passes the number check as 0: for a call, which
    // every line holds, that is no place on the line; a ticked element
    // there is left out of the line.
    d->columnaEnviada(Llamada)->setText(QStringLiteral("  "));
    ui::borraAvisos();
    d->botonAceptar()->click();
    // Exactly one notice: the checks stop at the first fault and do not go on to report others.
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("La posición de Mi Indicativo debe estar entre las columnas 31 y 187 de la "
                                            "línea del QSO. Cada línea lleva los dos indicativos."));
    EXPECT_EQ(QApplication::focusWidget(), d->columnaEnviada(Llamada));
    d->columnaEnviada(Llamada)->setText(QStringLiteral("31"));
    d->columnaEnviada(Numero)->setText(QStringLiteral("  "));
    ui::borraAvisos();
    d->botonAceptar()->click();
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    // The blanks were read as 0, and 0 is what goes into the row.
    EXPECT_EQ(concursos().scalar(QStringLiteral("SELECT MiNumero FROM ResumenCabrillo")).toInt(), 0);
    // The row inserted by hand was updated and no second one added.
    EXPECT_EQ(concursos().scalar(QStringLiteral("SELECT count(*) FROM ResumenCabrillo")).toInt(), 1);
}

namespace {

using pruebas::imprimeYLee;
using pruebas::vistaPrevia;

// One summary sheet of the sweep: a contest, its QSOs and the template its
// summary takes; each case prints its log with another log template.
struct CasoHoja {
    const char *nombre;
    QStringList bandas;
    const char *numeralLetras;   // the exchange beside the RST: "N", "L", "NL", "" (none)
    bool locator;                // the correspondent's locator received (distances)
    // Chooses which box of the pair is ticked before the sheet is printed: puntuacionPorBanda when
    // true, multPorBanda when false.
    bool puntuacionPorBanda;
    // Template names expected in the two previews; they are compared with the loaded reports and
    // do not choose them.
    const char *resumen, *log;
};

// banda is an index into the bands of the case, taken modulo their count: "1" means 14 in a case
// with 7 and 14, and 144 in a case with that band alone. A multiplicador of 0 is stored as NULL.
struct QsoHoja {
    const char *indicativo, *banda;
    int puntos, multiplicador;
    const char *locator;
    bool duplicado;
};

// The numbers of the printed line that begins with `rotulo`, in order.
QStringList numerosTras(const QString &texto, const QString &rotulo)
{
    // Only the first line with the label counts, wherever it is indented; with no such line the
    // list is empty, which then differs from any total row expected.
    for (const QString &l : texto.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (t.startsWith(rotulo))
            return t.mid(rotulo.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

QString trasRotulo(const QString &texto, const QString &rotulo)
{
    // The label is escaped, as it may hold characters special to a pattern. The value has to begin
    // and end in something other than a blank, and may stand on the line after the label.
    const QRegularExpression r(QRegularExpression::escape(rotulo) + QStringLiteral("\\s+(\\S(?:.*\\S)?)"));
    const QRegularExpressionMatch m = r.match(texto);
    // Two blanks in a row mark the start of another printed column, so the value is cut there:
    // "Ana Pérez   Otro" gives "Ana Pérez", with its single blank kept. No match gives an empty
    // string.
    return m.hasMatch() ? m.captured(1).section(QStringLiteral("  "), 0, 0) : QString();
}

} // namespace

// Every summary template, printed from the contest window after its log:
// the sheet names the own call and the operator, closes its band rows with
// a total row, and claims the score the window shows under its lines and the
// Cabrillo file of the whole log claims, whatever the contest's formula
// (points times multipliers, the QSO count of VOLTA-RTTY, the band weights
// of the V-UHF national). The log's blank lines after its last QSO carry the
// final sum.
TEST_F(SalidasConcurso, HojaResumenConIndicativoOperadorTotalesYPuntuacion)
{
    // Real scoring engines, so that the window's totals, the reference for the file and the sheet,
    // come from each contest's own formula.
    puntuacion = &contestlog::PuntuacionMotores::crea;
    sesion.estacion.OperadorEstacionBase = QStringLiteral("Ana Pérez");
    // The exchange steers the HF log template: NL, N and L go with Loghf1, Loghf2 and Loghf3. On
    // VHF the locator makes the difference between LogMaf with ResumMaf and LogMaf1 with ResumHf.
    const CasoHoja casos[] = {
        {"PRUEBA HF", {QStringLiteral("7"), QStringLiteral("14")}, "NL", false, true, "ResumHf", "Loghf1"},
        {"PRUEBA HF", {QStringLiteral("7"), QStringLiteral("14")}, "N", false, false, "Resumhfm", "Loghf2"},
        {"VOLTA-RTTY", {QStringLiteral("14")}, "L", false, true, "ResumHf", "Loghf3"},
        {"PRUEBA VHF", {QStringLiteral("144")}, "N", true, true, "ResumMaf", "LogMaf"},
        {"NACIONAL DE V-U-SHF", {QStringLiteral("144"), QStringLiteral("432")}, "", true, false, "ResumMaf", "LogMaf"},
        {"PRUEBA VHF", {QStringLiteral("144")}, "", false, false, "ResumHf", "LogMaf1"},
    };
    // The third QSO repeats the first and is flagged as a duplicate, so the duplicates column of
    // the sheet has something to add up.
    const QsoHoja qsos[] = {
        {"EA1AAA", "0", 3, 1, "IN53UI", false}, {"EA2BBB", "0", 2, 0, "IN83FD", false},
        {"EA1AAA", "0", 3, 1, "IN53UI", true},  {"F5CCC", "1", 5, 2, "JN03SP", false},
        {"EA7DDD", "1", 1, 1, "IM76TR", false},
    };
    // Position k here is the offset from pPrimeraBanda in the contest's definition. The order must
    // stay as it is, with 0.136 last and not sorted by frequency.
    const QStringList bandasLibro{QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("7"),
                                  QStringLiteral("10"),  QStringLiteral("14"),  QStringLiteral("18"),
                                  QStringLiteral("21"),  QStringLiteral("24"),  QStringLiteral("28"),
                                  QStringLiteral("50"),  QStringLiteral("144"), QStringLiteral("432"),
                                  QStringLiteral("1296"), QStringLiteral("0.136")};
    QTemporaryDir tmp;
    int vez = 0;
    for (const CasoHoja &caso : casos) {
        SCOPED_TRACE(caso.resumen);
        SCOPED_TRACE(caso.nombre);
        // Contest names repeat among the cases, and the edition keeps their QSOs apart: PRUEBA HF
        // runs as 2026 and 2027, PRUEBA VHF as 2029 and 2031.
        const QString edicion = QString::number(2026 + vez);
        const qint64 n = define(QLatin1String(caso.nombre), [&](Concurso &c) {
            for (int k = 0; k < 14; ++k)
                c[pPrimeraBanda + k] = caso.bandas.contains(bandasLibro[k]) ? QStringLiteral("SI") : QStringLiteral("NO");
            const QString intercambio = QLatin1String(caso.numeralLetras);
            // N turns the number on both ways; L turns letters on only for the received side.
            c[pEnviaNumeral] = intercambio.contains(QLatin1Char('N')) ? QStringLiteral("SI") : QStringLiteral("NO");
            c[pRecibeNumeral] = c[pEnviaNumeral];
            c[pEnviaLetras] = QStringLiteral("NO");
            c[pRecibeLetras] = intercambio.contains(QLatin1Char('L')) ? QStringLiteral("SI") : QStringLiteral("NO");
            c[pEnviaLocator] = c[pRecibeLocator] = caso.locator ? QStringLiteral("SI") : QStringLiteral("NO");
            // The stored points and multipliers stay; distances are the engine's.
            c.o(Opcion::GestionManualPuntos) = !caso.locator;
            c.o(Opcion::GestionManualMult) = true;
        }, edicion);
        {
            db::Database b = libro();
            // The log is shared by all cases, so numbering goes on from the last QSO: starting
            // from 0, the first case takes 1 to 5 and the second 6 to 10.
            const qint64 ultimo = b.scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong();
            int i = 0;
            for (const QsoHoja &q : qsos) {
                ++i;
                // With i from 1 to 5 the rows get times 10:01 to 10:05, sent numbers 1 to 5,
                // received numbers 101 to 105 and letters M1 to M5, so no two rows of a case look
                // alike.
                b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, "
                                         "LiteralRecibido, QraLocatorEnviado, QraLocatorRecibido, PuntosRecibidos, "
                                         "Multiplicador, Duplicado, Concurso, Edicion, IndicativoPropio) VALUES "
                                         "(?, ?, ?, ?, ?, 'SSB', '59', '59', ?, ?, ?, 'IN80DK', ?, ?, ?, ?, ?, ?, "
                                         "'EA4ZZ')"),
                          {ultimo + i, QDateTime(QDate(2026, 3, 1), QTime(10, i)),
                           QStringLiteral("10:%1").arg(i, 2, 10, QLatin1Char('0')), QLatin1String(q.indicativo),
                           caso.bandas.at(QByteArray(q.banda).toInt() % caso.bandas.size()), i, 100 + i,
                           QStringLiteral("M%1").arg(i), QLatin1String(q.locator), q.puntos,
                           q.multiplicador ? QVariant(q.multiplicador) : QVariant(),
                           q.duplicado ? QVariant(QStringLiteral("D")) : QVariant(), QLatin1String(caso.nombre),
                           edicion});
            }
            // The rows went in without the window's help, so the counter is moved by hand;
            // otherwise the next case would give out the same numbers again.
            b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {ultimo + i});
        }
        PanelesSalida *p = abreConPaneles(n);
        ASSERT_NE(p, nullptr);
        tecla(Qt::Key_Escape);   // off the new line
        ui::borraAvisos();

        // The Cabrillo file of the whole log.
        const QString cabrillo = QDir(carpeta()).filePath(QStringLiteral("EA4ZZ.LOG"));
        // The cases write to the same file name. A file left by the case before would hide a
        // failed write and lend its score to this one.
        QFile::remove(cabrillo);
        p->formato[PanelesSalida::Cabrillo]->setChecked(true);
        alAbrirCabrillo([](Cabrillo &d) {
            d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
            // Every item of the exchange at a column of its own.
            int columna = 85;
            // Only empty boxes are filled, so proposed columns stay. The counter goes up before
            // use: the first gap gets 100, the next 115, and seven of them still fit under the
            // limit of 200.
            for (int e = 0; e < kElementos; ++e)
                for (const bool enviado : {true, false}) {
                    const auto elemento = Elemento(e);
                    ui::CampoTexto *caja = enviado ? d.columnaEnviada(elemento) : d.columnaRecibida(elemento);
                    QCheckBox *marca = enviado ? d.enviado(elemento) : d.recibido(elemento);
                    // An element without a tick box, the call, is part of every line and needs its
                    // column in any case.
                    if ((!marca || marca->isChecked()) && caja->text().isEmpty())
                        caja->setText(QString::number(columna += 15));
                }
            d.botonAceptar()->click();
            // After a refused accept the dialog would stay open and block the test for good;
            // cancelling it turns that into a plain failure with the message shown.
            if (d.isVisible()) {
                ADD_FAILURE() << "el diálogo Cabrillo no acepta: "
                              << (ui::avisosMostrados().empty() ? std::string() : ui::avisosMostrados().back().texto.toStdString());
                d.botonCancelar()->click();
            }
        });
        p->listar->click();
        // The whole log goes into one file, which is the one read below, and its claimed score
        // covers all bands.
        p->listasPorBanda->setChecked(false);
        p->aceptarListas->click();
        const QString declarada = trasRotulo(QString::fromLatin1(pruebas::leeFichero(cabrillo)),
                                             QStringLiteral("CLAIMED-SCORE:"));
        // What the window shows is the reference for the rest of the case: the file's claim, the
        // sheet's claim and the multipliers of the total row.
        const QString totalVentana = v->totalPuntos()->text();
        const QString multVentana = v->totalMul()->text();
        EXPECT_EQ(declarada, totalVentana);
        // With no multipliers, the scores could agree merely by being zero.
        EXPECT_GT(multVentana.toInt(), 0);

        // The printed log, then its summary sheet.
        ui::borraAvisos();
        p->formato[PanelesSalida::Impresos]->setChecked(true);
        p->listar->click();
        p->aceptarListas->click();
        ASSERT_TRUE(p->listarHoja->isEnabled()) << ultimoAviso().toStdString();
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
        informes::VistaPreviaInforme *log = vistaPrevia(QStringLiteral("LOG CONCURSO"));
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->motor().informe().nombre(), QLatin1String(caso.log));
        const QString textoLog = imprimeYLee(*log, tmp.filePath(QStringLiteral("log%1.pdf").arg(vez)));
        // Each blank line of a page: its number and the sum of the page's last QSO.
        const QStringList paginas = textoLog.split(QLatin1Char('\f'));
        // Rows without a call are the filler lines of the page; there must be some, or the loop
        // below would check nothing.
        const auto blancas = libro().rows(QStringLiteral("SELECT Pagina, Linea, SubTotal FROM Listados "
                                                         "WHERE Indicativo IS NULL ORDER BY rowid"));
        EXPECT_FALSE(blancas.empty());
        for (const QVariantList &f : blancas) {
            const int pagina = f[0].toInt(), linea = f[1].toInt();
            // The last row with a call on that page, whose running sum the filler lines have to
            // repeat.
            const QString suma = libro()
                                     .scalar(QStringLiteral("SELECT SubTotal FROM Listados WHERE Indicativo IS NOT "
                                                            "NULL AND Pagina = ? ORDER BY rowid DESC LIMIT 1"),
                                             {pagina})
                                     .toString();
            EXPECT_EQ(f[2].toString(), suma) << "página " << pagina << ", línea " << linea;
            // Pages are numbered from 1 and the list from 0; the assertion guards the indexing
            // that follows.
            ASSERT_LT(pagina - 1, paginas.size());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s*\\n").arg(linea).arg(suma))
                            .match(paginas[pagina - 1])
                            .hasMatch())
                << "página " << pagina << ", línea " << linea << " sin la suma " << suma.toStdString();
        }
        log->close();

        // Both boxes are set by hand, as setChecked does not count as a click and the pair might
        // not correct itself.
        p->puntuacionPorBanda->setChecked(caso.puntuacionPorBanda);
        p->multPorBanda->setChecked(!caso.puntuacionPorBanda);
        ui::borraAvisos();
        p->listarHoja->click();
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
        informes::VistaPreviaInforme *hoja = vistaPrevia(QStringLiteral("HOJA RESUMEN"));
        ASSERT_NE(hoja, nullptr);
        EXPECT_EQ(hoja->motor().informe().nombre(), QLatin1String(caso.resumen));
        const QString texto = imprimeYLee(*hoja, tmp.filePath(QStringLiteral("hoja%1.pdf").arg(vez)));
        EXPECT_EQ(trasRotulo(texto, QStringLiteral("Indicativo:")), QStringLiteral("EA4ZZ")) << texto.toStdString();
        EXPECT_EQ(trasRotulo(texto, QStringLiteral("Operador:")), QStringLiteral("Ana Pérez"));
        EXPECT_EQ(trasRotulo(texto, QStringLiteral("Puntuación declarada:")), totalVentana);

        // The total row: the band rows summed, the window's multipliers.
        const auto suma1 = [this](const char *campo) {
            // A column name cannot be bound as a parameter, so it is put into the text of the
            // query; only the fixed names below are passed. The result is text, ready to compare
            // with what was printed.
            return libro().scalar(QStringLiteral("SELECT sum(%1) FROM Resumen").arg(QLatin1String(campo))).toString();
        };
        // The order follows the template: QSOs and duplicates first, then multipliers before
        // points on Resumhfm and points before multipliers on the others.
        QStringList total{suma1("NumeroQsos"), suma1("Duplicados")};
        if (QLatin1String(caso.resumen) == QLatin1String("Resumhfm"))
            total << multVentana << suma1("Puntos");
        else
            total << suma1("Puntos") << multVentana;
        // This template has one more column, the distance, whose total is the greatest of the
        // bands and not their sum.
        if (QLatin1String(caso.resumen) == QLatin1String("ResumMaf"))
            total << libro().scalar(QStringLiteral("SELECT max(MaximaDistancia) FROM Resumen")).toString();
        // The whole list is compared, so a missing, extra or swapped number fails as well as a
        // wrong one.
        EXPECT_EQ(numerosTras(texto, QStringLiteral("TOTAL")), total) << texto.toStdString();
        // Sheet and window are closed before the next case, whose previews carry the same titles
        // and are looked up by them.
        hoja->close();
        cierra();
        ++vez;
    }
}
