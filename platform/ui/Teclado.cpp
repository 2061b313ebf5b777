#include "platform/ui/Teclado.h"

#include <QKeyEvent>
#include <QWidget>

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

bool esTeclaDeCierre(const QKeyEvent &e)
{
    return e.key() == Qt::Key_Escape || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

Dialogo::Dialogo(QWidget *parent) : QDialog(parent) {}

void Dialogo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        aceptar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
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
