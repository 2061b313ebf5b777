// A contest line entered end to end in the window offscreen: the callsign's
// Enter, the repeat panel, storing the 7th and 8th QSO numbered from the log
// book at that moment, modifying, deleting, and the keys that run nothing.

#include "contestlog/tests/FixturaLogConcurso.h"

#include "contestlog/PuntuacionMotores.h"
#include "scoring/AjustesPuntuacion.h"
#include "scoring/TotalesConcurso.h"

#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "rig/PanelRig.h"

#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

using namespace contestdefs;
using contestlog::FLogConcurso;

namespace {

// Drives the contest window with key presses and cell texts, then compares three places after a
// step: the grid, the rows in the log book database, and the messages and beeps gathered in
// `avisos`. A test defines its contest, stores any earlier QSOs and sets a scoring or keyer before
// opening the window, because the checks right after opening already depend on them. From there
// F12 carries out whatever ModoOperacionConcurso holds: ALTA stores a new line, MODIFICAR a
// changed one, and BORRAR deletes after a question. `avisos` accumulates, so tests empty it before
// a step whose messages they check.
class EntradaLog : public pruebaslog::FixturaLogConcurso {
protected:
    // The callsign typed on the open line, Enter, the serial and points
    // received, F12.
    void anota(const QString &indicativo)
    {
        // The box is looked up by column on whatever line is open, so the helper works on any row.
        // A line must be open for entry when it is called.
        ui::CampoTexto *c = v->celdaActual(QStringLiteral("Indicativo"));
        c->setFocus();
        QTest::keyClicks(c, indicativo);
        // Enter has to come before the serial and points are set: it moves the focus, and with a
        // scoring attached it writes the points itself.
        tecla(Qt::Key_Return);
        v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
        v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
        tecla(Qt::Key_F12);
    }
    QVariant valor(qint64 numero, const char *campo)
    {
        // A column name cannot be a bound parameter, so it goes into the text; the number is
        // bound. A missing row and an empty field both come back as null, so isNull() alone does
        // not tell a deleted QSO from a blank column.
        return libro().scalar(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(QLatin1String(campo)),
                              {numero});
    }
    // The log book's own counter of the last number given. A store takes this value plus one,
    // whatever number the open line was showing.
    qint64 ultimoQso() { return libro().scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong(); }
};

// Two stores in a row, with the counter moved by hand between them, show that the number is
// settled at F12 and not when the line opens.
TEST_F(EntradaLog, ElSeptimoYElOctavoQsoSeGuardanNumeradosDesdeElLibro)
{
    const qint64 n = define(QStringLiteral("GUARDAR"));
    qsos(n, 6);
    ASSERT_NE(abre(n), nullptr);
    EXPECT_EQ(v->LineaActual, 6);

    // Enter on an empty callsign only beeps.
    avisos.borra();
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_FALSE(v->boton(FLogConcurso::Aceptar)->isEnabled());

    // Typed in lower case on purpose: the box turns it to capitals while typing, before Enter has
    // run.
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("ea4abc"));
    EXPECT_EQ(linea("Indicativo", 6), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v->boton(FLogConcurso::Aceptar)->isEnabled());
    EXPECT_TRUE(v->frameEstaciones()->isVisible());
    EXPECT_FALSE(v->controles().frameBanda->isVisible());
    // A cell's object name is its column, an underscore and its line, which is how the focus is
    // checked throughout.
    EXPECT_EQ(foco(), QStringLiteral("NumeralRecibido_6"));   // the contest receives a serial
    EXPECT_EQ(v->text2(0)->text(), QStringLiteral("EA4ABC"));
    v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
    v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
    // Shift+F12 runs nothing.
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(v->TotalQsosConcurso, 6);
    tecla(Qt::Key_F12);
    // The streamed text is evaluated only when the assertion fails, that is, when the list has an
    // entry, so back() is not reached on an empty list.
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_EQ(v->TotalQsosConcurso, 7);
    EXPECT_EQ(valor(7, "Indicativo").toString(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(valor(7, "Concurso").toString(), QStringLiteral("GUARDAR"));
    EXPECT_EQ(valor(7, "Edicion").toString(), QStringLiteral("2026"));
    // The serial sent is 1 although six QSOs are already in the log: serials come from the
    // contest's own counter, not from the count of its QSOs.
    EXPECT_EQ(valor(7, "NumeralEnviado").toInt(), 1);
    EXPECT_EQ(valor(7, "NumeralRecibido").toInt(), 5);
    EXPECT_EQ(ultimoQso(), 7);
    // The new line stands alone on a fresh page, with the next serial.
    EXPECT_EQ(v->LineaActual, 0);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("8"));
    // The stored QSO kept serial 1; the new line reserved the next one.
    EXPECT_EQ(linea("NumeralEnviado", 0), QStringLiteral("0002"));
    EXPECT_EQ(numeral(n), 2);

    // The log book stores three QSOs meanwhile: the 8th takes the next number.
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 10"));
    // The open line still shows 8, but the counter now says 10, so the store must take 10 + 1 = 11
    // or it would reuse a number.
    anota(QStringLiteral("EA5XYZ"));
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_EQ(valor(11, "Indicativo").toString(), QStringLiteral("EA5XYZ"));
    EXPECT_EQ(v->TotalQsosConcurso, 8);
    EXPECT_EQ(linea("Indicativo", 0), QStringLiteral("EA5XYZ"));
    // After the store the row is shown with the number really given, 11 in place of the 8 it had,
    // and the next line previews 12.
    EXPECT_EQ(linea("NumeroQso", 0), QStringLiteral("11"));
    EXPECT_EQ(v->LineaActual, 1);
    EXPECT_EQ(linea("NumeroQso", 1), QStringLiteral("12"));
    EXPECT_EQ(linea("NumeralEnviado", 1), QStringLiteral("0003"));
}

// A refused store must leave everything as it was: same mode, same total, no row written, and the
// focus on the cell to correct.
TEST_F(EntradaLog, UnaLineaQueNoPasaLaComprobacionNoSeGuarda)
{
    const qint64 n = define(QStringLiteral("COMPRUEBA"));
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    // A second fault beside the serial received that was not filled in. With both present, the
    // title of the message tells which check runs first.
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("X"));
    tecla(Qt::Key_F12);
    ASSERT_FALSE(avisos.avisos.empty());
    // The serial received is checked first.
    EXPECT_EQ(avisos.avisos.back().titulo, QStringLiteral("VERIFICAR NUMERAL RECIBIDO"));
    EXPECT_EQ(foco(), QStringLiteral("NumeralRecibido_0"));
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(v->TotalQsosConcurso, 0);
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt(), 0);
}

TEST_F(EntradaLog, EstacionRepetidaYNuncaRepetidaDeSiMisma)
{
    // NO makes a second contact with the same station a repeat, which is what brings up the panel.
    const qint64 n = define(QStringLiteral("REPITE"), [](Concurso &c) { c[pRepetirEstacion] = QStringLiteral("NO"); });
    qsos(n, 2);
    ASSERT_NE(abre(n), nullptr);
    avisos.borra();
    ASSERT_NE(v->panelRig(), nullptr);
    int pagina = 1;
    // The page in view is searched for, not assumed. The loop stops at 4 without testing that
    // page, hence the assertion that follows.
    while (pagina < 4 && !v->panelRig()->frameMenu(pagina)->isVisible())
        ++pagina;
    ASSERT_TRUE(v->panelRig()->frameMenu(pagina)->isVisible());
    // The stored call is EA1Q1; the /P is typed to show that the comparison works on the base call
    // and still finds the one earlier QSO.
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA1Q1/P"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_TRUE(v->panelRepeticion()->isVisible());
    EXPECT_FALSE(v->controles().panelDxcc->isVisible());
    EXPECT_TRUE(v->listaRepeticion()->isVisible());
    EXPECT_EQ(v->listaRepeticion()->count(), 1);
    // The rig panel's page in view gives way while the panel is shown.
    EXPECT_FALSE(v->panelRig()->frameMenu(pagina)->isVisible());
    EXPECT_EQ(v->cajaRepeticion(QStringLiteral("IndicativoRep"))->text(), QStringLiteral("EA1Q1"));
    EXPECT_EQ(v->cajaRepeticion(QStringLiteral("BandaRep"))->palette().color(QPalette::Base), QColor(255, 0, 0));
    // A station with a designator gets no locator from its home card.
    EXPECT_TRUE(linea("QraLocatorRecibido", 2).isEmpty());
    // Up closes the panel with the line.
    tecla(Qt::Key_Up);
    EXPECT_FALSE(v->panelRepeticion()->isVisible());
    EXPECT_TRUE(v->controles().panelDxcc->isVisible());
    EXPECT_TRUE(v->panelRig()->frameMenu(pagina)->isVisible());

    // Modifying QSO 2 (the only QSO of EA2Q2): its own row is no repeat.
    EXPECT_EQ(v->PosicionQsoActual, 2);
    tecla(Qt::Key_F3);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_EQ(foco(), QStringLiteral("HoraQso_1"));
    avisos.borra();
    // The focus is moved by hand because F3 put it on the time, and the repeat check runs on the
    // callsign's Enter.
    v->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos.pitidos, 0);
    EXPECT_FALSE(v->panelRepeticion()->isVisible());
    // When modifying, Enter goes on to the report received, not to the serial as it does on the
    // new line of the first test.
    EXPECT_EQ(foco(), QStringLiteral("RsRecibido_1"));
}

// A click on the background of any of the window's frames gives the
// keyboard back to the open line's callsign, wherever it was.
TEST_F(EntradaLog, UnClicEnElFondoDeUnMarcoDevuelveElFocoALaLinea)
{
    const qint64 n = define(QStringLiteral("MARCOS"));
    ASSERT_NE(abre(n), nullptr);
    ASSERT_TRUE(v->LineaNuevaAbierta);
    // Built from the line open now, so the expected name holds whichever line the window starts
    // on.
    const QString indicativo = QStringLiteral("Indicativo_%1").arg(v->LineaActual);
    ASSERT_EQ(foco(), indicativo);
    const char *const marcos[] = {"FrameBanda", "FrameModo", "FrameQsoVia", "FrameBase", "PanelDxcc",
                                  "FrameLista", "FrameEstaciones", "FrameCluster", "FrameMenu_0", "FrameMenu_1",
                                  "FrameMenu_2", "FrameMenu_3", "FrameMenu_4"};
    for (const char *nombre : marcos) {
        // Puts the frame's name in any failure message of this pass, since the expectations are
        // the same for all of them.
        SCOPED_TRACE(nombre);
        auto *marco = v->findChild<QWidget *>(QLatin1String(nombre));
        ASSERT_NE(marco, nullptr);
        // The focus is first taken away from the callsign, and that is asserted; otherwise the
        // last check would pass even if the click did nothing.
        v->boton(FLogConcurso::Cancelar)->setFocus();
        ASSERT_NE(foco(), indicativo);
        // The point is given because QTest would otherwise click the centre of the frame; the
        // corner stands for its background.
        QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(foco(), indicativo);
    }
}

// Three rounds on the same QSO: a change cancelled with Escape, one refused by the check, and one
// stored.
TEST_F(EntradaLog, ModificarCancelarYGuardarUnCambio)
{
    const qint64 n = define(QStringLiteral("MODIFICA"));
    qsos(n, 2);
    ASSERT_NE(abre(n), nullptr);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F3);
    ASSERT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_TRUE(celda("FechaQso", 1)->bloqueoRaton());   // date, band and mode stay locked
    EXPECT_FALSE(celda("HoraQso", 1)->bloqueoRaton());
    v->celdaActual(QStringLiteral("HoraQso"))->setText(QStringLiteral("11:11"));
    // Escape ends the modification and puts the old time back in the grid; the database still
    // holds 10:00 because nothing is written before F12.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    EXPECT_EQ(linea("HoraQso", 1), QStringLiteral("10:00"));
    EXPECT_EQ(valor(2, "HoraQso").toString(), QStringLiteral("10:00"));

    tecla(Qt::Key_F3);
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("X"));
    tecla(Qt::Key_F12);
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("Solo se admite la letra D o nada"));
    // A refusal keeps the line open for modifying, so the correction below goes on without another
    // F3.
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_TRUE(valor(2, "Duplicado").isNull());
    avisos.borra();
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("D"));
    v->celdaActual(QStringLiteral("HoraQso"))->setText(QStringLiteral("11:11"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    EXPECT_EQ(valor(2, "Duplicado").toString(), QStringLiteral("D"));
    EXPECT_EQ(valor(2, "HoraQso").toString(), QStringLiteral("11:11"));
    EXPECT_EQ(valor(2, "Concurso").toString(), QStringLiteral("MODIFICA"));
    EXPECT_EQ(linea("Duplicado", 1), QStringLiteral("D"));
    // With no line open the focus rests on the date of the current row.
    EXPECT_EQ(foco(), QStringLiteral("FechaQso_1"));
}

TEST_F(EntradaLog, BorrarConNoLoConservaYBorrarElUnicoVaciaLaRejilla)
{
    const qint64 n = define(QStringLiteral("BORRA"));
    qsos(n, 1);
    ASSERT_NE(abre(n), nullptr);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F4);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("BORRAR"));
    EXPECT_EQ(celda("Indicativo", 0)->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The answer is queued before the key, because the question is asked and answered while F12 is
    // being handled.
    avisos.respuestas.push_back(ui::Respuesta::No);
    tecla(Qt::Key_F12);
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("De verdad quiere BORRAR este Contacto"));
    EXPECT_EQ(avisos.avisos.back().titulo, QStringLiteral("VERIFICAR BORRADO DE CONTACTO"));
    // Answering No also ends the delete mode: the red background goes back to white, and F4 is
    // needed again before a second attempt.
    EXPECT_EQ(celda("Indicativo", 0)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    EXPECT_EQ(v->TotalQsosConcurso, 1);
    EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("EA1Q1"));

    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::Si);
    tecla(Qt::Key_F12);
    EXPECT_EQ(v->TotalQsosConcurso, 0);
    // The row itself is gone, so the query yields null. The checks below cover the empty log:
    // blank grid, delete button off, count at 0.
    EXPECT_TRUE(valor(1, "Indicativo").isNull());
    EXPECT_TRUE(linea("Indicativo", 0).isEmpty());
    EXPECT_TRUE(v->controles().frameBanda->isVisible());
    EXPECT_FALSE(v->boton(FLogConcurso::BorrarReg)->isEnabled());
    EXPECT_EQ(v->numQsos()->text(), QStringLiteral(" 0 QSO"));
    // With no QSO left to move to, Down still opens a new line.
    tecla(Qt::Key_Down);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
}

TEST_F(EntradaLog, LaZonaSeUneAlRstUnaSolaVez)
{
    // With this option on, Enter on the callsign goes to the zone box before the serial.
    const qint64 n = define(QStringLiteral("ZONAS"), [](Concurso &c) { c.o(Opcion::CadaCq) = true; });
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), QStringLiteral("ZonaRecibida_0"));
    ui::CampoTexto *zona = celda("ZonaRecibida", 0);
    // The old content is selected so that the typed figures replace it instead of being added to
    // it.
    zona->selectAll();
    QTest::keyClicks(zona, QStringLiteral("5"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linea("ZonaRecibida", 0), QStringLiteral("05"));
    // The zone is padded to two figures and appended to the report: 59 and 05 give 5905.
    EXPECT_EQ(linea("RsRecibido", 0), QStringLiteral("5905"));
    EXPECT_EQ(foco(), QStringLiteral("NumeralRecibido_0"));
    // An empty RST: Enter and then leaving the zone give the same text.
    celda("RsRecibido", 0)->clear();
    zona->setFocus();
    zona->selectAll();
    QTest::keyClicks(zona, QStringLiteral("14"));
    tecla(Qt::Key_Return);
    // With nothing in the report the result is the zone alone, 14. A second pass must see that it
    // is already there, or it would become 1414.
    EXPECT_EQ(linea("RsRecibido", 0), QStringLiteral("14"));
    zona->setFocus();
    // Losing the focus runs the same joining as Enter, so one zone can go through it twice.
    celda("NumeralRecibido", 0)->setFocus();   // leaving the zone box
    EXPECT_EQ(linea("RsRecibido", 0), QStringLiteral("14"));
    // A zone of three figures beeps and stays.
    avisos.borra();
    zona->setFocus();
    zona->selectAll();
    QTest::keyClicks(zona, QStringLiteral("123"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos.pitidos, 1);
    EXPECT_EQ(foco(), QStringLiteral("ZonaRecibida_0"));
    EXPECT_EQ(linea("RsRecibido", 0), QStringLiteral("14"));
}

TEST_F(EntradaLog, UnaModificacionRechazadaNoTocaLosTextosDeMultiplicador)
{
    const qint64 n = define(QStringLiteral("MULTIS"));
    qsos(n, 1);
    // The multiplier texts are written straight into the row before the window opens, so any later
    // change to them would come from the modification.
    libro().execute(QStringLiteral("UPDATE LibroGuardia SET MultPais = 'EA', MultZona = '14' WHERE NumeroQso = 1"));
    ASSERT_NE(abre(n), nullptr);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F3);
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("X"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    // Read from the database after the refusal: the texts must not have been cleared on the way to
    // a check that then fails.
    EXPECT_EQ(valor(1, "MultPais").toString(), QStringLiteral("EA"));
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("D"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(v->ModoOperacionConcurso.isEmpty());
    EXPECT_EQ(valor(1, "Duplicado").toString(), QStringLiteral("D"));
    // The accepted change writes the D and leaves both multiplier texts as they were.
    EXPECT_EQ(valor(1, "MultPais").toString(), QStringLiteral("EA"));
    EXPECT_EQ(valor(1, "MultZona").toString(), QStringLiteral("14"));
}

TEST_F(EntradaLog, UnFalloDeLaBaseAlGuardarSeDiceYDejaLaLineaYElLibro)
{
    const qint64 n = define(QStringLiteral("FALLO"));
    qsos(n, 1);
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
    v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
    // Emptied here so that the error found below can only come from the F12 pressed under the
    // lock.
    avisos.borra();
    {
        // Another program holds the log book alone meanwhile.
        db::Database bloqueo = db::Database::open(sesion.rutas.RutaLibro, db::OpenMode::Exclusive);
        bloqueo.beginTrans();
        // Setting the counter to its own value takes the write lock without changing any data, and
        // the rollback then releases it.
        bloqueo.execute(QStringLiteral("UPDATE Control SET UltimoQso = UltimoQso"));
        tecla(Qt::Key_F12);
        bloqueo.rollback();
    }
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().icono, ui::Icono::Error);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(v->TotalQsosConcurso, 1);
    EXPECT_EQ(linea("Indicativo", 1), QStringLiteral("EA4ABC"));
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt(), 1);
    // The serial is not used up by the failed store; it is still 1, so the retry sends the same
    // one.
    EXPECT_EQ(numeral(n), 1);
    // Once the book is free again the same line is stored.
    avisos.borra();
    // Nothing is typed again: the line kept all its cells, and a plain F12 is enough to store it.
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_EQ(v->TotalQsosConcurso, 2);
}

// A scoring that counts its calls and gives fixed figures.
class PuntuacionFalsa : public contestlog::PuntuacionConcurso {
public:
    // Keeps a reference to the test's list, so the calls can still be read there after the fake
    // has been handed to the window.
    explicit PuntuacionFalsa(QStringList &llamadas) : llamadas_(llamadas) {}
    void gestionarMult(contestlog::LineaPuntuacion &l) override
    {
        // The prefix is logged with the call to show that the window had worked it out before
        // asking for the multiplier.
        llamadas_ << QStringLiteral("mult ") + l.indicativo + QLatin1Char(' ') + l.prefijo;
        l.multiplicador = QStringLiteral("1");
        // The first entry of this array is the one the window stores as MultPais.
        l.multiplicadores[0] = QStringLiteral("EA");
    }
    void gestionarPuntos(contestlog::LineaPuntuacion &l) override
    {
        llamadas_ << QStringLiteral("puntos");
        l.puntosRecibidos = QStringLiteral("3");
    }
    // Points first, multipliers second: the window shows 30 and 2 in their own boxes.
    contestlog::TotalesConcurso calculaTotalPuntos() override
    {
        llamadas_ << QStringLiteral("totales");
        return {QStringLiteral("30"), QStringLiteral("2")};
    }
    contestlog::ResultadoReescora reescoraLog(const contestlog::ProgresoReescora &) override
    {
        llamadas_ << QStringLiteral("todo");
        return {};
    }

private:
    QStringList &llamadas_;
};

TEST_F(EntradaLog, LaPuntuacionSeLlamaDondeElRegistroLaNecesita)
{
    QStringList llamadas;
    // The window gets its scoring from this function, which also checks that the settings handed
    // over belong to the contest being opened.
    puntuacion = [&llamadas](const contestlog::ContextoPuntuacion &c) {
        EXPECT_EQ(c.ajustes.nombre(), QStringLiteral("PUNTOS"));
        return std::make_unique<PuntuacionFalsa>(llamadas);
    };
    const qint64 n = define(QStringLiteral("PUNTOS"));
    ASSERT_NE(abre(n), nullptr);
    // Opening asks for the totals alone; the empty new line is not scored.
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("totales")});
    EXPECT_EQ(v->totalPuntos()->text(), QStringLiteral("30"));
    EXPECT_EQ(v->totalMul()->text(), QStringLiteral("2"));
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    // mid(1) skips the totals call made at opening, leaving what Enter caused: the multiplier,
    // then the points.
    EXPECT_EQ(llamadas.mid(1), (QStringList{QStringLiteral("mult EA4ABC EA"), QStringLiteral("puntos")}));
    EXPECT_EQ(linea("Multiplicador", 0), QStringLiteral("1"));
    EXPECT_EQ(linea("PuntosRecibidos", 0), QStringLiteral("3"));
    v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
    llamadas.clear();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    // F12 scores the line again before writing it, and asks for the totals last so that they
    // include the new QSO.
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("mult EA4ABC EA"), QStringLiteral("puntos"), QStringLiteral("totales")}));
    EXPECT_EQ(valor(1, "MultPais").toString(), QStringLiteral("EA"));
    EXPECT_EQ(valor(1, "PuntosRecibidos").toInt(), 3);
    // A modification re-scores the whole log.
    tecla(Qt::Key_Up);
    tecla(Qt::Key_F3);
    llamadas.clear();
    tecla(Qt::Key_F12);
    // Changing one QSO can alter what later ones are worth, so the log is scored as a whole and
    // the line's own two calls are not made.
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("todo"), QStringLiteral("totales")}));
}

// With the program's scoring, the totals the window shows after a store
// (kept as QSOs are stored), a modify and a delete are those of the whole
// log read again.
TEST_F(EntradaLog, LosTotalesTrasGuardarModificarYBorrarSonLosDelLog)
{
    puntuacion = &contestlog::PuntuacionMotores::crea;
    const qint64 n = define(QStringLiteral("TOTALES"), [](Concurso &c) {
        c.o(Opcion::CadaPais) = true;
        c[pRecibeLocator] = QStringLiteral("NO");
    });
    qsos(n, 4);
    ASSERT_NE(abre(n), nullptr);
    // Works out the totals from the stored rows through the scoring function and compares them
    // with the window's boxes. `paso` names the step in a failure.
    const auto comprueba = [&](const char *paso) {
        db::Database b = libro();
        const scoring::TotalesConcurso t =
            scoring::CalculaTotalPuntos(b, definiciones.at(n), scoring::AjustesPuntuacion::porDefecto());
        EXPECT_EQ(v->totalPuntos()->text(), QString::number(t.puntos)) << paso;
        EXPECT_EQ(v->totalMul()->text(), QString::number(t.multiplicadores)) << paso;
    };
    comprueba("apertura");
    // Two of the calls share a country, DL, so with a multiplier per country the running totals
    // meet both a new one and one already counted.
    for (const char *llamada : {"DL1ABC", "F5XYZ", "DL2QQ"}) {
        anota(QLatin1String(llamada));
        ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
        comprueba(llamada);
    }
    EXPECT_EQ(v->TotalQsosConcurso, 7);
    // Guards against an empty success: if both sides gave 0 everywhere, the comparisons above
    // would pass without proving anything.
    EXPECT_NE(v->totalPuntos()->text(), QStringLiteral("0"));

    tecla(Qt::Key_Up);
    tecla(Qt::Key_F3);
    v->celdaActual(QStringLiteral("Duplicado"))->setText(QStringLiteral("D"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    comprueba("modificación");

    // Deletes the QSO just marked as duplicate, which is still the current one: 7 becomes 6.
    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::Si);
    tecla(Qt::Key_F12);
    EXPECT_EQ(v->TotalQsosConcurso, 6);
    comprueba("borrado");
}

// A keyer that is sending until it is stopped.
class TransmisionFalsa : public contestlog::TransmisionConcurso {
public:
    // Stays true until detiene() is called, so a test decides exactly when something is on the
    // air.
    bool enCurso() const override { return enviando; }
    void detiene() override
    {
        enviando = false;
        ++detenciones;
    }
    bool enviando = false;
    int detenciones = 0;
};

TEST_F(EntradaLog, ConCwEnElAireLaTeclaSoloLaDetieneYNadaSeGuarda)
{
    TransmisionFalsa cw;
    transmision = &cw;
    const qint64 n = define(QStringLiteral("CW"));
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    v->celdaActual(QStringLiteral("NumeralRecibido"))->setText(QStringLiteral("5"));
    v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
    // Switched on only after the line is filled in, so that the keys before it do their normal
    // work and F12 is the one that meets the transmission.
    cw.enviando = true;
    tecla(Qt::Key_F12);
    // The key is spent on stopping: one stop counted, no QSO stored, and the line still open.
    EXPECT_EQ(cw.detenciones, 1);
    EXPECT_EQ(v->TotalQsosConcurso, 0);
    EXPECT_TRUE(v->boton(FLogConcurso::Cancelar)->isEnabled());
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    // Cancelar too first stops what goes out, and the line stays.
    cw.enviando = true;
    v->boton(FLogConcurso::Cancelar)->click();
    EXPECT_EQ(cw.detenciones, 2);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    // Keys with a modifier the table does not bind run nothing: Shift+F12,
    // Ctrl+Alt+F12; every Alt key is eaten.
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    tecla(Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
    tecla(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(v->TotalQsosConcurso, 0);
    EXPECT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    // The same key with nothing on the air now stores the line, which shows that neither the stops
    // nor the unbound keys damaged it.
    tecla(Qt::Key_F12);
    EXPECT_EQ(v->TotalQsosConcurso, 1);
    // The serial received as the grid shows it.
    EXPECT_EQ(linea("NumeralRecibido", 0), QStringLiteral("0005"));
}

// The QRP check marks the line being entered and every QSO after it until
// it is clicked again; with no line open it changes only the mark.
TEST_F(EntradaLog, ElQrpMarcaLaLineaYLosQsosSiguientes)
{
    const qint64 n = define(QStringLiteral("QRP"));
    ASSERT_NE(abre(n), nullptr);
    QCheckBox *qrp = v->controles().ssCheck1;
    // The focus starts away from the callsign so that its return there after the click can be
    // seen.
    v->celdaActual(QStringLiteral("RsRecibido"))->setFocus();
    QTest::mouseClick(qrp, Qt::LeftButton);
    ASSERT_TRUE(qrp->isChecked());
    EXPECT_EQ(v->text1(15)->text(), QStringLiteral("QRP"));
    EXPECT_EQ(qrp->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(foco(), QStringLiteral("Indicativo_0"));
    anota(QStringLiteral("EA4ABC"));
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    EXPECT_EQ(valor(1, "Qrp").toString(), QStringLiteral("QRP"));
    ASSERT_EQ(v->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(v->text1(15)->text(), QStringLiteral("QRP"));   // the next line keeps it
    // No line open: the mark and its colour only, the focus on the date.
    tecla(Qt::Key_Up);
    ASSERT_TRUE(v->ModoOperacionConcurso.isEmpty());
    QTest::mouseClick(qrp, Qt::LeftButton);
    EXPECT_FALSE(qrp->isChecked());
    EXPECT_EQ(qrp->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    // With no line open the click must not alter the stored QSO on view; the unchecked box takes
    // effect on the next line opened, whose mark is empty.
    EXPECT_EQ(foco(), QStringLiteral("FechaQso_%1").arg(v->LineaActual));
    tecla(Qt::Key_Down);
    EXPECT_TRUE(v->text1(15)->text().isEmpty());
}

TEST_F(EntradaLog, ElConcursoDeMunicipiosCopiaElCodigo)
{
    // The contest receives letters, so the line has a cell in which the municipality code can be
    // typed.
    const qint64 n = define(QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)"),
                            [](Concurso &c) { c[pRecibeLetras] = QStringLiteral("SI"); });
    ASSERT_NE(abre(n), nullptr);
    QTest::keyClicks(v->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    // A Spanish station: serial received 0, the code typed in the letters.
    EXPECT_EQ(linea("NumeralRecibido", 0), QStringLiteral("0"));
    v->celdaActual(QStringLiteral("LiteralRecibido"))->setText(QStringLiteral("28079"));
    v->celdaActual(QStringLiteral("PuntosRecibidos"))->setText(QStringLiteral("1"));
    // The 0 put in by Enter passes the check of the serial received, so the operator does not have
    // to fill it in.
    tecla(Qt::Key_F12);
    ASSERT_TRUE(avisos.avisos.empty()) << avisos.avisos.back().texto.toStdString();
    // One typed value is stored twice: in the letters received, where it was entered, and in the
    // municipality column, which nobody typed.
    EXPECT_EQ(valor(1, "CodigoMunicipio").toString(), QStringLiteral("28079"));
    EXPECT_EQ(valor(1, "LiteralRecibido").toString(), QStringLiteral("28079"));
}

} // namespace
