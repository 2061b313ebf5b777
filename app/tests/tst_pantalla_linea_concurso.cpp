// The exchange columns of a contest line on a real screen, in a contest
// opened from the contest editor as the operator opens it, typed and left
// with the X server's keyboard and mouse, with real message boxes (closed
// with their default button; the focus then comes back as on the
// operator's screen): the two locators of a contest that sends and receives
// them, and the letters received of "WLOTA", whose repeat check reads them.

#include "app/tests/VentanasEnPantalla.h"

#include "callsigns/Locator.h"
#include "contestdefs/Concurso.h"
#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "keying/ConfigCq.h"
#include "keying/ConfigCw.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "qso/ControlesRegistro.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using pantalla::Estados;

class LineaConcurso : public pantalla::VentanasConCajas {
protected:
    // The contest `nombre` with the boxes given, stored in the editor and
    // its log opened there; the log has a new line.
    contestlog::FLogConcurso *abreConcurso(const QString &nombre,
                                           std::initializer_list<std::pair<int, const char *>> cajas)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(nombre, cajas);
        if (!editor)
            return nullptr;
        pantalla::teclaReal(QStringLiteral("F12"));
        pantalla::teclaReal(QStringLiteral("F2"));
        pantalla::teclaReal(QStringLiteral("F12"));
        ui::borraAvisos();
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (!log)
            return nullptr;
        aLineaNueva(*log, [] { pantalla::teclaReal(QStringLiteral("Down")); });
        return log;
    }

    // A contest that sends and receives locators, the contest's own being
    // IN80DK, its log open on a new line with the focus on the call.
    contestlog::FLogConcurso *abreLocatores()
    {
        arranca();
        return abreConcurso(QStringLiteral("LOCATORES"),
                            {{contestdefs::pEnviaLocator, "SI"}, {contestdefs::pRecibeLocator, "SI"},
                             {contestdefs::pRecibeNumeral, "NO"}, {contestdefs::pLocatorConcurso, "IN80DK"}});
    }
    QString locatorFicha(const QString &indicativo)
    {
        return db::Database::open(sesion.rutas.estaciones())
            .scalar(QStringLiteral("SELECT QraLocator FROM Estaciones WHERE Indicativo = ?"), {indicativo})
            .toString();
    }
};

// A stored line shows its serials as the column table gives them, four
// figures always ("0005", "0001"), and its multiplier as stored ("0"),
// whatever refilled it: F7 to the record card and back (with a card box
// visited or not), a modification cancelled or stored unchanged, the page
// left and shown again.
TEST_F(LineaConcurso, LosNumerosDeUnaLineaGuardadaSiempreConCuatroCifras)
{
    arranca();
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("NUMEROS"), {{contestdefs::pEnviaNumeral, "SI"}, {contestdefs::pRecibeNumeral, "SI"}});
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    const auto vista = [&] {
        return (celda("NumeralRecibido")->text() + QLatin1Char(' ') + celda("NumeralEnviado")->text() +
                QLatin1Char(' ') + celda("Multiplicador")->text())
            .toStdString();
    };
    const auto tecla = [](const char *t) { pantalla::teclaReal(QLatin1String(t)); };
    celda("Indicativo")->setFocus();
    pantalla::escribeReal(QStringLiteral("DL1ABC"));
    tecla("Return");
    celda("NumeralRecibido")->setFocus();
    celda("NumeralRecibido")->selectAll();
    pantalla::escribeReal(QStringLiteral("5"));
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    tecla("Up");
    ASSERT_EQ(log->PosicionQsoActual, 1);
    ASSERT_EQ(vista(), "0005 0001 0");

    struct Camino {
        const char *nombre;
        std::function<void()> recorre;
    };
    QPushButton *ficha = log->boton(contestlog::FLogConcurso::Libro);
    const Camino caminos[] = {
        {"F7 y F7", [&] { tecla("F7"); tecla("F7"); }},
        {"F7, cajas de la ficha, F7",
         [&] {
             tecla("F7");
             pantalla::clicReal(log->text1(5));
             pantalla::clicReal(log->text1(20));
             pantalla::clicReal(ficha);
         }},
        {"F3 y Esc", [&] { tecla("F3"); tecla("Escape"); }},
        {"F3 y F12", [&] { tecla("F3"); tecla("F12"); }},
        {"F3, F7, F7 y F12", [&] { tecla("F3"); tecla("F7"); tecla("F7"); tecla("F12"); }},
        {"línea nueva y vuelta", [&] { tecla("Down"); tecla("Up"); }},
    };
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        c.recorre();
        EXPECT_EQ(log->PosicionQsoActual, 1);
        EXPECT_FALSE(log->datosQsos()->isVisible());
        EXPECT_EQ(vista(), "0005 0001 0");
    }
    // Stored as typed, whatever the line shows.
    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    const QVariantList fila =
        libro.rows(QStringLiteral("SELECT NumeralRecibido, NumeralEnviado, Multiplicador FROM LibroGuardia")).front();
    EXPECT_EQ(fila[0].toInt(), 5);
    EXPECT_EQ(fila[1].toInt(), 1);
    EXPECT_EQ(fila[2].toInt(), 0);
}

// The received locator: the card key off while it is typed; a wrong one
// left with the mouse is told and takes the focus back; a good one confirmed
// and left goes to the station card, so the card stored with the QSO has it
// and F3 with Enter through the call keeps it on the line.
TEST_F(LineaConcurso, LocatorRecibidoAlDejarloVaALaFichaDeLaEstacion)
{
    contestlog::FLogConcurso *log = abreLocatores();
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    QPushButton *ficha = log->boton(contestlog::FLogConcurso::Libro);
    Estados e;
    const QString n = QStringLiteral("FLogConcurso-locator-recibido");

    // The card key is off while the received locator is typed.
    pantalla::escribeReal(QStringLiteral("EA1AAA"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("QraLocatorRecibido")) << nombreFoco();
    EXPECT_FALSE(ficha->isEnabled()) << "F7 mientras se teclea el locator recibido";

    // A wrong one left with the mouse: told, the focus back.
    ui::borraAvisos();
    pantalla::escribeReal(QStringLiteral("JN3MM"));
    pantalla::clicReal(celda("RsRecibido"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL")});
    EXPECT_EQ(foco(), celda("QraLocatorRecibido")) << nombreFoco();
    EXPECT_FALSE(ficha->isEnabled());
    e.mira(log, n, QStringLiteral("locator-malo"));

    // Corrected, confirmed and left: the distance shown, the station card
    // takes it, the card key is back.
    pantalla::clicReal(celda("QraLocatorRecibido"));
    celda("QraLocatorRecibido")->selectAll();
    pantalla::escribeReal(QStringLiteral("IN80AA"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("Return"));
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(foco(), celda("Duplicado")) << nombreFoco();
    EXPECT_EQ(log->controles().catDisplay3->text(), QStringLiteral("ESTACIÓN A"));
    EXPECT_EQ(log->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN80AA"));
    EXPECT_TRUE(ficha->isEnabled());

    // Stored: the QSO and the station card both hold it.
    const qint64 antes = qsos();
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT QraLocatorRecibido FROM LibroGuardia WHERE Indicativo = 'EA1AAA'"))
                  .toString(),
              QStringLiteral("IN80AA"));
    EXPECT_EQ(locatorFicha(QStringLiteral("EA1AAA")), QStringLiteral("IN80AA"));

    // F3 on that QSO, Enter through time, band, mode and call: the line
    // keeps its received locator, the card's.
    pantalla::teclaReal(QStringLiteral("Escape"));
    ASSERT_EQ(celda("Indicativo")->text(), QStringLiteral("EA1AAA"));
    pantalla::teclaReal(QStringLiteral("F3"));
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    ASSERT_EQ(foco(), celda("HoraQso")) << nombreFoco();
    ui::borraAvisos();
    for (int i = 0; i < 4; ++i)
        pantalla::teclaReal(QStringLiteral("Return"));
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(foco(), celda("RsRecibido")) << nombreFoco();
    EXPECT_EQ(celda("QraLocatorRecibido")->text(), QStringLiteral("IN80AA"));
    e.mira(log, n, QStringLiteral("modificando"));
    pantalla::teclaReal(QStringLiteral("Escape"));
    EXPECT_TRUE(log->ModoOperacionConcurso.isEmpty());

    // Typed and stored at once with F12: F12 leaves the column for its
    // button without a word more than the store's, and the card has it.
    pantalla::teclaReal(QStringLiteral("Down"));
    ASSERT_TRUE(log->LineaNuevaAbierta);
    pantalla::escribeReal(QStringLiteral("EA3CCC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("QraLocatorRecibido")) << nombreFoco();
    pantalla::escribeReal(QStringLiteral("JN01AA"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 2; }, 5000)) << avisosEnLinea();
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(locatorFicha(QStringLiteral("EA3CCC")), QStringLiteral("JN01AA"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The sent locator. Blank, Enter says it may not be; wrong and left with
// the mouse, it is told; both keep the focus. Good and confirmed, the window
// measures from it, also once the QSO is stored and the next line opens.
TEST_F(LineaConcurso, LocatorEnviadoEnBlancoMaloYBueno)
{
    contestlog::FLogConcurso *log = abreLocatores();
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    Estados e;
    const QString n = QStringLiteral("FLogConcurso-locator-enviado");
    pantalla::escribeReal(QStringLiteral("EA1AAA"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::escribeReal(QStringLiteral("IN80AA"));
    pantalla::teclaReal(QStringLiteral("Return"));

    pantalla::clicReal(celda("QraLocatorEnviado"));
    ASSERT_EQ(foco(), celda("QraLocatorEnviado")) << nombreFoco();
    EXPECT_EQ(celda("QraLocatorEnviado")->text(), QStringLiteral("IN80DK"));   // the contest's
    celda("QraLocatorEnviado")->selectAll();
    pantalla::teclaReal(QStringLiteral("BackSpace"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("Return"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("El QraLocator de la Estacion Base no se puede dejar en blanco")});
    if (!ui::avisosMostrados().empty()) {
        EXPECT_EQ(ui::avisosMostrados().front().titulo, QStringLiteral("VERIFICAR QRA LOCATOR"));
        EXPECT_EQ(ui::avisosMostrados().front().icono, ui::Icono::Error);
    }
    EXPECT_EQ(foco(), celda("QraLocatorEnviado")) << nombreFoco();

    pantalla::clicReal(celda("QraLocatorEnviado"));
    pantalla::escribeReal(QStringLiteral("ZZ99ZZ"));
    ui::borraAvisos();
    pantalla::clicReal(celda("RsRecibido"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ERROR en QRA LOCATOR ENVIADO")});
    EXPECT_EQ(foco(), celda("QraLocatorEnviado")) << nombreFoco();
    e.mira(log, n, QStringLiteral("malo"));

    pantalla::clicReal(celda("QraLocatorEnviado"));
    celda("QraLocatorEnviado")->selectAll();
    pantalla::escribeReal(QStringLiteral("JN11CK"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("Return"));
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(foco(), celda("PuntosEnviados")) << nombreFoco();
    float lon = 0, lat = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("JN11CK"), lon, lat));
    EXPECT_EQ(log->longitudOrigen(), lon);
    EXPECT_EQ(log->latitudOrigen(), lat);

    const qint64 antes = qsos();
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT QraLocatorEnviado FROM LibroGuardia WHERE Indicativo = 'EA1AAA'"))
                  .toString(),
              QStringLiteral("JN11CK"));
    ASSERT_TRUE(log->LineaNuevaAbierta);
    EXPECT_EQ(sesion.LongitudOrigen, lon);
    EXPECT_EQ(sesion.LatitudOrigen, lat);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// "WLOTA": the same reference in the same mode is a repeat, and the
// reference is typed after the call. Leaving the letters received runs the
// repeat check: the earlier QSO in the repeat panel and the focus on the
// duplicate mark, also when the column is left with the mouse. The card key
// is off while the letters are typed.
TEST_F(LineaConcurso, WlotaRepeticionAlDejarLasLetras)
{
    arranca();
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("WLOTA"), {{contestdefs::pRecibeLetras, "SI"}, {contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->LineaNuevaAbierta);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    QPushButton *ficha = log->boton(contestlog::FLogConcurso::Libro);
    Estados e;
    const QString n = QStringLiteral("FLogConcurso-wlota");
    const qint64 antes = qsos();

    // The first QSO of the island: no repeat.
    ui::borraAvisos();
    pantalla::escribeReal(QStringLiteral("EA1AAA"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("LiteralRecibido")) << nombreFoco();
    EXPECT_FALSE(ficha->isEnabled()) << "F7 mientras se teclean las letras";
    pantalla::escribeReal(QStringLiteral("LH0123"));
    pantalla::teclaReal(QStringLiteral("Return"));
    EXPECT_EQ(foco(), celda("Duplicado")) << nombreFoco();
    EXPECT_TRUE(ficha->isEnabled());
    EXPECT_FALSE(log->panelRepeticion()->isVisible());
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    ASSERT_TRUE(log->LineaNuevaAbierta);

    // Another station on the same island, the letters left with the mouse.
    pantalla::escribeReal(QStringLiteral("EA2BBB"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("LiteralRecibido")) << nombreFoco();
    EXPECT_FALSE(log->panelRepeticion()->isVisible()) << "sin letras aún no es repetición";
    EXPECT_FALSE(ficha->isEnabled());
    pantalla::escribeReal(QStringLiteral("LH0123"));
    pantalla::clicReal(celda("RsRecibido"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return foco() == celda("Duplicado"); }, 2000)) << nombreFoco();
    EXPECT_TRUE(log->panelRepeticion()->isVisible());
    EXPECT_EQ(log->cajaRepeticion(QStringLiteral("IndicativoRep"))->text(), QStringLiteral("EA1AAA"));
    EXPECT_EQ(log->cajaRepeticion(QStringLiteral("LiteralRecibidoRep"))->text(), QStringLiteral("LH0123"));
    EXPECT_TRUE(ficha->isEnabled());
    e.mira(log, n, QStringLiteral("repeticion"));

    // The mark is the operator's: "D" typed, the QSO stored with it.
    pantalla::escribeReal(QStringLiteral("D"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 2; }, 5000)) << avisosEnLinea();
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    const auto fila = libro().rows(QStringLiteral("SELECT Indicativo, LiteralRecibido, Duplicado FROM LibroGuardia "
                                                  "ORDER BY NumeroQso DESC LIMIT 1"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0][0].toString(), QStringLiteral("EA2BBB"));
    EXPECT_EQ(fila[0][1].toString(), QStringLiteral("LH0123"));
    EXPECT_EQ(fila[0][2].toString(), QStringLiteral("D"));
    EXPECT_FALSE(log->panelRepeticion()->isVisible());
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The callsign confirmed on a line whose time is no time (25:00): the
// time's message, no repeat shown and the focus left on the time box to be
// mended, not moved on to the exchange; the time mended (1230), the same
// Enter normalises it to 12:30 and reports the earlier QSO of the station.
TEST_F(LineaConcurso, HoraRechazadaAlConfirmarElIndicativoSeQuedaConElFoco)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("PRUEBA"), {{contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->LineaNuevaAbierta);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    const qint64 antes = qsos();
    pantalla::escribeReal(QStringLiteral("DL1ABC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    ASSERT_TRUE(log->LineaNuevaAbierta);

    const auto confirma = [&](const char *hora) {
        celda("HoraQso")->setFocus();
        celda("HoraQso")->selectAll();
        pantalla::escribeReal(QLatin1String(hora));
        celda("Indicativo")->setFocus();
        celda("Indicativo")->selectAll();
        pantalla::escribeReal(QStringLiteral("DL1ABC/P"));
        ui::borraAvisos();
        pantalla::teclaReal(QStringLiteral("Return"));
    };
    confirma("2500");
    EXPECT_EQ(avisosEnLinea(), "Error en formato de la hora.- Formato admitido: hh:mm. Hora igual o menor que 23 y "
                               "minutos igual o menor que 59");
    EXPECT_EQ(foco(), celda("HoraQso")) << nombreFoco();
    EXPECT_FALSE(log->panelRepeticion()->isVisible());

    confirma("1230");
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    EXPECT_EQ(celda("HoraQso")->text(), QStringLiteral("12:30"));
    EXPECT_TRUE(log->panelRepeticion()->isVisible());
    EXPECT_EQ(log->cajaRepeticion(QStringLiteral("IndicativoRep"))->text(), QStringLiteral("DL1ABC"));
    EXPECT_NE(foco(), celda("HoraQso")) << nombreFoco();
}

// A zone of more than two figures left with the mouse takes the focus back
// without a beep and is shown as the column being typed (cyan), the RST
// received as it was; a good zone then joins the RST as the column is left.
TEST_F(LineaConcurso, ZonaLargaAlDejarlaSigueConElFoco)
{
    arranca();
    auto *editor = editorConConcurso<contestdefs::FConcursos>(
        QStringLiteral("ZONAS"), {{contestdefs::pRecibeNumeral, "NO"}, {contestdefs::pUsaMultiplicadores, "SI"}});
    ASSERT_NE(editor, nullptr);
    if (!editor->opcion(contestdefs::Opcion::CadaCq)->isChecked())
        editor->opcion(contestdefs::Opcion::CadaCq)->click();
    editor->caja(contestdefs::pConcurso)->setFocus();
    pantalla::teclaReal(QStringLiteral("F12"));
    pantalla::teclaReal(QStringLiteral("F2"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ui::borraAvisos();
    auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    aLineaNueva(*log, [] { pantalla::teclaReal(QStringLiteral("Down")); });
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    const auto fondo = [](QWidget *w) { return w->palette().color(QPalette::Base); };
    Estados e;

    pantalla::clicReal(celda("Indicativo"));
    pantalla::escribeReal(QStringLiteral("DL1ABC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("ZonaRecibida")) << nombreFoco();
    const QString rst = celda("RsRecibido")->text();
    ui::borraPitidos();
    celda("ZonaRecibida")->selectAll();
    pantalla::escribeReal(QStringLiteral("123"));
    pantalla::clicReal(celda("Indicativo"));
    QTest::qWait(50);
    EXPECT_EQ(foco(), celda("ZonaRecibida")) << nombreFoco();
    EXPECT_EQ(fondo(celda("ZonaRecibida")), QColor(0, 255, 255));
    EXPECT_EQ(ui::pitidos(), 0);
    EXPECT_EQ(celda("RsRecibido")->text(), rst);
    e.mira(log, QStringLiteral("FLogConcurso-zona"), QStringLiteral("zona-larga"));

    celda("ZonaRecibida")->selectAll();
    pantalla::escribeReal(QStringLiteral("7"));
    pantalla::clicReal(celda("Indicativo"));
    QTest::qWait(50);
    EXPECT_EQ(foco(), celda("Indicativo")) << nombreFoco();
    EXPECT_EQ(fondo(celda("ZonaRecibida")), QColor(Qt::white));
    EXPECT_EQ(celda("ZonaRecibida")->text(), QStringLiteral("07"));
    EXPECT_EQ(celda("RsRecibido")->text(), rst + QStringLiteral("07"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The date of the line: cyan while it is typed into in a new QSO and in a
// modification, the light yellow mark of the current line when it is left
// and when it has the focus with no operation under way.
TEST_F(LineaConcurso, FechaDeLaLineaEnCianMientrasSeTeclea)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("FECHAS"), {{contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    const auto fondo = [](QWidget *w) { return w->palette().color(QPalette::Base); };
    const QColor cian(0, 255, 255), amarillo(255, 255, 0);

    pantalla::clicReal(celda("Indicativo"));
    pantalla::escribeReal(QStringLiteral("DL1ABC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::clicReal(celda("FechaQso"));
    ASSERT_EQ(foco(), celda("FechaQso")) << nombreFoco();
    EXPECT_EQ(fondo(celda("FechaQso")), cian) << "alta";
    pantalla::clicReal(celda("Indicativo"));
    EXPECT_EQ(fondo(celda("FechaQso")), amarillo) << "dejada en alta";
    pantalla::teclaReal(QStringLiteral("Return"));

    const qint64 antes = qsos();
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    pantalla::teclaReal(QStringLiteral("Escape"));
    ASSERT_EQ(log->ModoOperacionConcurso, QString());
    ASSERT_EQ(foco(), celda("FechaQso")) << nombreFoco();
    EXPECT_EQ(fondo(celda("FechaQso")), amarillo) << "sin operación";

    pantalla::teclaReal(QStringLiteral("F3"));
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    while (foco() != celda("Duplicado") && foco() != nullptr && foco() != celda("FechaQso"))
        pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::teclaReal(QStringLiteral("Return"));
    ASSERT_EQ(foco(), celda("FechaQso")) << nombreFoco();
    EXPECT_EQ(fondo(celda("FechaQso")), cian) << "modificación";
}

// With no operation the satellite boxes still take typing and Enter: in an
// empty log whose new line was given up, the name typed shows in upper case
// and Enter moves the focus to the current line's date.
TEST_F(LineaConcurso, LasCajasDelSateliteTomanTeclasSinOperacion)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("SATELITES"), {{contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    // The empty log's new line given up: no operation, the QSO defaults under the grid.
    pantalla::teclaReal(QStringLiteral("Escape"));
    ASSERT_EQ(log->ModoOperacionConcurso, QString());
    ui::CampoTexto *nombre = log->controles().satelite[0];
    ASSERT_TRUE(nombre->isVisible());
    pantalla::clicReal(nombre);
    ASSERT_EQ(foco(), nombre) << nombreFoco();
    nombre->clear();
    pantalla::escribeReal(QStringLiteral("ao7"));
    EXPECT_EQ(nombre->text(), QStringLiteral("AO7"));
    pantalla::teclaReal(QStringLiteral("Return"));
    EXPECT_EQ(foco(), celda("FechaQso")) << nombreFoco();
}

// The QRP check's caption is grey whenever the check is clear and green
// whenever it is ticked: from the window's opening on, and through each
// click.
TEST_F(LineaConcurso, ElRotuloDelQrpEnGrisSinMarcarYEnVerdeMarcado)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("QRP"), {{contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    QCheckBox *qrp = log->controles().ssCheck1;
    ASSERT_TRUE(qrp->isVisible());
    const QColor gris(128, 128, 128), verde(0, 255, 0);
    ASSERT_FALSE(qrp->isChecked());
    EXPECT_EQ(qrp->palette().color(QPalette::WindowText), gris);
    for (const QColor &esperado : {verde, gris}) {
        pantalla::clicReal(qrp);
        EXPECT_EQ(qrp->isChecked(), esperado == verde);
        EXPECT_EQ(qrp->palette().color(QPalette::WindowText), esperado);
    }
}

// The headings of the exchange columns as drawn: those over the received
// columns blue, those over the sent ones red, the others black, whatever
// the columns the contest shows (letters and RST, or locators).
TEST_F(LineaConcurso, CabecerasDeLoRecibidoEnAzulYDeLoEnviadoEnRojo)
{
    arranca();
    // The colour most of the heading's text is drawn in.
    const auto tinta = [](QLabel *l) {
        const QImage im = l->grab().toImage();
        QMap<QRgb, int> cuenta;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (const QColor c = im.pixelColor(x, y); c.lightness() < 200 || c.saturation() > 120)
                    ++cuenta[c.rgb()];
        QRgb mas = qRgb(255, 255, 255);
        int veces = 0;
        for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
            if (it.value() > veces) {
                veces = it.value();
                mas = it.key();
            }
        const QColor c(mas);
        if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
            return std::string("azul");
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
            return std::string("rojo");
        if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
            return std::string("negro");
        return c.name().toStdString();
    };
    struct Caso {
        const char *nombre;
        std::initializer_list<std::pair<int, const char *>> cajas;
        std::vector<std::pair<const char *, const char *>> columnas;   // column, colour of its heading
    };
    const Caso casos[] = {
        {"CABECERAS LETRAS", {{contestdefs::pEnviaNumeral, "SI"}},
         {{"FechaQso", "negro"}, {"Indicativo", "negro"}, {"RsRecibido", "azul"}, {"NumeralRecibido", "azul"},
          {"LiteralRecibido", "azul"}, {"PuntosRecibidos", "azul"}, {"RsEnviado", "rojo"}, {"NumeralEnviado", "rojo"},
          {"LiteralEnviado", "rojo"}, {"PuntosEnviados", "rojo"}, {"Multiplicador", "negro"}, {"Duplicado", "negro"}}},
        {"CABECERAS LOCATOR",
         {{contestdefs::pEnviaLocator, "SI"}, {contestdefs::pRecibeLocator, "SI"}, {contestdefs::pLocatorConcurso, "IN80DK"}},
         {{"QraLocatorRecibido", "azul"}, {"QraLocatorEnviado", "rojo"}, {"Multiplicador", "negro"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        contestlog::FLogConcurso *log = abreConcurso(QLatin1String(c.nombre), c.cajas);
        ASSERT_NE(log, nullptr);
        QWidget *rejilla = log->celda(QStringLiteral("FechaQso"), 0)->parentWidget();
        for (const auto &[columna, color] : c.columnas) {
            SCOPED_TRACE(columna);
            QWidget *celda = log->celda(QLatin1String(columna), 0);
            ASSERT_TRUE(celda->isVisible());
            const QRect r(celda->mapTo(rejilla, QPoint()), celda->size());
            // The heading straight above the cell (not the group heading spanning several).
            QLabel *cabecera = nullptr;
            for (QLabel *l : rejilla->findChildren<QLabel *>())
                if (l->isVisible() && !l->text().startsWith(QLatin1String("CONTROLES")) && l->geometry().bottom() < r.top() &&
                    l->geometry().left() <= r.center().x() && l->geometry().right() >= r.center().x())
                    cabecera = l;
            ASSERT_NE(cabecera, nullptr);
            EXPECT_EQ(tinta(cabecera), color) << cabecera->text().toStdString();
        }
        log->close();
        QTest::qWaitFor([log] { return !log->isVisible(); }, 3000);
    }
}

} // namespace

// In "DME (MUNICIPIOS ESPAÑOLES)" the letters a Spanish station sends are its
// municipality's code: the stored QSO and its station card get the code and,
// from it, the municipality's name, when the QSO is stored and when it is
// modified; a station from elsewhere gets neither.
TEST_F(LineaConcurso, EnElDmeLasLetrasDeUnaEstacionEspanolaSonSuMunicipio)
{
    arranca();
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)"),
                     {{contestdefs::pRecibeLetras, "SI"}, {contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    const auto tecla = [](const char *t) { pantalla::teclaReal(QLatin1String(t)); };
    const auto letras = [&](const char *texto) {
        celda("LiteralRecibido")->setFocus();
        celda("LiteralRecibido")->selectAll();
        pantalla::escribeReal(QLatin1String(texto));
    };
    for (const char *indicativo : {"EA4ABC", "DL1ABC"}) {
        SCOPED_TRACE(indicativo);
        const qint64 antes = qsos();
        celda("Indicativo")->setFocus();
        pantalla::escribeReal(QLatin1String(indicativo));
        tecla("Return");
        letras("28079");
        tecla("F12");
        ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000)) << avisosEnLinea();
    }
    const auto guardado = [&](const char *indicativo) {
        const QVariantList q = libro()
                                   .rows(QStringLiteral("SELECT CodigoMunicipio, Municipio FROM LibroGuardia "
                                                        "WHERE Indicativo = ?"),
                                         {QLatin1String(indicativo)})
                                   .front();
        const QVariantList e = db::Database::open(sesion.rutas.estaciones())
                                   .rows(QStringLiteral("SELECT CodigoMunicipio, Poblacion FROM Estaciones "
                                                        "WHERE Indicativo = ?"),
                                         {QLatin1String(indicativo)})
                                   .front();
        return (q[0].toString() + QLatin1Char(' ') + q[1].toString() + QLatin1String(" / ") + e[0].toString() +
                QLatin1Char(' ') + e[1].toString())
            .trimmed()
            .toStdString();
    };
    EXPECT_EQ(guardado("EA4ABC"), "28079 MADRID / 28079 MADRID");
    EXPECT_EQ(guardado("DL1ABC"), "/");

    // The first QSO modified with other letters.
    tecla("Escape");
    tecla("Up");
    tecla("Up");
    ASSERT_EQ(celda("Indicativo")->text(), QStringLiteral("EA4ABC"));
    tecla("F3");
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    letras("28005");
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->ModoOperacionConcurso.isEmpty(); }, 5000)) << avisosEnLinea();
    EXPECT_EQ(guardado("EA4ABC"), "28005 ALCALA DE HENARES / 28005 ALCALA DE HENARES");
}

namespace {

// The keyer's memories dialog and the voice call's settings dialog take no
// Esc of their own: pressed there, it neither closes them nor drops what
// was typed; their "Cancelar cambios y SALIR" (or "Aceptar …") is the way
// out. Each is opened from its button on the contest window's panel.
TEST_F(LineaConcurso, EscNoCierraLosDialogosDelManipuladorNiDeLaLlamada)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("TECLAS"), {});
    ASSERT_NE(log, nullptr);
    struct Dialogo {
        const char *nombre;
        const char *panel;   // the button that shows the panel
        std::function<QPushButton *()> abre;
        std::function<bool(QWidget *)> abierto;
    };
    const Dialogo dialogos[] = {
        {"ConfigCw", "ManipuladorCw", [log] { return log->panelManipuladorCw()->configurar(); },
         [](QWidget *w) { return qobject_cast<keying::ConfigCw *>(w) != nullptr; }},
        {"ConfigCq", "LLamadasFonia", [log] { return log->panelLlamadasFonia()->configurarCq(); },
         [](QWidget *w) { return qobject_cast<keying::ConfigCq *>(w) != nullptr; }},
    };
    for (const Dialogo &d : dialogos) {
        SCOPED_TRACE(d.nombre);
        pantalla::clicReal(log->findChild<QPushButton *>(QLatin1String(d.panel)));
        bool visto = false, abiertoTrasEsc = false;
        QString tecleado;
        compuesto::conModal<QDialog>(
            log, [&] { pantalla::clicReal(d.abre()); },
            [&](QDialog *dialogo) {
                if (!d.abierto(dialogo))
                    return;
                visto = true;
                pruebas::esperaVentanaQuieta(dialogo);
                auto *caja = dialogo->findChild<QLineEdit *>(
                    QLatin1String(qobject_cast<keying::ConfigCw *>(dialogo) ? "Mem_1" : "SegundosCq"));
                ASSERT_NE(caja, nullptr);
                if (!caja->isEnabled())
                    pantalla::clicCasilla(dialogo->findChild<QCheckBox *>(QStringLiteral("RepetirCq")));
                pantalla::clicReal(caja);
                caja->selectAll();
                pantalla::escribeReal(QStringLiteral("77"));
                // Esc from a list, whose box lets every key through.
                if (auto *lista = dialogo->findChild<QListWidget *>(QStringLiteral("ListaWav")))
                    pantalla::clicReal(lista);
                pantalla::teclaReal(QStringLiteral("Escape"));
                abiertoTrasEsc = dialogo->isVisible();
                tecleado = caja->text();
                if (dialogo->isVisible())
                    dialogo->reject();
            });
        EXPECT_TRUE(visto);
        EXPECT_TRUE(abiertoTrasEsc);
        EXPECT_EQ(tecleado, QStringLiteral("77"));
        activa(log);
    }
}

} // namespace

// A portable contest whose prefix was written with its "/" ("EA8/"): the
// window's "Portable en" box shows the prefix and the QSO is stored as
// worked from it, as with "EA8".
TEST_F(LineaConcurso, ElPrefijoPortableEscritoConSuBarraEsElPrefijo)
{
    arranca();
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("PORTABLE"), {{contestdefs::pRecibeNumeral, "NO"},
                                                  {contestdefs::pSituacionFija, "NO"},
                                                  {contestdefs::pSituacionPortable, "SI"},
                                                  {contestdefs::pPrefijoPortable, "EA8/"}});
    ASSERT_NE(log, nullptr);
    auto *base = log->findChild<QLineEdit *>(QStringLiteral("TextBase"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->text(), QStringLiteral("EA8"));
    log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    pantalla::escribeReal(QStringLiteral("DL1ABC"));
    pantalla::teclaReal(QStringLiteral("Return"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT Base FROM LibroGuardia")).toString(), QStringLiteral("/EA8"));
}
