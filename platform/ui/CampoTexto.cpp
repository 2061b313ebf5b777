#include "platform/ui/CampoTexto.h"

#include "platform/ui/EntradaTexto.h"
#include "platform/ui/ReglaCaja.h"
#include "platform/ui/SalidaCaja.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace ui {

QString mayusculas(const QString &s)
{
    return s.toUpper();
}

std::unique_ptr<QInputMethodEvent> mayusculas(const QInputMethodEvent &e)
{
    const QString t = mayusculas(e.commitString());
    if (t == e.commitString())
        return nullptr;
    auto m = std::make_unique<QInputMethodEvent>(e.preeditString(), e.attributes());
    m->setCommitString(t, e.replacementStart(), e.replacementLength());
    return m;
}

CampoTexto::CampoTexto(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new ReglaCaja(this));
    setFocusPolicy(Qt::StrongFocus);
    pinta(false);
    // A text the program puts into a box the operator is not in shows from
    // its first character, however wide it is: the line box would leave the
    // caret at its end and show the last characters instead.
    // Only a whole text given (not one typed, pasted or dropped piece by piece).
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus() || isModified())
            return;
        setCursorPosition(0);
        desdeElPrincipio_ = true;
    });
    // A caret the program or the operator puts elsewhere stays where it was put.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int nueva) {
        if (nueva != 0)
            desdeElPrincipio_ = false;
    });
}

void CampoTexto::setBloqueoRaton(bool on)
{
    bloqueoRaton_ = on;
    // Without click focus a locked box ignores the mouse; setFocus() still works.
    setFocusPolicy(on ? Qt::TabFocus : Qt::StrongFocus);
}

void CampoTexto::setColoresFoco(bool on)
{
    coloresFoco_ = on;
    pinta(hasFocus());
}

void CampoTexto::setColorFoco(const QColor &c)
{
    colorFoco_ = c;
    pinta(hasFocus());
}

void CampoTexto::pinta(bool foco)
{
    if (!coloresFoco_)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Base, foco ? colorFoco_ : QColor(255, 255, 255));
    setPalette(p);
}

void CampoTexto::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
        PegaEnCaja(this, QClipboard::Clipboard);
        e->accept();
        return;
    }
    const QString t = e->text();
    if (mayusculas_ && !t.isEmpty() && t.at(0).isLetter() && t != t.toUpper() && !(e->modifiers() & Qt::ControlModifier)) {
        QKeyEvent up(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(), ushort(e->count()));
        QLineEdit::keyPressEvent(&up);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoTexto::inputMethodEvent(QInputMethodEvent *e)
{
    const QString t = ComponeEnCaja(this, e);
    QLineEdit::inputMethodEvent(e);
    TecleaEnCaja(this, t);
}

void CampoTexto::contextMenuEvent(QContextMenuEvent *e)
{
    MenuDeCaja(this, e->globalPos());
    e->accept();
}

void CampoTexto::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Pasted only where typing would go: a locked box the press gave no focus takes nothing.
        if (TomaTexto(this)) {
            deselect();
            PegaEnCaja(this, QClipboard::Selection);
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CampoTexto::dragEnterEvent(QDragEnterEvent *e)
{
    if (!RechazaArrastre(this, e))
        QLineEdit::dragEnterEvent(e);
}

void CampoTexto::dragMoveEvent(QDragMoveEvent *e)
{
    if (!RechazaArrastre(this, e))
        QLineEdit::dragMoveEvent(e);
}

void CampoTexto::dropEvent(QDropEvent *e)
{
    SueltaEnCaja(this, e, [this](QDropEvent *d) { QLineEdit::dropEvent(d); });
}

void CampoTexto::focusInEvent(QFocusEvent *e)
{
    focoDevuelto_ = salidaSoloDeVentana_ && soloCambioDeVentana(e->reason());
    salidaSoloDeVentana_ = false;
    const bool alFinal = desdeElPrincipio_ && e->reason() != Qt::MouseFocusReason;
    desdeElPrincipio_ = false;
    QLineEdit::focusInEvent(e);
    // Entered by a key or by the program, typing goes on at the end of what
    // the box shows, as it did before it was shown from its start.
    if (alFinal && !hasSelectedText())
        end(false);
    pinta(true);
    emit focoRecibido();
}

void CampoTexto::focusOutEvent(QFocusEvent *e)
{
    salidaSoloDeVentana_ = soloCambioDeVentana(e->reason());
    focoDevuelto_ = false;
    QLineEdit::focusOutEvent(e);
    pinta(false);
    emit focoPerdido();
}

void CampoTexto::mousePressEvent(QMouseEvent *e)
{
    if (bloqueoRaton_) {
        e->accept(); // locked: the click neither moves the caret nor takes the focus
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void CampoTexto::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (bloqueoRaton_) {
        e->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

} // namespace ui
