// The program's own composition: the main window with the openers and the
// start-up scan app/ registers, on a data folder made from the templates and
// a medium folder that holds the two callbook exports. Windows are opened
// from the menu's openers, as the running program opens them.

#include "app/tests/ProgramaCompuesto.h"

#if defined(KZ40_CON_SORVENT) && defined(KZ40_CON_CONTESTDEFS_UI)
#include "ConfigurarConcurso/Sorvent.h"
#include "contestdefs/FConcursos.h"
#include <QComboBox>
#endif

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "keying/ManipuladorCw.h"
#include "keying/PanelManipuladorCw.h"
#include "platform/serial/RegistroPuertos.h"
#include "geo/FListMun.h"
#ifdef KZ40_CON_GEO_UI
#include "geo/GeoMapas.h"
#endif
#include "callsigns/Locator.h"
#include "labeldesign/DisenadorEtiquetas.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "logbook/FLibroG.h"
#include "logbook/QslLibro.h"
#include "digital/ConfDig.h"
#include "digital/ControlesDigitales.h"
#include "digital/TransmisionDigital.h"
#include "rig/PanelCat.h"
#include "platform/modem/AudioBucle.h"
#include "platform/modem/Mmvari.h"
#include "nets/FQsos.h"
#include "keying/ConfigCq.h"
#include "keying/ConfiguracionCw.h"
#include "keying/FGraba.h"
#include "keying/LlamadaCq.h"
#include "keying/PanelLlamadasFonia.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/ActEstad.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/FBase.h"
#include "ownstation/RepRnum.h"
#include "shell/FKz40Rxx.h"
#include "shell/OpcionesMenu.h"
#include "shell/RegistroLibros.h"
#include "shell/Sesion.h"
#include "stations/FEstaciones.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "rig/PanelRig.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QFileSystemModel>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QMouseEvent>
#include <QTest>

#ifdef KZ40_CON_QSL_UI
#include "qsl/AbreQsl.h"
#include <QCheckBox>
#include <QLineEdit>
#endif

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

void escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// A medium as platform/callbook/README.md describes it: the CallBook export
// under data/, the HamCall export under HAM0/.
class Medio {
public:
    Medio()
    {
        escribe(dir.filePath("data/Callbook.txt"),
                "KZ40-CALLBOOK 1\n"
                "EA1XYZ\t2=LUIS MEDIO,C/ REAL 2,15001 A CORUNA,A CORUNA\t17=Spain\n"
                "EA4ZZZ\t2=JUAN SOLO CALLBOOK,C/ MAYOR 1,28001 MADRID,MADRID\t17=Spain\n"
                "EA5ZZZ\t2=PEDRO DE CALLBOOK,C/ MAR 3,46001 VALENCIA,VALENCIA\t17=Spain\n");
        escribe(dir.filePath("HAM0/Hamcall.txt"), "KZ40-HAMCALL 1\n"
                                                  "EA5ZZZ\t184=PEDRO DE HAMCALL\t191=VALENCIA\n");
    }
    QString raiz() const { return dir.path() + QLatin1Char('/'); }
    QTemporaryDir dir;
};

const QDateTime kAhoraUtc(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC);

class Composicion : public compuesto::ProgramaTecleado {
protected:
    Composicion()
        : ProgramaTecleado(kAhoraUtc, [this](app::Componentes &c) {
              c.puntosDeMontaje = [this] { return QStringList{QStringLiteral("/no/existe/"), medio.raiz()}; };
          })
    {
    }
    // The windows go before the medium does.
    ~Composicion() override { cierra(); }
    void arranca() { creaMenu(); }
    QWidget *abre(const char *modulo)
    {
        ventana = abreModulo(QString::fromLatin1(modulo));
        if (ventana)
            activa(ventana);
        return ventana;
    }
    // The tests write files, not boxes.
    static void escribe(const QString &ruta, const QByteArray &texto) { ::escribe(ruta, texto); }

    Medio medio;
};

TEST_F(Composicion, LaCargaExploraLosMediosYLoDiceUnaVez)
{
    arranca();
    EXPECT_TRUE(sesion.unidades.HayCallBook);
    EXPECT_EQ(sesion.unidades.RutaCallBook, medio.raiz());
    EXPECT_TRUE(sesion.unidades.HayHamCall);
    EXPECT_FALSE(sesion.unidades.HayMapas);
    int avisosMedios = 0;
    for (const ui::Aviso &a : ui::avisosMostrados())
        if (a.texto.contains(QStringLiteral("CallBook instalado en ") + medio.dir.path())) {
            ++avisosMedios;
            EXPECT_TRUE(a.texto.contains(QStringLiteral("Hamcall instalado en ")));
        }
    EXPECT_EQ(avisosMedios, 1);
}

TEST_F(Composicion, ElLibroRellenaUnIndicativoNuevoDesdeElMedioYLasFuentesFuncionan)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ZZZ"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(libro->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN SOLO CALLBOOK"));
    EXPECT_EQ(sesion.OrigenDatosEstacion, 3);
    EXPECT_TRUE(stations::BotonIluminado(libro->callBook()));
    EXPECT_TRUE(libro->callBook()->isEnabled());

    // A call both media know: HamCall first, then each source button on demand.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA5ZZZ"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(libro->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE HAMCALL"));
    EXPECT_TRUE(stations::BotonIluminado(libro->hamCall()));
    libro->callBook()->click();
    EXPECT_EQ(libro->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE CALLBOOK"));
    EXPECT_TRUE(stations::BotonIluminado(libro->callBook()));
    libro->hamCall()->click();
    EXPECT_EQ(libro->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE HAMCALL"));
}

TEST_F(Composicion, LaEstacionBaseBuscaLaFichaSinDesignadorYEnLosMedios)
{
    shell::CreaBaseLibrosGuardia(sesion.rutas);
    arranca();
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    tecla(Qt::Key_F1);
    base->caja(ownstation::cIndicativo)->setText(QStringLiteral("EA1XYZ/P"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(base->caja(ownstation::cIndicativo)->text(), QStringLiteral("EA1XYZ/P"));
    EXPECT_EQ(base->caja(ownstation::cOperador)->text(), QStringLiteral("LUIS MEDIO"));
    EXPECT_EQ(base->caja(ownstation::cProvincia)->text(), QStringLiteral("A CORUNA"));
}

} // namespace

namespace {

TEST_F(Composicion, LosSelectoresDeMunicipioAbrenFListMunYLaEstadisticaEsUnaParaTodos)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    for (auto s : {logbook::FLibroG::VerMunEst, logbook::FLibroG::VerPobEst, logbook::FLibroG::VerMunLibro,
                   logbook::FLibroG::VerPobLibro})
        EXPECT_TRUE(libro->selector(s)->isEnabled()) << int(s);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ZZZ"));
    tecla(Qt::Key_Return);
    libro->text1(6)->setText(QStringLiteral("MADRID"));
    QString provinciaLista;
    QTimer::singleShot(0, [&provinciaLista] {
        auto *f = qobject_cast<geo::FListMun *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        provinciaLista = f->CodigoProvinciaLista();
        f->findChild<QListWidget *>(QStringLiteral("ListMun"))->setCurrentRow(0);
        QTest::keyClick(f, Qt::Key_F12);
    });
    libro->selector(logbook::FLibroG::VerMunLibro)->click();
    EXPECT_EQ(provinciaLista, QStringLiteral("28"));
    EXPECT_FALSE(libro->text1(7)->text().isEmpty());
    EXPECT_EQ(libro->text2(stations::CampoPoblacion)->text(), libro->text1(7)->text());
    EXPECT_EQ(libro->focusWidget(), libro->text1(7));

    libro->controles().panelEstadistica->estEstacion()->click();
    EXPECT_EQ(sesion.TipoEstadistica, 2);
    libro->controles().panelEstadistica->estPais()->click();
    EXPECT_EQ(sesion.TipoEstadistica, 1);
}

// "Estación Base": its municipality and town keys open FListMun on the
// province of box 8 in upper case; the municipality chosen goes to boxes 20
// and 21 with the focus on 20, the town to box 3 with the focus on the
// postal code, and the locator rule fills an empty locator box.
TEST_F(Composicion, LaEstacionBaseEligeMunicipioYPoblacionEnFListMun)
{
    shell::CreaBaseLibrosGuardia(sesion.rutas);
    arranca();
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    tecla(Qt::Key_F1);
    base->caja(ownstation::cIndicativo)->setText(QStringLiteral("EA4XYZ"));
    tecla(Qt::Key_Return);
    base->caja(ownstation::cProvincia)->setText(QStringLiteral("madrid"));
    base->caja(ownstation::cQraLocator)->clear();
    struct Eleccion { QString provincia, entrada, codigo; bool municipios = false; };
    Eleccion e;
    const auto elige = [&e](QPushButton *b) {
        QTimer::singleShot(0, [&e] {
            auto *f = qobject_cast<geo::FListMun *>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            e.provincia = f->CodigoProvinciaLista();
            f->findChild<QListWidget *>(QStringLiteral("ListMun"))->setCurrentRow(0);
            QTest::keyClick(f, Qt::Key_F12);
        });
        b->click();
    };
    elige(base->findChild<QPushButton *>(QStringLiteral("VerMunEst")));
    EXPECT_EQ(e.provincia, QStringLiteral("28"));
    const QString municipio = base->caja(ownstation::cMunicipio)->text();
    EXPECT_FALSE(municipio.trimmed().isEmpty());
    EXPECT_EQ(base->caja(ownstation::cCodigoMunicipio)->text().size(), 5);
    EXPECT_EQ(base->focusWidget(), base->caja(ownstation::cMunicipio));
    const QString locator = base->caja(ownstation::cQraLocator)->text();
    EXPECT_EQ(locator.size(), 6);
    elige(base->findChild<QPushButton *>(QStringLiteral("VerPobEst")));
    EXPECT_EQ(e.provincia, QStringLiteral("28"));
    EXPECT_FALSE(base->caja(ownstation::cPoblacion)->text().trimmed().isEmpty());
    EXPECT_EQ(base->focusWidget(), base->caja(ownstation::cCodigoPostal));
    EXPECT_EQ(base->caja(ownstation::cMunicipio)->text().trimmed(), municipio.trimmed()) << "leaving box 20 trims it";
}

TEST_F(Composicion, LaVentanaDeRuedasTieneLosMismosSelectoresDeMunicipio)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(ruedas->selector(s)->isEnabled()) << s;
    ruedas->text1(6)->setText(QStringLiteral("MADRID"));
    QString provinciaLista;
    QTimer::singleShot(0, [&provinciaLista] {
        auto *f = qobject_cast<geo::FListMun *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        provinciaLista = f->CodigoProvinciaLista();
        f->findChild<QListWidget *>(QStringLiteral("ListMun"))->setCurrentRow(0);
        QTest::keyClick(f, Qt::Key_F12);
    });
    ruedas->selector(2)->click();   // VerMunLibro
    EXPECT_EQ(provinciaLista, QStringLiteral("28"));
    EXPECT_FALSE(ruedas->text1(7)->text().isEmpty());
}

// F10 in each window that shows a station card opens the address-label
// queue Imetidir over the card on show: F12 there stores the label, Esc
// closes it and the window goes on.
TEST_F(Composicion, LaEtiquetaDeDireccionSeAbreDesdeLasTresVentanas)
{
    db::Database::open(sesion.rutas.estaciones())
        .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Direccion, Codigo_Postal, Provincia, "
                                "Pais) VALUES ('EA4ABC', 'PEPE', 'C/ SOL 1', '28001-MADRID', 'MADRID', 'ESPAÑA')"));
    const auto etiquetas = [this] {
        return db::Database::open(sesion.rutas.RutaLibro)
            .scalar(QStringLiteral("SELECT count(*) FROM DatosDirecciones WHERE Nombre LIKE '%EA4ABC%'"))
            .toInt();
    };
    // Answers the queue once it is up: one label stored, then closed.
    const auto responde = [] {
        QTimer::singleShot(0, [] {
            QWidget *d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->objectName(), QStringLiteral("Imetidir"));
            QTest::keyClick(d, Qt::Key_F12);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");   // the own call the QSOs are logged with

    // The log book: a QSO stored, then found, puts the card on show.
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(libro->controles().direccion->isEnabled());
    QWidget *antes = libro->focusWidget();
    responde();
    tecla(Qt::Key_F10);
    EXPECT_EQ(etiquetas(), 1);
    // Back from the queue, the focus is where the window's state puts it, as
    // before F10, not on the label button.
    EXPECT_EQ(libro->focusWidget(), antes);
    libro->close();
    delete ventana.data();

    // The nets window: the highlighted line of the session's QSO.
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_Up);   // off the new line, onto the stored one
    ASSERT_TRUE(ruedas->controles().direccion->isEnabled());
    antes = ruedas->focusWidget();
    responde();
    tecla(Qt::Key_F10);
    EXPECT_EQ(etiquetas(), 2);
    EXPECT_EQ(ruedas->focusWidget(), antes);
    ruedas->close();
    delete ventana.data();

    // The stations window: the card a query found.
    auto *estaciones = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(estaciones, nullptr);
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(estaciones->boton(stations::FEstaciones::Direccion)->isEnabled());
    responde();
    tecla(Qt::Key_F10);
    EXPECT_EQ(etiquetas(), 3);
    EXPECT_EQ(estaciones->text2(0)->text(), QStringLiteral("EA4ABC"));
}

TEST_F(Composicion, UnFicheroDePaisesBloqueadoAlEntrarElIndicativoDaUnMensajeYLaVentanaSigue)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    ui::borraAvisos();
    {
        db::Database otro = db::Database::open(sesion.rutas.RutaPaises);
        otro.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        tecla(Qt::Key_Return);
        otro.execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(libro->ModoOperacion.isEmpty());
    tecla(Qt::Key_F1);
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
}

} // namespace

namespace {

TEST_F(Composicion, TrasBorrarConfirmandoConElRatonLaPrimeraTeclaDeFuncionLlegaALaVentana)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("QSL"))
        << (ui::avisosMostrados().empty() ? "" : ui::avisosMostrados().back().texto.toStdString());
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro->AreaFoco, QStringLiteral("CONTACTOS"))
        << (ui::avisosMostrados().empty() ? "" : ui::avisosMostrados().back().texto.toStdString());
    tecla(Qt::Key_F4);
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("BORRAR"));

    // The confirmation box takes the activation, as a real box answered with
    // the mouse does, and gives none back.
    QWidget caja;
    ui::instalaRespondedor([&caja](const ui::Aviso &a) {
        caja.show();
        QApplication::setActiveWindow(&caja);
        caja.hide();
        return a.botones == ui::Botones::SiNo ? ui::Respuesta::Si : a.defecto;
    });
    QTest::mouseClick(libro->boton(logbook::FLibroG::Aceptar), Qt::LeftButton);
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    ASSERT_TRUE(libro->ModoOperacion.isEmpty());
    EXPECT_EQ(QApplication::activeWindow(), libro);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), libro);
    tecla(Qt::Key_F1);
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
}

} // namespace

namespace {

// The contest editor opens the contest log through the menu's registered
// opener, in the slot it took; the log frees it and gives its serial back.
TEST_F(Composicion, ElEditorDeConcursosAbreElRegistroDelConcursoEnSuRanura)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    escribe(editor->caja(1), QStringLiteral("O'DONNELL CUP"));
    escribe(editor->caja(2), QStringLiteral("2024"));
    escribe(editor->caja(3), QStringLiteral("ssb"));
    escribe(editor->caja(5), QStringLiteral("100524"));
    escribe(editor->caja(6), QStringLiteral("0000"));
    escribe(editor->caja(7), QStringLiteral("110524"));
    escribe(editor->caja(8), QStringLiteral("2359"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);    // the stored definition, shown
    tecla(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled())
        << (ui::avisosMostrados().empty() ? "" : ui::avisosMostrados().back().texto.toStdString());
    editor->AmpliaClick();

    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->objectName(), QStringLiteral("FLogConcurso"));
    EXPECT_EQ(log->windowTitle(), QStringLiteral("O'DONNELL CUP"));
    EXPECT_TRUE(sesion.concursos.ConcursoAbierto[0]);
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(log->celdaActual(QStringLiteral("NumeralEnviado"))->text(), QStringLiteral("0001"));
    EXPECT_EQ(log->celdaActual(QStringLiteral("NumeroQso"))->text(), QStringLiteral("1"));
    db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos);
    const auto numeral = [&] { return concursos.scalar(QStringLiteral("SELECT Numeral FROM Concursos")).toInt(); };
    EXPECT_EQ(numeral(), 1);
    // Maximised, its controls grow by the window's ratios (fonts and widths
    // by the width's); restored, each takes its design value back.
    const QSize diseno = log->size();
    const int anchoFecha = log->fechaActual()->maximumWidth();
    const double fuente = log->numQsos()->font().pointSizeF();
    for (int vez = 0; vez < 2; ++vez) {
        log->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return log->isMaximized() && log->size() != diseno; }));
        QTest::qWait(20);
        const double rx = double(log->width()) / diseno.width();
        EXPECT_EQ(log->fechaActual()->maximumWidth(), std::lround(anchoFecha * rx));
        EXPECT_NEAR(log->numQsos()->font().pointSizeF(), fuente * rx, 1e-6);
        EXPECT_NEAR(log->celdaActual(QStringLiteral("Indicativo"))->font().pointSizeF(), fuente * rx, 1e-6);
        log->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log->isMaximized(); }));
        QTest::qWait(20);
        EXPECT_EQ(log->fechaActual()->maximumWidth(), anchoFecha);
        EXPECT_EQ(log->numQsos()->font().pointSizeF(), fuente);
    }
    // FIN waits while a new line is open; the window's close box closes it.
    EXPECT_FALSE(log->boton(contestlog::FLogConcurso::Volver)->isEnabled());
    QPointer<contestlog::FLogConcurso> vivo(log);
    log->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    EXPECT_FALSE(sesion.concursos.ConcursoAbierto[0]);
    EXPECT_EQ(sesion.concursos.NumeroConcursoAbierto[0], -1);
    EXPECT_EQ(numeral(), 0);
}

// A country-multiplier contest scored in the log the editor's F7 opens:
// each new country is a multiplier, points by band and continent, a
// duplicate adds nothing, and F9 scores the whole log again with its
// progress under the buttons, all or nothing.
TEST_F(Composicion, ElRegistroDelConcursoPuntuaYReescoraConF9)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.DxccEstacionBase = QStringLiteral("EA");
    sesion.estacion.ContinenteEstacionBase = QStringLiteral("EU");
    sesion.estacion.WazEstacionBase = QStringLiteral("14");
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    escribe(editor->caja(1), QStringLiteral("DX PAISES"));
    escribe(editor->caja(2), QStringLiteral("2024"));
    escribe(editor->caja(3), QStringLiteral("ssb"));
    escribe(editor->caja(5), QStringLiteral("100524"));
    escribe(editor->caja(6), QStringLiteral("0000"));
    escribe(editor->caja(7), QStringLiteral("110524"));
    escribe(editor->caja(8), QStringLiteral("2359"));
    // Multipliers by country; 14 MHz gives 1 point in Europe, 3 outside.
    QTest::mouseDClick(editor->caja(47), Qt::LeftButton);
    ASSERT_EQ(editor->caja(47)->text(), QStringLiteral("SI"));
    editor->opcion(contestdefs::Opcion::CadaPais)->click();
    escribe(editor->caja(69), QStringLiteral("1"));
    escribe(editor->caja(70), QStringLiteral("3"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled())
        << (ui::avisosMostrados().empty() ? "" : ui::avisosMostrados().back().texto.toStdString());
    tecla(Qt::Key_F7);

    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    QApplication::setActiveWindow(log);
    EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("0"));
    EXPECT_EQ(log->totalMul()->text(), QStringLiteral("0"));
    const auto celda = [log](const char *c) { return log->celdaActual(QLatin1String(c)); };
    const auto qso = [&](const QString &indicativo) {
        celda("Banda")->setText(QStringLiteral("14"));
        celda("Indicativo")->setFocus();
        QTest::keyClicks(celda("Indicativo"), indicativo);
        tecla(Qt::Key_Return);
    };
    const auto guarda = [&](const QString &duplicado = {}) {
        celda("NumeralRecibido")->setText(QStringLiteral("7"));
        celda("Duplicado")->setText(duplicado);
        celda("Duplicado")->setFocus();
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().back().texto.toStdString();
    };
    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    const auto guardado = [&](int numero) {
        const auto r = libro.rows(QStringLiteral("SELECT Multiplicador, PuntosRecibidos, MultPais, "
                                                 "coalesce(Duplicado, '') FROM LibroGuardia WHERE NumeroQso = ?"),
                                  {numero});
        return r.empty() ? QVariantList{} : r.front();
    };
    const auto fila = [](int mult, int puntos, const char *pais, const char *dup = "") {
        return QVariantList{mult, puntos, QString::fromLatin1(pais), QString::fromLatin1(dup)};
    };
    const auto normaliza = [](QVariantList f) {
        for (int i = 0; i < 2 && i < f.size(); ++i)
            f[i] = f[i].toInt();
        for (int i = 2; i < f.size(); ++i)
            f[i] = f[i].toString();
        return f;
    };

    // A first country in Europe: one multiplier, one point; the multiplier
    // box turns red.
    qso(QStringLiteral("DL1ABC"));
    EXPECT_EQ(celda("Multiplicador")->text(), QStringLiteral("1"));
    EXPECT_EQ(celda("PuntosRecibidos")->text(), QStringLiteral("1"));
    EXPECT_EQ(celda("Multiplicador")->palette().color(QPalette::Text), QColor(255, 0, 0));
    guarda();
    EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("1"));
    EXPECT_EQ(log->totalMul()->text(), QStringLiteral("1"));
    // Another country, in another continent: one more multiplier, three points.
    qso(QStringLiteral("W1AW"));
    EXPECT_EQ(celda("Multiplicador")->text(), QStringLiteral("1"));
    EXPECT_EQ(celda("PuntosRecibidos")->text(), QStringLiteral("3"));
    guarda();
    EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("8"));   // 4 points x 2 multipliers
    EXPECT_EQ(log->totalMul()->text(), QStringLiteral("2"));
    // The same country again brings nothing new; marked duplicate it scores 0.
    qso(QStringLiteral("DL1ABC"));
    EXPECT_EQ(celda("Multiplicador")->text(), QString());
    EXPECT_EQ(celda("PuntosRecibidos")->text(), QStringLiteral("1"));
    guarda(QStringLiteral("D"));
    EXPECT_EQ(normaliza(guardado(3)), fila(0, 0, "", "D"));
    EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("8"));
    EXPECT_EQ(log->totalMul()->text(), QStringLiteral("2"));

    // Scores spoilt behind the window's back come back with F9, in order.
    libro.execute(QStringLiteral("UPDATE LibroGuardia SET Multiplicador = 0, PuntosRecibidos = 9, MultPais = NULL"));
    tecla(Qt::Key_Escape);   // leaves the new line
    ASSERT_TRUE(log->boton(contestlog::FLogConcurso::ActMult)->isEnabled());
    std::vector<int> avance;
    bool visible = false;
    QObject::connect(log->panelProcesoMult(), &QProgressBar::valueChanged, log, [&](int v) {
        avance.push_back(v);
        visible = visible || log->procesoMult()->isVisible();
    });
    ui::borraAvisos();
    tecla(Qt::Key_F9);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(avance, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(visible);
    EXPECT_FALSE(log->procesoMult()->isVisible());
    EXPECT_EQ(normaliza(guardado(1)), fila(1, 1, "DL"));
    EXPECT_EQ(normaliza(guardado(2)), fila(1, 3, "K"));
    EXPECT_EQ(normaliza(guardado(3)), fila(0, 0, "", "D"));
    EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("8"));
    EXPECT_EQ(log->totalMul()->text(), QStringLiteral("2"));
    // The last page, its lines as now stored, the focus on the last QSO.
    EXPECT_EQ(log->LineaActual, 2);
    EXPECT_EQ(log->celda(QStringLiteral("PuntosRecibidos"), 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), log->celda(QStringLiteral("FechaQso"), 2));
    EXPECT_TRUE(log->boton(contestlog::FLogConcurso::ActMult)->isEnabled());

    // A log another program holds keeps its scores, and the window says so.
    libro.execute(QStringLiteral("UPDATE LibroGuardia SET PuntosRecibidos = 9 WHERE NumeroQso = 1"));
    {
        db::Database bloqueo = db::Database::open(sesion.rutas.RutaLibro);
        bloqueo.beginTrans();
        bloqueo.execute(QStringLiteral("UPDATE Control SET UltimoQso = UltimoQso"));
        tecla(Qt::Key_F9);
        bloqueo.rollback();
    }
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_TRUE(ui::avisosMostrados().back().texto.contains(QStringLiteral("conserva la puntuación anterior")))
        << ui::avisosMostrados().back().texto.toStdString();
    EXPECT_FALSE(log->procesoMult()->isVisible());
    EXPECT_EQ(guardado(1).value(1).toInt(), 9);
    EXPECT_TRUE(log->boton(contestlog::FLogConcurso::ActMult)->isEnabled());
    log->close();
}

// Every way into the re-score (F9, the button, a modified QSO, a deleted
// one) greys the CW memory and speed keys while "Procesando QSO" shows and
// gives them back when it has ended.
TEST_F(Composicion, LaReescoraApagaLasTeclasCwPorCualquierCamino)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.DxccEstacionBase = QStringLiteral("EA");
    sesion.estacion.ContinenteEstacionBase = QStringLiteral("EU");
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    const std::pair<int, const char *> cajas[] = {{1, "CW Y REESCORA"}, {2, "2024"},   {3, "cw"},  {5, "100524"},
                                                  {6, "0000"},          {7, "110524"}, {8, "2359"}};
    for (const auto &[i, t] : cajas)
        escribe(editor->caja(i), QLatin1String(t));
    QTest::mouseDClick(editor->caja(39), Qt::LeftButton);   // no serial received
    QTest::mouseDClick(editor->caja(47), Qt::LeftButton);
    editor->opcion(contestdefs::Opcion::CadaPais)->click();
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled()) << avisosConTitulo().toStdString();
    tecla(Qt::Key_F7);
    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    QApplication::setActiveWindow(log);
    const auto celda = [log](const char *c) { return log->celdaActual(QLatin1String(c)); };
    for (const char *indicativo : {"DL1ABC", "W1AW", "JA1AAA"}) {
        celda("Banda")->setText(QStringLiteral("14"));
        celda("Indicativo")->setFocus();
        QTest::keyClicks(celda("Indicativo"), QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F12);
    }
    tecla(Qt::Key_Escape);   // leaves the new line
    db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
    ASSERT_EQ(libro.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia")).toInt(), 3);

    keying::PanelManipuladorCw *cw = log->panelManipuladorCw();
    ASSERT_NE(cw, nullptr);
    const auto teclasCw = [cw] {
        return QList<bool>{cw->altF(0)->isEnabled(), cw->altF(8)->isEnabled(), cw->ppm()->isEnabled(),
                           cw->configurar()->isEnabled()};
    };
    const QList<bool> encendidas(4, true), apagadas(4, false);
    ASSERT_EQ(teclasCw(), encendidas);
    // What the keys are while the progress shows, for each way in.
    QList<QList<bool>> vistas;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, log, [&] {
        if (log->procesoMult()->isVisible())
            vistas << teclasCw();
    });
    vigia.start();
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.botones == ui::Botones::SiNo ? ui::Respuesta::Si : a.defecto; });
    const std::pair<const char *, std::function<void()>> caminos[] = {
        {"F9", [&] { tecla(Qt::Key_F9); }},
        {"botón", [&] { log->boton(contestlog::FLogConcurso::ActMult)->click(); }},
        {"modificar", [&] {
             tecla(Qt::Key_F3);
             celda("Indicativo")->setFocus();
             celda("Indicativo")->selectAll();
             QTest::keyClicks(celda("Indicativo"), QStringLiteral("JA1AAB"));
             tecla(Qt::Key_Return);
             tecla(Qt::Key_F12);
             EXPECT_EQ(libro.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Indicativo = 'JA1AAB'")).toInt(), 1);
         }},
        {"borrar", [&] {
             tecla(Qt::Key_F4);
             tecla(Qt::Key_F12);
         }},
    };
    for (const auto &[camino, pulsa] : caminos) {
        SCOPED_TRACE(camino);
        vistas.clear();
        celda("FechaQso")->setFocus();
        pulsa();
        ASSERT_FALSE(vistas.isEmpty()) << "sin \"Procesando QSO\"";
        for (const QList<bool> &v : vistas)
            EXPECT_EQ(v, apagadas);
        EXPECT_FALSE(log->procesoMult()->isVisible());
        EXPECT_EQ(teclasCw(), encendidas);
    }
    // The last QSO was modified, then deleted.
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia")).toInt(), 2);
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Indicativo LIKE 'JA%'")).toInt(), 0);
    log->close();
}

// The contest the editor's F7 opens lists its log as a Cabrillo file: the
// "Log" key of the output panels, the list options, the Cabrillo dialog and
// the file in the data folder, named after the own call.
TEST_F(Composicion, ElRegistroDelConcursoEscribeSuFicheroCabrillo)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.DxccEstacionBase = QStringLiteral("EA");
    sesion.estacion.ContinenteEstacionBase = QStringLiteral("EU");
    sesion.estacion.OperadorEstacionBase = QStringLiteral("Ana");
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    escribe(editor->caja(1), QStringLiteral("CABRILLO PRUEBA"));
    escribe(editor->caja(2), QStringLiteral("2024"));
    escribe(editor->caja(3), QStringLiteral("ssb"));
    escribe(editor->caja(5), QStringLiteral("100524"));
    escribe(editor->caja(6), QStringLiteral("0000"));
    escribe(editor->caja(7), QStringLiteral("110524"));
    escribe(editor->caja(8), QStringLiteral("2359"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F7);

    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    QApplication::setActiveWindow(log);
    const auto celda = [log](const char *c) { return log->celdaActual(QLatin1String(c)); };
    for (const char *indicativo : {"DL1ABC", "F6XYZ"}) {
        celda("Banda")->setText(QStringLiteral("14"));
        celda("Indicativo")->setFocus();
        QTest::keyClicks(celda("Indicativo"), QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        celda("NumeralRecibido")->setText(QStringLiteral("7"));
        celda("Duplicado")->setFocus();
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().back().texto.toStdString();
    }
    tecla(Qt::Key_Escape);

    auto *listar = log->findChild<QPushButton *>(QStringLiteral("Listar"));
    ASSERT_NE(listar, nullptr);
    ASSERT_TRUE(listar->isVisible());
    // While the listing runs the window takes no editing, no other output
    // and no line key; whichever way it ends, the entry comes back.
    using Ventana = contestlog::FLogConcurso;
    const auto entrada = [log, listar] {
        QStringList abiertos;
        for (Ventana::Boton b : {Ventana::ModificarReg, Ventana::BorrarReg, Ventana::Libro, Ventana::ActMult,
                                 Ventana::Volver})
            if (log->boton(b)->isEnabled())
                abiertos << log->boton(b)->objectName();
        for (const char *n : {"Qsl", "Formato1"})
            if (log->findChild<QWidget *>(QLatin1String(n))->isEnabled())
                abiertos << QLatin1String(n);
        if (listar->isEnabled())
            abiertos << listar->objectName();
        if (log->TeclasLineaActivas)
            abiertos << QStringLiteral("teclas");
        return abiertos.size();
    };
    const int libre = entrada();
    EXPECT_EQ(libre, 9);
    // The Cabrillo dialog, answered when it shows: `responde`.
    int durante = -1;
    const auto alDialogo = [&](std::function<void(QWidget &)> responde) {
        auto *espera = new QTimer(log);
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, log, [&durante, espera, entrada, responde] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("Cabrillo"))
                return;
            espera->stop();
            espera->deleteLater();
            durante = entrada();
            responde(*modal);
        });
        espera->start();
    };
    const auto lista = [&] {
        durante = -1;
        ui::borraAvisos();
        listar->click();
        EXPECT_EQ(entrada(), 0);
        log->findChild<QPushButton *>(QStringLiteral("AceptarListas"))->click();
        EXPECT_EQ(durante, 0);
        EXPECT_EQ(entrada(), libre);
        EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("LISTAR"));
        EXPECT_EQ(log->focusWidget(), log->celdaActual(QStringLiteral("FechaQso")));
    };
    // Cancelled: nothing written, no message.
    alDialogo([](QWidget &d) { d.findChild<QPushButton *>(QStringLiteral("CancelarCabrillo"))->click(); });
    lista();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    // The file cannot be written (a folder holds its name): said, and nothing kept.
    const QDir carpeta(sesion.rutas.datos);
    ASSERT_TRUE(carpeta.mkdir(QStringLiteral("EA4ZZ.LOG")));
    const auto categoria = [](QWidget &d) {
        d.findChild<QLineEdit *>(QStringLiteral("OtroCategoria"))->setText(QStringLiteral("SINGLE-OP"));
        d.findChild<QPushButton *>(QStringLiteral("AceptarCabrillo"))->click();
    };
    alDialogo(categoria);
    lista();
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("ERROR"));
    EXPECT_TRUE(ui::avisosMostrados().back().texto.contains(QStringLiteral("EA4ZZ.LOG: ")))
        << ui::avisosMostrados().back().texto.toStdString();
    ASSERT_TRUE(carpeta.rmdir(QStringLiteral("EA4ZZ.LOG")));
    // Written: a category of its own.
    alDialogo(categoria);
    lista();
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("INFORMACIÓN"));
    EXPECT_TRUE(ui::avisosMostrados().back().texto.endsWith(QStringLiteral("EA4ZZ.LOG\r\n")));
    QFile f(QDir(sesion.rutas.datos).filePath(QStringLiteral("EA4ZZ.LOG")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.startsWith("START-OF-LOG: 2.0\r\nCONTEST: CABRILLO PRUEBA\r\nCALLSIGN: EA4ZZ\r\n"))
        << texto.constData();
    EXPECT_TRUE(texto.contains(" DL1ABC ")) << texto.constData();
    EXPECT_TRUE(texto.contains(" F6XYZ ")) << texto.constData();
    EXPECT_TRUE(texto.endsWith("END-OF-LOG:\r\n"));
    // The settings the dialog stored stay with the contest.
    db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos);
    EXPECT_EQ(concursos.scalar(QStringLiteral("SELECT Categoria FROM ResumenCabrillo")).toString(),
              QStringLiteral("SINGLE-OP"));
    log->close();
}

// Each window that grows when maximised, opened from the menu: its fonts
// scale by the width's ratio, and restored it is as it was. The stations
// window, the contest editor and the countries window are wider than the
// test's screen, which cannot hold them maximised: for them only the
// watcher is looked for.
TEST_F(Composicion, LasVentanasSeReescalanAlMaximizarYVuelvenAlRestaurar)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    std::vector<std::pair<const char *, bool>> ventanas = {
        {"FLibroG", true}, {"FQsos", true}, {"FBase", true}, {"FEstaciones", false}, {"FConcursos", false}};
#ifdef KZ40_CON_GEO_UI
    ventanas.emplace_back("FPaises", false);
#endif
    for (const auto &[nombre, cabe] : ventanas) {
        SCOPED_TRACE(nombre);
        QWidget *w = abre(nombre);
        ASSERT_NE(w, nullptr);
        auto *escalado = w->findChild<ui::EscaladoVentana *>();
        ASSERT_NE(escalado, nullptr);
        if (!cabe) {
            w->close();
            delete ventana.data();
            continue;
        }
        const QSize diseno = w->size();
        const double fuente = w->font().pointSizeF();
        auto *caja = w->findChild<QLineEdit *>();
        ASSERT_NE(caja, nullptr);
        const double fuenteCaja = caja->font().pointSizeF();
        w->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() && w->size() != diseno; }));
        QTest::qWait(20);
        const double rx = double(w->width()) / escalado->diseno().width();
        EXPECT_EQ(escalado->estado(), ui::EscaladoVentana::Maximizada);
        EXPECT_NEAR(w->font().pointSizeF(), fuente * rx, 1e-6);
        EXPECT_NEAR(caja->font().pointSizeF(), fuenteCaja * rx, 1e-6);
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }));
        QTest::qWait(20);
        EXPECT_EQ(escalado->estado(), ui::EscaladoVentana::Normal);
        EXPECT_EQ(w->font().pointSizeF(), fuente);
        EXPECT_EQ(caja->font().pointSizeF(), fuenteCaja);
        w->close();
        delete ventana.data();
    }
}

// A CW memory sent from the contest log the editor opens, as the program
// wires it: the keyer keys COM1 of the data folder's PuertosCom.txt (a
// pseudo-terminal) and the window's own modem keys the same text on the
// program's sound card (a loopback); the send ends when both have ended,
// the port is given back and the modem, off before, is off again.
TEST_F(Composicion, ElRegistroDelConcursoEnviaUnaMemoriaCwPorElPuertoYLaTarjeta)
{
    int tarjetas = 0;
    componentes.digital.fabricaAudio = [&tarjetas] {
        ++tarjetas;
        return std::make_unique<mmvari::AudioBucle>();
    };
    const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maestro, 0);
    ASSERT_EQ(grantpt(maestro), 0);
    ASSERT_EQ(unlockpt(maestro), 0);
    const QString esclavo = QString::fromLocal8Bit(ptsname(maestro));
    escribe(QDir(sesion.rutas.datos).filePath(serie::RegistroPuertos::kFichero),
            QStringLiteral("COM1=%1\n").arg(esclavo).toLocal8Bit());
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribeCaja = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    escribeCaja(editor->caja(1), QStringLiteral("CW CUP"));
    escribeCaja(editor->caja(2), QStringLiteral("2024"));
    escribeCaja(editor->caja(3), QStringLiteral("cw"));
    escribeCaja(editor->caja(5), QStringLiteral("100524"));
    escribeCaja(editor->caja(6), QStringLiteral("0000"));
    escribeCaja(editor->caja(7), QStringLiteral("110524"));
    escribeCaja(editor->caja(8), QStringLiteral("2359"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled())
        << (ui::avisosMostrados().empty() ? "" : ui::avisosMostrados().back().texto.toStdString());
    tecla(Qt::Key_F7);
    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    QApplication::setActiveWindow(log);

    // The keyer's row on COM1 at 60 PPM; Configurar's dialog, left with
    // Cancelar, has the window read the row again.
    db::Database::open(sesion.rutas.RutaConcursos)
        .execute(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 1, Ppm = 60, Mem1 = ?, Nombre1 = 'PRUEBA' "
                                "WHERE NumeroOrden = (SELECT NumeroOrden FROM Concursos WHERE Concurso = 'CW CUP')"),
                 {QStringLiteral("$SuQra 5nn")});
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    log->panelManipuladorCw()->configurar()->click();
    QApplication::setActiveWindow(log);
    (void)QTest::qWaitForWindowActive(log);
    ASSERT_EQ(log->panelManipuladorCw()->tituloMem(1)->text(), QStringLiteral("PRUEBA"));
    ASSERT_EQ(log->panelManipuladorCw()->ppm()->text(), QStringLiteral("60"));

    log->celdaActual(QStringLiteral("Indicativo"))->setText(QStringLiteral("EA1AA"));
    log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    const serie::RegistroPuertos puertos(sesion.rutas.datos);
    const QString libre = puertos.estado(1);
    QTest::keyClick(log, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_TRUE(log->manipuladorCw().enCurso());
    EXPECT_EQ(log->manipuladorCw().textoMacro(), QStringLiteral("EA1AA 5NN"));
    EXPECT_EQ(puertos.estado(1), QStringLiteral("En Uso"));
    EXPECT_EQ(tarjetas, 1);
    EXPECT_TRUE(log->panelManipuladorCw()->salirMorse()->isEnabled());

    QElapsedTimer t;
    t.start();
    while (log->manipuladorCw().enCurso() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(log->manipuladorCw().enCurso());
    EXPECT_TRUE(ui::avisosMostrados().empty() ||
                !ui::avisosMostrados().back().texto.contains(QStringLiteral("no disponible")));
    EXPECT_EQ(puertos.estado(1), libre);
    EXPECT_EQ(log->panelManipuladorCw()->altF(1)->text(), QStringLiteral("Ctrl+F2"));
    EXPECT_FALSE(log->panelManipuladorCw()->salirMorse()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), log->celdaActual(QStringLiteral("Indicativo")));

    // The modem's connect button: the modem panel while connected, the
    // log-format panel after, as its key shows it.
    digital::ControlesDigitales *d = log->digital();
    ASSERT_NE(d, nullptr);
    QPushButton *formato = log->findChild<QPushButton *>(QStringLiteral("FormatoLog"));
    ASSERT_NE(formato, nullptr);
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    EXPECT_EQ(log->PanelActivo, 5);
    EXPECT_TRUE(d->PanelDigital->isVisible());
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_EQ(log->PanelActivo, 2);
    EXPECT_FALSE(d->PanelDigital->isVisible());
    EXPECT_TRUE(log->findChild<QWidget *>(QStringLiteral("PanelFormatoLog"))->isVisible());
    log->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::close(maestro);
}

// A 1366 x 768 laptop, less the window frame: every window fits, scrolling
// where its controls need more room.
TEST_F(Composicion, CadaVentanaCabeEnUnaPantallaDe1366x768)
{
    const QSize pantalla(1366, 768);
    shell::CreaBaseLibrosGuardia(sesion.rutas);
    arranca();
    const auto cabe = [&](QWidget *w, const char *nombre) {
        ui::ajustaAPantalla(w, pantalla);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_LE(w->minimumSizeHint().height(), pantalla.height() - 40) << nombre;
        EXPECT_LE(w->minimumSizeHint().width(), pantalla.width() - 16) << nombre;
        EXPECT_LE(w->height(), pantalla.height() - 40) << nombre;
        EXPECT_LE(w->width(), pantalla.width() - 16) << nombre;
    };
    menu->iniciarClick();
    cabe(menu.get(), "FKz40Rxx");

    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    cabe(libro, "FLibroG");
    // Every control is still there, in a scrolled page where this platform's
    // metrics ask for one (on a real screen the window fits whole).
    QWidget *raiz = libro;
    if (auto *pagina = libro->findChild<QScrollArea *>(QStringLiteral("PaginaDesplazable")))
        raiz = pagina->widget();
    EXPECT_TRUE(raiz->isAncestorOf(libro->numEstaciones()));
    EXPECT_TRUE(raiz->isAncestorOf(libro->boton(logbook::FLibroG::AltaReg)));
    tecla(Qt::Key_F1);
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
    libro->close();

    auto *base = abre("FBase");
    ASSERT_NE(base, nullptr);
    cabe(base, "FBase");

    for (const char *disenador : {"Etiqueta", "EtiqDirec", "EtiqVQso"}) {
        delete ventana.data();
        QWidget *w = abre(disenador);
        ASSERT_NE(w, nullptr) << disenador;
        cabe(w, disenador);
    }
}

#if defined(KZ40_CON_SORVENT) && defined(KZ40_CON_CONTESTDEFS_UI)
// The contest Sorvent stores on the data folder is the one the contest
// editor of the program then finds under its name and edition.
TEST_F(Composicion, ElConcursoQueGuardaSorventSeAbreEnFConcursos)
{
    reloj.fija(QDateTime(QDate(2027, 2, 1), QTime(9, 0), Qt::UTC));
    {
        db::Database b = db::Database::open(sesion.rutas.RutaLibro);
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator) VALUES ('EA4XYZ', 'IN80DK')"));
    }
    {
        configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
        ASSERT_TRUE(sorvent.carga());
        sorvent.selector(QStringLiteral("CatPotencia"))->setCurrentText(QStringLiteral("LOW"));
        sorvent.aceptar()->click();
        ASSERT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("El concurso ha sido configurado"));
        sorvent.cancelar()->click();
    }
    ui::borraAvisos();
    arranca();
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->cargada());
    const int i = editor->combo1()->findText(QStringLiteral("CNFM .- Edición: 2027"));
    ASSERT_GE(i, 0);
    editor->combo1()->setCurrentIndex(i);
    EXPECT_EQ(editor->caja(1)->text(), QStringLiteral("CNFM"));
    EXPECT_EQ(editor->caja(2)->text(), QStringLiteral("2027"));
    EXPECT_EQ(editor->caja(5)->text(), QStringLiteral("01-01-2027"));
    EXPECT_EQ(editor->caja(7)->text(), QStringLiteral("01-01-2028"));
    EXPECT_EQ(editor->caja(48)->text(), QStringLiteral("IN80DK"));
    // The Cabrillo row the contest's Cabrillo header is written from.
    db::Database c = db::Database::open(sesion.rutas.RutaConcursos, db::OpenMode::ReadOnly);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Concurso || '/' || Potencia || '/' || Banda FROM ResumenCabrillo "
                                      "WHERE NumeroOrden = (SELECT NumeroOrden FROM Concursos WHERE Concurso = 'CNFM')"))
                  .toString(),
              QStringLiteral("CABRILLO 3.0/LOW/2M"));
}
#endif

} // namespace

namespace {

// The menu's design panel opens each label designer modally, on the current
// book's active layout, with the menu hidden meanwhile; the label printing
// dialog's design button opens the designer of the kind it prints.
TEST_F(Composicion, LosDisenadoresDeEtiquetasSeAbrenDesdeElPanelDeDiseno)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("DELETE FROM EstacionBase"));
        libro.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator, Waz, Pais) "
                                     "VALUES ('EA3XYZ', 'JN11CK', '14', 'ESPAÑA')"));
    }
    arranca();
    menu->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
    menu->iniciarClick();
    const std::pair<int, etiquetas::ClaseEtiqueta> opciones[] = {{1, etiquetas::ClaseEtiqueta::Qsl},
                                                                 {2, etiquetas::ClaseEtiqueta::Direcciones},
                                                                 {3, etiquetas::ClaseEtiqueta::VariosQso}};
    for (const auto &[opcion, clase] : opciones) {
        const QString modulo = shell::opcionesDiseno()[size_t(opcion)].modulo;
        EXPECT_TRUE(modulos.tiene(modulo));
        QTest::mouseClick(menu->titulo(shell::GrupoMenu::Utilidades, 6), Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_TRUE(menu->panelDiseno()->isVisible());
        const auto radios = menu->panelDiseno()->findChildren<QRadioButton *>();
        ASSERT_EQ(radios.size(), 4);
        radios[opcion]->click();
        QString abierta, nombre;
        bool menuOculto = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<etiquetas::DisenadorEtiquetas *>(QApplication::activeModalWidget());
            if (!d)
                return;
            abierta = d->objectName();
            nombre = d->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text();
            menuOculto = !menu->isVisible();
            d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
        });
        menu->aceptarDiseno();
        EXPECT_EQ(abierta, modulo);
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        EXPECT_EQ(nombre, etiquetas::AlmacenEtiquetas(libro, clase).activa());
        EXPECT_FALSE(nombre.isEmpty());
        EXPECT_TRUE(menuOculto);
        EXPECT_TRUE(menu->isVisible());
    }

    // From the label printing dialog, with the user format chosen.
    QWidget *impresion = abre("imetiqsl");
    ASSERT_NE(impresion, nullptr);
    impresion->findChild<QPushButton *>(QStringLiteral("Picture1"))->click();
    auto *disenar = impresion->findChild<QPushButton *>(QStringLiteral("DiseñarEtiqueta"));
    ASSERT_NE(disenar, nullptr);
    ASSERT_TRUE(disenar->isEnabled());
    QString abierta;
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<etiquetas::DisenadorEtiquetas *>(QApplication::activeModalWidget())) {
            abierta = d->objectName();
            d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
        }
    });
    disenar->click();
    EXPECT_EQ(abierta, QStringLiteral("Etiqueta"));
}


// Runs `dentro` on the modal window a menu option opens; `dentro` closes it.
template <class W>
bool opcionModal(shell::FKz40Rxx &menu, shell::GrupoMenu grupo, int indice, const std::function<void(W *)> &dentro)
{
    bool visto = false;
    auto *espera = new QTimer(&menu);
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, &menu, [&visto, espera, dentro] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            espera->stop();
            visto = true;
            dentro(w);
        }
    });
    espera->start();
    menu.procesaMenu(grupo, indice);
    espera->stop();
    delete espera;
    return visto;
}

bool avisoVisto(const QString &texto)
{
    for (const ui::Aviso &a : ui::avisosMostrados())
        if (a.texto.startsWith(texto))
            return true;
    return false;
}

// The three upkeep utilities from the main menu's options, on the current
// book of a real data folder.
TEST_F(Composicion, LasUtilidadesDeMantenimientoSeAbrenDesdeElMenu)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
        libro.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, FechaReciboQsl) "
                      "VALUES (7, ?, '10:00', 'DL1ABC', '14', 'CW', ?)",
                      {QDateTime(QDate(2024, 5, 1), QTime()), QDateTime(QDate(2024, 6, 1), QTime())});
        for (int i = 1; i <= 2; ++i)
            libro.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                          "VALUES (?, ?, '10:00', 'F5ABC', '14', 'CW')",
                          {7 + i, QDateTime(QDate(2024, 5, 1 + i), QTime())});
        db::Database diplomas = db::Database::open(sesion.rutas.RutaDiplomas);
        diplomas.execute("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, 7)");
    }
    arranca();
    ui::borraAvisos();
    using shell::GrupoMenu;

    EXPECT_TRUE(opcionModal<ownstation::ActEstad>(*menu, GrupoMenu::Utilidades, 2, [](ownstation::ActEstad *w) {
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_EQ(w->label1()->text(), "ESTADISTICAS ACTUALIZADAS");
        EXPECT_FALSE(w->aceptar()->isEnabled());
        QTest::mouseClick(w->cancelar(), Qt::LeftButton);
    }));
    {
        db::Database paises = db::Database::open(sesion.rutas.RutaPaises, db::OpenMode::ReadOnly);
        EXPECT_EQ(paises.scalar("SELECT Banda5Cw FROM Dxcc WHERE Dxcc = 'DL'").toString(), "C");
    }

    EXPECT_TRUE(opcionModal<ownstation::RepRnum>(*menu, GrupoMenu::Utilidades, 4, [](ownstation::RepRnum *w) {
        EXPECT_EQ(w->ModoOperacion, "RENUMERAR");
        EXPECT_TRUE(w->file2()->isHidden());
        w->numeroQso()->setText("100");
        // The box under "RENUMERANDO QSO" shows each QSO's new number in turn.
        QStringList mostrados;
        QObject::connect(w->numeroActual(), &QLineEdit::textChanged, w,
                         [&mostrados](const QString &t) { mostrados << t; });
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_EQ(mostrados, QStringList({"100", "101", "102", "103"}));
        EXPECT_TRUE(avisoVisto("El proceso de RENUMERACION ha finalizado"));
        EXPECT_EQ(w->cancelar()->text(), "&Salir");
        QTest::mouseClick(w->cancelar(), Qt::LeftButton);
    }));
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro, db::OpenMode::ReadOnly);
        EXPECT_EQ(libro.scalar("SELECT NumeroQso FROM LibroGuardia WHERE Indicativo = 'DL1ABC'").toInt(), 101);
        EXPECT_EQ(libro.scalar("SELECT max(NumeroQso) FROM LibroGuardia").toInt(), 103);
        db::Database diplomas = db::Database::open(sesion.rutas.RutaDiplomas, db::OpenMode::ReadOnly);
        EXPECT_EQ(diplomas.scalar("SELECT NumeroQso FROM ListaLog").toInt(), 101);
    }

    EXPECT_TRUE(opcionModal<ownstation::RepRnum>(*menu, GrupoMenu::Utilidades, 3, [](ownstation::RepRnum *w) {
        EXPECT_EQ(w->ModoOperacion, "REPARAR");
        const auto filas = w->file2()->findItems("Diplomas.Mdb", Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1);
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_TRUE(avisoVisto("No se ha seleccionado la base Trevian"));
        w->file2()->setCurrentItem(filas[0]);
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_TRUE(avisoVisto("El proceso de REPARACION ha finalizado"));
        QTest::mouseClick(w->cancelar(), Qt::LeftButton);
    }));

    // Backup of the stations guide to a folder with the operator's file, and
    // its restore; the menu stays shown (no station check for this one).
    QTemporaryDir soporte;
    escribe(soporte.filePath("mio.txt"), "mio");
    const QByteArray guia = [&] {
        QFile f(sesion.rutas.estaciones());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(opcionModal<ownstation::CopiaSeg>(*menu, GrupoMenu::Principal, 6, [&](ownstation::CopiaSeg *w) {
        EXPECT_TRUE(menu->isVisible());
        w->fijaSoporte(soporte.path());
        QTest::mouseClick(w->salvar(), Qt::LeftButton);
        const auto filas = w->file1()->findItems("Estacion.Mdb", Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1);
        w->file1()->setCurrentItem(filas[0]);
        EXPECT_EQ(w->labelFichero()->text(), "Estacion.Mdb");
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_TRUE(QFileInfo::exists(soporte.filePath("KzSegV40.001")));
        EXPECT_TRUE(QFileInfo::exists(soporte.filePath("mio.txt")));
        EXPECT_TRUE(w->salvar()->isEnabled());

        QTest::mouseClick(w->recupera(), Qt::LeftButton);
        EXPECT_EQ(w->labelFichero()->text(), "Estacion.Mdb");
        EXPECT_EQ(w->text1()->text(), ownstation::TextoBytes(guia.size()));
        QTest::mouseClick(w->aceptar(), Qt::LeftButton);
        EXPECT_FALSE(avisoVisto("Se han producido errores"));
        EXPECT_TRUE(QFileInfo::exists(sesion.rutas.fichero("BackEst.Mdb")));
        QTest::mouseClick(w->salir(), Qt::LeftButton);
    }));
}

} // namespace

// The log book's digital panel as the program builds it, on a loopback sound
// card: connect, send typed text, its echo in RxDigital, back to receive,
// disconnect, connect again with the defaults, and the modem stops with the
// window.
TEST_F(Composicion, ElLibroConectaElModemYTransmiteEnBucle)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    digital::ControlesDigitales *d = libro->digital();
    ASSERT_NE(d, nullptr);
    // With no modem connected the key of its panel is off and shows nothing.
    QPushButton *modos = libro->boton(logbook::FLibroG::ModosDigitales);
    EXPECT_FALSE(modos->isEnabled());
    QTest::mouseClick(modos, Qt::LeftButton);
    EXPECT_FALSE(d->PanelDigital->isVisible());

    // The digital page of the rig panel holds the modem's views, lists and
    // buttons; the pause key is the window's own on its menu frame.
    ASSERT_NE(libro->panelRig(), nullptr);
    QFrame *pagina = libro->panelRig()->frameMenu(4);
    for (QWidget *w : std::initializer_list<QWidget *>{d->CBmode, d->FormaOnda, d->botonCat(35), d->botonCat(40),
                                                       d->botonCat(46), d->botonCat(48)})
        EXPECT_TRUE(pagina->isAncestorOf(w)) << w->objectName().toStdString();
    for (int i : {28, 34, 41, 45, 50, 51})
        EXPECT_TRUE(d->PanelDigital->isAncestorOf(d->botonCat(i))) << i;
    EXPECT_EQ(d->botonCat(49), libro->boton(logbook::FLibroG::CatBoton49));

    // From the statistics panel: connecting brings the modem panel into view,
    // on a tall screen enlarged, and the window rescales from that height.
    libro->controles().panelEstadistica->setVisible(true);
    d->PanelDigital->setVisible(false);
    componentes.digital.altoPantalla = [] { return 4000; };
    auto *escalado = libro->findChild<ui::EscaladoVentana *>();
    ASSERT_NE(escalado, nullptr);
    const int alto = libro->height();
    QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
    QTest::mouseClick(conectar, Qt::LeftButton);
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    EXPECT_EQ(conectar->text(), "DesConectar");
    EXPECT_TRUE(d->PanelDigital->isVisible());
    EXPECT_FALSE(libro->controles().panelEstadistica->isVisible());
    EXPECT_GT(componentes.digital.AmpliacionPanelDigital, 0);
    EXPECT_EQ(libro->height(), alto + componentes.digital.AmpliacionPanelDigital);
    EXPECT_EQ(escalado->diseno(), libro->size());
    EXPECT_TRUE(libro->boton(logbook::FLibroG::CatBoton49)->isEnabled());
    EXPECT_TRUE(modos->isEnabled());
    EXPECT_EQ(d->CBmode->count(), 3);
    EXPECT_EQ(d->CBSpeed->count(), 6);

    d->CBSpeed->setCurrentIndex(4);   // 125
    d->MMVARI->setDblSpeed(0, 125.0);
    d->TxDigital->setFocus();
    QTest::keyClicks(d->TxDigital, QStringLiteral("CQ DE EA4XYZ"));
    QTest::mouseClick(d->botonCat(digital::ControlesDigitales::kTx), Qt::LeftButton);
    EXPECT_TRUE(componentes.digital.TransmitiendoDigital);
    EXPECT_FALSE(conectar->isEnabled());
    EXPECT_FALSE(libro->panelRig()->frameMenu(2)->isEnabled());   // the rig page waits for the end
    QElapsedTimer t;
    t.start();
    // The echo of the last character: it is on air.
    while (d->RxDigital->toPlainText() != "\nCQ DE EA4XYZ" && t.elapsed() < 20000)
        QTest::qWait(10);
    EXPECT_EQ(componentes.digital.PosicionTxDigital, 12);
    EXPECT_EQ(d->TxDigital->toPlainText(), "CQ DE EA4XYZ");   // sent text stays until the end
    QTest::mouseClick(d->botonCat(digital::ControlesDigitales::kRx), Qt::LeftButton);
    while (d->MMVARI->bTX() && t.elapsed() < 30000)
        QTest::qWait(10);
    EXPECT_FALSE(d->MMVARI->bTX());
    EXPECT_EQ(d->RxDigital->toPlainText(), "\nCQ DE EA4XYZ");
    EXPECT_FALSE(componentes.digital.TransmitiendoDigital);
    EXPECT_TRUE(conectar->isEnabled());
    EXPECT_TRUE(libro->panelRig()->frameMenu(2)->isEnabled());

    d->AnchoBanda->setCurrentIndex(0);
    QTest::mouseClick(conectar, Qt::LeftButton);
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_EQ(conectar->text(), "Conectar");
    // Disconnected: back to its height and to the statistics panel.
    EXPECT_EQ(libro->height(), alto);
    EXPECT_EQ(escalado->diseno(), libro->size());
    EXPECT_FALSE(d->PanelDigital->isVisible());
    EXPECT_TRUE(libro->controles().panelEstadistica->isVisible());
    EXPECT_FALSE(libro->boton(logbook::FLibroG::CatBoton49)->isEnabled());
    EXPECT_FALSE(modos->isEnabled());
    componentes.digital.altoPantalla = nullptr;
    QTest::mouseClick(conectar, Qt::LeftButton);
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    EXPECT_EQ(d->AnchoBanda->currentText(), "1000");
    EXPECT_EQ(d->CBmode->count(), 3);

    libro->close();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_FALSE(d->MMVARI->bActive());
}

namespace {

// A click on the word at `caret` of a receive box, as the operator's.
void pulsaPalabra(QTextEdit *caja, int caret)
{
    QTextCursor cur = caja->textCursor();
    cur.setPosition(caret);
    caja->setTextCursor(cur);
    QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(caja->viewport(), &soltar);
}

} // namespace

// The log book's memories as the program builds them: the start-up steps
// give the book its digital settings, the first activation puts bank 1 on
// the buttons, memory 1 goes out on the loopback with the own call, a
// received callsign clicked starts its QSO, and Configurar opens ConfDig
// over the hidden window and reloads after it.
TEST_F(Composicion, LasMemoriasDelLibroSalenYUnIndicativoRecibidoAbreSuQso)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    menu->show();   // its activation brings the book's settings table
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4XYZ");
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    digital::ControlesDigitales *d = libro->digital();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->botonCat(28)->text(), "&0 CQ CQ");
    EXPECT_EQ(d->botonCat(44)->text(), "&A Mem A");

    // Configurar: the window hides under ConfDig and reloads after it.
    bool oculto = false;
    QTimer::singleShot(0, [&] {
        auto *c = qobject_cast<digital::ConfDig *>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        oculto = !libro->isVisible();
        c->nombre(4)->setText(QStringLiteral("Gracias"));
        c->aceptarDig()->click();
    });
    QTest::mouseClick(d->botonCat(digital::ControlesDigitales::kConfigurar), Qt::LeftButton);
    EXPECT_TRUE(oculto);
    EXPECT_TRUE(libro->isVisible());
    EXPECT_EQ(d->botonCat(31)->text(), "&3 Gracias");

    QPushButton *conectar = d->botonCat(digital::ControlesDigitales::kConectar);
    QTest::mouseClick(conectar, Qt::LeftButton);
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    d->MMVARI->setDblSpeed(0, 125.0);
    d->RxDigital->clear();
    QTest::mouseClick(d->botonCat(28), Qt::LeftButton);
    EXPECT_TRUE(componentes.digital.MacroEnCurso);
    QElapsedTimer t;
    t.start();
    while (componentes.digital.MacroEnCurso && t.elapsed() < 30000)
        QTest::qWait(10);
    EXPECT_TRUE(d->RxDigital->toPlainText().contains("CQ CQ CQ DE EA4XYZ EA4XYZ K"))
        << d->RxDigital->toPlainText().toStdString();

    // A reply arrives; its callsign clicked starts the QSO with it.
    digital::RecibeCaracterDigital(*libro, 0, QStringLiteral("\rEA4XYZ DE EA1ABC K\r"));
    const QString texto = d->RxDigital->toPlainText();
    pulsaPalabra(d->RxDigital, int(texto.indexOf("EA1ABC")) + 2);
    EXPECT_EQ(libro->ModoOperacion, "ALTA");
    EXPECT_EQ(libro->textoCaja(4), "EA1ABC");
    EXPECT_EQ(d->RxDigital->textCursor().selectedText().trimmed(), "EA1ABC");
    // The name that follows goes to the operator box.
    digital::RecibeCaracterDigital(*libro, 0, QStringLiteral("NAME PEPE\r"));
    pulsaPalabra(d->RxDigital, int(d->RxDigital->toPlainText().indexOf("PEPE")) + 1);
    EXPECT_EQ(libro->textoCaja(5), "PEPE");
    EXPECT_EQ(libro->controles().operadorDig->text(), "PEPE");

    libro->close();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
}

// The nets window carries the same panel: bank 1 on its buttons at the first
// activation, a received callsign clicked lands on the grid's new line, and
// the modem's connect button switches the modem and statistics panels.
TEST_F(Composicion, LaVentanaDeRuedasTomaLaPalabraEnSuLinea)
{
    componentes.digital.fabricaAudio = [] { return std::make_unique<mmvari::AudioBucle>(); };
    arranca();
    menu->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    digital::ControlesDigitales *d = ruedas->digital();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->botonCat(28)->text(), "&0 CQ CQ");
    // The modem panel's key is on while the modem is connected.
    EXPECT_FALSE(ruedas->modosDigitales()->isEnabled());
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    EXPECT_TRUE(ruedas->modosDigitales()->isEnabled());
    EXPECT_TRUE(d->PanelDigital->isVisible());
    EXPECT_FALSE(ruedas->controles().panelEstadistica->isVisible());
    ASSERT_EQ(ruedas->ModoOperacion, "ALTA");
    digital::RecibeCaracterDigital(*ruedas, 0, QStringLiteral("CQ DE EA1ABC IN80"));
    const QString texto = d->RxDigital->toPlainText();
    pulsaPalabra(d->RxDigital, int(texto.indexOf("IN80")) + 1);
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("QraLocatorRecibido"))->text(), "IN80");
    pulsaPalabra(d->RxDigital, int(texto.indexOf("EA1ABC")));
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), "EA1ABC");

    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_FALSE(ruedas->modosDigitales()->isEnabled());

    // The modem's connect button from the statistics panel: the modem panel
    // while connected, the statistics panel again after.
    ruedas->controles().panelEstadistica->setVisible(true);
    d->PanelDigital->setVisible(false);
    ASSERT_NE(ruedas->panelRig(), nullptr);
    EXPECT_TRUE(ruedas->panelRig()->frameMenu(4)->isAncestorOf(d->botonCat(digital::ControlesDigitales::kConectar)));
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    EXPECT_TRUE(d->PanelDigital->isVisible());
    EXPECT_FALSE(ruedas->controles().panelEstadistica->isVisible());
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_FALSE(d->PanelDigital->isVisible());
    EXPECT_TRUE(ruedas->controles().panelEstadistica->isVisible());
    // Closed from its title bar with the modem connected: the modem goes off
    // as it does by Salir.
    d->botonCat(digital::ControlesDigitales::kConectar)->click();
    ASSERT_TRUE(componentes.digital.ModemDigitalActivo);
    ruedas->close();
    EXPECT_FALSE(componentes.digital.ModemDigitalActivo);
    EXPECT_FALSE(d->MMVARI->bActive());
}

#ifdef KZ40_CON_GEO_UI
namespace {

geo::GeoMapas *mapasAbiertos()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<geo::GeoMapas *>(w); m && m->isVisible())
            return m;
    return nullptr;
}

TEST_F(Composicion, LosMapasDelLibroMarcanElLocatorDelQsoYDevuelvenElLibro)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("CT1ZZZ"));
    tecla(Qt::Key_Return);
    libro->text1(19)->setText(QStringLiteral("IM58JR"));
    // The origin of distances as the rest of the program last set it: Madrid.
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4YO");
    callsigns::LocatorACoordenadas(QStringLiteral("IN80DK"), sesion.LongitudOrigen, sesion.LatitudOrigen);
    QPushButton *boton = libro->controles().mapas;
    ASSERT_TRUE(boton->isEnabled());
    boton->click();
    geo::GeoMapas *mapas = mapasAbiertos();
    ASSERT_NE(mapas, nullptr);
    EXPECT_FALSE(libro->isVisible());
    EXPECT_EQ(sesion.FormularioLlamante, QStringLiteral("FLibroG"));
    EXPECT_EQ(mapas->entradas().MapaIndicativo, QStringLiteral("CT1ZZZ"));
    EXPECT_EQ(mapas->estado().TipoMapa, geo::kMapaEspana);   // Lisbon lies on the map of Spain
    float lg = 0, lt = 0, x = 0, y = 0;
    callsigns::LocatorACoordenadas(QStringLiteral("IM58JR"), lg, lt);
    geo::CoordenadasAPosicion(mapas->estado(), lg, lt, x, y);
    ASSERT_TRUE(mapas->marcadorContacto()->isVisible());
    EXPECT_NEAR(QRectF(mapas->marcadorContacto()->geometry()).center().x(), x, 1);
    EXPECT_NEAR(QRectF(mapas->marcadorContacto()->geometry()).center().y(), y, 1);
    EXPECT_TRUE(mapas->marcadorBase()->isVisible());

    mapas->close();
    QApplication::processEvents();
    EXPECT_TRUE(libro->isVisible());
    EXPECT_EQ(mapasAbiertos(), nullptr);
}

// Browsing the list, the maps take the received locator of the highlighted
// row's QSO: not the one another row left in the record panel (F7), nor a
// query's criterion.
TEST_F(Composicion, LosMapasDeUnaFilaDelLibroTomanElLocatorDeSuQso)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");   // the own call the QSOs are logged with
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    for (const auto &[indicativo, locator] : {std::pair{"CT1AAA", "IM58JR"}, std::pair{"CT1BBB", ""}}) {
        tecla(Qt::Key_F1);
        teclea(QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        libro->text1(19)->setText(QLatin1String(locator));
        tecla(Qt::Key_F12);
        ASSERT_EQ(libro->ModoOperacion, QStringLiteral("QSL")) << avisosConTitulo().toStdString();
    }
    const auto mapa = [&] {
        tecla(Qt::Key_F11);
        geo::GeoMapas *mapas = mapasAbiertos();
        EXPECT_NE(mapas, nullptr);
        if (!mapas)
            return std::string();
        // "call locator", as the maps window got them.
        const std::string e = (mapas->entradas().MapaIndicativo + QLatin1Char(' ') +
                               mapas->entradas().MapaLocatorEstacion).toStdString();
        mapas->close();
        QApplication::processEvents();
        activa(libro);
        return e;
    };
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro->numEstaciones()->text(), QStringLiteral(" 2 Qso"));
    tecla(Qt::Key_F7);   // CT1AAA's whole record in the record panel
    tecla(Qt::Key_F12);
    tecla(Qt::Key_Down);
    EXPECT_EQ(mapa(), "CT1BBB ");
    tecla(Qt::Key_Up);
    EXPECT_EQ(mapa(), "CT1AAA IM58JR");

    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F2);
    libro->text1(19)->setText(QStringLiteral("IM*"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro->numEstaciones()->text(), QStringLiteral(" 1 Qso"));
    EXPECT_EQ(mapa(), "CT1AAA IM58JR");
}

TEST_F(Composicion, LosMapasDeLaEstacionBaseSinLocatorSonElMundoSinMarcadores)
{
    shell::CreaBaseLibrosGuardia(sesion.rutas);
    arranca();
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    base->caja(ownstation::cQraLocator)->clear();
    base->caja(ownstation::cProvincia)->clear();
    auto *boton = base->findChild<QPushButton *>(QStringLiteral("Mapas"));
    ASSERT_NE(boton, nullptr);
    ASSERT_TRUE(boton->isEnabled());
    boton->click();
    geo::GeoMapas *mapas = mapasAbiertos();
    ASSERT_NE(mapas, nullptr);
    EXPECT_FALSE(base->isVisible());
    EXPECT_EQ(mapas->estado().TipoMapa, geo::kMapaMundo);
    EXPECT_FALSE(mapas->marcadorBase()->isVisible());
    EXPECT_FALSE(mapas->marcadorContacto()->isVisible());
    mapas->close();
    QApplication::processEvents();
    EXPECT_TRUE(base->isVisible());
}

} // namespace
#endif

#ifdef KZ40_CON_QSL_UI
// The QSL print-type dialog from the three windows that hand it a selection,
// each time on the option stored in Control; an eQSL run from the log book,
// the label queue from the nets window, a cancel from the stations window.
TEST_F(Composicion, LasTresVentanasAbrenElTipoDeQslEnLaOpcionGuardada)
{
    const auto libroDb = [this] { return db::Database::open(sesion.rutas.RutaLibro); };
    const auto opcion = [&](int n) {
        libroDb().execute(QStringLiteral("UPDATE Control SET OpcionQsl = ?"), {n});
    };
    // Checks the dialog on `esperada`, then accepts (or cancels) and leaves it.
    const auto responde = [](int esperada, bool acepta) {
        QTimer::singleShot(0, [=] {
            auto *d = qobject_cast<qsl::FTipoQsl *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->opcion(), esperada);
            EXPECT_EQ(d->aceptar()->text(), esperada == 3 || esperada == 5 ? QStringLiteral("&Almacenar")
                                                                          : QStringLiteral("&Aceptar"));
            EXPECT_EQ(d->paneleQsl()->isVisibleTo(d), esperada == 5);
            if (acepta)
                QTest::keyClick(d, Qt::Key_F12);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");

    // The log book: the QSO just stored, F5, eQSL; the card-sent box reads the stamp back.
    opcion(5);
    auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libro, nullptr);
    tecla(Qt::Key_F1);
    teclea(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("QSL"));
    ui::borraAvisos();
    responde(5, true);
    tecla(Qt::Key_F5);
    EXPECT_EQ(libro->textoCaja(28), QStringLiteral("10-05-2024"));
    QFile eqsl(QDir(sesion.rutas.datos).filePath(QStringLiteral("eQSL.Adi")));
    ASSERT_TRUE(eqsl.open(QIODevice::ReadOnly));
    EXPECT_TRUE(eqsl.readAll().contains("<CALL:6>EA4ABC"));
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_TRUE(ui::avisosMostrados().back().texto.startsWith(QStringLiteral("El fichero para eQSL ha sido confeccionado")));
    EXPECT_TRUE(ui::avisosMostrados().back().texto.contains(QStringLiteral("eQSL.Adi")));
    libro->close();
    delete ventana.data();

    // The nets window: the highlighted line into the label queue; its request mark goes.
    opcion(3);
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    teclea(QStringLiteral("EA4ABD"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_Up);
    ruedas->celdaActual(QStringLiteral("EnvioQsl"))->setText(QStringLiteral("S"));
    responde(3, true);
    tecla(Qt::Key_F5);
    EXPECT_EQ(libroDb().scalar(QStringLiteral("SELECT count(*) FROM DatosEtiquetasQsl WHERE DatoQso = 'EA4ABD'")).toInt(), 1);
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("EnvioQsl"))->text(), QString());
    ruedas->close();
    delete ventana.data();

    // The stations window: the dialog on the stored option; a cancel changes nothing.
    opcion(1);
    auto *estaciones = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(estaciones, nullptr);
    tecla(Qt::Key_F2);
    teclea(QStringLiteral("EA4ABD"));
    tecla(Qt::Key_F12);
    ASSERT_TRUE(estaciones->boton(stations::FEstaciones::Qsl)->isEnabled());
    const int antes = libroDb().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL")).toInt();
    responde(1, false);
    tecla(Qt::Key_F5);
    EXPECT_EQ(libroDb().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL")).toInt(), antes);
    // The same dialog served all three: one for the run, kept by the main window.
    EXPECT_EQ(menu->findChildren<qsl::FTipoQsl *>().size(), 1);
}

// After the QSL dialog, each window that opened it shows the QSO's sent date
// and request mark as they are stored: a QSO the already-sent check leaves
// out keeps both; one the output stamps shows today's date and no request.
TEST_F(Composicion, TrasElTipoDeQslCadaVentanaMuestraLoGuardado)
{
    const auto libroDb = [this] { return db::Database::open(sesion.rutas.RutaLibro); };
    const auto prepara = [&](bool enviada) {
        db::Database l = libroDb();
        l.execute(QStringLiteral("DELETE FROM LibroGuardia"));
        l.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                 "PideQsl, FechaEnvioQsl, QsoVia, Base) VALUES (1, ?, '10:00', 'EA4ABC', '14', 'SSB', 'S', ?, 'N', 'FIJA')"),
                  {QDateTime(QDate(2024, 5, 1), QTime()),
                   enviada ? QVariant(QDateTime(QDate(2020, 1, 2), QTime())) : QVariant()});
        l.execute(QStringLiteral("UPDATE Control SET OpcionQsl = 5, UltimoQso = 1"));
        db::Database e = db::Database::open(sesion.rutas.estaciones());
        e.execute(QStringLiteral("DELETE FROM Estaciones WHERE Indicativo = 'EA4ABC'"));
        e.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo) VALUES ('EA4ABC')"));
    };
    // The dialog on its eQSL option, the already-sent box as `yaEnviadas` says.
    const auto responde = [](bool yaEnviadas = true) {
        QTimer::singleShot(0, [yaEnviadas] {
            auto *d = qobject_cast<qsl::FTipoQsl *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->noQslMismaBanda()->setChecked(yaEnviadas);
            QTest::keyClick(d, Qt::Key_F12);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    for (const bool enviada : {true, false}) {
        SCOPED_TRACE(enviada ? "ya enviada" : "sin enviar");
        const QString fecha = enviada ? QStringLiteral("02-01-2020") : QStringLiteral("10-05-2024");
        const QString pide = enviada ? QStringLiteral("S") : QString();

        // The log book: a new QSO of the same call, band and mode that asks
        // for a card, F5 on it; then every QSO that asks for one, from the
        // list, all of them stamped.
        prepara(enviada);
        auto *libro = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
        ASSERT_NE(libro, nullptr);
        tecla(Qt::Key_F1);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
        libro->text1(13)->setText(QStringLiteral("S"));
        tecla(Qt::Key_F12);
        ASSERT_EQ(libro->ModoOperacion, QStringLiteral("QSL"));
        responde();
        tecla(Qt::Key_F5);
        EXPECT_EQ(libro->textoCaja(28), enviada ? QString() : fecha) << "libro, QSO nuevo";
        EXPECT_EQ(libro->textoCaja(13), enviada ? QStringLiteral("S") : QString()) << "libro, QSO nuevo";
        activa(libro);
        tecla(Qt::Key_Escape);
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
        const qso::CuadriculaQsos &lista = *libro->controles().frameLista;
        ASSERT_EQ(lista.TotalRegistrosLista, 2);
        responde(false);
        tecla(Qt::Key_F5);
        libro->list1()->setCurrentRow(int(logbook::SeleccionQsl::Solicitadas));
        tecla(Qt::Key_F12);
        for (int f = 0; f < 2; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(lista.celda(QStringLiteral("FechaEnvioQsl"), f)->text(), QStringLiteral("E")) << "libro, lista";
            EXPECT_EQ(lista.celda(QStringLiteral("EnvioQsl"), f)->text(), QString()) << "libro, lista";
        }
        libro->close();
        delete ventana.data();

        prepara(enviada);
        auto *estaciones = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
        ASSERT_NE(estaciones, nullptr);
        tecla(Qt::Key_F2);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_F12);
        responde();
        tecla(Qt::Key_F5);
        const int fila = estaciones->rejilla()->FilaActual;
        EXPECT_EQ(estaciones->rejilla()->celda(QStringLiteral("FechaEnvioQsl"), fila)->text(), fecha) << "estaciones";
        EXPECT_EQ(estaciones->rejilla()->celda(QStringLiteral("EnvioQsl"), fila)->text(), pide) << "estaciones";
        estaciones->close();
        delete ventana.data();

        prepara(enviada);
        auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
        ASSERT_NE(ruedas, nullptr);
        teclea(QStringLiteral("EA4ABC"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F12);
        tecla(Qt::Key_Up);
        // The line just logged is QSO 2; it takes the prepared QSO's state.
        libroDb().execute(QStringLiteral("UPDATE LibroGuardia SET PideQsl = 'S', FechaEnvioQsl = ? WHERE NumeroQso = 2"),
                          {enviada ? QVariant(QDateTime(QDate(2020, 1, 2), QTime())) : QVariant()});
        libroDb().execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = 1"));
        ruedas->celdaActual(QStringLiteral("EnvioQsl"))->setText(QStringLiteral("S"));
        responde();
        tecla(Qt::Key_F5);
        EXPECT_EQ(ruedas->celdaActual(QStringLiteral("EnvioQsl"))->text(), pide) << "ruedas";
        ruedas->close();
        delete ventana.data();
    }
}

TEST_F(Composicion, ElDibujoYElDisenoDeQslSeAbrenDesdeElMenu)
{
    arranca();
    auto *dibujo = qobject_cast<qsl::QslBmp *>(abre("QslBmp"));
    ASSERT_NE(dibujo, nullptr);
    // The folder tree opens down to the data folder, selected and in view.
    QTreeView *arbol = dibujo->carpetas();
    const QString carpeta = QDir::cleanPath(QFileInfo(sesion.rutas.datos).absoluteFilePath());
    const auto model = qobject_cast<QFileSystemModel *>(arbol->model());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex i = arbol->currentIndex();
        return model->filePath(i) == carpeta && arbol->isExpanded(i.parent()) &&
               arbol->viewport()->rect().contains(arbol->visualRect(i).center());
    }, 5000)) << model->filePath(arbol->currentIndex()).toStdString();
    delete ventana.data();
    auto *diseno = qobject_cast<qsl::FQslUser *>(abre("FQslUser"));
    ASSERT_NE(diseno, nullptr);
    // The template's rows, one line each.
    EXPECT_EQ(diseno->lineas(), db::Database::open(sesion.rutas.RutaLibro).scalar(QStringLiteral("SELECT count(*) FROM QslUser")).toInt());
}
#endif

namespace {

// The voice-call settings dialogs and the recorder as the windows of the
// menu open them: ConfCqN over the nets window's band, the recorder on the
// data folder's "Graba.wav", ConfigCq over the contest of the log window.
TEST_F(Composicion, LaLlamadaDeFoniaSeConfiguraDesdeRuedasYDesdeElConcurso)
{
    arranca();
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    QString primera;
    bool oculta = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<keying::ConfigCq *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("ConfCqN"));
        oculta = !ruedas->isVisible();
        primera = d->puerto()->itemText(0);
        d->puerto()->setCurrentIndex(2);
        d->repetirCq()->setChecked(true);
        d->segundosCq()->setText(QStringLiteral("75"));
        d->botonAceptar()->click();
    });
    ruedas->boton(nets::FQsos::ConfigurarCq)->click();
    EXPECT_TRUE(oculta);
    EXPECT_EQ(primera, QStringLiteral("Ninguno"));
    EXPECT_EQ(ruedas->llamadaCq().ajustes, (keying::AjustesLlamadaCq{2, true, true, 60}));
    EXPECT_EQ(ruedas->memoriaCq()->text(), keying::kGenericoVextrel);

    QString contadores;
    QTimer::singleShot(0, [&] {
        auto *g = qobject_cast<keying::FGraba *>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        contadores = g->tiempoPosicion()->text() + QLatin1Char(' ') + g->tiempoGrabado()->text();
        g->off()->click();
    });
    ruedas->boton(nets::FQsos::Graba)->click();
    EXPECT_EQ(contadores, QStringLiteral("00.00 00.00"));
    EXPECT_FALSE(QFile::exists(datos.fichero(QStringLiteral("Graba.wav"))));
    ruedas->close();

    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const auto escribe = [](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    };
    tecla(Qt::Key_F1);
    escribe(editor->caja(1), QStringLiteral("FONIA"));
    escribe(editor->caja(2), QStringLiteral("2024"));
    escribe(editor->caja(3), QStringLiteral("ssb"));
    escribe(editor->caja(5), QStringLiteral("100524"));
    escribe(editor->caja(6), QStringLiteral("0000"));
    escribe(editor->caja(7), QStringLiteral("110524"));
    escribe(editor->caja(8), QStringLiteral("2359"));
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_TRUE(editor->boton(contestdefs::FConcursos::Amplia)->isEnabled());
    editor->AmpliaClick();
    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    log->botonLlamadasFonia()->click();
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<keying::ConfigCq *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("ConfigCq"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuración llamada Fonía en Concursos"));
        primera = d->puerto()->itemText(0);
        d->puerto()->setCurrentIndex(4);
        d->dtrCq()->setChecked(true);
        d->botonAceptar()->click();
    });
    log->panelLlamadasFonia()->configurarCq()->click();
    EXPECT_EQ(primera, QStringLiteral("NINGUNO"));
    EXPECT_EQ(log->llamadaCq().ajustes, (keying::AjustesLlamadaCq{4, false, false, 0}));
    EXPECT_EQ(log->panelLlamadasFonia()->memoriaCq()->text(), keying::kGenericoVextrel);
    log->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
