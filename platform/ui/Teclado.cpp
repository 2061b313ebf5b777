#include "platform/ui/Teclado.h"

#include <QApplication>
#include <QColorDialog>
#include <QErrorMessage>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <QWizard>

namespace ui {

void NavegacionCampos::setCampos(const QList<QWidget *> &campos)
{
    for (const auto &w : std::as_const(campos_))
        if (w)
            w->removeEventFilter(this);
    campos_.clear();
    for (QWidget *w : campos) {
        campos_.append(w);
        w->installEventFilter(this);
        w->setFocusPolicy(Qt::StrongFocus);
    }
}

bool NavegacionCampos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    int i = -1;
    for (int j = 0; j < campos_.size(); ++j)
        if (campos_[j] == o)
            i = j;
    if (i < 0)
        return false;
    int destino = -1;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        destino = siguiente ? siguiente(i) : i + 1;
        break;
    case Qt::Key_Down:
        destino = siguiente ? siguiente(i) : i + 1;
        break;
    case Qt::Key_Up:
        destino = anterior ? anterior(i) : i - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true; // tab stops are off everywhere
    default:
        return false;
    }
    if (destino >= 0 && destino < campos_.size() && campos_[destino])
        campos_[destino]->setFocus(Qt::OtherFocusReason);
    return true;
}

void quitaTabStops(QWidget *w)
{
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->focusPolicy() & Qt::TabFocus)
            c->setFocusPolicy(Qt::ClickFocus);
}

bool esTeclaTabulador(const QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<const QKeyEvent *>(e);
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

namespace {

// The toolkit's own dialogs: their buttons are their answers and their tab
// chain is their own. The print-support ones are named, as this library
// does not link that module.
bool esDialogoDeQt(const QWidget *w)
{
    return qobject_cast<const QMessageBox *>(w) || qobject_cast<const QFileDialog *>(w) ||
           qobject_cast<const QInputDialog *>(w) || qobject_cast<const QProgressDialog *>(w) ||
           qobject_cast<const QColorDialog *>(w) || qobject_cast<const QFontDialog *>(w) ||
           qobject_cast<const QErrorMessage *>(w) || qobject_cast<const QWizard *>(w) || w->inherits("QPrintDialog") ||
           w->inherits("QPageSetupDialog") || w->inherits("QPrintPreviewDialog");
}

} // namespace

SinParadasDeTabulador::SinParadasDeTabulador(QWidget *ventana)
{
    if (!ventana || esDialogoDeQt(ventana) || ventana->windowType() == Qt::Popup)
        return;
    const auto quita = [this](QWidget *w) {
        // A control with a focus proxy is never in the chain itself, and
        // setting its policy would set its proxy's.
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus))
            return;
        quitadas_.emplace_back(w, w->focusPolicy());
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    };
    quita(ventana);
    for (QWidget *w : ventana->findChildren<QWidget *>())
        quita(w);
}

SinParadasDeTabulador::~SinParadasDeTabulador()
{
    for (const auto &[w, politica] : quitadas_)
        if (w && w->focusPolicy() == Qt::FocusPolicy(politica & ~Qt::TabFocus))
            w->setFocusPolicy(politica);
}

bool esTeclaDeCierre(const QKeyEvent &e)
{
    return e.key() == Qt::Key_Escape || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

namespace {

// Marks the buttons this rule took the auto-default from: with the focus,
// Enter presses them still.
const char *const kEnterConFoco = "kz40EnterConFoco";

void quitaPorDefecto(QPushButton *b)
{
    const QWidget *ventana = b->window();
    if (!b->autoDefault() || !qobject_cast<const QDialog *>(ventana) || esDialogoDeQt(ventana))
        return;
    b->setAutoDefault(false);
    b->setProperty(kEnterConFoco, true);
}

class FiltroBotonesDialogo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // A button as it is first shown, in a dialog shown already.
            if (auto *b = qobject_cast<QPushButton *>(o))
                quitaPorDefecto(b);
            return false;
        case QEvent::Show:
            // A dialog as it is shown, before it picks its default: its
            // buttons, also one polished before it was put in the dialog.
            if (auto *d = qobject_cast<QDialog *>(o); d && d->isWindow())
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    quitaPorDefecto(b);
            return false;
        case QEvent::KeyPress: {
            auto *b = qobject_cast<QPushButton *>(o);
            const auto *k = static_cast<QKeyEvent *>(e);
            if (!b || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
                !b->property(kEnterConFoco).toBool() || !b->isEnabled() || !b->hasFocus())
                return false;
            b->click();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void InstalaEnterSinBotonPorDefecto(QApplication &app)
{
    app.installEventFilter(new FiltroBotonesDialogo(&app));
}

Dialogo::Dialogo(QWidget *parent) : QDialog(parent) {}

void Dialogo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12 || e->key() == Qt::Key_Escape) {
        // Only on their own: held with Shift, Ctrl or Alt they do nothing.
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return;
        if (e->key() == Qt::Key_F12)
            aceptar();
        else
            reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // Enter moves between boxes, never closes a dialog
    QDialog::keyPressEvent(e);
}

void Dialogo::reject()
{
    // The title bar's close button goes through the same path as Esc.
    if (cerrando_) {
        QDialog::reject();
        return;
    }
    cerrando_ = true;
    cancelar();
    cerrando_ = false;
}

} // namespace ui
