// The listing panel of the log book window (F8): the page of the previous
// listing, the printed log in Listados with its preview, the ADIF file and
// the cancels, offscreen on fresh copies of the shipped databases.

#include "logbook/FLibroG.h"
#include "logbook/PanelListado.h"
#include "logbook/tests/LibroPrueba.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/tests/EntornoQso.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/sound/ReproductorSilencioso.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using logbook::FLibroG;
using logbook::PanelListado;

namespace {

using pruebasqso::SinDialogos;

// The tests run at this fixed UTC moment instead of the machine's time, so nothing they check
// depends on when they run.
const QDateTime kAhoraUtc(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC);

class PanelListadoLibro : public ::testing::Test {
protected:
    // The clock is installed and the session filled before any window exists. The call and the
    // operator name set here are the values the printed listing must carry in EstacionBase and
    // OperadorBase.
    PanelListadoLibro() : reloj(kAhoraUtc, 0)
    {
        ui::instalaReloj(&reloj);
        e.sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        e.sesion.estacion.OperadorEstacionBase = QStringLiteral("José Pérez");
    }
    // The preview is a top-level widget, so it is deleted on its own, before the window. The clock
    // is uninstalled last but still before the member it points to is destroyed, which would
    // otherwise leave a dangling global pointer.
    ~PanelListadoLibro() override
    {
        delete vistaPrevia();
        v.reset();
        panel = nullptr;
        ui::instalaReloj(nullptr);
    }
    // The preview of the last printed listing while it is open.
    static informes::VistaPreviaInforme *vistaPrevia()
    {
        // Found by its type among the top-level widgets, with no pointer kept. When none is open
        // the result is null, which the tests compare against and which `delete` accepts.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *vista = qobject_cast<informes::VistaPreviaInforme *>(w))
                return vista;
        return nullptr;
    }

    // Stores `qsos` synthetic QSOs, opens the window and lists the whole book
    // through its query (F2, no criteria, F12).
    void abreConLista(int qsos)
    {
        {
            // The inner block closes this connection and its recordset before the window opens the
            // same book. One transaction holds all the inserts, and the QSOs are numbered from 1,
            // which the listing tests rely on.
            db::Database libro = db::Database::open(e.sesion.rutas.RutaLibro);
            db::Recordset rs = libro.openDynaset(QStringLiteral("LibroGuardia"), QStringLiteral("0"));
            libro.beginTrans();
            for (int n = 1; n <= qsos; ++n)
                prueba::anadeQso(rs, n, prueba::qsoSintetico(n));
            libro.commitTrans();
        }
        logbook::ServiciosFLibroG s;
        s.avisos = &e.avisos;
        s.dialogos = &dialogos;
        s.reproductor = &sonido;
        v = std::make_unique<FLibroG>(e.sesion, s);
        panel = v->findChild<PanelListado *>(QStringLiteral("FrameProceso"));
        // ASSERT macros return from the function they stand in, so they need a void helper; a
        // failure here ends abreConLista but not the test that called it.
        ASSERT_NE(panel, nullptr);
        v->resize(1270, 890);
        v->show();
        QApplication::setActiveWindow(v.get());
        // Key presses go to the application's focus widget, and there is none until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
        ASSERT_EQ(v->controles().frameLista->TotalRegistrosLista, qsos);
        ASSERT_TRUE(v->boton(FLibroG::Listar)->isEnabled());
        // Messages recorded while opening and querying are dropped, so that a test can demand
        // exactly one message from the listing itself.
        e.avisos.borra();
    }
    // Sends the key to whatever holds the focus, as the operator's keyboard would, and to the
    // window when nothing does. The focus a previous step left therefore decides who receives the
    // key.
    void tecla(int k)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : v.get(), Qt::Key(k));
    }
    // Unlike tecla this has no fallback to the window, so a widget must hold the focus.
    void teclea(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    // F8, the page typed in UltimaPagina, F12.
    void lista(const QString &pagina)
    {
        // F8 must leave the window waiting for the page with the focus in its box, because the
        // text is typed blindly into the focus widget. An empty `pagina` types nothing and so
        // tests the empty box.
        tecla(Qt::Key_F8);
        ASSERT_EQ(v->ModoOperacion, QStringLiteral("LEERPAGINA"));
        if (!pagina.isEmpty())
            teclea(pagina);
        tecla(Qt::Key_F12);
    }
    // Counts through a connection of its own, so it sees what is stored in the file and not the
    // window's state. `donde` is pasted into the SQL as the condition; the default "1" is true for
    // every row and counts the whole table.
    int listados(const QString &donde = QStringLiteral("1"))
    {
        db::Database libro = db::Database::open(e.sesion.rutas.RutaLibro);
        return libro.scalar(QStringLiteral("SELECT COUNT(*) FROM Listados WHERE ") + donde).toInt();
    }
    // The cell that should get the focus back when the panel closes: the NumeroQso column in the
    // grid's current row.
    QWidget *filaResaltada() const
    {
        const qso::CuadriculaQsos &g = *v->controles().frameLista;
        return g.celda(QStringLiteral("NumeroQso"), g.FilaActual);
    }
    // The panel closed and the window back at rest on its list.
    void enReposo()
    {
        // An empty mode is the resting state. The same checks serve after a cancel, a finished
        // listing and an export, so all of these endings must restore the buttons, the navigation
        // and the focus alike.
        EXPECT_TRUE(v->ModoOperacion.isEmpty());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(v->frameEstaciones()->isVisible());
        EXPECT_TRUE(v->NavegacionActiva);
        EXPECT_TRUE(v->boton(FLibroG::Listar)->isEnabled());
        EXPECT_FALSE(v->boton(FLibroG::Aceptar)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), filaResaltada());
    }
    QString fichero() const { return e.fichero(QStringLiteral("LGuardia.Adi")); }

    pruebasqso::EntornoQso e;
    ui::RelojFijo reloj;
    SinDialogos dialogos;
    sonido::ReproductorSilencioso sonido;
    // Declared after the session and the services it holds pointers to, so it would be destroyed
    // before them even without the reset in the destructor.
    std::unique_ptr<FLibroG> v;
    // Belongs to the window, where it is found by object name; it must be cleared whenever `v` is
    // reset.
    PanelListado *panel = nullptr;
};

// Leaves a stale row in Listados and a stale page in the box before F8, so the checks show that
// opening the panel clears both, and that Esc then closes it without writing rows, opening a
// preview or giving a message.
TEST_F(PanelListadoLibro, F8AbreElPanelYEscLoCierraSinTocarNada)
{
    abreConLista(3);
    // Rows left by an earlier listing go when the panel opens.
    db::Database::open(e.sesion.rutas.RutaLibro)
        .execute(QStringLiteral("INSERT INTO Listados (Pagina, Linea) VALUES (7, 1)"));
    panel->ultimaPagina()->setText(QStringLiteral("99"));

    tecla(Qt::Key_F8);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("LEERPAGINA"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("INTRODUCIR ULTIMA PAGINA DEL LISTADO ANTERIOR"));
    EXPECT_FALSE(v->frameEstaciones()->isVisible());
    EXPECT_FALSE(panel->numeroPaginas()->isVisible());
    EXPECT_FALSE(panel->labelPaginas()->isVisible());
    EXPECT_TRUE(panel->ultimaPagina()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), panel->ultimaPagina());
    EXPECT_TRUE(v->boton(FLibroG::Aceptar)->isEnabled());
    EXPECT_TRUE(v->boton(FLibroG::Cancelar)->isEnabled());
    EXPECT_FALSE(v->boton(FLibroG::Listar)->isEnabled());
    EXPECT_FALSE(v->boton(FLibroG::AltaReg)->isEnabled());
    EXPECT_FALSE(v->NavegacionActiva);
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_EQ(listados(), 0);

    // Enter stays in the page box; Esc closes the panel.
    teclea(QStringLiteral("4"));
    // Enter is not a commit here: the mode and the focus must stay as they were, and F12 is the
    // key that starts the listing.
    tecla(Qt::Key_Return);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("LEERPAGINA"));
    EXPECT_EQ(QApplication::focusWidget(), panel->ultimaPagina());
    tecla(Qt::Key_Escape);
    enReposo();
    EXPECT_EQ(listados(), 0);
    EXPECT_EQ(vistaPrevia(), nullptr);
    EXPECT_TRUE(e.avisos.avisos.empty());
}

// Runs all the bad pages through one open panel: each must give one message and leave the panel
// ready for another try, with the focus in the box and no rows written.
TEST_F(PanelListadoLibro, UnaPaginaNoValidaDejaElPanelAbierto)
{
    abreConLista(3);
    struct Caso {
        const char *pagina;
        const char *mensaje;
    };
    // Three different refusals. "1O" ends in the letter O, so it is not a number. A lone "-" gets
    // the range message, not the format one. 32767 is itself within the range, but the listing
    // would start on page 32768, past the limit.
    const Caso casos[] = {
        {"DOCE", "Error en FORMATO NUMERICO"},
        {"1O", "Error en FORMATO NUMERICO"},
        {"-", "La última página del listado anterior debe ser un número entre 0 y 32767"},
        {"-3", "La última página del listado anterior debe ser un número entre 0 y 32767"},
        {"40000", "La última página del listado anterior debe ser un número entre 0 y 32767"},
        {"32767", "El listado pasaría de la página 32767: revise la última página del listado anterior."},
    };
    tecla(Qt::Key_F8);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        panel->ultimaPagina()->clear();
        panel->ultimaPagina()->setFocus();
        // Typed in lower case, so the letters also pass through the box's upper-casing; digits and
        // the minus sign are unaffected.
        teclea(QString::fromUtf8(c.pagina).toLower());
        tecla(Qt::Key_F12);
        // An ASSERT, because the next lines index the first message.
        ASSERT_EQ(e.avisos.avisos.size(), 1u);
        EXPECT_EQ(e.avisos.avisos[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("VERIFICAR NUMERO "));
        EXPECT_EQ(e.avisos.avisos[0].icono, ui::Icono::Pregunta);
        EXPECT_EQ(v->ModoOperacion, QStringLiteral("LEERPAGINA"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(v->boton(FLibroG::Aceptar)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), panel->ultimaPagina());
        EXPECT_EQ(listados(), 0);
        e.avisos.borra();
    }
    // Typed letters are upper-cased; a page with blanks around it is trimmed on leaving.
    panel->ultimaPagina()->clear();
    panel->ultimaPagina()->setFocus();
    teclea(QStringLiteral("abc"));
    EXPECT_EQ(panel->ultimaPagina()->text(), QStringLiteral("ABC"));
    // Set by code rather than typed, so the blanks are still there until the focus moves to the
    // button below.
    panel->ultimaPagina()->setText(QStringLiteral("  7 "));
    v->boton(FLibroG::Cancelar)->setFocus();
    EXPECT_EQ(panel->ultimaPagina()->text(), QStringLiteral("7"));
}

// Checks the rows in Listados by count, page and line, then the preview and the state the window
// is left in, for a listing that fills its pages exactly and for one that leaves most of a page
// blank.
TEST_F(PanelListadoLibro, LaPaginaValidaLlenaListadosYAbreLaVistaPrevia)
{
    struct Caso {
        int qsos;
        const char *pagina;
        int primera, ultima;
        // Rows without a QSO that pad the last page to 45 lines: 90 QSOs fill two pages and leave
        // 0, while a single QSO leaves 44.
        int blancas;
    };
    // 90 QSOs after page 12 fill pages 13 and 14; an empty page counts as 0.
    for (const Caso &c : {Caso{90, "12", 13, 14, 0}, Caso{1, "", 1, 1, 44}}) {
        SCOPED_TRACE(c.qsos);
        abreConLista(c.qsos);
        // The operator browses to the second row before listing.
        if (c.qsos > 1)
            tecla(Qt::Key_Down);
        // Remembered to check at the end that the listing, which reads the whole book, puts the
        // query back on the operator's row.
        const int qsoActual = v->contexto().consultaLibro.value(QStringLiteral("NumeroQso")).toInt();
        EXPECT_EQ(qsoActual, c.qsos > 1 ? 2 : 1);

        lista(QString::fromLatin1(c.pagina));
        // The one message says the entry window makes room for the listing.
        ASSERT_EQ(e.avisos.avisos.size(), 1u);
        EXPECT_TRUE(e.avisos.avisos[0].texto.startsWith(QStringLiteral("Se va a MINIMIZAR la pantalla de entrada de QSO")));
        EXPECT_TRUE(e.avisos.avisos[0].titulo.isEmpty());
        // From page 13 to 14 is 14 - 13 + 1 = 2 pages, so 90 rows are expected in Listados.
        const int paginas = c.ultima - c.primera + 1;
        EXPECT_EQ(listados(), paginas * 45);
        EXPECT_EQ(listados(QStringLiteral("NumeroQso IS NOT NULL")), c.qsos);
        EXPECT_EQ(listados(QStringLiteral("NumeroQso IS NULL")), c.blancas);
        // The listing starts at QSO 1 even though the cursor stood on the second row.
        EXPECT_EQ(listados(QStringLiteral("Pagina = %1 AND Linea = 1 AND NumeroQso = 1").arg(c.primera)), 1);
        EXPECT_EQ(listados(QStringLiteral("Pagina = %1 AND Linea = 45").arg(c.ultima)), 1);
        EXPECT_EQ(listados(QStringLiteral("Pagina < %1 OR Pagina > %2").arg(c.primera).arg(c.ultima)), 0);
        EXPECT_EQ(listados(QStringLiteral("NumeroQso IS NOT NULL AND EstacionBase = 'EA4ZZ' "
                                          "AND OperadorBase = 'José Pérez'")),
                  c.qsos);
        EXPECT_EQ(panel->numeroPaginas()->text(), QString::number(paginas));
        EXPECT_EQ(panel->panelListados()->value(), 100);
        EXPECT_EQ(panel->title(), QStringLiteral("PROCESANDO LINEAS LISTADO"));
        // True for the empty string, whose first character is the terminator: the box that was
        // left empty must now show the 0 it was taken as.
        if (!*c.pagina) {
            EXPECT_EQ(panel->ultimaPagina()->text(), QStringLiteral("0"));
        }

        // The preview shows the listing; nothing is printed. The window is
        // minimized, back on the QSO it stood on.
        ASSERT_NE(vistaPrevia(), nullptr);
        EXPECT_EQ(vistaPrevia()->motor().paginas(), paginas);
        EXPECT_EQ(vistaPrevia()->windowTitle(), QStringLiteral("Libro de Guardia"));
        EXPECT_EQ(vistaPrevia()->size(), v->size());
        EXPECT_TRUE(v->isMinimized());
        // Qt still counts the widgets of a minimized window as visible, so the resting checks hold
        // here too.
        enReposo();
        EXPECT_EQ(v->contexto().consultaLibro.value(QStringLiteral("NumeroQso")).toInt(), qsoActual);

        delete vistaPrevia();
        // The window goes before the book is emptied, because the next case stores its QSOs from
        // number 1 again and expects to list only those. Listados needs no cleaning, as F8 empties
        // it.
        v.reset();
        panel = nullptr;
        db::Database::open(e.sesion.rutas.RutaLibro).execute(QStringLiteral("DELETE FROM LibroGuardia"));
    }
}

// Follows the export from the choice of format to the bytes of the file, and checks that the
// printed listing's table and preview stay untouched.
TEST_F(PanelListadoLibro, ConFormatoAdifEscribeLGuardiaAdiYAvisaAlAcabar)
{
    abreConLista(90);
    // Exactly one of the two formats is ticked after any click.
    EXPECT_TRUE(panel->formatoOficial()->isChecked());
    EXPECT_FALSE(panel->formatoAdif()->isChecked());
    panel->formatoAdif()->click();
    EXPECT_TRUE(panel->formatoAdif()->isChecked());
    EXPECT_FALSE(panel->formatoOficial()->isChecked());
    // Clicking the ticked format moves the tick to the other one, so a third click is needed to
    // leave ADIF chosen.
    panel->formatoAdif()->click();
    EXPECT_FALSE(panel->formatoAdif()->isChecked());
    EXPECT_TRUE(panel->formatoOficial()->isChecked());
    panel->formatoAdif()->click();

    lista(QStringLiteral("12"));
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].texto,
              QStringLiteral("El proceso de Exportacion ha finalizado\n\nFichero: ") +
                  QDir::toNativeSeparators(fichero()));
    EXPECT_TRUE(e.avisos.avisos[0].titulo.isEmpty());
    EXPECT_EQ(e.avisos.avisos[0].icono, ui::Icono::Informacion);

    // The option names the very file written (names differ by case here).
    EXPECT_EQ(panel->formatoAdif()->text(), QStringLiteral("Formato ADIF en fichero ") + QFileInfo(fichero()).fileName());
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray adif = f.readAll();
    // The header is compared as bytes: \xf3 is the accented o in Latin-1, so a file written in
    // UTF-8 would not match.
    EXPECT_TRUE(adif.startsWith("Exportaci\xf3n a ADIF por Kz40 Versi\xf3n 4.0 Zenda-KzClusvar\r\n"));
    EXPECT_EQ(adif.count("<EOR>"), 90);
    EXPECT_EQ(adif.count("<CALL:"), 91);
    // The page is asked for, but no listing is written or shown.
    EXPECT_EQ(listados(), 0);
    EXPECT_EQ(vistaPrevia(), nullptr);
    EXPECT_FALSE(panel->numeroPaginas()->isVisible());
    EXPECT_EQ(panel->panelListados()->value(), 100);
    enReposo();
    // The formats stay as chosen for the next listing.
    EXPECT_TRUE(panel->formatoAdif()->isChecked());
}

// Cancels a running job in both formats, one after the other in the same window, so the second
// pass also shows that a cancelled listing leaves the panel usable.
TEST_F(PanelListadoLibro, EscMientrasListaParaSinMostrarNada)
{
    abreConLista(90);
    for (bool adif : {false, true}) {
        SCOPED_TRACE(adif);
        if (adif)
            panel->formatoAdif()->click();
        tecla(Qt::Key_F8);
        teclea(QStringLiteral("3"));
        // Esc reaches the window while the run lets its event loop turn.
        QTimer::singleShot(0, v.get(), [this] {
            // This runs inside the F12 key press further down, when the job processes events. The
            // mode LISTAR proves that the job had started, so Esc cancels the run and not the page
            // prompt.
            EXPECT_EQ(v->ModoOperacion, QStringLiteral("LISTAR"));
            EXPECT_FALSE(v->boton(FLibroG::Aceptar)->isEnabled());
            tecla(Qt::Key_Escape);
        });
        // Returns only when the run has ended, so the checks that follow see its final state.
        tecla(Qt::Key_F12);
        EXPECT_TRUE(panel->listadoCancelado());
        EXPECT_TRUE(e.avisos.avisos.empty());
        EXPECT_EQ(vistaPrevia(), nullptr);
        // Rows written before the cancel may remain, so the test asks only for fewer than 90; the
        // next F8 clears them. The ADIF file, by contrast, must not exist at all.
        EXPECT_LT(listados(QStringLiteral("NumeroQso IS NOT NULL")), 90);
        EXPECT_FALSE(QFile::exists(fichero()));
        enReposo();
    }
}

} // namespace
