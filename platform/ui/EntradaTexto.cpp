#include "platform/ui/EntradaTexto.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/ReglaCaja.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

namespace ui {

namespace {

// The key code a keyboard gives with character `t`: a letter's upper-case
// code, a digit's or sign's own code.
int teclaDe(const QString &t)
{
    const char16_t c = t.at(0).unicode();
    if (c >= u'a' && c <= u'z')
        return Qt::Key_A + (c - u'a');
    if (c < 0x80)
        return c;
    const QString m = t.toUpper();
    return m.size() == 1 ? m.at(0).unicode() : int(Qt::Key_unknown);
}

// The widget that takes the keyboard for `w`: itself, or the one its focus
// proxy leads to (a list's edit line: the list).
const QWidget *receptorDelFoco(const QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// On and not read-only: a box that could hold typing at all.
bool escribible(const QWidget *caja)
{
    if (!caja->isEnabled())
        return false;
    if (const auto *l = qobject_cast<const QLineEdit *>(caja))
        return !l->isReadOnly();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(caja))
        return !p->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(caja))
        return !t->isReadOnly();
    return false;
}

// The menu of a box that takes no text: every entry that would change the
// box (undo, redo, cut, paste, delete, a submenu that inserts) off; those
// that only read it stay, known by Qt's names where it gives them, else by
// their texts `leen` (as translated: "&Copy", "Select All").
void soloConsulta(QMenu *menu, const QStringList &leen)
{
    for (QAction *a : menu->actions()) {
        const QString n = a->objectName();
        const bool lee = a->isSeparator() || n == QLatin1String("edit-copy") || n == QLatin1String("link-copy") ||
                         n == QLatin1String("select-all") ||
                         (n.isEmpty() && std::any_of(leen.cbegin(), leen.cend(),
                                                     [a](const QString &t) { return a->text().startsWith(t); }));
        if (!lee)
            a->setEnabled(false);
    }
}

} // namespace

bool TomaTexto(const QWidget *caja)
{
    return escribible(caja) && caja->window()->focusWidget() == receptorDelFoco(caja);
}

bool TomaSoltado(const QWidget *caja)
{
    if (TomaTexto(caja))
        return true;
    if (!escribible(caja))
        return false;
    if (const auto *c = qobject_cast<const CampoTexto *>(caja); c && c->bloqueoRaton())
        return false;
    const QWidget *receptor = receptorDelFoco(caja);
    return receptor->isEnabled() && (caja->focusPolicy() & Qt::ClickFocus) && (receptor->focusPolicy() & Qt::ClickFocus);
}

namespace {

// A drop into `caja` as the operator's click and typing: the box is given the
// focus first when it has not got it (its window's entry to the box runs, and
// may keep the focus from it). False when the box is not to take the text.
bool enfocaParaSoltar(QWidget *caja)
{
    if (!TomaSoltado(caja))
        return false;
    if (!TomaTexto(caja))
        caja->setFocus(Qt::MouseFocusReason);
    return TomaTexto(caja);
}

} // namespace

bool RechazaArrastre(const QWidget *caja, QDragMoveEvent *e)
{
    if (!e->mimeData() || !e->mimeData()->hasText() || TomaSoltado(caja))
        return false;
    e->ignore();
    return true;
}

void TecleaEnCaja(QLineEdit *caja, const QString &texto)
{
    const QPointer<QLineEdit> c(caja);
    for (qsizetype i = 0; i < texto.size() && c;) {
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString t = texto.mid(i, n);
        i += n;
        const int tecla = teclaDe(t);
        QKeyEvent pulsa(QEvent::KeyPress, tecla, Qt::NoModifier, t);
        QCoreApplication::sendEvent(c, &pulsa);
        if (!c)
            return;
        QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, t);
        QCoreApplication::sendEvent(c, &suelta);
    }
}

void PegaEnCaja(QLineEdit *caja, QClipboard::Mode modo)
{
    if (!escribible(caja))
        return;
    TecleaEnCaja(caja, TextoTecleado(caja, QGuiApplication::clipboard()->text(modo)));
}

namespace {

// The standard menu's "Pegar": Qt names the action, and gives it its own text
// ("&Paste", as translated, with the shortcut after it).
bool esPegar(const QAction *a, const QString &texto)
{
    return a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(texto);
}

} // namespace

void MenuDeCaja(QLineEdit *caja, const QPoint &global)
{
    QMenu *menu = caja->createStandardContextMenu();
    if (!menu)
        return;
    const QString pegar = QLineEdit::tr("&Paste");
    if (!TomaTexto(caja))
        soloConsulta(menu, {QLineEdit::tr("&Copy"), QLineEdit::tr("Select All")});
    for (QAction *a : menu->actions())
        if (esPegar(a, pegar)) {
            QObject::disconnect(a, nullptr, caja, nullptr);
            // Typed once the menu has gone and the box has its focus back, as the operator types.
            QObject::connect(
                a, &QAction::triggered, caja,
                [caja] {
                    if (TomaTexto(caja))
                        PegaEnCaja(caja, QClipboard::Clipboard);
                },
                Qt::QueuedConnection);
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

void SueltaEnCaja(QLineEdit *caja, QDropEvent *e, const std::function<void(QDropEvent *)> &entrega)
{
    if (!e->mimeData() || !e->mimeData()->hasText()) {
        entrega(e);
        return;
    }
    if (!enfocaParaSoltar(caja)) {
        e->ignore();
        return;
    }
    if (e->source() == caja) {
        entrega(e);
        return;
    }
    const QString t = TextoTecleado(caja, e->mimeData()->text());
    // The drop caret Qt showed while dragging goes; the text is typed where it is dropped.
    QDragLeaveEvent fuera;
    QCoreApplication::sendEvent(caja, &fuera);
    caja->deselect();
    caja->setCursorPosition(caja->cursorPositionAt(e->position().toPoint()));
    e->setDropAction(Qt::CopyAction);
    e->accept();
    TecleaEnCaja(caja, t);
}

QString ComponeEnCaja(const QLineEdit *caja, QInputMethodEvent *e)
{
    if (e->commitString().isEmpty())
        return {};
    const QString t = TomaTexto(caja) ? TextoTecleado(caja, e->commitString()) : QString();
    e->setCommitString(QString(), e->replacementStart(), e->replacementLength());
    return t;
}

QString TextoEnLineas(const QString &texto)
{
    return caracteres::SoloImprimibleEnLineas(texto);
}

namespace {

QPlainTextEdit *comoPlano(QWidget *w) { return qobject_cast<QPlainTextEdit *>(w); }
QTextEdit *comoRico(QWidget *w) { return qobject_cast<QTextEdit *>(w); }

// The box of several lines `o` is, or whose viewport it is (the mouse and
// drops reach the viewport); null for anything else.
QAbstractScrollArea *cajaEnLineas(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return nullptr;
    for (QWidget *c : {w, w->parentWidget()}) {
        auto *a = qobject_cast<QAbstractScrollArea *>(c);
        if (a && (comoPlano(a) || comoRico(a)) && (c == w || a->viewport() == w))
            return a;
    }
    return nullptr;
}

bool soloLectura(QWidget *caja)
{
    if (QPlainTextEdit *p = comoPlano(caja))
        return p->isReadOnly();
    return comoRico(caja)->isReadOnly();
}

void insertaEnLineas(QWidget *caja, const QString &t)
{
    if (QPlainTextEdit *p = comoPlano(caja))
        p->insertPlainText(t);
    else
        comoRico(caja)->insertPlainText(t);
}

QTextCursor cursorEn(QWidget *caja, const QPoint &puntoVista)
{
    if (QPlainTextEdit *p = comoPlano(caja))
        return p->cursorForPosition(puntoVista);
    return comoRico(caja)->cursorForPosition(puntoVista);
}

void ponCursor(QWidget *caja, const QTextCursor &c)
{
    if (QPlainTextEdit *p = comoPlano(caja))
        p->setTextCursor(c);
    else
        comoRico(caja)->setTextCursor(c);
}

} // namespace

void PegaEnLineas(QWidget *caja, QClipboard::Mode modo)
{
    if (!escribible(caja))
        return;
    const QString t = TextoEnLineas(QGuiApplication::clipboard()->text(modo));
    if (!t.isEmpty())
        insertaEnLineas(caja, t);
}

namespace {

// Line edits other than CampoTexto, and boxes of several lines: Qt's own
// paste, drop and composition would put text in as it came, cut to the box's
// length before anything is dropped from it.
class FiltroEntradaTexto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        if (o == entregando_)
            return false;
        if (QAbstractScrollArea *lineas = cajaEnLineas(o))
            return enLineas(lineas, o, e);
        auto *caja = qobject_cast<QLineEdit *>(o);
        if (!caja)
            return false;
        if (!caja->validator() && !qobject_cast<CampoTexto *>(caja))
            poneRegla(caja);
        // A box that takes no text takes none from the mouse or a drop,
        // whoever handles it after (a CampoTexto, Qt's own line edit).
        if (rechazaDeFuera(caja, e))
            return true;
        // The paste keys of every box, a CampoTexto's too, before the window's
        // key filters: those see each character typed, never the paste key
        // (a digits-only box's filter would refuse Ctrl+V itself).
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste) &&
            !caja->isReadOnly() && dynamic_cast<const ReglaCaja *>(caja->validator())) {
            PegaEnCaja(caja, QClipboard::Clipboard);
            return true;
        }
        if (qobject_cast<CampoTexto *>(caja))
            return false;
        if (e->type() == QEvent::Polish)
            return false;
        // A line edit with a validator of its own (a spin box's, a date
        // editor's) keeps Qt's handling.
        if (!dynamic_cast<const ReglaCaja *>(caja->validator()))
            return false;
        switch (e->type()) {
        case QEvent::ContextMenu:
            if (caja->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            MenuDeCaja(caja, static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(e)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            caja->deselect();
            PegaEnCaja(caja, QClipboard::Selection);
            return true;
        case QEvent::Drop:
            SueltaEnCaja(caja, static_cast<QDropEvent *>(e), [this, caja](QDropEvent *d) { entrega(caja, d); });
            return true;
        case QEvent::InputMethod: {
            auto *m = static_cast<QInputMethodEvent *>(e);
            const QString t = ComponeEnCaja(caja, m);
            entrega(caja, m);
            TecleaEnCaja(caja, t);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The middle button's paste, a drag or a drop of text that `caja` would
    // not take: refused (a drag ignored). True when `e` ends here.
    static bool rechazaDeFuera(QWidget *caja, QEvent *e)
    {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection() && !TomaTexto(caja);
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return RechazaArrastre(caja, static_cast<QDragMoveEvent *>(e));
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            if (!d->mimeData() || !d->mimeData()->hasText() || TomaSoltado(caja))
                return false;
            d->ignore();
            return true;
        }
        default:
            return false;
        }
    }

    // The rule of a line edit from its first showing, or from the first text
    // that comes to it from outside if that comes first (a box not shown yet).
    static void poneRegla(QLineEdit *caja)
    {
        caja->setValidator(new ReglaCaja(caja));
        if (const QString t = caja->text(); !t.isEmpty())
            caja->setText(t);   // what it was given before now passes the rule
    }

    // `e` to `o` as it stands now, past this filter.
    void entrega(QObject *o, QEvent *e)
    {
        QObject *antes = entregando_;
        entregando_ = o;
        QCoreApplication::sendEvent(o, e);
        entregando_ = antes;
    }

    // A box of several lines: its text from outside, with its line breaks.
    // `o` is the box, or its viewport for the mouse and drops.
    bool enLineas(QAbstractScrollArea *caja, QObject *o, QEvent *e)
    {
        if (e->type() == QEvent::Polish || (e->type() == QEvent::KeyPress && soloLectura(caja)))
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
                return false;
            PegaEnLineas(caja, QClipboard::Clipboard);
            return true;
        case QEvent::ContextMenu: {
            if (caja->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            auto *c = static_cast<QContextMenuEvent *>(e);
            const QPoint enVista = caja->viewport()->mapFromGlobal(c->globalPos());
            QMenu *menu = comoPlano(caja) ? comoPlano(caja)->createStandardContextMenu(enVista)
                                          : comoRico(caja)->createStandardContextMenu(enVista);
            if (!menu)
                return false;
            if (!TomaTexto(caja))
                soloConsulta(menu, {QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                    QCoreApplication::translate("QWidgetTextControl", "Copy &Link Location"),
                                    QCoreApplication::translate("QWidgetTextControl", "Select All")});
            const QString pegar = QCoreApplication::translate("QWidgetTextControl", "&Paste");
            for (QAction *a : menu->actions())
                if (esPegar(a, pegar)) {
                    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                    QObject::connect(
                        a, &QAction::triggered, caja,
                        [caja] {
                            if (TomaTexto(caja))
                                PegaEnLineas(caja, QClipboard::Clipboard);
                        },
                        Qt::QueuedConnection);
                }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(c->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::MiddleButton || o != caja->viewport() ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            if (!TomaTexto(caja))
                return true;
            ponCursor(caja, cursorEn(caja, m->position().toPoint()));
            PegaEnLineas(caja, QClipboard::Selection);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return RechazaArrastre(caja, static_cast<QDragMoveEvent *>(e));
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            if (!d->mimeData() || !(d->mimeData()->hasText() || d->mimeData()->hasHtml()))
                return false;
            if (!enfocaParaSoltar(caja)) {
                d->ignore();
                return true;
            }
            if (d->source() == o || d->source() == caja)
                return false;
            QMimeData datos;
            datos.setText(TextoEnLineas(d->mimeData()->text()));
            QDropEvent copia(d->position(), d->possibleActions(), &datos, d->buttons(), d->modifiers(), d->type());
            copia.setDropAction(d->dropAction());
            copia.setAccepted(false);
            entrega(o, &copia);
            d->setDropAction(copia.dropAction());
            d->setAccepted(copia.isAccepted());
            return true;
        }
        case QEvent::InputMethod: {
            auto *m = static_cast<QInputMethodEvent *>(e);
            const QString t = TomaTexto(caja) ? TextoEnLineas(m->commitString()) : QString();
            if (t != m->commitString())
                m->setCommitString(t, m->replacementStart(), m->replacementLength());
            return false;
        }
        default:
            return false;
        }
    }

    QObject *entregando_ = nullptr;   // the object an event made as typed is being handed to
};

} // namespace

void InstalaEntradaTexto(QApplication &app)
{
    app.installEventFilter(new FiltroEntradaTexto(&app));
}

} // namespace ui
