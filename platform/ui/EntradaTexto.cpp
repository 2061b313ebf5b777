#include "platform/ui/EntradaTexto.h"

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

namespace ui {

void PegaEnCaja(QLineEdit *caja, QClipboard::Mode modo)
{
    if (caja->isReadOnly())
        return;
    const QString t = QGuiApplication::clipboard()->text(modo);
    if (!t.isEmpty() || caja->hasSelectedText())
        caja->insert(TextoTecleado(caja, t));
}

void MenuDeCaja(QLineEdit *caja, const QPoint &global)
{
    QMenu *menu = caja->createStandardContextMenu();
    if (!menu)
        return;
    // Qt names its entry with its own text ("&Paste", as translated, with the shortcut after it).
    const QString pegar = QLineEdit::tr("&Paste");
    for (QAction *a : menu->actions())
        if (a->text().startsWith(pegar)) {
            QObject::disconnect(a, nullptr, caja, nullptr);
            QObject::connect(a, &QAction::triggered, caja, [caja] { PegaEnCaja(caja, QClipboard::Clipboard); });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

void SueltaEnCaja(const QLineEdit *caja, QDropEvent *e, const std::function<void(QDropEvent *)> &entrega)
{
    if (!e->mimeData() || !e->mimeData()->hasText()) {
        entrega(e);
        return;
    }
    QMimeData datos;
    datos.setText(TextoTecleado(caja, e->mimeData()->text()));
    QDropEvent copia(e->position(), e->possibleActions(), &datos, e->buttons(), e->modifiers(), e->type());
    copia.setDropAction(e->dropAction());
    copia.setAccepted(false);
    entrega(&copia);
    e->setDropAction(copia.dropAction());
    e->setAccepted(copia.isAccepted());
}

void ComponeEnCaja(const QLineEdit *caja, QInputMethodEvent *e)
{
    const QString t = TextoTecleado(caja, e->commitString());
    if (t != e->commitString())
        e->setCommitString(t, e->replacementStart(), e->replacementLength());
}

namespace {

// Line edits other than CampoTexto: Qt's own paste, drop and composition
// would put text in as it came, cut to the box's length before anything is
// dropped from it.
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
        case QEvent::Drop:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        auto *caja = qobject_cast<QLineEdit *>(o);
        if (!caja || qobject_cast<CampoTexto *>(caja) || caja == soltando_)
            return false;
        if (e->type() == QEvent::Polish) {
            if (!caja->validator()) {
                caja->setValidator(new ReglaCaja(caja));
                if (const QString t = caja->text(); !t.isEmpty())
                    caja->setText(t);   // what it was given before now passes the rule
            }
            return false;
        }
        // A line edit with a validator of its own (a spin box's, a date
        // editor's) keeps Qt's handling.
        if (!dynamic_cast<const ReglaCaja *>(caja->validator()))
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste) || caja->isReadOnly())
                return false;
            PegaEnCaja(caja, QClipboard::Clipboard);
            return true;
        case QEvent::ContextMenu:
            if (caja->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            MenuDeCaja(caja, static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(e)->button() != Qt::MiddleButton || caja->isReadOnly() ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            caja->deselect();
            PegaEnCaja(caja, QClipboard::Selection);
            return true;
        case QEvent::Drop:
            SueltaEnCaja(caja, static_cast<QDropEvent *>(e), [this, caja](QDropEvent *d) {
                soltando_ = caja;
                QCoreApplication::sendEvent(caja, d);
                soltando_ = nullptr;
            });
            return true;
        case QEvent::InputMethod:
            ComponeEnCaja(caja, static_cast<QInputMethodEvent *>(e));
            return false;
        default:
            return false;
        }
    }

private:
    QLineEdit *soltando_ = nullptr;   // the box a cleaned drop is being handed to
};

} // namespace

void InstalaEntradaTexto(QApplication &app)
{
    app.installEventFilter(new FiltroEntradaTexto(&app));
}

} // namespace ui
