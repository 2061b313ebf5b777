#pragma once
// The program's composition on a real X server (see platform/pruebas/PantallaX.h):
// the main window as main() makes it, on a data folder made from the
// templates with an own station, the clock at a date of two-digit day and
// month, and windows opened from the menu's options as the operator opens
// them. Each window is then looked at by pruebas::revisaVentana.

#include "app/tests/ProgramaCompuesto.h"
#include "shell/FKz40Rxx.h"
#include "shell/OpcionesMenu.h"
#include "shell/Sesion.h"

#include "qso/CuadriculaQsos.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/PantallaX.h"
#include "platform/pruebas/RevisorVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace pantalla {

// The date every window shows: day and month of two digits.
inline const QDateTime kAhoraUtc(QDate(2026, 12, 16), QTime(10, 20), Qt::UTC);

// Every fault of `w` as it is now; with $KZ40_CAPTURAS set, the screen is
// kept as <nombre>-<screen size>.png.
inline QStringList revisa(QWidget *w, const QString &nombre, const pruebas::OpcionesRevision &o = {})
{
    pruebas::esperaVentanaQuieta(w);
    const QSize t = QGuiApplication::primaryScreen()->size();
    pruebas::capturaSiSePide(nombre + QStringLiteral("-%1x%2").arg(t.width()).arg(t.height()));
    std::printf("[tamaño] %s: %d×%d\n", qPrintable(nombre), w->width(), w->height());
    return pruebas::revisaVentana(w, o);
}

// The operator's hand through the X server (XTest), so that focus, modality
// and the window manager act on it as on a real screen: a click at `punto`
// of `w` (its middle by default), a key ("F12", "alt+a": xdotool's names) and
// text typed to whichever window has the keyboard. Each waits for the
// program to take it.
inline void clicReal(QWidget *w, QPoint punto = QPoint(-1, -1))
{
    const QPoint c = w->mapToGlobal(punto == QPoint(-1, -1) ? w->rect().center() : punto);
    // xdotool's --sync waits for the pointer to move: a second click on the
    // same spot goes without it.
    QStringList orden{QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()),
                      QStringLiteral("click"), QStringLiteral("1")};
    if (QCursor::pos() != c)
        orden.insert(1, QStringLiteral("--sync"));
    QProcess::execute(QStringLiteral("xdotool"), orden);
    pruebas::esperaAlServidorX();
    QTest::qWait(250);
}
// A double click in the middle of `w`, as the operator's hand gives it.
inline void dobleClicReal(QWidget *w)
{
    const QPoint c = w->mapToGlobal(w->rect().center());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(c.x()),
                       QString::number(c.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    pruebas::esperaAlServidorX();
    QTest::qWait(250);
}
// The pointer onto `w` (at `punto` of it, its middle by default), no click:
// the window sees it come as from the operator's hand.
inline void apuntaReal(QWidget *w, QPoint punto = QPoint(-1, -1))
{
    const QPoint c = w->mapToGlobal(punto == QPoint(-1, -1) ? w->rect().center() : punto);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                  QString::number(c.x()), QString::number(c.y())});
    pruebas::esperaAlServidorX();
    QTest::qWait(250);
}
// A click on a check box's square, where the operator aims (the box may be
// laid out wider than its square and caption).
inline void clicCasilla(QAbstractButton *casilla)
{
    QStyleOptionButton o;
    o.initFrom(casilla);
    clicReal(casilla, casilla->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, casilla).center());
}
inline void teclaReal(const QString &tecla)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), tecla});
    pruebas::esperaAlServidorX();
    QTest::qWait(250);
}
inline void escribeReal(const QString &texto)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("--"), texto});
    pruebas::esperaAlServidorX();
    QTest::qWait(250);
}

// What a window whose design has a fixed border (or no maximise button)
// should not offer and the window manager offers for it: resizing or
// maximising, one line each, named by the window.
inline QStringList faltasDeBordeFijo(QWidget *w)
{
    const auto acciones = [w] {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    (void)QTest::qWaitFor([&] { return !acciones().isEmpty(); }, 3000);
    const QString permitidas = acciones();
    QStringList faltas;
    for (const char *accion : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        if (permitidas.isEmpty() || permitidas.contains(QLatin1String(accion)))
            faltas << QStringLiteral("%1 [%2]: %3").arg(w->objectName(), w->windowTitle(),
                                                        permitidas.isEmpty() ? QStringLiteral("sin acciones")
                                                                             : QLatin1String(accion));
    return faltas;
}

// A key, and text, sent to the control with the keyboard focus as Qt
// delivers them (not through the X server); nothing when no control has it.
inline void teclaAlFoco(Qt::Key k)
{
    if (QWidget *foco = QApplication::focusWidget())
        QTest::keyClick(foco, k);
}
inline void escribeAlFoco(const QString &texto)
{
    if (QWidget *foco = QApplication::focusWidget())
        QTest::keyClicks(foco, texto);
}

// The QSL dialog `Dialogo` the log book `libro` opens from its list ("Enviar
// QSL": F5, entry `entrada`, F12), given to `dentro` while it is modal
// (`dentro` closes it). False when none showed.
template <class Dialogo, class Libro>
bool conQslDeLaLista(Libro *libro, int entrada, const std::function<void(Dialogo *)> &dentro)
{
    return compuesto::conModal<Dialogo>(
        libro,
        [&] {
            teclaAlFoco(Qt::Key_F5);
            libro->list1()->setCurrentRow(entrada);
            teclaAlFoco(Qt::Key_F12);
        },
        dentro);
}

// The faults of every state a window was seen in, printed together.
class Estados {
public:
    explicit Estados(pruebas::OpcionesRevision o = {}) : o_(o) {}
    // The window's designed inner size, which each state keeps within 5 %
    // at the normal size; `ampliacion` gives the height the modem's
    // connection has added on purpose.
    void disenado(QSize tamano, std::function<int()> ampliacion)
    {
        diseno_ = tamano;
        ampliacion_ = std::move(ampliacion);
    }
    void mira(QWidget *w, const QString &ventana, const QString &estado)
    {
        const QStringList f = revisa(w, ventana + QLatin1Char('-') + estado, o_);
        for (const QString &l : f)
            falta(ventana, estado, l);
        if (diseno_.isValid() && !w->isMaximized()) {
            const int alto = w->height() - (ampliacion_ ? ampliacion_() : 0);
            if (std::abs(w->width() - diseno_.width()) * 20 > diseno_.width() ||
                std::abs(alto - diseno_.height()) * 20 > diseno_.height())
                falta(ventana, estado,
                      QStringLiteral("mide %1×%2 por dentro (sin la ampliación digital), no %3×%4 ±5 %")
                          .arg(w->width())
                          .arg(alto)
                          .arg(diseno_.width())
                          .arg(diseno_.height()));
        }
    }
    // A fault the test itself saw in that state.
    void falta(const QString &ventana, const QString &estado, const QString &que)
    {
        fallos_ << QStringLiteral("[%1 %2] %3").arg(ventana, estado, que);
    }
    bool limpio() const { return fallos_.isEmpty(); }
    std::string texto() const { return fallos_.join(QLatin1Char('\n')).toStdString(); }

private:
    pruebas::OpcionesRevision o_;
    QStringList fallos_;
    QSize diseno_;
    std::function<int()> ampliacion_;
};

class VentanasEnPantalla : public compuesto::ProgramaCompuesto {
protected:
    VentanasEnPantalla() : ProgramaCompuesto(kAhoraUtc)
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
    }
    // A new contest typed into the contest editor's card (F1): its name, an
    // edition, SSB and the two days around the session's clock; not stored.
    template <typename Editor>
    static void tecleaConcurso(Editor *editor, const QString &nombre)
    {
        const auto escribe = [](auto *caja, const QString &t) {
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, t);
        };
        if (QWidget *foco = QApplication::focusWidget())
            QTest::keyClick(foco, Qt::Key_F1);
        const std::pair<int, const char *> cajas[] = {{2, "2026"},   {3, "ssb"},    {5, "161226"},
                                                      {6, "0000"},   {7, "171226"}, {8, "2359"}};
        escribe(editor->caja(1), nombre);
        for (const auto &[i, t] : cajas)
            escribe(editor->caja(i), QString::fromLatin1(t));
    }
    // The contest editor opened from the menu with a new contest `nombre`
    // typed into its card (see tecleaConcurso) and `cajas` typed over (box,
    // text), the focus back on the contest's name; null when none showed.
    template <typename Editor>
    Editor *editorConConcurso(const QString &nombre, std::initializer_list<std::pair<int, const char *>> cajas)
    {
        auto *editor = qobject_cast<Editor *>(abreDelMenu(QStringLiteral("FConcursos")));
        if (!editor)
            return nullptr;
        tecleaConcurso(editor, nombre);
        for (const auto &[caja, texto] : cajas) {
            editor->caja(caja)->setFocus();
            editor->caja(caja)->selectAll();
            QTest::keyClicks(editor->caja(caja), QLatin1String(texto));
        }
        editor->caja(1)->setFocus();
        return editor;
    }
    // The contest window the editor's Amplia key opens for the contest on
    // its card, active and framed; null when none showed.
    template <typename Log, typename Editor>
    static Log *ampliaConcurso(Editor *editor)
    {
        editor->boton(Editor::Amplia)->click();
        Log *log = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<Log *>(w); l && l->isVisible())
                log = l;
        if (!log)
            return nullptr;
        log->activateWindow();
        pruebas::esperaVentanaQuieta(log);
        return log;
    }
    // The contest window on its new line: where it opened on a stored one,
    // `abajo` presses Down on its date (as the test presses its keys).
    template <typename Log>
    static void aLineaNueva(Log &log, const std::function<void()> &abajo)
    {
        if (!log.LineaNuevaAbierta) {
            log.celdaActual(QStringLiteral("FechaQso"))->setFocus();
            abajo();
        }
    }
    // A window may refuse to close while one it opened is open (the contest
    // editor while its logs are), and a window left showing outlives this
    // session and may be found by the next test: close until none is left.
    ~VentanasEnPantalla() override
    {
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            bool cerradas = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != menu.get() && w->isVisible()) {
                    w->close();
                    cerradas = true;
                }
            QApplication::processEvents();
            if (!cerradas)
                break;
        }
    }

    // The main window as main() shows it.
    void arranca()
    {
        creaMenu();
        menu->show();
        pruebas::esperaVentanaQuieta(menu.get());
    }

    static QSize tamanoPantalla() { return QGuiApplication::primaryScreen()->size(); }
    static QString sufijoPantalla()
    {
        return QStringLiteral("%1x%2").arg(tamanoPantalla().width()).arg(tamanoPantalla().height());
    }

    // Group and index of the menu option that opens `modulo` (with `parametro` when given).
    static std::pair<shell::GrupoMenu, int> opcion(const QString &modulo, const QString &parametro = QString())
    {
        for (auto g : {shell::GrupoMenu::Principal, shell::GrupoMenu::Utilidades, shell::GrupoMenu::Importaciones}) {
            const auto &ops = shell::opcionesMenu(g);
            for (int i = 0; i < int(ops.size()); ++i)
                if (ops[size_t(i)].modulo == modulo && (parametro.isEmpty() || ops[size_t(i)].parametro == parametro))
                    return {g, i};
        }
        ADD_FAILURE() << "ninguna opción del menú abre " << modulo.toStdString();
        return {shell::GrupoMenu::Principal, -1};
    }

    // The window a (non-modal) menu option opens, shown and framed.
    QWidget *abreDelMenu(const QString &modulo)
    {
        const auto [grupo, indice] = opcion(modulo);
        QPointer<QWidget> antes = QApplication::activeWindow();
        menu->procesaMenu(grupo, indice);
        QWidget *abierta = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu.get() && w->isVisible() && w->objectName() == modulo)
                abierta = w;
        if (!abierta)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != menu.get() && w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(modulo))
                    abierta = w;
        if (abierta) {
            abierta->activateWindow();
            pruebas::esperaVentanaQuieta(abierta);
        }
        return abierta;
    }

    // Runs `dentro` on the modal window a menu option opens, shown and
    // framed; `dentro` closes it. False when none showed.
    bool conModalDelMenu(const QString &modulo, const QString &parametro, const std::function<void(QWidget *)> &dentro)
    {
        const auto [grupo, indice] = opcion(modulo, parametro);
        return compuesto::conModal(menu.get(), [&] { menu->procesaMenu(grupo, indice); }, [&](QWidget *w) {
            pruebas::esperaVentanaQuieta(w);
            dentro(w);
        });
    }
};

// The real message boxes answered as the operator answers them: a box is
// answered (`responde`, called until it closes) only once the window
// manager has given it the keyboard and it has shown for `lecturaMs`, or
// after 3 s when it never gets the keyboard. A box answered before it has
// the keyboard leaves the window beneath with the X server's focus but not
// Qt's: the activation asked for the box comes too late, and no focus event
// comes back to the window beneath.
class RespondeCajas {
public:
    explicit RespondeCajas(std::function<void(QMessageBox *)> responde, int lecturaMs = 0)
        : responde_(std::move(responde)), lecturaMs_(lecturaMs)
    {
        vigia_.setInterval(30);
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible()) {
                vista_ = nullptr;
                return;
            }
            if (vista_ != caja) {
                vista_ = caja;
                desde_.start();
            }
            if ((caja->isActiveWindow() && desde_.elapsed() >= lecturaMs_) || desde_.elapsed() > 3000)
                responde_(caja);
        });
        vigia_.start();
    }

private:
    std::function<void(QMessageBox *)> responde_;
    int lecturaMs_;
    QTimer vigia_;
    QPointer<QMessageBox> vista_;
    QElapsedTimer desde_;
};

// VentanasEnPantalla with the message boxes as the operator sees them: each
// one shown, given the keyboard, then closed with its default button (the
// focus then comes back as on the operator's screen); every box shown is in
// ui::avisosMostrados().
class VentanasConCajas : public VentanasEnPantalla {
protected:
    VentanasConCajas() { ui::instalaRespondedor(nullptr); }
    ~VentanasConCajas() override { ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; }); }

    static QStringList avisos()
    {
        QStringList t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t << a.texto;
        return t;
    }
    // The same joined in one line, for a failure to name them.
    static std::string avisosEnLinea() { return avisos().join(QLatin1String(" | ")).toStdString(); }
    // Until a message has been shown and closed (at most 5 s: none may
    // come), and the focus has settled.
    static void esperaAviso()
    {
        static_cast<void>(QTest::qWaitFor(
            [] { return !ui::avisosMostrados().empty() && !QApplication::activeModalWidget(); }, 5000));
        QTest::qWait(150);
    }
    static QWidget *foco() { return QApplication::focusWidget(); }
    static std::string nombreFoco() { return (foco() ? foco()->objectName() : QStringLiteral("(nada)")).toStdString(); }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    qint64 qsos() { return libro().scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia")).toLongLong(); }

private:
    RespondeCajas cajas_{[](QMessageBox *caja) {
        if (caja->defaultButton())
            caja->defaultButton()->click();
    }};
};

} // namespace pantalla
