// Every window of both programs, opened as the operator opens it and closed
// through the window manager in each of its states: a close request (the
// WM_DELETE_WINDOW the frame's close box sends, and Alt+F4, which the window
// manager turns into one) does what the window's own way out does in that
// state. It leaves where the way out leaves (asking where it asks), it is
// refused where the state offers no way out, and it never drops what the
// operator typed without a word: a window whose "Cancelar" would throw the
// typing away stays, with it. The stored rows of every database are the same
// before and after, but for what the way out itself stores.

#include "app/tests/ConEquipo.h"
#include "app/tests/VentanasEnPantalla.h"

#include "app/RegistroModulos.h"

#include "ConfigurarConcurso/Sorvent.h"
#include "contestdefs/FConcursos.h"
#include "contestlists/ListEsp.h"
#include "contestlists/ListProv.h"
#include "contestlists/RejillaListas.h"
#include "contestlog/FLogConcurso.h"
#include "contestout/Cabrillo.h"
#include "contestout/PanelesSalida.h"
#include "digital/CanalDigital.h"
#include "digital/ConfDig.h"
#include "digital/ControlesDigitales.h"
#include "geo/ConfirmaPais.h"
#include "geo/Detalle.h"
#include "geo/FAltaPais.h"
#include "geo/FListMun.h"
#include "geo/FPaises.h"
#include "geo/GeoMapas.h"
#include "geo/SelPaisMismoPrefijo.h"
#include "imports/Equival.h"
#include "imports/PreguntaEquivalencia.h"
#include "imports/SelBases.h"
#include "imports/SelectorFichero.h"
#include "imports/tests/EscritorDbase.h"
#include "keying/ConfigCq.h"
#include "keying/ConfigCw.h"
#include "keying/FGraba.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "labeldesign/DisenadorEtiquetas.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "ownstation/FBase.h"
#include "qsl/FQslUser.h"
#include "qsl/FTipoQsl.h"
#include "qsl/VistaTarjeta.h"
#include "rig/ConectarCat.h"
#include "rig/PanelRig.h"
#include "shell/ActDiplo.h"
#include "stations/FEstaciones.h"
#include "stations/TextosFicha.h"

#include "platform/db/Database.h"
#include "platform/modem/AudioBucle.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/CampoTexto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using pantalla::clicReal;
using pantalla::escribeReal;
using pantalla::teclaAlFoco;
using pantalla::teclaReal;

// What a close request did.
enum class Hace {
    Sale,       // the window left as its way out leaves, with no message
    Pregunta,   // the way out asked first (the question answered "No": it left, storing nothing)
    Avisa,      // the way out refused with its message: the window stayed
    Rechaza,    // refused: the window stayed, with no message, and with what was typed
};

const char *nombreHace(Hace h)
{
    switch (h) {
    case Hace::Sale: return "sale";
    case Hace::Pregunta: return "pregunta";
    case Hace::Avisa: return "avisa";
    case Hace::Rechaza: return "rechaza";
    }
    return "?";
}

enum class Via { CajaDeCierre, AltF4 };

// Counts the close requests the window system hands to a window; it sees
// them before the window's own rule does.
class EspiaCierre : public QObject {
public:
    explicit EspiaCierre(QWidget *w) : w_(w) { w->installEventFilter(this); }
    ~EspiaCierre() override
    {
        if (w_)
            w_->removeEventFilter(this);
    }
    int vistas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close && e->spontaneous())
            ++vistas;
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// The value a box, list or option holds, as the operator sees it.
QString valor(const QWidget *w)
{
    if (const auto *c = qobject_cast<const QLineEdit *>(w))
        return c->text();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

class CierreEnPantalla;
using Dentro = std::function<void(QWidget *)>;

struct Caso {
    const char *ventana;
    const char *estado;
    Hace hace;
    // Opens the window as the operator opens it and runs `dentro` on it
    // while it shows (a modal one inside its run); false when none showed.
    const std::function<bool(CierreEnPantalla &, const Dentro &)> abre;
    // Takes the window into the state and types what the operator types
    // there; the box with the keyboard then holds it.
    std::function<void(CierreEnPantalla &, QWidget *)> prepara = {};
    // After a refusal: the window left by its own buttons (by default a
    // dialog's run ends, another window is closed from the program).
    std::function<void(CierreEnPantalla &, QWidget *)> deja = {};
    // Rows the data folder needs before the program starts.
    std::function<void(CierreEnPantalla &)> datos = {};
    // The program started by the case itself (default: the menu first).
    bool arrancaSolo = false;
    // The tables the way out itself writes ("Control", "Concursos"): where
    // the window leaves, the only rows that may differ from those it held
    // just before the request.
    std::vector<const char *> guarda = {};
    // What the way out leaves behind and a plain close did not: read before
    // the request and after the window left, it has changed.
    std::function<QString(CierreEnPantalla &)> rastro = {};
};

class CierreEnPantalla : public pantalla::ConEquipo<pantalla::VentanasEnPantalla>,
                         public ::testing::WithParamInterface<const Caso *> {
public:
    using VentanasEnPantalla::abreDelMenu;
    using VentanasEnPantalla::arranca;
    using ProgramaCompuesto::avisosConTitulo;
    using VentanasEnPantalla::conModalDelMenu;
    using VentanasEnPantalla::tecleaConcurso;
    using ProgramaCompuesto::componentes;
    using ProgramaCompuesto::datos;
    using ProgramaCompuesto::lanzador;
    using ProgramaCompuesto::menu;
    using ProgramaCompuesto::sesion;

    CierreEnPantalla()
    {
        // The openers as main() registers them once the rig engine is made
        // (the spot sender hangs on it).
        app::registraModulos(modulos, componentes);
        // The designers' "save the changes?" answered "No", the companion's
        // "re-configure this contest?" (a contest configured by an earlier
        // opening) "Sí", every other box with its default.
        ui::instalaRespondedor([](const ui::Aviso &a) {
            if (a.texto.contains(QLatin1String("Grabar los cambios")))
                return ui::Respuesta::No;
            if (a.texto.contains(QLatin1String("RE-CONFIGURAR")))
                return ui::Respuesta::Si;
            return a.defecto;
        });
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, "
                                     "Banda, Modo, RsEnviado, RsRecibido) VALUES (1, ?, '10:20', 'EA4ABC', 'PEPE', "
                                     "'14', 'SSB', '59', '59')"),
                      {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = 1"));
        db::Database::open(sesion.rutas.estaciones())
            .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Direccion, Codigo_Postal, "
                                    "Provincia, Pais) VALUES ('EA4ABC', 'PEPE', 'C/ SOL 1', '28001-MADRID', "
                                    "'MADRID', 'ESPAÑA')"));
    }
    ~CierreEnPantalla() override { ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; }); }

    // Every stored row of the databases the windows write, by table: a hash
    // of its rows in their stored order.
    std::map<std::string, QByteArray> filas() const
    {
        std::map<std::string, QByteArray> t;
        const QStringList bases = {sesion.rutas.RutaLibro,    sesion.rutas.RutaPaises, sesion.rutas.RutaConcursos,
                                   sesion.rutas.estaciones(), sesion.rutas.registro(), sesion.rutas.municipios(),
                                   sesion.rutas.cat()};
        for (const QString &ruta : bases) {
            if (!QFileInfo::exists(ruta))
                continue;
            db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
            for (const QVariantList &tabla :
                 b.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
                QCryptographicHash h(QCryptographicHash::Sha1);
                b.forEachRow(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla[0].toString()), {},
                           [&h](const QVariantList &fila) {
                               for (const QVariant &v : fila)
                                   h.addData((v.isNull() ? QStringLiteral("<nulo>") : v.toString()).toUtf8() + '\x1f');
                               h.addData("\x1e");
                           });
                t[(QFileInfo(ruta).fileName() + QLatin1Char('.') + tabla[0].toString()).toStdString()] = h.result();
            }
        }
        return t;
    }
    // The tables whose rows differ between two readings.
    static std::string cambiadas(const std::map<std::string, QByteArray> &a, const std::map<std::string, QByteArray> &b)
    {
        std::string s;
        for (const auto &[tabla, h] : b)
            if (!a.count(tabla) || a.at(tabla) != h)
                s += tabla + " ";
        for (const auto &[tabla, h] : a)
            if (!b.count(tabla))
                s += tabla + "(ya no) ";
        return s;
    }

    // A close request to `w` by `via`, once it has reached the window and its
    // answer has run: what the window did.
    Hace pide(QWidget *w, Via via)
    {
        QPointer<QWidget> v(w);
        EspiaCierre espia(w);
        const size_t avisos = ui::avisosMostrados().size();
        if (via == Via::CajaDeCierre)
            pruebas::pideCierre(w);
        else
            pruebas::pulsaAltF4(w);
        const bool llego = QTest::qWaitFor([&] { return espia.vistas > 0 || !v; }, 10000);
        EXPECT_TRUE(llego) << "la petición de cierre no llega a la ventana";
        // The way out runs once the request has been answered.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const bool cerrada = !v || !v->isVisible();
        const bool aviso = ui::avisosMostrados().size() > avisos;
        if (cerrada)
            return aviso ? Hace::Pregunta : Hace::Sale;
        return aviso ? Hace::Avisa : Hace::Rechaza;
    }

    // A modal window of class W that `abre` opens from `dueno`, given to
    // `dentro` once `listo` says it has done what it does as it opens (a
    // window that loads its list lets events run meanwhile: it is not
    // taken from inside that loop).
    template <class W = QWidget>
    static bool modal(QObject *dueno, const std::function<void()> &abre, const Dentro &dentro,
                      const std::function<bool(W *)> &listo = {})
    {
        bool vista = false;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, dueno, [&] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || (listo && !listo(w)))
                return;
            espera.stop();
            vista = true;
            quieta(w);
            dentro(w);
        });
        espera.start();
        abre();
        return vista;
    }
    // Shown and still: a window without the manager's frame is placed once
    // shown, and is never framed.
    static void quieta(QWidget *w)
    {
        if (!(w->windowFlags() & Qt::FramelessWindowHint)) {
            pruebas::esperaVentanaQuieta(w);
            return;
        }
        (void)QTest::qWaitForWindowExposed(w);
        QPoint antes = w->pos();
        for (int quietas = 0, vuelta = 0; quietas < 4 && vuelta < 100; ++vuelta) {
            QTest::qWait(60);
            quietas = w->pos() == antes ? quietas + 1 : 0;
            antes = w->pos();
        }
    }
    // A window opened from the menu (not modal), given to `dentro`.
    bool delMenu(const QString &modulo, const Dentro &dentro)
    {
        QWidget *w = abreDelMenu(modulo);
        if (!w)
            return false;
        dentro(w);
        return true;
    }
    // The main window's design panel, its option `opcion` and Aceptar.
    void panelDiseno(int opcion)
    {
        const auto &ops = shell::opcionesMenu(shell::GrupoMenu::Utilidades);
        for (int i = 0; i < int(ops.size()); ++i)
            if (ops[size_t(i)].accion == shell::Accion::PanelDiseno)
                menu->procesaMenu(shell::GrupoMenu::Utilidades, i);
        const auto radios = menu->panelDiseno()->findChildren<QRadioButton *>();
        ASSERT_EQ(radios.size(), 4);
        radios[opcion]->click();
        menu->aceptarDiseno();
    }
    // The log book from the menu.
    logbook::FLibroG *libro() { return qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG"))); }
    static nets::FQsos *ruedasAbiertas() { return compuesto::ventanaVisible<nets::FQsos>(); }
    // The nets window from the menu, off its new line.
    nets::FQsos *ruedas()
    {
        auto *r = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
        if (r)
            teclaAlFoco(Qt::Key_Up);
        return r;
    }
    // A new contest typed into the editor (F1) and stored (F12), found (F2,
    // F12) and its log opened from the editor, off its new line.
    contestlog::FLogConcurso *concurso()
    {
        auto *editor = recibe_ ? editorConConcurso<contestdefs::FConcursos>(
                                     nombreNuevo(), {{contestdefs::pRecibeNumeral, "SI"}, {contestdefs::pRecibeLetras, "SI"}})
                               : editorConConcurso<contestdefs::FConcursos>(nombreNuevo(), {});
        if (!editor)
            return nullptr;
        teclaReal(QStringLiteral("F12"));
        teclaReal(QStringLiteral("F2"));
        teclaReal(QStringLiteral("F12"));
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (log && log->LineaNuevaAbierta)
            teclaAlFoco(Qt::Key_Escape);
        return log;
    }
    // The same, for a contest that receives a serial and letters, with one
    // QSO stored on its line.
    contestlog::FLogConcurso *concursoConQso()
    {
        recibe_ = true;
        auto *log = concurso();
        recibe_ = false;
        if (!log)
            return nullptr;
        aLineaNueva(*log, [] { teclaAlFoco(Qt::Key_Down); });
        const std::pair<const char *, const char *> linea[] = {
            {"Indicativo", "DL1ABC"}, {"NumeralRecibido", "1"}, {"LiteralRecibido", "M"}};
        for (const auto &[celda, texto] : linea) {
            log->celdaActual(QLatin1String(celda))->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(texto));
            if (QLatin1String(celda) == QLatin1String("Indicativo"))
                teclaAlFoco(Qt::Key_Return);
        }
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Escape);
        return log;
    }
    // A contest name no other opening of the test has stored.
    QString nombreNuevo() { return QStringLiteral("CIERRE %1").arg(++concursos_); }
    contestdefs::FConcursos *editor(bool conAlta)
    {
        if (conAlta)
            return editorConConcurso<contestdefs::FConcursos>(nombreNuevo(), {{contestdefs::pUsaMultiplicadores, "SI"}});
        return qobject_cast<contestdefs::FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    }
    // Every window but the menu closed from the program, and deleted.
    void cierraTodas()
    {
        for (int vuelta = 0; vuelta < 4; ++vuelta)
            cierraVentanas();
    }

private:
    int concursos_ = 0;
    bool recibe_ = false;   // the next contest receives a serial and letters
};

// Types `texto` into the first box of `w` that takes typing (shown, enabled,
// not read-only), clicked as the operator clicks it.
void tecleaEnCaja(QWidget *w, const QString &texto, const QString &nombre = {})
{
    for (QLineEdit *c : w->findChildren<QLineEdit *>()) {
        if (c->window() != w || !c->isVisible() || !c->isEnabled() || c->isReadOnly())
            continue;
        if (!nombre.isEmpty() && c->objectName() != nombre)
            continue;
        clicReal(c);
        teclaReal(QStringLiteral("End"));
        escribeReal(texto);
        return;
    }
    ADD_FAILURE() << "ninguna caja de " << w->objectName().toStdString() << " toma lo tecleado";
}
// The item `texto` of `lista` chosen.
void eligeEn(QListWidget *lista, const QString &texto)
{
    const auto i = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_FALSE(i.isEmpty()) << texto.toStdString();
    lista->setCurrentItem(i.first());
}

// The label designer `opcion` (1 QSL, 2 addresses, 3 several QSOs) from the design panel.
std::function<bool(CierreEnPantalla &, const Dentro &)> disenador(int opcion)
{
    return [opcion](CierreEnPantalla &f, const Dentro &dentro) {
        return CierreEnPantalla::modal<etiquetas::DisenadorEtiquetas>(f.menu.get(), [&] { f.panelDiseno(opcion); },
                                                                      dentro);
    };
}
// The label designer's layout changed: its left margin typed and confirmed.
void cambiaMargen(CierreEnPantalla &, QWidget *w)
{
    auto *d = qobject_cast<etiquetas::DisenadorEtiquetas *>(w);
    ASSERT_NE(d, nullptr);
    QLineEdit *m = d->dimension(etiquetas::MargenIzquierdo);
    clicReal(m);
    teclaReal(QStringLiteral("ctrl+a"));
    escribeReal(QStringLiteral("1"));
    teclaReal(QStringLiteral("Return"));
    ASSERT_TRUE(d->EtiquetaModificada());
}

// A window the log book opens from its rig panel: `pagina` chosen (25 CAT,
// 27 digital), then `boton`.
template <class W>
std::function<bool(CierreEnPantalla &, const Dentro &)> delPanelDelLibro(int pagina,
                                                                        std::function<QAbstractButton *(logbook::FLibroG *)> boton)
{
    return [pagina, boton](CierreEnPantalla &f, const Dentro &dentro) {
        auto *l = f.libro();
        if (!l)
            return false;
        clicReal(l->panelRig()->catBoton(pagina));
        return CierreEnPantalla::modal<W>(l, [&] { clicReal(boton(l)); }, dentro);
    };
}

// The windows other windows open, as they open them.
// The keyer settings from a contest log's keyer panel (Configurar).
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreConfigCw = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *log = f.concurso();
    if (!log)
        return false;
    clicReal(log->botonManipuladorCw());
    QPushButton *b = log->panelManipuladorCw()->configurar();
    return CierreEnPantalla::modal<keying::ConfigCw>(log, [b] { clicReal(b); }, dentro);
};
// The voice call settings from a contest log's voice panel.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreConfigCq = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *log = f.concurso();
    if (!log)
        return false;
    clicReal(log->botonLlamadasFonia());
    QPushButton *b = log->panelLlamadasFonia()->configurarCq();
    return CierreEnPantalla::modal<keying::ConfigCq>(log, [b] { clicReal(b); }, dentro);
};
// The nets window's voice call settings.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreConfCqN = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *r = f.ruedas();
    if (!r)
        return false;
    return CierreEnPantalla::modal<keying::ConfigCq>(r, [r] { clicReal(r->boton(nets::FQsos::ConfigurarCq)); }, dentro);
};
// The municipalities of MADRID from the log book's new QSO, its list loaded.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreMunicipios = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *l = f.libro();
    if (!l)
        return false;
    teclaAlFoco(Qt::Key_F1);
    escribeReal(QStringLiteral("EA4ZZZ"));
    teclaAlFoco(Qt::Key_Return);
    l->text1(6)->setText(QStringLiteral("MADRID"));
    return CierreEnPantalla::modal<geo::FListMun>(
        l, [l] { clicReal(l->selector(logbook::FLibroG::VerMunLibro)); }, dentro,
        [](geo::FListMun *m) { return m->findChild<QPushButton *>(QStringLiteral("Cancelar"))->isEnabled(); });
};
// The Cabrillo list of a contest's log: its dialog. Its first opening asks
// whether the contest's exchange is a number or letters; `guardado` answers it
// and stores the dialog's settings first, so that the opening given to
// `dentro` is the next one.
std::function<bool(CierreEnPantalla &, const Dentro &)> cabrillo(bool guardado)
{
    return [guardado](CierreEnPantalla &f, const Dentro &dentro) {
        auto *log = f.concursoConQso();
        if (!log)
            return false;
        contestout::PanelesSalida *p = contestout::panelesSalida(*log);
        if (!p || !p->listar->isEnabled())
            return false;
        const auto abre = [p] {
            p->formato[contestout::PanelesSalida::Cabrillo]->setChecked(true);
            p->listar->click();
            p->aceptarListas->click();
        };
        if (guardado && !CierreEnPantalla::modal<contestout::Cabrillo>(log, abre, [](QWidget *w) {
                auto *d = qobject_cast<contestout::Cabrillo *>(w);
                d->botonAceptarOpcion()->click();
                const int tipo = d->catConcurso()->findText(QStringLiteral("CABRILLO 3.0"));
                d->catConcurso()->setCurrentIndex(tipo);
                d->eligeTipo(tipo);
                d->botonAceptar()->click();
                EXPECT_FALSE(d->isVisible()) << "el diálogo no guarda: " << CierreEnPantalla::avisosConTitulo().toStdString();
                if (d->isVisible())
                    d->QDialog::done(QDialog::Rejected);
            }))
            return false;
        pruebas::esperaVentanaQuieta(log);
        return CierreEnPantalla::modal<contestout::Cabrillo>(log, abre, dentro);
    };
}
// A contest's multiplier lists (its countries excluded) from the editor's new contest.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreListProv = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *e = f.editor(true);
    if (!e)
        return false;
    for (auto o : {contestdefs::Opcion::CadaPais, contestdefs::Opcion::ExcluirPais})
        pantalla::clicCasilla(e->opcion(o));
    return CierreEnPantalla::modal<contestlists::ListProv>(
        e, [e] { clicReal(e->boton(contestdefs::FConcursos::ConfMult)); }, dentro);
};
// The contest's special stations, from the same.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreListEsp = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *e = f.editor(true);
    if (!e)
        return false;
    return CierreEnPantalla::modal<contestlists::ListEsp>(
        e, [e] { clicReal(e->boton(contestdefs::FConcursos::Especiales)); }, dentro);
};
// The address label of EA4ABC's card in the stations window (F2, F12, F10).
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreImetidir = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *e = qobject_cast<stations::FEstaciones *>(f.abreDelMenu(QStringLiteral("FEstaciones")));
    if (!e)
        return false;
    teclaAlFoco(Qt::Key_F2);
    pantalla::escribeAlFoco(QStringLiteral("EA4ABC"));
    teclaAlFoco(Qt::Key_F12);
    return CierreEnPantalla::modal<QDialog>(e, [] { teclaAlFoco(Qt::Key_F10); }, dentro);
};
// A card of an unknown call stored in the stations window: the new country's dialog.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreAltaPais = [](CierreEnPantalla &f, const Dentro &dentro) {
    auto *e = qobject_cast<stations::FEstaciones *>(f.abreDelMenu(QStringLiteral("FEstaciones")));
    if (!e)
        return false;
    teclaAlFoco(Qt::Key_F1);
    e->text2(stations::CampoIndicativo)->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q1ZZ"));
    teclaAlFoco(Qt::Key_Return);
    return CierreEnPantalla::modal<geo::FAltaPais>(e, [] { teclaAlFoco(Qt::Key_F12); }, dentro);
};
// The dBase IV import of a log with a band this program does not know: the pair window.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreEquival = [](CierreEnPantalla &f, const Dentro &dentro) {
    const QString carpeta = QDir(f.datos.ruta()).filePath(QStringLiteral("dbase"));
    QDir().mkpath(carpeta);
    if (!pruebas_dbase::escribeFichero(QDir(carpeta).filePath(QStringLiteral("LOG.DBF")),
                                       pruebas_dbase::tablaDbase3({{"CALL", 'C', 12}, {"BAND", 'C', 10}},
                                                                  {{"EA4ABC", "30 MTS"}})))
        return false;
    bool equival = false;
    const bool sel = f.conModalDelMenu(QStringLiteral("SelBases"), QStringLiteral("4"), [&](QWidget *w) {
        auto *s = qobject_cast<imports::SelBases *>(w);
        s->selector()->fijaCarpeta(carpeta);
        eligeEn(s->selector()->File1(), QStringLiteral("LOG.DBF"));
        equival = CierreEnPantalla::modal<imports::Equival>(s, [s] { s->Aceptar()->click(); }, dentro);
        s->Cancelar()->click();
    });
    return sel && equival;
};
// The companion program as it starts.
const std::function<bool(CierreEnPantalla &, const Dentro &)> abreSorvent = [](CierreEnPantalla &f, const Dentro &dentro) {
    configurarconcurso::Sorvent s(f.datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
    if (!s.carga())
        return false;
    s.show();
    pruebas::esperaVentanaQuieta(&s);
    dentro(&s);
    return true;
};

const Caso kCasos[] = {
    // ---- Kz40's main window: SALIR is the way out of the program.
    {"FKz40Rxx", "menu", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         pruebas::esperaVentanaQuieta(f.menu.get());
         dentro(f.menu.get());
         return true;
     },
     {}, [](CierreEnPantalla &, QWidget *) {}},

    // ---- The log book: Salir in its idle state; a new QSO has none.
    {"FLibroG", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLibroG", d); }},
    {"FLibroG", "alta", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLibroG", d); },
     [](CierreEnPantalla &, QWidget *) {
         teclaReal(QStringLiteral("F1"));
         escribeReal(QStringLiteral("EA1XYZ"));
     }},
    {"FLibroG", "consulta", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLibroG", d); },
     [](CierreEnPantalla &, QWidget *) {
         teclaReal(QStringLiteral("F2"));
         escribeReal(QStringLiteral("EA4"));
     }},
    {"FLibroG", "modificar", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLibroG", d); },
     [](CierreEnPantalla &, QWidget *w) {
         teclaReal(QStringLiteral("F2"));
         teclaReal(QStringLiteral("F12"));
         teclaReal(QStringLiteral("F3"));
         tecleaEnCaja(w, QStringLiteral("X"), QStringLiteral("Text1_5"));
     }},

    // ---- The nets window: Salir off the line; the new line has none.
    {"FQsos", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FQsos", d); },
     [](CierreEnPantalla &, QWidget *) { teclaAlFoco(Qt::Key_Up); }},
    {"FQsos", "linea", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FQsos", d); },
     [](CierreEnPantalla &, QWidget *) { escribeReal(QStringLiteral("EA1XYZ")); }},

    // ---- The stations window: Salir at rest; a new card has none.
    {"FEstaciones", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FEstaciones", d); }},
    {"FEstaciones", "alta", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FEstaciones", d); },
     [](CierreEnPantalla &, QWidget *) {
         teclaReal(QStringLiteral("F1"));
         escribeReal(QStringLiteral("EA1XYZ"));
     }},

    // ---- The contest editor: Salir at rest, refused with its message while
    // a log is open; a new or modified contest has no way out.
    {"FConcursos", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FConcursos", d); }},
    {"FConcursos", "alta", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *e = f.editor(false);
         if (!e)
             return false;
         dentro(e);
         return true;
     },
     [](CierreEnPantalla &f, QWidget *w) {
         auto *e = qobject_cast<contestdefs::FConcursos *>(w);
         CierreEnPantalla::tecleaConcurso(e, f.nombreNuevo());
         e->caja(1)->setFocus();
         teclaReal(QStringLiteral("End"));
         escribeReal(QStringLiteral("X"));
     }},
    {"FConcursos", "modificar", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *e = f.editor(true);
         if (!e)
             return false;
         teclaReal(QStringLiteral("F12"));
         teclaReal(QStringLiteral("F2"));
         teclaReal(QStringLiteral("F12"));
         dentro(e);
         return true;
     },
     [](CierreEnPantalla &, QWidget *w) {
         teclaReal(QStringLiteral("F3"));
         tecleaEnCaja(w, QStringLiteral("X"), QStringLiteral("Text3_1"));
     }},
    {"FConcursos", "con su registro abierto", Hace::Avisa,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *log = f.concurso();
         if (!log)
             return false;
         auto *e = compuesto::ventanaVisible<contestdefs::FConcursos>();
         e->activateWindow();
         pruebas::esperaVentanaQuieta(e);
         dentro(e);
         return true;
     }},

    // ---- The contest log: FIN off the line; a line being typed has none.
    {"FLogConcurso", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *log = f.concurso();
         if (!log)
             return false;
         dentro(log);
         return true;
     },
     {}, {}, {}, false, {"Concursos"}},
    {"FLogConcurso", "linea", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *log = f.concurso();
         if (!log)
             return false;
         dentro(log);
         return true;
     },
     [](CierreEnPantalla &, QWidget *w) {
         auto *log = qobject_cast<contestlog::FLogConcurso *>(w);
         log->celdaActual(QStringLiteral("FechaQso"))->setFocus();
         teclaAlFoco(Qt::Key_Down);
         log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
         escribeReal(QStringLiteral("DL1ABC"));
     }},

    // ---- "Estación Base": Salir at rest; a modification has none.
    // Salir sends the main window back to its start, which begins a new
    // session on the book (its register, its own call, the club client).
    {"FBase", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FBase", d); }, {}, {},
     [](CierreEnPantalla &f) {
         // There, and failing to start: each new session tries it again.
         f.lanzador.presentes << QStringLiteral("ClubKz.exe");
         f.lanzador.fallan << QStringLiteral("ClubKz.exe");
     },
     false, {"Control", "IndicativosPropios", "LibroGuardia", "LibroActual", "LibrosGuardia"},
     [](CierreEnPantalla &f) { return QString::number(f.lanzador.intentos.count(QStringLiteral("ClubKz.exe"))); }},
    {"FBase", "modificar", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FBase", d); },
     [](CierreEnPantalla &, QWidget *) {
         teclaReal(QStringLiteral("F3"));
         escribeReal(QStringLiteral("X"));
     }},

    // ---- The countries editor: Salir at rest; a new country has none.
    {"FPaises", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FPaises", d); }},
    {"FPaises", "alta", Hace::Rechaza, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FPaises", d); },
     [](CierreEnPantalla &, QWidget *w) {
         clicReal(qobject_cast<geo::FPaises *>(w)->boton(geo::Panel::Paises, geo::FPaises::Alta));
         escribeReal(QStringLiteral("ZZ9"));
     }},

    // ---- The locator calculator: Salir in every state (it stores nothing).
    {"FLocator", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLocator", d); }},
    {"FLocator", "calculo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("FLocator", d); },
     [](CierreEnPantalla &, QWidget *w) {
         clicReal(w->findChild<QPushButton *>(QStringLiteral("Calcular")));
         escribeReal(QStringLiteral("3"));
     }},

    // ---- The picture printing and the conversion of an earlier version: Cancelar.
    {"QslBmp", "reposo", Hace::Sale, [](CierreEnPantalla &f, const Dentro &d) { return f.delMenu("QslBmp", d); }},

    // ---- The card layout editor: SALIR in the view state; a modification has none.
    {"FQslUser", "vista", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         f.panelDiseno(0);
         auto *e = compuesto::ventanaVisible<qsl::FQslUser>();
         if (!e)
             return false;
         pruebas::esperaVentanaQuieta(e);
         dentro(e);
         return true;
     }},
    {"FQslUser", "modificar", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         f.panelDiseno(0);
         auto *e = compuesto::ventanaVisible<qsl::FQslUser>();
         if (!e)
             return false;
         pruebas::esperaVentanaQuieta(e);
         dentro(e);
         return true;
     },
     [](CierreEnPantalla &, QWidget *w) {
         clicReal(qobject_cast<qsl::FQslUser *>(w)->boton(QStringLiteral("Modificar")));
         tecleaEnCaja(w, QStringLiteral("1"));
     }},
    {"FImpQsl", "vista", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         f.panelDiseno(0);
         auto *e = compuesto::ventanaVisible<qsl::FQslUser>();
         if (!e)
             return false;
         pruebas::esperaVentanaQuieta(e);
         return CierreEnPantalla::modal<qsl::VistaTarjeta>(
             e, [e] { e->boton(QStringLiteral("Visualizar"))->click(); }, dentro);
     }},

    // ---- Modal over the menu: each one's own way out.
    {"CopiaSeg", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("CopiaSeg", {}, d); }},
    {"ActEstad", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("ActEstad", {}, d); }},
    {"RepRnum", "renumerar", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("RepRnum", "RENUMERAR", d); }},
    {"RepRnum", "reparar", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("RepRnum", "REPARAR", d); }},
    // Salir, its one way out, keeps the sheet's settings in Control.
    {"imetiqsl", "QSL", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("imetiqsl", "QSL", d); }, {}, {}, {}, false,
     {"Control"}},
    {"imetiqsl", "DIRECCIONES", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("imetiqsl", "DIRECCIONES", d); }, {}, {}, {},
     false, {"Control"}},
    {"VistaPreviaInforme", "etiquetas", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         return f.conModalDelMenu("imetiqsl", "QSL", [&](QWidget *imp) {
             clicReal(imp->findChild<QPushButton *>(QStringLiteral("Imprimir")));
             QPointer<informes::VistaPreviaInforme> vista;
             (void)QTest::qWaitFor([&] { return (vista = compuesto::ventanaVisible<informes::VistaPreviaInforme>()); },
                                   10000);
             if (vista) {
                 pruebas::esperaVentanaQuieta(vista);
                 dentro(vista);
             }
             imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
         });
     },
     {}, {},
     [](CierreEnPantalla &f) {
         db::Database libro = db::Database::open(f.sesion.rutas.RutaLibro);
         for (int i = 0; i < 3; ++i)
             libro.execute("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, DatoModo) "
                           "VALUES (?, '16-12-26', '10:00', '599', '14', 'RTTY')",
                           {QStringLiteral("EA%1ABC").arg(i)});
     }},
    {"SelBases", "dbase3", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("SelBases", "3", d); }},
    {"SelBases", "dbase4", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) { return f.conModalDelMenu("SelBases", "4", d); }},

    // ---- The designers: Salir, which asks about unsaved changes.
    {"Etiqueta", "sin cambios", Hace::Sale, disenador(1)},
    {"Etiqueta", "modificada", Hace::Pregunta, disenador(1), cambiaMargen},
    {"EtiqDirec", "sin cambios", Hace::Sale, disenador(2)},
    {"EtiqDirec", "modificada", Hace::Pregunta, disenador(2), cambiaMargen},
    {"EtiqVQso", "sin cambios", Hace::Sale, disenador(3)},
    {"EtiqVQso", "modificada", Hace::Pregunta, disenador(3), cambiaMargen},

    // ---- The rig link's settings: its two buttons are its ways out.
    {"ConectarCat", "sin cambios", Hace::Sale,
     delPanelDelLibro<rig::ConectarCat>(25, [](logbook::FLibroG *l) { return l->panelRig()->catBoton(20); })},
    {"ConectarCat", "tecleado", Hace::Rechaza,
     delPanelDelLibro<rig::ConectarCat>(25, [](logbook::FLibroG *l) { return l->panelRig()->catBoton(20); }),
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("14")); }},
    {"ConectarCat", "parametros", Hace::Rechaza,
     delPanelDelLibro<rig::ConectarCat>(25, [](logbook::FLibroG *l) { return l->panelRig()->catBoton(20); }),
     [](CierreEnPantalla &, QWidget *w) { clicReal(qobject_cast<rig::ConectarCat *>(w)->modificar()); }},

    // ---- The digital settings.
    {"ConfDig", "sin cambios", Hace::Sale,
     delPanelDelLibro<digital::ConfDig>(27, [](logbook::FLibroG *l) {
         return l->digital()->botonCat(digital::ControlesDigitales::kConfigurar);
     })},
    {"ConfDig", "tecleado", Hace::Rechaza,
     delPanelDelLibro<digital::ConfDig>(27, [](logbook::FLibroG *l) {
         return l->digital()->botonCat(digital::ControlesDigitales::kConfigurar);
     }),
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("CQ")); }},

    // ---- The CW keyer's settings and the voice calls' settings.
    {"ConfigCw", "sin cambios", Hace::Sale, abreConfigCw},
    {"ConfigCw", "tecleado", Hace::Rechaza, abreConfigCw,
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("CQ"), QStringLiteral("Nombre_1")); }},
    {"ConfigCq", "sin cambios", Hace::Sale, abreConfigCq},
    {"ConfigCq", "tecleado", Hace::Rechaza, abreConfigCq,
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("CQ"), QStringLiteral("ListaWavTexto")); }},
    {"ConfCqN", "sin cambios", Hace::Sale, abreConfCqN},
    {"ConfCqN", "tecleado", Hace::Rechaza, abreConfCqN,
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("CQ"), QStringLiteral("ListaWavTexto")); }},
    {"FGraba", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *r = f.ruedas();
         if (!r)
             return false;
         return CierreEnPantalla::modal<keying::FGraba>(r, [r] { clicReal(r->boton(nets::FQsos::Graba)); }, dentro);
     }},
    {"FEnviaSpot", "reposo", Hace::Sale,
     delPanelDelLibro<QDialog>(26, [](logbook::FLibroG *l) { return l->panelRig()->catBoton(23); })},

    // ---- The QSL dialog: hidden by Cancelar, whatever it holds.
    {"FTipoQsl", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *l = f.libro();
         if (!l)
             return false;
         teclaAlFoco(Qt::Key_F2);
         teclaAlFoco(Qt::Key_F12);
         return pantalla::conQslDeLaLista<qsl::FTipoQsl>(l, 0, [&](qsl::FTipoQsl *d) {
             pruebas::esperaVentanaQuieta(d);
             dentro(d);
         });
     }},

    // ---- The municipalities editor: Cancelar while the list is browsed; an
    // entry being edited has no way out.
    {"FListMun", "municipios", Hace::Sale, abreMunicipios},
    {"FListMun", "editando", Hace::Rechaza, abreMunicipios,
     [](CierreEnPantalla &, QWidget *w) {
         clicReal(w->findChild<QPushButton *>(QStringLiteral("Nuevo")));
         escribeReal(QStringLiteral("VILLANUEVA"));
     }},

    // ---- The maps: Salir.
    {"GeoMapas", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *l = f.libro();
         if (!l)
             return false;
         l->controles().mapas->click();
         if (!QTest::qWaitFor([] { return compuesto::ventanaVisible<geo::GeoMapas>() != nullptr; }, 5000))
             return false;
         auto *m = compuesto::ventanaVisible<geo::GeoMapas>();
         pruebas::esperaVentanaQuieta(m);
         dentro(m);
         return true;
     }},
#ifdef KZ40_KZMAPAS
    {"Detalle", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         f.sesion.unidades.HayMapas = true;
         f.sesion.unidades.RutaMapas = QStringLiteral(KZ40_KZMAPAS);
         auto *l = f.libro();
         if (!l)
             return false;
         l->controles().mapas->click();
         if (!QTest::qWaitFor([] { return compuesto::ventanaVisible<geo::GeoMapas>() != nullptr; }, 5000))
             return false;
         auto *m = compuesto::ventanaVisible<geo::GeoMapas>();
         pruebas::esperaVentanaQuieta(m);
         m->findChild<QPushButton *>(QStringLiteral("DetalleBase"))->click();
         if (!QTest::qWaitFor([] { return compuesto::ventanaVisible<geo::Detalle>() != nullptr; }, 5000))
             return false;
         auto *d = compuesto::ventanaVisible<geo::Detalle>();
         (void)QTest::qWaitFor([d] { return d->cargas() == 1; }, 5000);
         pruebas::esperaVentanaQuieta(d);
         dentro(d);
         return true;
     }},
#endif

    // ---- The Cabrillo dialog: Cancelar while nothing is typed; no way out
    // while it asks whether the exchange is a number or letters.
    {"Cabrillo", "numero o letras", Hace::Rechaza, cabrillo(false), {},
     [](CierreEnPantalla &, QWidget *w) {
         auto *d = qobject_cast<contestout::Cabrillo *>(w);
         d->botonAceptarOpcion()->click();
         d->botonCancelar()->click();
     }},
    {"Cabrillo", "sin cambios", Hace::Sale, cabrillo(true)},
    {"Cabrillo", "tecleado", Hace::Rechaza, cabrillo(true),
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("EA4ZZZ")); }},

    // ---- The contest's lists: "Cancelar y Salir" from the closed list while
    // no list changed; no way out while a list is browsed.
    {"ListProv", "cerrada", Hace::Sale, abreListProv},
    {"ListProv", "explorando", Hace::Rechaza, abreListProv,
     [](CierreEnPantalla &, QWidget *w) {
         clicReal(qobject_cast<contestlists::ListProv *>(w)->entrada(contestlists::ListProv::Paises));
     }},
    {"ListProv", "con cambios", Hace::Rechaza, abreListProv,
     [](CierreEnPantalla &, QWidget *w) {
         auto *d = qobject_cast<contestlists::ListProv *>(w);
         clicReal(d->entrada(contestlists::ListProv::Paises));
         clicReal(d->celda(contestlists::ListProv::Paises, 0, 0));
         escribeReal(QStringLiteral("DL"));
         teclaReal(QStringLiteral("F12"));
         clicReal(d->boton(contestlists::RejillaListas::Finalizar));
     }},
    {"ListEsp", "cerrada", Hace::Sale, abreListEsp},
    {"ListEsp", "explorando", Hace::Rechaza, abreListEsp,
     [](CierreEnPantalla &, QWidget *w) { clicReal(qobject_cast<contestlists::ListEsp *>(w)->entrada(0)); }},

    // ---- The address label of a station card (F10): Cancelar (it holds no box).
    {"Imetidir", "reposo", Hace::Sale, abreImetidir},

    // ---- The countries' dialogs of the callsign resolver.
    // Cancelar: no country, and the card is stored without one.
    {"FAltaPais", "sin cambios", Hace::Sale, abreAltaPais, {}, {}, {}, false, {"Estaciones"}},
    {"FAltaPais", "tecleado", Hace::Rechaza, abreAltaPais,
     [](CierreEnPantalla &, QWidget *w) { tecleaEnCaja(w, QStringLiteral("Q1")); }},
    {"SelPaisMismoPrefijo", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *l = f.libro();
         if (!l)
             return false;
         teclaReal(QStringLiteral("F1"));
         for (const auto &[i, t] : {std::pair{2, "16-12-2026"}, std::pair{3, "10:20"}, std::pair{4, "JD1ABC"}}) {
             l->text1(i)->setFocus();
             l->text1(i)->selectAll();
             QTest::keyClicks(l->text1(i), QLatin1String(t));
         }
         return CierreEnPantalla::modal<geo::SelPaisMismoPrefijo>(l, [] { teclaReal(QStringLiteral("Return")); },
                                                                 dentro);
     }},
    {"ConfirmaPais", "reposo", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *l = f.libro();
         if (!l)
             return false;
         teclaAlFoco(Qt::Key_F2);
         teclaAlFoco(Qt::Key_F12);
         return CierreEnPantalla::modal<geo::ConfirmaPais>(l, [] { teclaAlFoco(Qt::Key_F6); }, dentro);
     }},

    // ---- The imports: SelBases by Cancelar; Equival and its questions by their own buttons only.
    {"ImporLog", "reposo", Hace::Sale,
     [](CierreEnPantalla &f, const Dentro &d) {
         ui::respondeEnOrden({ui::Respuesta::Aceptar});
         return f.delMenu("ImporLog", d);
     }},
    {"Equival", "reposo", Hace::Rechaza, abreEquival, {},
     [](CierreEnPantalla &, QWidget *w) { qobject_cast<imports::Equival *>(w)->Cancelar()->click(); }},
    {"PreguntaBanda", "reposo", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         bool vista = false;
         const bool equival = abreEquival(f, [&](QWidget *w) {
             auto *e = qobject_cast<imports::Equival *>(w);
             for (const auto &[o, d] : {std::pair{"CALL", "Indicativo"}, std::pair{"BAND", "Banda"}}) {
                 eligeEn(e->ListDbf(), QLatin1String(o));
                 eligeEn(e->ListMdb(), QLatin1String(d));
                 QTest::keyClick(e, Qt::Key_F1);
             }
             ui::respondeEnOrden({ui::Respuesta::Si});   // "¿ Se actualiza el LIBRO de GUARDIA con estos datos ?"
             vista = CierreEnPantalla::modal<imports::PreguntaEquivalencia>(
                 e, [e] { QTest::keyClick(e, Qt::Key_F12); }, dentro);
             e->Cancelar()->click();
         });
         return equival && vista;
     },
     {}, [](CierreEnPantalla &, QWidget *w) { qobject_cast<imports::PreguntaEquivalencia *>(w)->Aceptar()->click(); }},

    // ---- An extra receive channel of the modem: no control box; its owner's button closes it.
    {"CanalDigital", "abierto", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         auto *r = f.ruedas();
         if (!r)
             return false;
         digital::ControlesDigitales *d = r->controlesDigitales();
         d->botonCat(digital::ControlesDigitales::kConectar)->click();
         pruebas::esperaVentanaQuieta(r);
         d->botonCat(digital::ControlesDigitales::kCanal1)->click();
         digital::CanalDigital *canal = f.componentes.digital.canales[0].get();
         if (!canal || !QTest::qWaitForWindowExposed(canal))
             return false;
         pruebas::esperaVentanaQuieta(canal);
         dentro(canal);
         d->botonCat(digital::ControlesDigitales::kConectar)->click();
         return true;
     },
     {},
     [](CierreEnPantalla &f, QWidget *) {
         f.ruedasAbiertas()->controlesDigitales()->botonCat(digital::ControlesDigitales::kCanal1)->click();
     },
     [](CierreEnPantalla &f) {
         f.componentes.digital.fabricaAudio = [] {
             return std::make_unique<mmvari::AudioBucle>([](float *, int) {});
         };
     }},

    // ---- The awards update at the first activation: no control box.
    {"ActDiplo", "actualizando", Hace::Rechaza,
     [](CierreEnPantalla &f, const Dentro &dentro) {
         return CierreEnPantalla::modal<shell::ActDiplo>(qApp, [&f] { f.arranca(); }, dentro);
     },
     {}, [](CierreEnPantalla &, QWidget *w) { QTest::keyClick(w, Qt::Key_F12); },
     [](CierreEnPantalla &f) {
         const QString dip = f.datos.fichero("DiplomasDeEA4ZZZ.Mdb");
         QFile::remove(dip);
         ASSERT_TRUE(QFile::copy(f.sesion.rutas.RutaDiplomas, dip));
         db::Database::open(dip).execute("UPDATE AdmDiplomas SET Version = '3.0'");
     },
     true},

    // ---- Sorvent: "Cancelar y SALIR" while nothing typed would go with it.
    {"Sorvent", "sin cambios", Hace::Sale, abreSorvent},
    {"Sorvent", "tecleado", Hace::Rechaza, abreSorvent,
     [](CierreEnPantalla &, QWidget *w) {
         auto *s = qobject_cast<configurarconcurso::Sorvent *>(w);
         clicReal(s->distintoDistrito());
         clicReal(s->distrito());
         escribeReal(QStringLiteral("EA1"));
     },
     [](CierreEnPantalla &, QWidget *w) { qobject_cast<configurarconcurso::Sorvent *>(w)->cancelar()->click(); }},
    {"Sorvent", "configurado", Hace::Sale, abreSorvent,
     [](CierreEnPantalla &, QWidget *w) {
         auto *s = qobject_cast<configurarconcurso::Sorvent *>(w);
         clicReal(s->aceptar());
         EXPECT_FALSE(s->aceptar()->isEnabled()) << CierreEnPantalla::avisosConTitulo().toStdString();
     }},
};

std::string nombreCaso(const ::testing::TestParamInfo<const Caso *> &i)
{
    std::string n = std::string(i.param->ventana) + "_" + i.param->estado;
    for (char &c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

TEST_P(CierreEnPantalla, HaceLoQueHaceLaSalidaDeLaVentana)
{
    const Caso &c = *GetParam();
    if (c.datos)
        c.datos(*this);
    if (!c.arrancaSolo)
        arranca();
    // A window that leaves is opened once for each way of asking; one that
    // stays is asked both ways in the one opening.
    const bool seQueda = c.hace == Hace::Rechaza || c.hace == Hace::Avisa;
    const std::vector<std::vector<Via>> aperturas =
        seQueda ? std::vector<std::vector<Via>>{{Via::CajaDeCierre, Via::AltF4}}
                : std::vector<std::vector<Via>>{{Via::CajaDeCierre}, {Via::AltF4}};
    for (const std::vector<Via> &vias : aperturas) {
        ui::borraAvisos();
        bool hecho = false;
        std::map<std::string, QByteArray> enEstado;
        const bool vista = c.abre(*this, [&](QWidget *w) {
            hecho = true;
            QPointer<QWidget> v(w);
            if (c.prepara)
                c.prepara(*this, w);
            ASSERT_TRUE(v && v->isVisible()) << "la ventana no queda abierta en su estado";
            QPointer<QWidget> caja = QApplication::focusWidget();
            const QString tecleado = valor(caja);
            enEstado = filas();
            const QString rastro = c.rastro ? c.rastro(*this) : QString();
            ui::borraAvisos();
            for (Via via : vias) {
                SCOPED_TRACE(via == Via::CajaDeCierre ? "caja de cierre" : "Alt+F4");
                const Hace h = pide(w, via);
                EXPECT_STREQ(nombreHace(h), nombreHace(c.hace)) << avisosConTitulo().toStdString();
                if (h == Hace::Rechaza || h == Hace::Avisa) {
                    EXPECT_EQ(cambiadas(enEstado, filas()), "");
                    // What was typed stays on the screen, where it was typed.
                    if (caja) {
                        EXPECT_EQ(valor(caja).toStdString(), tecleado.toStdString()) << "lo tecleado se pierde";
                        EXPECT_TRUE(caja->isVisible()) << "lo tecleado ya no se ve";
                    }
                } else {
                    // What the way out itself stores, and nothing else.
                    QStringList otras;
                    for (const QString &t : QString::fromStdString(cambiadas(enEstado, filas())).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                        bool suya = false;
                        for (const char *g : c.guarda)
                            suya = suya || t.endsWith(QLatin1Char('.') + QLatin1String(g));
                        if (!suya)
                            otras << t;
                    }
                    EXPECT_EQ(otras.join(QLatin1Char(' ')).toStdString(), "");
                    if (c.rastro)
                        EXPECT_TRUE(QTest::qWaitFor([&] { return c.rastro(*this) != rastro; }, 5000))
                            << "no sale como su salida: " << rastro.toStdString();
                }
                if (!v || !v->isVisible())
                    break;
            }
            if (v && v->isVisible() && c.deja)
                c.deja(*this, v);
            if (v && v->isVisible()) {
                if (auto *d = qobject_cast<QDialog *>(v.data()))
                    d->QDialog::done(QDialog::Rejected);
                else if (v != menu.get())
                    v->close();
            }
        });
        EXPECT_TRUE(vista && hecho) << "la ventana no se abre: " << avisosConTitulo().toStdString();
        // The next opening starts from the menu.
        if (c.ventana != std::string("FKz40Rxx"))
            cierraTodas();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Ventanas, CierreEnPantalla,
                         ::testing::ValuesIn([] {
                             std::vector<const Caso *> v;
                             for (const Caso &c : kCasos)
                                 v.push_back(&c);
                             return v;
                         }()),
                         nombreCaso);

} // namespace
