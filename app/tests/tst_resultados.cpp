// Results an operator reads or stores, checked through the windows as the
// program composes them on a data folder made from the templates: bearings
// across the 180 degree meridian, to the poles and to locators beside them,
// "-" in the contest editor, a contest QSO's distance and points (whole,
// and nothing of a line with a refused locator), Cabrillo
// and EDI lines and claims, serials, modes and CQ zones in the ADIF files,
// the prefixes and districts of calls, the sent-QSL column after a run,
// label counts and numbers with an exponent in the designers, the shipped
// card layout, upper case of accented letters
// and queries by example that ignore accents.

#include "app/tests/FicherosAdif.h"
#include "app/tests/ProgramaCompuesto.h"

#include "callsigns/Locator.h"
#include "callsigns/tests/RumboReferencia.h"
#if defined(KZ40_CON_SORVENT)
#include "ConfigurarConcurso/BasesLibroActual.h"
#include "ConfigurarConcurso/Sorvent.h"
#endif
#include "nets/FQsos.h"
#include "cluster/ColaLineas.h"
#include "cluster/ListaClusterConcurso.h"
#include "cluster/PanelCluster.h"
#include "qso/ControlesRegistro.h"
#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/FConcursos.h"
#include "contestlists/ListProv.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"
#include "geo/FLocator.h"
#include "geo/FPaises.h"
#include "labeldesign/DisenadorEtiquetas.h"
#include "labeldesign/Dimensiones.h"
#include "labelstore/ClaseEtiqueta.h"
#include "logbook/ExportaAdif.h"
#include "logbook/FLibroG.h"
#include "logbook/PanelListado.h"
#include "qso/Brujula.h"
#include "qso/CuadriculaQsos.h"
#include "qso/VentanaRegistro.h"
#include "qsl/FTipoQsl.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "qsl/FQslUser.h"
#include "shell/EstacionBase.h"
#include "shell/FKz40Rxx.h"
#include "shell/PasosEsquema.h"
#include "shell/Sesion.h"
#include "stations/FEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/caracteres/TextoImprimible.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/ReglaCaja.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>
#include <typeinfo>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using compuesto::exportaAdifDelLibro;
using compuesto::LecturaAdif;
using compuesto::leeAdif;
using compuesto::leeFicheroAdif;
using compuesto::registroDe;

const QDateTime kAhoraUtc(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);

class Resultados : public compuesto::ProgramaTecleado {
protected:
    Resultados() : ProgramaTecleado(kAhoraUtc) { respondePorDefecto(); }
    // The main window as main() makes it, with the own station loaded as the
    // menu's options load it.
    void arranca()
    {
        creaMenu();
        shell::CargaEstacionBase(sesion);
    }
    QWidget *abre(const char *modulo, const QString &parametro = {})
    {
        return abreEnLugar(QString::fromLatin1(modulo), parametro);
    }
    // A new entry (F1) for `indicativo`, confirmed with Enter.
    static void alta(const QString &indicativo)
    {
        tecla(Qt::Key_F1);
        teclea(indicativo);
        tecla(Qt::Key_Return);
    }
    // A new contest typed into the editor: name, edition 2024, mode and its days; not yet accepted.
    static void tecleaConcurso(contestdefs::FConcursos &editor, const QString &nombre, const QString &modo)
    {
        tecla(Qt::Key_F1);
        const std::pair<int, QString> cajas[] = {{1, nombre},
                                                 {2, QStringLiteral("2024")},
                                                 {3, modo},
                                                 {5, QStringLiteral("110524")},
                                                 {6, QStringLiteral("0000")},
                                                 {7, QStringLiteral("120524")},
                                                 {8, QStringLiteral("2359")}};
        for (const auto &[i, t] : cajas)
            escribe(editor.caja(i), t);
    }
    static QLineEdit *enfoca(QLineEdit *c)
    {
        c->setFocus();
        c->selectAll();
        return c;
    }
    QString ultimoAviso() const
    {
        return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
    }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    db::Database concursos() { return db::Database::open(sesion.rutas.RutaConcursos); }
    // A file of the data folder; empty when it cannot be read.
    QByteArray leeDatos(const QString &fichero) const
    {
        QFile f(QDir(datos.ruta()).filePath(fichero));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // F5 on the log book's list, entry `seleccion` of the QSL choices, and the
    // QSL dialog, open on `opcion`, accepted with F12 and left; the log book
    // is then in front again. False when no dialog showed.
    static bool qslDeLaLista(logbook::FLibroG &libroG, int seleccion, int opcion)
    {
        bool visto = false;
        QTimer::singleShot(0, [&visto, opcion] {
            auto *d = qobject_cast<qsl::FTipoQsl *>(QApplication::activeModalWidget());
            if (!d)
                return;
            visto = true;
            EXPECT_EQ(d->opcion(), opcion);
            QTest::keyClick(d, Qt::Key_F12);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        tecla(Qt::Key_F5);
        libroG.list1()->setCurrentRow(seleccion);
        tecla(Qt::Key_F12);
        activa(&libroG);
        return visto;
    }
};

// ------------------------------------------------------------------ bearings

using referencia::diferencia;
const auto rumboReferencia = referencia::rumbo;

struct Trayecto {
    const char *nombre, *desde, *hasta;
};
const Trayecto kTrayectos[] = {
    {"Honolulu a Tokio (cruza 180)", "BL11BH", "PM95UQ"},
    {"Nueva York a Sidney (cruza 180)", "FN20XR", "QF56OD"},
    {"Anchorage a Singapur (cruza 180)", "BP51BF", "OJ11VI"},
    {"Tokio a Honolulu (cruza 180 hacia el este)", "PM95UQ", "BL11BH"},
    {"Wellington a Santiago (cruza 180 hacia el este)", "RE78JR", "FF46PN"},
    {"Madrid a Nueva York", "IN80DK", "FN20XR"},
    {"Madrid a Tokio", "IN80DK", "PM95UQ"},
    {"Buenos Aires a Ciudad del Cabo", "GF05TJ", "JF96FB"},
    {"Moscu a Lima", "KO85TS", "FH17LW"},
};

// Each path's bearing, as the locator calculator and the log book show it,
// is the great circle's initial bearing, also where the short way crosses
// the 180 degree meridian; the distance is the one the program always gave.
TEST_F(Resultados, RumboDeCirculoMaximoEnCadaVentana)
{
    estacionPropia();
    arranca();
    for (const Trayecto &t : kTrayectos) {
        SCOPED_TRACE(t.nombre);
        const QString desde = QLatin1String(t.desde), hasta = QLatin1String(t.hasta);
        const double referencia = rumboReferencia(desde, hasta);

        // The routine every window calls: within half a degree.
        float lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, km = 0, rumbo = 0;
        ASSERT_TRUE(callsigns::LocatorACoordenadas(desde, lon1, lat1));
        ASSERT_TRUE(callsigns::LocatorACoordenadas(hasta, lon2, lat2));
        callsigns::CalculaDistanciaRumbo(lon1, lat1, lon2, lat2, km, rumbo);
        EXPECT_LE(diferencia(rumbo, referencia), 0.5) << rumbo << " frente a " << referencia;

        // The locator calculator: the nearest whole degree.
        auto *calculadora = qobject_cast<geo::FLocator *>(abre("FLocator"));
        ASSERT_NE(calculadora, nullptr);
        calculadora->distancia()->click();
        calculadora->caja(geo::FLocator::QraLocator, 0)->setText(desde);
        calculadora->caja(geo::FLocator::QraLocator, 1)->setText(hasta);
        calculadora->aceptar()->click();
        EXPECT_LE(diferencia(calculadora->rumbo()->text().toDouble(), referencia), 1.0)
            << "FLocator " << calculadora->rumbo()->text().toStdString() << " frente a " << referencia;
        EXPECT_EQ(calculadora->kmDistancia()->text(), QString::number(qlonglong(km)));

        // The log book: the sent locator is the origin, the received one the far end.
        auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
        ASSERT_NE(libroG, nullptr);
        alta(QStringLiteral("JA1XYZ"));
        escribe(libroG->text1(22), desde);
        tecla(Qt::Key_Return);
        escribe(libroG->text1(19), hasta);
        tecla(Qt::Key_Return);
        const qso::ControlesRegistro &c = libroG->controles();
        EXPECT_LE(diferencia(c.rumbo->text().toDouble(), referencia), 1.0)
            << "FLibroG " << c.rumbo->text().toStdString() << " frente a " << referencia;
        EXPECT_EQ(c.kmDistancia->text(), QString::number(qlonglong(km)));
        tecla(Qt::Key_Escape);
    }
}

// A country at a pole: from Madrid the South pole is due south, on whichever
// side of the own meridian the country's longitude lies.
TEST_F(Resultados, RumboAUnPaisEnElPolo)
{
    estacionPropia();
    arranca();
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    alta(QStringLiteral("3Y5X"));
    const qso::ControlesRegistro &c = libroG->controles();
    ASSERT_EQ(c.latitud->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), -90.0)
        << c.pais->text().toStdString();
    EXPECT_EQ(c.rumboPais->text(), QStringLiteral("180"));
    EXPECT_EQ(c.rumbo->text(), QStringLiteral("180"));
    tecla(Qt::Key_Escape);
}

// A received locator beside a pole, from IN80DH: the log book shows the
// whole degree of the great circle's bearing (south beside the South pole,
// north beside the North pole, whichever side of the own meridian), and the
// compass needle, at the top for north, points the same way.
TEST_F(Resultados, RumboAUnLocatorJuntoAlPolo)
{
    estacionPropia();
    arranca();
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    const QString desde = QStringLiteral("IN80DH");
    for (const char *hasta : {"JA00AA", "JA00XA", "IA79XA", "JB00AA", "MA90AA", "RA99XA", "KR99XX", "RR99XX",
                              "JR09AX", "AR00AX"}) {
        SCOPED_TRACE(hasta);
        const double referencia = rumboReferencia(desde, QLatin1String(hasta));
        alta(QStringLiteral("JA1XYZ"));
        escribe(libroG->text1(22), desde);
        tecla(Qt::Key_Return);
        escribe(libroG->text1(19), QLatin1String(hasta));
        tecla(Qt::Key_Return);
        const qso::ControlesRegistro &c = libroG->controles();
        EXPECT_LE(diferencia(c.rumbo->text().toDouble(), referencia), 1.0)
            << "Rumbo " << c.rumbo->text().toStdString() << " frente a " << referencia;
        EXPECT_LE(diferencia(c.brujula->value() - 90, referencia), 1.0)
            << "brujula " << c.brujula->value() << " frente a " << referencia;
        tecla(Qt::Key_Escape);
    }
}

// ------------------------------------------------- "-" in the contest editor

// A "-" typed in a box whose meaning the definition gives it is stored as that
// meaning; in any other number box it is still no number.
TEST_F(Resultados, GuionDelEditorDeConcursosSeGuardaComoSuValor)
{
    estacionPropia();
    arranca();
    struct Caso {
        const char *nombre;
        int caja;
        const char *tecleado;
        const char *aviso;          // empty: accepted
        QVariant guardado;          // PuntosMismoPais when accepted
        const char *mostrado;       // box 80 once the contest is shown again
    };
    const Caso casos[] = {
        {"puntos mismo pais '-'", 80, "-", "", -1, "-"},
        {"puntos mismo pais 3", 80, "3", "", 3, "3"},
        {"puntos mismo pais 0", 80, "0", "", 0, "0"},
        {"'-' en los puntos de una banda no es un numero", 61, "-", "Error en FORMATO NUMERICO", {}, ""},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
        ASSERT_NE(editor, nullptr);
        const QString nombre = QStringLiteral("PRUEBA %1").arg(++n);
        tecleaConcurso(*editor, nombre, QStringLiteral("ssb"));
        escribe(editor->caja(c.caja), QLatin1String(c.tecleado));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        const QVariant guardado = concursos().scalar(
            QStringLiteral("SELECT PuntosMismoPais FROM Concursos WHERE Concurso = ?"), {nombre});
        if (*c.aviso) {
            EXPECT_EQ(ultimoAviso(), QLatin1String(c.aviso));
            EXPECT_EQ(QApplication::focusWidget(), editor->caja(c.caja));
            EXPECT_EQ(editor->editor().ModoOperacion, QStringLiteral("ALTA"));
            EXPECT_TRUE(guardado.isNull());
            tecla(Qt::Key_Escape);
            continue;
        }
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Alta de Concurso efectuada"));
        EXPECT_EQ(guardado.toInt(), c.guardado.toInt());
        // Shown again from the stored row.
        auto *otro = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
        ASSERT_NE(otro, nullptr);
        const int i = otro->combo1()->findText(nombre + QStringLiteral(" .- Edición: 2024"));
        ASSERT_GE(i, 0);
        otro->combo1()->setCurrentIndex(i);
        EXPECT_EQ(otro->caja(80)->text(), QLatin1String(c.mostrado));
        // A modification keeps it.
        tecla(Qt::Key_F3);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        EXPECT_EQ(concursos()
                      .scalar(QStringLiteral("SELECT PuntosMismoPais FROM Concursos WHERE Concurso = ?"), {nombre})
                      .toInt(),
                  c.guardado.toInt())
            << ultimoAviso().toStdString();
    }
}

// ------------------------------------------------------- Cabrillo and EDI

struct QsoConcurso {
    QString indicativo, banda, modo, rsEnviado, rsRecibido;
    QVariant numeralEnviado, numeralRecibido;
    QString literalEnviado, literalRecibido, locatorEnviado, locatorRecibido;
    QVariant kmDistancia;   // Null unless given
};

class ResultadosConcurso : public Resultados {
protected:
    ~ResultadosConcurso() override
    {
        // Deleting one window may take others with it.
        std::vector<QPointer<contestlog::FLogConcurso>> logs;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w))
                logs.emplace_back(l);
        for (const QPointer<contestlog::FLogConcurso> &l : logs)
            delete l.data();
    }
    // A contest typed into the editor, on the bands given, with `prepara` run
    // on the editor before F12; `qsos` then stored in the log as the contest
    // window stores them; its log opened from the editor.
    contestlog::FLogConcurso *abreConcurso(const QString &nombre, const QStringList &bandas,
                                           const std::vector<QsoConcurso> &qsos, const QString &comentario = {},
                                           const std::function<void(contestdefs::FConcursos &)> &prepara = {})
    {
        auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
        if (!editor)
            return nullptr;
        tecleaConcurso(*editor, nombre, QStringLiteral("cw"));
        for (int i = 0; i < 14; ++i)
            if (editor->checkBanda(i)->isChecked() != bandas.contains(editor->checkBanda(i)->text()))
                editor->checkBanda(i)->click();
        if (prepara)
            prepara(*editor);
        tecla(Qt::Key_F12);
        {
            db::Database b = libro();
            qint64 numero = 0;
            for (const QsoConcurso &q : qsos)
                b.execute(QStringLiteral(
                              "INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                              "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralEnviado, "
                              "LiteralRecibido, QraLocatorEnviado, QraLocatorRecibido, PuntosRecibidos, "
                              "Multiplicador, Dxcc, Concurso, Edicion, KmDistancia) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,1,'DL',?,'2024',?)"),
                          {++numero, QDateTime(QDate(2024, 5, 11), QTime(0, 0)), QStringLiteral("12:00"),
                           q.indicativo, q.banda, q.modo, q.rsEnviado, q.rsRecibido, q.numeralEnviado,
                           q.numeralRecibido, q.literalEnviado, q.literalRecibido, q.locatorEnviado,
                           q.locatorRecibido, nombre, q.kmDistancia});
        }
        if (!comentario.isEmpty())
            concursos().execute(QStringLiteral("UPDATE Concursos SET ComentarioResumen = ?, LocatorConcurso = 'IN80DK' "
                                               "WHERE Concurso = ?"),
                                {comentario, nombre});
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F12);
        editor->AmpliaClick();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible()) {
                QApplication::setActiveWindow(l);
                (void)QTest::qWaitForWindowActive(l);
                tecla(Qt::Key_Escape);   // off the new line
                return l;
            }
        return nullptr;
    }
    // A contest of CQ zones, as the editor defines it: multipliers on, the
    // zone among them, no serial received.
    static void multiplicaZonasCq(contestdefs::FConcursos &e)
    {
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
        escribe(e.caja(contestdefs::pUsaMultiplicadores), QStringLiteral("SI"));
        e.caja(contestdefs::pConcurso)->setFocus();
        if (!e.opcion(contestdefs::Opcion::CadaCq)->isChecked())
            e.opcion(contestdefs::Opcion::CadaCq)->click();
    }
    // A contest whose exchange received is letters, no serial.
    static void recibeLetras(contestdefs::FConcursos &e)
    {
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
        escribe(e.caja(contestdefs::pRecibeLetras), QStringLiteral("SI"));
        e.caja(contestdefs::pConcurso)->setFocus();
    }
    // `indicativo` on a new line of `log`, the rest of the line filled by
    // `rellena`, stored with F12; false when a message showed.
    bool entraLinea(contestlog::FLogConcurso &log, const char *indicativo, const std::function<void()> &rellena = {})
    {
        if (!log.LineaNuevaAbierta) {
            log.celdaActual(QStringLiteral("FechaQso"))->setFocus();
            tecla(Qt::Key_Down);
        }
        escribe(log.celdaActual(QStringLiteral("Indicativo")), QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        if (rellena)
            rellena();
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        return ui::avisosMostrados().empty();
    }
    // `campos` of the QSOs of contest `concurso`, in their order.
    std::vector<QVariantList> qsosDe(const char *concurso, const char *campos)
    {
        return libro().rows(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE Concurso = ? ORDER BY NumeroQso")
                                .arg(QLatin1String(campos)),
                            {QLatin1String(concurso)});
    }
    // F9: the whole log scored again.
    static void puntuaDeNuevo(contestlog::FLogConcurso &log)
    {
        log.celdaActual(QStringLiteral("FechaQso"))->setFocus();
        tecla(Qt::Key_F9);
    }
    // Answers the next Cabrillo dialog with `responde`, then accepts it; a
    // dialog that refuses is cancelled, so nothing waits for it.
    void alAbrirCabrillo(std::function<void(contestout::Cabrillo &)> responde)
    {
        auto *t = new QTimer(qApp);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, qApp, [t, responde] {
            if (auto *d = qobject_cast<contestout::Cabrillo *>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                responde(*d);
                d->botonAceptar()->click();
                if (d->isVisible()) {
                    ADD_FAILURE() << "el dialogo Cabrillo no acepta: "
                                  << (ui::avisosMostrados().empty() ? std::string()
                                                                    : ui::avisosMostrados().back().texto.toStdString());
                    d->botonCancelar()->click();
                }
            }
        });
        t->start();
    }
    // The Cabrillo dialog on `tipo`, picked from its list.
    static void eligeTipoCabrillo(contestout::Cabrillo &d, const QString &tipo)
    {
        const int i = d.catConcurso()->findText(tipo);
        d.catConcurso()->setCurrentIndex(i);
        d.eligeTipo(i);
    }
    // The Cabrillo dialog on CABRILLO 3.0 with `elementos` sent and
    // received, its columns laid out by its automatic configuration.
    static void cabrillo30(contestout::Cabrillo &d, std::initializer_list<contestout::Elemento> elementos)
    {
        eligeTipoCabrillo(d, QStringLiteral("CABRILLO 3.0"));
        for (contestout::Elemento e : elementos) {
            d.enviado(e)->setChecked(true);
            d.recibido(e)->setChecked(true);
        }
        d.ConfiguracionAutomatica();
    }
    // A contest of prefixes and districts, as the editor defines it:
    // multipliers on, the districts `distritos` (patterns) typed into the
    // lists dialog as the valid ones; its log opened.
    contestlog::FLogConcurso *concursoDePrefijosYDistritos(const QString &nombre, const QStringList &distritos)
    {
        return abreConcurso(nombre, {QStringLiteral("14")}, {}, {}, [&distritos](contestdefs::FConcursos &e) {
            escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
            escribe(e.caja(contestdefs::pUsaMultiplicadores), QStringLiteral("SI"));
            e.caja(contestdefs::pConcurso)->setFocus();
            for (contestdefs::Opcion o : {contestdefs::Opcion::CadaPrefijo, contestdefs::Opcion::CadaDistrito})
                if (!e.opcion(o)->isChecked())
                    e.opcion(o)->click();
            QTimer::singleShot(0, [&distritos] {
                auto *d = qobject_cast<contestlists::ListProv *>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                d->entrada(contestlists::ListProv::Distritos)->click();
                const auto pulsa = [d](int k) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key(k)); };
                for (const QString &distrito : distritos) {
                    pulsa(Qt::Key_Down);
                    QTest::keyClicks(d->focusWidget(), distrito);
                    pulsa(Qt::Key_F12);
                }
                d->boton(contestlists::RejillaListas::Finalizar)->click();
                d->boton(contestlists::RejillaListas::Aceptar)->click();
            });
            e.boton(contestdefs::FConcursos::ConfMult)->click();
            QStringList esperadas;
            for (const QString &distrito : distritos)
                esperadas << distrito.toUpper();
            EXPECT_EQ(e.editor().listas.ListaDistritos, esperadas);
            activa(&e);
            e.caja(contestdefs::pConcurso)->setFocus();
        });
    }
    // The contest's listing in `formato`, the file read back; `porBanda`
    // chooses lists per band or one list where it is given.
    QByteArray lista(contestlog::FLogConcurso &log, contestout::PanelesSalida::Formato formato, const QString &fichero,
                     std::optional<bool> porBanda = std::nullopt)
    {
        QFile::remove(QDir(datos.ruta()).filePath(fichero));
        contestout::PanelesSalida *p = contestout::panelesSalida(log);
        if (!p)
            return {};
        p->formato[formato]->setChecked(true);
        p->listar->click();
        if (porBanda) {
            p->listasPorBanda->setChecked(*porBanda);
            p->listaPorOrden->setChecked(!*porBanda);
        }
        p->aceptarListas->click();
        if (formato == contestout::PanelesSalida::Adif)
            p->aceptarAdif->click();   // past the notice on the format
        QFile f(QDir(datos.ruta()).filePath(fichero));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
};

int lineasQueEmpiezan(const QStringList &lineas, const QString &etiqueta)
{
    int n = 0;
    for (const QString &l : lineas)
        n += l.startsWith(etiqueta) ? 1 : 0;
    return n;
}

// A QSO: line as a reader that splits on blanks sees it.
QStringList elementos(const QString &linea) { return linea.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QStringList lineasQso(const QByteArray &fichero)
{
    QStringList r;
    for (const QString &l : QString::fromLatin1(fichero).split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("QSO:")))
            r << l;
    return r;
}

// In a CQ-zone contest the sent and received reports carry the zone: five
// characters. Every layout of the Cabrillo dialog, OTRO and CABRILLO 3.0 on
// the columns the dialog proposes, writes each value as a token of its own.
TEST_F(ResultadosConcurso, CabrilloConIntercambioDeCincoCaracteresEnCadaFormato)
{
    estacionPropia();
    arranca();
    QsoConcurso q{QStringLiteral("DL1ABC"), QStringLiteral("14"), QStringLiteral("CW"), QStringLiteral("59914"),
                  QStringLiteral("59905"), 12345, 54321, QStringLiteral("MADRI"), QStringLiteral("BAYER"), {}, {}};
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("ZONAS CQ"), {QStringLiteral("14")}, {q});
    ASSERT_NE(log, nullptr);
    const QStringList cabeza{QStringLiteral("QSO:"), QStringLiteral("14000"), QStringLiteral("CW"),
                             QStringLiteral("2024-05-11"), QStringLiteral("1200"), QStringLiteral("EA4ZZ")};
    using contestout::Elemento;
    struct Caso {
        const char *tipo;
        std::vector<Elemento> elementos;   // the formatter's ticks, sent and received alike
        QStringList resto;                 // what follows the own call
    };
    const QStringList naqp{"12345", "MADRI", "DL1ABC", "54321", "BAYER", "0"};
    const QStringList cqww{"599", "14", "MADRI", "DL1ABC", "599", "05", "BAYER"};
    const QStringList cqwpx{"59914", "MADRI", "DL1ABC", "59905", "BAYER"};
    const std::vector<Caso> casos{
        {"OTRO", {Elemento::Rst, Elemento::Numero}, {"59914", "12345", "DL1ABC", "59905", "54321"}},
        {"CABRILLO 3.0", {Elemento::Rst}, {"59914", "DL1ABC", "59905"}},
        {"BARTG-SPRINT", {Elemento::Rst, Elemento::Letras}, {"59914", "MADRI", "DL1ABC", "59905", "BAYER"}},
        {"ARRL-10", {}, cqwpx},       {"ARRL-160", {}, cqwpx},     {"ARRL-DX-CW", {}, cqwpx},
        {"ARRL-DX-SSB", {}, cqwpx},   {"ARRL-UHF-AUG", {}, cqwpx}, {"ARRL-VHF-JAN", {}, cqwpx},
        {"ARRL-VHF-JUN", {}, cqwpx},  {"ARRL-VHF-SEP", {}, cqwpx}, {"ARRL-RTTY", {}, cqwpx},
        {"BARTG-RTTY", {}, {"59914", "12345", "MADRI", "DL1ABC", "59905", "54321", "BAYER"}},
        {"CQ-160-CW", {}, cqwpx},     {"CQ-160-SSB", {}, cqwpx},   {"CQ-WPX-CW", {}, cqwpx},
        {"CQ-WPX-RTTY", {}, cqwpx},   {"CQ-WPX-SSB", {}, cqwpx},   {"CQ-VHF", {}, cqwpx},
        {"CQ-WW-CW", {}, cqww},       {"CQ-WW-RTTY", {}, cqww},    {"CQ-WW-SSB", {}, cqww},
        {"IARU-HF", {}, cqwpx},       {"STEW-PERRY", {}, {}},
        {"NAQP-CW", {}, naqp},        {"NAQP-RTTY", {}, naqp},     {"NAQP-SSB", {}, naqp},
        {"NA-SPRINT-CW", {}, naqp},   {"NA-SPRINT-SSB", {}, naqp}, {"NA-SPRINT-RTTY", {}, naqp},
        {"NEQP", {}, {"59914", "MADRI", "DL1ABC", "59905", "BAYER", "0"}},
        {"TARA-RTTY", {}, {"59914", "12345", "DL1ABC", "59905", "54321", "0"}},
    };
    EXPECT_EQ(int(casos.size()), contestout::TiposConcursoCabrillo().size()) << "un caso por formato";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString tipo = QLatin1String(c.tipo);
        alAbrirCabrillo([&](contestout::Cabrillo &d) {
            const int i = d.catConcurso()->findText(tipo);
            ASSERT_GE(i, 0);
            d.catConcurso()->setCurrentIndex(i);
            d.eligeTipo(i);
            d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
            if (!c.elementos.empty()) {
                for (int e = Elemento::Rst; e < Elemento::kElementos; ++e) {
                    const bool marcado = std::find(c.elementos.begin(), c.elementos.end(), e) != c.elementos.end();
                    d.enviado(Elemento(e))->setChecked(marcado);
                    d.recibido(Elemento(e))->setChecked(marcado);
                }
                d.ConfiguracionAutomatica();
            }
        });
        const QStringList lineas = lineasQso(lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG")));
        ASSERT_EQ(lineas.size(), 1);
        EXPECT_EQ(elementos(lineas[0]), cabeza + c.resto) << lineas[0].toStdString();
    }
}

// Line breaks in the own station's name and address, in the contest's summary
// comment and in the exchange texts of imported QSOs never split a line of the
// Cabrillo or the EDI file, nor add one.
TEST_F(ResultadosConcurso, SaltosDeLineaEnLosValoresNoPartenLasLineas)
{
    {
        db::Database b = libro();
        b.execute(QStringLiteral("DELETE FROM EstacionBase"));
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Operador, Direccion, Codigo_Postal, Poblacion, "
                                 "Provincia, QraLocator, Waz, Itu, Dxcc, Pais) VALUES ('EA4ZZ', ?, ?, ?, ?, ?, "
                                 "'IN80DK', '14', '37', 'EA', 'SPAIN')"),
                  {QStringLiteral("ANA\r\nPEREZ"), QStringLiteral("C/ MAYOR 1\nPISO 2"), QStringLiteral("28001\r"),
                   QStringLiteral("MADRID\r\n\r\nCENTRO"), QStringLiteral("MADRID\n")});
    }
    arranca();
    const std::vector<QsoConcurso> qsos{
        {QStringLiteral("DL1ABC"), QStringLiteral("144"), QStringLiteral("SSB"), QStringLiteral("59"),
         QStringLiteral("59"), 1, 7, QStringLiteral("MA\r\n"), QStringLiteral("BA\nYER"), QStringLiteral("IN80DK"),
         QStringLiteral("JN58TD")},
        {QStringLiteral("F5ABC"), QStringLiteral("144"), QStringLiteral("SSB"), QStringLiteral("59\n"),
         QStringLiteral("5\r9"), 2, 8, QString(), QStringLiteral("\r\nX"), QStringLiteral("IN80DK"),
         QStringLiteral("JN18EU")},
    };
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("SALTOS"), {QStringLiteral("144")}, qsos,
                                                 QStringLiteral("BUEN CONCURSO\r\nGRACIAS\n73"));
    ASSERT_NE(log, nullptr);

    alAbrirCabrillo([](contestout::Cabrillo &d) { cabrillo30(d, {contestout::Rst, contestout::Letras}); });
    const QByteArray cabrillo = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"));
    ASSERT_FALSE(cabrillo.isEmpty());
    static const QRegularExpression etiqueta(QStringLiteral("^[A-Z][A-Z0-9-]*:( |$)"));
    QStringList lineas = QString::fromLatin1(cabrillo).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.takeLast(), QString());
    for (const QString &l : lineas)
        EXPECT_TRUE(etiqueta.match(l).hasMatch()) << "linea sin etiqueta: " << l.toStdString();
    EXPECT_EQ(cabrillo.count('\n'), cabrillo.count("\r\n"));
    EXPECT_EQ(cabrillo.count('\r'), cabrillo.count("\r\n"));
    EXPECT_EQ(lineasQso(cabrillo).size(), 2);
    EXPECT_TRUE(lineas.contains(QStringLiteral("NAME: ANA PEREZ"))) << lineas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lineas.contains(QStringLiteral("ADDRESS: C/ MAYOR 1 PISO 2")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("SOAPBOX: BUEN CONCURSO GRACIAS 73")));
    EXPECT_EQ(lineasQueEmpiezan(lineas, QStringLiteral("START-OF-LOG:")), 1);
    EXPECT_EQ(lineasQueEmpiezan(lineas, QStringLiteral("END-OF-LOG:")), 1);

    const QByteArray edi = lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-144.edi"));
    ASSERT_FALSE(edi.isEmpty());
    EXPECT_EQ(edi.count('\n'), edi.count("\r\n"));
    EXPECT_EQ(edi.count('\r'), edi.count("\r\n"));
    QStringList ediLineas = QString::fromLatin1(edi).split(QStringLiteral("\r\n"));
    EXPECT_EQ(ediLineas.takeLast(), QString());
    const qsizetype registros = ediLineas.indexOf(QStringLiteral("[QSORecords;2]"));
    ASSERT_GE(registros, 0) << ediLineas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ediLineas.size(), registros + 3) << "dos registros tras su cabecera";
    for (qsizetype i = registros + 1; i < ediLineas.size(); ++i)
        EXPECT_EQ(ediLineas[i].count(QLatin1Char(';')), 14) << ediLineas[i].toStdString();
    const qsizetype notas = ediLineas.indexOf(QStringLiteral("[Remarks]"));
    ASSERT_GE(notas, 0);
    EXPECT_EQ(ediLineas.value(notas + 1), QStringLiteral("BUEN CONCURSO GRACIAS 73"));
    for (const char *campo : {"RName=ANA PEREZ", "RAdr1=C/ MAYOR 1 PISO 2", "RCity=MADRID CENTRO"})
        EXPECT_TRUE(ediLineas.contains(QLatin1String(campo))) << campo;
}

// ------------------------------------------------------- calls

// Calls holding what a call cannot, typed, pasted and taken from a spot in
// each logging window (the contest log, the log book, the nets window): the
// call box holds only the call's characters, in upper case, and a spot's call
// is its call token, which takes in neither a colour sequence round it nor
// the comment after it; the QSO stores
// that call (compared as bytes), its station card is that call's, and the
// contest's ADIF, Cabrillo and EDI lines and the log book's ADIF export write
// the call that is stored. The stations window and the own station's window
// hold their calls alike.
TEST_F(ResultadosConcurso, CadaVentanaGuardaYEscribeSoloElIndicativo)
{
    estacionPropia();
    arranca();
    enum class Via { Tecleado, Pegado, Spot };
    struct Entrada {
        const char *nombre;
        Via via;
        QString texto, guardado;
    };
    // Each window has its own call area digit `d`.
    const auto entradas = [](int d) {
        const QString n = QString::number(d);
        return std::vector<Entrada>{
            {"tecleado en minúsculas", Via::Tecleado, QStringLiteral("ea%1xyz").arg(n), QStringLiteral("EA%1XYZ").arg(n)},
            {"pegado con bytes de control", Via::Pegado, QStringLiteral("EA%1\x01\x07\x1b" "4AB").arg(n),
             QStringLiteral("EA%1AB").arg(n)},
            // ESC and one final character, with or without intermediates, is a
            // whole sequence, around the call and inside it (pasted here, in a
            // spot below); so are 8-bit CSI and OSC.
            {"pegado con escapes de dos caracteres", Via::Pegado,
             QStringLiteral("\x1b" "7e\x01" "a%1\x1b" "4\x07zq\x1b" "8\x1b" "]0;t\x07").arg(n),
             QStringLiteral("EA%1ZQ").arg(n)},
            {"pegado con blancos, signos y minúsculas", Via::Pegado, QStringLiteral(" f%1-x.y,z ").arg(n),
             QStringLiteral("F%1XYZ").arg(n)},
            {"pegado con letras de otro alfabeto", Via::Pegado, QStringLiteral("OH%1ÑB").arg(n) + QChar(0x416),
             QStringLiteral("OH%1B").arg(n)},
            {"spot en minúsculas", Via::Spot, QStringLiteral("ea%1abc").arg(n), QStringLiteral("EA%1ABC").arg(n)},
            {"spot con bytes de control", Via::Spot, QStringLiteral("dl%1\x01\x1b\x07" "cc").arg(n),
             QStringLiteral("DL%1CC").arg(n)},
            // The spot's call token: nothing joins it across a colour sequence or a blank.
            {"spot en color", Via::Spot, QStringLiteral("\x01vk%1ek\x1b[0m").arg(n), QStringLiteral("VK%1EK").arg(n)},
            {"spot con su comentario", Via::Spot, QStringLiteral("ea%1abe  neg").arg(n),
             QStringLiteral("EA%1ABE").arg(n)},
            {"spot con el cursor guardado y repuesto", Via::Spot, QStringLiteral("\x1b" "7ea%1nnn\x1b" "8").arg(n),
             QStringLiteral("EA%1NNN").arg(n)},
            {"spot tras un reinicio", Via::Spot, QStringLiteral("\x1b" "cea%1ooo").arg(n),
             QStringLiteral("EA%1OOO").arg(n)},
            {"spot con intermedios y CSI de 8 bits dentro", Via::Spot,
             QStringLiteral("ea%1\x1b" "#8p").arg(n) + QChar(0x9B) + QStringLiteral("1mpp") + QChar(0x9B) +
                 QStringLiteral("0m\x1b" " F\x1b" "(B"),
             QStringLiteral("EA%1PPP").arg(n)},
        };
    };
    const auto lineaSpot = [](const QString &indicativo) {
        return QStringLiteral("DX de EA3XX:     14200.0  ") + indicativo.leftJustified(13) + QStringLiteral(" cq");
    };
    const auto pega = [](QWidget *caja, const QString &texto) {
        QApplication::clipboard()->setText(texto);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    };
    const auto clic = [](QListWidget *l, int fila) {
        QListWidgetItem *item = l->item(fila);
        ASSERT_NE(item, nullptr);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    };
    // The last QSO stored, as bytes.
    const auto ultimo = [this] {
        const auto f = libro().rows(QStringLiteral("SELECT Indicativo, Barra FROM LibroGuardia ORDER BY NumeroQso DESC LIMIT 1"));
        return f.empty() ? QByteArray() : (f.front()[0].toString() + f.front()[1].toString()).toUtf8();
    };
    const auto hayFicha = [this](const QString &indicativo) {
        return !db::Database::open(sesion.rutas.estaciones())
                    .rows(QStringLiteral("SELECT 1 FROM Estaciones WHERE Indicativo = ?"), {indicativo})
                    .empty();
    };
    const auto almacena = [&](const Entrada &e) {
        EXPECT_EQ(ultimo(), e.guardado.toUtf8()) << ultimoAviso().toStdString();
        EXPECT_TRUE(hayFicha(e.guardado));
    };
    QStringList guardados;

    // The contest log: the line's call box.
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("INDICATIVOS"), {QStringLiteral("14")}, {}, {},
                                                 [](contestdefs::FConcursos &e) {
                                                     escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
                                                     e.caja(contestdefs::pConcurso)->setFocus();
                                                 });
    ASSERT_NE(log, nullptr);
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 0"));
    log->controles().clusterOn->click();
    for (const Entrada &e : entradas(1)) {
        SCOPED_TRACE(std::string("concurso, ") + e.nombre);
        if (!log->LineaNuevaAbierta) {
            log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
            tecla(Qt::Key_Down);
        }
        ui::CampoTexto *caja = log->celdaActual(QStringLiteral("Indicativo"));
        if (e.via == Via::Tecleado) {
            caja->setFocus();
            QTest::keyClicks(caja, e.texto);
        } else if (e.via == Via::Pegado) {
            pega(caja, e.texto);
        } else {
            log->listaClusterConcurso().recibe(lineaSpot(e.texto));
            clic(log->listaCluster(), log->listaCluster()->count() - 2);
            caja = log->celdaActual(QStringLiteral("Indicativo"));
        }
        EXPECT_EQ(caja->text(), e.guardado);
        caja->setFocus();
        tecla(Qt::Key_Return);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        almacena(e);
        log->listaClusterConcurso().SpotSeleccionado = false;
        guardados << e.guardado;
    }
    const auto elementosQso = [](const QByteArray &fichero, const QString &etiqueta, QChar separador) {
        QList<QStringList> r;
        for (const QString &l : QString::fromLatin1(fichero).split(QStringLiteral("\r\n")))
            if (l.startsWith(etiqueta))
                r << l.split(separador, Qt::SkipEmptyParts);
        return r;
    };
    {
        SCOPED_TRACE("ADIF del concurso");
        const LecturaAdif l = leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi")));
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        QStringList llamadas;
        for (const auto &r : l.registros)
            llamadas << QString::fromLatin1(r.value("CALL"));
        EXPECT_EQ(llamadas, guardados);
    }
    {
        SCOPED_TRACE("Cabrillo");
        alAbrirCabrillo([](contestout::Cabrillo &d) { cabrillo30(d, {}); });
        const QList<QStringList> qsos =
            elementosQso(lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG")),
                         QStringLiteral("QSO:"), QLatin1Char(' '));
        ASSERT_EQ(qsos.size(), guardados.size());
        for (qsizetype i = 0; i < qsos.size(); ++i)
            EXPECT_TRUE(qsos[i].contains(guardados[i])) << qsos[i].join(QLatin1Char(' ')).toStdString();
    }
    {
        SCOPED_TRACE("EDI");
        const QByteArray edi = lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-14.edi"));
        const QStringList lineas = QString::fromLatin1(edi).split(QStringLiteral("\r\n"));
        qsizetype registros = 0;
        while (registros < lineas.size() && !lineas[registros].startsWith(QLatin1String("[QSORecords;")))
            ++registros;
        ASSERT_LT(registros, lineas.size()) << lineas.join(QLatin1Char('|')).toStdString();
        QStringList llamadas;
        for (qsizetype i = registros + 1; i < lineas.size() && lineas[i].count(QLatin1Char(';')) > 2; ++i)
            llamadas << lineas[i].section(QLatin1Char(';'), 2, 2);
        EXPECT_EQ(llamadas, guardados);
    }
    delete log;

    // The log book: the record card's call box.
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    for (const Entrada &e : entradas(2)) {
        SCOPED_TRACE(std::string("libro, ") + e.nombre);
        if (e.via == Via::Spot) {
            if (libroG->ModoOperacion != QLatin1String("CLUSTER"))
                libroG->controles().clusterOn->click();
            ASSERT_EQ(libroG->ModoOperacion, QStringLiteral("CLUSTER"));
            libroG->cluster().cola().recibe(lineaSpot(e.texto));
            libroG->cluster().cola().tick();
            clic(libroG->listaCluster(), libroG->listaCluster()->count() - 1);
            libroG->boton(logbook::FLibroG::Aceptar)->click();
            ASSERT_EQ(libroG->ModoOperacion, QStringLiteral("ALTA"));
            EXPECT_EQ(libroG->text1(4)->text(), e.guardado);
            ui::borraAvisos();
            libroG->boton(logbook::FLibroG::Aceptar)->click();
        } else {
            tecla(Qt::Key_F1);
            ASSERT_EQ(QApplication::focusWidget(), libroG->text1(4))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-") << " "
                << libroG->ModoOperacion.toStdString() << " " << ultimoAviso().toStdString();
            if (e.via == Via::Tecleado)
                teclea(e.texto);
            else
                pega(libroG->text1(4), e.texto);
            EXPECT_EQ(libroG->text1(4)->text(), e.guardado);
            tecla(Qt::Key_Return);
            ui::borraAvisos();
            tecla(Qt::Key_F12);
        }
        almacena(e);
        guardados << e.guardado;
    }
    if (libroG->ModoOperacion == QLatin1String("CLUSTER"))
        libroG->controles().clusterOff->click();

    // The nets window: the line's call box.
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    for (const Entrada &e : entradas(3)) {
        SCOPED_TRACE(std::string("ruedas, ") + e.nombre);
        if (e.via == Via::Spot) {
            if (ruedas->ModoOperacion != QLatin1String("CLUSTER"))
                ruedas->controles().clusterOn->click();
            ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
            ruedas->cluster().cola().recibe(lineaSpot(e.texto));
            ruedas->cluster().cola().tick();
            clic(ruedas->listaCluster(), ruedas->listaCluster()->count() - 1);
            ruedas->boton(nets::FQsos::Aceptar)->click();
            ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
            EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), e.guardado);
            ui::borraAvisos();
            ruedas->boton(nets::FQsos::Aceptar)->click();
        } else {
            ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
            ui::CampoTexto *caja = ruedas->celdaActual(QStringLiteral("Indicativo"));
            if (e.via == Via::Tecleado) {
                caja->setFocus();
                QTest::keyClicks(caja, e.texto);
            } else {
                pega(caja, e.texto);
            }
            EXPECT_EQ(caja->text(), e.guardado);
            tecla(Qt::Key_Return);
            ui::borraAvisos();
            tecla(Qt::Key_F12);
        }
        almacena(e);
        guardados << e.guardado;
    }
    if (ruedas->ModoOperacion == QLatin1String("CLUSTER"))
        ruedas->controles().clusterOff->click();

    // No stored call and no station card holds what a call cannot.
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE Indicativo GLOB '*[^A-Z0-9/]*'"))
                  .toInt(),
              0);
    EXPECT_EQ(db::Database::open(sesion.rutas.estaciones())
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones WHERE Indicativo GLOB '*[^A-Z0-9/]*'"))
                  .toInt(),
              0);
    // The log book's ADIF export writes every QSO with its stored call.
    libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    exportaAdifDelLibro(*libroG);
    const LecturaAdif l = leeFicheroAdif(QDir(datos.ruta()).filePath(QStringLiteral("LGuardia.Adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString() << " " << ultimoAviso().toStdString();
    QStringList llamadas;
    for (const auto &r : l.registros)
        llamadas << QString::fromLatin1(r.value("CALL"));
    EXPECT_EQ(llamadas, guardados);

    // The stations window's card and the own station's call hold the same;
    // a query (F2) types its patterns into the card's call as they are.
    auto *guia = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(guia, nullptr);
    tecla(Qt::Key_F1);
    pega(guia->text2(stations::CampoIndicativo), QStringLiteral(" ea5\x01x-y "));
    EXPECT_EQ(guia->text2(stations::CampoIndicativo)->text(), QStringLiteral("EA5XY"));
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F2);
    ASSERT_EQ(guia->ModoOperacion, QStringLiteral("CONSULTA"));
    pega(guia->text2(stations::CampoIndicativo), QStringLiteral("EA*"));
    EXPECT_EQ(guia->text2(stations::CampoIndicativo)->text(), QStringLiteral("EA*"));
    tecla(Qt::Key_Escape);
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    tecla(Qt::Key_F1);
    pega(base->caja(ownstation::cIndicativo), QStringLiteral("ea6\x07x y"));
    EXPECT_EQ(base->caja(ownstation::cIndicativo)->text(), QStringLiteral("EA6XY"));
}

// ------------------------------------------------------- control characters

// What an operator pastes from a terminal, a mail or a web page, and what an
// input method may compose: control bytes, escapes, a bell, tabs and line
// breaks among the letters. Each as a box takes it when typing upper-cases,
// when it does not, and in a call box.
struct EntradaControl {
    const char *nombre;
    bool pegada;   // pasted; else composed by an input method
    QString texto, mayusculas, minusculas, indicativo;
};
const std::vector<EntradaControl> &entradasControl()
{
    static const std::vector<EntradaControl> e{
        {"pegado con bytes de control, escape, tab y saltos", true,
         QStringLiteral("e\x01" "a\x1b" "4\x07z\tz\r\n\x7f" "x"), QStringLiteral("EAZ Z X"),
         QStringLiteral("eaz z x"), QStringLiteral("EAZZX")},
        {"pegado en color", true, QStringLiteral("\x1b[1;31mgarcía\x1b[0m"), QStringLiteral("GARCÍA"),
         QStringLiteral("garcía"), QStringLiteral("GARCA")},
        {"compuesto con bytes de control", false, QStringLiteral("m\x07" "adrid\tcentro\x1b[0m\x1b]0;t\x07"),
         QStringLiteral("MADRID CENTRO"), QStringLiteral("madrid centro"), QStringLiteral("MADRIDCENTRO")},
    };
    return e;
}

// Every text box of `ventana` the operator can write in as it stands.
QList<QLineEdit *> cajasDeTexto(QWidget *ventana)
{
    QList<QLineEdit *> r;
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>())
        if (c->isVisibleTo(ventana) && c->isEnabled() && !c->isReadOnly())
            r << c;
    return r;
}

// `e` into box `c` as it comes: pasted with the box's menu, or committed by an input method.
void meteEntrada(QLineEdit *c, const EntradaControl &e)
{
    if (!e.pegada) {
        QInputMethodEvent m;
        m.setCommitString(e.texto);
        QApplication::sendEvent(c, &m);
        return;
    }
    QApplication::clipboard()->setText(e.texto);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, c->rect().center(), c->mapToGlobal(c->rect().center()));
    QApplication::sendEvent(c, &menu);
    auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(m, nullptr) << "la caja no abre su menú";
    for (QAction *a : m->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            a->trigger();
    m->close();
    QCoreApplication::processEvents();   // the paste runs once the menu has gone
}

// What box `c` holds of `e` when it is put into the empty box: as typed text,
// by the box's call rule, its case and its length.
QString forma(const QLineEdit *c, const EntradaControl &e)
{
    const auto *campo = qobject_cast<const ui::CampoTexto *>(c);
    const bool indicativo = c->validator() && typeid(*c->validator()) != typeid(ui::ReglaCaja);
    const QString &f = indicativo ? e.indicativo : campo && campo->mayusculas() ? e.mayusculas : e.minusculas;
    return f.left(c->maxLength());
}

// Each entry into each text box of `ventana`; the boxes are left as they
// were. Gives the boxes gone through.
int barreCajas(QWidget *ventana, const char *nombre)
{
    const QPointer<QWidget> foco = QApplication::focusWidget();
    int n = 0;
    // A paste is typed: a box's keys may touch another box (the date's clear
    // the time), so every box gets back what it held once all are gone through.
    const QList<QLineEdit *> cajas = cajasDeTexto(ventana);
    QStringList antes;
    for (QLineEdit *c : cajas)
        antes << c->text();
    for (QLineEdit *c : cajas) {
        const auto *campo = qobject_cast<ui::CampoTexto *>(c);
        for (const EntradaControl &e : entradasControl()) {
            SCOPED_TRACE(std::string(nombre) + ", caja " + c->objectName().toStdString() + " " +
                         std::to_string(campo ? campo->indice() : -1) + ", " + e.nombre);
            // Text from outside goes where typing goes: into the box with the focus.
            c->setFocus();
            c->clear();
            meteEntrada(c, e);
            EXPECT_EQ(c->text(), forma(c, e));
        }
        ++n;
    }
    for (qsizetype i = 0; i < cajas.size(); ++i)
        cajas[i]->setText(antes[i]);
    // The menus took the activation: the window gets it back, with its focus.
    QApplication::setActiveWindow(ventana->window());
    (void)QTest::qWaitForWindowActive(ventana->window());
    if (foco)
        foco->setFocus();
    return n;
}

// A file of printable bytes only, its lines ended by CR LF.
bool ficheroImprimible(const QByteArray &fichero)
{
    QByteArray b = fichero;
    b.replace("\r\n", "");
    return std::none_of(b.cbegin(), b.cend(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; });
}

// The table of entries through every text box of the windows that take a
// QSO, a station card or the own station, and of Sorvent: each box holds an
// entry as it holds typed text (printable, upper-cased where typing
// upper-cases, cut to its length); what each window stores is that, and so
// is what the ADIF, Cabrillo and EDI files write.
TEST_F(ResultadosConcurso, CadaCajaGuardaYEscribeSoloLoImprimible)
{
    estacionPropia();
    arranca();
    const std::vector<EntradaControl> &e = entradasControl();
    ASSERT_EQ(e.size(), 3u);
    // As the operator does it: the focus on the box, then Ctrl+V, or the input method.
    const auto entra = [](QLineEdit *c, const EntradaControl &x) {
        c->setFocus();
        c->selectAll();
        if (x.pegada) {
            QApplication::clipboard()->setText(x.texto);
            QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
        } else {
            QInputMethodEvent m;
            m.setCommitString(x.texto);
            QApplication::sendEvent(c, &m);
        }
    };
    const auto fila = [](db::Database b, const QString &sql) {
        const auto f = b.rows(sql);
        return f.empty() ? QStringList() : [&] {
            QStringList r;
            for (const QVariant &v : f.back())
                r << v.toString();
            return r;
        }();
    };

    // Estación Base: the own station's name, street, town and province.
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    tecla(Qt::Key_F3);
    EXPECT_GE(barreCajas(base, "estación base"), 20);
    const int camposBase[] = {ownstation::cOperador, ownstation::cDireccion, ownstation::cPoblacion,
                              ownstation::cProvincia};
    QStringList propia;   // what the boxes hold
    for (size_t i = 0; i < std::size(camposBase); ++i) {
        entra(base->caja(camposBase[i]), e[i % e.size()]);
        propia << forma(base->caja(camposBase[i]), e[i % e.size()]);
    }
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("Los datos de la Estación han sido modificados"));
    EXPECT_EQ(fila(libro(), QStringLiteral("SELECT Operador, Direccion, Poblacion, Provincia FROM EstacionBase")),
              propia);
    shell::CargaEstacionBase(sesion);   // as the menu's next option loads it

    // The contest log: the received exchange of three lines, one entry each.
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("IMPRIMIBLE"), {QStringLiteral("14")}, {}, {}, recibeLetras);
    ASSERT_NE(log, nullptr);
    for (size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(std::string("concurso, ") + e[i].nombre);
        if (!log->LineaNuevaAbierta) {
            log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
            tecla(Qt::Key_Down);
        }
        ASSERT_TRUE(log->LineaNuevaAbierta);
        if (i == 0)
            EXPECT_GE(barreCajas(log, "concurso"), 10);
        escribe(log->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("DL%1ABC").arg(i + 1));
        tecla(Qt::Key_Return);
        entra(log->celdaActual(QStringLiteral("LiteralRecibido")), e[i]);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    }
    QStringList literales;
    for (const QVariantList &f : qsosDe("IMPRIMIBLE", "LiteralRecibido"))
        literales << f[0].toString();
    EXPECT_EQ(literales, QStringList({e[0].mayusculas, e[1].mayusculas, e[2].mayusculas}));
    {
        SCOPED_TRACE("ADIF del concurso");
        const QByteArray adif = lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi"));
        EXPECT_TRUE(ficheroImprimible(adif));
        const LecturaAdif l = leeAdif(adif);
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        ASSERT_EQ(l.registros.size(), e.size());
    }
    {
        SCOPED_TRACE("Cabrillo");
        alAbrirCabrillo([](contestout::Cabrillo &d) {
            eligeTipoCabrillo(d, QStringLiteral("CABRILLO 3.0"));
            for (contestout::Elemento x : {contestout::Rst, contestout::Letras}) {
                d.enviado(x)->setChecked(x == contestout::Rst);
                d.recibido(x)->setChecked(true);
            }
            d.ConfiguracionAutomatica();
        });
        const QByteArray cabrillo = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"));
        EXPECT_TRUE(ficheroImprimible(cabrillo));
        const QStringList lineas = QString::fromLatin1(cabrillo).split(QStringLiteral("\r\n"));

        EXPECT_TRUE(lineas.contains(QStringLiteral("NAME: ") + propia[0])) << lineas.join(u'|').toStdString();
        EXPECT_EQ(lineasQueEmpiezan(lineas, QStringLiteral("ADDRESS: ") + propia[1]), 1);
        const QStringList qsos = lineasQso(cabrillo);
        ASSERT_EQ(qsos.size(), qsizetype(e.size()));
        for (size_t i = 0; i < e.size(); ++i)
            EXPECT_TRUE(qsos[qsizetype(i)].contains(e[i].mayusculas)) << qsos[qsizetype(i)].toStdString();
    }
    {
        SCOPED_TRACE("EDI");
        const QByteArray edi = lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-14.edi"));
        EXPECT_TRUE(ficheroImprimible(edi));
        const QStringList lineas = QString::fromLatin1(edi).split(QStringLiteral("\r\n"));
        for (const QString &campo : {QStringLiteral("RName=") + propia[0], QStringLiteral("RAdr1=") + propia[1],
                                     QStringLiteral("RCity=") + propia[2]})
            EXPECT_TRUE(lineas.contains(campo)) << campo.toStdString() << " " << lineas.join(u'|').toStdString();
        const qsizetype registros = lineas.indexOf(QStringLiteral("[QSORecords;3]"));
        ASSERT_GE(registros, 0) << lineas.join(u'|').toStdString();
        for (size_t i = 0; i < e.size(); ++i)
            EXPECT_TRUE(lineas.value(registros + 1 + qsizetype(i)).contains(e[i].mayusculas))
                << lineas.value(registros + 1 + qsizetype(i)).toStdString();
    }
    delete log;

    // The log book: the QSO's name, province and notes, and the card's street.
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    alta(QStringLiteral("EA2ABC"));
    EXPECT_GE(barreCajas(libroG, "libro"), 40);
    entra(libroG->text1(5), e[0]);
    entra(libroG->text1(6), e[1]);
    entra(libroG->text2(stations::CampoDireccion), e[2]);
    entra(libroG->text1(31), e[2]);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    EXPECT_EQ(libroG->ModoOperacion, QStringLiteral("QSL")) << ultimoAviso().toStdString();
    EXPECT_EQ(fila(libro(), QStringLiteral("SELECT Operador, Provincia, Notas FROM LibroGuardia WHERE Indicativo = "
                                           "'EA2ABC'")),
              QStringList({e[0].mayusculas, e[1].mayusculas, e[2].mayusculas}));

    const auto ficha = [this](const char *indicativo) {
        return db::Database::open(sesion.rutas.estaciones())
            .rows(QStringLiteral("SELECT Operador, Provincia, Direccion FROM Estaciones WHERE Indicativo = ?"),
                  {QLatin1String(indicativo)});
    };
    ASSERT_EQ(ficha("EA2ABC").size(), 1u);
    EXPECT_EQ(ficha("EA2ABC")[0], QVariantList({e[0].mayusculas, e[1].mayusculas, e[2].mayusculas}));

    // The nets window: the line's name and province.
    auto *ruedas = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(ruedas, nullptr);
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    escribe(ruedas->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("EA3ABC"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    EXPECT_GE(barreCajas(ruedas, "ruedas"), 40);
    entra(ruedas->text1(5), e[1]);
    entra(ruedas->text1(6), e[2]);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    EXPECT_EQ(fila(libro(), QStringLiteral("SELECT Operador, Provincia FROM LibroGuardia WHERE Indicativo = 'EA3ABC'")),
              QStringList({e[1].mayusculas, e[2].mayusculas}))
        << ultimoAviso().toStdString();

    // The log book's ADIF export: the name and notes as stored.
    libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    exportaAdifDelLibro(*libroG);
    {
        SCOPED_TRACE("ADIF del libro");
        QFile f(QDir(datos.ruta()).filePath(QStringLiteral("LGuardia.Adi")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray adif = f.readAll();
        EXPECT_TRUE(ficheroImprimible(adif));
        const LecturaAdif l = leeAdif(adif);
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        const auto r = registroDe(l, "EA2ABC");
        EXPECT_EQ(QString::fromLatin1(r.value("NAME")), e[0].mayusculas);
        EXPECT_EQ(QString::fromLatin1(r.value("COMMENT")), e[2].mayusculas);
        EXPECT_EQ(QString::fromLatin1(registroDe(l, "EA3ABC").value("NAME")), e[1].mayusculas);
    }

    // The stations window: a new card's name, street and notes.
    auto *guia = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(guia, nullptr);
    tecla(Qt::Key_F1);
    EXPECT_GE(barreCajas(guia, "estaciones"), 12);
    escribe(guia->text2(stations::CampoIndicativo), QStringLiteral("EA5ABC"));
    entra(guia->text2(stations::CampoOperador), e[0]);
    entra(guia->text2(stations::CampoProvincia), e[1]);
    entra(guia->text2(stations::CampoDireccion), e[2]);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_EQ(ficha("EA5ABC").size(), 1u) << ultimoAviso().toStdString();
    EXPECT_EQ(ficha("EA5ABC")[0], QVariantList({e[0].mayusculas, e[1].mayusculas, e[2].mayusculas}));
    delete guia;

#if defined(KZ40_CON_SORVENT)
    // Sorvent: the district of a station portable in another one, cut to its field.
    QString distrito;
    {
        configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
        ASSERT_TRUE(sorvent.carga());
        sorvent.show();
        activa(&sorvent);
        EXPECT_GE(barreCajas(&sorvent, "sorvent"), 2);
        sorvent.findChild<QRadioButton *>(QStringLiteral("DistintoDistrito"))->click();
        entra(sorvent.distrito(), e[0]);
        distrito = forma(sorvent.distrito(), e[0]);
        EXPECT_EQ(sorvent.distrito()->text(), distrito);
        ui::borraAvisos();
        sorvent.aceptar()->click();
        ASSERT_EQ(ultimoAviso(), QStringLiteral("El concurso ha sido configurado"));
        sorvent.cancelar()->click();
    }
    const auto cnfm = db::Database::open(configurarconcurso::basesLibroActual(datos.ruta()).RutaConcursos)
                          .rows(QStringLiteral("SELECT * FROM Concursos WHERE Concurso = 'CNFM'"));
    ASSERT_EQ(cnfm.size(), 1u);
    EXPECT_EQ(cnfm[0][contestdefs::pPrefijoPortable].toString(), distrito);
#endif
}

// Rows stored before the boxes held printable text only may carry control
// bytes and escapes: the windows show them without, and the contest's ADIF,
// Cabrillo and EDI files, the log book's ADIF export and its printed listing
// write them without.
TEST_F(ResultadosConcurso, FilasConBytesDeControlSeMuestranYEscribenSinEllos)
{
    {
        db::Database b = libro();
        b.execute(QStringLiteral("DELETE FROM EstacionBase"));
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Operador, Direccion, Poblacion, QraLocator, "
                                 "Waz, Itu, Dxcc, Pais) "
                                 "VALUES ('EA4ZZ', ?, ?, ?, 'IN80DK', '14', '37', 'EA', 'SPAIN')"),
                  {QStringLiteral("ANA\x1b[1m\x07 PEREZ"), QStringLiteral("C/ MAYOR\x01 1\x1b]0;x\x07"),
                   QStringLiteral("\x1b(BMADRID\x7f")});
    }
    arranca();
    const std::vector<QsoConcurso> qsos{
        {QStringLiteral("DL1ABC"), QStringLiteral("144"), QStringLiteral("SSB"), QStringLiteral("59"),
         QStringLiteral("59"), 1, 7, QStringLiteral("\x1b[31mMA\x1b[0m"), QStringLiteral("BA\x01YER\x07"),
         QStringLiteral("IN80DK"), QStringLiteral("JN58TD")},
        {QStringLiteral("F5ABC"), QStringLiteral("144"), QStringLiteral("SSB"), QStringLiteral("59"),
         QStringLiteral("59"), 2, 8, QString(), QStringLiteral("\x1b\x01" "cX\x1b[K"), QStringLiteral("IN80DK"),
         QStringLiteral("JN18EU")},
    };
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("ANTIGUO"), {QStringLiteral("144")}, qsos,
                                                 QStringLiteral("BUEN\x01 CONCURSO\x1b[0m"), recibeLetras);
    ASSERT_NE(log, nullptr);
    alAbrirCabrillo([](contestout::Cabrillo &d) { cabrillo30(d, {contestout::Rst, contestout::Letras}); });
    const QByteArray cabrillo = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"));
    const QByteArray edi = lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-144.edi"));
    const QByteArray adif = lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi"));
    for (const auto &[nombre, fichero] : {std::pair{"Cabrillo", cabrillo}, {"EDI", edi}, {"ADIF", adif}}) {
        EXPECT_FALSE(fichero.isEmpty()) << nombre;
        EXPECT_TRUE(ficheroImprimible(fichero)) << nombre;
    }
    const QStringList lineas = QString::fromLatin1(cabrillo).split(QStringLiteral("\r\n"));
    for (const char *l : {"NAME: ANA PEREZ", "ADDRESS: C/ MAYOR 1", "SOAPBOX: BUEN CONCURSO"})
        EXPECT_TRUE(lineas.contains(QLatin1String(l))) << l << " " << lineas.join(u'|').toStdString();
    const QStringList qsoCabrillo = lineasQso(cabrillo);
    ASSERT_EQ(qsoCabrillo.size(), 2);
    EXPECT_EQ(elementos(qsoCabrillo[0]).mid(8), QStringList({"DL1ABC", "59", "BAYER"})) << qsoCabrillo[0].toStdString();
    EXPECT_EQ(elementos(qsoCabrillo[1]).mid(8), QStringList({"F5ABC", "59", "cX"})) << qsoCabrillo[1].toStdString();
    const QStringList ediLineas = QString::fromLatin1(edi).split(QStringLiteral("\r\n"));
    for (const char *l : {"RName=ANA PEREZ", "RAdr1=C/ MAYOR 1", "RCity=MADRID"})
        EXPECT_TRUE(ediLineas.contains(QLatin1String(l))) << l;
    const qsizetype registros = ediLineas.indexOf(QStringLiteral("[QSORecords;2]"));
    ASSERT_GE(registros, 0) << ediLineas.join(u'|').toStdString();
    EXPECT_EQ(ediLineas.value(registros + 1).section(u';', 8, 8), QStringLiteral("BAYER"));
    EXPECT_EQ(ediLineas.value(registros + 2).section(u';', 8, 8), QStringLiteral("cX"));
    delete log;

    // The log book: a QSO whose name, notes and QSL manager hold control bytes.
    libro().execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                   "Operador, Notas, QslManager) "
                                   "VALUES (3, ?, '12:00', 'EA2XYZ', '14', 'SSB', ?, ?, ?)"),
                    {QDateTime(QDate(2024, 5, 11), QTime(0, 0)), QStringLiteral("LUIS\x1b[0m\r\nGOMEZ"),
                     QStringLiteral("\x07QRV\tTARDE\x1b]2;t\x1b\\"), QStringLiteral("EA7\x01QSL")});
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 3"));
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    escribe(libroG->text1(4), QStringLiteral("EA2XYZ"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(libroG->controles().frameLista->TotalRegistrosLista, 1) << ultimoAviso().toStdString();
    QStringList mostrados;
    for (QLineEdit *c : libroG->findChildren<QLineEdit *>()) {
        EXPECT_TRUE(caracteres::EsImprimible(c->text())) << c->objectName().toStdString();
        mostrados << c->text();
    }
    EXPECT_TRUE(mostrados.contains(QStringLiteral("LUIS GOMEZ"))) << mostrados.join(u'|').toStdString();

    // Its ADIF export.
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    exportaAdifDelLibro(*libroG);
    QFile f(QDir(datos.ruta()).filePath(QStringLiteral("LGuardia.Adi")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray adifLibro = f.readAll();
    EXPECT_TRUE(ficheroImprimible(adifLibro));
    const auto r = registroDe(leeAdif(adifLibro), "EA2XYZ");
    EXPECT_EQ(r.value("NAME"), QByteArray("LUIS GOMEZ"));
    EXPECT_EQ(r.value("COMMENT"), QByteArray("QRV TARDE"));
    EXPECT_EQ(r.value("QSL_VIA"), QByteArray("EA7QSL"));

    // Its printed listing, as the preview holds it.
    activa(libroG);
    tecla(Qt::Key_Escape);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F8);
    auto *panel = libroG->findChild<logbook::PanelListado *>(QStringLiteral("FrameProceso"));
    ASSERT_NE(panel, nullptr);
    if (panel->formatoAdif()->isChecked())
        panel->formatoAdif()->click();
    tecla(Qt::Key_F12);
    auto *vista = compuesto::ventanaVisible<informes::VistaPreviaInforme>();
    ASSERT_NE(vista, nullptr) << ultimoAviso().toStdString();
    const informes::MotorInforme &motor = vista->motor();
    QStringList impresos;
    for (const informes::Banda *b : {&motor.informe().cabecera(), &motor.informe().detalle(), &motor.informe().pie()})
        for (const informes::Elemento &el : b->elementos)
            for (const QVariantList &fila : motor.datos().filas)
                if (el.tipo == informes::Elemento::Tipo::Campo)
                    impresos << motor.textoCampo(el, &fila, 0);
    EXPECT_TRUE(impresos.contains(QStringLiteral("LUIS GOMEZ"))) << impresos.join(u'|').toStdString();
    for (const QString &t : impresos)
        EXPECT_TRUE(caracteres::EsImprimible(t)) << t.toStdString();
    delete vista;
}

// ------------------------------------------------------- serials in ADIF

// A QSO that passed no serial stores 0, as the log book stores every QSO:
// the contest's ADIF file, the eQSL file and the log book's ADIF export
// carry no STX or SRX for it, while a contest QSO keeps its own serials.
// Each file is read back by the independent ADIF reader.
TEST_F(ResultadosConcurso, NumeralCeroNoSeEscribeEnLosFicherosAdif)
{
    estacionPropia();
    arranca();
    const auto qsoConcurso = [](const char *indicativo, int enviado, int recibido) {
        return QsoConcurso{QLatin1String(indicativo), QStringLiteral("14"), QStringLiteral("CW"), QStringLiteral("599"),
                           QStringLiteral("599"), enviado, recibido, {}, {}, {}, {}};
    };
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("SERIES"), {QStringLiteral("14")},
                     {qsoConcurso("DL1ABC", 0, 0), qsoConcurso("F5XYZ", 3, 17)});
    ASSERT_NE(log, nullptr);
    // Each file: the calls with their STX and SRX ("-" where absent).
    const auto numerales = [](const LecturaAdif &l, const char *indicativo) {
        const auto r = registroDe(l, indicativo);
        return QString::fromLatin1(r.value("STX", "-") + ' ' + r.value("SRX", "-"));
    };

    {
        SCOPED_TRACE("ADIF del concurso");
        const LecturaAdif l = leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi")));
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        ASSERT_EQ(l.registros.size(), 2u);
        EXPECT_EQ(numerales(l, "DL1ABC"), QStringLiteral("- -"));
        EXPECT_EQ(numerales(l, "F5XYZ"), QStringLiteral("0003 0017"));
    }
    delete log;

    // An ordinary QSO typed into the log book, as it stores every QSO.
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 2, OpcionQsl = 5"));
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    alta(QStringLiteral("EA4ABC"));
    tecla(Qt::Key_F12);
    ASSERT_EQ(libroG->ModoOperacion, QStringLiteral("QSL")) << ultimoAviso().toStdString();
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT NumeralEnviado || ' ' || NumeralRecibido FROM LibroGuardia "
                                            "WHERE Indicativo = 'EA4ABC'")),
              QStringLiteral("0 0"));
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libroG->controles().frameLista->TotalRegistrosLista, 3);

    // The eQSL file of every QSO of the list, then the book's ADIF export.
    struct Salida {
        const char *nombre, *fichero;
        std::function<void()> escribe;
    };
    const Salida salidas[] = {
        {"eQSL de la lista", "eQSL.Adi", [&] { EXPECT_TRUE(qslDeLaLista(*libroG, 3, 5)); }},
        {"ADIF del libro", "LGuardia.Adi", [&] { exportaAdifDelLibro(*libroG); }},
    };
    for (const Salida &salida : salidas) {
        SCOPED_TRACE(salida.nombre);
        salida.escribe();
        const LecturaAdif l = leeFicheroAdif(QDir(datos.ruta()).filePath(QLatin1String(salida.fichero)));
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString() << " " << ultimoAviso().toStdString();
        ASSERT_EQ(l.registros.size(), 3u);
        EXPECT_EQ(numerales(l, "EA4ABC"), QStringLiteral("- -"));
        EXPECT_EQ(numerales(l, "DL1ABC"), QStringLiteral("- -"));
        EXPECT_EQ(numerales(l, "F5XYZ"), QStringLiteral("3 17"));
    }
}

// Every mode option of the log book, and the modem's PSK31, as the three
// ADIF files write them: MODE and SUBMODE a pair of the ADIF 3.1
// enumerations (the reader refuses any other), USB and LSB under SSB,
// packet as PKT, PSK31 under PSK, the others as stored. The QSOs keep the
// modes they were stored with.
TEST_F(ResultadosConcurso, ModosDeLosFicherosAdifSegunLaEnumeracion)
{
    estacionPropia();
    arranca();
    struct Caso {
        const char *indicativo, *modo, *modoAdif, *submodo;   // "-": no SUBMODE
    };
    const Caso casos[] = {
        {"DL1AAA", "AM", "AM", "-"},      {"DL1AAB", "CW", "CW", "-"},    {"DL1AAC", "USB", "SSB", "USB"},
        {"DL1AAD", "LSB", "SSB", "LSB"},  {"DL1AAE", "SSB", "SSB", "-"},  {"DL1AAF", "FM", "FM", "-"},
        {"DL1AAG", "RTTY", "RTTY", "-"},  {"DL1AAH", "PACKET", "PKT", "-"}, {"DL1AAI", "PSK31", "PSK", "PSK31"},
    };
    const int n = int(std::size(casos));
    std::vector<QsoConcurso> qsos;
    QStringList guardados;
    for (const Caso &c : casos) {
        qsos.push_back({QLatin1String(c.indicativo), QStringLiteral("14"), QLatin1String(c.modo), QStringLiteral("59"),
                        QStringLiteral("59"), 1, 1, {}, {}, {}, {}});
        guardados << QLatin1String(c.modo);
    }
    const auto compruebaModos = [&](const LecturaAdif &l) {
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        ASSERT_EQ(int(l.registros.size()), n);
        for (const Caso &c : casos) {
            const auto r = registroDe(l, c.indicativo);
            EXPECT_EQ(QString::fromLatin1(r.value("MODE") + ' ' + r.value("SUBMODE", "-")),
                      QLatin1String(c.modoAdif) + QLatin1Char(' ') + QLatin1String(c.submodo))
                << c.indicativo << " guardado en " << c.modo;
        }
    };

    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("MODOS"), {QStringLiteral("14")}, qsos);
    ASSERT_NE(log, nullptr);
    {
        SCOPED_TRACE("ADIF del concurso");
        compruebaModos(leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi"))));
    }
    delete log;

    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = ?, OpcionQsl = 5"), {n});
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libroG->controles().frameLista->TotalRegistrosLista, n);
    {
        SCOPED_TRACE("eQSL de la lista");
        ASSERT_TRUE(qslDeLaLista(*libroG, 3, 5));
        compruebaModos(leeAdif(leeDatos(QStringLiteral("eQSL.Adi"))));
    }
    {
        SCOPED_TRACE("ADIF del libro");
        exportaAdifDelLibro(*libroG);
        compruebaModos(leeFicheroAdif(QDir(datos.ruta()).filePath(QString::fromLatin1(logbook::kFicheroAdifLibro))));
    }
    QStringList modos;
    for (const QVariantList &f : libro().rows(QStringLiteral("SELECT Modo FROM LibroGuardia ORDER BY NumeroQso")))
        modos << f[0].toString();
    EXPECT_EQ(modos, guardados);
}

// ------------------------------------------------ the sent-QSL column

// A label run over several QSOs of the list stamps each of them, and every
// row the list shows carries the sent mark at once, not only the highlighted
// one.
TEST_F(Resultados, EtiquetasDeVariosQsoMarcanCadaFilaDeLaLista)
{
    estacionPropia();
    const QStringList indicativos{QStringLiteral("EA1AAA"), QStringLiteral("EA2BBB"), QStringLiteral("EA3CCC"),
                                  QStringLiteral("EA5DDD"), QStringLiteral("EA7EEE"), QStringLiteral("EA9FFF")};
    {
        db::Database b = libro();
        for (int i = 0; i < int(indicativos.size()); ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido) VALUES (?, ?, ?, ?, '14', 'SSB', '59', '59')"),
                      {i + 1, QDateTime(QDate(2024, 5, 10), QTime(0, 0)), QStringLiteral("10:%1").arg(i, 2, 10, QLatin1Char('0')),
                       indicativos[i]});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = 6, OpcionQsl = 3"));
    }
    arranca();
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    const qso::CuadriculaQsos &lista = *libroG->controles().frameLista;
    ASSERT_EQ(lista.TotalRegistrosLista, 6);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    ASSERT_EQ(lista.FilaActual, 2);   // a row other than the first highlighted

    ASSERT_TRUE(qslDeLaLista(*libroG, 4, 3));   // every QSO without a card sent, labels stored
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL")).toInt(),
              6);
    QStringList filas, marcas;
    for (int f = 0; f < 6; ++f) {
        filas << lista.celda(QStringLiteral("Indicativo"), f)->text();
        marcas << lista.celda(QStringLiteral("FechaEnvioQsl"), f)->text();
    }
    EXPECT_EQ(marcas, QStringList(6, QStringLiteral("E"))) << filas.join(QLatin1Char(' ')).toStdString();
}

// ------------------------------------------------------------- CQ zones

// The zone each QSO received, as its line's zone box joins it to the RST
// received, tells whether the QSO brings a zone: a zone under 10 is found
// again, and a zone the operator typed over the country's counts as typed.
// On entry and after F9 every QSO keeps the same multiplier, and the totals
// count each zone once. The contest's ADIF file then gives each QSO the zone
// it received as its CQZ, the one typed over the country's too.
TEST_F(ResultadosConcurso, ZonaCqRecibidaDecideElMultiplicador)
{
    estacionPropia();
    arranca();
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("ZONAS"), {QStringLiteral("14")}, {}, {}, multiplicaZonasCq);
    ASSERT_NE(log, nullptr);
    struct Caso {
        const char *indicativo, *zona;
        int multiplicador;
        const char *multZona;
    };
    const Caso casos[] = {
        {"K1ABC", "05", 1, "05"},
        {"DL2ABC", "15", 1, "15"},    // typed over the country's 14
        {"JA1ABC", "26", 1, "26"},
        {"W1XYZ", "05", 0, ""},       // K1ABC gave 05
        {"DL3XYZ", "14", 1, "14"},    // DL2ABC gave 15, not 14
    };
    for (const Caso &c : casos)
        ASSERT_TRUE(entraLinea(*log, c.indicativo, [&] {
            escribe(log->celdaActual(QStringLiteral("ZonaRecibida")), QLatin1String(c.zona));
        })) << c.indicativo << ": " << ultimoAviso().toStdString();
    const auto compruebaGuardados = [&](const char *cuando) {
        SCOPED_TRACE(cuando);
        const auto filas = qsosDe("ZONAS", "Indicativo, Multiplicador, MultZona, RsRecibido");
        ASSERT_EQ(filas.size(), std::size(casos));
        for (size_t i = 0; i < filas.size(); ++i) {
            const Caso &c = casos[i];
            const QVariantList &f = filas[i];
            std::printf("[%s] %s Multiplicador=%s MultZona=\"%s\" RsRecibido=%s\n", cuando,
                        qPrintable(f[0].toString()), f[1].isNull() ? "Null" : qPrintable(f[1].toString()),
                        qPrintable(f[2].toString()), qPrintable(f[3].toString()));
            EXPECT_EQ(f[0].toString(), QLatin1String(c.indicativo));
            EXPECT_EQ(f[1].toInt(), c.multiplicador) << c.indicativo;
            EXPECT_EQ(f[2].toString(), QLatin1String(c.multZona)) << c.indicativo;
            EXPECT_EQ(f[3].toString().right(2), QLatin1String(c.zona)) << c.indicativo;
        }
        std::printf("[%s] totales: %s, multiplicadores %s, puntos %s\n", cuando, qPrintable(log->numQsos()->text()),
                    qPrintable(log->totalMul()->text()), qPrintable(log->totalPuntos()->text()));
        EXPECT_EQ(log->totalMul()->text(), QStringLiteral("4"));
        EXPECT_EQ(log->totalPuntos()->text(), QStringLiteral("20"));   // 5 QSOs of 1 point, 4 zones
    };
    compruebaGuardados("al entrar");
    puntuaDeNuevo(*log);
    compruebaGuardados("tras F9");

    const LecturaAdif l = leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.registros.size(), std::size(casos));
    for (const Caso &c : casos) {
        const QByteArray cqz = registroDe(l, c.indicativo).value("CQZ");
        bool numero = false;
        EXPECT_EQ(cqz.toInt(&numero), QByteArray(c.zona).toInt()) << c.indicativo << " CQZ " << cqz.constData();
        EXPECT_TRUE(numero) << c.indicativo << " CQZ " << cqz.constData();
        EXPECT_FALSE(cqz.startsWith('0')) << c.indicativo << " CQZ " << cqz.constData();   // as the country's zone
    }
}

// ------------------------------------------------- distance of a contest QSO

// A contest that receives a locator: the received locator, once valid,
// decides the QSO's distance and points, measured from the line's sent
// locator, or from the contest's locator when the contest sends none. The
// distance panel shows it on Enter, the QSO stores it, F9 keeps it, and the
// panel shows it again when the line is browsed. F9 also mends a QSO stored
// with the country's distance and no points.
TEST_F(ResultadosConcurso, LocatorRecibidoDecideDistanciaYPuntos)
{
    estacionPropia();   // the own station at IN80DK
    arranca();
    struct Caso {
        const char *nombre;
        bool enviaLocator;
        const char *locatorEnviado;   // typed on the line when the contest sends one
        const char *cercano;          // the near end the distance runs from
    };
    const Caso casos[] = {
        {"SIN LOCATOR ENVIADO", false, "", "IN80DH"},   // the contest's locator
        {"CON LOCATOR ENVIADO", true, "IN71OO", "IN71OO"},   // the line's own
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QLatin1String(c.nombre);
        const QsoConcurso anterior{QStringLiteral("F5OLD"), QStringLiteral("144"), QStringLiteral("SSB"),
                                   QStringLiteral("59"),    QStringLiteral("59"),  1,
                                   5,                       {},                    {},
                                   QLatin1String(c.locatorEnviado), QStringLiteral("JN03MM"), 783};
        contestlog::FLogConcurso *log =
            abreConcurso(nombre, {QStringLiteral("144")}, {anterior}, {}, [&](contestdefs::FConcursos &e) {
                escribe(e.caja(contestdefs::pRecibeLocator), QStringLiteral("SI"));
                escribe(e.caja(contestdefs::pEnviaLocator), QLatin1String(c.enviaLocator ? "SI" : "NO"));
                escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("IN80DH"));
                e.caja(contestdefs::pConcurso)->setFocus();
            });
        ASSERT_NE(log, nullptr);
        libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = (SELECT max(NumeroQso) FROM LibroGuardia)"));
        const qso::ControlesRegistro &panel = log->controles();
        const struct {
            const char *indicativo, *numeral, *locator;
        } qsos[] = {{"F6XYZ", "78", "JN03MM"}, {"EA1ABC", "12", "IN73XM"}};
        std::vector<QString> shown;
        for (const auto &q : qsos) {
            if (!log->LineaNuevaAbierta) {
                log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
                tecla(Qt::Key_Down);
            }
            escribe(log->celdaActual(QStringLiteral("Indicativo")), QLatin1String(q.indicativo));
            tecla(Qt::Key_Return);
            if (c.enviaLocator)
                escribe(log->celdaActual(QStringLiteral("QraLocatorEnviado")), QLatin1String(c.locatorEnviado));
            escribe(log->celdaActual(QStringLiteral("NumeralRecibido")), QLatin1String(q.numeral));
            escribe(log->celdaActual(QStringLiteral("QraLocatorRecibido")), QLatin1String(q.locator));
            tecla(Qt::Key_Return);
            shown.push_back(panel.catDisplay3->text() + QLatin1Char(' ') + panel.kmDistancia->text());
            ui::borraAvisos();
            tecla(Qt::Key_F12);
            ASSERT_TRUE(ui::avisosMostrados().empty()) << q.indicativo << ": " << ultimoAviso().toStdString();
        }
        const double km = referencia::km(QLatin1String(c.cercano), QStringLiteral("JN03MM"));
        std::printf("[%s] F6XYZ JN03MM desde %s: referencia %.0f km; panel al entrar \"%s\"\n", c.nombre, c.cercano, km,
                    qPrintable(shown[0]));
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ESTACIÓN A "))) << shown[0].toStdString();
        const QString mostrado = shown[0].section(QLatin1Char(' '), 2);
        EXPECT_LE(std::fabs(mostrado.toDouble() - km), 1.0) << shown[0].toStdString();

        const auto guardado = [&](const char *cuando, const char *indicativo = "F6XYZ") {
            const auto filas = libro().rows(QStringLiteral("SELECT KmDistancia, PuntosRecibidos FROM LibroGuardia "
                                                           "WHERE Concurso = ? AND Indicativo = ?"),
                                            {nombre, QLatin1String(indicativo)});
            if (filas.size() != 1) {
                ADD_FAILURE() << cuando << ": " << filas.size() << " filas";
                return QString();
            }
            std::printf("[%s] %s %s: KmDistancia %s, PuntosRecibidos %s, total %s\n", c.nombre, indicativo, cuando,
                        qPrintable(filas[0][0].toString()), qPrintable(filas[0][1].toString()),
                        qPrintable(log->totalPuntos()->text()));
            return filas[0][0].toString() + QLatin1Char('/') + filas[0][1].toString();
        };
        // The QSO's figures and the panel's distance, as the line is browsed.
        const auto panelDeF6xyz = [&] {
            log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
            for (int i = 0; i < 3 && log->celdaActual(QStringLiteral("Indicativo"))->text() != QStringLiteral("F6XYZ");
                 ++i)
                tecla(Qt::Key_Up);
            EXPECT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("F6XYZ"));
            return panel.kmDistancia->text();
        };
        const QString esperado = mostrado + QLatin1Char('/') + mostrado;   // points are the km
        EXPECT_EQ(guardado("al entrar"), esperado);
        EXPECT_EQ(panelDeF6xyz(), mostrado);
        guardado("antes de F9", "F5OLD");
        tecla(Qt::Key_F9);
        EXPECT_EQ(guardado("tras F9"), esperado);
        EXPECT_EQ(guardado("tras F9", "F5OLD"), esperado);
        EXPECT_EQ(panelDeF6xyz(), mostrado);
        delete log;
    }
}

// A received locator that is no square is refused by the store with one
// message, and nothing of the line reaches the log: no row, no distance, no
// square; the line stays open with the focus on the locator. The same for a
// stored line modified with F3: the row keeps what it held.
TEST_F(ResultadosConcurso, LocatorRechazadoNoSeGuardaNiCuenta)
{
    estacionPropia();
    arranca();
    const QString nombre = QStringLiteral("LOCATOR RECHAZADO");
    std::vector<QsoConcurso> anteriores;
    for (const auto &[indicativo, locator, km] : {std::tuple{"F5OLD", "JN03MM", 783}, {"DL1OLD", "JO40AA", 1432}})
        anteriores.push_back({QLatin1String(indicativo), QStringLiteral("144"), QStringLiteral("SSB"),
                              QStringLiteral("59"), QStringLiteral("59"), 1, 5, {}, {}, {}, QLatin1String(locator), km});
    contestlog::FLogConcurso *log =
        abreConcurso(nombre, {QStringLiteral("144")}, anteriores, {}, [](contestdefs::FConcursos &e) {
            escribe(e.caja(contestdefs::pRecibeLocator), QStringLiteral("SI"));
            escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("IN80DH"));
            e.caja(contestdefs::pConcurso)->setFocus();
        });
    ASSERT_NE(log, nullptr);
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = (SELECT max(NumeroQso) FROM LibroGuardia)"));
    puntuaDeNuevo(*log);
    const QString totalAntes = log->totalPuntos()->text();
    // Each stored QSO of the contest: call, locator, km, points, multiplier, square.
    const auto filas = [&] {
        QStringList r;
        for (const QVariantList &f :
             libro().rows(QStringLiteral("SELECT Indicativo, QraLocatorRecibido, KmDistancia, PuntosRecibidos, "
                                         "Multiplicador, MultPrefijo FROM LibroGuardia WHERE Concurso = ? "
                                         "ORDER BY NumeroQso"),
                          {nombre})) {
            QStringList t;
            for (const QVariant &v : f)
                t << (v.isNull() ? QStringLiteral("Null") : v.toString());
            r << t.join(QLatin1Char(' '));
        }
        return r;
    };
    const auto muestra = [&](const char *cuando) {
        std::printf("[%s] total %s\n", cuando, qPrintable(log->totalPuntos()->text()));
        for (const QString &f : filas())
            std::printf("    %s\n", qPrintable(f));
    };
    const auto antes = filas();
    const auto foco = [] { return QApplication::focusWidget(); };

    // A new line: ON4ABC, 12, JN3MM.
    log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
    tecla(Qt::Key_Down);
    ASSERT_TRUE(log->LineaNuevaAbierta);
    escribe(log->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("ON4ABC"));
    tecla(Qt::Key_Return);
    escribe(log->celdaActual(QStringLiteral("NumeralRecibido")), QStringLiteral("12"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(foco(), log->celdaActual(QStringLiteral("QraLocatorRecibido")));
    escribe(log->celdaActual(QStringLiteral("QraLocatorRecibido")), QStringLiteral("JN3MM"));
    ui::borraAvisos();
    tecla(Qt::Key_Return);
    EXPECT_EQ(ultimoAviso(), QStringLiteral("ERROR en QRA LOCATOR "));
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << ultimoAviso().toStdString();
    EXPECT_EQ(ultimoAviso(), QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"));
    muestra("F12 con JN3MM");
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(log->totalPuntos()->text(), totalAntes);
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("QraLocatorRecibido")));
    EXPECT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("ON4ABC"));

    // Corrected, the line is stored with its locator's distance and square.
    escribe(log->celdaActual(QStringLiteral("QraLocatorRecibido")), QStringLiteral("JO20AA"));
    tecla(Qt::Key_Return);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    const QStringList guardadas = filas();
    ASSERT_EQ(guardadas.size(), antes.size() + 1);
    const QStringList on4abc = guardadas.back().split(QLatin1Char(' '));
    EXPECT_EQ(on4abc[1], QStringLiteral("JO20AA"));
    EXPECT_LE(std::fabs(on4abc[2].toDouble() - referencia::km(QStringLiteral("IN80DH"), QStringLiteral("JO20AA"))),
              1.0);
    EXPECT_EQ(on4abc[5], QStringLiteral("JO20"));
    const QString totalGuardado = log->totalPuntos()->text();

    // F3 on that line: JN3MM is refused in the same way, the row as it was.
    tecla(Qt::Key_Escape);   // off the new line, onto ON4ABC
    ASSERT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("ON4ABC"));
    tecla(Qt::Key_F3);
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    escribe(log->celdaActual(QStringLiteral("QraLocatorRecibido")), QStringLiteral("JN3MM"));
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u) << ultimoAviso().toStdString();
    EXPECT_EQ(ultimoAviso(), QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"));
    muestra("F3 y F12 con JN3MM");
    EXPECT_EQ(filas(), guardadas);
    EXPECT_EQ(log->totalPuntos()->text(), totalGuardado);
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("QraLocatorRecibido")));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(log->ModoOperacionConcurso.isEmpty());
    EXPECT_EQ(filas(), guardadas);
    delete log;
}

#if defined(KZ40_CON_SORVENT)
// The national FM contest as the companion program writes it, on 1296 from
// IN80DK: each QSO stores its points whole, five times its distance, on
// entry as after F9, after F3 and after a deletion (F4) of another QSO; its
// distance and multiplier are those of every other way.
TEST_F(ResultadosConcurso, PuntosCalculadosSeGuardanEnteros)
{
    estacionPropia();   // the own station at IN80DK
    {
        configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
        ASSERT_TRUE(sorvent.carga());
        ASSERT_EQ(sorvent.locator()->text(), QStringLiteral("IN80DK"));
        sorvent.aceptar()->click();
        ASSERT_EQ(ultimoAviso(), QStringLiteral("El concurso ha sido configurado"));
        sorvent.cancelar()->click();
    }
    ui::borraAvisos();
    arranca();
    auto *editor = qobject_cast<contestdefs::FConcursos *>(abre("FConcursos"));
    ASSERT_NE(editor, nullptr);
    const int i = editor->combo1()->findText(QStringLiteral("CNFM .- Edición: 2024"));
    ASSERT_GE(i, 0);
    editor->combo1()->setCurrentIndex(i);
    editor->AmpliaClick();
    contestlog::FLogConcurso *log = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
            log = l;
    ASSERT_NE(log, nullptr);
    activa(log);
    tecla(Qt::Key_Escape);   // off the new line
    const auto elige = [](QRadioButton *const *opciones, int n, const char *rotulo) {
        for (int k = 0; k < n; ++k)
            if (opciones[k]->text() == QLatin1String(rotulo)) {
                opciones[k]->click();
                return true;
            }
        return false;
    };
    std::vector<QRadioButton *> bandas, modos;
    for (int k = 0; k < qso::VentanaRegistro::kBandas; ++k)
        bandas.push_back(log->option3D1(k));
    for (int k = 0; k < qso::VentanaRegistro::kModos; ++k)
        modos.push_back(log->option3D2(k));
    ASSERT_TRUE(elige(bandas.data(), int(bandas.size()), "1296"));
    ASSERT_TRUE(elige(modos.data(), int(modos.size()), "FM"));

    const struct {
        const char *indicativo, *numeral, *locator;
    } qsos[] = {{"EA1AAA", "1", "RR99XX"}, {"EA2BBB", "2", "AA00AA"}, {"EA3CCC", "3", "JN11AA"}};
    for (const auto &q : qsos) {
        SCOPED_TRACE(q.indicativo);
        log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
        tecla(Qt::Key_Down);
        ASSERT_TRUE(log->LineaNuevaAbierta);
        escribe(log->celdaActual(QStringLiteral("Indicativo")), QLatin1String(q.indicativo));
        tecla(Qt::Key_Return);
        escribe(log->celdaActual(QStringLiteral("NumeralRecibido")), QLatin1String(q.numeral));
        escribe(log->celdaActual(QStringLiteral("QraLocatorRecibido")), QLatin1String(q.locator));
        tecla(Qt::Key_Return);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    }
    // Points, multiplier and km of a stored QSO.
    const auto guardado = [&](const char *indicativo) {
        const auto f = libro().rows(QStringLiteral("SELECT PuntosRecibidos, Multiplicador, KmDistancia, Banda "
                                                   "FROM LibroGuardia WHERE Concurso = 'CNFM' AND Indicativo = ?"),
                                    {QLatin1String(indicativo)});
        if (f.size() != 1)
            return QString::number(f.size()) + QStringLiteral(" filas");
        return QStringLiteral("%1 puntos, mult %2, %3 km, %4").arg(f[0][0].toString(), f[0][1].toString(),
                                                                    f[0][2].toString(), f[0][3].toString());
    };
    std::map<std::string, QString> alEntrar;
    for (const auto &q : qsos) {
        alEntrar[q.indicativo] = guardado(q.indicativo);
        std::printf("[al entrar] %s %s: %s\n", q.indicativo, q.locator, qPrintable(alEntrar[q.indicativo]));
    }
    // The figures the rule gives: the distance from IN80DK, five times. Past a
    // quarter circle the program has always counted the way back from 20000
    // km, not from half a circle of 111.2 km degrees.
    for (const auto &q : qsos) {
        SCOPED_TRACE(q.indicativo);
        double km = referencia::km(QStringLiteral("IN80DK"), QLatin1String(q.locator));
        if (km > 90 * 111.2)
            km = std::floor(km - 180 * 111.2) + 20000;
        const auto f = libro().rows(QStringLiteral("SELECT PuntosRecibidos, KmDistancia FROM LibroGuardia "
                                                   "WHERE Concurso = 'CNFM' AND Indicativo = ?"),
                                    {QLatin1String(q.indicativo)});
        ASSERT_EQ(f.size(), 1u);
        EXPECT_LE(std::fabs(f[0][1].toDouble() - km), 1.0);
        EXPECT_EQ(f[0][0].toLongLong(), 5 * f[0][1].toLongLong());
    }
    const char *const quedan[] = {"EA1AAA", "EA2BBB"};
    const auto igualAlEntrar = [&](const char *cuando) {
        for (const char *c : quedan) {
            std::printf("[%s] %s: %s\n", cuando, c, qPrintable(guardado(c)));
            EXPECT_EQ(guardado(c), alEntrar[c]) << cuando << " " << c;
        }
    };
    tecla(Qt::Key_Escape);   // off the new line
    puntuaDeNuevo(*log);
    igualAlEntrar("tras F9");

    // F3 on EA1AAA, accepted as it is.
    log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
    for (int k = 0; k < 3 && log->celdaActual(QStringLiteral("Indicativo"))->text() != QLatin1String("EA1AAA"); ++k)
        tecla(Qt::Key_Up);
    ASSERT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("EA1AAA"));
    tecla(Qt::Key_F3);
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
    igualAlEntrar("tras F3");

    // F4 on EA3CCC, answered yes.
    log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
    for (int k = 0; k < 3 && log->celdaActual(QStringLiteral("Indicativo"))->text() != QLatin1String("EA3CCC"); ++k)
        tecla(Qt::Key_Down);
    ASSERT_EQ(log->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("EA3CCC"));
    tecla(Qt::Key_F4);
    ui::instalaRespondedor([](const ui::Aviso &a) {
        return a.botones == ui::Botones::SiNo ? ui::Respuesta::Si : a.defecto;
    });
    tecla(Qt::Key_F12);
    respondePorDefecto();
    ASSERT_EQ(guardado("EA3CCC"), QStringLiteral("0 filas"));
    igualAlEntrar("tras F4");
    delete log;
}
#endif

// ---------------------------------------------------------- call prefixes

// The prefix of a call as the ADIF and WPX rules give it, written from those
// rules alone: the call's leading group of letters and digits (a designator
// after a "/" is left out, one before it is that group) up to and including
// its last digit.
QString prefijoWpx(const QString &llamada)
{
    qsizetype fin = 0;
    while (fin < llamada.size() && llamada[fin].isLetterOrNumber())
        ++fin;
    for (qsizetype i = fin - 1; i >= 0; --i)
        if (llamada[i].isDigit())
            return llamada.left(i + 1);
    return {};
}

// Calls whose country file key already holds the call-area digit (N9, W8,
// K0, R9; KA8 and UA0C, which hold more) and calls whose digit follows their
// key (EA, 4X, A7): the log book's ADIF gives each the prefix of the rule
// above, also after a portable designator or under a prefix one.
TEST_F(Resultados, PrefijoAdifHastaElDigitoDeZona)
{
    estacionPropia();
    struct Llamada {
        const char *indicativo, *barra;
    };
    const Llamada llamadas[] = {
        {"N9AGK", ""},   {"W8XYZ", ""},   {"K0ABC", ""},    {"R9ABC", ""},   {"A71XY", ""},    {"EA3ABC", ""},
        {"4X1ABC", ""},  {"AA0A", ""},    {"KA8AUJ", ""},   {"WA5A", ""},    {"N5NN", ""},     {"K6CW", ""},
        {"R9AA", ""},    {"RZ0AI", ""},   {"UA0C", ""},     {"UA9A", ""},    {"RT9A", ""},     {"BD2EI", ""},
        {"BA4AEO", ""},  {"JD1BQP", ""},  {"D2UY", ""},     {"L20X", ""},    {"IT9HEQ", ""},   {"PV8AAS", ""},
        {"2E0ACE", ""},  {"KH6AP", ""},   {"9A2AA", ""},    {"VE3EJ", ""},   {"VK9DX", ""},    {"N9AGK", "/P"},
        {"W8XYZ", "/QRP"}, {"K0ABC", "/M"}, {"EA3ABC", "/P"}, {"DF4UE", "EA8/"}, {"R9ABC", "/P"},
        {"DL1ABC", "R9/"}, {"KH7X", "W7/"}, {"G4ABC", "N9/"}, {"DL2ABC", "K5/"}, {"F5XYZ", "EA8/"},
        {"W1ABC", "KH6/"},
    };
    {
        db::Database b = libro();
        int numero = 0;
        for (const Llamada &l : llamadas)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, "
                                     "Modo, RsEnviado, RsRecibido) VALUES (?, ?, '10:00', ?, ?, '14', 'CW', '599', '599')"),
                      {++numero, QDateTime(QDate(2024, 5, 10), QTime(0, 0)), QLatin1String(l.indicativo),
                       QLatin1String(l.barra)});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {numero});
    }
    arranca();
    auto *libroG = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(libroG, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libroG->controles().frameLista->TotalRegistrosLista, int(std::size(llamadas)));
    exportaAdifDelLibro(*libroG);
    const LecturaAdif l = leeFicheroAdif(QDir(datos.ruta()).filePath(QStringLiteral("LGuardia.Adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString() << " " << ultimoAviso().toStdString();
    ASSERT_EQ(l.registros.size(), std::size(llamadas));
    for (const auto &r : l.registros) {
        const QString llamada = QString::fromLatin1(r.value("CALL"));
        EXPECT_EQ(QString::fromLatin1(r.value("PFX")), prefijoWpx(llamada)) << llamada.toStdString();
    }
}

// A contest of prefixes and districts of the US call areas, as the editor
// defines it: multipliers on, every K district valid. Each call typed into
// the contest window brings the prefix and the district its area digit
// gives, whether that digit came with the country file's key (N9, W8, KA8)
// or after it (KB1); on entry, after F9 and in the contest's ADIF file.
TEST_F(ResultadosConcurso, PrefijoYDistritoConElDigitoDeLaClave)
{
    estacionPropia();
    arranca();
    contestlog::FLogConcurso *log = concursoDePrefijosYDistritos(QStringLiteral("PREFIJOS"), {QStringLiteral("k*")});
    ASSERT_NE(log, nullptr) << ultimoAviso().toStdString();
    struct Caso {
        const char *indicativo;
        int multiplicador;
        const char *multPrefijo, *multZona;   // what the QSO was the first to bring
        const char *prefijo;                  // its prefix, in the ADIF file
    };
    const Caso casos[] = {
        {"N9AGK", 2, "N9", "K9", "N9"},
        {"N0ABC", 2, "N0", "K0", "N0"},
        {"W9XYZ", 1, "W9", "", "W9"},      // K9 came with N9AGK
        {"N9XYZ", 0, "", "", "N9"},
        {"KA8AUJ", 2, "KA8", "K8", "KA8"},
        {"W8XYZ", 1, "W8", "", "W8"},      // K8 came with KA8AUJ
        {"KB1ABC", 2, "KB1", "K1", "KB1"},
        {"K8ABC", 1, "K8", "", "K8"},
    };
    for (const Caso &c : casos)
        ASSERT_TRUE(entraLinea(*log, c.indicativo)) << c.indicativo << ": " << ultimoAviso().toStdString();
    const auto compruebaGuardados = [&](const char *cuando) {
        SCOPED_TRACE(cuando);
        const auto filas = qsosDe("PREFIJOS", "Indicativo, Multiplicador, MultPrefijo, MultZona");
        ASSERT_EQ(filas.size(), std::size(casos));
        for (size_t i = 0; i < filas.size(); ++i) {
            const Caso &c = casos[i];
            EXPECT_EQ(filas[i][0].toString(), QLatin1String(c.indicativo));
            EXPECT_EQ(filas[i][1].toInt(), c.multiplicador) << c.indicativo;
            EXPECT_EQ(filas[i][2].toString(), QLatin1String(c.multPrefijo)) << c.indicativo;
            EXPECT_EQ(filas[i][3].toString(), QLatin1String(c.multZona)) << c.indicativo;
        }
        EXPECT_EQ(log->totalMul()->text(), QStringLiteral("11"));   // 7 prefixes, 4 districts
    };
    compruebaGuardados("al entrar");
    puntuaDeNuevo(*log);
    compruebaGuardados("tras F9");

    const LecturaAdif l = leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.registros.size(), std::size(casos));
    for (const Caso &c : casos)
        EXPECT_EQ(registroDe(l, c.indicativo).value("PFX"), QByteArray(c.prefijo)) << c.indicativo;
}

// A call under a designator written before it that is itself a countries
// key ending in its area digit (R9/, W7/, N9/, K5/) brings the designator's
// prefix and district, as EA8/, KH6/ and an area digit after the call
// already did: on entry, after F9 and in the contest's ADIF file.
TEST_F(ResultadosConcurso, PrefijoYDistritoDelDesignadorDelante)
{
    estacionPropia();
    arranca();
    contestlog::FLogConcurso *log =
        concursoDePrefijosYDistritos(QStringLiteral("DESIGNADORES"), {QStringLiteral("k*"), QStringLiteral("ua*")});
    ASSERT_NE(log, nullptr) << ultimoAviso().toStdString();
    struct Caso {
        const char *indicativo;
        int multiplicador;
        const char *multPrefijo, *multZona;   // each brings its prefix, and its district when valid
        const char *prefijo;                  // in the ADIF file
    };
    const Caso casos[] = {
        {"R9/DL1ABC", 2, "R9", "UA9", "R9"},  {"W7/KH7X", 2, "W7", "K7", "W7"},
        {"N9/G4ABC", 2, "N9", "K9", "N9"},    {"K5/DL2ABC", 2, "K5", "K5", "K5"},
        {"EA8/F5XYZ", 1, "EA8", "", "EA8"},   {"KH6/W1ABC", 1, "KH6", "", "KH6"},
        {"W8XYZ/7", 0, "", "", "W7"},          // W7 and K7 came with W7/KH7X
    };
    for (const Caso &c : casos)
        ASSERT_TRUE(entraLinea(*log, c.indicativo)) << c.indicativo << ": " << ultimoAviso().toStdString();
    const auto compruebaGuardados = [&](const char *cuando) {
        SCOPED_TRACE(cuando);
        const auto filas = qsosDe("DESIGNADORES", "Indicativo, Barra, Multiplicador, MultPrefijo, MultZona");
        ASSERT_EQ(filas.size(), std::size(casos));
        for (size_t i = 0; i < filas.size(); ++i) {
            const Caso &c = casos[i];
            // The call as typed: a designator ending in "/" stands before it.
            const QString barra = filas[i][1].toString();
            const QString llamada = barra.endsWith(QLatin1Char('/')) ? barra + filas[i][0].toString()
                                                                     : filas[i][0].toString() + barra;
            std::printf("[%s] %s: MultPrefijo=%s MultZona=%s\n", cuando, qPrintable(llamada),
                        qPrintable(filas[i][3].toString()), qPrintable(filas[i][4].toString()));
            EXPECT_EQ(llamada, QLatin1String(c.indicativo));
            EXPECT_EQ(filas[i][2].toInt(), c.multiplicador) << c.indicativo;
            EXPECT_EQ(filas[i][3].toString(), QLatin1String(c.multPrefijo)) << c.indicativo;
            EXPECT_EQ(filas[i][4].toString(), QLatin1String(c.multZona)) << c.indicativo;
        }
        EXPECT_EQ(log->totalMul()->text(), QStringLiteral("10"));   // 6 prefixes, 4 districts
    };
    compruebaGuardados("al entrar");
    puntuaDeNuevo(*log);
    compruebaGuardados("tras F9");

    const LecturaAdif l = leeAdif(lista(*log, contestout::PanelesSalida::Adif, QStringLiteral("EA4ZZ.adi")));
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.registros.size(), std::size(casos));
    for (const Caso &c : casos) {
        std::printf("ADIF %s: PFX=%s\n", c.indicativo, registroDe(l, c.indicativo).value("PFX").constData());
        EXPECT_EQ(registroDe(l, c.indicativo).value("PFX"), QByteArray(c.prefijo)) << c.indicativo;
    }
}

// What a contest robot reads from a Cabrillo 3.0 QSO: line: frequency,
// mode, date and time, then the call, report and exchange sent and the
// call, report and exchange received, each one token; a transmitter number
// may close the line. The frequency is a number (kHz below 30 MHz, the
// band's MHz from 50 to 902) or, from 1.2 GHz up, one of the Cabrillo format's
// band designators. Empty when the line is not of that form.
struct QsoCabrillo3 {
    QString frecuencia, modo, fecha, hora;
    QString indicativo, rst, intercambio;                 // sent
    QString indicativoRec, rstRec, intercambioRec;       // received
};

std::optional<QsoCabrillo3> leeQsoCabrillo3(const QString &linea)
{
    const QStringList t = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (t.size() < 11 || t.size() > 12 || t[0] != QLatin1String("QSO:"))
        return std::nullopt;
    static const QRegularExpression frecuencia(
        QStringLiteral("^(\\d+|1\\.2G|2\\.3G|3\\.4G|5\\.7G|10G|24G|47G|75G|123G|134G|241G|LIGHT)$")),
        modo(QStringLiteral("^(CW|PH|FM|RY|DG)$")),
        fecha(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")), hora(QStringLiteral("^\\d{4}$")),
        rst(QStringLiteral("^[1-5][1-9][1-9]?$")), indicativo(QStringLiteral("^[A-Z0-9/]+$"));
    if (!frecuencia.match(t[1]).hasMatch() || !modo.match(t[2]).hasMatch() || !fecha.match(t[3]).hasMatch() ||
        !hora.match(t[4]).hasMatch() || !indicativo.match(t[5]).hasMatch() || !rst.match(t[6]).hasMatch() ||
        !indicativo.match(t[8]).hasMatch() || !rst.match(t[9]).hasMatch())
        return std::nullopt;
    return QsoCabrillo3{t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10]};
}

// In a CQ-zone contest the reports carry the zone joined ("5914"); a
// Cabrillo 3.0 file gives the report and the zone as two tokens, in phone
// and in CW, so that a reader finds the RST and the zone exchanged.
TEST_F(ResultadosConcurso, CabrilloTresSeparaLaZonaDelReporte)
{
    estacionPropia();
    arranca();
    const std::vector<QsoConcurso> qsos{
        {QStringLiteral("K1ABC"), QStringLiteral("14"), QStringLiteral("SSB"), QStringLiteral("5914"),
         QStringLiteral("5905"), {}, {}, {}, {}, {}, {}},
        {QStringLiteral("JA1ABC"), QStringLiteral("14"), QStringLiteral("CW"), QStringLiteral("59914"),
         QStringLiteral("57926"), {}, {}, {}, {}, {}, {}},
    };
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("ZONAS"), {QStringLiteral("14")}, qsos, {}, multiplicaZonasCq);
    ASSERT_NE(log, nullptr);
    alAbrirCabrillo([](contestout::Cabrillo &d) { cabrillo30(d, {contestout::Rst}); });
    const QByteArray fichero = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"));
    ASSERT_TRUE(fichero.startsWith("START-OF-LOG: 3.0\r\n"));
    const QStringList lineas = lineasQso(fichero);
    ASSERT_EQ(lineas.size(), 2);
    struct Esperado {
        const char *modo, *indicativo, *rst, *zona, *rstRec, *zonaRec;
    };
    const Esperado esperados[] = {{"PH", "K1ABC", "59", "14", "59", "05"}, {"CW", "JA1ABC", "599", "14", "579", "26"}};
    for (int i = 0; i < 2; ++i) {
        const Esperado &e = esperados[i];
        const std::optional<QsoCabrillo3> q = leeQsoCabrillo3(lineas[i]);
        ASSERT_TRUE(q) << lineas[i].toStdString();
        EXPECT_EQ(q->modo, QLatin1String(e.modo));
        EXPECT_EQ(q->indicativo, QStringLiteral("EA4ZZ"));
        EXPECT_EQ(q->rst, QLatin1String(e.rst)) << lineas[i].toStdString();
        EXPECT_EQ(q->intercambio, QLatin1String(e.zona));
        EXPECT_EQ(q->indicativoRec, QLatin1String(e.indicativo));
        EXPECT_EQ(q->rstRec, QLatin1String(e.rstRec));
        EXPECT_EQ(q->intercambioRec, QLatin1String(e.zonaRec));
    }
}

// Each QSO's mode in its Cabrillo code: a 3.0 file gives only the five
// codes of the format (CW, PH, FM, RY, DG), so that a robot takes every
// line; a 2.0 file keeps its own codes for the other modes.
TEST_F(ResultadosConcurso, CabrilloModosDeCadaVersion)
{
    estacionPropia();
    arranca();
    struct Caso {
        const char *modo, *codigo30, *codigo20;
    };
    const Caso casos[] = {{"CW", "CW", "CW"},     {"SSB", "PH", "PH"},    {"USB", "PH", "PH"},
                          {"AM", "PH", "PH"},     {"FM", "FM", "FM"},     {"RTTY", "RY", "RY"},
                          {"PACKET", "DG", "PA"}, {"PSK31", "DG", "PS"},  {"User1", "DG", "Us"}};
    std::vector<QsoConcurso> qsos;
    int n = 0;
    for (const Caso &c : casos) {
        ++n;
        const bool fonia = QByteArray("SSB USB AM FM").contains(c.modo);
        qsos.push_back({QStringLiteral("DL%1ABC").arg(n), QStringLiteral("14"), QLatin1String(c.modo),
                        fonia ? QStringLiteral("59") : QStringLiteral("599"),
                        fonia ? QStringLiteral("59") : QStringLiteral("599"), n, n, {}, {}, {}, {}, {}});
    }
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("MODOS"), {QStringLiteral("14")}, qsos);
    ASSERT_NE(log, nullptr);
    for (const char *tipo : {"CABRILLO 3.0", "OTRO"}) {
        SCOPED_TRACE(tipo);
        const bool v30 = QLatin1String(tipo) == QLatin1String("CABRILLO 3.0");
        alAbrirCabrillo([&](contestout::Cabrillo &d) {
            eligeTipoCabrillo(d, QLatin1String(tipo));
            d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
            for (contestout::Elemento e : {contestout::Rst, contestout::Numero}) {
                d.enviado(e)->setChecked(true);
                d.recibido(e)->setChecked(true);
            }
            d.ConfiguracionAutomatica();
        });
        const QByteArray fichero = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"), false);
        ASSERT_TRUE(fichero.startsWith(v30 ? "START-OF-LOG: 3.0\r\n" : "START-OF-LOG: 2.0\r\n"));
        const QStringList lineas = lineasQso(fichero);
        ASSERT_EQ(lineas.size(), qsizetype(std::size(casos))) << fichero.constData();
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const Caso &c = casos[i];
            if (v30) {
                const std::optional<QsoCabrillo3> q = leeQsoCabrillo3(lineas[i]);
                ASSERT_TRUE(q) << c.modo << ": " << lineas[i].toStdString();
                EXPECT_EQ(q->modo, QLatin1String(c.codigo30)) << c.modo;
                EXPECT_EQ(q->indicativoRec, QStringLiteral("DL%1ABC").arg(i + 1));
            } else {
                EXPECT_EQ(lineas[i].mid(11, 2), QLatin1String(c.codigo20)) << c.modo << ": " << lineas[i].toStdString();
            }
        }
    }
}

// The operator's columns: a report longer than its width pushes the next
// item one blank after it, and the items after that start at their own
// columns again.
TEST_F(ResultadosConcurso, CabrilloColumnasDelOperadorTrasUnValorLargo)
{
    estacionPropia();
    arranca();
    const QsoConcurso q{QStringLiteral("DL1ABC"), QStringLiteral("14"), QStringLiteral("SSB"), QStringLiteral("5914"),
                        QStringLiteral("5905"), 1, 7, QStringLiteral("M"), QStringLiteral("TO"), {}, {}};
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("COLUMNAS"), {QStringLiteral("14")}, {q});
    ASSERT_NE(log, nullptr);
    using contestout::Elemento;
    // The dialog's columns for the report, serial and a five-wide item on
    // each side (31/45/49/54 and 61/75/79/84), typed for the letters.
    const std::pair<Elemento, std::pair<int, int>> columnas[] = {{Elemento::Llamada, {31, 61}},
                                                                 {Elemento::Rst, {45, 75}},
                                                                 {Elemento::Numero, {49, 79}},
                                                                 {Elemento::Letras, {54, 84}}};
    alAbrirCabrillo([&](contestout::Cabrillo &d) {
        eligeTipoCabrillo(d, QStringLiteral("OTRO"));
        d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        for (const auto &[e, c] : columnas) {
            if (e != Elemento::Llamada) {
                d.enviado(e)->setChecked(true);
                d.recibido(e)->setChecked(true);
            }
            d.columnaEnviada(e)->setText(QString::number(c.first));
            d.columnaRecibida(e)->setText(QString::number(c.second));
        }
        d.enviado(Elemento::Locator)->setChecked(false);
        d.recibido(Elemento::Locator)->setChecked(false);
    });
    const QStringList lineas = lineasQso(lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG")));
    ASSERT_EQ(lineas.size(), 1);
    const QString &l = lineas[0];
    const std::pair<int, const char *> esperado[] = {
        {31, "EA4ZZ "}, {44, " 5914 001 M "}, {60, " DL1ABC "}, {74, " 5905 007 TO"}};
    for (const auto &[columna, texto] : esperado)
        EXPECT_EQ(l.mid(columna - 1, qsizetype(strlen(texto))), QLatin1String(texto))
            << "columna " << columna << ": " << l.toStdString();
}

// The operator's columns are refused while their fields cannot share the
// QSO: line: a call without a place (every line holds both calls), a field
// before column 31 or past column 200, or one over another. One message
// names the box, which takes the focus, and nothing is stored; the columns
// accepted at last write a line a robot reads whole.
TEST_F(ResultadosConcurso, CabrilloColumnasQueSeSolapanSeRechazan)
{
    estacionPropia();
    arranca();
    const QsoConcurso q{QStringLiteral("DL1ABC"), QStringLiteral("14"), QStringLiteral("SSB"), QStringLiteral("59"),
                        QStringLiteral("59"), 1, 7, {}, {}, {}, {}, {}};
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("SOLAPES"), {QStringLiteral("14")}, {q});
    ASSERT_NE(log, nullptr);
    using contestout::Elemento;
    struct Caja {
        bool recibida;
        Elemento elemento;
    };
    struct Paso {
        Caja tecleada;
        const char *columna;
        const char *aviso;   // empty: accepted
        Caja nombrada;       // the box the message names, with the focus
    };
    const Caja miLlamada{false, Elemento::Llamada}, miRst{false, Elemento::Rst}, miNumero{false, Elemento::Numero};
    const Caja suLlamada{true, Elemento::Llamada}, suRst{true, Elemento::Rst}, suNumero{true, Elemento::Numero};
    // From the columns of the report, 0/200/1 sent and 200/0/199 received
    // (call, RST and serial), each box typed in turn and accepted. A ticked
    // element at column 0 is left out of the line, as it always was.
    const char *const fueraSuNumero = "La posición de Su Número serie debe estar entre las columnas 31 y 196 de la "
                                      "línea del QSO.";
    const Paso pasos[] = {
        {miLlamada, "0",
         "La posición de Mi Indicativo debe estar entre las columnas 31 y 187 de la línea del QSO. Cada línea lleva "
         "los dos indicativos.",
         miLlamada},
        {miLlamada, "31", "La posición de Mi RST debe estar entre las columnas 31 y 197 de la línea del QSO.", miRst},
        {miRst, "40",
         "La posición de Mi RST (columnas 40 a 43) se solapa en la línea del QSO con la posición de Mi Indicativo "
         "(columnas 31 a 44).",
         miRst},
        {miRst, "45", "La posición de Mi Número Serie debe estar entre las columnas 31 y 196 de la línea del QSO.",
         miNumero},
        {miNumero, "49",
         "La posición de Su Indicativo debe estar entre las columnas 31 y 187 de la línea del QSO. Cada línea lleva "
         "los dos indicativos.",
         suLlamada},
        {suLlamada, "54", fueraSuNumero, suNumero},
        {suRst, "68", fueraSuNumero, suNumero},
        {suNumero, "66",
         "La posición de Su Número serie (columnas 66 a 70) se solapa en la línea del QSO con la posición de Su "
         "Indicativo (columnas 54 a 67).",
         suNumero},
        {suNumero, "72", "", suNumero},
    };
    const std::vector<QVariantList> antes = concursos().rows(QStringLiteral("SELECT * FROM ResumenCabrillo"));
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    bool visto = false;
    QObject::connect(t, &QTimer::timeout, qApp, [&, t] {
        auto *d = qobject_cast<contestout::Cabrillo *>(QApplication::activeModalWidget());
        if (!d)
            return;
        t->stop();
        t->deleteLater();
        visto = true;
        eligeTipoCabrillo(*d, QStringLiteral("OTRO"));
        d->otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
        for (Elemento e : {Elemento::Rst, Elemento::Numero}) {
            d->enviado(e)->setChecked(true);
            d->recibido(e)->setChecked(true);
        }
        const std::pair<ui::CampoTexto *, const char *> iniciales[] = {
            {d->columnaEnviada(Elemento::Llamada), "0"},    {d->columnaEnviada(Elemento::Rst), "200"},
            {d->columnaEnviada(Elemento::Numero), "1"},     {d->columnaRecibida(Elemento::Llamada), "200"},
            {d->columnaRecibida(Elemento::Rst), "0"},       {d->columnaRecibida(Elemento::Numero), "199"}};
        for (const auto &[caja, texto] : iniciales)
            caja->setText(QLatin1String(texto));
        const auto caja = [d](const Caja &c) {
            return c.recibida ? d->columnaRecibida(c.elemento) : d->columnaEnviada(c.elemento);
        };
        for (const Paso &p : pasos) {
            SCOPED_TRACE(p.columna);
            caja(p.tecleada)->setText(QLatin1String(p.columna));
            ui::borraAvisos();
            d->botonAceptar()->click();
            if (!*p.aviso)
                break;
            ASSERT_EQ(ui::avisosMostrados().size(), 1u) << ultimoAviso().toStdString();
            EXPECT_EQ(ultimoAviso(), QString::fromUtf8(p.aviso));
            EXPECT_EQ(d->focusWidget(), caja(p.nombrada));
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(concursos().rows(QStringLiteral("SELECT * FROM ResumenCabrillo")), antes);
        }
        EXPECT_TRUE(ui::avisosMostrados().empty()) << ultimoAviso().toStdString();
        EXPECT_FALSE(d->isVisible());
        if (d->isVisible())
            d->botonCancelar()->click();
    });
    t->start();
    const QStringList lineas = lineasQso(lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG")));
    ASSERT_TRUE(visto);
    ASSERT_EQ(lineas.size(), 1);
    const std::optional<QsoCabrillo3> leida = leeQsoCabrillo3(lineas[0]);
    ASSERT_TRUE(leida) << lineas[0].toStdString();
    EXPECT_EQ(leida->indicativo, QStringLiteral("EA4ZZ"));
    EXPECT_EQ(leida->intercambio, QStringLiteral("001"));
    EXPECT_EQ(leida->indicativoRec, QStringLiteral("DL1ABC"));
    EXPECT_EQ(leida->intercambioRec, QStringLiteral("007"));
}

// The dialog accepted with the settings it proposes when none were stored
// (Esc does not leave it) and a category: each line holds both calls.
TEST_F(ResultadosConcurso, CabrilloConLosAjustesPropuestosLlevaLosDosIndicativos)
{
    estacionPropia();
    arranca();
    const QsoConcurso q{QStringLiteral("DL1ABC"), QStringLiteral("14"), QStringLiteral("CW"), QStringLiteral("599"),
                        QStringLiteral("599"), 1, 7, {}, {}, {}, {}, {}};
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("SIN AJUSTES"), {QStringLiteral("14")}, {q});
    ASSERT_NE(log, nullptr);
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, qApp, [this, t] {
        if (auto *d = qobject_cast<contestout::Cabrillo *>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            QTest::keyClick(d, Qt::Key_Escape);
            EXPECT_TRUE(d->isVisible()) << "Esc cierra Formato Cabrillo";
            if (d->panelOpciones()->isVisible())
                d->botonAceptarOpcion()->click();
            d->otroCategoria()->setText(QStringLiteral("SINGLE-OP"));   // the one thing it cannot propose
            ui::borraAvisos();
            d->botonAceptar()->click();
            EXPECT_FALSE(d->isVisible()) << ultimoAviso().toStdString();
            if (d->isVisible())
                d->botonCancelar()->click();
        }
    });
    t->start();
    const QStringList lineas = lineasQso(lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG")));
    EXPECT_EQ(concursos().rows(QStringLiteral("SELECT * FROM ResumenCabrillo")).size(), 1u);
    ASSERT_EQ(lineas.size(), 1);
    const QStringList e = elementos(lineas[0]);
    EXPECT_EQ(e.mid(0, 6), (QStringList{QStringLiteral("QSO:"), QStringLiteral("14000"), QStringLiteral("CW"),
                                        QStringLiteral("2024-05-11"), QStringLiteral("1200"), QStringLiteral("EA4ZZ")}))
        << lineas[0].toStdString();
    EXPECT_GT(e.indexOf(QStringLiteral("DL1ABC")), 5) << lineas[0].toStdString();
}

// The header of a Cabrillo file as a reader that splits each line at its
// first ":" sees it: the first value of each tag, trimmed.
QMap<QString, QString> cabeceraCabrillo(const QByteArray &fichero)
{
    QMap<QString, QString> r;
    for (const QString &l : QString::fromLatin1(fichero).split(QStringLiteral("\r\n"))) {
        const qsizetype i = l.indexOf(QLatin1Char(':'));
        if (i > 0 && !l.startsWith(QLatin1String("QSO:")) && !r.contains(l.left(i)))
            r.insert(l.left(i), l.mid(i + 1).trimmed());
    }
    return r;
}

// From 1296 MHz up, a QSO: line gives the band's Cabrillo designator
// in its frequency column (columns 6 to 10, right-aligned),
// in a 2.0 file and in a 3.0 file, where a reader takes it as the QSO's
// band; the bands below keep their figures.
TEST_F(ResultadosConcurso, CabrilloDesignaLasBandasDesde1296)
{
    estacionPropia();
    arranca();
    const std::pair<const char *, const char *> bandas[] = {
        {"144", "144"},     {"432", "432"},     {"1296", "1.2G"}, {"2320", "2.3G"}, {"3400", "3.4G"},
        {"5760", "5.7G"},   {"10368", "10G"},   {"24048", "24G"}, {"47088", "47G"}, {"76032", "75G"},
        {"122250", "123G"}, {"134928", "134G"}, {"241920", "241G"}};
    std::vector<QsoConcurso> qsos;
    for (const auto &[banda, designador] : bandas)
        qsos.push_back({QStringLiteral("DL1ABC"), QLatin1String(banda), QStringLiteral("CW"), QStringLiteral("599"),
                        QStringLiteral("599"), 1, 7, {}, {}, {}, {}});
    contestlog::FLogConcurso *log = abreConcurso(
        QStringLiteral("MICROONDAS"), {QStringLiteral("144"), QStringLiteral("432"), QStringLiteral("1296")}, qsos);
    ASSERT_NE(log, nullptr);
    for (const char *tipo : {"OTRO", "CABRILLO 3.0"}) {
        SCOPED_TRACE(tipo);
        alAbrirCabrillo([&](contestout::Cabrillo &d) {
            eligeTipoCabrillo(d, QLatin1String(tipo));
            d.otroCategoria()->setText(QStringLiteral("SINGLE-OP"));
            for (contestout::Elemento e : {contestout::Rst, contestout::Numero}) {
                d.enviado(e)->setChecked(true);
                d.recibido(e)->setChecked(true);
            }
            d.ConfiguracionAutomatica();
        });
        const QByteArray fichero =
            lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"), false);
        const QStringList lineas = lineasQso(fichero);
        ASSERT_EQ(lineas.size(), qsizetype(std::size(bandas))) << fichero.constData();
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const QString designador = QLatin1String(bandas[i].second);
            const QString &l = lineas[i];
            EXPECT_EQ(l.mid(4, 7), QLatin1Char(' ') + designador.rightJustified(5) + QLatin1Char(' '))
                << l.toStdString();
            EXPECT_EQ(elementos(l).value(1), designador) << l.toStdString();
            if (QLatin1String(tipo) == QLatin1String("CABRILLO 3.0")) {
                const std::optional<QsoCabrillo3> q = leeQsoCabrillo3(l);
                ASSERT_TRUE(q) << l.toStdString();
                EXPECT_EQ(q->frecuencia, designador);
            }
        }
    }
}

// A log written as one Cabrillo list claims the score the window shows,
// in a contest scored band by band (CNFM: the bands weighted 1, 2 and 5)
// as in any other; each band's own file keeps its claim: the band's points
// times its multipliers, times 2 on 432 and 5 on 1296 in CNFM.
TEST_F(ResultadosConcurso, CabrilloDeUnaListaDeclaraElTotalDeLaVentana)
{
    estacionPropia();
    arranca();
    const std::pair<const char *, int> kms[] = {{"144", 512}, {"144", 303}, {"432", 201},
                                                {"432", 99},  {"1296", 84}, {"1296", 41}};
    std::vector<QsoConcurso> qsos;
    int n = 0;
    for (const auto &[banda, km] : kms) {
        ++n;
        qsos.push_back({QStringLiteral("EA%1ABC").arg(n), QLatin1String(banda), QStringLiteral("SSB"),
                        QStringLiteral("59"), QStringLiteral("59"), n, n, {}, {}, {}, {}, km});
    }
    const QStringList bandas{QStringLiteral("144"), QStringLiteral("432"), QStringLiteral("1296")};
    for (const char *nombre : {"CNFM", "VHF UHF"}) {
        SCOPED_TRACE(nombre);
        contestlog::FLogConcurso *log =
            abreConcurso(QLatin1String(nombre), bandas, qsos, {}, [](contestdefs::FConcursos &e) {
                escribe(e.caja(contestdefs::pRecibeLocator), QStringLiteral("SI"));
                escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("IN80DK"));
                e.caja(contestdefs::pConcurso)->setFocus();
            });
        ASSERT_NE(log, nullptr);
        const auto elige = [](contestout::Cabrillo &d) { eligeTipoCabrillo(d, QStringLiteral("CABRILLO 3.0")); };
        alAbrirCabrillo(elige);
        const QByteArray una = lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ.LOG"), false);
        const QString total = log->totalPuntos()->text();
        std::printf("[%s] una lista: %s; la ventana: %s\n", nombre,
                    qPrintable(cabeceraCabrillo(una).value(QStringLiteral("CLAIMED-SCORE"))), qPrintable(total));
        EXPECT_EQ(cabeceraCabrillo(una).value(QStringLiteral("CLAIMED-SCORE")), total);

        alAbrirCabrillo(elige);
        lista(*log, contestout::PanelesSalida::Cabrillo, QStringLiteral("EA4ZZ-144.LOG"), true);
        for (const QString &banda : bandas) {
            QFile f(QDir(datos.ruta()).filePath(QStringLiteral("EA4ZZ-%1.LOG").arg(banda)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << banda.toStdString();
            // The band's km and multipliers as stored.
            const auto suma = libro().rows(QStringLiteral("SELECT KmDistancia, Multiplicador FROM LibroGuardia "
                                                          "WHERE Concurso = ? AND Banda = ?"),
                                           {QLatin1String(nombre), banda});
            qint64 km = 0, m = 0;
            for (const QVariantList &r : suma) {
                km += std::llround(r[0].toDouble());
                m += r[1].toLongLong();
            }
            const qint64 peso = QLatin1String(nombre) != QLatin1String("CNFM") ? 1
                                : banda == QLatin1String("432")               ? 2
                                : banda == QLatin1String("1296")              ? 5
                                                                              : 1;
            EXPECT_EQ(cabeceraCabrillo(f.readAll()).value(QStringLiteral("CLAIMED-SCORE")),
                      QString::number(km * std::max<qint64>(m, 1) * peso))
                << banda.toStdString();
        }
        delete log;
    }
}

// What a contest manager's program reads from a REG1TEST file: the
// "[REG1TEST;1]" line, the header's "key=value" lines, the remarks, and
// after "[QSORecords;n]" one record a line, fifteen fields between ";".
struct LecturaEdi {
    QMap<QString, QString> cabecera;
    QList<QStringList> registros;
    QString error;
};

LecturaEdi leeEdi(const QByteArray &fichero)
{
    LecturaEdi r;
    QStringList lineas = QString::fromLatin1(fichero).split(QStringLiteral("\r\n"));
    if (lineas.takeLast() != QString() || lineas.value(0) != QLatin1String("[REG1TEST;1]")) {
        r.error = QStringLiteral("sin [REG1TEST;1] o sin CR LF al final");
        return r;
    }
    qsizetype i = 1;
    for (; i < lineas.size() && !lineas[i].startsWith(QLatin1Char('[')); ++i) {
        const qsizetype igual = lineas[i].indexOf(QLatin1Char('='));
        if (igual != 5) {
            r.error = QStringLiteral("línea de cabecera sin clave: ") + lineas[i];
            return r;
        }
        r.cabecera.insert(lineas[i].left(5), lineas[i].mid(6));
    }
    while (i < lineas.size() && !lineas[i].startsWith(QLatin1String("[QSORecords;")))
        ++i;
    if (i == lineas.size()) {
        r.error = QStringLiteral("sin [QSORecords;n]");
        return r;
    }
    for (++i; i < lineas.size(); ++i) {
        const QStringList campos = lineas[i].split(QLatin1Char(';'));
        if (campos.size() != 15) {
            r.error = QStringLiteral("registro sin sus 15 campos: ") + lineas[i];
            return r;
        }
        r.registros << campos;
    }
    return r;
}

// An EDI file gives the contest's first and last day (TDate, yyyymmdd twice),
// the claimed QSO points in CQSOP (its records' points summed, duplicates
// out) and the claimed total in CToSc: the QSO points times the squares
// claimed in CWWLs.
TEST_F(ResultadosConcurso, EdiDaLasFechasDelConcursoYLosPuntosDeLosQso)
{
    estacionPropia();
    arranca();
    const char *const locators[] = {"IN70XX", "IN83FD", "JN01TJ", "IN70XW"};
    std::vector<QsoConcurso> qsos;
    int n = 0;
    for (const char *l : locators) {
        ++n;
        qsos.push_back({QStringLiteral("EA%1ABC").arg(n), QStringLiteral("144"), QStringLiteral("SSB"),
                        QStringLiteral("59"), QStringLiteral("59"), n, n, {}, {}, QStringLiteral("IN80DK"),
                        QLatin1String(l), referencia::km(QStringLiteral("IN80DK"), QLatin1String(l))});
    }
    // The editor's dates of the contest: 11-05-2024 to 12-05-2024.
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("VHF EDI"), {QStringLiteral("144")}, qsos, {}, [](contestdefs::FConcursos &e) {
            escribe(e.caja(contestdefs::pRecibeLocator), QStringLiteral("SI"));
            escribe(e.caja(contestdefs::pEnviaLocator), QStringLiteral("SI"));
            escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("IN80DK"));
            e.caja(contestdefs::pConcurso)->setFocus();
        });
    ASSERT_NE(log, nullptr);
    const LecturaEdi edi = leeEdi(lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-144.edi")));
    ASSERT_TRUE(edi.error.isEmpty()) << edi.error.toStdString();
    const auto &c = edi.cabecera;
    std::printf("TDate=%s CQSOs=%s CQSOP=%s CWWLs=%s CToSc=%s\n", qPrintable(c.value(QStringLiteral("TDate"))),
                qPrintable(c.value(QStringLiteral("CQSOs"))), qPrintable(c.value(QStringLiteral("CQSOP"))),
                qPrintable(c.value(QStringLiteral("CWWLs"))), qPrintable(c.value(QStringLiteral("CToSc"))));
    EXPECT_EQ(c.value(QStringLiteral("TDate")), QStringLiteral("20240511;20240512"));
    qint64 puntos = 0;
    for (const QStringList &r : edi.registros)
        if (r[14].isEmpty())
            puntos += std::llround(r[10].toDouble());
    const QStringList cuadros = c.value(QStringLiteral("CWWLs")).split(QLatin1Char(';'));
    ASSERT_EQ(cuadros.size(), 3);
    EXPECT_EQ(cuadros[0], QStringLiteral("3"));   // IN70, IN83 and JN01
    EXPECT_EQ(c.value(QStringLiteral("CQSOP")), QString::number(puntos));
    EXPECT_EQ(c.value(QStringLiteral("CToSc")), QString::number(puntos * cuadros[0].toLongLong()));
}

// Each band's EDI file names its band in PBand= as a REG1TEST reader
// expects it, for every band from 50 MHz up, found as the Cabrillo writer
// finds its designator; an HF band leaves it empty. The book's bands are
// those the operator defined.
TEST_F(ResultadosConcurso, EdiEtiquetaDeCadaBandaDesde50)
{
    estacionPropia();
    const std::pair<const char *, const char *> bandas[] = {
        {"28", ""},           {"50", "50 MHz"},    {"70", "70 MHz"},     {"144", "144 MHz"},  {"432", "432 MHz"},
        {"1296", "1.3 GHz"},  {"2320", "2.3 GHz"}, {"3400", "3.4 GHz"},  {"5760", "5.7 GHz"}, {"10368", "10 GHz"},
        {"24048", "24 GHz"},  {"47088", "47 GHz"}, {"76032", "76 GHz"},  {"241920", "248 GHz"}};
    {
        QStringList asignaciones;
        QVariantList valores;
        const QStringList columnas = {QStringLiteral("Banda1"),        QStringLiteral("Banda2"),
                                      QStringLiteral("Banda3"),        QStringLiteral("Banda4"),
                                      QStringLiteral("Banda5"),        QStringLiteral("Banda6"),
                                      QStringLiteral("Banda7"),        QStringLiteral("Banda8"),
                                      QStringLiteral("Banda9"),        QStringLiteral("BandaUsuario1"),
                                      QStringLiteral("BandaUsuario2"), QStringLiteral("BandaUsuario3"),
                                      QStringLiteral("BandaUsuario4"), QStringLiteral("BandaUsuario5")};
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            asignaciones << columnas[i] + QStringLiteral(" = ?");
            valores << QLatin1String(bandas[i].first);
        }
        libro().execute(QStringLiteral("UPDATE Banda SET ") + asignaciones.join(QStringLiteral(", ")), valores);
    }
    arranca();
    QStringList usadas;
    std::vector<QsoConcurso> qsos;
    int n = 0;
    for (const auto &[banda, etiqueta] : bandas) {
        usadas << QLatin1String(banda);
        ++n;
        qsos.push_back({QStringLiteral("EA%1ABC").arg(n % 10), QLatin1String(banda), QStringLiteral("SSB"),
                        QStringLiteral("59"), QStringLiteral("59"), n, n, {}, {}, QStringLiteral("IN80DK"),
                        QStringLiteral("IN70XX"), 100});
    }
    contestlog::FLogConcurso *log =
        abreConcurso(QStringLiteral("MICROONDAS EDI"), usadas, qsos, {}, [](contestdefs::FConcursos &e) {
            escribe(e.caja(contestdefs::pRecibeLocator), QStringLiteral("SI"));
            escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("IN80DK"));
            e.caja(contestdefs::pConcurso)->setFocus();
        });
    ASSERT_NE(log, nullptr);
    lista(*log, contestout::PanelesSalida::Edi, QStringLiteral("EA4ZZ-28.edi"));
    for (const auto &[banda, etiqueta] : bandas) {
        SCOPED_TRACE(banda);
        const LecturaEdi edi = leeEdi(leeDatos(QStringLiteral("EA4ZZ-%1.edi").arg(QLatin1String(banda))));
        ASSERT_TRUE(edi.error.isEmpty()) << edi.error.toStdString();
        ASSERT_TRUE(edi.cabecera.contains(QStringLiteral("PBand")));
        EXPECT_EQ(edi.cabecera.value(QStringLiteral("PBand")), QLatin1String(etiqueta));
        ASSERT_EQ(edi.registros.size(), 1);
    }
}

// ------------------------------------------------------------ label counts

// Rows and columns of a sheet as the layout tables define them, from the
// stored texts, in single precision: a label of no size fits none.
std::pair<long long, long long> cuentasDe(const QStringList &t)
{
    const auto v = [&](int i) { return QString(t.value(i)).replace(QLatin1Char(','), QLatin1Char('.')).toFloat(); };
    // AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior, MargenIzquierdo, MargenDerecho
    const long long filas = v(3) == 0 ? 0 : std::llrint(double((v(1) - (v(5) + v(4))) / v(3)));
    const long long columnas = v(2) == 0 ? 0 : std::llrint(double((v(0) - (v(6) + v(7))) / v(2)));
    return {filas, columnas};
}

// Every layout row of a kind, as stored, one line each.
std::string disenosGuardados(db::Database &libro, etiquetas::ClaseEtiqueta clase)
{
    QStringList lineas;
    for (const QVariantList &fila :
         libro.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(etiquetas::tablas(clase).tablaEtiquetas))) {
        QStringList valores;
        for (const QVariant &v : fila)
            valores << v.toString();
        lineas << valores.join(QLatin1Char('|'));
    }
    return lineas.join(QLatin1Char('\n')).toStdString();
}

// In each designer, opened from the label dialog: a size the field refuses
// is set to "0", the caption keeps the counts of the size refused (no count
// made from that zero: a refused store leaves them, and only the save-as of
// the address and several-QSO designers counts the boxes again before it
// stores), and Guardar or Guardar Como then refuses the layout with the
// same message and stores nothing; a size typed as 0 is refused the same way when stored. A
// refusal that leaves a printable layout (the side margins) is stored with
// the counts of the sizes stored, and the label dialog, back from the
// designer, shows the layout as stored now.
TEST_F(Resultados, DisenadoresNoGuardanEtiquetasSinMedida)
{
    estacionPropia();
    arranca();
    using etiquetas::CampoDimension;
    using etiquetas::ClaseEtiqueta;
    // The changes are never saved on the way out: the layouts stay as the test left them.
    ui::instalaRespondedor([](const ui::Aviso &a) {
        return a.texto.contains(QLatin1String("Grabar los cambios")) ? ui::Respuesta::No : a.defecto;
    });
    struct Caso {
        const char *nombre;
        ClaseEtiqueta clase;
        CampoDimension campo;
        const char *valor;
        const char *rechazoCampo;   // the field's own refusal, if any
        const char *rechazoGuardar; // the store's, if any
        const char *orden;          // Guardar or GuardarComo
    };
    const char *ancho = "Error en ANCHO de etiqueta", *alto = "Error en ALTO de etiqueta";
    const Caso casos[] = {
        {"ancho mayor que la hoja, Guardar", ClaseEtiqueta::Qsl, etiquetas::AnchoEtiqueta, "300", ancho, ancho,
         "Guardar"},
        {"ancho mayor que la hoja, Guardar Como", ClaseEtiqueta::Qsl, etiquetas::AnchoEtiqueta, "300", ancho, ancho,
         "GuardarComo"},
        {"alto mayor que la hoja", ClaseEtiqueta::Direcciones, etiquetas::AltoEtiqueta, "400", alto, alto,
         "GuardarComo"},
        {"alto cero tecleado", ClaseEtiqueta::Direcciones, etiquetas::AltoEtiqueta, "0", nullptr, alto, "Guardar"},
        {"ancho negativo", ClaseEtiqueta::VariosQso, etiquetas::AnchoEtiqueta, "-70", ancho, ancho, "GuardarComo"},
        {"ancho cero tecleado", ClaseEtiqueta::VariosQso, etiquetas::AnchoEtiqueta, "0", nullptr, ancho, "Guardar"},
        {"margenes laterales", ClaseEtiqueta::VariosQso, etiquetas::MargenIzquierdo, "200",
         "Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja", nullptr, "Guardar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget *w = abre("imetiqsl", c.clase == ClaseEtiqueta::Direcciones ? QStringLiteral("DIRECCIONES")
                                                                             : QStringLiteral("QSL"));
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton *>(QStringLiteral("Picture1"))->click();
        if (c.clase == ClaseEtiqueta::VariosQso)
            w->findChild<QRadioButton *>(QStringLiteral("VariosQsoEtiqueta"))->click();
        const QString activa = w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text();
        ASSERT_FALSE(activa.isEmpty());
        db::Database guardado = libro();
        const std::string antes = disenosGuardados(guardado, c.clase);

        bool visto = false;
        QStringList avisos;
        QString mostradas, esperadas, campo;
        auto *t = new QTimer(qApp);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, qApp, [&, t] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<etiquetas::DisenadorEtiquetas *>(top);
                if (!d || !d->isVisible())
                    continue;
                t->stop();
                t->deleteLater();
                visto = true;
                QApplication::setActiveWindow(d);
                (void)QTest::qWaitForWindowActive(d);
                ui::borraAvisos();
                QLineEdit *caja = d->dimension(c.campo);
                caja->setFocus();
                caja->selectAll();
                QTest::keyClicks(caja, QLatin1String(c.valor));
                // Straight from the field to the command with the mouse: leaving
                // the field checks the size first.
                QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(c.orden)), Qt::LeftButton);
                QCoreApplication::processEvents();
                if (QLatin1String(c.orden) == QLatin1String("GuardarComo")) {
                    auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("NombreGuardarComo"));
                    nombre->setText(QStringLiteral("Nueva ") + QLatin1String(c.nombre));
                    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("AceptarGuardarComo")),
                                      Qt::LeftButton);
                }
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                for (const ui::Aviso &a : ui::avisosMostrados())
                    avisos << a.texto;
                QStringList textos;
                for (int i = 0; i < etiquetas::kCamposDimension; ++i)
                    textos << d->dimension(CampoDimension(i))->text();
                campo = textos.value(int(c.campo));
                const bool cuentaAntesDeGuardarComo = c.clase != ClaseEtiqueta::Qsl &&
                                                      QLatin1String(c.orden) == QLatin1String("GuardarComo");
                if (c.rechazoGuardar && !cuentaAntesDeGuardarComo)
                    textos[int(c.campo)] = QLatin1String(c.valor);
                const auto [filas, columnas] = cuentasDe(textos);
                esperadas = QStringLiteral("%1 Filas x %2 Etiquetas").arg(filas).arg(columnas);
                mostradas = d->findChild<QLabel *>(QStringLiteral("Filas"))->text();
                d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
                return;
            }
        });
        t->start();
        w->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"))->click();
        ASSERT_TRUE(visto);
        QStringList esperados;
        for (const char *m : {c.rechazoCampo, c.rechazoGuardar})
            if (m)
                esperados << QString::fromUtf8(m);
        EXPECT_EQ(avisos.join(QStringLiteral(" | ")).toStdString(),
                  esperados.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(mostradas.toStdString(), esperadas.toStdString()) << "el rotulo de filas y columnas tras el rechazo";
        EXPECT_FALSE(mostradas.contains(QLatin1String("21000")));

        if (c.rechazoGuardar) {
            // Nothing stored: no new layout, the active one as it was.
            EXPECT_EQ(campo.toStdString(), "0");
            EXPECT_EQ(disenosGuardados(guardado, c.clase), antes);
            continue;
        }
        // What Guardar stored: the counts follow the stored sizes.
        const etiquetas::TablasClase &tc = etiquetas::tablas(c.clase);
        const std::vector<QVariantList> filas = guardado.rows(
            QStringLiteral("SELECT AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior, "
                           "MargenIzquierdo, MargenDerecho, Filas, Columnas FROM %1 WHERE Etiqueta = ?")
                .arg(tc.tablaEtiquetas),
            {activa});
        ASSERT_EQ(filas.size(), 1u);
        QStringList guardados;
        for (int i = 0; i < 8; ++i)
            guardados << filas[0][i].toString();
        EXPECT_EQ(guardados.value(int(c.campo)).toStdString(), "0");
        const auto [f, col] = cuentasDe(guardados);
        EXPECT_EQ(filas[0][8].toLongLong(), f);
        EXPECT_EQ(filas[0][9].toLongLong(), col);
        // The label dialog shows the layout stored now.
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("NumFilas"))->text(), QString::number(f));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("NumCol"))->text(), QString::number(col));
    }
}

// A size the field accepts is the size used. In each designer, a margin
// written with an exponent is refused on Enter with the number format
// message, and the box keeps what was typed; a plain number passes and the
// rows and columns are counted with it.
TEST_F(Resultados, DisenadoresRechazanLosNumerosConExponente)
{
    estacionPropia();
    arranca();
    using etiquetas::ClaseEtiqueta;
    ui::instalaRespondedor([](const ui::Aviso &a) {
        return a.texto.contains(QLatin1String("Grabar los cambios")) ? ui::Respuesta::No : a.defecto;
    });
    for (const ClaseEtiqueta clase : {ClaseEtiqueta::Qsl, ClaseEtiqueta::Direcciones, ClaseEtiqueta::VariosQso}) {
        SCOPED_TRACE(int(clase));
        QWidget *w = abre("imetiqsl", clase == ClaseEtiqueta::Direcciones ? QStringLiteral("DIRECCIONES")
                                                                           : QStringLiteral("QSL"));
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton *>(QStringLiteral("Picture1"))->click();
        if (clase == ClaseEtiqueta::VariosQso)
            w->findChild<QRadioButton *>(QStringLiteral("VariosQsoEtiqueta"))->click();
        auto *disenar = w->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"));
        const bool visto = compuesto::conModal<etiquetas::DisenadorEtiquetas>(
            w, [disenar] { disenar->click(); },
            [&](etiquetas::DisenadorEtiquetas *d) {
                activa(d);
                QLineEdit *margen = d->dimension(etiquetas::MargenSuperior);
                const auto *filas = d->findChild<QLabel *>(QStringLiteral("Filas"));
                for (const char *texto : {"2e1", "1e308", "2E1"}) {
                    SCOPED_TRACE(texto);
                    const QString antes = filas->text();
                    ui::borraAvisos();
                    margen->setFocus();
                    margen->selectAll();
                    QTest::keyClicks(margen, QLatin1String(texto));
                    QTest::keyClick(margen, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
                    EXPECT_EQ(ui::avisosMostrados()[0].texto.toStdString(), "Error en FORMATO NUMERICO");
                    EXPECT_EQ(margen->text().toStdString(), texto);
                    EXPECT_TRUE(margen->hasFocus());
                    EXPECT_EQ(filas->text(), antes);
                }
                ui::borraAvisos();
                margen->selectAll();
                QTest::keyClicks(margen, QStringLiteral("20"));
                QTest::keyClick(margen, Qt::Key_Return);
                QCoreApplication::processEvents();
                for (const ui::Aviso &a : ui::avisosMostrados())
                    EXPECT_NE(a.texto.toStdString(), "Error en FORMATO NUMERICO");
                EXPECT_EQ(margen->text().toStdString(), "20");
                QStringList textos;
                for (int i = 0; i < etiquetas::kCamposDimension; ++i)
                    textos << d->dimension(etiquetas::CampoDimension(i))->text();
                const auto [f, c] = cuentasDe(textos);
                EXPECT_EQ(filas->text(), QStringLiteral("%1 Filas x %2 Etiquetas").arg(f).arg(c));
                d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
            });
        ASSERT_TRUE(visto);
    }
}

// -------------------------------------------------------- the card layout

// The card layout the book comes with passes the card editor's own check, so
// the first MODIFICAR and ACEPTAR store it; a book made before this had the
// post-office box below the card, and the first start moves it where the
// template has it now; a place the operator chose stays where it is.
TEST_F(Resultados, TarjetaDeFabricaPasaLaComprobacionDelEditor)
{
    estacionPropia();
    struct Caso {
        const char *nombre, *antes;   // SQL over the log database, the book as it was
        double col, fila;             // where P. Box stands after the start
    };
    const Caso casos[] = {
        {"libro nuevo", "", 408, 3049},
        {"libro de antes, apartado bajo la tarjeta", "UPDATE QslUser SET Col = 384, Fila = 5305 WHERE Campo = 'P. Box'",
         408, 3049},
        {"apartado que el operador movio", "UPDATE QslUser SET Col = 500, Fila = 4000 WHERE Campo = 'P. Box'", 500,
         4000},
        {"tarjeta que el operador hizo mas alta",
         "UPDATE QslUser SET Col = 384, Fila = 5305 WHERE Campo = 'P. Box'; UPDATE Control SET AltoQsl = 5670", 384,
         5305},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            db::Database b = libro();
            for (const QString &sql : QString::fromLatin1(c.antes).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                b.execute(sql.trimmed());
        }
        // A start of the program: the main window's first activation runs the start-up steps.
        delete ventana.data();
        arranca();
        menu->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
        const std::vector<QVariantList> apartado =
            libro().rows(QStringLiteral("SELECT Col, Fila FROM QslUser WHERE Campo = 'P. Box'"));
        ASSERT_EQ(apartado.size(), 1u);
        EXPECT_DOUBLE_EQ(apartado[0][0].toDouble(), c.col);
        EXPECT_DOUBLE_EQ(apartado[0][1].toDouble(), c.fila);

        auto *editor = qobject_cast<qsl::FQslUser *>(abre("FQslUser"));
        ASSERT_NE(editor, nullptr);
        ui::borraAvisos();
        editor->boton(QStringLiteral("Modificar"))->click();
        editor->boton(QStringLiteral("Aceptar"))->click();
        EXPECT_EQ(ultimoAviso(), QString());
        EXPECT_TRUE(editor->boton(QStringLiteral("Modificar"))->isEnabled()) << "ACEPTAR ha guardado";
        menu.reset();
    }
}

// ------------------------------------------------------------- upper case

// What an input method composes (a dead key and a vowel, or a letter it
// offers) reaches a box as committed text, not as a key press.
void compone(QWidget *caja, const QString &texto)
{
    for (const QChar ch : texto) {
        if (ch.unicode() < 128) {
            QTest::keyClick(caja, ch.toLatin1());
            continue;
        }
        QInputMethodEvent e;
        e.setCommitString(QString(ch));
        QCoreApplication::sendEvent(caja, &e);
    }
}

// The boxes that upper-case typed text do it by each letter's own rules,
// whether the letter comes from a key or from the input method.
TEST_F(Resultados, MayusculasPorLasReglasDeCadaLetra)
{
    estacionPropia();
    arranca();
    struct Caso {
        const char *nombre;
        std::function<QLineEdit *()> caja;                 // opens the window, gives the box typed into
        const char *tecleado, *mostrado;
        std::function<QString()> guardado;                 // what was stored, when the case stores
        const char *esperado;
    };
    const std::vector<Caso> casos{
        {"libro: operador del QSO",
         [this]() -> QLineEdit * {
             auto *l = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
             if (!l)
                 return nullptr;
             alta(QStringLiteral("EA4ABC"));
             return enfoca(l->text1(5));
         },
         "José Peña", "JOSÉ PEÑA",
         [this] {
             tecla(Qt::Key_F12);
             return libro().scalar(QStringLiteral("SELECT Operador FROM LibroGuardia WHERE Indicativo = 'EA4ABC'"))
                 .toString();
         },
         "JOSÉ PEÑA"},
        {"guia de estaciones: operador de una ficha nueva",
         [this]() -> QLineEdit * {
             auto *e = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
             if (!e)
                 return nullptr;
             alta(QStringLiteral("EA7XYZ"));
             return enfoca(e->text2(stations::CampoOperador));
         },
         "Íñigo Güell", "ÍÑIGO GÜELL",
         [this] {
             tecla(Qt::Key_F12);
             return db::Database::open(sesion.rutas.estaciones())
                 .scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA7XYZ'"))
                 .toString();
         },
         "ÍÑIGO GÜELL"},
        {"estacion base: municipio",
         [this]() -> QLineEdit * {
             auto *b = qobject_cast<ownstation::FBase *>(abre("FBase"));
             return b ? enfoca(b->caja(ownstation::cMunicipio)) : nullptr;
         },
         "Peñíscola", "PEÑÍSCOLA", {}, ""},
        {"tarjeta de usuario: casilla IMPRIMIR",
         [this]() -> QLineEdit * {
             auto *q = qobject_cast<qsl::FQslUser *>(abre("FQslUser"));
             if (!q)
                 return nullptr;
             q->boton(QStringLiteral("Modificar"))->click();
             return enfoca(q->celda(0, qsl::FQslUser::Imprimir));
         },
         "sí", "SÍ", {}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QLineEdit *caja = c.caja();
        ASSERT_NE(caja, nullptr);
        compone(caja, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.mostrado));
        if (c.guardado) {
            EXPECT_EQ(c.guardado(), QString::fromUtf8(c.esperado)) << ultimoAviso().toStdString();
        }
        tecla(Qt::Key_Escape);
    }
}

// --------------------------------------------------- queries by example

// Equality in a query by example compares as the ordering does: without
// regard to accents, Ñ apart from N.
TEST_F(Resultados, ConsultaPorEjemploIgualSinAcentos)
{
    estacionPropia();
    {
        db::Database b = libro();
        b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, Banda, "
                                 "Modo) VALUES (1, ?, '10:00', 'TU2AB', 'COTE D''IVOIRE', '14', 'SSB')"),
                  {QDateTime(QDate(2024, 5, 10), QTime(0, 0))});
        b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, Banda, "
                                 "Modo) VALUES (2, ?, '10:05', 'EA4PE', 'PEÑA', '14', 'SSB')"),
                  {QDateTime(QDate(2024, 5, 10), QTime(0, 0))});
        db::Database e = db::Database::open(sesion.rutas.estaciones());
        e.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Pais) VALUES ('TU2AB', 'KONE', "
                                 "'COTE D''IVOIRE')"));
    }
    arranca();
    struct Caso {
        const char *nombre;
        std::function<int()> consulta;   // rows found
        int encontradas;
    };
    const auto libroG = [this](const QString &operador) {
        auto *l = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
        if (!l)
            return -1;
        tecla(Qt::Key_F2);
        l->text1(5)->setFocus();
        compone(l->text1(5), operador);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        return l->AreaFoco == QLatin1String("CONTACTOS") ? 1 : 0;
    };
    // The countries editor's query on the key and the name: the countries found.
    const auto paises = [this](const QString &clave, const QString &nombre) {
        auto *p = qobject_cast<geo::FPaises *>(abre("FPaises"));
        if (!p)
            return -1;
        p->boton(geo::Panel::Paises, geo::FPaises::Consulta)->click();
        p->caja(geo::Panel::Paises, 0)->setText(clave);
        p->caja(geo::Panel::Paises, 1)->setText(nombre);
        tecla(Qt::Key_F12);
        return p->info(geo::Panel::Paises)->text().section(QLatin1Char(' '), 0, 0).toInt();
    };
    const std::vector<Caso> casos{
        {"libro: Côte d'Ivoire encuentra COTE D'IVOIRE", [&] { return libroG(QString::fromUtf8("Côte d'Ivoire")); }, 1},
        {"libro: Pena no encuentra PEÑA", [&] { return libroG(QStringLiteral("Pena")); }, 0},
        {"libro: Peña encuentra PEÑA", [&] { return libroG(QString::fromUtf8("Peña")); }, 1},
        {"guia: pais Côte d'Ivoire",
         [this] {
             auto *e = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
             if (!e)
                 return -1;
             tecla(Qt::Key_F2);
             e->text2(stations::CampoPais)->setText(QString::fromUtf8("Côte d'Ivoire"));
             ui::borraAvisos();
             tecla(Qt::Key_F12);
             return e->text2(stations::CampoIndicativo)->text() == QLatin1String("TU2AB") ? 1 : 0;
         },
         1},
        {"paises: nombre Côte d'Ivoire", [&] { return paises(QString(), QString::fromUtf8("Côte d'Ivoire")); }, 1},
        {"paises: <> Côte d'Ivoire no da TU",
         [&] { return paises(QStringLiteral("TU*"), QString::fromUtf8("<>Côte d'Ivoire")); }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.consulta(), c.encontradas) << ultimoAviso().toStdString();
        if (QApplication::focusWidget())
            tecla(Qt::Key_Escape);
    }
}

} // namespace
