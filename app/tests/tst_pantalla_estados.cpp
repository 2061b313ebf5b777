// The log book, the nets window, the contest log and the stations guide in
// each of their states on a real screen, opened from the menu and driven
// from the keyboard: every control the window's state table names stands
// as the table gives it, one band and one mode option stay marked, and a
// state that edits a QSO keeps a way to store it and one to leave it. Then
// every key the three logging windows bind against the control it runs, and
// a spot taken in each state of the three logging windows.

#include "app/tests/VentanasEnPantalla.h"

#include "cluster/ListaClusterConcurso.h"
#include "contestdefs/Concurso.h"
#include "contestdefs/FConcursos.h"
#include "contestlog/EstadosConcurso.h"
#include "contestlog/FLogConcurso.h"
#include "platform/ui/EtiquetaPulsable.h"
#include "logbook/EstadosLibro.h"
#include "labelprint/Imetidir.h"
#include "logbook/FLibroG.h"
#include "nets/BotonesRuedas.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "qso/TablaEstados.h"
#include "qso/VentanaRegistro.h"
#include "stations/EstadosEstaciones.h"
#include "stations/FEstaciones.h"
#include "stations/tests/ServicioWebPrueba.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using pantalla::Estados;

// A spot line as a cluster node writes it.
QString spot(const char *frecuencia, const char *indicativo)
{
    return QStringLiteral("DX de EA3XX:  ") + QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 10) +
           QStringLiteral("  ") + QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) + QStringLiteral("cq");
}

// The row of `estado` in `tabla`, kept: the table may be a temporary.
std::optional<qso::FilaEstado> filaDe(const qso::TablaEstados &tabla, const QString &estado)
{
    const qso::FilaEstado *f = qso::FilaDe(tabla, estado);
    return f ? std::optional<qso::FilaEstado>(*f) : std::nullopt;
}

// The operator's click on an option's round mark (the option may be laid
// out wider than its mark and caption, under a box beside it).
void clicOpcion(QRadioButton *o)
{
    QStyleOptionButton so;
    so.initFrom(o);
    pantalla::clicReal(o, o->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &so, o).center());
}

// The window's own controls named `nombre` (not those of a dialog it owns).
QList<QWidget *> controlesDe(QWidget *ventana, const QString &nombre)
{
    QList<QWidget *> w;
    for (QWidget *c : ventana->findChildren<QWidget *>(nombre))
        if (c->window() == ventana)
            w << c;
    return w;
}

class EstadosVentanas : public pantalla::VentanasConCajas {
protected:
    // Each control `fila` names, as its last entry leaves it, against the window.
    static void contraFila(Estados &e, QWidget *ventana, const QString &nombre, const QString &estado,
                           const qso::FilaEstado &fila)
    {
        QSet<QString> vistos;
        for (auto it = fila.controles.rbegin(); it != fila.controles.rend(); ++it) {
            if (vistos.contains(it->control))
                continue;
            vistos.insert(it->control);
            const QList<QWidget *> ws = controlesDe(ventana, it->control);
            if (ws.isEmpty())
                e.falta(nombre, estado, it->control + QStringLiteral(": la ventana no lo tiene"));
            for (QWidget *w : ws)
                if (w->isEnabled() != it->activo)
                    e.falta(nombre, estado,
                            QStringLiteral("%1 %2; la tabla lo da %3")
                                .arg(it->control, w->isEnabled() ? QStringLiteral("activo") : QStringLiteral("apagado"),
                                     it->activo ? QStringLiteral("activo") : QStringLiteral("apagado")));
        }
    }
    // One band and one mode option marked, whatever the state.
    static void unaMarcada(Estados &e, qso::VentanaRegistro *v, const QString &nombre, const QString &estado)
    {
        int bandas = 0, modos = 0;
        for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
            bandas += v->option3D1(i)->isChecked();
        for (int i = 0; i < qso::VentanaRegistro::kModos; ++i)
            modos += v->option3D2(i)->isChecked();
        if (bandas != 1 || modos != 1)
            e.falta(nombre, estado, QStringLiteral("%1 bandas y %2 modos marcados").arg(bandas).arg(modos));
    }
    // A state that edits a QSO can store it (F12) and leave it (Esc); any
    // other state but rest ("", and "QSL" after a new QSO) has one of the two.
    static void salidas(Estados &e, QWidget *v, const QString &nombre, const QString &estado, bool editaQso)
    {
        const bool aceptar = controlesDe(v, QStringLiteral("Aceptar")).value(0)->isEnabled();
        const bool cancelar = controlesDe(v, QStringLiteral("Cancelar")).value(0)->isEnabled();
        if (editaQso && !(aceptar && cancelar))
            e.falta(nombre, estado, QStringLiteral("sin F12 o sin Esc mientras se edita un QSO"));
        if (!estado.isEmpty() && estado != QLatin1String("QSL") && !aceptar && !cancelar)
            e.falta(nombre, estado, QStringLiteral("sin salida: F12 y Esc apagados"));
    }
    // All three, with a look at the screen.
    static void mira(Estados &e, QWidget *v, const QString &nombre, const QString &estado,
                     const std::optional<qso::FilaEstado> &fila, bool editaQso, const QString &vista = {})
    {
        pruebas::esperaVentanaQuieta(v);
        if (!fila)
            e.falta(nombre, estado, QStringLiteral("la tabla no tiene el estado"));
        else
            contraFila(e, v, nombre, estado, *fila);
        if (auto *r = qobject_cast<qso::VentanaRegistro *>(v))
            unaMarcada(e, r, nombre, estado);
        salidas(e, v, nombre, estado, editaQso);
        const QString etiqueta = vista.isEmpty() ? estado : vista;
        e.mira(v, nombre, etiqueta.isEmpty() ? QStringLiteral("reposo") : QString(etiqueta).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
    static void tecla(const char *t) { pantalla::teclaReal(QLatin1String(t)); }
    static void escribe(const char *t) { pantalla::escribeReal(QLatin1String(t)); }

    // A contest stored in the editor and its log opened there, on its new
    // line; no serial received unless `cajas` asks for one.
    contestlog::FLogConcurso *abreConcurso(const QString &nombre,
                                           std::initializer_list<std::pair<int, const char *>> cajas = {},
                                           const std::function<void(contestdefs::FConcursos *)> &ajusta = {})
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(nombre, {{contestdefs::pRecibeNumeral, "NO"}});
        if (!editor)
            return nullptr;
        if (ajusta)
            ajusta(editor);
        for (const auto &[caja, texto] : cajas) {
            editor->caja(caja)->setFocus();
            editor->caja(caja)->selectAll();
            QTest::keyClicks(editor->caja(caja), QLatin1String(texto));
        }
        editor->caja(1)->setFocus();
        tecla("F12");
        tecla("F2");
        tecla("F12");
        ui::borraAvisos();
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (!log)
            return nullptr;
        aLineaNueva(*log, [] { tecla("Down"); });
        return log;
    }
};

// ---------------------------------------------------------------- states × controls

TEST_F(EstadosVentanas, ElLibroDeGuardiaEnCadaEstadoComoDiceSuTabla)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    using logbook::TablaEstadosLibro;
    const QString n = QStringLiteral("FLibroG");
    Estados e;
    const auto fila = [](const QString &estado, bool lista) { return filaDe(TablaEstadosLibro(lista), estado); };
    const auto en = [&](const char *estado, bool lista, bool editaQso = false) {
        EXPECT_EQ(libro->ModoOperacion, QLatin1String(estado));
        std::optional<qso::FilaEstado> f = fila(QLatin1String(estado), lista);
        // A QSO edited out of its call box has its statistics key.
        if (f && editaQso)
            f->sigue(logbook::EnCajaIndicativo(false));
        mira(e, libro, n, QLatin1String(estado), f, editaQso);
    };
    en("", false);
    tecla("F1");
    escribe("EA7ZZZ");
    tecla("Return");
    en("ALTA", false, true);
    libro->text1(19)->setText(QStringLiteral("IN80DK"));
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    en("QSL", false);
    tecla("F2");
    en("CONSULTA", false);
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return libro->ModoOperacion.isEmpty(); }, 5000)) << avisosEnLinea();
    en("", true);
    tecla("F7");
    en("VER MAS DATOS", true);
    tecla("F12");
    // Back on the list: the keys at rest, the state still naming the query.
    mira(e, libro, n, QString(), fila(QString(), true), false, QStringLiteral("CONSULTA-lista"));
    tecla("F3");
    en("MODIFICAR", true, true);
    tecla("Escape");
    en("", true);
    tecla("F4");
    en("BORRAR", true);
    tecla("Escape");
    tecla("F5");
    en("ENVIAR QSL", true);
    tecla("Escape");
    tecla("F8");
    en("LEERPAGINA", true);
    tecla("Escape");
    en("", true);
    tecla("Escape");   // the list emptied
    en("", false);
    // "Portable en": the rig pages, the statistics and the modem panel off
    // with the menu while the portable place is typed; back after Esc.
    clicOpcion(libro->controles().option3D3[4]);
    en("CAMBIAR BASE", false);
    tecla("Escape");
    en("", false);
    const qso::FilaEstado finPortable = logbook::PanelesCambioBase(true);
    mira(e, libro, n, QString(), finPortable, false, QStringLiteral("FIN-CAMBIAR-BASE"));
    tecla("alt+o");
    en("CLUSTER", false);
    tecla("Escape");
    en("", false);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(EstadosVentanas, LaVentanaDeRuedasEnCadaEstadoComoDiceSuTabla)
{
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    const QString n = QStringLiteral("FQsos");
    Estados e;
    const auto en = [&](const char *estado, bool entrada, bool editaQso = false) {
        EXPECT_EQ(ruedas->ModoOperacion, QLatin1String(estado));
        const qso::TablaEstados t = nets::TablaEstadosRuedas({entrada, true});
        mira(e, ruedas, n, QLatin1String(estado), filaDe(t, QString::fromLatin1(estado)), editaQso);
    };
    en("ALTA", false);
    // "Portable en" is chosen at rest: from the empty session its options are in view.
    tecla("Up");
    en("", false);
    clicOpcion(ruedas->controles().option3D3[4]);
    en("CAMBIAR BASE", false);
    tecla("Escape");
    en("", false);
    tecla("Down");
    en("ALTA", false);
    escribe("EA7ZZZ");
    tecla("Return");
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    ruedas->text1(19)->setText(QStringLiteral("IN80DK"));
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    en("ALTA", false);
    tecla("Up");
    en("", true);
    tecla("F3");
    en("MODIFICAR", true, true);
    tecla("Escape");
    tecla("F4");
    en("QRT", true);
    tecla("Escape");
    tecla("F7");
    en("VERLIBRO", true);
    tecla("F12");
    tecla("F8");
    en("VER QSOS", true);
    tecla("F12");
    en("", true);
    tecla("alt+o");
    en("CLUSTER", true);
    // No spot shown yet: the list key as designed.
    EXPECT_EQ(ruedas->boton(nets::FQsos::VerQsos)->text(), QStringLiteral("Contactos con...."));
    tecla("Escape");
    en("", true);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(EstadosVentanas, ElRegistroDeConcursoEnCadaEstadoComoDiceSuTabla)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("ESTADOS"));
    ASSERT_NE(log, nullptr);
    const QString n = QStringLiteral("FLogConcurso");
    Estados e;
    // `indicativo`: the focus in the line's callsign, which holds the commit
    // and the card key until its Enter; `entrado`: that Enter was accepted.
    const auto en = [&](const char *estado, bool qsos, bool editaQso = false, bool indicativo = false,
                        bool entrado = false) {
        EXPECT_EQ(log->ModoOperacionConcurso, QLatin1String(estado));
        const qso::FilaEstado *f = contestlog::FilaEstadoConcurso(QLatin1String(estado), qsos);
        std::optional<qso::FilaEstado> fila = f ? std::optional<qso::FilaEstado>(*f) : std::nullopt;
        if (fila && (indicativo || entrado))
            fila->sigue(contestlog::filas::EnIndicativo(indicativo));
        mira(e, log, n, QLatin1String(estado), fila, editaQso && !indicativo,
             indicativo ? QLatin1String(estado) + QStringLiteral("-indicativo") : QString());
        // In the callsign, Esc leaves the line and Enter leads to its commit.
        if (indicativo && !controlesDe(log, QStringLiteral("Cancelar")).value(0)->isEnabled())
            e.falta(n, QLatin1String(estado), QStringLiteral("sin Esc en el indicativo"));
    };
    en("ALTA", false, true, true);
    tecla("Escape");
    en("", false);
    tecla("Down");
    en("ALTA", false, true, true);
    // The card and back on a new line: the line keeps its commit and cancel.
    escribe("EA7BBB/P");
    tecla("Return");
    en("ALTA", false, true, false, true);
    tecla("F7");
    ASSERT_TRUE(log->datosQsos()->isVisible());
    qso::FilaEstado ficha = contestlog::filas::EdicionApagada();
    ficha.sigue(contestlog::filas::Paneles(false)).sigue(contestlog::filas::Menus(false)).pon({"Libro"}, true);
    mira(e, log, n, QStringLiteral("ALTA"), ficha, true, QStringLiteral("ALTA-ficha"));
    tecla("F7");
    ASSERT_FALSE(log->datosQsos()->isVisible());
    en("ALTA", false, true, true);
    tecla("Return");
    en("ALTA", false, true, false, true);
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea() << e.texto();
    en("ALTA", true, true, true);
    tecla("Up");
    en("", true);
    // A modification and a deletion turn the lower panels off until they end.
    tecla("F3");
    en("MODIFICAR", true, true);
    tecla("Escape");
    en("", true);
    tecla("F4");
    en("BORRAR", true);
    tecla("Escape");
    en("", true);
    tecla("F7");
    mira(e, log, n, QString(), ficha, false, QStringLiteral("reposo-ficha"));
    tecla("F7");
    en("", true);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// After a CW QSO is stored and the contest opened again, only the mode the
// contest leaves marked stays marked.
TEST_F(EstadosVentanas, ElConcursoReabiertoTrasUnQsoEnCwMarcaUnSoloModo)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("MODOS"), {}, [](contestdefs::FConcursos *editor) {
        pantalla::clicCasilla(editor->checkModo(1));   // CW beside SSB
    });
    ASSERT_NE(log, nullptr);
    clicOpcion(log->option3D2(1));
    ASSERT_TRUE(log->option3D2(1)->isChecked())
        << log->option3D2(1)->text().toStdString() << log->option3D2(1)->isEnabled() << log->option3D2(1)->isVisible();
    log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    escribe("EA7CCC");
    tecla("Return");
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    log->close();
    QApplication::processEvents();
    auto *editor = compuesto::ventanaVisible<contestdefs::FConcursos>();
    ASSERT_NE(editor, nullptr);
    auto *otra = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(otra, nullptr);
    Estados e;
    unaMarcada(e, otra, QStringLiteral("FLogConcurso"), QStringLiteral("reabierto"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(EstadosVentanas, LaGuiaDeEstacionesEnCadaEstadoComoDiceSuTabla)
{
    arranca();
    auto *guia = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(guia, nullptr);
    const QString n = QStringLiteral("FEstaciones");
    Estados e;
    const auto en = [&](const char *estado, int estaciones, bool editaQso = false) {
        EXPECT_EQ(guia->ModoOperacion, QLatin1String(estado));
        const qso::TablaEstados t = stations::TablaEstadosEstaciones(estaciones, false);
        mira(e, guia, n, QLatin1String(estado), filaDe(t, QString::fromLatin1(estado)), editaQso);
    };
    en("", 0);
    tecla("F1");
    en("ALTA", 0, true);
    escribe("EA7DDD");
    tecla("Return");
    ui::borraAvisos();
    tecla("F12");
    tecla("F2");
    en("CONSULTA", 0);
    tecla("F12");
    ASSERT_EQ(guia->numEstaciones()->text().trimmed().isEmpty(), false);
    mira(e, guia, n, QString(), filaDe(stations::TablaEstadosEstaciones(1, false), QString()), false,
         QStringLiteral("CONSULTA-hallada"));
    tecla("F3");
    en("MODIFICAR", 1, true);
    tecla("Escape");
    tecla("F4");
    en("BORRAR", 1);
    tecla("Escape");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// ---------------------------------------------------------------- keys

// A key as xdotool names it and the control whose command it runs.
struct TeclaMando {
    const char *tecla;
    const char *control;
};

// The keys each logging window binds to a button, as their Parts list them.
const std::vector<TeclaMando> kTeclasLibro = {
    {"alt+F9", "CatBoton_23"}, {"F1", "AltaReg"},    {"F2", "ConsultaReg"}, {"F3", "ModificarReg"},
    {"F4", "BorrarReg"},       {"F5", "Qsl"},        {"F6", "RecibirQsl"},  {"F7", "Amplia"},
    {"F8", "Listar"},          {"F9", "Ordenar"},    {"F10", "Direccion"},  {"F11", "Mapas"},
    {"F12", "Aceptar"},        {"Escape", "Cancelar"}, {"alt+o", "ClusterON"}, {"alt+f", "ClusterOFF"},
    {"alt+t", "CatBoton_35"},  {"alt+r", "CatBoton_36"}};
const std::vector<TeclaMando> kTeclasRuedas = {
    {"alt+F1", "CtrlF1"},   {"alt+F9", "CatBoton_23"}, {"F3", "ModificarReg"}, {"F4", "Qrt"},
    {"F5", "Qsl"},          {"F7", "Libro"},           {"F8", "VerQsos"},      {"F10", "Direccion"},
    {"F11", "Mapas"},       {"F12", "Aceptar"},        {"Escape", "Cancelar"}, {"alt+o", "ClusterON"},
    {"alt+f", "ClusterOFF"}, {"alt+t", "CatBoton_35"}, {"alt+r", "CatBoton_36"}};
const std::vector<TeclaMando> kTeclasConcurso = {
    {"alt+F9", "CatBoton_23"}, {"F3", "ModificarReg"}, {"F4", "BorrarReg"},  {"F2", "Qsl"},
    {"F7", "Libro"},           {"F8", "Listar"},       {"F9", "ActMult"},    {"F11", "Mapas"},
    {"F12", "Aceptar"},        {"Escape", "Cancelar"}, {"alt+o", "ClusterON"}, {"alt+f", "ClusterOFF"},
    {"alt+t", "CatBoton_35"},  {"alt+r", "CatBoton_36"},
    // The voice and CW keyer panels' labels.
    {"alt+F1", "CtrlF1"},      {"alt+F10", "CtrlF10"}, {"alt+F11", "CtrlF11"}, {"ctrl+F10", "CtrlF10"},
    {"ctrl+F11", "CtrlF11"},   {"ctrl+F1", "AltF_0"},  {"ctrl+F2", "AltF_1"},  {"ctrl+F3", "AltF_2"},
    {"ctrl+F4", "AltF_3"},     {"ctrl+F5", "AltF_4"},  {"ctrl+F6", "AltF_5"},  {"ctrl+F7", "AltF_6"},
    {"ctrl+F8", "AltF_7"},     {"ctrl+F9", "AltF_8"},  {"ctrl+F12", "AltF_11"}};

// Each key of `teclas` runs its control's command exactly once while the
// control is on, and no command while it is off. The commands themselves
// do not run: each control's own wiring is replaced by a counter.
void barreTeclas(Estados &e, QWidget *v, const QString &nombre, const std::vector<TeclaMando> &teclas)
{
    std::map<QString, int> pulsadas;
    std::map<QString, QWidget *> botones;
    for (const TeclaMando &t : teclas) {
        const QString control = QLatin1String(t.control);
        if (botones.count(control))
            continue;   // a second key of the same control
        QWidget *b = nullptr;
        for (QWidget *w : controlesDe(v, control)) {
            if (auto *x = qobject_cast<QAbstractButton *>(w)) {
                QObject::disconnect(x, &QAbstractButton::pressed, nullptr, nullptr);
                QObject::disconnect(x, &QAbstractButton::released, nullptr, nullptr);
                QObject::disconnect(x, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(x, &QAbstractButton::clicked, [&pulsadas, control] { ++pulsadas[control]; });
                b = x;
            } else if (auto *l = qobject_cast<ui::EtiquetaPulsable *>(w)) {
                QObject::disconnect(l, &ui::EtiquetaPulsable::pulsada, nullptr, nullptr);
                QObject::connect(l, &ui::EtiquetaPulsable::pulsada, [&pulsadas, control] { ++pulsadas[control]; });
                b = l;
            }
        }
        if (!b) {
            e.falta(nombre, QStringLiteral("teclas"), control + QStringLiteral(": la ventana no lo tiene"));
            continue;
        }
        botones[control] = b;
    }
    // The modem's keys answer while its panel is in view.
    for (QWidget *p : controlesDe(v, QStringLiteral("PanelDigital")))
        for (QWidget *w = p; w && w != v; w = w->parentWidget())
            w->setVisible(true);
    const auto enciende = [v](QWidget *b, bool on) {
        if (!on) {
            b->setEnabled(false);
            return;
        }
        for (QWidget *w = b; w && w != v; w = w->parentWidget())
            w->setEnabled(true);
    };
    for (const TeclaMando &t : teclas) {
        const QString control = QLatin1String(t.control);
        if (!botones.count(control))
            continue;
        for (bool on : {true, false}) {
            enciende(botones[control], on);
            pulsadas.clear();
            v->activateWindow();
            (void)QTest::qWaitForWindowActive(v);
            pantalla::teclaReal(QLatin1String(t.tecla));
            std::map<QString, int> esperado;
            if (on)
                esperado[control] = 1;
            if (pulsadas != esperado) {
                QStringList vistas;
                for (const auto &[c, n] : pulsadas)
                    vistas << QStringLiteral("%1×%2").arg(c).arg(n);
                e.falta(nombre, QStringLiteral("teclas"),
                        QStringLiteral("%1 con %2 %3 pulsa: %4")
                            .arg(QLatin1String(t.tecla), control, on ? QStringLiteral("activo") : QStringLiteral("apagado"),
                                 vistas.isEmpty() ? QStringLiteral("nada") : vistas.join(QLatin1Char(' '))));
            }
        }
    }
}

TEST_F(EstadosVentanas, CadaTeclaDeLasTresVentanasPulsaSuMandoSoloSiEstaActivo)
{
    arranca();
    Estados e;
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    barreTeclas(e, libro, QStringLiteral("FLibroG"), kTeclasLibro);
    libro->close();
    QApplication::processEvents();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    barreTeclas(e, ruedas, QStringLiteral("FQsos"), kTeclasRuedas);
    ruedas->close();
    QApplication::processEvents();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("TECLAS"));
    ASSERT_NE(log, nullptr);
    barreTeclas(e, log, QStringLiteral("FLogConcurso"), kTeclasConcurso);
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// ---------------------------------------------------------------- spots and panel keys

// The new line a spot opened: its number, date and time as Down or F1 give
// them, the spot's call, and a way to store and one to leave it.
void lineaDeSpot(Estados &e, QWidget *v, const QString &nombre, const QString &estado,
                 const std::function<QString(const char *)> &campo, QWidget *indicativo = nullptr)
{
    for (const char *c : {"NumeroQso", "FechaQso", "HoraQso"})
        if (campo(c).trimmed().isEmpty())
            e.falta(nombre, estado, QStringLiteral("la línea del spot sin %1").arg(QLatin1String(c)));
    if (campo("Indicativo").trimmed() != QLatin1String("K2BB"))
        e.falta(nombre, estado, QStringLiteral("la línea del spot lleva «%1»").arg(campo("Indicativo")));
    // A contest line waits in its callsign for the Enter that leads to its commit.
    const bool esperaEnter = indicativo && QApplication::focusWidget() == indicativo;
    for (const char *b : {"Aceptar", "Cancelar"})
        if (!controlesDe(v, QLatin1String(b)).value(0)->isEnabled() &&
            !(esperaEnter && QLatin1String(b) == QLatin1String("Aceptar")))
            e.falta(nombre, estado, QStringLiteral("la línea del spot sin %1").arg(QLatin1String(b)));
}

// The operator's click on the spot of a cluster list.
void clicSpot(QListWidget *lista)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().startsWith(QLatin1String("DX"))) {
            lista->scrollToItem(lista->item(i));
            QTest::qWait(QApplication::doubleClickInterval() + 50);   // a click, not a double click
            pantalla::clicReal(lista->viewport(), lista->visualItemRect(lista->item(i)).center());
            return;
        }
    ADD_FAILURE() << "ningún spot en la lista";
}

// The operator's click on the spot of `indicativo` in a cluster list.
void clicSpotDe(QListWidget *lista, const char *indicativo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().startsWith(QLatin1String("DX")) &&
            lista->item(i)->text().mid(25, 12).trimmed() == QLatin1String(indicativo)) {
            lista->scrollToItem(lista->item(i));
            QTest::qWait(QApplication::doubleClickInterval() + 50);   // a click, not a double click
            pantalla::clicReal(lista->viewport(), lista->visualItemRect(lista->item(i)).center());
            return;
        }
    ADD_FAILURE() << "ningún spot de " << indicativo;
}

// While the contest's cluster is switched on, its list stays in view, and
// its spots can be taken, in every state the window passes through: the
// callsign's Enter, a looked-up line dropped with Esc, a stored line, its
// modification. The station card waits for the cluster to be switched off.
// A line dropped with Esc leaves no call, country or distance for the next
// one. A web look-up, with the cluster off, ends back in the callsign.
TEST_F(EstadosVentanas, LaListaDelClusterDelConcursoSigueALaVistaEnCadaEstado)
{
    pruebasweb::ServicioWeb servicio([](QTcpSocket *s, int) {
        s->write(pruebasweb::kPaginaJuan);
        s->disconnectFromHost();
    });
    arranca();
    libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servicio.direccion()});
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("CLUSTER EN VISTA"));
    ASSERT_NE(log, nullptr);
    qso::ControlesRegistro &c = log->controles();
    const QString n = QStringLiteral("FLogConcurso");
    Estados e;
    const auto campo = [log](const char *col) { return log->celdaActual(QLatin1String(col))->text(); };
    // The list in view over the station card and the defaults, and only
    // ClusterOFF offered.
    const auto enVista = [&](const char *paso) {
        const QString p = QLatin1String(paso);
        if (!log->listaCluster()->isVisible())
            e.falta(n, p, QStringLiteral("la lista del cluster no se ve"));
        if (log->frameEstaciones()->isVisible())
            e.falta(n, p, QStringLiteral("el panel de estación tapa la lista"));
        if (c.frameBanda->isVisible())
            e.falta(n, p, QStringLiteral("las opciones tapan la lista"));
        if (c.clusterOn->isEnabled() || !c.clusterOff->isEnabled())
            e.falta(n, p, QStringLiteral("CLUSTER ON %1, CLUSTER OFF %2")
                              .arg(c.clusterOn->isEnabled() ? "activo" : "apagado",
                                   c.clusterOff->isEnabled() ? "activo" : "apagado"));
    };
    // Nothing of a station in the station and country panels.
    const auto sinEstacion = [&](const char *paso) {
        for (QLineEdit *caja : {static_cast<QLineEdit *>(log->text2(0)), static_cast<QLineEdit *>(log->prefijo()),
                                static_cast<QLineEdit *>(c.pais), static_cast<QLineEdit *>(c.distanciaPais)})
            if (!caja->text().trimmed().isEmpty())
                e.falta(n, QLatin1String(paso),
                        QStringLiteral("%1 aún dice «%2»").arg(caja->objectName(), caja->text()));
    };

    tecla("alt+o");
    for (const char *l : {"K2BB", "K3CC"})
        log->listaClusterConcurso().recibe(spot("14250.0", l));
    enVista("ALTA");
    clicSpotDe(log->listaCluster(), "K2BB");
    EXPECT_EQ(campo("Indicativo"), QStringLiteral("K2BB"));
    tecla("Return");
    enVista("tras-Enter");
    e.mira(log, n, QStringLiteral("cluster-tras-enter"));
    // The taken spot released and another taken on the same line.
    clicSpotDe(log->listaCluster(), "K2BB");
    EXPECT_EQ(campo("Indicativo"), QString());
    clicSpotDe(log->listaCluster(), "K3CC");
    EXPECT_EQ(campo("Indicativo"), QStringLiteral("K3CC"));
    tecla("Return");
    // The looked-up line dropped: no line, no station, the list in view.
    tecla("Escape");
    ASSERT_TRUE(log->ModoOperacionConcurso.isEmpty());
    enVista("Esc");
    sinEstacion("Esc");
    e.mira(log, n, QStringLiteral("cluster-tras-esc"));
    tecla("Down");
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    sinEstacion("línea-nueva-tras-Esc");
    // With no line, a spot opens one.
    tecla("Up");
    clicSpotDe(log->listaCluster(), "K2BB");
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(campo("Indicativo"), QStringLiteral("K2BB"));
    tecla("Return");
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea() << nombreFoco();
    enVista("línea-nueva");
    // A new line after a stored one shows nothing of the station just stored.
    sinEstacion("línea-nueva");
    // Typed, looked up and dropped after a stored QSO: the stored QSO's
    // station, then nothing for the next line.
    escribe("EA4ABC");
    tecla("Return");
    enVista("tras-Enter-tecleado");
    tecla("Escape");
    ASSERT_TRUE(log->ModoOperacionConcurso.isEmpty());
    enVista("Esc-tras-guardado");
    EXPECT_EQ(log->text2(0)->text(), QStringLiteral("K2BB"));
    tecla("Down");
    sinEstacion("línea-nueva-tras-Esc-con-QSO");
    tecla("Up");
    tecla("F3");
    ASSERT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    enVista("MODIFICAR");
    // While the QSO is modified a spot is refused with a beep, the date in focus.
    clicSpotDe(log->listaCluster(), "K3CC");
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("MODIFICAR"));
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("FechaQso"))) << nombreFoco();
    tecla("Escape");
    enVista("Esc-MODIFICAR");
    // Switched off on the stored line: its station card.
    tecla("alt+f");
    EXPECT_TRUE(log->frameEstaciones()->isVisible());
    EXPECT_FALSE(log->listaCluster()->isVisible());
    EXPECT_TRUE(c.clusterOn->isEnabled());
    EXPECT_EQ(log->text2(0)->text(), QStringLiteral("K2BB"));

    // The web look-up of a new line's station: the page fills the card and
    // the callsign has the focus again; its Enter leads on to the store.
    tecla("Down");
    escribe("EA4ABC");
    tecla("Return");
    ASSERT_TRUE(log->frameEstaciones()->isVisible());
    ASSERT_TRUE(log->fichaWeb()->isEnabled());
    pantalla::clicReal(log->fichaWeb());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->ModoOperacionConcurso == QLatin1String("ALTA"); }, 5000));
    pruebas::esperaAlServidorX();
    EXPECT_EQ(log->text2(1)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("Indicativo"))) << nombreFoco();
    e.mira(log, n, QStringLiteral("tras-consulta-web"));
    tecla("Return");
    EXPECT_TRUE(log->boton(contestlog::FLogConcurso::Aceptar)->isEnabled());
    // A look-up that fails (nobody listens on the service's port): the entry
    // goes on at the report received, the card as it was.
    {
        QTcpServer cerrado;
        ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
        libro().execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"),
                        {QStringLiteral("127.0.0.1:%1").arg(cerrado.serverPort())});
    }
    ASSERT_TRUE(log->fichaWeb()->isEnabled());
    pantalla::clicReal(log->fichaWeb());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->ModoOperacionConcurso == QLatin1String("ALTA"); }, 5000));
    pruebas::esperaAlServidorX();
    EXPECT_EQ(log->text2(1)->text(), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("RsRecibido"))) << nombreFoco();
    EXPECT_TRUE(log->boton(contestlog::FLogConcurso::Aceptar)->isEnabled());
    // Switched on again: the list over the card, the spots still there; the
    // focus back in the callsign, whose Enter leads on to the store.
    tecla("alt+o");
    enVista("ON-tras-consulta");
    tecla("Return");
    enVista("Enter-tras-consulta");
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 2; }, 5000)) << avisosEnLinea() << nombreFoco();
    enVista("tras-guardar");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(EstadosVentanas, UnSpotEnCadaEstadoDelConcursoAbreLaLineaOSeRechazaSinDejarlaSinSalida)
{
    sesion.lineasCluster = {spot("14250.0", "K2BB")};   // phone: the contest's SSB
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("SPOTS"));
    ASSERT_NE(log, nullptr);
    const QString n = QStringLiteral("FLogConcurso");
    Estados e;
    const auto campo = [log](const char *c) { return log->celdaActual(QLatin1String(c))->text(); };
    // No line open: the spot opens one as Down does.
    tecla("Escape");
    ASSERT_FALSE(log->LineaNuevaAbierta);
    tecla("alt+o");
    ASSERT_TRUE(log->frameCluster()->isVisible());
    clicSpot(log->listaCluster());
    EXPECT_EQ(log->ModoOperacionConcurso, QStringLiteral("ALTA"));
    lineaDeSpot(e, log, n, QStringLiteral("sin-linea"), campo, log->celdaActual(QStringLiteral("Indicativo")));
    e.mira(log, n, QStringLiteral("spot-sin-linea"));
    // Stored, and the spot taken again from the stored line.
    tecla("Return");
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea() << e.texto() << nombreFoco();
    tecla("Up");
    ASSERT_TRUE(log->ModoOperacionConcurso.isEmpty());
    // The stored line's station waits under the cluster list, still in view.
    ASSERT_TRUE(log->listaCluster()->isVisible());
    clicSpot(log->listaCluster());   // releases the taken spot
    clicSpot(log->listaCluster());
    lineaDeSpot(e, log, n, QStringLiteral("en-linea-guardada"), campo, log->celdaActual(QStringLiteral("Indicativo")));
    // A modification and a deletion refuse it and keep their commit and cancel.
    tecla("Escape");
    tecla("F3");
    for (const char *estado : {"MODIFICAR", "BORRAR"}) {
        if (QLatin1String(estado) == QLatin1String("BORRAR")) {
            tecla("Escape");
            tecla("F4");
        }
        ASSERT_EQ(log->ModoOperacionConcurso, QLatin1String(estado));
        ASSERT_TRUE(log->listaCluster()->isVisible());
        clicSpot(log->listaCluster());
        EXPECT_EQ(log->ModoOperacionConcurso, QLatin1String(estado));
        salidas(e, log, n, QLatin1String(estado), true);
    }
    tecla("Escape");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The lower panels' keys of the contest log pressed in each state: the
// state stays, and so do its commit and its cancel.
TEST_F(EstadosVentanas, LasTeclasDeLosPanelesDelConcursoNoDejanUnEstadoSinSalida)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(QStringLiteral("PANELES"));
    ASSERT_NE(log, nullptr);
    const QString n = QStringLiteral("FLogConcurso");
    Estados e;
    const auto barre = [&](const char *estado, bool editaQso) {
        for (const char *panel : {"ImprimirQsl", "FormatoLog", "LLamadasFonia", "ManipuladorCw", "ModosDigitales"}) {
            QWidget *b = controlesDe(log, QLatin1String(panel)).value(0);
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            pantalla::clicReal(b);
            if (log->ModoOperacionConcurso != QLatin1String(estado))
                e.falta(n, QLatin1String(estado),
                        QStringLiteral("%1 lleva al estado «%2»").arg(QLatin1String(panel), log->ModoOperacionConcurso));
            // Back in the line's callsign a new line waits for its Enter: Esc leaves it.
            const bool enIndicativo = foco() == log->celdaActual(QStringLiteral("Indicativo"));
            salidas(e, log, n, QLatin1String(estado), editaQso && !enIndicativo);
            if (!controlesDe(log, QStringLiteral("Cancelar")).value(0)->isEnabled() && editaQso)
                e.falta(n, QLatin1String(estado), QLatin1String(panel) + QStringLiteral(" deja Esc apagado"));
        }
    };
    escribe("EA7EEE");
    tecla("Return");
    barre("ALTA", true);
    log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
    tecla("Return");
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    tecla("Up");
    barre("", false);
    tecla("F3");
    barre("MODIFICAR", true);
    tecla("Escape");
    tecla("F4");
    barre("BORRAR", true);
    tecla("Escape");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

TEST_F(EstadosVentanas, UnSpotTomadoEnElLibroYEnRuedasAbreLaLineaConSuFechaYNumero)
{
    sesion.lineasCluster = {spot("14020.0", "K2BB")};
    arranca();
    Estados e;
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    tecla("alt+o");
    ASSERT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    // No spot chosen: told once, the cluster state keeps its ways out.
    ui::borraAvisos();
    tecla("F12");
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("No hay ningún DX seleccionado")});
    salidas(e, libro, QStringLiteral("FLibroG"), QStringLiteral("CLUSTER"), false);
    clicSpot(libro->listaCluster());
    tecla("F12");
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("ALTA"));
    lineaDeSpot(e, libro, QStringLiteral("FLibroG"), QStringLiteral("CLUSTER"), [libro](const char *c) {
        const std::map<std::string, int> cajas{{"NumeroQso", 0}, {"FechaQso", 2}, {"HoraQso", 3}, {"Indicativo", 4}};
        return libro->text1(cajas.at(c))->text();
    });
    tecla("Escape");
    EXPECT_EQ(libro->ModoOperacion, QStringLiteral("CLUSTER"));
    tecla("Escape");
    libro->close();
    QApplication::processEvents();

    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    tecla("alt+o");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    clicSpot(ruedas->listaCluster());
    tecla("F12");
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    lineaDeSpot(e, ruedas, QStringLiteral("FQsos"), QStringLiteral("CLUSTER"),
                [ruedas](const char *c) { return ruedas->celdaActual(QLatin1String(c))->text(); });
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// Over the cluster panel, "Contactos con...." lists the QSOs of the station
// the spot put on the card; closing the list brings the cluster panel back.
TEST_F(EstadosVentanas, ContactosConSobreElPanelDelClusterListaLaFichaYLoVuelveAAbrir)
{
    sesion.lineasCluster = {spot("14020.0", "EA7ZZZ")};
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    escribe("EA7ZZZ");
    tecla("Return");
    ruedas->text1(19)->setText(QStringLiteral("IN80DK"));
    ui::borraAvisos();
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    tecla("alt+o");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    QPushButton *contactos = ruedas->boton(nets::FQsos::VerQsos);
    clicSpot(ruedas->listaCluster());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ruedas->text2(0)->text() == QLatin1String("EA7ZZZ"); }, 3000))
        << ruedas->text2(0)->text().toStdString();
    ASSERT_TRUE(contactos->isEnabled());
    pantalla::clicReal(contactos);
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("VER QSOS"));
    EXPECT_TRUE(ruedas->panelVerQsos()->isVisible());
    EXPECT_FALSE(ruedas->controles().panelCluster->isVisible());
    EXPECT_EQ(ruedas->list1()->count(), 1);
    Estados e;
    e.mira(ruedas, QStringLiteral("FQsos"), QStringLiteral("contactos-del-cluster"));
    tecla("F12");
    EXPECT_FALSE(ruedas->panelVerQsos()->isVisible());
    EXPECT_TRUE(ruedas->controles().panelCluster->isVisible());
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// In the nets window's cluster panel a click on a panel's bare surface gives
// the keyboard back to Aceptar. A spot whose call reads as nothing opens a
// line its Enter cannot take; Up drops the line of the empty session and,
// that line having come from a spot, the cluster panel is back, working.
TEST_F(EstadosVentanas, RuedasVuelveAlClusterTrasLaLineaDeUnSpotYDaElFocoAAceptar)
{
    sesion.lineasCluster = {spot("14020.0", "")};
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    qso::ControlesRegistro &c = ruedas->controles();
    tecla("alt+o");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    QPushButton *aceptar = ruedas->boton(nets::FQsos::Aceptar);
    for (QWidget *panel : std::initializer_list<QWidget *>{controlesDe(ruedas, QStringLiteral("FrameMenu_0")).value(0),
                                                           c.panelDxcc, ruedas->frameEstaciones()}) {
        ASSERT_NE(panel, nullptr);
        clicSpot(ruedas->listaCluster());
        ASSERT_NE(QApplication::focusWidget(), aceptar);
        pantalla::clicReal(panel, QPoint(2, panel->height() - 3));
        EXPECT_EQ(QApplication::focusWidget(), aceptar) << panel->objectName().toStdString();
    }
    tecla("F12");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    ASSERT_TRUE(ruedas->reanudarCluster());
    ASSERT_TRUE(ruedas->celdaActual(QStringLiteral("Indicativo"))->isVisible());
    tecla("Up");
    EXPECT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(c.panelCluster->isVisible());
    EXPECT_FALSE(c.frameModo->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), aceptar);
    Estados e;
    mira(e, ruedas, QStringLiteral("FQsos"), QStringLiteral("CLUSTER"),
         filaDe(nets::TablaEstadosRuedas({false, true}), QStringLiteral("CLUSTER")), false,
         QStringLiteral("cluster-tras-arriba"));
    tecla("Escape");
    EXPECT_TRUE(ruedas->ModoOperacion.isEmpty());
    EXPECT_FALSE(c.panelCluster->isVisible());
    EXPECT_TRUE(c.frameModo->isVisible());
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The nets window back on its new line after Cancelar, from the cluster
// panel or from the record panel, can switch the cluster on again, as a new
// line can; and its spots can be taken there.
TEST_F(EstadosVentanas, RuedasVuelveALaLineaConElClusterAMano)
{
    sesion.lineasCluster = {spot("14020.0", "K2BB")};
    arranca();
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    qso::ControlesRegistro &c = ruedas->controles();
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    ASSERT_TRUE(c.clusterOn->isEnabled());
    Estados e;
    const QString n = QStringLiteral("FQsos");
    const auto vuelveAlCluster = [&](const char *desde) {
        if (ruedas->ModoOperacion != QLatin1String("ALTA") || !ruedas->celdaActual(QStringLiteral("Indicativo"))->hasFocus())
            e.falta(n, QLatin1String(desde), QStringLiteral("no vuelve a la línea nueva: «%1», foco %2")
                                                 .arg(ruedas->ModoOperacion, QString::fromStdString(nombreFoco())));
        if (!c.clusterOn->isEnabled()) {
            e.falta(n, QLatin1String(desde), QStringLiteral("CLUSTER ON apagado en la línea nueva"));
            return;
        }
        tecla("alt+o");
        if (ruedas->ModoOperacion != QLatin1String("CLUSTER") || !c.panelCluster->isVisible())
            e.falta(n, QLatin1String(desde), QStringLiteral("Alt+O no abre el cluster"));
    };
    // A spot taken, its line given up (back to the panel), the panel left.
    tecla("alt+o");
    clicSpot(ruedas->listaCluster());
    tecla("F12");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("ALTA"));
    tecla("Escape");
    ASSERT_EQ(ruedas->ModoOperacion, QStringLiteral("CLUSTER"));
    tecla("Escape");
    vuelveAlCluster("Esc-del-cluster");
    clicSpot(ruedas->listaCluster());
    tecla("F12");
    EXPECT_EQ(ruedas->celdaActual(QStringLiteral("Indicativo"))->text(), QStringLiteral("K2BB"));
    tecla("Escape");
    tecla("Escape");
    // A call typed, its record panel opened and closed with Esc.
    escribe("EA7YYY");
    tecla("Return");
    ASSERT_TRUE(ruedas->datosQsos()->isVisible());
    tecla("Escape");
    vuelveAlCluster("Esc-de-la-ficha");
    tecla("Escape");
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// ---------------------------------------------------------------- controls that say what is so

// A satellite chosen for a new QSO: the band and mode options show its
// uplink band and mode, as the QSO's boxes do; back to "Normal", the
// defaults again. The window caption drops a hover hint when a state
// starts or ends.
TEST_F(EstadosVentanas, LasOpcionesYElTituloDelLibroDicenLoQueHay)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    pantalla::apuntaReal(libro->boton(logbook::FLibroG::BorrarReg));
    ASSERT_TRUE(libro->windowTitle().contains(QLatin1String("BORRAR"))) << libro->windowTitle().toStdString();
    tecla("F1");
    EXPECT_EQ(libro->windowTitle(), QStringLiteral("Libro de Guardia-") + libro->MensajeAyuda);
    const QString banda = libro->text1(9)->text();
    clicOpcion(libro->option3D4(1));
    EXPECT_EQ(libro->text1(9)->text(), QStringLiteral("432"));
    const auto marcada = [libro](bool bandas) {
        for (int i = 0; i < (bandas ? qso::VentanaRegistro::kBandas : qso::VentanaRegistro::kModos); ++i) {
            QRadioButton *o = bandas ? libro->option3D1(i) : libro->option3D2(i);
            if (o->isChecked())
                return o->text();
        }
        return QString();
    };
    EXPECT_EQ(marcada(true), libro->text1(9)->text());
    EXPECT_EQ(marcada(false), libro->text1(10)->text());
    Estados e;
    e.mira(libro, QStringLiteral("FLibroG"), QStringLiteral("satelite"));
    clicOpcion(libro->option3D4(0));
    EXPECT_EQ(libro->text1(9)->text(), banda);
    EXPECT_EQ(marcada(true), banda);
    tecla("Escape");
    EXPECT_EQ(libro->windowTitle(), QStringLiteral("Libro de Guardia-"));
    // A query's list and its help to move through it, then the list gone.
    libro->text1(4)->setText(QString());
    tecla("F1");
    escribe("EA7ZZZ");
    tecla("Return");
    libro->text1(19)->setText(QStringLiteral("IN80DK"));
    tecla("F12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    tecla("F2");
    tecla("F12");
    ASSERT_TRUE(libro->windowTitle().contains(QLatin1String("desplazarse"))) << libro->windowTitle().toStdString();
    tecla("Escape");
    EXPECT_EQ(libro->windowTitle(), QStringLiteral("Libro de Guardia-"));
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// A store refused for the missing received locator leaves the focus in
// that column with the card key off, as typing there does.
TEST_F(EstadosVentanas, TrasFaltarElLocatorRecibidoLaFichaQsoSigueApagadaEnSuColumna)
{
    arranca();
    contestlog::FLogConcurso *log = abreConcurso(
        QStringLiteral("LOCREC"), {{contestdefs::pRecibeLocator, "SI"}, {contestdefs::pRecibeNumeral, "NO"}});
    ASSERT_NE(log, nullptr);
    escribe("EA1AAA");
    tecla("Return");
    // From the other columns and from the received locator's own.
    for (bool enSuColumna : {false, true}) {
        if (enSuColumna) {
            pantalla::clicReal(log->celdaActual(QStringLiteral("QraLocatorRecibido")));
            ASSERT_FALSE(log->boton(contestlog::FLogConcurso::Libro)->isEnabled());
        }
        ui::borraAvisos();
        tecla("F12");
        esperaAviso();
        EXPECT_EQ(avisos(), QStringList{QStringLiteral("Falta QRALOCATOR Recibido")});
        EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("QraLocatorRecibido"))) << nombreFoco();
        EXPECT_FALSE(log->boton(contestlog::FLogConcurso::Libro)->isEnabled()) << enSuColumna;
        if (!enSuColumna)
            pantalla::clicReal(log->celdaActual(QStringLiteral("RsRecibido")));
    }
    EXPECT_EQ(foco(), log->celdaActual(QStringLiteral("QraLocatorRecibido"))) << nombreFoco();
    EXPECT_FALSE(log->boton(contestlog::FLogConcurso::Libro)->isEnabled());
    ui::borraAvisos();
    tecla("F7");
    EXPECT_FALSE(log->datosQsos()->isVisible());
}

} // namespace

// Every commit and every cancel of the log book closes the band, mode and
// award pick lists and switches their buttons off, whether the QSO is
// stored, refused or dropped: a list left open, or a button left on, would
// write a band into a record panel that no longer edits a QSO.
TEST_F(EstadosVentanas, CadaAceptarYCadaCancelarDelLibroCierranLasListasDeBandaYModo)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    qso::ControlesRegistro &k = libro->controles();
    QStringList fallos;
    // The operator in the operator's box opens the band list.
    const auto abreLista = [&](const QString &paso) {
        pantalla::clicReal(libro->text1(5));
        pantalla::clicReal(k.verBandasModos[0]);
        if (!k.listaBandasModos[0]->isVisible())
            fallos << paso + QStringLiteral(": la lista de bandas no se abrió");
    };
    const auto cerradas = [&](const QString &paso, const char *estado) {
        if (libro->ModoOperacion != QLatin1String(estado))
            fallos << paso + QStringLiteral(": estado [%1], no [%2]").arg(libro->ModoOperacion, QLatin1String(estado));
        for (int i = 0; i < 3; ++i) {
            if (k.verBandasModos[size_t(i)]->isEnabled())
                fallos << paso + QStringLiteral(": VerBandasModos(%1) activo").arg(i);
            if (k.listaBandasModos[size_t(i)]->isVisible())
                fallos << paso + QStringLiteral(": ListaBandasModos(%1) abierta").arg(i);
        }
    };
    struct Paso {
        const char *nombre;
        std::function<void()> prepara;
        const char *tecla;
        const char *estado;
    };
    const std::vector<Paso> pasos = {
        {"alta guardada", [&] { tecla("F1"); escribe("EA7ZZZ"); tecla("Return");
                                libro->text1(19)->setText(QStringLiteral("IN80DK")); }, "F12", "QSL"},
        {"alta rechazada", [&] { tecla("F1"); escribe("EA6ZZZ"); tecla("Return");
                                 libro->text1(19)->setText(QStringLiteral("XX99")); }, "F12", "ALTA"},
        {"alta cancelada", [] {}, "Escape", ""},
        {"modificación guardada", [&] { tecla("F2"); tecla("F12"); tecla("F3"); }, "F12", ""},
        {"modificación rechazada", [&] { tecla("F3"); libro->text1(19)->setText(QStringLiteral("QQ")); }, "F12",
         "MODIFICAR"},
        {"modificación cancelada", [] {}, "Escape", ""},
    };
    for (const Paso &p : pasos) {
        const QString paso = QString::fromUtf8(p.nombre);
        p.prepara();
        abreLista(paso);
        ui::borraAvisos();
        tecla(p.tecla);
        QTest::qWait(200);
        cerradas(paso, p.estado);
    }
    EXPECT_EQ(qsos(), 1) << avisosEnLinea();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
}

// Back from a modal window of ours, the log book places the focus as on any
// later activation: the address label (F10 "E&tiqueta") opened at rest over
// the list and closed leaves the focus where the window's state puts it, not
// on whatever held it before.
TEST_F(EstadosVentanas, ElLibroTrasUnaVentanaModalColocaElFoco)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    tecla("F1");
    escribe("EA7ZZZ");
    tecla("Return");
    tecla("F12");
    tecla("F2");   // every QSO, listed
    tecla("F12");
    ASSERT_TRUE(libro->ModoOperacion.isEmpty()) << libro->ModoOperacion.toStdString();
    qso::ControlesRegistro &k = libro->controles();
    ASSERT_TRUE(k.direccion->isEnabled());
    // Where the state puts the focus.
    libro->ColocaFoco();
    QWidget *destino = QApplication::focusWidget();
    ASSERT_NE(destino, nullptr);
    libro->comboOrdenar()->setFocus();
    ASSERT_TRUE(libro->comboOrdenar()->hasFocus());
    const bool vista = compuesto::conModal<etiquetas::Imetidir>(
        libro, [&] { k.direccion->click(); }, [](etiquetas::Imetidir *d) { d->reject(); });
    ASSERT_TRUE(vista);
    QTest::qWait(200);
    EXPECT_EQ(QApplication::focusWidget(), destino)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nadie");
}
