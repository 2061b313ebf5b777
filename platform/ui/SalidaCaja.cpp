#include "platform/ui/SalidaCaja.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// The refused box the focus is being given back to; null otherwise.
QPointer<QWidget> &cajaQueVuelve()
{
    static QPointer<QWidget> caja;
    return caja;
}

} // namespace

bool soloCambioDeVentana(Qt::FocusReason razon)
{
    return razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
}

bool soloCambioDeVentana(const QEvent *e)
{
    return soloCambioDeVentana(static_cast<const QFocusEvent *>(e)->reason());
}

bool salidaDeCaja(const QEvent *e)
{
    if (e->type() != QEvent::FocusOut || soloCambioDeVentana(e))
        return false;
    // While the focus moves, the widget that takes it is already the focus widget.
    const QWidget *vuelve = cajaQueVuelve();
    return !vuelve || QApplication::focusWidget() != vuelve;
}

void vuelveACajaRechazada(QWidget *caja)
{
    if (!caja)
        return;
    QPointer<QWidget> antes = cajaQueVuelve();
    cajaQueVuelve() = caja;
    caja->setFocus(Qt::OtherFocusReason);
    cajaQueVuelve() = antes;
}

} // namespace ui
