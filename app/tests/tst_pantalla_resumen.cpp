// The printed contest log and its summary sheet on a real screen, printed as
// the operator prints them: F8 in a contest window opened from the contest
// editor lists the log, F8 again prints the summary sheet. The data folder
// was made by an earlier version, whose report store holds summary
// templates without the total row: the start brings it up to the shipped
// ones. Both previews are printed on the printer the program finds (a PDF
// file here) and read back.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"
#include "keying/PanelManipuladorCw.h"

#include "platform/pruebas/VistaPrevia.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/CampoTexto.h"

#include <QCursor>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

using pantalla::teclaAlFoco;
using pruebas::imprimeYLee;
using pruebas::vistaPrevia;

class HojaResumenEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    HojaResumenEnPantalla()
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("UPDATE EstacionBase SET Operador = ?"), {QStringLiteral("Ana Pérez")});
    }
    // The summary templates as an earlier version stored them: no total row,
    // no values handed over by the program.
    void almacenAnterior()
    {
        db::Database almacen = db::Database::open(sesion.rutas.informes());
        for (const char *clave : {"ResumHf", "Resumhfm", "ResumMaf"}) {
            QJsonObject o = QJsonDocument::fromJson(*informes::leeInformeGuardado(almacen, QLatin1String(clave))).object();
            o.remove(QStringLiteral("final"));
            QJsonObject cabecera = o.value(QStringLiteral("cabecera")).toObject();
            QJsonArray elementos;
            for (const QJsonValue e : cabecera.value(QStringLiteral("elementos")).toArray())
                if (e.toObject().value(QStringLiteral("tipo")).toString() != QLatin1String("parametro"))
                    elementos.append(e);
            cabecera.insert(QStringLiteral("elementos"), elementos);
            o.insert(QStringLiteral("cabecera"), cabecera);
            informes::guardaInforme(almacen, QLatin1String(clave), QJsonDocument(o).toJson());
        }
    }
    // The contest typed into the editor opened from the menu (serial numbers
    // sent and received), stored, two QSOs of it in the log and a third typed
    // on its line in the window opened from the editor.
    contestlog::FLogConcurso *abreLog(const QString &nombre)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(
            nombre, {{contestdefs::pEnviaNumeral, "SI"}, {contestdefs::pRecibeNumeral, "SI"}});
        if (!editor)
            return nullptr;
        teclaAlFoco(Qt::Key_F12);
        {
            db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
            for (int i = 1; i <= 2; ++i)
                libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, "
                                             "Banda, Modo, RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, "
                                             "PuntosRecibidos, Concurso, Edicion, IndicativoPropio) VALUES (?, ?, ?, "
                                             "?, '14', 'SSB', '59', '59', ?, ?, 1, ?, '2026', 'EA4ZZZ')"),
                              {i, QDateTime(QDate(2026, 12, 16), QTime(9, i)), QStringLiteral("09:0%1").arg(i),
                               i == 1 ? QStringLiteral("F5AAA") : QStringLiteral("DL2BBB"), i, 10 * i, nombre});
            libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = 2"));
        }
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (!log)
            return nullptr;
        aLineaNueva(*log, [] { teclaAlFoco(Qt::Key_Down); });
        log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("G3CCC"));
        teclaAlFoco(Qt::Key_Return);
        log->celdaActual(QStringLiteral("NumeralRecibido"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("33"));
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Escape);   // off the new line
        return log;
    }
};

TEST_F(HojaResumenEnPantalla, F8ImprimeElLogYF8LaHojaConSusTotales)
{
    almacenAnterior();
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("CONCURSO DE PRUEBA"));
    ASSERT_NE(log, nullptr);
    contestout::PanelesSalida *p = contestout::panelesSalida(*log);
    ASSERT_NE(p, nullptr);
    pantalla::Estados e;
    QTemporaryDir tmp;

    // The printed forms chosen on the log-format panel; F8: the list
    // options, whose accept prints the log.
    ASSERT_TRUE(p->formato[contestout::PanelesSalida::Impresos]->isVisible());
    pantalla::clicReal(p->formato[contestout::PanelesSalida::Impresos]);
    ASSERT_TRUE(p->formato[contestout::PanelesSalida::Impresos]->isChecked());
    pantalla::teclaReal(QStringLiteral("F8"));
    ASSERT_TRUE(p->tipoDeListas->isVisible());
    e.mira(log, QStringLiteral("LogConcurso-listas"), QStringLiteral("opciones"));
    pantalla::clicReal(p->aceptarListas);
    informes::VistaPreviaInforme *vistaLog = vistaPrevia(QStringLiteral("LOG CONCURSO"));
    ASSERT_NE(vistaLog, nullptr);
    pruebas::esperaVentanaQuieta(vistaLog);
    pruebas::capturaSiSePide(QStringLiteral("LogConcurso-impreso-") + sufijoPantalla());
    const QString textoLog = imprimeYLee(*vistaLog, tmp.filePath(QStringLiteral("log.pdf")));
    // Lines 4 to 40 are blank, each with the final sum.
    const QString suma = db::Database::open(sesion.rutas.RutaLibro)
                             .scalar(QStringLiteral("SELECT SubTotal FROM Listados WHERE Indicativo IS NOT NULL "
                                                    "ORDER BY rowid DESC LIMIT 1"))
                             .toString();
    for (int linea = 4; linea <= 40; ++linea)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s*\\n").arg(linea).arg(suma))
                        .match(textoLog)
                        .hasMatch())
            << "línea " << linea << " sin la suma " << suma.toStdString() << "\n" << textoLog.toStdString();

    // Esc closes the preview. The window is left in the listing state: the
    // country panel off in its place, the progress frame with the pages
    // counted and written into the rows, the summary-sheet options.
    pantalla::teclaReal(QStringLiteral("Escape"));
    pruebas::esperaVentanaQuieta(log);
    ASSERT_TRUE(p->listarHoja->isEnabled());
    QWidget *pais = log->controles().panelDxcc;
    EXPECT_FALSE(pais->isVisible());
    EXPECT_TRUE(p->frameProceso->isVisible());
    EXPECT_EQ(p->frameProceso->title(), QStringLiteral("PROCESANDO LINEAS DEL LISTADO"));
    EXPECT_EQ(p->panelListados->value(), 100);
    EXPECT_TRUE(p->labelPaginas->isVisible());
    EXPECT_EQ(p->labelPaginas->text(), QStringLiteral("PAGINAS  A  PROCESAR"));
    EXPECT_TRUE(p->totalPaginas->isVisible());
    EXPECT_EQ(p->totalPaginas->text(), QStringLiteral("1"));
    EXPECT_TRUE(p->tipoDeHoja->isVisible());
    e.mira(log, QStringLiteral("LogConcurso"), QStringLiteral("impreso"));

    // F8 in the contest window prints the summary sheet, which ends the
    // listing: the country panel is back, the progress frame gone.
    pantalla::teclaReal(QStringLiteral("F8"));
    informes::VistaPreviaInforme *hoja = vistaPrevia(QStringLiteral("HOJA RESUMEN"));
    ASSERT_NE(hoja, nullptr);
    pruebas::esperaVentanaQuieta(hoja);
    EXPECT_TRUE(pais->isVisibleTo(log));
    EXPECT_FALSE(p->frameProceso->isVisibleTo(log));
    pruebas::capturaSiSePide(QStringLiteral("HojaResumen-") + sufijoPantalla());
    EXPECT_EQ(hoja->motor().informe().nombre(), QStringLiteral("ResumHf"));
    const QString texto = imprimeYLee(*hoja, tmp.filePath(QStringLiteral("hoja.pdf")));
    const auto tras = [&texto](const QString &rotulo) {
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral(" +(\\S+(?: \\S+)*)")).match(texto);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    EXPECT_EQ(tras(QStringLiteral("Indicativo:")), QStringLiteral("EA4ZZZ")) << texto.toStdString();
    EXPECT_EQ(tras(QStringLiteral("Operador:")), QStringLiteral("Ana Pérez"));
    EXPECT_EQ(tras(QStringLiteral("Puntuación declarada:")), log->totalPuntos()->text());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*TOTAL\\s+3\\s")).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The ADIF notice asked for while the CW keyer's panel is open: it takes
// the place of the entry lines, the country panel is off in its own, the
// keyer's panel stays and the window does not move; its Cancelar writes
// nothing and brings back the lines and the country panel, the keyer's
// panel still shown with its key in blue.
TEST_F(HojaResumenEnPantalla, AvisoAdifApagaLasLineasYVuelveAlPanelElegido)
{
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("CONCURSO DE PRUEBA"));
    ASSERT_NE(log, nullptr);
    contestout::PanelesSalida *p = contestout::panelesSalida(*log);
    ASSERT_NE(p, nullptr);
    pantalla::Estados e;
    pruebas::esperaVentanaQuieta(log);
    QWidget *lineas = log->rejilla();
    QWidget *pais = log->controles().panelDxcc;
    // The five side-panel keys, one over the other, each whole on the screen.
    const std::pair<QPushButton *, const char *> teclas[] = {
        {p->imprimirQsl, "Imprimir QSL"},
        {p->formatoLog, "Formato del LOG"},
        {log->botonLlamadasFonia(), "Llamadas Fonía"},
        {log->botonManipuladorCw(), "Manipulador CW"},
        {log->modosDigitales(), "Ventana Modos Digitales"}};
    for (const auto &[tecla, rotulo] : teclas) {
        ASSERT_NE(tecla, nullptr) << rotulo;
        EXPECT_EQ(tecla->text(), QString::fromUtf8(rotulo));
        EXPECT_GE(tecla->width(), tecla->fontMetrics().horizontalAdvance(tecla->text())) << rotulo;
    }

    pantalla::clicCasilla(p->formato[contestout::PanelesSalida::Adif]);
    ASSERT_TRUE(p->formato[contestout::PanelesSalida::Adif]->isChecked());
    pantalla::clicReal(log->botonManipuladorCw());
    ASSERT_TRUE(log->panelManipuladorCw()->isVisible());
    pantalla::teclaReal(QStringLiteral("F8"));
    ASSERT_TRUE(p->tipoDeListas->isVisible());
    EXPECT_TRUE(lineas->isVisible());   // the list options leave the lines and the country panel
    EXPECT_TRUE(pais->isVisible());
    pruebas::esperaVentanaQuieta(log);
    const QRect antes = log->geometry();
    pantalla::clicReal(p->aceptarListas);
    QTest::qWait(300);
    pruebas::esperaVentanaQuieta(log);
    ASSERT_TRUE(p->panelAdif->isVisible());
    EXPECT_FALSE(lineas->isVisible());
    EXPECT_FALSE(pais->isVisible());
    EXPECT_FALSE(p->frameProceso->isVisible());
    EXPECT_TRUE(log->panelManipuladorCw()->isVisible());
    EXPECT_EQ(p->panelAdif->geometry().top(), lineas->geometry().top());
    for (QPushButton *b : {p->aceptarAdif, p->cancelarAdif})
        EXPECT_TRUE(log->rect().contains(QRect(b->mapTo(log, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    EXPECT_EQ(log->geometry(), antes);
    e.mira(log, QStringLiteral("LogConcurso"), QStringLiteral("aviso-adif"));

    pantalla::clicReal(p->cancelarAdif);
    QTest::qWait(300);
    pruebas::esperaVentanaQuieta(log);
    EXPECT_FALSE(p->panelAdif->isVisible());
    EXPECT_TRUE(lineas->isVisible());
    EXPECT_TRUE(pais->isVisible());
    EXPECT_TRUE(log->panelManipuladorCw()->isVisible());
    EXPECT_FALSE(p->panelFormatoLog->isVisible());
    EXPECT_TRUE(log->botonManipuladorCw()->styleSheet().contains(QLatin1String("color: #0000ff")));
    EXPECT_FALSE(p->formatoLog->styleSheet().contains(QLatin1String("color")));
    EXPECT_EQ(log->geometry(), antes);
    EXPECT_TRUE(QDir(sesion.rutas.datos).entryList({QStringLiteral("*.adi")}, QDir::Files).isEmpty());
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("LISTAR"));
    EXPECT_TRUE(p->listar->isEnabled());
    e.mira(log, QStringLiteral("LogConcurso"), QStringLiteral("tras-aviso-adif"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

} // namespace

namespace {

// Every output of the contest window writes under the busy pointer: it is
// shown while the lists are built and the files written, gone before the
// closing message (or the printed log's preview) comes, and never left
// behind; the window is then as usable as before the output, its Cancelar
// off as at rest.
TEST_F(HojaResumenEnPantalla, LasSalidasEscribenConElPunteroDeEspera)
{
    using contestout::PanelesSalida;
    arranca();
    contestlog::FLogConcurso *log = abreLog(QStringLiteral("SALIDAS"));
    ASSERT_NE(log, nullptr);
    PanelesSalida *p = contestout::panelesSalida(*log);
    ASSERT_NE(p, nullptr);
    pruebas::esperaVentanaQuieta(log);
    const auto puntero = [] { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; };
    // The pointer while the progress frame yields to the event loop, and
    // when each message comes.
    std::vector<int> durante, enMensaje;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (p->frameProceso->isVisible())
            durante.push_back(puntero());
    });
    ui::instalaRespondedor([&](const ui::Aviso &a) {
        enMensaje.push_back(puntero());
        return a.defecto;
    });
    const auto restaura = qScopeGuard([] { ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; }); });
    QPushButton *cancelar = log->boton(contestlog::FLogConcurso::Cancelar);
    const bool cancelarAntes = cancelar->isEnabled();
    const QDir carpeta(sesion.rutas.datos);

    struct Caso {
        PanelesSalida::Formato formato;
        const char *nombre;
        bool ficheros;   // writes files and says which
    };
    // The printed log last: it leaves the summary sheet on F8.
    for (const Caso &c : {Caso{PanelesSalida::Adif, "ADIF", true}, Caso{PanelesSalida::Edi, "EDI", true},
                          Caso{PanelesSalida::Cabrillo, "Cabrillo", true},
                          Caso{PanelesSalida::Impresos, "impreso", false}}) {
        SCOPED_TRACE(c.nombre);
        durante.clear();
        enMensaje.clear();
        p->FicherosGenerados.clear();
        pantalla::clicCasilla(p->formato[c.formato]);
        ASSERT_TRUE(p->formato[c.formato]->isChecked());
        pantalla::teclaReal(QStringLiteral("F8"));
        ASSERT_TRUE(p->tipoDeListas->isVisible());
        vigia.start();
        if (c.formato == PanelesSalida::Cabrillo) {
            EXPECT_TRUE(compuesto::conModal<contestout::Cabrillo>(
                log, [&] { pantalla::clicReal(p->aceptarListas); },
                [](contestout::Cabrillo *d) {
                    d->otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
                    d->botonAceptar()->click();
                }));
        } else {
            pantalla::clicReal(p->aceptarListas);
        }
        if (c.formato == PanelesSalida::Adif) {
            ASSERT_TRUE(p->panelAdif->isVisible());
            pantalla::clicReal(p->aceptarAdif);
        }
        vigia.stop();
        EXPECT_NE(std::find(durante.begin(), durante.end(), int(Qt::WaitCursor)), durante.end())
            << "sin puntero de espera mientras se escribe";
        EXPECT_EQ(puntero(), -1) << "el puntero de espera se queda";
        if (c.ficheros) {
            EXPECT_FALSE(p->FicherosGenerados.isEmpty());
            for (const QString &f : p->FicherosGenerados)
                EXPECT_TRUE(carpeta.exists(f)) << f.toStdString();
            ASSERT_FALSE(enMensaje.empty());
            EXPECT_EQ(enMensaje, std::vector<int>(enMensaje.size(), -1)) << "el mensaje llega con el puntero de espera";
            EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("LISTAR"));
            EXPECT_TRUE(p->listar->isEnabled());
            EXPECT_EQ(cancelar->isEnabled(), cancelarAntes);
        } else {
            informes::VistaPreviaInforme *vista = vistaPrevia(QStringLiteral("LOG CONCURSO"));
            ASSERT_NE(vista, nullptr);
            pruebas::esperaVentanaQuieta(vista);
            vista->close();
        }
    }
}

} // namespace
