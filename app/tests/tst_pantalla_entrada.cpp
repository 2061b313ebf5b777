// Entry lines after a refusal, on a real screen, opened as the operator
// opens them, with real message boxes (closed with their default button, the
// focus then given back as on the operator's screen): a contest whose own
// locator is no locator (the companion program stores any text), and the
// nets window after each refusal its store can give. After a refusal the
// window is as usable as before it: the line can be corrected and stored.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "nets/FQsos.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <array>

namespace {

using pantalla::Estados;

class EntradaTrasRechazo : public pantalla::VentanasConCajas {};

// ZZ99ZZ as the contest's locator, which every new line sends. Opening the
// log says so once; Enter on a call says it once and leaves the line free
// with Aceptar and the card key on; the received locator and the serial
// take a click and what is typed; F12 refuses once and opens the record
// card on the sent locator's box, where the locator is corrected; F12 then
// stores the line with it.
TEST_F(EntradaTrasRechazo, ConcursoConLocatorPropioMaloSeCorrigeEnLaFicha)
{
    arranca();
    auto *editor = editorConConcurso<contestdefs::FConcursos>(
        QStringLiteral("LOCATOR MALO"),
        {{contestdefs::pEnviaLocator, "SI"}, {contestdefs::pRecibeLocator, "SI"}, {contestdefs::pRecibeNumeral, "SI"}});
    ASSERT_NE(editor, nullptr);
    pantalla::teclaReal(QStringLiteral("F12"));
    // The companion program stores any text as the contest's locator.
    db::Database::open(sesion.rutas.RutaConcursos)
        .execute(QStringLiteral("UPDATE Concursos SET LocatorConcurso = 'ZZ99ZZ' WHERE Concurso = 'LOCATOR MALO'"));
    pantalla::teclaReal(QStringLiteral("F2"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ui::borraAvisos();
    contestlog::FLogConcurso *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ERROR en QRA LOCATOR de la Estación Base")});
    aLineaNueva(*log, [] { pantalla::teclaReal(QStringLiteral("Down")); });
    ASSERT_TRUE(log->LineaNuevaAbierta);
    ASSERT_EQ(foco(), log->celdaActual(QStringLiteral("Indicativo")));
    const qint64 antes = qsos();
    const auto celda = [log](const char *columna) { return log->celdaActual(QLatin1String(columna)); };
    QPushButton *aceptar = log->boton(contestlog::FLogConcurso::Aceptar);
    QPushButton *ficha = log->boton(contestlog::FLogConcurso::Libro);
    Estados e;
    const QString n = QStringLiteral("FLogConcurso-locator-malo");

    ui::borraAvisos();
    pantalla::escribeReal(QStringLiteral("F5XYZ"));
    pantalla::teclaReal(QStringLiteral("Return"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ERROR en QRA LOCATOR ENVIADO")});
    EXPECT_TRUE(aceptar->isEnabled()) << "F12";
    EXPECT_TRUE(ficha->isEnabled()) << "F7";
    e.mira(log, n, QStringLiteral("tras-enter"));
    // The line is free: a click puts the caret in the serial and in the
    // received locator, and what is typed lands there.
    pantalla::clicReal(celda("NumeralRecibido"));
    EXPECT_EQ(foco(), celda("NumeralRecibido")) << nombreFoco();
    pantalla::escribeReal(QStringLiteral("12"));
    pantalla::clicReal(celda("QraLocatorRecibido"));
    EXPECT_EQ(foco(), celda("QraLocatorRecibido")) << nombreFoco();
    pantalla::escribeReal(QStringLiteral("JN11AA"));
    EXPECT_EQ(celda("NumeralRecibido")->text(), QStringLiteral("0012"));   // written as the line writes serials
    EXPECT_EQ(celda("QraLocatorRecibido")->text(), QStringLiteral("JN11AA"));

    // F12: refused once, nothing stored, the record card on the sent locator.
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("ERROR en QRA LOCATOR ENVIADO")});
    EXPECT_EQ(qsos(), antes);
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_TRUE(log->datosQsos()->isVisible());
    EXPECT_EQ(foco(), log->text1(22)) << nombreFoco();
    EXPECT_EQ(log->text1(22)->text(), QStringLiteral("ZZ99ZZ"));
    e.mira(log, n, QStringLiteral("ficha-locator-enviado"));

    // Corrected there, the line is stored with it.
    log->text1(22)->selectAll();
    pantalla::escribeReal(QStringLiteral("IN80DK"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qsos() == antes + 1; }, 5000));
    EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
    ASSERT_EQ(qsos(), antes + 1);
    const auto fila = libro().rows(QStringLiteral("SELECT Indicativo, QraLocatorEnviado, QraLocatorRecibido, "
                                                  "NumeralRecibido FROM LibroGuardia ORDER BY NumeroQso DESC LIMIT 1"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0][0].toString(), QStringLiteral("F5XYZ"));
    EXPECT_EQ(fila[0][1].toString(), QStringLiteral("IN80DK"));
    EXPECT_EQ(fila[0][2].toString(), QStringLiteral("JN11AA"));
    EXPECT_EQ(fila[0][3].toInt(), 12);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// Every refusal the nets window's store can give on its record card (the
// field formats, the two locators, the rules of a QSO, a number already in
// the book; a new QSO and a modified one; the call is the line's, refused at
// its Enter): one message, nothing stored, and the window as before F12, the
// three ▼ buttons of Banda, Modo and Literal Rec. included, whose list opens
// with a click; the box corrected, F12 stores.
TEST_F(EntradaTrasRechazo, RedesTrasCadaRechazoSigueComoAntes)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    qso::ControlesRegistro &c = ruedas->controles();
    const auto botones = [&c] {
        std::array<bool, 3> b{};
        for (size_t i = 0; i < 3; ++i)
            b[i] = c.verBandasModos[i]->isEnabled();
        return b;
    };
    struct Caso {
        const char *nombre;
        int caja;
        const char *malo;
        const char *bueno;   // null: the value the box held
        const char *aviso;   // the start of the one message
    };
    const Caso casos[] = {
        {"fecha que no es fecha", 2, "31-02-2026", "16-12-2026", "Error en FORMATO fecha"},
        {"numeral que no es número", 20, "12A", "12", "Error en FORMATO NUMERICO"},
        {"locator enviado", 22, "ZZ99ZZ", "IN80DK", "ERROR en QRA LOCATOR ENVIADO"},
        {"locator recibido", 19, "JN3MM", "JN11AA", "ERROR en QRA LOCATOR del CORRESPONSAL"},
        {"indicativo propio en blanco", 38, "", nullptr, "Este dato no se puede dejar en blanco"},
        {"hora", 3, "25:99", "10:20", "Error en formato de la hora"},
        {"envío de QSL", 13, "X", "", "Solo se permite el valor en blanco"},
        {"banda", 9, "13", "14", "Banda no existente o no definida"},
        {"modo", 10, "XYZ", "SSB", "Modo no existente o no definido"},
        {"duplicado", 27, "X", "", "Solo se admite la letra D o nada"},
        {"qrp", 15, "X", "", "Solo se admite el valor QRP o nada"},
        {"vía", 14, "X", "N", "Solo se admiten los valores"},
        {"número ya en el libro", 0, "1", nullptr, "Ya existe en el libro un QSO con el número 1"},
    };
    Estados e;
    const QString n = QStringLiteral("FQsos-rechazo");
    // One refusal on the record card open now: `caso.malo` in its box with
    // the focus, F12, the checks; then the good value and F12 again.
    const auto rechaza = [&](const Caso &caso, const char *estado) {
        SCOPED_TRACE(caso.nombre);
        ui::CampoTexto *caja = ruedas->text1(caso.caja);
        const QString bueno = caso.bueno ? QString::fromUtf8(caso.bueno) : caja->text();
        caja->setFocus();
        caja->setText(QLatin1String(caso.malo));
        const auto antes = botones();
        const qint64 guardados = qsos();
        ui::borraAvisos();
        pantalla::teclaReal(QStringLiteral("F12"));
        esperaAviso();
        ASSERT_EQ(avisos().size(), 1) << avisosEnLinea();
        EXPECT_TRUE(avisos().front().startsWith(QString::fromUtf8(caso.aviso))) << avisos().front().toStdString();
        EXPECT_EQ(qsos(), guardados);
        EXPECT_EQ(ruedas->ModoOperacion, QLatin1String(estado));
        EXPECT_EQ(foco(), caja) << nombreFoco();
        EXPECT_EQ(botones(), antes) << "▼ de Banda, Modo y Literal Rec.";
        EXPECT_EQ(botones(), (std::array<bool, 3>{true, true, true}));
        if (caso.caja == 9)
            e.mira(ruedas, n, QLatin1String(estado));
        // The band's list opens with a click and closes with another.
        pantalla::clicReal(c.verBandasModos[0]);
        EXPECT_TRUE(c.listaBandasModos[0]->isVisible());
        pantalla::clicReal(c.verBandasModos[0]);
        EXPECT_FALSE(c.listaBandasModos[0]->isVisible());
        caja->setText(bueno);
        caja->setFocus();
        ui::borraAvisos();
        pantalla::teclaReal(QStringLiteral("F12"));
        // Stored: a new QSO opens the next line, a modified one ends the operation.
        const bool alta = QLatin1String(estado) == QLatin1String("ALTA");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return alta ? qsos() == guardados + 1 && ruedas->ModoOperacion == QLatin1String("ALTA")
                              : ruedas->ModoOperacion.isEmpty(); },
            5000));
        EXPECT_TRUE(avisos().isEmpty()) << avisosEnLinea();
        EXPECT_EQ(qsos(), guardados + (alta ? 1 : 0));
    };
    for (const Caso &caso : casos) {
        ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
        ruedas->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        pantalla::escribeReal(QStringLiteral("EA7ZZZ"));
        pantalla::teclaReal(QStringLiteral("Return"));
        ASSERT_TRUE(ruedas->datosQsos()->isVisible());
        rechaza(caso, "ALTA");
    }
    // A stored QSO modified (F3 on its line) with a band that is none.
    pantalla::teclaReal(QStringLiteral("Up"));
    pantalla::teclaReal(QStringLiteral("F3"));
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("MODIFICAR"));
    rechaza(Caso{"banda al modificar", 9, "13", "14", "Banda no existente o no definida"}, "MODIFICAR");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

} // namespace
