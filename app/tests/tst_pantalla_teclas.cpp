// Whatever comes into a box from outside the keyboard comes in as typing the
// same characters one by one would, on a real screen: through the box's own
// key rule (a box that takes no key, a digits-only box, a frequency, a call)
// and its window's key filters. Every box of the windows of both programs,
// each as the operator finds it ready to be written in, every way in.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "ConfigurarConcurso/Sorvent.h"
#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "digital/ConfDig.h"
#include "geo/FListMun.h"
#include "keying/ConfigCq.h"
#include "keying/ConfiguracionCw.h"
#include "logbook/FLibroG.h"
#include "geo/ConfirmaPais.h"
#include "nets/FQsos.h"
#include "qso/QslRecibida.h"
#include "shell/TablaDigital.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/ReglaCaja.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <map>
#include <cstdio>
#include <memory>
#include <set>

namespace {

// What an operator may paste from a terminal, a mail or a web page: digits,
// letters in both cases, a blank, signs, a letter past ASCII, control bytes,
// a colour and a two-character escape.
const QString kPegado = QStringLiteral("9a 8.-/\x01Ñz\x1b[1m7\x07\x1b" "4,X");

struct Via {
    const char *nombre;
    // `texto` into `c`, its caret at the end.
    std::function<void(QLineEdit *c, const QString &texto)> entra;
    bool conMenu = false;   // through the box's menu
};

// The box's menu opened where the operator opens it, and closed unused.
void abreYCierraMenu(QLineEdit *c)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(c->width() - 3, c->height() / 2),
                        c->mapToGlobal(QPoint(c->width() - 3, c->height() / 2)));
    QApplication::sendEvent(c, &e);
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->close();
    QTest::qWait(50);
}

// A point inside `c` past its last character: where a click leaves the caret at the end.
QPoint alFinal(const QWidget *c) { return QPoint(c->width() - 3, c->height() / 2); }

const std::vector<Via> &vias()
{
    static const std::vector<Via> v{
        {"Ctrl+V",
         [](QLineEdit *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Mayús+Insert",
         [](QLineEdit *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menú Pegar",
         [](QLineEdit *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             QContextMenuEvent e(QContextMenuEvent::Mouse, alFinal(c), c->mapToGlobal(alFinal(c)));
             QApplication::sendEvent(c, &e);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr) << "la caja no abre su menú";
             for (QAction *a : menu->actions())
                 if (a->text().startsWith(QLineEdit::tr("&Paste")) && a->isEnabled())
                     a->trigger();
             menu->close();
             QTest::qWait(50);   // the paste runs once the menu has gone
         },
         true},
        {"botón central",
         [](QLineEdit *c, const QString &t) {
             ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
             QApplication::clipboard()->setText(t, QClipboard::Selection);
             QTest::mouseClick(c, Qt::MiddleButton, {}, alFinal(c));
         }},
        {"soltado",
         [](QLineEdit *c, const QString &t) {
             QMimeData datos;
             datos.setText(t);
             QDragEnterEvent entra(alFinal(c), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c, &entra);
             QDropEvent suelta(QPointF(alFinal(c)), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c, &suelta);
         }},
        {"método de entrada",
         [](QLineEdit *c, const QString &t) {
             c->setCursorPosition(int(c->text().size()));
             QInputMethodEvent e;
             e.setCommitString(t);
             QApplication::sendEvent(c, &e);
         }},
    };
    return v;
}

// Every box of `ventana` the operator can write in as it stands.
QList<QLineEdit *> cajasAbiertas(QWidget *ventana)
{
    QList<QLineEdit *> r;
    for (QLineEdit *c : ventana->findChildren<QLineEdit *>())
        if (c->isVisibleTo(ventana) && c->isEnabled() && !c->isReadOnly() && c->window() == ventana->window() &&
            dynamic_cast<const ui::ReglaCaja *>(c->validator()))
            r << c;
    return r;
}

QString nombreCaja(const QLineEdit *c)
{
    const auto *campo = qobject_cast<const ui::CampoTexto *>(c);
    QString n = c->objectName();
    if (n.isEmpty() && c->parentWidget())
        n = c->parentWidget()->objectName() + QStringLiteral("/?");
    if (campo && campo->indice() >= 0)
        n += QStringLiteral("(%1)").arg(campo->indice());
    return n;
}

class TeclasEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // Each box of `ventana`: kPegado's printable characters typed one by one
    // from what the box holds, caret at the end; then each way in from the
    // same start. Every way gives what typing gave. The boxes whose key rule
    // refused something of it (they hold less than the box would with every
    // key taken) are noted in `refusan` as "<ventana>.<caja>".
    void barre(QWidget *ventana, const QString &nombre)
    {
        ASSERT_NE(ventana, nullptr) << nombre.toStdString();
        ventana->activateWindow();
        (void)QTest::qWaitForWindowActive(ventana->window());
        const QList<QLineEdit *> cajas = cajasAbiertas(ventana);
        EXPECT_FALSE(cajas.isEmpty()) << nombre.toStdString();
        QList<QPointer<QLineEdit>> vivas(cajas.cbegin(), cajas.cend());
        QStringList antes;
        for (QLineEdit *c : cajas)
            antes << c->text();
        const auto repone = [&] {
            for (qsizetype i = 0; i < vivas.size(); ++i)
                if (vivas[i] && vivas[i]->text() != antes[i])
                    vivas[i]->setText(antes[i]);
        };
        const QString tecleable = caracteres::SoloImprimible(kPegado);
        for (qsizetype i = 0; i < vivas.size(); ++i) {
            QLineEdit *c = vivas[i];
            if (!c || !c->isVisible() || !c->isEnabled() || c->isReadOnly())
                continue;
            const std::string traza = (nombre + QLatin1Char('.') + nombreCaja(c)).toStdString();
            SCOPED_TRACE(traza);
            c->setFocus();
            // Typed into the empty box: what its key rule refuses shows, not hidden by its length.
            c->clear();
            QTest::keyClicks(c, tecleable);
            if (c->text() != ui::TextoTecleado(c, kPegado).left(c->maxLength()))
                refusan.insert(traza);
            repone();
            c->setCursorPosition(int(c->text().size()));
            QTest::keyClicks(c, tecleable);
            const QString tecleado = c->text();
            for (const Via &v : vias()) {
                SCOPED_TRACE(v.nombre);
                // What the operator gets typing after the way's own steps
                // without text (the menu opened and closed: the box may have
                // taken its leave of the focus meanwhile).
                QString esperado = tecleado;
                if (v.conMenu) {
                    repone();
                    c->setFocus();
                    abreYCierraMenu(c);
                    c->setCursorPosition(int(c->text().size()));
                    QTest::keyClicks(c, tecleable);
                    esperado = c->text();
                }
                repone();
                c->setFocus();
                c->deselect();
                c->setCursorPosition(int(c->text().size()));
                v.entra(c, kPegado);
                EXPECT_EQ(c->text().toStdString(), esperado.toStdString());
                if (!c)
                    break;
            }
            repone();
        }
        vistas += int(cajas.size());
    }

    // A module window closed: the menu shows again, ready for the next option.
    void cierra(QWidget *w)
    {
        w->close();
        EXPECT_TRUE(QTest::qWaitFor([this] { return menu->isVisible(); }, 5000));
    }

    std::set<std::string> refusan;   // the boxes whose key rule refused some of what was typed
    int vistas = 0;
};

// Every window of both programs that holds boxes, each in the state where
// its boxes take typing, and the four boxes an operator found pasted past
// their rule: the nets window's new line number, a rig memory, the voice
// call's "Repetir Cada" and the municipalities editor's DME code.
TEST_F(TeclasEnPantalla, PegarEsTeclearUnoAUnoEnCadaCajaDeAmbosProgramas)
{
    arranca();
    const auto conTecla = [](QWidget *w, Qt::Key k) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        if (QWidget *f = QApplication::focusWidget())
            QTest::keyClick(f, k);
    };

    // The log book's new QSO, a station card, the own station modified.
    QWidget *libro = abreDelMenu(QStringLiteral("FLibroG"));
    ASSERT_NE(libro, nullptr);
    conTecla(libro, Qt::Key_F1);
    barre(libro, QStringLiteral("FLibroG"));
    cierra(libro);
    QWidget *estaciones = abreDelMenu(QStringLiteral("FEstaciones"));
    ASSERT_NE(estaciones, nullptr);
    conTecla(estaciones, Qt::Key_F1);
    barre(estaciones, QStringLiteral("FEstaciones"));
    cierra(estaciones);
    QWidget *base = abreDelMenu(QStringLiteral("FBase"));
    ASSERT_NE(base, nullptr);
    conTecla(base, Qt::Key_F3);
    barre(base, QStringLiteral("FBase"));
    cierra(base);

    // The nets window on its new line.
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    barre(ruedas, QStringLiteral("FQsos"));
    cierra(ruedas);

    // A contest in its editor, then its log on the new line.
    auto *editor = editorConConcurso<contestdefs::FConcursos>(QStringLiteral("TECLAS"), {});
    ASSERT_NE(editor, nullptr);
    barre(editor, QStringLiteral("FConcursos"));
    editor->caja(1)->setFocus();
    // Stored, found again, and its log opened.
    for (const char *t : {"F12", "F2", "F12"})
        pantalla::teclaReal(QLatin1String(t));
    auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
    ASSERT_NE(log, nullptr);
    aLineaNueva(*log, [] { pantalla::teclaAlFoco(Qt::Key_Down); });
    barre(log, QStringLiteral("FLogConcurso"));
    log->close();
    QTest::qWait(300);
    cierra(editor);

    // The countries and the locator windows.
    for (const char *m : {"FPaises", "FLocator"}) {
        QWidget *w = abreDelMenu(QLatin1String(m));
        ASSERT_NE(w, nullptr) << m;
        if (QLatin1String(m) == QLatin1String("FPaises"))
            conTecla(w, Qt::Key_F1);
        barre(w, QLatin1String(m));
        cierra(w);
    }

    // The windows other windows open, as they open them.
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    const auto deOtra = [&](const char *que, const QString &parametro, const std::function<void(QWidget *)> &prepara) {
        std::unique_ptr<QWidget> w(compuesto::abreVentanaDeOtra(QLatin1String(que), parametro, duenos.duenos));
        ASSERT_NE(w, nullptr) << que;
        w->show();
        pruebas::esperaVentanaQuieta(w.get());
        if (prepara)
            prepara(w.get());
        barre(w.get(), QLatin1String(que) + (parametro.isEmpty() ? QString() : QLatin1Char('-') + parametro));
        w->hide();
    };
    deOtra("ConectarCat", {}, {});
    // "Repetir Cada" ticked: its seconds box takes typing.
    const auto repite = [](QWidget *w) {
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            if (c->text() == QLatin1String("Repetir Cada") && !c->isChecked())
                c->click();
    };
    deOtra("ConfigCq", {}, repite);
    deOtra("ConfCqN", {}, repite);
    deOtra("ConfigCw", {}, [](QWidget *w) {
        if (auto *c = w->findChild<QCheckBox *>(QStringLiteral("Repetir")); c && !c->isChecked())
            c->click();
    });
    deOtra("ConfDig", {}, [](QWidget *w) {
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            if (!c->isChecked() && c->objectName().startsWith(QLatin1String("Repetir")))
                c->click();
    });
    deOtra("FTipoQsl", {}, {});
    // The municipalities and towns editors with a new card open (Nuevo).
    const auto anade = [](QWidget *w) {
        if (auto *b = w->findChild<QPushButton *>(QStringLiteral("Nuevo")))
            b->click();
    };
    deOtra("FListMun", QStringLiteral("MUNICIPIOS"), anade);
    deOtra("FListMun", QStringLiteral("POBLACIONES"), anade);

    // The companion program's window.
    configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
    ASSERT_TRUE(sorvent.carga());
    sorvent.show();
    pruebas::esperaVentanaQuieta(&sorvent);
    sorvent.distintoDistrito()->click();
    barre(&sorvent, QStringLiteral("Sorvent"));
    sorvent.cancelar()->click();

    std::string familia;
    for (const std::string &r : refusan)
        familia += r + "\n";
    std::printf("[teclas] %d cajas vistas; con una regla de teclas que rechaza algo:\n%s", vistas, familia.c_str());
    // The boxes the operator found pasted past their rule are in the family.
    const auto en = [&](const std::string &prefijo) {
        return std::any_of(refusan.cbegin(), refusan.cend(), [&](const std::string &r) { return r.rfind(prefijo, 0) == 0; });
    };
    EXPECT_TRUE(en("FQsos.NumeroQso")) << familia;
    EXPECT_TRUE(en("ConectarCat.MemCat_")) << familia;
    EXPECT_TRUE(en("ConfigCq.SegundosCq")) << familia;
    EXPECT_TRUE(en("FListMun-MUNICIPIOS.CodigoDme")) << familia;
    EXPECT_TRUE(en("ConfigCw.Ppm")) << familia;   // a digits-only box whose filter refused Ctrl+V itself
}

} // namespace

namespace {

// Each way into a box of several lines (a QPlainTextEdit or QTextEdit):
// the mouse and drops reach its viewport, the keys and the input method the box.
struct ViaLineas {
    const char *nombre;
    std::function<void(QAbstractScrollArea *caja, const QString &texto)> entra;
};

const std::vector<ViaLineas> &viasLineas()
{
    static const std::vector<ViaLineas> v{
        {"Ctrl+V",
         [](QAbstractScrollArea *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Mayús+Insert",
         [](QAbstractScrollArea *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menú Pegar",
         [](QAbstractScrollArea *c, const QString &t) {
             QApplication::clipboard()->setText(t);
             const QPoint p(5, 5);
             QContextMenuEvent e(QContextMenuEvent::Mouse, p, c->viewport()->mapToGlobal(p));
             QApplication::sendEvent(c->viewport(), &e);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr) << "la caja no abre su menú";
             bool pegado = false;
             for (QAction *a : menu->actions())
                 if (a->objectName() == QLatin1String("edit-paste") ||
                     a->text().startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste"))) {
                     a->trigger();
                     pegado = true;
                 }
             EXPECT_TRUE(pegado) << "el menú no tiene «Pegar»";
             menu->close();
             QTest::qWait(50);
         }},
        {"botón central",
         [](QAbstractScrollArea *c, const QString &t) {
             QApplication::clipboard()->setText(t, QClipboard::Selection);
             QTest::mouseClick(c->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
         }},
        {"soltado",
         [](QAbstractScrollArea *c, const QString &t) {
             QMimeData datos;
             datos.setText(t);
             QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c->viewport(), &entra);
             QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c->viewport(), &suelta);
         }},
        {"método de entrada",
         [](QAbstractScrollArea *c, const QString &t) {
             QInputMethodEvent e;
             e.setCommitString(t);
             QApplication::sendEvent(c, &e);
         }},
    };
    return v;
}

QString textoDe(QAbstractScrollArea *c)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        return p->toPlainText();
    return qobject_cast<QTextEdit *>(c)->toPlainText();
}

} // namespace

// Every kind of widget that takes text, each way in, with what a terminal or
// a mail leaves in a paste: line edits (a plain one and one that upper-cases),
// the cells of a grid (the nets lines), the box of an editable list (the
// modem's speed), and boxes of several lines, which keep their line breaks
// (a digital memory of "ConfDig", stored and sent as it shows, and the
// modem's text to send). None holds a control character.
TEST_F(TeclasEnPantalla, CadaClaseDeCajaDeTextoTomaSoloLoImprimible)
{
    const QString bruto = QStringLiteral("a\x01" "b\x1b[1mc\r\nd\x07\x7f" "e\tf\x1b" "7g");
    arranca();

    // Boxes of a line.
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    libro->activateWindow();
    if (QWidget *f = QApplication::focusWidget())
        QTest::keyClick(f, Qt::Key_F1);
    QComboBox *velocidad = nullptr;
    for (QComboBox *b : libro->findChildren<QComboBox *>(QStringLiteral("CBSpeed")))
        velocidad = b;
    ASSERT_NE(velocidad, nullptr);
    ASSERT_NE(velocidad->lineEdit(), nullptr);
    // The modem's panel, as connecting the modem shows it.
    for (QWidget *p = velocidad; p && p != libro; p = p->parentWidget()) {
        p->show();
        p->setEnabled(true);
    }
    pruebas::esperaVentanaQuieta(libro);
    struct Caja {
        const char *clase;
        QLineEdit *caja;
        const char *queda;
    };
    std::vector<Caja> cajas{{"caja que pasa a mayúsculas", libro->text1(5), "ABC DE FG"},
                            {"lista editable", velocidad->lineEdit(), "abc de fg"}};
    for (const Caja &c : cajas)
        for (const Via &v : vias()) {
            SCOPED_TRACE(std::string(c.clase) + ", " + v.nombre);
            c.caja->clear();
            c.caja->setFocus();
            v.entra(c.caja, bruto);
            EXPECT_EQ(c.caja->text().toStdString(), c.queda);
        }
    cierra(libro);
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    QLineEdit *celda = ruedas->celdaActual(QStringLiteral("Operador"));
    for (const Via &v : vias()) {
        SCOPED_TRACE(std::string("celda de rejilla, ") + v.nombre);
        celda->clear();
        celda->setFocus();
        v.entra(celda, bruto);
        EXPECT_EQ(celda->text().toStdString(), "ABC DE FG");
    }
    cierra(ruedas);

    // Boxes of several lines: a digital memory, stored as it shows.
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    std::unique_ptr<QWidget> w(compuesto::abreVentanaDeOtra(QStringLiteral("ConfDig"), {}, duenos.duenos));
    auto *dig = qobject_cast<digital::ConfDig *>(w.get());
    ASSERT_NE(dig, nullptr);
    dig->show();
    pruebas::esperaVentanaQuieta(dig);
    QPlainTextEdit *memoria = dig->texto(1);
    for (const ViaLineas &v : viasLineas()) {
        SCOPED_TRACE(std::string("memoria digital, ") + v.nombre);
        memoria->clear();
        memoria->setFocus();
        v.entra(memoria, bruto);
        EXPECT_EQ(memoria->toPlainText().toStdString(), "abc\nde fg");
    }
    // What a window sets in it (an older row shown) holds the same.
    memoria->setPlainText(bruto);
    dig->findChild<QPushButton *>(QStringLiteral("AceptarDig"))->click();
    EXPECT_EQ(db::Database::open(sesion.rutas.RutaLibro)
                  .scalar(QStringLiteral("SELECT ") + shell::CampoMemoria("Mem", 1) +
                          QStringLiteral(" FROM ConfiguracionDigital"))
                  .toString()
                  .toStdString(),
              "abc\r\nde fg");
    w.reset();

    // The modem's text to send, in the log book.
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    auto *envio = libro->findChild<QTextEdit *>(QStringLiteral("TxDigital"));
    ASSERT_NE(envio, nullptr);
    ASSERT_FALSE(envio->isReadOnly());
    for (const ViaLineas &v : viasLineas()) {
        SCOPED_TRACE(std::string("texto a enviar, ") + v.nombre);
        envio->clear();
        envio->setFocus();
        v.entra(envio, bruto);
        EXPECT_EQ(textoDe(envio).toStdString(), "abc\nde fg");
    }
    cierra(libro);
}

namespace {

// The size of `campo` of table `tabla` in the template `plantilla` the program ships; 0 for a field that is no text.
int tamanoEnPlantilla(const char *plantilla, const char *tabla, const QString &campo)
{
    const db::Database b = db::Database::open(db::plantilla(QLatin1String(plantilla)));
    const std::optional<db::FieldInfo> f = b.field(QLatin1String(tabla), campo);
    EXPECT_TRUE(f.has_value()) << plantilla << " " << tabla << "." << campo.toStdString();
    return f && f->isText() ? f->size : 0;
}

} // namespace

// Every box that stores into a field takes at most what the field holds (its
// size in the template the program ships) and what its own rule allows; what
// the window shows after the store is then what was stored. "ConfirmaPais"
// as a QSL received opens it, typed past its fields; the user band and mode
// names of the logging windows (the nets window's band at most 6, as its
// rule says); the station card, the own station, a contest's definition and
// the countries editor's panels; the log book's QSO boxes and the nets lines;
// the rig, digital and CW memories and a municipality.
TEST_F(TeclasEnPantalla, CadaCajaTomaComoMuchoLoQueGuardaSuCampo)
{
    arranca();
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "Waz, Itu, Continente, Provincia) VALUES (7, ?, '10:00', 'EA1ABC', '14', 'SSB', "
                                     "'14', '37', 'EU', 'LEON')"),
                      {QDateTime(QDate(2026, 12, 1), QTime())});
        std::array<QString, 4> mostrados;
        const qso::QslRecibida marcado = qso::MarcaQslRecibida(libro, QStringLiteral("EA1ABC"), 7, QDate(2026, 12, 16),
                                                   [&](const qso::PaisConfirmado &a) {
            geo::ConfirmaPais d({a.waz, a.itu, a.continente, a.provincia, a.tamanos});
            d.show();
            pruebas::esperaVentanaQuieta(&d);
            const std::pair<ui::CampoTexto *, const char *> cajas[] = {
                {d.waz(), "Waz"}, {d.itu(), "Itu"}, {d.continente(), "Continente"}, {d.provincia(), "Provincia"}};
            const int propios[] = {32, 16, 10, 16};   // the dialog's own limits
            for (size_t i = 0; i < std::size(cajas); ++i) {
                const auto &[c, campo] = cajas[i];
                SCOPED_TRACE(campo);
                EXPECT_EQ(c->maxLength(), std::min(propios[i], tamanoEnPlantilla("KzLXX01", "LibroGuardia",
                                                                                 QLatin1String(campo))));
                c->setFocus();
                c->selectAll();
                QTest::keyClicks(c, QStringLiteral("africa123456789012345"));
                mostrados[i] = c->text();
            }
            const QStringList faltas = pantalla::revisa(&d, QStringLiteral("ConfirmaPais-limitada"));
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            d.botonAceptar()->click();
            const geo::DatosConfirmaPais r = d.confirmados();
            return qso::PaisConfirmado{r.waz, r.itu, r.continente, r.provincia, {}};
        });
        ASSERT_EQ(marcado, qso::QslRecibida::Anotada);
        const auto fila = libro.rows(QStringLiteral("SELECT Waz, Itu, Continente, Provincia FROM LibroGuardia "
                                                    "WHERE NumeroQso = 7"));
        ASSERT_EQ(fila.size(), 1u);
        for (size_t i = 0; i < mostrados.size(); ++i)
            EXPECT_EQ(fila[0][int(i)].toString().toStdString(), mostrados[i].toStdString()) << i;
        EXPECT_EQ(mostrados[2].toStdString(), "af");
    }

    // Boxes of the windows, each against its field (and its own rule's limit,
    // 0: none), in the state where they are stored: a box named with "%1"
    // stands for boxes `desde` to `hasta`, each against the field of its
    // number when no field is named.
    struct Limite {
        const char *ventana, *caja;
        int desde, hasta;
        const char *plantilla, *tabla, *campo;
        int propio;
        Qt::Key tecla;   // the key that opens the state where the window stores, or 0
    };
    const Limite limites[] = {
        {"FQsos", "TextBanda", 0, 0, "KzLXX01", "Banda", "BandaUsuario1", 6, Qt::Key(0)},
        {"FQsos", "TextModo", 0, 0, "KzLXX01", "Banda", "ModoUsuario1", 6, Qt::Key(0)},
        {"FLibroG", "TextBanda", 0, 0, "KzLXX01", "Banda", "BandaUsuario1", 0, Qt::Key(0)},
        {"FLibroG", "TextModo", 0, 0, "KzLXX01", "Banda", "ModoUsuario1", 6, Qt::Key(0)},
        // A station card added; the own station modified; a contest added.
        {"FEstaciones", "Text2_%1", 0, 11, "Estacion.Mdb", "Estaciones", nullptr, 0, Qt::Key_F1},
        {"FBase", "Text2_%1", 0, 21, "KzLXX01", "EstacionBase", nullptr, 0, Qt::Key_F3},
        {"FConcursos", "Text3_%1", 0, 60, "KzCXX04", "Concursos", nullptr, 0, Qt::Key_F1},
        // The countries editor's three panels, a country added.
        {"FPaises", "Text1_%1", 0, 6, "KzPXX02", "Dxcc", nullptr, 0, Qt::Key_F1},
        {"FPaises", "Text2_%1", 0, 1, "KzPXX02", "Prefijos", nullptr, 0, Qt::Key(0)},
        {"FPaises", "Text3_%1", 0, 7, "KzPXX02", "Regiones", nullptr, 0, Qt::Key(0)},
    };
    std::map<std::string, QPointer<QWidget>> abiertas;
    for (const Limite &l : limites) {
        if (!abiertas[l.ventana]) {
            for (auto &[n, v] : abiertas)
                if (v)
                    cierra(v);
            abiertas[l.ventana] = abreDelMenu(QLatin1String(l.ventana));
            ASSERT_TRUE(abiertas[l.ventana]) << l.ventana;
            if (l.tecla) {
                abiertas[l.ventana]->activateWindow();
                (void)QTest::qWaitForWindowActive(abiertas[l.ventana]);
                if (QWidget *f = QApplication::focusWidget())
                    QTest::keyClick(f, l.tecla);
            }
        }
        const std::vector<db::FieldInfo> campos =
            db::Database::open(db::plantilla(QLatin1String(l.plantilla))).fields(QLatin1String(l.tabla));
        for (int i = l.desde; i <= l.hasta; ++i) {
            QString nombre = QLatin1String(l.caja);
            if (nombre.contains(QLatin1String("%1")))
                nombre = nombre.arg(i);
            SCOPED_TRACE(std::string(l.ventana) + "." + nombre.toStdString());
            auto *c = abiertas[l.ventana]->findChild<QLineEdit *>(nombre);
            ASSERT_NE(c, nullptr);
            const int campo = l.campo ? tamanoEnPlantilla(l.plantilla, l.tabla, QLatin1String(l.campo))
                              : size_t(i) < campos.size() && campos[size_t(i)].type == db::FieldType::Text
                                  ? campos[size_t(i)].size : 0;
            if (campo > 0 && l.campo) {
                EXPECT_EQ(c->maxLength(), l.propio > 0 ? std::min(l.propio, campo) : campo);
            } else if (campo > 0) {
                EXPECT_LE(c->maxLength(), campo);
            }
        }
    }
    // The nets lines and the log book's QSO boxes, each against its LibroGuardia field.
    for (auto &[n, v] : abiertas)
        if (v)
            cierra(v);
    auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
    ASSERT_NE(ruedas, nullptr);
    for (const char *columna : {"Operador", "Provincia", "QraLocatorRecibido", "RsEnviado", "RsRecibido", "Banda", "Modo"}) {
        SCOPED_TRACE(columna);
        EXPECT_LE(ruedas->celdaActual(QLatin1String(columna))->maxLength(),
                  tamanoEnPlantilla("KzLXX01", "LibroGuardia", QLatin1String(columna)));
    }
    cierra(ruedas);
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    const db::Database plantilla = db::Database::open(db::plantilla(QStringLiteral("KzLXX01")));
    const std::vector<db::FieldInfo> campos = plantilla.fields(QStringLiteral("LibroGuardia"));
    for (int i = 0; i < 39; ++i) {
        const size_t ordinal = size_t(i < 34 ? i : i + 10);
        if (ordinal >= campos.size() || campos[ordinal].type != db::FieldType::Text || i == 4)
            continue;   // the call box holds the call and its designator
        SCOPED_TRACE(campos[ordinal].name.toStdString());
        EXPECT_LE(libro->text1(i)->maxLength(), campos[ordinal].size);
    }
    cierra(libro);

    // The windows other windows open, as they open them, against the fields
    // they store into: the rig memories in the rig file, the digital and CW
    // memories in their tables, a municipality in the municipalities file.
    const auto enDefinicion = [](const std::vector<db::FieldInfo> &campos, const QString &nombre) {
        for (const db::FieldInfo &f : campos)
            if (f.name == nombre)
                return f.isText() ? f.size : 0;
        ADD_FAILURE() << "sin campo " << nombre.toStdString();
        return 0;
    };
    struct DeOtra {
        const char *ventana, *parametro, *caja;
        int desde, hasta;
        std::function<int(int)> tamano;   // the size of box i's field
    };
    const DeOtra deOtras[] = {
        {"ConectarCat", "", "MemCat_%1", 0, 11,
         [](int i) { return tamanoEnPlantilla("KzCat.Mdb", "Control", QStringLiteral("MemCat%1").arg(i + 1)); }},
        {"ConfDig", "", "Nombre_%1", 1, 11,
         [&](int i) { return enDefinicion(shell::CamposConfiguracionDigital(), shell::CampoMemoria("Nombre", i)); }},
        {"ConfDig", "", "Info_%1", 1, 11,
         [&](int i) { return enDefinicion(shell::CamposConfiguracionDigital(), shell::CampoMemoria("Info", i)); }},
        {"ConfigCw", "", "Nombre_%1", 0, 8,
         [&](int i) { return enDefinicion(keying::CamposConfiguracionCw(), QStringLiteral("Nombre%1").arg(i)); }},
        {"ConfigCw", "", "Mem_%1", 0, 8,
         [&](int i) { return enDefinicion(keying::CamposConfiguracionCw(), QStringLiteral("Mem%1").arg(i)); }},
        {"ConfigCw", "", "Info_%1", 1, 8,
         [&](int i) { return enDefinicion(keying::CamposConfiguracionCw(), QStringLiteral("Info%1").arg(i)); }},
        {"FListMun", "MUNICIPIOS", "NombreMunicipio", 0, 0,
         [](int) { return tamanoEnPlantilla("Municip.mdb", "Municipios", QStringLiteral("Municipio")); }},
        {"FListMun", "MUNICIPIOS", "CodigoDme", 0, 0,
         [](int) { return tamanoEnPlantilla("Municip.mdb", "Municipios", QStringLiteral("Codigo")); }},
        {"FListMun", "MUNICIPIOS", "Latitud", 0, 0,
         [](int) { return tamanoEnPlantilla("Municip.mdb", "Municipios", QStringLiteral("Latitud")); }},
        {"FListMun", "MUNICIPIOS", "Longitud", 0, 0,
         [](int) { return tamanoEnPlantilla("Municip.mdb", "Municipios", QStringLiteral("Longitud")); }},
    };
    compuesto::DuenosDePrueba duenos(sesion, datos.ruta());
    std::unique_ptr<QWidget> otra;
    std::string abierta;
    for (const DeOtra &o : deOtras) {
        if (abierta != std::string(o.ventana) + o.parametro) {
            otra.reset(compuesto::abreVentanaDeOtra(QLatin1String(o.ventana), QLatin1String(o.parametro),
                                                    duenos.duenos));
            ASSERT_NE(otra, nullptr) << o.ventana;
            abierta = std::string(o.ventana) + o.parametro;
        }
        for (int i = o.desde; i <= o.hasta; ++i) {
            QString nombre = QLatin1String(o.caja);
            if (nombre.contains(QLatin1String("%1")))
                nombre = nombre.arg(i);
            SCOPED_TRACE(std::string(o.ventana) + "." + nombre.toStdString());
            auto *c = otra->findChild<QLineEdit *>(nombre);
            ASSERT_NE(c, nullptr);
            const int campo = o.tamano(i);
            EXPECT_GT(campo, 0);
            EXPECT_LE(c->maxLength(), campo);
        }
    }
}
