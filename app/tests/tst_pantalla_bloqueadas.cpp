// A box that takes no key takes nothing from outside the keyboard either: in
// every window of both programs, in each state where the window locks some
// of its boxes (against the mouse, read-only or switched off), each such box
// is pasted into by the middle button (the X selection), by its menu's
// "Pegar" (the clipboard, with the other editing entries of that menu) and by
// a drop; it keeps what it showed, and the stored rows of every database
// are the same after the window's own way out of the state (a store where
// the state stores) as they were before the pastes.

#include "app/tests/VentanasEnPantalla.h"

#include "ConfigurarConcurso/Sorvent.h"
#include "contestdefs/FConcursos.h"
#include "contestlists/ListProv.h"
#include "contestlog/FLogConcurso.h"
#include "geo/FLocator.h"
#include "geo/FPaises.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "stations/FEstaciones.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/ui/CampoTexto.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// What every way puts in: digits, which every box would take typed.
const QString kPegado = QStringLiteral("12");

// A point inside `c` past its last character.
QPoint alFinal(const QWidget *c) { return QPoint(c->width() - 3, c->height() / 2); }

// The box's menu opened where the operator opens it, after "Seleccionar
// todo" (which a locked box's menu may offer): every entry that would change
// the box is triggered, the paste with the clipboard holding kPegado.
// Gives the entries that were offered.
QStringList pegaPorMenu(QLineEdit *c)
{
    QApplication::clipboard()->setText(kPegado);
    c->selectAll();
    QContextMenuEvent e(QContextMenuEvent::Mouse, alFinal(c), c->mapToGlobal(alFinal(c)));
    QApplication::sendEvent(c, &e);
    QStringList ofrecidas;
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        // Qt's own texts of the entries (its names where it gives them).
        const std::pair<const char *, const char *> cambian[] = {{"edit-undo", "&Undo"},     {"edit-redo", "&Redo"},
                                                                 {"edit-cut", "Cu&t"},       {"edit-delete", "Delete"},
                                                                 {"edit-paste", "&Paste"}};
        for (const auto &[nombre, texto] : cambian)
            for (QAction *a : menu->actions())
                if ((a->objectName() == QLatin1String(nombre) || a->text().startsWith(QLineEdit::tr(texto))) &&
                    a->isEnabled()) {
                    ofrecidas << QLineEdit::tr(texto).remove(QLatin1Char('&'));
                    a->trigger();
                }
        menu->close();
    }
    QCoreApplication::processEvents();   // a paste runs once the menu has gone
    c->deselect();
    return ofrecidas;
}

void pegaConBotonCentral(QLineEdit *c)
{
    QApplication::clipboard()->setText(kPegado, QClipboard::Selection);
    QTest::mouseClick(c, Qt::MiddleButton, {}, alFinal(c));
}

void sueltaEn(QLineEdit *c)
{
    QMimeData datos;
    datos.setText(kPegado);
    QDragEnterEvent entra(alFinal(c), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &entra);
    QDropEvent suelta(QPointF(alFinal(c)), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &suelta);
}

// Button `boton` of the pointer (2 the middle one, 3 the right one) through
// the X server, over the middle of `c`.
void botonReal(QWidget *c, int boton)
{
    const QPoint p = c->mapToGlobal(c->rect().center());
    // --sync waits for the pointer to move: on the same spot again it goes without.
    QStringList orden{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                      QStringLiteral("click"), QString::number(boton)};
    if (QCursor::pos() != p)
        orden.insert(1, QStringLiteral("--sync"));
    QProcess::execute(QStringLiteral("xdotool"), orden);
    pruebas::esperaAlServidorX();
    QTest::qWait(150);
}

// The X selection pasted with the middle button, and the clipboard with the
// menu the right button opens (its "Pegar" clicked when it is live), both
// through the X server. The menu is kept as <captura>.png with $KZ40_CAPTURAS.
void pegaReal(QLineEdit *c, const QString &captura)
{
    QApplication::clipboard()->setText(kPegado, QClipboard::Selection);
    botonReal(c, 2);
    QApplication::clipboard()->setText(kPegado);
    botonReal(c, 3);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return;
    // A popup has no frame of the window manager's to wait for: shown is enough.
    (void)QTest::qWaitForWindowExposed(menu, 2000);
    pruebas::capturaSiSePide(captura);
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")) && a->isEnabled()) {
            pantalla::clicReal(menu, menu->actionGeometry(a).center());
            return;
        }
    pantalla::teclaReal(QStringLiteral("Escape"));
}

// The widget that takes the keyboard for `w` (its focus proxy, if any).
const QWidget *tomaFoco(const QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Every box of `ventana` that takes no key as it stands: shown, not the one
// typing goes into, and one that no click puts the caret in (locked against
// the mouse, read-only or switched off).
QList<QLineEdit *> cajasSinTeclas(QWidget *ventana)
{
    QList<QLineEdit *> r;
    const QWidget *foco = ventana->window()->focusWidget();
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>()) {
        if (c->window() != ventana->window() || !c->isVisible() || tomaFoco(c) == foco)
            continue;
        const auto *campo = qobject_cast<const ui::CampoTexto *>(c);
        const bool conClic = (c->focusPolicy() & Qt::ClickFocus) && (tomaFoco(c)->focusPolicy() & Qt::ClickFocus) &&
                             !(campo && campo->bloqueoRaton());
        if (!c->isEnabled() || c->isReadOnly() || !conClic)
            r << c;
    }
    return r;
}

QString nombreCaja(const QLineEdit *c)
{
    QString n = c->objectName();
    if (n.isEmpty() && c->parentWidget())
        n = c->parentWidget()->objectName() + QStringLiteral("/?");
    return n;
}

// Every row of every table of the databases at `rutas`, one line each.
std::set<std::string> volcado(const QStringList &rutas)
{
    std::set<std::string> filas;
    for (const QString &ruta : rutas) {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        const QString fichero = QFileInfo(ruta).fileName();
        for (const QString &tabla : b.tableNames())
            for (const QVariantList &fila : b.rows(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(tabla)))) {
                QString l = fichero + QLatin1Char('.') + tabla + QLatin1Char(':');
                for (const QVariant &v : fila)
                    l += QLatin1Char('|') + (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
                filas.insert(l.toStdString());
            }
    }
    return filas;
}

class CajasSinTeclas;

// A window in one state: `recorre` opens it, leads it into the state, calls
// `barre` with the window there, then leaves the state as the operator would
// (with its store where the state stores: a stored row opened again first
// stored once as it was, so that the store itself changes nothing).
// `nombradas` gives the boxes an operator found pasted into.
struct Estado {
    const char *nombre;
    std::function<void(CajasSinTeclas &t, const std::function<void(QWidget *)> &barre)> recorre;
    std::function<std::vector<QWidget *>(QWidget *)> nombradas = {};
};

const std::vector<Estado> &estados();

class CajasSinTeclas : public pantalla::VentanasEnPantalla, public testing::WithParamInterface<size_t> {
public:
    // The databases a window of either program writes.
    QStringList bases() const
    {
        return {sesion.rutas.RutaLibro, sesion.rutas.RutaPaises, sesion.rutas.RutaConcursos,
                sesion.rutas.RutaDiplomas, sesion.rutas.estaciones(), sesion.rutas.registro()};
    }
    // Keys through the X server, as the operator presses them.
    static void teclas(std::initializer_list<const char *> t)
    {
        for (const char *k : t)
            pantalla::teclaReal(QLatin1String(k));
    }
    static void escribe(const char *t) { pantalla::escribeReal(QLatin1String(t)); }

    QWidget *abre(const char *modulo)
    {
        QWidget *w = abreDelMenu(QLatin1String(modulo));
        EXPECT_NE(w, nullptr) << modulo;
        if (w) {
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
        }
        return w;
    }
    // A contest typed into the editor and stored, found again (F2, F12) and its log opened on its new line.
    contestlog::FLogConcurso *concurso(contestdefs::FConcursos *&editor)
    {
        editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("BLOQUEO"),
                                                            {{contestdefs::pRecibeNumeral, "NO"}});
        if (!editor)
            return nullptr;
        teclas({"F12", "F2", "F12"});
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        EXPECT_NE(log, nullptr);
        if (log)
            aLineaNueva(*log, [] { teclas({"Down"}); });
        return log;
    }
    // The same with a QSO stored from its new line, back on that line.
    contestlog::FLogConcurso *concursoConQso(contestdefs::FConcursos *&editor)
    {
        contestlog::FLogConcurso *log = concurso(editor);
        if (!log)
            return nullptr;
        escribe("EA7BBB");
        teclas({"Return", "F12", "Up"});
        return log;
    }
    // The contest editor showing a stored contest at rest.
    contestdefs::FConcursos *concursoGuardado()
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("BLOQUEO"), {});
        EXPECT_NE(editor, nullptr);
        teclas({"F12", "F2", "F12"});
        return editor;
    }
    // The contest editor's countries list (a new contest counting each
    // country, with exclusions), its rows at rest; left with Cancelar.
    void listaDePaises(const std::function<void(QWidget *)> &barre)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("LISTAS"),
                                                                  {{contestdefs::pUsaMultiplicadores, "SI"}});
        ASSERT_NE(editor, nullptr);
        for (contestdefs::Opcion o : {contestdefs::Opcion::CadaPais, contestdefs::Opcion::ExcluirPais}) {
            pantalla::clicCasilla(editor->opcion(o));
            ASSERT_TRUE(editor->opcion(o)->isChecked());
        }
        const bool visto = compuesto::conModal<contestlists::ListProv>(
            editor, [&] { pantalla::clicReal(editor->boton(contestdefs::FConcursos::ConfMult)); },
            [&](contestlists::ListProv *d) {
                barre(d);
                d->reject();
            });
        EXPECT_TRUE(visto);
        teclas({"Escape"});
    }
    // The stations guide showing a stored card, found with F2 and F12.
    QWidget *guiaConFicha()
    {
        db::Database::open(sesion.rutas.estaciones())
            .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('EA1ABC', 'JUAN')"));
        QWidget *w = abre("FEstaciones");
        teclas({"F2", "F12"});
        return w;
    }

    QString carpeta() const { return datos.ruta(); }
};

// In the state: the boxes an operator found pasted into, with the middle
// button and the box's menu through the X server; then every box that takes
// no key, each way in. A box that changed is named with its way; the stored rows are compared
// once the window has left the state.
TEST_P(CajasSinTeclas, NadaPegadoEntraNiSeGuarda)
{
    const Estado &e = estados()[GetParam()];
    arranca();
    std::set<std::string> antes;
    QStringList cambiadas;
    bool barrido = false;
    e.recorre(*this, [&](QWidget *ventana) {
        ASSERT_NE(ventana, nullptr);
        ASSERT_FALSE(barrido) << "un estado por fila";
        barrido = true;
        pruebas::esperaVentanaQuieta(ventana);
        antes = volcado(bases());
        ui::borraAvisos();
        QWidget *foco = QApplication::focusWidget();
        const QList<QLineEdit *> cajas = cajasSinTeclas(ventana);
        QStringList nombres;
        for (QLineEdit *c : cajas)
            nombres << nombreCaja(c);
        std::printf("[sin teclas] %s: %lld cajas: %s\n", e.nombre, qlonglong(cajas.size()),
                    qPrintable(nombres.join(QLatin1Char(' '))));
        EXPECT_FALSE(cajas.isEmpty());
        if (e.nombradas)
            for (QWidget *n : e.nombradas(ventana)) {
                EXPECT_TRUE(cajas.contains(qobject_cast<QLineEdit *>(n))) << "no está en la familia: "
                                                                         << n->objectName().toStdString();
                auto *c = qobject_cast<QLineEdit *>(n);
                if (!c)
                    continue;
                const QString era = c->text();
                pegaReal(c, QStringLiteral("%1-%2-menu-%3").arg(QLatin1String(e.nombre), nombreCaja(c),
                                                                 sufijoPantalla()));
                if (c->text() != era)
                    cambiadas << QStringLiteral("%1 (botón central y menú, en X): «%2» → «%3»").arg(nombreCaja(c), era,
                                                                                               c->text());
            }
        const std::pair<const char *, std::function<void(QLineEdit *)>> vias[] = {
            {"botón central", pegaConBotonCentral},
            {"menú", [&](QLineEdit *c) {
                 const QStringList ofrecidas = pegaPorMenu(c);
                 if (!ofrecidas.isEmpty())
                     cambiadas << QStringLiteral("%1 (menú): ofrece %2").arg(nombreCaja(c), ofrecidas.join(QLatin1Char(' ')));
             }},
            {"soltado", sueltaEn},
        };
        // Each box put back as it was after each way, so that what reaches the
        // store is what the operator's pastes above left.
        for (const auto &[via, pega] : vias)
            for (QLineEdit *c : cajas) {
                if (!c)
                    continue;
                const QString era = c->text();
                pega(c);
                if (c->text() != era) {
                    cambiadas << QStringLiteral("%1 (%2): «%3» → «%4»").arg(nombreCaja(c), QString::fromUtf8(via), era,
                                                                         c->text());
                    c->setText(era);
                }
            }
        // The operator goes on from where the focus was.
        if (foco && QApplication::focusWidget() != foco)
            foco->setFocus();
    });
    ASSERT_TRUE(barrido) << "el estado no se alcanzó";
    EXPECT_TRUE(cambiadas.isEmpty()) << cambiadas.join(QLatin1Char('\n')).toStdString();
    const std::set<std::string> despues = volcado(bases());
    std::string fuera, dentro;
    for (const std::string &f : antes)
        if (!despues.count(f))
            fuera += "  - " + f + "\n";
    for (const std::string &f : despues)
        if (!antes.count(f))
            dentro += "  + " + f + "\n";
    QStringList avisos;
    for (const ui::Aviso &a : ui::avisosMostrados())
        avisos << a.texto;
    EXPECT_TRUE(fuera.empty() && dentro.empty())
        << "filas cambiadas:\n" << fuera << dentro << "avisos: " << avisos.join(QLatin1String(" | ")).toStdString();
}

using contestdefs::FConcursos;
using geo::FLocator;
using geo::FPaises;
using geo::Panel;
using T = CajasSinTeclas;
using B = const std::function<void(QWidget *)> &;

template <class W>
W *como(QWidget *w)
{
    auto *v = qobject_cast<W *>(w);
    EXPECT_NE(v, nullptr);
    return v;
}

// The log book with a QSO stored from it, found again (F2, F12), modified
// (F3) and stored as it was (F12), then modified again.
logbook::FLibroG *libroModificando(T &t)
{
    auto *w = como<logbook::FLibroG>(t.abre("FLibroG"));
    T::teclas({"F1"});
    T::escribe("EA7ZZZ");
    T::teclas({"Return"});
    w->text1(19)->setText(QStringLiteral("IN80DK"));
    T::teclas({"F12", "F2", "F12", "F3", "F12", "F3"});
    return w;
}

// The nets window with a QSO stored from its new line, back on that line.
nets::FQsos *ruedasConQso(T &t)
{
    auto *w = como<nets::FQsos>(t.abre("FQsos"));
    T::escribe("EA7ZZZ");
    T::teclas({"Return"});
    w->text1(19)->setText(QStringLiteral("IN80DK"));
    T::teclas({"F12", "Up"});
    return w;
}

// The countries editor showing country EA, its prefixes and its districts.
FPaises *paisEA(T &t)
{
    auto *w = como<FPaises>(t.abre("FPaises"));
    w->boton(Panel::Paises, FPaises::Consulta)->click();
    w->caja(Panel::Paises, 0)->setText(QStringLiteral("EA"));
    w->aceptar()->click();
    return w;
}

// Panel `p` of country EA modified and accepted once as it was, then found
// and modified again.
void modificaEnPaises(T &t, B barre, Panel p)
{
    FPaises *w = paisEA(t);
    w->boton(p, FPaises::Modifica)->click();
    w->aceptar()->click();
    w->boton(Panel::Paises, FPaises::Consulta)->click();
    w->caja(Panel::Paises, 0)->setText(QStringLiteral("EA"));
    w->aceptar()->click();
    w->boton(p, FPaises::Modifica)->click();
    ASSERT_TRUE(w->OperacionPaises().startsWith(QLatin1String("MODIFICA"))) << w->OperacionPaises().toStdString();
    barre(w);
    w->aceptar()->click();
}

std::vector<QWidget *> cajasLocator(QWidget *w)
{
    auto *l = como<FLocator>(w);
    return {l->caja(FLocator::GradosLg, 1), l->caja(FLocator::QraLocator, 1)};
}

const std::vector<Estado> &estados()
{
    static const std::vector<Estado> e{
        // The log book: a new QSO with the focus in its call box (every
        // other box locked), and past it (the number and the station's call
        // locked); a stored QSO modified (its number, call and station call
        // locked), stored with F12.
        {"FLibroG_alta_en_indicativo",
         [](T &t, B barre) {
             QWidget *w = t.abre("FLibroG");
             T::teclas({"F1"});
             barre(w);
             T::teclas({"Escape"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<logbook::FLibroG>(w)->text1(0)}; }},
        {"FLibroG_alta",
         [](T &t, B barre) {
             QWidget *w = t.abre("FLibroG");
             T::teclas({"F1"});
             T::escribe("EA7ZZZ");
             T::teclas({"Return"});
             barre(w);
             T::teclas({"Escape"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<logbook::FLibroG>(w)->text1(0)}; }},
        {"FLibroG_modificar",
         [](T &t, B barre) {
             logbook::FLibroG *w = libroModificando(t);
             ASSERT_EQ(w->ModoOperacion.toStdString(), "MODIFICAR");
             barre(w);
             T::teclas({"F12"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<logbook::FLibroG>(w)->text1(0)}; }},

        // The nets window: its new line, the record card of a new QSO, a
        // stored line at rest and modified, stored with F12.
        {"FQsos_linea_nueva",
         [](T &t, B barre) {
             QWidget *w = t.abre("FQsos");
             barre(w);
             T::teclas({"Escape"});
         }},
        {"FQsos_alta",
         [](T &t, B barre) {
             QWidget *w = t.abre("FQsos");
             T::escribe("EA7ZZZ");
             T::teclas({"Return"});
             barre(w);
             T::teclas({"Escape"});
         }},
        {"FQsos_reposo", [](T &t, B barre) { barre(ruedasConQso(t)); }},
        {"FQsos_modificar",
         [](T &t, B barre) {
             nets::FQsos *w = ruedasConQso(t);
             T::teclas({"F3", "F12", "F3"});
             ASSERT_EQ(w->ModoOperacion.toStdString(), "MODIFICAR");
             barre(w);
             T::teclas({"F12"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<nets::FQsos>(w)->text1(0)}; }},

        // The contest log: its new line and the record card of its QSO, a
        // stored line at rest and modified (date, band and mode locked),
        // stored with F12.
        {"FLogConcurso_linea_nueva",
         [](T &t, B barre) {
             FConcursos *editor = nullptr;
             barre(t.concurso(editor));
             T::teclas({"Escape"});
         }},
        {"FLogConcurso_reposo",
         [](T &t, B barre) {
             FConcursos *editor = nullptr;
             contestlog::FLogConcurso *log = t.concursoConQso(editor);
             barre(log);
         }},
        {"FLogConcurso_modificar",
         [](T &t, B barre) {
             FConcursos *editor = nullptr;
             contestlog::FLogConcurso *log = t.concursoConQso(editor);
             T::teclas({"F3", "F12", "F3"});
             ASSERT_EQ(log->ModoOperacionConcurso.toStdString(), "MODIFICAR");
             barre(log);
             T::teclas({"F12"});
         },
         [](QWidget *w) {
             return std::vector<QWidget *>{como<contestlog::FLogConcurso>(w)->celdaActual(QStringLiteral("FechaQso"))};
         }},
        {"FLogConcurso_alta_ficha",
         [](T &t, B barre) {
             FConcursos *editor = nullptr;
             contestlog::FLogConcurso *log = t.concurso(editor);
             ASSERT_NE(log, nullptr);
             T::escribe("EA7BBB");
             T::teclas({"Return", "F7"});
             ASSERT_TRUE(log->datosQsos()->isVisible());
             barre(log);
             T::teclas({"F7", "Escape"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<contestlog::FLogConcurso>(w)->text1(0)}; }},

        // The contest editor: a stored contest at rest (every box locked) and
        // modified (its number locked), stored with F12.
        {"FConcursos_reposo",
         [](T &t, B barre) {
             FConcursos *editor = t.concursoGuardado();
             barre(editor);
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<FConcursos>(w)->caja(1)}; }},
        {"FConcursos_modificar",
         [](T &t, B barre) {
             FConcursos *editor = t.concursoGuardado();
             T::teclas({"F3", "F12", "F3"});
             barre(editor);
             T::teclas({"F12"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<FConcursos>(w)->caja(contestdefs::pNumeroOrden)}; }},
        // Its countries list, every row locked until one is started or modified.
        {"ListProv",
         [](T &t, B barre) { t.listaDePaises(barre); }},

        // The stations guide: a stored card shown (every box locked) and
        // modified (its call locked), stored with F12.
        {"FEstaciones_reposo",
         [](T &t, B barre) {
             QWidget *w = t.guiaConFicha();
             barre(w);
         }},
        {"FEstaciones_modificar",
         [](T &t, B barre) {
             QWidget *w = t.guiaConFicha();
             T::teclas({"F3", "F12", "F3"});
             barre(w);
             T::teclas({"F12"});
         }},

        // The own station at rest (every box locked) and modified (its call
        // locked), stored with F12.
        {"FBase_reposo", [](T &t, B barre) { barre(t.abre("FBase")); }},
        {"FBase_modificar",
         [](T &t, B barre) {
             QWidget *w = t.abre("FBase");
             T::teclas({"F3", "F12", "F3"});
             barre(w);
             T::teclas({"F12"});
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<ownstation::FBase>(w)->caja(ownstation::cIndicativo)}; }},

        // The countries editor: a country shown (every panel locked), a new
        // country (the other panels locked), and the country, one of its
        // prefixes and one of its districts each modified (its key locked),
        // stored with Aceptar.
        {"FPaises_consulta",
         [](T &t, B barre) { barre(paisEA(t)); },
         [](QWidget *w) { return std::vector<QWidget *>{como<FPaises>(w)->caja(Panel::Paises, 0)}; }},
        {"FPaises_alta",
         [](T &t, B barre) {
             FPaises *w = paisEA(t);
             w->boton(Panel::Prefijos, FPaises::Alta)->click();
             barre(w);
             w->cancelar()->click();
         }},
        {"FPaises_modifica_pais", [](T &t, B barre) { modificaEnPaises(t, barre, Panel::Paises); },
         [](QWidget *w) { return std::vector<QWidget *>{como<FPaises>(w)->caja(Panel::Paises, 0)}; }},
        {"FPaises_modifica_prefijo", [](T &t, B barre) { modificaEnPaises(t, barre, Panel::Prefijos); },
         [](QWidget *w) { return std::vector<QWidget *>{como<FPaises>(w)->caja(Panel::Prefijos, 0)}; }},
        {"FPaises_modifica_distrito", [](T &t, B barre) { modificaEnPaises(t, barre, Panel::Regiones); },
         [](QWidget *w) { return std::vector<QWidget *>{como<FPaises>(w)->caja(Panel::Regiones, 0)}; }},

        // The locator calculator at rest, computing a locator (the second
        // panel locked) and a distance (the coordinates locked); then Aceptar.
        {"FLocator_reposo", [](T &t, B barre) { barre(t.abre("FLocator")); }, cajasLocator},
        {"FLocator_locator",
         [](T &t, B barre) {
             auto *w = como<FLocator>(t.abre("FLocator"));
             w->calcular()->click();
             barre(w);
             w->cancelar()->click();
         },
         cajasLocator},
        {"FLocator_distancia",
         [](T &t, B barre) {
             auto *w = como<FLocator>(t.abre("FLocator"));
             w->distancia()->click();
             barre(w);
             w->cancelar()->click();
         },
         [](QWidget *w) { return std::vector<QWidget *>{como<FLocator>(w)->caja(FLocator::GradosLg, 0)}; }},

        // The companion program: its contest and edition boxes are switched off.
        {"Sorvent",
         [](T &t, B barre) {
             configurarconcurso::Sorvent sorvent(t.carpeta(), QStringLiteral(KZ40_PROGRAMA));
             ASSERT_TRUE(sorvent.carga());
             sorvent.show();
             pruebas::esperaVentanaQuieta(&sorvent);
             barre(&sorvent);
             sorvent.cancelar()->click();
         }},
    };
    return e;
}

INSTANTIATE_TEST_SUITE_P(Estados, CajasSinTeclas, testing::Range(size_t(0), estados().size()),
                         [](const testing::TestParamInfo<size_t> &i) { return std::string(estados()[i.param].nombre); });

} // namespace
