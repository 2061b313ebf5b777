// Printable text only: the rule (caracteres::SoloImprimible) and the boxes
// that hold it, whichever way the text comes in.

#include "platform/caracteres/TextoImprimible.h"
#include "platform/ui/CampoTexto.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

std::string visible(const QString &s)
{
    std::string r;
    for (QChar c : s)
        r += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
                 ? "\\x" + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toStdString()
                 : QString(c).toStdString();
    return r;
}

const QString kEsc(QChar(0x1B));

} // namespace

TEST(TextoImprimible, SecuenciasYCaracteresDeControlFueraYElRestoComoEsta)
{
    const struct {
        QString entrada, salida;
    } casos[] = {
        {QStringLiteral("EA4ZZ Juan Pérez, 1/2"), QStringLiteral("EA4ZZ Juan Pérez, 1/2")},
        // Control bytes go; tabs and line breaks, one blank a run.
        {QStringLiteral("e\x01" "a\x07z\tz\r\n\x7f" "x"), QStringLiteral("eaz z x")},
        {QStringLiteral("MADRID\r\n\r\nCENTRO"), QStringLiteral("MADRID CENTRO")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029) + QStringLiteral("c") + QChar(0x85) +
             QStringLiteral("d\x0b" "e\x0c" "f"),
         QStringLiteral("a b c d e f")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b\x1f" "c") + QChar(0x80) + QChar(0x8F) + QStringLiteral("d"),
         QStringLiteral("abcd")},
        // Terminal sequences go whole: colours, 8-bit CSI, titles, character sets.
        {kEsc + QStringLiteral("[1;31mROJO") + kEsc + QStringLiteral("[0m"), QStringLiteral("ROJO")},
        {kEsc + QStringLiteral("[?25l") + kEsc + QStringLiteral("[2 qX"), QStringLiteral("X")},
        {QChar(0x9B) + QStringLiteral("1mX") + QChar(0x9B) + QStringLiteral("0m"), QStringLiteral("X")},
        {kEsc + QStringLiteral("]0;titulo\x07texto"), QStringLiteral("texto")},
        {kEsc + QStringLiteral("]0;titulo") + kEsc + QStringLiteral("\\texto"), QStringLiteral("texto")},
        {QChar(0x9D) + QStringLiteral("0;titulo") + QChar(0x9C) + QStringLiteral("texto"), QStringLiteral("texto")},
        {kEsc + QStringLiteral("P1$r") + kEsc + QStringLiteral("\\texto"), QStringLiteral("texto")},
        {kEsc + QStringLiteral("(Btexto") + kEsc + QStringLiteral("#8"), QStringLiteral("texto")},
        // ESC and one final character is a whole sequence, as a terminal reads
        // it (save and restore the cursor, reset, keypad modes, a single shift),
        // with intermediate characters, a blank among them, before the final.
        {kEsc + QStringLiteral("7ea3nnn") + kEsc + QStringLiteral("8"), QStringLiteral("ea3nnn")},
        {kEsc + QStringLiteral("cea3ooo"), QStringLiteral("ea3ooo")},
        {QStringLiteral("e\x01" "a") + kEsc + QStringLiteral("4\x07z"), QStringLiteral("eaz")},
        {kEsc + QStringLiteral("=") + kEsc + QStringLiteral(">x") + kEsc + QStringLiteral("Ny") + kEsc +
             QStringLiteral("~z"),
         QStringLiteral("xyz")},
        {kEsc + QStringLiteral(" Fa") + kEsc + QStringLiteral("%Gb") + kEsc + QStringLiteral("(0c") + kEsc +
             QStringLiteral(" !\"/0d"),
         QStringLiteral("abcd")},
        // ESC before what no sequence holds goes alone; so does an ESC that ends the text.
        {kEsc + QStringLiteral("\x01" "EA") + kEsc + QStringLiteral("ñ") + kEsc, QStringLiteral("EAñ")},
        {kEsc + kEsc + QStringLiteral("[0mX"), QStringLiteral("X")},
        {QStringLiteral("a") + kEsc + QStringLiteral("(\x01" "b"), QStringLiteral("ab")},
        // A sequence not ended takes the rest; one cut short ends at what cuts it.
        {QStringLiteral("texto") + kEsc + QStringLiteral("[1;3"), QStringLiteral("texto")},
        {QStringLiteral("texto") + kEsc + QStringLiteral("]0;sin fin"), QStringLiteral("texto")},
        {QStringLiteral("a") + kEsc + QStringLiteral("[1\x01" "b"), QStringLiteral("ab")},
        {QStringLiteral("a") + kEsc + QStringLiteral("[1\nb"), QStringLiteral("a b")},
        {QStringLiteral("a") + kEsc + QStringLiteral("[1ñb"), QStringLiteral("añb")},
        {QStringLiteral("a") + kEsc + QStringLiteral("]0;t") + kEsc + QStringLiteral("[1mb"), QStringLiteral("ab")},
        // Format, private-use and lone surrogate code points go; every script stays.
        {QStringLiteral("a") + QChar(0x200B) + QStringLiteral("b") + QChar(0x202E) + QStringLiteral("c") +
             QChar(0xFEFF) + QStringLiteral("d") + QChar(0xAD) + QStringLiteral("e") + QChar(0xE000) +
             QStringLiteral("f"),
         QStringLiteral("abcdef")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00), QStringLiteral("xy")},
        {QString::fromUtf8("ñandú Ørsted 東京 😀 ") + QChar(0xFFFD), QString::fromUtf8("ñandú Ørsted 東京 😀 ") + QChar(0xFFFD)},
        {QString(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(visible(c.entrada));
        EXPECT_EQ(caracteres::SoloImprimible(c.entrada), c.salida);
        EXPECT_EQ(caracteres::EsImprimible(c.entrada), c.entrada == c.salida);
        EXPECT_TRUE(caracteres::EsImprimible(c.salida));
        EXPECT_EQ(caracteres::SoloImprimible(c.salida), c.salida);
    }
}

// A box of several lines keeps each line break as one "\n" (CR LF, CR, LF,
// VT, FF, NEL, U+2028, U+2029); a tab is a blank; sequences and control
// bytes go as on one line.
TEST(TextoImprimible, EnLineasCadaSaltoQuedaUnSalto)
{
    const struct {
        QString entrada, salida;
    } casos[] = {
        {QStringLiteral("uno\r\ndos\rtres\ncuatro"), QStringLiteral("uno\ndos\ntres\ncuatro")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a\n\nb")},
        {QStringLiteral("a\x0b" "b\x0c" "c") + QChar(0x85) + QStringLiteral("d") + QChar(0x2028) + QStringLiteral("e") +
             QChar(0x2029) + QStringLiteral("f"),
         QStringLiteral("a\nb\nc\nd\ne\nf")},
        {QStringLiteral("a\tb\t\tc"), QStringLiteral("a b  c")},
        {QStringLiteral("a\x01" "b") + kEsc + QStringLiteral("[1mc\r\nd\x07\x7f") + kEsc + QStringLiteral("7e"),
         QStringLiteral("abc\nde")},
        {QStringLiteral("sin saltos"), QStringLiteral("sin saltos")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(visible(c.entrada));
        EXPECT_EQ(caracteres::SoloImprimibleEnLineas(c.entrada), c.salida);
        EXPECT_EQ(caracteres::SoloImprimibleEnLineas(c.salida), c.salida);
    }
}

// One text with control bytes, an escape, tabs and a line break, put into a
// box each way text can come in, into boxes that upper-case what is typed
// (CampoTexto), that do not, that hold five characters, and into plain line
// edits. Whatever comes from outside the keyboard is taken as typed: printable
// characters, upper-cased where typing upper-cases, then cut to the box's
// length (so what was dropped takes no room).
TEST(EntradaTexto, CadaViaDejaEnCadaCajaSoloLoImprimibleComoSiSeTecleara)
{
    const QString bruto = QStringLiteral("e\x01" "a") + kEsc + QStringLiteral("4\x07z\tz\r\n\x7f" "x");
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *mayusculas = new ui::CampoTexto(&w);
    auto *minusculas = new ui::CampoTexto(&w);
    minusculas->setMayusculas(false);
    auto *cinco = new ui::CampoTexto(&w);
    cinco->setMaxLength(5);
    auto *simple = new QLineEdit(&w);
    auto *simpleCinco = new QLineEdit(&w);
    simpleCinco->setMaxLength(5);
    const std::array<QLineEdit *, 5> cajas{mayusculas, minusculas, cinco, simple, simpleCinco};
    for (QLineEdit *c : cajas)
        l->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);

    const auto pegaMenu = [](QLineEdit *c) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, c->rect().center(), c->mapToGlobal(c->rect().center()));
        QApplication::sendEvent(c, &e);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction *pegar = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                pegar = a;
        ASSERT_NE(pegar, nullptr);
        pegar->trigger();
        menu->close();
        QCoreApplication::processEvents();   // the paste runs once the menu has gone
    };
    const struct {
        const char *via;
        std::function<void(QLineEdit *)> entra;
        std::array<const char *, 5> queda;   // in each box, in the order of `cajas`
    } vias[] = {
        {"Ctrl+V", [](QLineEdit *c) { QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier); },
         {"EAZ Z X", "eaz z x", "EAZ Z", "eaz z x", "eaz z"}},
        {"Mayús+Insert", [](QLineEdit *c) { QTest::keyClick(c, Qt::Key_Insert, Qt::ShiftModifier); },
         {"EAZ Z X", "eaz z x", "EAZ Z", "eaz z x", "eaz z"}},
        {"menú Pegar", pegaMenu, {"EAZ Z X", "eaz z x", "EAZ Z", "eaz z x", "eaz z"}},
        {"soltado",
         [&](QLineEdit *c) {
             QMimeData datos;
             datos.setText(bruto);
             QDragEnterEvent entra(c->rect().center(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c, &entra);
             QDropEvent suelta(QPointF(c->rect().center()), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c, &suelta);
         },
         {"EAZ Z X", "eaz z x", "EAZ Z", "eaz z x", "eaz z"}},
        {"método de entrada",
         [&](QLineEdit *c) {
             QInputMethodEvent e;
             e.setCommitString(bruto);
             QApplication::sendEvent(c, &e);
         },
         {"EAZ Z X", "eaz z x", "EAZ Z", "eaz z x", "eaz z"}},
        // Keys whose text is a control character type nothing.
        {"tecleado",
         [&](QLineEdit *c) {
             for (QChar ch : bruto) {
                 QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                 QApplication::sendEvent(c, &e);
             }
         },
         {"EA4ZZX", "ea4zzx", "EA4ZZ", "ea4zzx", "ea4zz"}},
        // Set by the window (a stored row shown): printable, as it was written.
        {"puesto por la ventana", [&](QLineEdit *c) { c->setText(bruto); },
         {"eaz z x", "eaz z x", "ea", "eaz z x", "ea"}},
    };
    for (const auto &v : vias) {
        for (size_t i = 0; i < cajas.size(); ++i) {
            SCOPED_TRACE(std::string(v.via) + ", caja " + std::to_string(i));
            QLineEdit *c = cajas[i];
            c->clear();
            c->setFocus();
            QApplication::clipboard()->setText(bruto);
            v.entra(c);
            EXPECT_EQ(c->text(), QString::fromUtf8(v.queda[i])) << visible(c->text());
        }
    }
    // A paste replaces the selection and goes in at the caret; a read-only box takes nothing.
    mayusculas->setText(QStringLiteral("AB-CD"));
    mayusculas->setSelection(2, 1);
    QApplication::clipboard()->setText(QStringLiteral("\x1b[1mx\ty\x1b[0m"));
    QTest::keyClick(mayusculas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mayusculas->text(), QStringLiteral("ABX YCD"));
    simple->setReadOnly(true);
    simple->setText(QStringLiteral("fijo"));
    QTest::keyClick(simple, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(simple->text(), QStringLiteral("fijo"));
}

// Text from outside goes only where typing would go. Beside the box with the
// focus: a box locked against the mouse, a read-only one, one switched off, a
// plain line edit no click enters and a box of several lines no click
// enters. None takes the clipboard from its menu (whose only live entries
// are those that read it), nor a drop, nor an input method's text; each
// shows no drop caret. A box a click enters takes a drop, given the focus
// first as the click gives it; the locked box takes a paste once its window
// gives it the focus.
TEST(EntradaTexto, UnaCajaQueNoTomaTeclasNoTomaNadaDeFuera)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *foco = new ui::CampoTexto(&w);
    auto *bloqueada = new ui::CampoTexto(&w);
    bloqueada->setBloqueoRaton(true);
    auto *soloLectura = new ui::CampoTexto(&w);
    soloLectura->setReadOnly(true);
    auto *apagada = new ui::CampoTexto(&w);
    apagada->setEnabled(false);
    auto *sinClic = new QLineEdit(&w);
    sinClic->setFocusPolicy(Qt::NoFocus);
    auto *lineas = new QPlainTextEdit(&w);
    lineas->setFocusPolicy(Qt::NoFocus);
    auto *libre = new ui::CampoTexto(&w);
    for (QWidget *c : std::initializer_list<QWidget *>{foco, bloqueada, soloLectura, apagada, sinClic, lineas, libre})
        l->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();   // the filter gives the plain boxes their rule as they show
    foco->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("ea4"));

    const QString copiar = QLineEdit::tr("&Copy");
    const QString pegar = QLineEdit::tr("&Paste");
    // The menu of `c` (its viewport's for a box of several lines): its live
    // entries' texts, "Pegar" triggered when it is live.
    const auto menu = [](QWidget *c) {
        QWidget *destino = qobject_cast<QAbstractScrollArea *>(c) ? qobject_cast<QAbstractScrollArea *>(c)->viewport() : c;
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), destino->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(destino, &e);
        QStringList vivas;
        if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : m->actions())
                if (a->isEnabled() && !a->isSeparator())
                    vivas << a->text().section(QLatin1Char('\t'), 0, 0);
            for (QAction *a : m->actions())
                if (a->isEnabled() && a->text().startsWith(QLineEdit::tr("&Paste")))
                    a->trigger();
            m->close();
        }
        QCoreApplication::processEvents();
        return vivas;
    };
    const auto suelta = [](QWidget *c) {
        QWidget *destino = qobject_cast<QAbstractScrollArea *>(c) ? qobject_cast<QAbstractScrollArea *>(c)->viewport() : c;
        QMimeData datos;
        datos.setText(QStringLiteral("ea4"));
        QDragEnterEvent entra(QPoint(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &entra);
        QDropEvent cae(QPointF(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &cae);
        return entra.isAccepted();
    };
    const auto texto = [](QWidget *c) {
        if (auto *p = qobject_cast<QPlainTextEdit *>(c))
            return p->toPlainText();
        return qobject_cast<QLineEdit *>(c)->text();
    };
    const std::pair<const char *, QWidget *> cajas[] = {{"bloqueada", bloqueada},   {"de solo lectura", soloLectura},
                                                        {"apagada", apagada},       {"sin clic", sinClic},
                                                        {"de varias líneas", lineas}};
    for (const auto &[nombre, c] : cajas) {
        SCOPED_TRACE(nombre);
        if (auto *e = qobject_cast<QLineEdit *>(c)) {
            e->setText(QStringLiteral("FIJO"));
        } else {
            lineas->setPlainText(QStringLiteral("FIJO"));
        }
        if (auto *e = qobject_cast<QLineEdit *>(c))
            e->selectAll();   // as the menu's "Seleccionar todo" leaves it: copying it is live
        if (c->isEnabled()) {
            const QStringList vivas = menu(c);
            EXPECT_FALSE(vivas.filter(pegar).size() || vivas.filter(QLineEdit::tr("Cu&t")).size() ||
                         vivas.filter(QLineEdit::tr("Delete")).size())
                << vivas.join(QLatin1String(", ")).toStdString();
            if (qobject_cast<QLineEdit *>(c)) {
                EXPECT_TRUE(vivas.contains(copiar)) << vivas.join(QLatin1String(", ")).toStdString();
            }
        }
        EXPECT_FALSE(suelta(c)) << "muestra dónde caería";
        QInputMethodEvent m;
        m.setCommitString(QStringLiteral("ea4"));
        QApplication::sendEvent(c, &m);
        EXPECT_EQ(texto(c), QStringLiteral("FIJO"));
        EXPECT_EQ(w.focusWidget(), foco);
    }

    // A box a click enters: the drop gives it the focus and is typed.
    EXPECT_TRUE(suelta(libre));
    EXPECT_EQ(libre->text(), QStringLiteral("EA4"));
    EXPECT_EQ(w.focusWidget(), libre);
    // The locked box given the focus by its window takes what is typed, and pasted.
    bloqueada->clear();
    bloqueada->setFocus();
    QTest::keyClick(bloqueada, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bloqueada->text(), QStringLiteral("EA4"));
    menu(bloqueada);
    EXPECT_EQ(bloqueada->text(), QStringLiteral("EA4EA4"));
}
