// The stations window offscreen, opened through the menu's opener on fresh
// copies of the shipped databases, with recorded messages.

#include "stations/FEstaciones.h"
#include "stations/ConsultaWeb.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/TextosFicha.h"
#include "stations/tests/ServicioWebPrueba.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/tests/EntornoQso.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"
#include "callsigns/ResolucionPais.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using stations::FEstaciones;

namespace {

// Seeds a station guide and a log before the window opens, then lets the tests work it mostly
// through keys and read back boxes, history cells and tables. The window keeps pointers to avisos
// and dialogos, so both must live longer than it does.
class VentanaEstaciones : public ::testing::Test {
protected:
    VentanaEstaciones()
    {
        // The paths have to be set first, because both databases below are opened through them.
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        db::Database est = db::Database::open(sesion.rutas.estaciones());
        for (const char *i : {"EA1AAA", "EA3BBB", "EA5CCC", "K1A", "EA1XX"})
            est.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Pais) VALUES (?, 'X')"),
                        {QString::fromLatin1(i)});
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        int n = 0;
        // n runs on across the calls, so the numbers are fixed by their order: EA1AAA has 1 to 7,
        // EA3BBB 8 to 19, K1A 20 and EA1XX 21. EA5CCC gets none on purpose. A new call placed
        // between these would shift the numbers that the tests expect.
        const auto qsos = [&](const char *ind, int cuantos, const char *barra = "") {
            for (int k = 0; k < cuantos; ++k)
                libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Barra, Banda, Modo) "
                                             "VALUES (?, ?, ?, '20', 'SSB')"),
                              {++n, QString::fromLatin1(ind), QString::fromLatin1(barra)});
        };
        qsos("EA1AAA", 7);
        qsos("EA3BBB", 12);
        qsos("K1A", 1, "/P");
        qsos("EA1XX", 1, "EA8/");
    }
    // Runs before the members are destroyed, so the window goes while the services it points to
    // still exist. A test that does not reach abre leaves w null, which delete accepts.
    ~VentanaEstaciones() override { delete w; }

    // Takes the services by value and fills in the recorder and the dialogs itself, so a test
    // passes only the hooks it needs. Rows a test wants the window to find at opening must be
    // written before this call.
    void abre(stations::ServiciosFEstaciones s = {})
    {
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        w = static_cast<FEstaciones *>(stations::abreFEstaciones(shell::PeticionModulo{sesion, nullptr, {}}, s));
        ASSERT_NE(w, nullptr);
        // Lets the events queued by opening run, so that the focus is settled before the first
        // key.
        QApplication::processEvents();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go where a real keyboard would send them, to the widget with the focus. This way
        // the tests also cover how the window passes keys on from its boxes.
        QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(destino, Qt::Key(k), m);
    }
    // Runs a whole query: F2 opens it, the callsign goes into box 0 and F12 accepts. An empty
    // callsign finds all cards. The window may still be in an earlier query, as after one that
    // found nothing.
    void consulta(const QString &indicativo)
    {
        tecla(Qt::Key_F2);
        w->text2(0)->setText(indicativo);
        tecla(Qt::Key_F12);
    }
    QString celda(const char *col, int fila) { return w->rejilla()->celda(QLatin1String(col), fila)->text(); }
    // Reads the six visible rows of the history, with an empty string for a row that has no QSO.
    QStringList numeros()
    {
        QStringList r;
        for (int f = 0; f < 6; ++f)
            r << celda("NumeroQso", f);
        return r;
    }
    // Stores the web server in the log's Control table. The tests that use it call it before abre.
    void configura(const QString &servidor)
    {
        db::Database::open(sesion.rutas.RutaLibro)
            .execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servidor});
    }
    bool esperaModo(const char *modo)
    {
        // Waiting this way keeps the event loop running, which the socket's reply needs in order
        // to arrive. It gives up after 5 seconds and returns false.
        return QTest::qWaitFor([this, modo] { return w->ModoOperacion == QLatin1String(modo); }, 5000);
    }
    // Opens its own connection, so it sees what has been stored in the guide and not what the
    // window merely shows. NULL comes back as an empty string.
    QString enTabla(const QString &sql, const QVariantList &p = {})
    {
        return db::Database::open(sesion.rutas.estaciones()).scalar(sql, p).toString();
    }

    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    FEstaciones *w = nullptr;
};

} // namespace

TEST_F(VentanaEstaciones, EstadosYTeclas)
{
    abre();
    EXPECT_TRUE(w->boton(FEstaciones::AltaReg)->isEnabled());
    EXPECT_TRUE(w->boton(FEstaciones::ConsultaReg)->isEnabled());
    for (auto b : {FEstaciones::ModificarReg, FEstaciones::BorrarReg, FEstaciones::AntReg, FEstaciones::Aceptar})
        EXPECT_FALSE(w->boton(b)->isEnabled());
    // isVisibleTo asks whether the button would show if its window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(w->boton(FEstaciones::Cancelar)->isVisibleTo(w));
    EXPECT_EQ(w->comboOrdenar()->count(), 12);

    tecla(Qt::Key_F3);                       // no card: not a button
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1, Qt::ShiftModifier);    // a modifier held: never a new card
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1);
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    // Enter walks its own order; from Notas back to the callsign while adding.
    const std::pair<int, int> enter[] = {{1, 2}, {2, 6}, {3, 11}, {4, 12}, {5, 8}, {6, 5}, {7, 9},
                                         {8, 7}, {9, 4}, {10, 0}, {11, 10}, {12, 3}};
    // Followed from box 1, the pairs form one walk through all the boxes: 1, 2, 6, 5, 8, 7, 9, 4,
    // 12, 3, 11, 10 and back to 0. The focus is set by hand for each pair, so one wrong step does
    // not upset the next.
    for (const auto &[desde, hasta] : enter) {
        w->text2(desde)->setFocus();
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->text2(hasta)) << desde;
    }
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());

    // Nothing found keeps the query open; Esc leaves it.
    avisos.borra();
    // The recorder was emptied just before, so the notice read below can only come from this
    // query.
    consulta(QStringLiteral("ZZ9ZZ"));
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled());
    ASSERT_FALSE(avisos.avisos.empty());
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("No se han encontrado fichas con estas condiciones"));
    consulta(QStringLiteral("|EA3"));          // refused, still a query
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled());
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());

    // A found query: F12 does not run it again; F9 then F12 runs Continuar.
    consulta(QString());
    // Five is the number of cards the fixture inserted, so the guide starts without any of its
    // own.
    EXPECT_EQ(w->resultado().NumeroEstaciones, 5);
    EXPECT_EQ(w->numEstaciones()->text(), QStringLiteral("Nº Estaciones  5"));
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());
    // F12 depends on the state: with the order panel open it applies the chosen order and closes
    // the panel, although Aceptar is disabled at this point.
    tecla(Qt::Key_F9);
    EXPECT_TRUE(w->panelOrdenar()->isVisibleTo(w));
    // All five cards have the country X, so this order is one long tie. EA1XX was inserted last
    // and still comes up after EA1AAA below, as callsign order has it.
    w->comboOrdenar()->setCurrentText(QStringLiteral("Pais"));
    tecla(Qt::Key_F12);
    EXPECT_FALSE(w->panelOrdenar()->isVisibleTo(w));
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F7);                          // no wrap at the first card
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("Ha llegado al principio de la lista"));
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F8);
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1XX"));
}

TEST_F(VentanaEstaciones, HistorialPorPaginas)
{
    abre();
    consulta(QStringLiteral("EA3BBB"));   // 12 QSOs: 8 .. 19
    EXPECT_EQ(numeros(), (QStringList{"8", "9", "10", "11", "12", "13"}));
    tecla(Qt::Key_End);
    EXPECT_EQ(numeros(), (QStringList{"14", "15", "16", "17", "18", "19"}));
    // Taken before the key, so the check counts just the beep of asking for a page after the last.
    const int pitidos = avisos.pitidos;
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(avisos.pitidos, pitidos + 1);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_Down);
    EXPECT_EQ(w->rejilla()->FilaActual, 1);
    // The whole selected row is yellow, the others white.
    const QColor amarillo(255, 255, 0);
    EXPECT_EQ(w->rejilla()->celda(QStringLiteral("Modo"), 1)->palette().color(QPalette::Base), amarillo);
    EXPECT_NE(w->rejilla()->celda(QStringLiteral("Modo"), 0)->palette().color(QPalette::Base), amarillo);

    // Pages start at fixed multiples of six. With 7 QSOs the last page therefore holds number 7
    // alone, not the last six, and PageUp from there lands on the bottom row of the first page,
    // row 5.
    consulta(QStringLiteral("EA1AAA"));   // 7 QSOs
    tecla(Qt::Key_End);
    EXPECT_EQ(numeros(), (QStringList{"7", "", "", "", "", ""}));
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(numeros(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(w->rejilla()->FilaActual, 5);

    consulta(QStringLiteral("EA5CCC"));   // no QSOs: the keys do not reach the history
    EXPECT_EQ(numeros(), (QStringList{"", "", "", "", "", ""}));
    // TeclasArea says whether the keys go to the history. A query whose card has no QSOs leaves it
    // off.
    EXPECT_FALSE(w->TeclasArea);
    tecla(Qt::Key_F4);                    // a declined deletion gives the keys back
    // The answer must be queued before F12, since the question is asked and answered while that
    // key is handled.
    avisos.respuestas.push_back(ui::Respuesta::No);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->TeclasArea);
    const int antes = avisos.pitidos;
    // TeclasArea is on now although the history is still empty, so Home and End reach it and beep
    // once each.
    tecla(Qt::Key_Home);                  // Home on an empty history beeps
    tecla(Qt::Key_End);
    EXPECT_EQ(avisos.pitidos, antes + 2);
}

TEST_F(VentanaEstaciones, AltaModificacionYBorrado)
{
    abre();
    tecla(Qt::Key_F1);
    // This callsign is already in the guide. The refusal keeps the new card open, so the same form
    // is corrected below and accepted without another F1.
    w->text2(0)->setText(QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(avisos.avisos.back().texto, QStringLiteral("El Indicativo ya esta registrado"));
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    w->text2(0)->setText(QStringLiteral("EA7NEW"));
    // The digits are typed in box 12 and the town in box 4, and the accept joins them with a
    // hyphen in the single column Codigo_Postal.
    w->text2(12)->setText(QStringLiteral("41001"));
    w->text2(4)->setText(QStringLiteral("SEVILLA"));
    tecla(Qt::Key_F12);
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Codigo_Postal FROM Estaciones WHERE Indicativo = 'EA7NEW'")),
              QStringLiteral("41001-SEVILLA"));

    // Modify resolves box 0 itself: the history row EA8/EA1XX resolved last
    // must not give EA1XX's card the country of its designator.
    consulta(QStringLiteral("EA1XX"));
    tecla(Qt::Key_Home);
    tecla(Qt::Key_F3);
    // The callsign identifies the card, so a modification locks its box. Enter on box 10, which
    // leads to box 0 in a new card, goes to box 1 instead.
    EXPECT_TRUE(w->text2(0)->isReadOnly());
    w->text2(10)->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->text2(1));
    // The look-up answers by moving the shared tablaDxcc to the country found. The name has to be
    // copied at once, before the next look-up moves the table again.
    const QString espana = [&] {
        callsigns::BuscaPaisIndicativo(w->contexto().paises, QStringLiteral("EA1XX"));
        return w->contexto().paises.tablaDxcc.text(QStringLiteral("Pais"));
    }();
    // Leaves the shared table on the country of the designator. If the accept used whatever row it
    // finds there, it would store the wrong country. The two checks after it make sure that the
    // countries really differ.
    callsigns::BuscaPaisIndicativo(w->contexto().paises, QStringLiteral("EA8/EA1XX"));
    ASSERT_FALSE(espana.isEmpty());
    ASSERT_NE(w->contexto().paises.tablaDxcc.text(QStringLiteral("Pais")), espana);
    tecla(Qt::Key_F12);
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Pais FROM Estaciones WHERE Indicativo = 'EA1XX'")), espana);

    // Delete: No keeps the card, Yes removes it and keeps its QSOs.
    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::No);
    tecla(Qt::Key_F12);
    // The question must offer No as its default, so that a stray Enter does not delete a card.
    EXPECT_EQ(avisos.avisos.back().defecto, ui::Respuesta::No);
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("EA1XX"));
    tecla(Qt::Key_F4);
    avisos.respuestas.push_back(ui::Respuesta::Si);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(enTabla(QStringLiteral("SELECT Indicativo FROM Estaciones WHERE Indicativo = 'EA1XX'")).isEmpty());
    // The log is a separate database, and the QSO made with the deleted station stays in it.
    EXPECT_EQ(db::Database::open(sesion.rutas.RutaLibro)
                  .scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Indicativo = 'EA1XX'"))
                  .toInt(),
              1);
    // No card is shown after the deletion, so the boxes are blank and there is nothing left to
    // modify.
    EXPECT_TRUE(w->text2(0)->text().isEmpty());
    EXPECT_FALSE(w->boton(FEstaciones::ModificarReg)->isEnabled());
}

TEST_F(VentanaEstaciones, QslRecibidaMarcaElQsoSeleccionado)
{
    abre();
    consulta(QStringLiteral("K1A"));
    // The log keeps the callsign and its suffix in two columns, "K1A" and "/P", and the history
    // shows them joined. A bar that ends in a slash, such as "EA8/", goes in front.
    EXPECT_EQ(celda("Indicativo", 0), QStringLiteral("K1A/P"));
    // F6 acts on the selected history row, which is the first one after a query. The date must
    // reach both the log and the cell on screen.
    tecla(Qt::Key_F6);
    EXPECT_FALSE(db::Database::open(sesion.rutas.RutaLibro)
                     .scalar(QStringLiteral("SELECT FechaReciboQsl FROM LibroGuardia WHERE Indicativo = 'K1A'"))
                     .isNull());
    EXPECT_FALSE(celda("FechaReciboQsl", 0).isEmpty());
}

TEST(AperturaEstaciones, UnaBaseQueNoAbreNoAbreLaVentana)
{
    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
    // Without the log file the opener has to report the problem and return null, instead of giving
    // back a window with half its data.
    QFile::remove(sesion.rutas.RutaLibro);
    QString texto;
    // No services are passed to the opener here, so the notice arrives at the global responder.
    // Returning the default answer keeps a dialog from waiting for a user.
    ui::instalaRespondedor([&texto](const ui::Aviso &a) {
        texto = a.texto;
        return a.defecto;
    });
    EXPECT_EQ(stations::abreFEstaciones(shell::PeticionModulo{sesion, nullptr, {}}), nullptr);
    // The first responder holds a reference to the local texto. It must be replaced before the
    // test ends, or a later notice would write to a string that no longer exists.
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se puede abrir")));
}

// The history under its six keys with one QSO and with a full page of six.
TEST_F(VentanaEstaciones, HistorialDeUnoYDeSeisQsos)
{
    {
        // The inner block ends both connections before the window opens its own. Numbers 101 to
        // 106 keep clear of the 1 to 21 of the fixture.
        db::Database est = db::Database::open(sesion.rutas.estaciones());
        est.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Pais) VALUES ('EA6SIX', 'X')"));
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int n = 101; n <= 106; ++n)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo) "
                                         "VALUES (?, 'EA6SIX', '20', 'SSB')"),
                          {n});
    }
    // The keys are pressed in order after a fresh query. fila is the selected row at the end, and
    // pitidos counts the beeps of the keys alone.
    struct Caso {
        const char *indicativo;
        std::vector<int> teclas;
        QStringList numeros;
        int fila;
        int pitidos;
    };
    const QStringList uno{"20", "", "", "", "", ""};
    const QStringList seis{"101", "102", "103", "104", "105", "106"};
    // Up, Down and the page keys beep when there is nowhere to go, while Home and End do not. On a
    // full page of six, End stays on row 0, because it goes to the first row of the last page.
    // Five Downs then reach row 5 and a sixth one beeps.
    const Caso casos[] = {
        {"K1A", {Qt::Key_Up}, uno, 0, 1},
        {"K1A", {Qt::Key_Down}, uno, 0, 1},
        {"K1A", {Qt::Key_PageUp}, uno, 0, 1},
        {"K1A", {Qt::Key_PageDown}, uno, 0, 1},
        {"K1A", {Qt::Key_Home}, uno, 0, 0},
        {"K1A", {Qt::Key_End}, uno, 0, 0},
        {"EA6SIX", {Qt::Key_End}, seis, 0, 0},
        {"EA6SIX", {Qt::Key_PageDown}, seis, 0, 1},
        {"EA6SIX", {Qt::Key_PageUp}, seis, 0, 1},
        {"EA6SIX", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, seis, 5, 0},
        {"EA6SIX", {Qt::Key_End, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                    Qt::Key_Down}, seis, 5, 1},
        {"EA6SIX", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, seis, 1, 0},
        {"EA6SIX", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Home}, seis, 0, 0},
        {"EA6SIX", {Qt::Key_Up}, seis, 0, 1},
    };
    abre();
    for (const Caso &c : casos) {
        // A new query puts the selection back on row 0, so the cases do not depend on one another.
        consulta(QString::fromLatin1(c.indicativo));
        ASSERT_EQ(w->text2(0)->text(), QString::fromLatin1(c.indicativo));
        // Read after the query, so a beep from the query itself would not be counted.
        const int antes = avisos.pitidos;
        for (int k : c.teclas)
            tecla(k);
        const std::string caso = std::string(c.indicativo) + " " + std::to_string(c.teclas.size()) + " teclas, primera " +
                                 std::to_string(c.teclas.front());
        EXPECT_EQ(numeros(), c.numeros) << caso;
        EXPECT_EQ(w->rejilla()->FilaActual, c.fila) << caso;
        EXPECT_EQ(avisos.pitidos - antes, c.pitidos) << caso;
        // The selected row's QSO is the recordset's current row.
        EXPECT_EQ(w->contexto().consultaLibro.text(QStringLiteral("NumeroQso")), numeros().at(c.fila)) << caso;
    }
}

// Esc in each state: where the window goes and which key takes the focus.
TEST_F(VentanaEstaciones, EscEnCadaEstado)
{
    // The service stores the sockets and does not answer, which keeps a look-up under way for as
    // long as Esc needs to interrupt it. The list is declared before the service because the
    // service's callback refers to it.
    QList<QTcpSocket *> pendientes;
    pruebasweb::ServicioWeb servicio([&pendientes](QTcpSocket *s, int) { pendientes << s; });
    configura(servicio.direccion());
    // entra brings the window into a state. Some cases leave a card behind, and historial is true
    // for those, since EA1AAA has QSOs to move through.
    struct Caso {
        const char *nombre;
        std::function<void()> entra;
        const char *estado;       // the state Esc finds
        const char *despues;      // the state Esc leaves
        bool historial;           // the keys go to the history afterwards
    };
    // All cases run in one window and their order matters: the first three expect that no card has
    // been shown yet, and the last one has to end the connection opened by the case before it.
    const Caso casos[] = {
        {"reposo", [] {}, "", "", false},
        {"alta", [this] { tecla(Qt::Key_F1); }, "ALTA", "", false},
        {"consulta", [this] { tecla(Qt::Key_F2); }, "CONSULTA", "", false},
        {"modificar", [this] { consulta(QStringLiteral("EA1AAA")); tecla(Qt::Key_F3); }, "MODIFICAR", "", true},
        {"borrar", [this] { consulta(QStringLiteral("EA1AAA")); tecla(Qt::Key_F4); }, "BORRAR", "", true},
        {"web al modificar",
         [this, &pendientes] {
             consulta(QStringLiteral("EA1AAA"));
             tecla(Qt::Key_F3);
             w->fichaWeb()->click();
             // Waits until the request has reached the service, so that Esc interrupts a look-up
             // that is truly open. A failed ASSERT leaves just this lambda, and the state check in
             // the loop still runs.
             ASSERT_TRUE(QTest::qWaitFor([&pendientes] { return !pendientes.isEmpty(); }, 5000));
         },
         "FichaWeb1", "MODIFICAR", true},
        {"web al consultar",
         [this, &pendientes] {
             // Cancel left the first look-up's connection open: the service ends it now.
             for (QTcpSocket *s : pendientes)
                 s->disconnectFromHost();
             // Esc has already made enCurso false, but ocupada stays true until the old connection
             // closes. The next look-up is started after that.
             ASSERT_TRUE(QTest::qWaitFor([this] { return !w->consultaWeb().consulta().ocupada(); }, 5000));
             consulta(QStringLiteral("EA1AAA"));
             w->fichaWeb()->click();
         },
         "FichaWeb2", "", true},
    };
    abre();
    for (const Caso &c : casos) {
        c.entra();
        ASSERT_EQ(w->ModoOperacion, QString::fromLatin1(c.estado)) << c.nombre;
        tecla(Qt::Key_Escape);
        EXPECT_EQ(w->ModoOperacion, QString::fromLatin1(c.despues)) << c.nombre;
        EXPECT_FALSE(w->consultaWeb().enCurso()) << c.nombre;
        EXPECT_EQ(w->TeclasArea, c.historial) << c.nombre;
        // Esc goes back one level at a time. From a look-up begun while modifying it returns to
        // the modification with its buttons, and it takes a second Esc to leave that too.
        if (QLatin1String(c.despues) == QLatin1String("MODIFICAR")) {
            EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled()) << c.nombre;
            EXPECT_EQ(QApplication::focusWidget(), w->text2(1)) << c.nombre;
            tecla(Qt::Key_Escape);   // and the modification itself
            EXPECT_TRUE(w->ModoOperacion.isEmpty());
        } else {
            EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled()) << c.nombre;
            EXPECT_FALSE(w->boton(FEstaciones::Cancelar)->isVisibleTo(w)) << c.nombre;
            EXPECT_TRUE(w->boton(FEstaciones::AltaReg)->isEnabled()) << c.nombre;
        }
    }
}

// The web look-up, the source keys, the pickers and the address label on a
// card of the guide.
TEST_F(VentanaEstaciones, WebFuentesSelectoresYEtiqueta)
{
    // The card has a town inside its postal code but no locator and no municipality code, which
    // the window must work out when it shows the card.
    db::Database::open(sesion.rutas.estaciones())
        .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Codigo_Postal, Provincia, Pais) "
                                "VALUES ('EA4GET', '28901-GETAFE', 'MADRID', 'ESPAÑA')"));
    // Counts the requests, to show at the end that the web was asked just by the two clicks on its
    // button.
    int respuestas = 0;
    pruebasweb::ServicioWeb servicio([&respuestas](QTcpSocket *s, int) {
        ++respuestas;
        s->write(pruebasweb::kPaginaJuan);
        s->disconnectFromHost();
    });
    configura(servicio.direccion());
    stations::EleccionMunicipio pedido;
    QString etiqueta;
    stations::ServiciosFEstaciones s;
    // The request is copied before it is filled in, so pedido keeps what the window asked for. The
    // chosen text has the form name, code in brackets, arrow and locator.
    s.eligeMunicipio = [&pedido](stations::EleccionMunicipio &e) {
        pedido = e;
        e.MunicipioElegido = QStringLiteral("ALCALA DE HENARES (28005) ===>IN80HL");
        e.CodigoDmeElegido = QStringLiteral("28005");
    };
    // The hook receives the recordset itself, and its current row must be the card on screen.
    s.direccion = [&etiqueta](db::Recordset &tabla, QWidget *) { etiqueta = tabla.text(QStringLiteral("Indicativo")); };
    abre(s);
    EXPECT_TRUE(w->selector(0)->isEnabled());
    // The button shows the host of the configured address, without its port.
    EXPECT_EQ(w->fichaWeb()->text(), QStringLiteral("127.0.0.1"));

    // A card without a locator, shown with its own country "EA": the town gives it.
    consulta(QStringLiteral("EA4GET"));
    EXPECT_EQ(w->prefijo()->text(), QStringLiteral("EA"));
    // The expected locator comes from the town's own position in seconds of arc. 180 - 3.73295 =
    // 176.26705 gives I, 8, D and 90 + 40.30571 = 130.30571 gives N, 0, H, so GETAFE lies in
    // IN80DH.
    EXPECT_EQ(w->text2(stations::CampoQraLocator)->text(),
              callsigns::CalculaLocator(float(-3.73295 * 3600), float(40.30571 * 3600)));
    EXPECT_EQ(w->text2(stations::CampoPoblacion)->text(), QStringLiteral("GETAFE"));
    EXPECT_EQ(w->text2(stations::CampoCodigoMunicipio)->text(), QStringLiteral("28065"));

    // The web while browsing: the page fills the boxes only; the card is not stored.
    w->fichaWeb()->click();
    // A look-up started while browsing has the mode FichaWeb2 and ends with no mode. One started
    // while modifying has FichaWeb1 and ends in MODIFICAR. Esc and the end of the look-up both
    // follow this difference.
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("FichaWeb2"));
    EXPECT_FALSE(w->boton(FEstaciones::AltaReg)->isEnabled());
    EXPECT_TRUE(w->boton(FEstaciones::Cancelar)->isVisibleTo(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->consultaWeb().enCurso(); }, 5000));
    EXPECT_TRUE(w->ModoOperacion.isEmpty());
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_TRUE(stations::BotonIluminado(w->fichaWeb()));
    EXPECT_TRUE(w->boton(FEstaciones::AltaReg)->isEnabled());
    EXPECT_FALSE(w->boton(FEstaciones::Cancelar)->isVisibleTo(w));
    EXPECT_TRUE(enTabla(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA4GET'")).isEmpty());

    // BaseLocal brings the guide's card back; the focus goes to the history.
    w->baseLocal()->click();
    EXPECT_TRUE(w->text2(stations::CampoOperador)->text().isEmpty());
    EXPECT_TRUE(stations::BotonIluminado(w->baseLocal()));

    // While modifying: the page, then the accept stores it.
    tecla(Qt::Key_F3);
    w->fichaWeb()->click();
    EXPECT_EQ(w->ModoOperacion, QStringLiteral("FichaWeb1"));
    // Accept is off while the page is on its way, so the card cannot be stored before its data has
    // arrived. It comes back together with MODIFICAR.
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());
    ASSERT_TRUE(esperaModo("MODIFICAR"));
    EXPECT_TRUE(w->boton(FEstaciones::Aceptar)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->text2(stations::CampoOperador));
    // The municipality picker on the province of box 8.
    w->selector(0)->click();
    EXPECT_EQ(pedido.ProvinciaMunicipios, QStringLiteral("MADRID"));
    EXPECT_TRUE(pedido.ElegirMunicipios);
    EXPECT_EQ(w->text2(stations::CampoPoblacion)->text(), QStringLiteral("ALCALA DE HENARES"));
    EXPECT_EQ(w->text2(stations::CampoCodigoMunicipio)->text(), QStringLiteral("28005"));
    EXPECT_EQ(QApplication::focusWidget(), w->text2(stations::CampoPoblacion));
    tecla(Qt::Key_F12);
    EXPECT_FALSE(w->boton(FEstaciones::Aceptar)->isEnabled());
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA4GET'")),
              QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(enTabla(QStringLiteral("SELECT Poblacion FROM Estaciones WHERE Indicativo = 'EA4GET'")),
              QStringLiteral("ALCALA DE HENARES"));
    // One request came from browsing and one from modifying. Going back to the guide's card in
    // between used the local table.
    EXPECT_EQ(respuestas, 2);

    // F10: the address label on the shown card.
    ASSERT_TRUE(w->boton(FEstaciones::Direccion)->isEnabled());
    tecla(Qt::Key_F10);
    EXPECT_EQ(etiqueta, QStringLiteral("EA4GET"));
}

TEST_F(VentanaEstaciones, SinGanchosLaEtiquetaYLosSelectoresQuedanApagados)
{
    abre();
    // With a card on screen the controls could otherwise be in use, so it is the lack of hooks
    // that keeps them off. Both pickers depend on the one hook eligeMunicipio.
    consulta(QStringLiteral("EA1AAA"));
    EXPECT_FALSE(w->boton(FEstaciones::Direccion)->isEnabled());
    EXPECT_FALSE(w->selector(0)->isEnabled());
    EXPECT_FALSE(w->selector(1)->isEnabled());
}

// The card's pickers VerMunEst and VerPobEst in a new card. The name keeps
// the blank before its bracket, in the remembered name too (the box trims
// itself as it takes the focus); box 2 takes the locator rule's result only
// when the name changed; the hidden QSO boxes stay as they were.
TEST_F(VentanaEstaciones, SelectoresDeLaFichaGuardanElBlancoYSoloCambianElLocatorConElNombre)
{
    stations::EleccionMunicipio respuesta;
    stations::ServiciosFEstaciones s;
    // Copies only the two fields a picker returns and leaves the rest of the request as the window
    // filled it. respuesta is set anew for each case.
    s.eligeMunicipio = [&respuesta](stations::EleccionMunicipio &e) {
        e.MunicipioElegido = respuesta.MunicipioElegido;
        e.CodigoDmeElegido = respuesta.CodigoDmeElegido;
    };
    abre(s);
    tecla(Qt::Key_F1);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    using namespace stations;
    // A "-" in the expected boxes means that the picker left the box alone, since all four are
    // filled with "-" before the click.
    struct Caso {
        const char *nombre;
        int selector;                    // 0 municipalities, 1 towns
        const char *elegido, *codigo;    // "" elegido: cancelled
        const char *recordado;           // remembered municipality (0) or town (1) before
        // boxes 3, 4, 11, 2 after, the remembered name after, the box with the focus
        const char *municipio, *pueblo, *dme, *locator, *recordadoDespues;
        int foco;
    };
    // The text before the bracket is "ALCALA DE HENARES " with its blank, and it is compared
    // exactly. A remembered name with the blank is the same and changes nothing. Without the blank
    // it differs, so the boxes are written again. A town from picker 1 fills both name boxes.
    const Caso casos[] = {
        {"municipio nuevo", 0, "ALCALA DE HENARES (28005) ===>IN80HL", "28005", "",
         "ALCALA DE HENARES", "-", "28005", "IN80HL", "ALCALA DE HENARES ", CampoPoblacion},
        {"el mismo con su blanco: nada cambia", 0, "ALCALA DE HENARES (28005) ===>IN80HL", "28005",
         "ALCALA DE HENARES ", "-", "-", "-", "-", "ALCALA DE HENARES ", CampoPoblacion},
        {"el recordado sin blanco difiere", 0, "ALCALA DE HENARES (28005) ===>IN80HL", "28005",
         "ALCALA DE HENARES", "ALCALA DE HENARES", "-", "28005", "IN80HL", "ALCALA DE HENARES ", CampoPoblacion},
        {"poblacion nueva con su municipio", 1, "GETAFE (28065) ===>IN80DH", "28065", "",
         "GETAFE", "GETAFE", "28065", "IN80DH", "GETAFE ", CampoCodigoPostal},
        {"la misma poblacion", 1, "GETAFE (28065) ===>IN80DH", "28065", "GETAFE ",
         "-", "-", "-", "-", "GETAFE ", CampoCodigoPostal},
        {"cancelado", 0, "", "", "X", "-", "-", "-", "-", "X", CampoPoblacion},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The focus away first: leaving a box runs its own rules.
        w->text2(CampoIndicativo)->setFocus();
        // Clears everything remembered from the case before, then sets just the name that belongs
        // to this picker. This has to follow the change of focus, whose rules may write to the
        // same data.
        w->Municipios = {};
        (k.selector == 0 ? w->Municipios.CabeceraMunicipio : w->Municipios.NombreMunicipioBuscado) =
            QString::fromUtf8(k.recordado);
        // Setting the text from code stands in for typing. The province must be there as well,
        // because the picker works on it.
        for (int caja : {CampoPoblacion, CampoCodigoPostal, CampoCodigoMunicipio, CampoQraLocator})
            w->text2(caja)->setText(QStringLiteral("-"));
        w->text2(CampoProvincia)->setText(QStringLiteral("MADRID"));
        respuesta.MunicipioElegido = QString::fromUtf8(k.elegido);
        respuesta.CodigoDmeElegido = QString::fromUtf8(k.codigo);

        w->selector(k.selector)->click();
        EXPECT_EQ(w->text2(CampoPoblacion)->text(), QString::fromUtf8(k.municipio));
        EXPECT_EQ(w->text2(CampoCodigoPostal)->text(), QString::fromUtf8(k.pueblo));
        EXPECT_EQ(w->text2(CampoCodigoMunicipio)->text(), QString::fromUtf8(k.dme));
        EXPECT_EQ(w->text2(CampoQraLocator)->text(), QString::fromUtf8(k.locator));
        // The remembered name is checked apart from the box, because the two may differ by the
        // final blank.
        EXPECT_EQ(k.selector == 0 ? w->Municipios.CabeceraMunicipio : w->Municipios.NombreMunicipioBuscado,
                  QString::fromUtf8(k.recordadoDespues));
        EXPECT_EQ(QApplication::focusWidget(), w->text2(k.foco));
    }

    // Leaving the trimmed box finds a name other than the remembered one and
    // looks it up again: the remembered name loses its blank.
    w->text2(CampoIndicativo)->setFocus();
    // Starts from a different remembered name, so that the picker takes the new one and stores it
    // with its blank.
    w->Municipios = {};
    w->Municipios.CabeceraMunicipio = QStringLiteral("X");
    respuesta.MunicipioElegido = QStringLiteral("ALCALA DE HENARES (28005) ===>IN80HL");
    respuesta.CodigoDmeElegido = QStringLiteral("28005");
    w->selector(0)->click();
    EXPECT_EQ(w->Municipios.CabeceraMunicipio, QStringLiteral("ALCALA DE HENARES "));
    w->text2(CampoIndicativo)->setFocus();
    EXPECT_EQ(w->Municipios.CabeceraMunicipio, QStringLiteral("ALCALA DE HENARES"));
    EXPECT_EQ(w->text2(CampoCodigoMunicipio)->text(), QStringLiteral("28005"));
}

// The station's place for distance and bearing: the card's province capital,
// its locator, the selected QSO's province when it differs from the card's,
// and last the QSO's received locator.
TEST_F(VentanaEstaciones, LocatorDeLaEstacionSigueAlQsoSeleccionado)
{
    db::Database::open(sesion.rutas.estaciones())
        .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Provincia, Pais) VALUES ('EA2PRV', 'MADRID', 'X')"));
    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    // The rows cover the choices in turn: another province than the card's, the same province with
    // a received locator, the card's own province, and neither value.
    const struct {
        int numero;
        const char *provincia, *locator;
    } qsos[] = {{101, "BARCELONA", ""}, {102, "BARCELONA", "JN11CK"}, {103, "MADRID", ""}, {104, "", ""}};
    for (const auto &q : qsos)
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo, Provincia, "
                                     "QraLocatorRecibido) VALUES (?, 'EA2PRV', '20', 'SSB', ?, ?)"),
                      {q.numero, QString::fromLatin1(q.provincia), QString::fromLatin1(q.locator)});
    abre();
    consulta(QStringLiteral("EA5CCC"));   // neither province nor locator, no QSOs
    EXPECT_EQ(w->ObtieneLocatorEstaciones(), QString());
    consulta(QStringLiteral("EA2PRV"));
    const QString madrid = callsigns::DatoProvincia(QStringLiteral("MADRID"));
    const QString barcelona = callsigns::DatoProvincia(QStringLiteral("BARCELONA"));
    ASSERT_FALSE(barcelona.isEmpty());
    // With equal values for both provinces the checks below could not tell the QSO's province from
    // the card's.
    ASSERT_NE(madrid, barcelona);
    // QSO 101 gives BARCELONA, because it differs from the card's MADRID. In 102 the received
    // JN11CK wins over that province. 103 repeats the card's province and 104 has none, so both
    // fall back to MADRID.
    const QString esperado[] = {barcelona, QStringLiteral("JN11CK"), madrid, madrid};
    for (int f = 0; f < 4; ++f) {
        // Confirms that the selection has moved to the expected QSO before its locator is judged.
        EXPECT_EQ(celda("NumeroQso", w->rejilla()->FilaActual), QString::number(101 + f));
        EXPECT_EQ(w->ObtieneLocatorEstaciones(), esperado[f]) << "QSO " << 101 + f;
        tecla(Qt::Key_Down);
    }
}
