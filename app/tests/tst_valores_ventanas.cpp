// Values that must not pass from one window or one line to another, values
// worked out only for display that must not be stored, and windows that show
// what is stored: driven through the windows as the program composes them on
// a data folder made from the templates, several windows in one session, the
// stored rows read back.

#include "app/tests/IslaNueva.h"
#include "app/tests/ProgramaCompuesto.h"

#include "callsigns/tests/RumboReferencia.h"

#include "cluster/ColaLineas.h"
#include "cluster/ListaClusterConcurso.h"
#include "cluster/PanelCluster.h"
#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "geo/DatosMapa.h"
#include "geo/FAltaPais.h"
#include "geo/MapasRegistro.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "nets/SesionRuedas.h"
#include "qso/Brujula.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/VentanaRegistro.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "shell/EstacionBase.h"
#include "shell/FKz40Rxx.h"
#include "shell/Sesion.h"
#include "stations/FEstaciones.h"
#include "stations/TextosFicha.h"
#include "stations/tests/ServicioWebPrueba.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

const QDateTime kAhoraUtc(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);

class ValoresVentanas : public compuesto::ProgramaTecleado {
protected:
    ValoresVentanas()
        : ProgramaTecleado(kAhoraUtc, [this](app::Componentes &c) { c.lanzador = &lanzador; })
    {
        respondePorDefecto();
    }
    ~ValoresVentanas() override
    {
        std::vector<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu.get() && !w->parentWidget())
                abiertas.emplace_back(w);
        for (const QPointer<QWidget> &w : abiertas)
            delete w.data();
    }
    void arranca()
    {
        creaMenu();
        shell::CargaEstacionBase(sesion);
    }
    // A window opened from the menu; it stays open beside the others.
    QWidget *abre(const char *modulo, const QString &parametro = {})
    {
        QWidget *w = abreModulo(QString::fromLatin1(modulo), parametro);
        if (w)
            alFrente(w);
        return w;
    }
    static void alFrente(QWidget *w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        activa(w);
    }
    // A station card as the stations guide holds it.
    void ficha(const QString &indicativo, const QString &postal, const QString &provincia,
               const QString &locator = {}, const QString &municipio = {})
    {
        estaciones().execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, "
                                            "Codigo_Postal, Pais, Provincia) VALUES (?, 'PEPE', ?, ?, ?, ?, ?)"),
                             {indicativo, locator.isEmpty() ? QVariant() : QVariant(locator),
                              municipio.isEmpty() ? QVariant() : QVariant(municipio), postal,
                              indicativo.startsWith(QLatin1String("EA")) ? QStringLiteral("SPAIN") : QString(),
                              provincia.isEmpty() ? QVariant() : QVariant(provincia)});
    }
    // The guide's card of `indicativo` on show in the stations window (F2, F12).
    void muestraFicha(stations::FEstaciones *guia, const QString &indicativo)
    {
        alFrente(guia);
        tecla(Qt::Key_F2);
        guia->text2(stations::CampoIndicativo)->setText(indicativo);
        tecla(Qt::Key_F12);
    }
    QVariantList filaFicha(const QString &indicativo)
    {
        const auto f = estaciones().rows(QStringLiteral("SELECT QraLocator, Poblacion, CodigoMunicipio, Codigo_Postal "
                                                        "FROM Estaciones WHERE Indicativo = ?"),
                                         {indicativo});
        return f.empty() ? QVariantList() : f.front();
    }
    static QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
    QVariantList qso(const QString &indicativo, const QString &columnas)
    {
        const auto f = libro().rows(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE Indicativo = ? "
                                                   "ORDER BY NumeroQso DESC LIMIT 1")
                                        .arg(columnas),
                                    {indicativo});
        return f.empty() ? QVariantList() : f.front();
    }
    QString ultimoAviso() const
    {
        return ui::avisosMostrados().empty() ? QString() : ui::avisosMostrados().back().texto;
    }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    db::Database concursos() { return db::Database::open(sesion.rutas.RutaConcursos); }
    db::Database estaciones() { return db::Database::open(sesion.rutas.estaciones()); }

    // ---- contests

    // A contest typed into the contest editor and stored, with `prepara` run
    // on the editor before F12; its log then opened from the editor.
    contestlog::FLogConcurso *abreConcurso(const QString &nombre,
                                           const std::function<void(contestdefs::FConcursos &)> &prepara = {})
    {
        auto *editor = qobject_cast<contestdefs::FConcursos *>(editorConcursos());
        if (!editor)
            return nullptr;
        tecla(Qt::Key_F1);
        const std::pair<int, QString> cajas[] = {{1, nombre},
                                                 {2, QStringLiteral("2024")},
                                                 {3, QStringLiteral("ssb")},
                                                 {5, QStringLiteral("110524")},
                                                 {6, QStringLiteral("0000")},
                                                 {7, QStringLiteral("120524")},
                                                 {8, QStringLiteral("2359")}};
        for (const auto &[i, t] : cajas)
            escribe(editor->caja(i), t);
        for (int i = 0; i < 14; ++i)
            if (editor->checkBanda(i)->isChecked() != (editor->checkBanda(i)->text() == QLatin1String("14")))
                editor->checkBanda(i)->click();
        if (prepara)
            prepara(*editor);
        tecla(Qt::Key_F12);
        const QSet<QWidget *> antes = logsAbiertos();
        editor->AmpliaClick();
        for (QWidget *w : logsAbiertos())
            if (!antes.contains(w)) {
                auto *l = qobject_cast<contestlog::FLogConcurso *>(w);
                alFrente(l);
                return l;
            }
        return nullptr;
    }
    // Multipliers on, and the CQ zones among them or not.
    static void multiplicaZonas(contestdefs::FConcursos &e, bool zonas)
    {
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
        escribe(e.caja(contestdefs::pUsaMultiplicadores), QStringLiteral("SI"));
        e.caja(contestdefs::pConcurso)->setFocus();
        if (zonas != e.opcion(contestdefs::Opcion::CadaCq)->isChecked())
            e.opcion(contestdefs::Opcion::CadaCq)->click();
    }
    QWidget *editorConcursos()
    {
        if (!editor_)
            editor_ = abre("FConcursos");
        else
            alFrente(editor_);
        return editor_;
    }
    static QSet<QWidget *> logsAbiertos()
    {
        QSet<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<contestlog::FLogConcurso *>(w); l && l->isVisible())
                r.insert(l);
        return r;
    }
    // The callsign typed on the contest log's current line, then Enter.
    static void indicativoConcurso(contestlog::FLogConcurso &l, const QString &indicativo)
    {
        alFrente(&l);
        if (!l.LineaNuevaAbierta) {
            l.celdaActual(QStringLiteral("FechaQso"))->setFocus();
            tecla(Qt::Key_Down);
        }
        escribe(l.celdaActual(QStringLiteral("Indicativo")), indicativo);
        tecla(Qt::Key_Return);
    }

    // A new QSO for the callsign in the log book (F1), then Enter.
    static void indicativoLibro(qso::VentanaRegistro &, const QString &indicativo)
    {
        tecla(Qt::Key_F1);
        teclea(indicativo);
        tecla(Qt::Key_Return);
    }
    // The callsign typed on the nets window's line (its date cell first
    // when it is not adding a QSO), then Enter.
    static void indicativoRedes(qso::VentanaRegistro &v, const QString &indicativo)
    {
        auto &r = static_cast<nets::FQsos &>(v);
        if (r.ModoOperacion != QLatin1String("ALTA"))
            r.celdaActual(QStringLiteral("FechaQso"))->setFocus();
        r.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        teclea(indicativo);
        tecla(Qt::Key_Return);
    }

    QPointer<QWidget> editor_;
};

// ------------------------------------------------- a callsign typed again

// A callsign is looked up once per line of each window: typed again on a new
// line (after Esc, after Up), in a second contest window or after the log
// book looked it up, the line gets its own zone, country and multiplier and
// the store keeps them.
TEST_F(ValoresVentanas, IndicativoRepetidoSeConsultaEnCadaLineaYVentana)
{
    estacionPropia();
    arranca();
    const auto conZonas = [](contestdefs::FConcursos &e) { multiplicaZonas(e, true); };
    struct Caso {
        const char *nombre;
        // What the operator does before the last VE3AB and Enter; gives the window that stores.
        std::function<contestlog::FLogConcurso *(int n)> antes;
    };
    const std::vector<Caso> casos{
        {"otra vez tras Esc y Abajo",
         [&](int n) {
             auto *l = abreConcurso(QStringLiteral("ZONAS %1").arg(n), conZonas);
             if (l) {
                 indicativoConcurso(*l, QStringLiteral("VE3AB"));
                 tecla(Qt::Key_Escape);
             }
             return l;
         }},
        {"otra vez tras un QSO guardado y Arriba",
         [&](int n) {
             auto *l = abreConcurso(QStringLiteral("ZONAS %1").arg(n), conZonas);
             if (l) {
                 indicativoConcurso(*l, QStringLiteral("DL1ABC"));
                 tecla(Qt::Key_F12);
                 indicativoConcurso(*l, QStringLiteral("VE3AB"));
                 tecla(Qt::Key_Escape);
                 l->celdaActual(QStringLiteral("FechaQso"))->setFocus();
                 tecla(Qt::Key_Up);
             }
             return l;
         }},
        {"en una segunda ventana de concurso",
         [&](int n) {
             auto *primera = abreConcurso(QStringLiteral("ZONAS %1").arg(n), conZonas);
             if (primera)
                 indicativoConcurso(*primera, QStringLiteral("VE3AB"));
             return abreConcurso(QStringLiteral("ZONAS %1 B").arg(n), conZonas);
         }},
        {"tras el libro de guardia",
         [&](int n) -> contestlog::FLogConcurso * {
             auto *l = abreConcurso(QStringLiteral("ZONAS %1").arg(n), conZonas);
             auto *g = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
             if (!g)
                 return nullptr;
             tecla(Qt::Key_F1);
             teclea(QStringLiteral("VE3AB"));
             tecla(Qt::Key_Return);
             tecla(Qt::Key_Escape);
             return l;
         }},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        contestlog::FLogConcurso *l = c.antes(++n);
        ASSERT_NE(l, nullptr);
        indicativoConcurso(*l, QStringLiteral("VE3AB"));
        EXPECT_EQ(l->celdaActual(QStringLiteral("ZonaRecibida"))->text(), QStringLiteral("04"));
        EXPECT_EQ(l->prefijo()->text(), QStringLiteral("VE"));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        const QVariantList f = qso(QStringLiteral("VE3AB"), QStringLiteral("Dxcc, Waz, Continente, Multiplicador, "
                                                                          "RsRecibido, Concurso"));
        ASSERT_FALSE(f.isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(texto(f[5]), l->ajustes().nombre());
        EXPECT_EQ(texto(f[0]), QStringLiteral("VE"));
        EXPECT_EQ(texto(f[1]).toInt(), 4) << texto(f[1]).toStdString();
        EXPECT_EQ(texto(f[2]), QStringLiteral("NA"));
        EXPECT_EQ(f[3].toInt(), 1);
        EXPECT_EQ(texto(f[4]), QStringLiteral("5904"));
    }
}

// In a provinces contest the letters and locator of a new line come from the
// card of the callsign typed, also when it is typed again after Esc on a line
// whose panel showed another station.
TEST_F(ValoresVentanas, ProvinciaDeLaFichaPropiaAlRepetirElIndicativo)
{
    estacionPropia();
    ficha(QStringLiteral("EA4XYZ"), QStringLiteral("28001-MADRID"), QStringLiteral("MADRID"), QStringLiteral("IN80DK"));
    ficha(QStringLiteral("EA1AAA"), QStringLiteral("24001-LEON"), QStringLiteral("LEON"), QStringLiteral("IN82QO"));
    arranca();
    auto *l = abreConcurso(QStringLiteral("NACIONAL DE FONIA"), [](contestdefs::FConcursos &e) {
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
        escribe(e.caja(contestdefs::pRecibeLetras), QStringLiteral("SI"));
    });
    ASSERT_NE(l, nullptr);
    indicativoConcurso(*l, QStringLiteral("EA4XYZ"));
    EXPECT_EQ(l->celdaActual(QStringLiteral("LiteralRecibido"))->text(), QStringLiteral("M"));
    tecla(Qt::Key_F12);
    struct Caso {
        const char *nombre;
        std::function<void()> antes;
    };
    const std::vector<Caso> casos{
        {"primera vez", [] {}},
        {"otra vez tras Esc", [&] { tecla(Qt::Key_Escape); }},
        {"otra vez tras Esc y Arriba",
         [&] {
             tecla(Qt::Key_Escape);
             l->celdaActual(QStringLiteral("FechaQso"))->setFocus();
             tecla(Qt::Key_Up);
         }},
    };
    bool primera = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!primera)
            c.antes();
        primera = false;
        indicativoConcurso(*l, QStringLiteral("EA1AAA"));
        EXPECT_EQ(l->celdaActual(QStringLiteral("LiteralRecibido"))->text(), QStringLiteral("LE"));
        EXPECT_EQ(l->text2(stations::CampoProvincia)->text(), QStringLiteral("LEON"));
        EXPECT_EQ(l->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN82QO"));
    }
    tecla(Qt::Key_F12);
    const QVariantList f = qso(QStringLiteral("EA1AAA"), QStringLiteral("LiteralRecibido, Provincia"));
    ASSERT_FALSE(f.isEmpty()) << ultimoAviso().toStdString();
    EXPECT_EQ(texto(f[0]), QStringLiteral("LE"));
}

// ------------------------------------------- values worked out for display

// A card without a locator shows the one of its own town; that locator
// belongs to that card alone, and no store keeps it (nor the municipality
// and code found with it) unless the operator types it.
TEST_F(ValoresVentanas, LocatorDerivadoSoloDeLaFichaQueLoDaYNoSeGuarda)
{
    estacionPropia();
    ficha(QStringLiteral("EA5AAA"), QStringLiteral("46001-VALENCIA"), QStringLiteral("VALENCIA"));
    ficha(QStringLiteral("JA1XYZ"), QString(), QString());
    arranca();
    // The Spanish card on show in the stations window.
    auto *guia = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(guia, nullptr);
    const auto muestraEnGuia = [&](const QString &indicativo) { muestraFicha(guia, indicativo); };
    muestraEnGuia(QStringLiteral("EA5AAA"));
    ASSERT_EQ(guia->text2(stations::CampoQraLocator)->text(), QStringLiteral("IM99TL"));
    const QVariantList fichaAntes = filaFicha(QStringLiteral("EA5AAA"));

    struct Caso {
        const char *nombre;
        std::function<QWidget *()> registra;   // the window that stores the QSO, its callsign entered
        const char *indicativo, *locatorMostrado;
    };
    const auto redes = [&](const char *indicativo) -> QWidget * {
        auto *r = qobject_cast<nets::FQsos *>(abre("FQsos"));
        if (!r)
            return nullptr;
        r->celdaActual(QStringLiteral("Indicativo"))->setFocus();
        teclea(QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        return r;
    };
    const auto libroG = [&](const char *indicativo) -> QWidget * {
        auto *g = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
        if (!g)
            return nullptr;
        tecla(Qt::Key_F1);
        teclea(QLatin1String(indicativo));
        tecla(Qt::Key_Return);
        return g;
    };
    const std::vector<Caso> casos{
        {"redes: VK3AAC sin ficha", [&] { return redes("VK3AAC"); }, "VK3AAC", ""},
        {"libro: JA1XYZ con ficha sin locator", [&] { return libroG("JA1XYZ"); }, "JA1XYZ", ""},
        {"redes: la ficha española muestra el de su poblacion", [&] { return redes("EA5AAA"); }, "EA5AAA",
         "IM99TL"},
        {"libro: la ficha española muestra el de su poblacion", [&] { return libroG("EA5AAA"); }, "EA5AAA",
         "IM99TL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        muestraEnGuia(QStringLiteral("EA5AAA"));
        const QVariantList fichaAntesQso = filaFicha(QLatin1String(c.indicativo));
        auto *v = qobject_cast<qso::VentanaRegistro *>(c.registra());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->text2(stations::CampoQraLocator)->text(), QLatin1String(c.locatorMostrado));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        const QVariantList q = qso(QLatin1String(c.indicativo), QStringLiteral("QraLocatorRecibido, KmDistancia"));
        ASSERT_FALSE(q.isEmpty()) << ultimoAviso().toStdString();
        if (!*c.locatorMostrado) {
            EXPECT_EQ(texto(q[0]), QString());
        }
        // The card keeps what it held: nothing worked out for display is stored in it.
        const QVariantList despues = filaFicha(QLatin1String(c.indicativo));
        if (!fichaAntesQso.isEmpty()) {
            ASSERT_FALSE(despues.isEmpty());
            for (int i : {0, 1, 2})
                EXPECT_EQ(texto(despues[i]), texto(fichaAntesQso[i])) << i;
        } else if (!despues.isEmpty()) {
            EXPECT_EQ(texto(despues[0]), QString());
        }
        delete v;
    }

    // The stations window: modify, accept with no edit: the card as it was.
    muestraEnGuia(QStringLiteral("EA5AAA"));
    EXPECT_EQ(guia->text2(stations::CampoQraLocator)->text(), QStringLiteral("IM99TL"));
    tecla(Qt::Key_F3);
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    const QVariantList fichaDespues = filaFicha(QStringLiteral("EA5AAA"));
    ASSERT_EQ(fichaDespues.size(), fichaAntes.size());
    for (int i = 0; i < fichaAntes.size(); ++i)
        EXPECT_EQ(texto(fichaDespues[i]), texto(fichaAntes[i])) << i << " " << ultimoAviso().toStdString();
    // A locator the operator types is stored.
    tecla(Qt::Key_F3);
    escribe(guia->text2(stations::CampoQraLocator), QStringLiteral("IM99TM"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(texto(filaFicha(QStringLiteral("EA5AAA")).value(0)), QStringLiteral("IM99TM"));
}

// The town looked up on one line (a Madrid town) is no part of another
// line's, another window's or another card's: in each logging window and in
// the stations window, a line abandoned after ALCOBENDAS found its locator,
// then a Canary station with the same town, whose look-up finds none, and a
// German one with a locator typed; in one session, window after window.
TEST_F(ValoresVentanas, LocatorDelPuebloSoloDeLaLineaQueLoBusca)
{
    estacionPropia();
    arranca();
    struct Ventana {
        const char *nombre;
        std::function<QWidget *()> abre;
        // A new line or card with `indicativo`; the boxes of its place and its locator.
        std::function<void(QWidget *, const QString &indicativo)> nueva;
        int provincia, pueblo, locator;   // Text1 boxes, or the station card's Text2
        bool estaciones = false;
    };
    QPointer<contestlog::FLogConcurso> concurso;
    const std::vector<Ventana> ventanas{
        {"libro", [&] { return abre("FLibroG"); },
         [](QWidget *w, const QString &i) { indicativoLibro(*qobject_cast<qso::VentanaRegistro *>(w), i); }, 6, 34, 19},
        // The nets and contest windows enter the place on the station card.
        {"redes", [&] { return abre("FQsos"); },
         [](QWidget *w, const QString &i) {
             auto *r = qobject_cast<nets::FQsos *>(w);
             if (r->ModoOperacion != QLatin1String("ALTA"))
                 r->celdaActual(QStringLiteral("FechaQso"))->setFocus();
             escribe(r->celdaActual(QStringLiteral("Indicativo")), i);
             tecla(Qt::Key_Return);
         },
         stations::CampoProvincia, stations::CampoCodigoPostal, stations::CampoQraLocator, true},
        {"concurso", [&]() -> QWidget * { return concurso = abreConcurso(QStringLiteral("PUEBLOS")); },
         [](QWidget *w, const QString &i) { indicativoConcurso(*qobject_cast<contestlog::FLogConcurso *>(w), i); },
         stations::CampoProvincia, stations::CampoCodigoPostal, stations::CampoQraLocator, true},
        {"estaciones", [&] { return abre("FEstaciones"); },
         [](QWidget *w, const QString &i) {
             alFrente(w);
             tecla(Qt::Key_F1);
             escribe(qobject_cast<qso::VentanaEstacion *>(w)->text2(stations::CampoIndicativo), i);
             tecla(Qt::Key_Return);   // the card's country
         },
         stations::CampoProvincia, stations::CampoCodigoPostal, stations::CampoQraLocator, true},
    };
    // The place typed on the current line and left; the locator box then.
    const auto lugar = [](QWidget *w, const Ventana &v, const QString &provincia, const QString &pueblo,
                          const QString &locator = {}) {
        const auto caja = [&](int i) -> QLineEdit * {
            return v.estaciones ? static_cast<QLineEdit *>(qobject_cast<qso::VentanaEstacion *>(w)->text2(i))
                                : static_cast<QLineEdit *>(qobject_cast<qso::VentanaRegistro *>(w)->text1(i));
        };
        if (!locator.isEmpty())
            escribe(caja(v.locator), locator);
        escribe(caja(v.provincia), provincia);
        escribe(caja(v.pueblo), pueblo);
        caja(v.provincia)->setFocus();   // the town is left
        return caja(v.locator)->text();
    };
    QString madrid;
    for (const Ventana &v : ventanas) {
        SCOPED_TRACE(v.nombre);
        QWidget *w = v.abre();
        ASSERT_NE(w, nullptr);
        // What another window looked up reaches no line of this one.
        v.nueva(w, QStringLiteral("EA8ABC"));
        EXPECT_EQ(lugar(w, v, QStringLiteral("LAS PALMAS"), QStringLiteral("ALCOBENDAS")), QString());
        tecla(Qt::Key_Escape);
        v.nueva(w, QStringLiteral("EA1ZZZ"));
        const QString hallado = lugar(w, v, QStringLiteral("MADRID"), QStringLiteral("ALCOBENDAS"));
        EXPECT_EQ(hallado.size(), 6) << "ALCOBENDAS (MADRID) da su locator";
        if (madrid.isEmpty())
            madrid = hallado;
        EXPECT_EQ(hallado, madrid);
        tecla(Qt::Key_Escape);
        // Nor what an earlier line of this window did, abandoned.
        v.nueva(w, QStringLiteral("EA8ABC"));
        EXPECT_EQ(lugar(w, v, QStringLiteral("LAS PALMAS"), QStringLiteral("ALCOBENDAS")), QString());
        tecla(Qt::Key_Escape);
        // A locator typed stays when the look-up finds none.
        v.nueva(w, QStringLiteral("DL1ABC"));
        EXPECT_EQ(lugar(w, v, QString(), QStringLiteral("BERLIN"), QStringLiteral("JO62QM")), QStringLiteral("JO62QM"));
        tecla(Qt::Key_Escape);
        delete w;
    }
}

// The stations window's card: leaving its municipality box gives the
// municipality's DME code and keeps the card's own locator, in the box and
// as stored; leaving its town box then gives the town's locator.
TEST_F(ValoresVentanas, EstacionesElMunicipioNoCambiaElLocatorDeLaFicha)
{
    estacionPropia();
    ficha(QStringLiteral("EA4ZZZ"), QStringLiteral("28100"), QStringLiteral("MADRID"), QStringLiteral("IN80AA"));
    arranca();
    auto *guia = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(guia, nullptr);
    muestraFicha(guia, QStringLiteral("EA4ZZZ"));
    ASSERT_EQ(guia->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN80AA"));
    tecla(Qt::Key_F3);
    ASSERT_EQ(guia->ModoOperacion, QStringLiteral("MODIFICAR"));
    escribe(guia->text2(stations::CampoPoblacion), QStringLiteral("ALCOBENDAS"));
    guia->text2(stations::CampoProvincia)->setFocus();   // the municipality is left
    const QString codigo = guia->text2(stations::CampoCodigoMunicipio)->text();
    EXPECT_EQ(codigo.size(), 5) << "ALCOBENDAS (MADRID) da su código DME";
    EXPECT_EQ(guia->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN80AA"));
    tecla(Qt::Key_F12);
    const QVariantList fila = filaFicha(QStringLiteral("EA4ZZZ"));
    ASSERT_EQ(fila.size(), 3 + 1);
    EXPECT_EQ(texto(fila[0]), QStringLiteral("IN80AA"));
    EXPECT_EQ(texto(fila[1]), QStringLiteral("ALCOBENDAS"));
    EXPECT_EQ(texto(fila[2]), codigo);
    // The town left gives the town's locator.
    tecla(Qt::Key_F3);
    escribe(guia->text2(stations::CampoCodigoPostal), QStringLiteral("ALCOBENDAS"));
    guia->text2(stations::CampoProvincia)->setFocus();
    EXPECT_EQ(guia->text2(stations::CampoQraLocator)->text().size(), 6);
    EXPECT_NE(guia->text2(stations::CampoQraLocator)->text(), QStringLiteral("IN80AA"));
    tecla(Qt::Key_Escape);
}

// A QSO modified with F3 whose call box is passed with the call unchanged
// keeps the operator, province and locator it was logged with, in each
// logging window, for a station without card and for one whose card holds
// another operator; the station without card gets its card from the QSO.
TEST_F(ValoresVentanas, ModificarSinCambiarElIndicativoConservaLaFila)
{
    estacionPropia();
    const QString concurso = QStringLiteral("MODIFICA");
    qint64 numero = 0;
    // The QSO as logged: operator JUAN, province LEON, locator IN82QO.
    const auto anota = [&](const QString &indicativo, const QString &enConcurso) {
        libro().execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                       "Modo, RsEnviado, RsRecibido, Operador, Provincia, QraLocatorRecibido, Dxcc, "
                                       "IndicativoPropio, QsoVia, Base, Concurso, Edicion) VALUES (?, ?, '12:00', ?, "
                                       "'14', 'SSB', '59', '59', 'JUAN', 'LEON', 'IN82QO', 'EA', 'EA4ZZ', 'N', "
                                       "'FIJA', ?, ?)"),
                        {++numero, QDateTime(QDate(2024, 5, 11), QTime()), indicativo,
                         enConcurso.isEmpty() ? QVariant() : QVariant(enConcurso),
                         enConcurso.isEmpty() ? QVariant() : QVariant(QStringLiteral("2024"))});
        libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {numero});
    };
    const char *const indicativos[] = {"EA1ZZZ", "EA1YYY"};   // without card, with PEPE's card
    ficha(QStringLiteral("EA1YYY"), QString(), QString());
    for (const char *c : indicativos)
        anota(QLatin1String(c), {});
    arranca();
    // Down through the record boxes from the first, past the call box.
    const auto bajaPorElIndicativo = [](qso::VentanaRegistro &v) {
        for (int k = 0; k < 10; ++k) {
            const bool enIndicativo = QApplication::focusWidget() == v.text1(4);
            tecla(Qt::Key_Down);
            if (enIndicativo && QApplication::focusWidget() != v.text1(4))
                return true;
        }
        return false;
    };
    struct Ventana {
        const char *nombre;
        // F3 on the QSO of the call; the window in "MODIFICAR".
        std::function<qso::VentanaRegistro *(const QString &)> modifica;
        std::function<bool(qso::VentanaRegistro &)> pasaIndicativo;
    };
    const std::vector<Ventana> ventanas{
        {"libro de guardia",
         [&](const QString &indicativo) -> qso::VentanaRegistro * {
             auto *g = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
             if (!g)
                 return nullptr;
             tecla(Qt::Key_F2);
             g->ponCaja(4, indicativo);
             tecla(Qt::Key_F12);
             tecla(Qt::Key_F3);
             return g->ModoOperacion == QLatin1String("MODIFICAR") ? g : nullptr;
         },
         bajaPorElIndicativo},
        {"redes",
         [&](const QString &indicativo) -> qso::VentanaRegistro * {
             // The net's line of the QSO, as the session holds it.
             const int n = libro().scalar(QStringLiteral("SELECT NumeroQso FROM LibroGuardia WHERE Indicativo = ? "
                                                         "AND Concurso IS NULL"),
                                          {indicativo}).toInt();
             sesion.LibroSesion = sesion.rutas.RutaLibro;
             nets::SesionRuedas(sesion).vacia();
             nets::SesionRuedas(sesion).guarda(
                 1, {QString::number(n), QStringLiteral("11-05-2024"), QStringLiteral("12:00"), indicativo,
                     QStringLiteral("EA4ZZ"), QStringLiteral("JUAN"), QStringLiteral("LEON"), QStringLiteral("IN82QO"),
                     QStringLiteral("59"), QStringLiteral("59"), QString(), QStringLiteral("14"),
                     QStringLiteral("SSB")});
             auto *r = qobject_cast<nets::FQsos *>(abre("FQsos"));
             if (!r)
                 return nullptr;
             tecla(Qt::Key_Up);   // from the new line back onto the QSO's
             tecla(Qt::Key_F3);
             return r->ModoOperacion == QLatin1String("MODIFICAR") ? r : nullptr;
         },
         bajaPorElIndicativo},
        {"concurso",
         [&](const QString &indicativo) -> qso::VentanaRegistro * {
             auto *l = abreConcurso(concurso + QLatin1Char(' ') + indicativo, [&](contestdefs::FConcursos &e) {
                 multiplicaZonas(e, false);
                 for (int caja : {contestdefs::pEnviaNumeral, contestdefs::pEnviaPuntos, contestdefs::pRecibePuntos})
                     escribe(e.caja(caja), QStringLiteral("NO"));
                 e.caja(contestdefs::pConcurso)->setFocus();
                 anota(indicativo, concurso + QLatin1Char(' ') + indicativo);
             });
             if (!l)
                 return nullptr;
             tecla(Qt::Key_Escape);   // off the new line, onto the QSO's
             tecla(Qt::Key_F3);
             return l->ModoOperacionConcurso == QLatin1String("MODIFICAR") ? l : nullptr;
         },
         [](qso::VentanaRegistro &v) {
             auto &l = static_cast<contestlog::FLogConcurso &>(v);
             l.celdaActual(QStringLiteral("Indicativo"))->setFocus();
             tecla(Qt::Key_Return);
             return QApplication::focusWidget() != l.celdaActual(QStringLiteral("Indicativo"));
         }},
    };
    for (const Ventana &w : ventanas) {
        for (const char *c : indicativos) {
            const QString indicativo = QLatin1String(c);
            SCOPED_TRACE(std::string(w.nombre) + " " + c);
            qso::VentanaRegistro *v = w.modifica(indicativo);
            ASSERT_NE(v, nullptr);
            ASSERT_EQ(v->text1(4)->text(), indicativo);
            ASSERT_TRUE(w.pasaIndicativo(*v));
            EXPECT_EQ(v->text1(5)->text(), QStringLiteral("JUAN"));
            EXPECT_EQ(v->text1(6)->text(), QStringLiteral("LEON"));
            ui::borraAvisos();
            tecla(Qt::Key_F12);
            EXPECT_EQ(ultimoAviso().toStdString(), "");
            const auto q = libro().rows(QStringLiteral("SELECT Operador, Provincia, QraLocatorRecibido FROM "
                                                       "LibroGuardia WHERE Indicativo = ? ORDER BY NumeroQso DESC"),
                                        {indicativo});
            ASSERT_FALSE(q.empty());
            EXPECT_EQ(texto(q[0][0]), QStringLiteral("JUAN"));
            EXPECT_EQ(texto(q[0][1]), QStringLiteral("LEON"));
            EXPECT_EQ(texto(q[0][2]), QStringLiteral("IN82QO"));
            const auto f = estaciones().rows(
                QStringLiteral("SELECT Operador, Provincia FROM Estaciones WHERE Indicativo = ?"), {indicativo});
            ASSERT_EQ(f.size(), 1u);
            const bool conFicha = indicativo == QLatin1String("EA1YYY");
            EXPECT_EQ(texto(f[0][0]), conFicha ? QStringLiteral("PEPE") : QStringLiteral("JUAN"));
            EXPECT_EQ(texto(f[0][1]), conFicha ? QString() : QStringLiteral("LEON"));
            // The next window's case starts from a card-less station again.
            if (!conFicha)
                estaciones().execute(QStringLiteral("DELETE FROM Estaciones WHERE Indicativo = ?"), {indicativo});
            delete v;
        }
    }
}

// The log book and the nets window store the distance between the sent and
// received locators, 0 when either is empty, and the Km box shows it as it
// will be stored. A QSO refused with a locator and then given another call,
// whose look-up empties the locator, shows and stores no distance; with both
// locators it stores theirs; modified (F3) with a call without a card, it
// shows and stores 0 again, in both windows.
TEST_F(ValoresVentanas, LibroYRedesGuardanLaDistanciaEntreSusLocators)
{
    estacionPropia();   // IN80DK, the sent locator of a new QSO
    arranca();
    const struct {
        const char *modulo;
        std::function<void(qso::VentanaRegistro &, const QString &)> nuevo;   // a new QSO for the call, Enter
        std::function<void(qso::VentanaRegistro &, const QString &)> modifica;   // F3 on the QSO just stored
    } ventanas[] = {
        {"FLibroG", indicativoLibro,
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             tecla(Qt::Key_F2);
             static_cast<logbook::FLibroG &>(v).ponCaja(4, indicativo);
             tecla(Qt::Key_F12);
             tecla(Qt::Key_F3);
         }},
        {"FQsos", indicativoRedes,
         [](qso::VentanaRegistro &v, const QString &) {
             static_cast<nets::FQsos &>(v).celdaActual(QStringLiteral("FechaQso"))->setFocus();
             tecla(Qt::Key_Up);   // from the new line back onto the QSO's
             tecla(Qt::Key_F3);
         }},
    };
    const double kmLocators = referencia::km(QStringLiteral("IN80DK"), QStringLiteral("JN11AA"));
    int n = 0;
    for (const auto &w : ventanas) {
        SCOPED_TRACE(w.modulo);
        auto *v = qobject_cast<qso::VentanaRegistro *>(abre(w.modulo));
        ASSERT_NE(v, nullptr);
        const QString sinLocator = QStringLiteral("F6AA%1").arg(QChar(QLatin1Char('A' + n)));
        const QString conLocator = QStringLiteral("F6BB%1").arg(QChar(QLatin1Char('A' + n++)));

        w.nuevo(*v, QStringLiteral("F6ABCDEFGHIJK"));
        ASSERT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
        ASSERT_EQ(v->text1(22)->text(), QStringLiteral("IN80DK"));
        escribe(v->text1(19), QStringLiteral("JN11AA"));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_EQ(ultimoAviso(), QStringLiteral("El Indicativo no puede tener mas de 10 caracteres"));
        EXPECT_EQ(v->text1(32)->text().toDouble(), kmLocators);
        // Another call: its look-up finds no locator.
        escribe(v->text1(4), sinLocator);
        tecla(Qt::Key_Return);
        ASSERT_EQ(v->text1(19)->text(), QString());
        EXPECT_EQ(v->text1(32)->text().toDouble(), 0.0);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        const QVariantList sin = qso(sinLocator, QStringLiteral("QraLocatorRecibido, KmDistancia"));
        ASSERT_FALSE(sin.isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(texto(sin[0]), QString());
        EXPECT_EQ(sin[1].toDouble(), 0.0) << "Km " << v->text1(32)->text().toStdString();

        w.nuevo(*v, conLocator);
        ASSERT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));
        escribe(v->text1(19), QStringLiteral("JN11AA"));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        const QVariantList con = qso(conLocator, QStringLiteral("QraLocatorRecibido, KmDistancia"));
        ASSERT_FALSE(con.isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(texto(con[0]), QStringLiteral("JN11AA"));
        EXPECT_EQ(con[1].toDouble(), kmLocators);
        {
            // F3 on that QSO, its call changed to one without a card.
            SCOPED_TRACE("F3");
            w.modifica(*v, conLocator);
            ASSERT_EQ(v->ModoOperacion, QStringLiteral("MODIFICAR"));
            ASSERT_EQ(v->text1(4)->text(), conLocator);
            EXPECT_EQ(v->text1(32)->text().toDouble(), kmLocators);
            const QString otro = QStringLiteral("F6CC%1").arg(QChar(QLatin1Char('A' + n)));
            escribe(v->text1(4), otro);
            tecla(Qt::Key_Return);
            ASSERT_EQ(v->text1(19)->text(), QString());
            EXPECT_EQ(v->text1(32)->text().toDouble(), 0.0);
            ui::borraAvisos();
            tecla(Qt::Key_F12);
            const QVariantList modificado = qso(otro, QStringLiteral("KmDistancia"));
            ASSERT_FALSE(modificado.isEmpty()) << ultimoAviso().toStdString();
            EXPECT_EQ(modificado[0].toDouble(), 0.0);
            EXPECT_EQ(v->text1(32)->text().toDouble(), 0.0);
        }
        delete v;
    }
}

// A web look-up answered with garbage and control characters: the card in
// the stations window takes the printable part only, and so does the store.
TEST_F(ValoresVentanas, ConsultaWebNoLlevaCaracteresDeControlALaFicha)
{
    estacionPropia();
    ficha(QStringLiteral("W1XYZ"), QString(), QString());
    pruebasweb::ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(QByteArray("\x01\x02<html>\x1b[2J basura Name<<<<>>>\x00\xff<Grid<", 39));
        s->disconnectFromHost();
    });
    libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servicio.direccion()});
    arranca();
    auto *guia = qobject_cast<stations::FEstaciones *>(abre("FEstaciones"));
    ASSERT_NE(guia, nullptr);
    muestraFicha(guia, QStringLiteral("W1XYZ"));
    ASSERT_EQ(guia->text2(stations::CampoOperador)->text(), QStringLiteral("PEPE"));
    tecla(Qt::Key_F3);
    ASSERT_EQ(guia->ModoOperacion, QStringLiteral("MODIFICAR"));
    guia->fichaWeb()->click();
    ASSERT_EQ(guia->ModoOperacion, QStringLiteral("FichaWeb1"));
    ASSERT_TRUE(QTest::qWaitFor([guia] { return guia->ModoOperacion == QLatin1String("MODIFICAR"); }, 5000));
    EXPECT_EQ(guia->text2(stations::CampoOperador)->text(), QStringLiteral(">>Ÿ"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(estaciones().scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'W1XYZ'")).toString(),
              QStringLiteral(">>Ÿ"));
}

// ------------------------------------------------ what a contest QSO stores

// The contest QSO stores the distance the window shows and the zone joined
// to the received RST, however the store was reached.
TEST_F(ValoresVentanas, ConcursoGuardaLaDistanciaYLaZonaQueMuestra)
{
    estacionPropia();
    arranca();
    struct Caso {
        const char *nombre;
        bool zonas;
        const char *indicativo;
        std::function<void(contestlog::FLogConcurso &)> guarda;   // the store, as the operator reaches it
        const char *rsRecibido;
    };
    const std::vector<Caso> casos{
        {"sin locators: la distancia del panel", false, "DL1ABC", [](contestlog::FLogConcurso &) { tecla(Qt::Key_F12); },
         "59"},
        {"zona tecleada y F12 sin salir de la caja", true, "JA1XYZ",
         [](contestlog::FLogConcurso &l) {
             escribe(l.celdaActual(QStringLiteral("ZonaRecibida")), QStringLiteral("25"));
             tecla(Qt::Key_F12);
         },
         "5925"},
        {"zona tecleada y el boton Aceptar, la caja sin perder el foco", true, "W1AW",
         [](contestlog::FLogConcurso &l) {
             escribe(l.celdaActual(QStringLiteral("ZonaRecibida")), QStringLiteral("5"));
             l.boton(contestlog::FLogConcurso::Aceptar)->click();
         },
         "5905"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto *l = abreConcurso(QStringLiteral("GUARDA %1").arg(++n),
                               [&](contestdefs::FConcursos &e) { multiplicaZonas(e, c.zonas); });
        ASSERT_NE(l, nullptr);
        indicativoConcurso(*l, QLatin1String(c.indicativo));
        const QString km = l->controles().kmDistancia->text();
        EXPECT_GT(km.toInt(), 0);
        ui::borraAvisos();
        c.guarda(*l);
        const QVariantList f = qso(QLatin1String(c.indicativo), QStringLiteral("KmDistancia, RsRecibido"));
        ASSERT_FALSE(f.isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(qRound(f[0].toDouble()), km.toInt());
        EXPECT_EQ(texto(f[1]), QLatin1String(c.rsRecibido));
    }
}

// A contest measures its QSOs from the line's near end, here the contest's
// locator and not the own station's: a new QSO shows and stores the distance
// that its line shows again when browsed, that F3 stores and F9 keeps,
// towards the station card's locator, its province or its country; a line
// modified with another call shows and stores that call's distance.
TEST_F(ValoresVentanas, ConcursoMideCadaQsoDesdeElLocatorDeSuLinea)
{
    estacionPropia();   // IN80DK
    ficha(QStringLiteral("EA5AAA"), QStringLiteral("46001-VALENCIA"), QStringLiteral("VALENCIA"),
          QStringLiteral("JN11AA"));
    ficha(QStringLiteral("EA7BBB"), QStringLiteral("41001-SEVILLA"), QStringLiteral("SEVILLA"));
    arranca();
    auto *l = abreConcurso(QStringLiteral("DESDE JN00AA"), [](contestdefs::FConcursos &e) {
        multiplicaZonas(e, false);
        escribe(e.caja(contestdefs::pLocatorConcurso), QStringLiteral("JN00AA"));
        e.caja(contestdefs::pConcurso)->setFocus();
    });
    ASSERT_NE(l, nullptr);
    const char *const indicativos[] = {"EA5AAA", "EA7BBB", "DL1ABC"};   // card locator, province, country
    const auto guardado = [&](const char *c) { return qso(QLatin1String(c), QStringLiteral("KmDistancia")).value(0).toString(); };
    std::map<std::string, QString> alEntrar;
    for (const char *c : indicativos) {
        SCOPED_TRACE(c);
        indicativoConcurso(*l, QLatin1String(c));
        alEntrar[c] = l->controles().kmDistancia->text();
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_EQ(ultimoAviso(), QString()) << ultimoAviso().toStdString();
        EXPECT_EQ(guardado(c), alEntrar[c]);
    }
    EXPECT_LE(std::fabs(alEntrar["EA5AAA"].toDouble() - referencia::km(QStringLiteral("JN00AA"), QStringLiteral("JN11AA"))),
              1.0);
    // Each stored line, browsed, then modified with F3 as it is.
    tecla(Qt::Key_Escape);   // off the new line
    for (int k = 0; k < 3; ++k) {
        const QString c = l->celdaActual(QStringLiteral("Indicativo"))->text();
        SCOPED_TRACE(c.toStdString());
        ASSERT_EQ(alEntrar.count(c.toStdString()), 1u);
        EXPECT_EQ(l->controles().kmDistancia->text(), alEntrar[c.toStdString()]) << "al recorrer";
        tecla(Qt::Key_F3);
        ASSERT_EQ(l->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
        tecla(Qt::Key_F12);
        EXPECT_EQ(guardado(c.toUtf8().constData()), alEntrar[c.toStdString()]) << "tras F3";
        l->celdaActual(QStringLiteral("FechaQso"))->setFocus();
        tecla(Qt::Key_Up);
    }
    tecla(Qt::Key_F9);
    for (const char *c : indicativos)
        EXPECT_EQ(guardado(c), alEntrar[c]) << c << " tras F9";

    // F3 on the card's line, its call changed to one without a card: the line
    // shows, and stores, the new call's distance (its country's, as DL1ABC's).
    l->celdaActual(QStringLiteral("FechaQso"))->setFocus();
    for (int k = 0; k < 3 && l->celdaActual(QStringLiteral("Indicativo"))->text() != QLatin1String("EA5AAA"); ++k)
        tecla(Qt::Key_Up);
    ASSERT_EQ(l->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("EA5AAA"));
    tecla(Qt::Key_F3);
    ASSERT_EQ(l->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    escribe(l->celdaActual(QStringLiteral("Indicativo")), QStringLiteral("DL2XYZ"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(l->controles().kmDistancia->text(), alEntrar["DL1ABC"]) << "con el nuevo indicativo";
    ui::borraAvisos();
    tecla(Qt::Key_F12);
    ASSERT_EQ(ultimoAviso(), QString()) << ultimoAviso().toStdString();
    EXPECT_EQ(guardado("DL2XYZ"), alEntrar["DL1ABC"]);
    EXPECT_EQ(l->controles().kmDistancia->text(), alEntrar["DL1ABC"]) << "tras guardar";
}

// ------------------------------------------- countries without coordinates

// Countries of the countries file without a place (no coordinates, or a
// latitude alone) are measured in no window: the log book, the nets window
// and a contest show no distance, bearing or compass heading to them and
// store no distance to them (0, as a QSO without locators stores), the maps
// are given no place for them and the own-station window shows none. A
// country at latitude 0, longitude 0 is measured in every one.
TEST_F(ValoresVentanas, PaisSinCoordenadasNoSeMideEnNingunaVentana)
{
    estacionPropia();   // IN80DK
    arranca();
    {
        db::Database p = db::Database::open(sesion.rutas.RutaPaises);
        const std::tuple<const char *, QVariant, QVariant> filas[] = {
            {"Q2", QVariant(), QVariant()}, {"Q4", QStringLiteral("12,5"), QVariant()},
            {"Q7", QStringLiteral("0"), QStringLiteral("0")}};
        for (const auto &[codigo, latitud, longitud] : filas)
            p.execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente, Waz, Itu, Latitud, Longitud) "
                                     "VALUES (?, 'ISLA', 'OC', '31', '61', ?, ?)"),
                      {QLatin1String(codigo), latitud, longitud});
    }
    const struct Caso {
        const char *indicativo;
        bool medido;
    } casos[] = {{"Q2AA", false}, {"Q4AA", false}, {"Q7AA", true}};
    const struct {
        const char *nombre;
        std::function<qso::VentanaRegistro *()> abre;
        std::function<void(qso::VentanaRegistro &, const QString &)> nuevo;   // a new QSO for the call, Enter
        bool guardaLaMostrada;   // stores the distance shown when a locator is missing
    } ventanas[] = {
        {"FLibroG", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FLibroG")); },
         indicativoLibro,
         false},
        {"FQsos", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FQsos")); },
         indicativoRedes,
         false},
        {"FLogConcurso",
         [this] {
             return abreConcurso(QStringLiteral("SIN COORDENADAS"),
                                 [](contestdefs::FConcursos &e) { multiplicaZonas(e, false); });
         },
         [](qso::VentanaRegistro &v, const QString &indicativo) {
             indicativoConcurso(static_cast<contestlog::FLogConcurso &>(v), indicativo);
         },
         true},
    };
    for (const auto &w : ventanas) {
        auto *v = w.abre();
        ASSERT_NE(v, nullptr) << w.nombre;
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(w.nombre) + " " + c.indicativo);
            const QString indicativo = QLatin1String(c.indicativo);
            w.nuevo(*v, indicativo);
            const qso::ControlesRegistro &p = v->controles();
            ASSERT_EQ(v->prefijo()->text(), indicativo.left(2));
            const QString km = p.kmDistancia->text();
            const geo::EntradasMapa mapa = geo::PreparaDatosMapa(geo::VentanaMapaDe(*v), QString());
            if (c.medido) {
                EXPECT_EQ(p.distanciaPais->text(), QStringLiteral("4512"));
                EXPECT_EQ(p.rumboPais->text(), QStringLiteral("174"));
                EXPECT_EQ(km, QStringLiteral("4512"));
                EXPECT_EQ(p.rumbo->text(), QStringLiteral("174"));
                EXPECT_EQ(p.brujula->value(), 264);
                EXPECT_EQ(mapa.MapaLatitudPais, 0.0f);
                EXPECT_EQ(mapa.MapaLongitudPais, 0.0f);
            } else {
                for (const ui::CampoTexto *t : {p.distanciaPais, p.rumboPais, p.kmDistancia, p.rumbo})
                    EXPECT_EQ(t->text(), QString()) << t->objectName().toStdString();
                EXPECT_EQ(p.brujula->value(), 90);
                EXPECT_EQ(mapa.MapaLatitudPais, 700000.0f);
                EXPECT_EQ(mapa.MapaLongitudPais, 700000.0f);
            }
            ui::borraAvisos();
            tecla(Qt::Key_F12);
            const QVariantList f = qso(indicativo, QStringLiteral("KmDistancia"));
            ASSERT_FALSE(f.isEmpty()) << ultimoAviso().toStdString();
            EXPECT_EQ(f[0].toDouble(), c.medido && w.guardaLaMostrada ? 4512.0 : 0.0);
            libro().execute(QStringLiteral("DELETE FROM LibroGuardia WHERE Indicativo = ?"), {indicativo});
        }
        delete v;
    }

    // The own-station window measures its country from the own locator.
    auto *base = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(base, nullptr);
    const auto panel = [base](const char *nombre) {
        auto *e = base->findChild<QLineEdit *>(QLatin1String(nombre));
        return e ? e->text() : QStringLiteral("(sin caja)");
    };
    tecla(Qt::Key_F1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("FBase ") + c.indicativo);
        escribe(base->caja(ownstation::cIndicativo), QLatin1String(c.indicativo));
        escribe(base->caja(ownstation::cQraLocator), QStringLiteral("IN80DK"));
        base->caja(ownstation::cOperador)->setFocus();
        ASSERT_EQ(panel("Prefijo"), QLatin1String(c.indicativo).left(2));
        EXPECT_EQ(panel("DistanciaPais").isEmpty(), !c.medido) << panel("DistanciaPais").toStdString();
        EXPECT_EQ(panel("RumboPais").isEmpty(), !c.medido) << panel("RumboPais").toStdString();
    }
}

// A country whose bearing from the own station is exactly 314.5 degrees
// (AJ93RA to 33,99 N 65,7 E): every window that shows the country's bearing
// shows 314, the half going to the even degree, as its distance panel and
// compass do; none shows 315.
TEST_F(ValoresVentanas, RumboDelPaisAMedioGradoVaAlParEnCadaVentana)
{
    estacionPropia();
    libro().execute(QStringLiteral("UPDATE EstacionBase SET QraLocator = 'AJ93RA'"));
    db::Database::open(sesion.rutas.RutaPaises)
        .execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente, Waz, Itu, Latitud, Longitud) "
                                "VALUES ('Q2', 'MEDIO GRADO', 'AS', '21', '40', '33,99', '65,7')"));
    arranca();
    const QString indicativo = QStringLiteral("Q2AA");
    const auto panel = [](QWidget *w, const char *nombre) {
        auto *e = w->findChild<QLineEdit *>(QLatin1String(nombre));
        return (e ? e->text() : QStringLiteral("(sin caja)")).toStdString();
    };
    const struct {
        const char *nombre;
        std::function<QWidget *()> abre;
        std::function<void(QWidget &)> nuevo;   // the call typed as the operator types it
        bool conPanelDistancia;
    } ventanas[] = {
        {"FLibroG", [this] { return abre("FLibroG"); },
         [&](QWidget &w) { indicativoLibro(static_cast<qso::VentanaRegistro &>(w), indicativo); }, true},
        {"FQsos", [this] { return abre("FQsos"); },
         [&](QWidget &w) { indicativoRedes(static_cast<qso::VentanaRegistro &>(w), indicativo); }, true},
        {"FLogConcurso", [this]() -> QWidget * { return abreConcurso(QStringLiteral("MEDIO GRADO")); },
         [&](QWidget &w) { indicativoConcurso(static_cast<contestlog::FLogConcurso &>(w), indicativo); }, true},
        {"FEstaciones", [this] { return abre("FEstaciones"); },
         [&](QWidget &w) {
             auto &guia = static_cast<stations::FEstaciones &>(w);
             tecla(Qt::Key_F1);
             guia.text2(stations::CampoIndicativo)->setFocus();
             teclea(indicativo);
             tecla(Qt::Key_Return);
         },
         true},
        {"FBase", [this] { return abre("FBase"); },
         [&](QWidget &w) {
             auto &base = static_cast<ownstation::FBase &>(w);
             tecla(Qt::Key_F1);
             escribe(base.caja(ownstation::cIndicativo), indicativo);
             escribe(base.caja(ownstation::cQraLocator), QStringLiteral("AJ93RA"));
             base.caja(ownstation::cOperador)->setFocus();
         },
         false},
    };
    for (const auto &v : ventanas) {
        SCOPED_TRACE(v.nombre);
        QWidget *w = v.abre();
        ASSERT_NE(w, nullptr);
        v.nuevo(*w);
        ASSERT_EQ(panel(w, "Prefijo"), "Q2");
        EXPECT_EQ(panel(w, "DistanciaPais"), "13650");
        EXPECT_EQ(panel(w, "RumboPais"), "314");
        if (v.conPanelDistancia) {
            EXPECT_EQ(panel(w, "Rumbo"), "314");
            auto *brujula = w->findChild<qso::Brujula *>();
            ASSERT_NE(brujula, nullptr);
            EXPECT_EQ(brujula->value(), 44);
        }
        tecla(Qt::Key_Escape);
        delete w;
    }
}

// ------------------------------------------------------ the country marks

// A QSO stored before its country had a row keeps no country code: the row
// came in its own commit (F12 opened FAltaPais), or later, the operator
// having declined it then. Another QSO of the country on the same band and
// mode group is deleted (F4) or moved to another band (F3): the country is
// still worked there, as the statistics rebuild would say.
TEST_F(ValoresVentanas, MarcaDelPaisSigueMientrasLaSostengaUnQsoSinCodigo)
{
    estacionPropia();
    arranca();
    ui::instalaRespondedor([](const ui::Aviso &a) {
        return a.titulo == QLatin1String("VERIFICAR BORRADO DE QSO") ? ui::Respuesta::Si : a.defecto;
    });
    auto *w = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(w, nullptr);
    const auto marca = [this](const QString &dxcc, const char *campo) {
        const auto f = db::Database::open(sesion.rutas.RutaPaises)
                           .rows(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(QLatin1String(campo)), {dxcc});
        return f.size() == 1 ? texto(f[0][0]).toStdString() : std::string("(sin fila)");
    };
    // A new QSO on 14 SSB; `alta` answers FAltaPais when it opens (registers
    // the country `dxcc` or declines it). Gives whether FAltaPais opened.
    const auto nuevo = [&](const QString &indicativo, const QString &dxcc, bool alta) {
        tecla(Qt::Key_Escape);
        indicativoLibro(*w, indicativo);
        escribe(w->text1(9), QStringLiteral("14"));
        escribe(w->text1(10), QStringLiteral("SSB"));
        const bool abierta = compuesto::conModal<geo::FAltaPais>(w, [] { tecla(Qt::Key_F12); }, [&](geo::FAltaPais *d) {
            if (!alta) {
                d->botonCancelar()->click();
                return;
            }
            pantalla::registraIsla(d, dxcc);
        });
        alFrente(w);   // the keyboard back on the book once the dialog has gone
        return abierta;
    };
    const auto numero = [this](const QString &indicativo) {
        return qso(indicativo, QStringLiteral("NumeroQso")).value(0).toString();
    };
    const struct {
        const char *nombre;
        const char *dxcc;
        bool altaEnElPrimero;   // the first QSO's commit registers the country
        bool borra;             // the other QSO is deleted, else moved to 7 MHz
    } casos[] = {
        {"dado de alta en su QSO, el otro borrado", "Q3", true, true},
        {"dado de alta en su QSO, el otro a 7 MHz", "Q4", true, false},
        {"rechazado y dado de alta despues, el otro borrado", "Q5", false, true},
        {"rechazado y dado de alta despues, el otro a 7 MHz", "Q6", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString dxcc = QLatin1String(c.dxcc);
        const QString primero = dxcc + QStringLiteral("AAA"), otro = dxcc + QStringLiteral("AAB");
        ASSERT_TRUE(nuevo(primero, dxcc, c.altaEnElPrimero));
        ASSERT_FALSE(numero(primero).isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(nuevo(otro, dxcc, true), !c.altaEnElPrimero);
        ASSERT_FALSE(numero(otro).isEmpty()) << ultimoAviso().toStdString();
        ASSERT_EQ(marca(dxcc, "Banda5Fonia"), "T");

        tecla(Qt::Key_Escape);
        tecla(Qt::Key_F2);
        escribe(w->text1(0), numero(otro));
        tecla(Qt::Key_F12);
        if (c.borra) {
            tecla(Qt::Key_F4);
            tecla(Qt::Key_F12);
            ASSERT_TRUE(numero(otro).isEmpty());
        } else {
            tecla(Qt::Key_F3);
            escribe(w->text1(9), QStringLiteral("7"));
            tecla(Qt::Key_F12);
            ASSERT_EQ(qso(otro, QStringLiteral("Banda")).value(0).toString(), QStringLiteral("7"));
            EXPECT_EQ(marca(dxcc, "Banda3Fonia"), "T");
        }
        EXPECT_EQ(marca(dxcc, "Banda5Fonia"), "T");
    }
}

// -------------------------------------------------------- the own station

// The own-station window: a locator the operator typed stands when the
// municipality is looked up; the rule fills only an empty or ruled one; the
// country panel measures from the station being recorded, or shows nothing.
TEST_F(ValoresVentanas, EstacionPropiaGuardaElLocatorTecleado)
{
    arranca();   // a fresh data folder: no own station yet
    struct Caso {
        const char *nombre, *locatorTecleado, *municipio, *locatorFinal;
        bool distancia;   // the panel shows a distance
    };
    const Caso casos[] = {
        {"locator tecleado y municipio", "IN80DK", "MADRID", "IN80DK", true},
        {"sin locator: el del municipio", "", "GETAFE", "IN80DH", true},
        {"sin locator ni municipio: el panel no mide", "", "", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto *w = qobject_cast<ownstation::FBase *>(abre("FBase"));
        ASSERT_NE(w, nullptr);
        tecla(Qt::Key_F1);
        escribe(w->caja(ownstation::cIndicativo), QStringLiteral("EA4ZZ"));
        if (*c.locatorTecleado)
            escribe(w->caja(ownstation::cQraLocator), QLatin1String(c.locatorTecleado));
        escribe(w->caja(ownstation::cMunicipio), QLatin1String(c.municipio));
        w->caja(ownstation::cCodigoMunicipio)->setFocus();
        EXPECT_EQ(w->caja(ownstation::cQraLocator)->text(), QLatin1String(c.locatorFinal));
        // The panel follows the locator the look-up left.
        auto *km = w->findChild<QLineEdit *>(QStringLiteral("DistanciaPais"));
        ASSERT_NE(km, nullptr);
        if (c.distancia) {
            EXPECT_FALSE(km->text().isEmpty());
            EXPECT_LT(km->text().toInt(), 500) << "Madrid al centro de España";
        } else {
            EXPECT_EQ(km->text(), QString());
        }
        delete w;
    }
}

// The own-station window: the panel's distance and bearing are those of the
// locator in box 2, and go with it whatever empties or spoils it.
TEST_F(ValoresVentanas, EstacionPropiaDistanciaSoloConSuLocator)
{
    arranca();   // a fresh data folder: no own station to show back
    auto *w = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(w, nullptr);
    auto *km = w->findChild<QLineEdit *>(QStringLiteral("DistanciaPais"));
    auto *rumbo = w->findChild<QLineEdit *>(QStringLiteral("RumboPais"));
    ASSERT_TRUE(km && rumbo);
    ui::CampoTexto *indicativo = w->caja(ownstation::cIndicativo);
    ui::CampoTexto *locator = w->caja(ownstation::cQraLocator);
    struct Caso {
        const char *nombre;
        std::function<void()> quita;
    };
    const Caso casos[] = {
        {"locator borrado",
         [&] {
             locator->setFocus();
             locator->selectAll();
             QTest::keyClick(locator, Qt::Key_Delete);
         }},
        {"locator a medias", [&] { escribe(locator, QStringLiteral("IN8")); }},
        {"Cancelar", [&] { tecla(Qt::Key_Escape); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (w->modoLibro().isEmpty())
            tecla(Qt::Key_F1);
        escribe(indicativo, QStringLiteral("EA4AAA"));
        escribe(locator, QStringLiteral("IN80DG"));
        w->caja(ownstation::cOperador)->setFocus();
        ASSERT_EQ(km->text(), QStringLiteral("58"));
        ASSERT_EQ(rumbo->text(), QStringLiteral("226"));
        // Another locator: the distance of that one.
        escribe(locator, QStringLiteral("IM76"));
        EXPECT_NE(km->text(), QStringLiteral("58"));
        EXPECT_FALSE(km->text().isEmpty());
        escribe(locator, QStringLiteral("IN80DG"));
        // Another call without a card: the locator typed stays, and its distance.
        escribe(indicativo, QStringLiteral("EA4BBB"));
        w->caja(ownstation::cOperador)->setFocus();
        EXPECT_EQ(locator->text(), QStringLiteral("IN80DG"));
        EXPECT_EQ(km->text(), QStringLiteral("58"));
        c.quita();
        EXPECT_EQ(km->text(), QString()) << locator->text().toStdString();
        EXPECT_EQ(rumbo->text(), QString());
    }
}

// Nuevo Libro G. in the own-station window: the country of a call typed is
// shown in the panel and its boxes; the call cleared (the operator then
// clicks Operador), no country, zones or continent are left anywhere in the
// window.
TEST_F(ValoresVentanas, EstacionPropiaSinIndicativoNoMuestraPais)
{
    arranca();
    auto *w = qobject_cast<ownstation::FBase *>(abre("FBase"));
    ASSERT_NE(w, nullptr);
    tecla(Qt::Key_F1);
    ASSERT_FALSE(w->modoLibro().isEmpty());
    const auto panel = [w](const char *nombre) {
        auto *e = w->findChild<QLineEdit *>(QLatin1String(nombre));
        return e ? e->text() : QStringLiteral("(sin caja)");
    };
    const char *const enPanel[] = {"Prefijo", "Area", "Pais", "Continente", "Waz", "Itu", "Latitud", "Longitud"};
    const ownstation::CampoEstacion cajasPais[] = {ownstation::cPais, ownstation::cContinente, ownstation::cWaz,
                                                   ownstation::cItu, ownstation::cDxcc};
    escribe(w->caja(ownstation::cIndicativo), QStringLiteral("EA4YY"));
    escribe(w->caja(ownstation::cOperador), QStringLiteral("ANA"));
    escribe(w->caja(ownstation::cQraLocator), QStringLiteral("IN80DK"));
    w->caja(ownstation::cOperador)->setFocus();
    ASSERT_EQ(panel("Prefijo"), QStringLiteral("EA"));
    EXPECT_EQ(panel("Continente"), QStringLiteral("EU"));
    EXPECT_EQ(panel("Waz"), QStringLiteral("14"));
    EXPECT_EQ(panel("Itu"), QStringLiteral("37"));
    EXPECT_EQ(w->caja(ownstation::cDxcc)->text(), QStringLiteral("EA"));

    ui::CampoTexto *indicativo = w->caja(ownstation::cIndicativo);
    indicativo->setFocus();
    indicativo->selectAll();
    QTest::keyClick(indicativo, Qt::Key_Delete);
    QTest::mouseClick(w->caja(ownstation::cOperador), Qt::LeftButton);
    ASSERT_TRUE(w->caja(ownstation::cOperador)->hasFocus());
    EXPECT_EQ(indicativo->text(), QString());
    for (const char *nombre : enPanel)
        EXPECT_EQ(panel(nombre), QString()) << nombre;
    for (ownstation::CampoEstacion caja : cajasPais)
        EXPECT_EQ(w->caja(caja)->text(), QString()) << "caja " << int(caja);
}

// ----------------------------------------------------------- the nets window

// A QSO taken from a spot, once stored, takes the nets window back to its
// cluster panel; one cancelled leaves it there too.
TEST_F(ValoresVentanas, RedesVuelveAlClusterTrasGuardarElQsoDelSpot)
{
    estacionPropia();
    arranca();
    auto *r = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(r, nullptr);
    r->controles().clusterOn->click();
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("CLUSTER"));
    cluster::PanelCluster &p = r->cluster();
    for (const char *linea : {"DX de EA3XX:     14010.0  K1ABC        cq", "DX de EA3XX:      7010.0  F5XY         cq"}) {
        p.cola().recibe(QLatin1String(linea));
        p.cola().tick();
    }
    struct Caso {
        const char *nombre;
        int fila;
        const char *indicativo;
        bool guarda;
    };
    const Caso casos[] = {
        {"guardado", 0, "K1ABC", true},
        {"otro guardado", 1, "F5XY", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QListWidget *lista = r->listaCluster();
        QListWidgetItem *item = lista->item(c.fila);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
        r->boton(nets::FQsos::Aceptar)->click();
        ASSERT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
        ASSERT_EQ(r->text1(4)->text(), QLatin1String(c.indicativo));
        ui::borraAvisos();
        r->boton(nets::FQsos::Aceptar)->click();
        EXPECT_FALSE(qso(QLatin1String(c.indicativo), QStringLiteral("NumeroQso")).isEmpty()) << ultimoAviso().toStdString();
        EXPECT_EQ(r->ModoOperacion, QStringLiteral("CLUSTER"));
        EXPECT_TRUE(r->controles().panelCluster->isVisible());
    }
}

// The cluster turned on with no client in the program folder: the log book,
// nets and contest windows say so in the same words, as an information, and
// list the lines the link brings all the same.
TEST_F(ValoresVentanas, ClusterSinClienteLoDiceYSigueListando)
{
    estacionPropia();
    arranca();
    const QString linea = QStringLiteral("DX de EA3XX:     14010.0  K1ABC        cq");
    struct Caso {
        const char *nombre;
        std::function<qso::VentanaRegistro *()> abreVentana;
        std::function<void(qso::VentanaRegistro *)> llega;   // `linea` through the window's link
    };
    const auto porCola = [&linea](cluster::PanelCluster &p) {
        p.cola().recibe(linea);
        p.cola().tick();
    };
    const Caso casos[] = {
        {"libro de guardia", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FLibroG")); },
         [&](qso::VentanaRegistro *v) { porCola(static_cast<logbook::FLibroG *>(v)->cluster()); }},
        {"ruedas", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FQsos")); },
         [&](qso::VentanaRegistro *v) { porCola(static_cast<nets::FQsos *>(v)->cluster()); }},
        {"concurso", [this] { return abreConcurso(QStringLiteral("SIN CLIENTE")); },
         [&](qso::VentanaRegistro *v) {
             static_cast<contestlog::FLogConcurso *>(v)->listaClusterConcurso().recibe(linea);
         }},
    };
    QStringList textos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        sesion.AvisadoSinProgramaCluster = false;   // told once a session: each window as the first
        qso::VentanaRegistro *v = c.abreVentana();
        ASSERT_NE(v, nullptr);
        ui::borraAvisos();
        v->controles().clusterOn->click();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        const ui::Aviso a = ui::avisosMostrados()[0];
        EXPECT_EQ(a.titulo, QStringLiteral("INFORMACIÓN"));
        EXPECT_EQ(a.icono, ui::Icono::Informacion);
        EXPECT_TRUE(a.texto.contains(QStringLiteral("se seguirán listando"))) << a.texto.toStdString();
        textos << a.texto;
        EXPECT_TRUE(lanzador.arranques.isEmpty());
        c.llega(v);
        QStringList lineas;
        for (int i = 0; i < v->listaCluster()->count(); ++i)
            lineas << v->listaCluster()->item(i)->text();
        EXPECT_TRUE(lineas.contains(linea));
        v->controles().clusterOff->click();
    }
    textos.removeDuplicates();
    EXPECT_EQ(textos.size(), 1);
}

// Leaving the nets window's cluster panel leaves nothing of the spot shown
// last: a fresh line (after a QSO taken from a spot was stored) shows what a
// fresh line shows until a callsign is entered, a stored line its own station.
TEST_F(ValoresVentanas, RedesTrasElClusterNoQuedaLaEstacionDelSpot)
{
    estacionPropia();
    arranca();
    auto *r = qobject_cast<nets::FQsos *>(abre("FQsos"));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));   // the window opens a fresh line
    qso::ControlesRegistro &c = r->controles();
    const auto panel = [r, &c] {
        QStringList t;
        for (QLineEdit *e : {static_cast<QLineEdit *>(r->prefijo()), static_cast<QLineEdit *>(c.pais),
                             static_cast<QLineEdit *>(c.area), static_cast<QLineEdit *>(r->continente()),
                             static_cast<QLineEdit *>(r->waz()), static_cast<QLineEdit *>(r->itu()),
                             static_cast<QLineEdit *>(c.latitud), static_cast<QLineEdit *>(c.longitud),
                             static_cast<QLineEdit *>(c.distanciaPais), static_cast<QLineEdit *>(c.rumboPais),
                             static_cast<QLineEdit *>(c.kmDistancia), static_cast<QLineEdit *>(c.rumbo)})
            t << e->text();
        for (int i = 0; i <= stations::CampoTelefono; ++i)
            t << r->text2(i)->text();
        return t;
    };
    const QStringList fresca = panel();
    cluster::PanelCluster &p = r->cluster();
    const auto llega = [&p](const char *linea) {
        p.cola().recibe(QLatin1String(linea));
        p.cola().tick();
    };

    // A QSO taken from a spot and stored: the panel comes back on that spot.
    c.clusterOn->click();
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("CLUSTER"));
    llega("DX de EA3XX:     14010.0  JA1ABC       cq");
    QListWidget *lista = r->listaCluster();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    r->boton(nets::FQsos::Aceptar)->click();
    ASSERT_EQ(r->text1(4)->text(), QStringLiteral("JA1ABC"));
    r->boton(nets::FQsos::Aceptar)->click();
    ASSERT_FALSE(qso(QStringLiteral("JA1ABC"), QStringLiteral("NumeroQso")).isEmpty()) << ultimoAviso().toStdString();
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("CLUSTER"));
    ASSERT_EQ(c.pais->text(), QStringLiteral("JAPAN"));

    // Esc: the fresh line below it, as fresh as the first one.
    r->boton(nets::FQsos::Cancelar)->click();
    ASSERT_EQ(r->ModoOperacion, QStringLiteral("ALTA"));
    EXPECT_EQ(r->celdaActual(QStringLiteral("Indicativo"))->text(), QString());
    EXPECT_EQ(panel(), fresca);
    EXPECT_EQ(r->boton(nets::FQsos::VerQsos)->text(), QStringLiteral("Contactos "));

    // On the stored line the panel opens on another spot; Esc shows the line's station.
    alFrente(r);
    tecla(Qt::Key_Up);
    ASSERT_TRUE(r->ModoOperacion.isEmpty());
    ASSERT_EQ(r->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("JA1ABC"));
    llega("DX de EA3XX:      7010.0  F5XY         cq");
    c.clusterOn->click();
    ASSERT_EQ(c.pais->text(), QStringLiteral("FRANCE"));
    r->boton(nets::FQsos::Cancelar)->click();
    EXPECT_TRUE(r->ModoOperacion.isEmpty());
    EXPECT_EQ(c.pais->text(), QStringLiteral("JAPAN"));
    EXPECT_EQ(r->text2(0)->text(), QStringLiteral("JA1ABC"));
    EXPECT_TRUE(r->frameEstaciones()->isVisible());
    EXPECT_EQ(r->boton(nets::FQsos::VerQsos)->text(), QStringLiteral("Contactos JA1ABC"));
}

// A spot whose call columns carry bytes that are no part of a call (control
// bytes, bytes that were no text) gives each logging window only what a call
// holds: the cluster panel shows it, the entry line takes it and the stored
// QSO keeps it; a spot with nothing of a call left gives no call.
TEST_F(ValoresVentanas, SpotConBytesDeControlDaSoloElIndicativo)
{
    estacionPropia();
    arranca();
    const QString cabeza = QStringLiteral("DX de EA3XX:     14200.0 ");
    const QString control = cabeza + QStringLiteral("\x01\x07\x1b\x02" "DL1") + QChar(0) +
                            QStringLiteral("AB    cq");
    const QString noTexto = cabeza + QChar(0xFFFD) + QStringLiteral("EA1") + QChar(0xFFFD) +
                            QStringLiteral("AB      cq");
    const QString nada = cabeza + QStringLiteral("\x01\x02\x1b") + QChar(0xFFFD) + QStringLiteral("        cq");
    const QString normal = QStringLiteral("DX de EA3XX:     14200.0  OH2BH/P      cq");
    struct Linea {
        QString linea;
        const char *indicativo;   // empty: no call
    };
    const Linea lineas[] = {{control, "DL1AB"}, {noTexto, "EA1AB"}, {normal, "OH2BH/P"}, {nada, ""}};
    // A call that is no call asks for a new country; the dialog is noted and closed.
    QStringList dialogos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&dialogos] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogos << d->windowTitle();
            d->reject();
        }
    });
    vigia.start(20);
    // The call of the QSO stored last, with its designator (kept apart).
    const auto ultimo = [this] {
        const auto f = libro().rows(
            QStringLiteral("SELECT Indicativo, Barra FROM LibroGuardia ORDER BY NumeroQso DESC LIMIT 1"));
        return f.empty() ? QString() : texto(f.front()[0]) + texto(f.front()[1]);
    };
    const auto clic = [](QListWidget *l, int fila) {
        QListWidgetItem *item = l->item(fila);
        ASSERT_NE(item, nullptr);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    };

    // The contest log: the clicked spot fills the entry line, F12 stores it.
    auto *log = abreConcurso(QStringLiteral("SPOTS"), [](contestdefs::FConcursos &e) {
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("NO"));
    });
    ASSERT_NE(log, nullptr);
    log->controles().clusterOn->click();
    for (const Linea &l : lineas) {
        SCOPED_TRACE(("concurso " + l.linea.toUtf8().toHex()).toStdString());
        alFrente(log);
        cluster::ListaClusterConcurso &lista = log->listaClusterConcurso();
        lista.recibe(l.linea);
        clic(log->listaCluster(), log->listaCluster()->count() - 2);
        ui::CampoTexto *indicativo = log->celdaActual(QStringLiteral("Indicativo"));
        EXPECT_EQ(indicativo->text(), QLatin1String(l.indicativo));
        if (!*l.indicativo) {
            tecla(Qt::Key_Escape);
            continue;
        }
        // The operator's Enter on the call the spot put there, then the store.
        ui::borraAvisos();
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F12);
        EXPECT_EQ(ultimo(), QLatin1String(l.indicativo)) << ultimoAviso().toStdString();
        lista.SpotSeleccionado = false;
    }

    // The log book and the nets window: the panel shows the spot's call, the
    // new QSO taken from it holds it and stores it.
    struct Ventana {
        const char *nombre;
        std::function<qso::VentanaRegistro *()> abreVentana;
        std::function<cluster::PanelCluster &(qso::VentanaRegistro *)> panel;
    };
    const Ventana ventanas[] = {
        {"libro de guardia", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FLibroG")); },
         [](qso::VentanaRegistro *v) -> cluster::PanelCluster & { return static_cast<logbook::FLibroG *>(v)->cluster(); }},
        {"ruedas", [this] { return qobject_cast<qso::VentanaRegistro *>(abre("FQsos")); },
         [](qso::VentanaRegistro *v) -> cluster::PanelCluster & { return static_cast<nets::FQsos *>(v)->cluster(); }},
    };
    for (const Ventana &w : ventanas) {
        qso::VentanaRegistro *v = w.abreVentana();
        ASSERT_NE(v, nullptr);
        cluster::PanelCluster &p = w.panel(v);
        for (const Linea &l : lineas) {
            SCOPED_TRACE((w.nombre + (" " + l.linea.toUtf8().toHex())).toStdString());
            alFrente(v);
            if (v->ModoOperacion != QLatin1String("CLUSTER"))
                v->controles().clusterOn->click();
            ASSERT_EQ(v->ModoOperacion, QStringLiteral("CLUSTER"));
            p.cola().recibe(l.linea);
            p.cola().tick();
            clic(v->listaCluster(), v->listaCluster()->count() - 1);
            ASSERT_TRUE(p.SpotSeleccionado);
            EXPECT_EQ(p.IndicativoSpot, QLatin1String(l.indicativo));
            if (!*l.indicativo)
                continue;
            if (auto *libro = qobject_cast<logbook::FLibroG *>(v)) {
                libro->boton(logbook::FLibroG::Aceptar)->click();
                ASSERT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
                EXPECT_EQ(libro->text1(4)->text(), QLatin1String(l.indicativo));
                ui::borraAvisos();
                libro->boton(logbook::FLibroG::Aceptar)->click();
            } else {
                auto *ruedas = static_cast<nets::FQsos *>(v);
                ruedas->boton(nets::FQsos::Aceptar)->click();
                ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
                EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), QLatin1String(l.indicativo));
                ui::borraAvisos();
                ruedas->boton(nets::FQsos::Aceptar)->click();
            }
            EXPECT_EQ(ultimo(), QLatin1String(l.indicativo)) << ultimoAviso().toStdString();
        }
        if (v->ModoOperacion == QLatin1String("CLUSTER"))
            v->controles().clusterOff->click();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(QLatin1Char('|')).toStdString();
}

// ----------------------------------------------- windows back in front

// The contest editor, back in front after QSOs were stored in the contest's
// log, shows the last numeral as stored.
TEST_F(ValoresVentanas, EditorDeConcursosMuestraElNumeralGuardadoAlVolver)
{
    estacionPropia();
    arranca();
    auto *l = abreConcurso(QStringLiteral("NUMERADO"), [](contestdefs::FConcursos &e) {
        escribe(e.caja(contestdefs::pEnviaNumeral), QStringLiteral("SI"));
        escribe(e.caja(contestdefs::pRecibeNumeral), QStringLiteral("SI"));
    });
    ASSERT_NE(l, nullptr);
    auto *editor = qobject_cast<contestdefs::FConcursos *>(editor_.data());
    ASSERT_NE(editor, nullptr);
    const char *const indicativos[] = {"DL1ABC", "F5XY", "G4AAA"};
    for (const char *indicativo : indicativos) {
        SCOPED_TRACE(indicativo);
        indicativoConcurso(*l, QLatin1String(indicativo));
        escribe(l->celdaActual(QStringLiteral("NumeralRecibido")), QStringLiteral("7"));
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        ASSERT_FALSE(qso(QLatin1String(indicativo), QStringLiteral("NumeroQso")).isEmpty())
            << ultimoAviso().toStdString();
        alFrente(editor);
        const QString guardado = texto(concursos().scalar(
            QStringLiteral("SELECT Numeral FROM Concursos WHERE Concurso = 'NUMERADO'")));
        EXPECT_FALSE(guardado.isEmpty());
        EXPECT_EQ(editor->caja(contestdefs::pNumeral)->text().trimmed().toInt(), guardado.toInt());
    }
}

// The log book's list, back in front after "Imp. QSL" ran its output and
// stored the sent date, shows the sent mark of the QSOs as stored now.
TEST_F(ValoresVentanas, LibroMuestraLaQslEnviadaTrasImprimir)
{
    estacionPropia();
    {
        db::Database b = libro();
        for (int n : {1, 2})
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "PideQsl) VALUES (?, ?, '10:00', ?, '14', 'SSB', 'S')"),
                      {n, QDateTime(QDate(2024, 5, 10), QTime(0, 0)), QStringLiteral("EA4AB%1").arg(n)});
    }
    arranca();
    auto *g = qobject_cast<logbook::FLibroG *>(abre("FLibroG"));
    ASSERT_NE(g, nullptr);
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F12);
    ASSERT_EQ(g->AreaFoco, QStringLiteral("CONTACTOS"));
    qso::CuadriculaQsos &lista = *g->controles().frameLista;
    struct Caso {
        const char *nombre;
        int seleccion;          // the entry of the QSL choice list
        const char *marcadas;   // the QSOs the output marks as sent
        QStringList marcas;     // the list's sent column afterwards, rows 0 and 1
    };
    const Caso casos[] = {
        {"el QSO seleccionado", 0, "NumeroQso = 1", {QStringLiteral("E"), QString()}},
        {"la lista actual", 3, "1 = 1", {QStringLiteral("E"), QStringLiteral("E")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        bool vista = false;
        auto *t = new QTimer(qApp);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, qApp, [&, t] {
            QWidget *d = QApplication::activeModalWidget();
            if (!d)
                return;
            t->stop();
            t->deleteLater();
            vista = true;
            // What the label run stores while the log book waits behind it.
            libro().execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ? WHERE %1")
                                .arg(QLatin1String(c.marcadas)),
                            {QDateTime(QDate(2024, 5, 11), QTime(0, 0))});
            d->close();
        });
        t->start();
        g->boton(logbook::FLibroG::Qsl)->click();
        ASSERT_EQ(g->ModoOperacion, QStringLiteral("ENVIAR QSL"));
        if (auto *opciones = g->findChild<QListWidget *>(QStringLiteral("List1")))
            opciones->setCurrentRow(c.seleccion);
        g->boton(logbook::FLibroG::Aceptar)->click();
        EXPECT_TRUE(vista);
        if (!vista) {
            t->stop();
            t->deleteLater();
        }
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ(lista.celda(QStringLiteral("FechaEnvioQsl"), f)->text(), c.marcas.value(f)) << f;
    }
}

} // namespace

