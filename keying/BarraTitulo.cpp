#include "keying/BarraTitulo.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWindow>

namespace keying {

BarraTitulo::BarraTitulo(QWidget *ventana) : QLabel(ventana), ventana_(ventana)
{
    setObjectName(QStringLiteral("BarraTitulo"));
    setText(ventana->windowTitle());
    setAutoFillBackground(true);
    setContentsMargins(6, 3, 6, 3);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    connect(ventana, &QWidget::windowTitleChanged, this, &QLabel::setText);
    pinta();
}

bool BarraTitulo::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
        pinta();
    return QLabel::event(e);
}

void BarraTitulo::pinta()
{
    // The colours of an active and an inactive caption of the desktop the
    // program was designed on.
    const bool activa = ventana_->isActiveWindow();
    QPalette p = palette();
    p.setColor(QPalette::Window, activa ? QColor(0, 0, 128) : QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, activa ? QColor(255, 255, 255) : QColor(192, 192, 192));
    setPalette(p);
}

void BarraTitulo::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(e);
        return;
    }
    QWindow *w = ventana_->windowHandle();
    arrastrando_ = !(w && w->startSystemMove());
    agarre_ = e->globalPosition().toPoint() - ventana_->pos();
}

void BarraTitulo::mouseMoveEvent(QMouseEvent *e)
{
    if (arrastrando_)
        ventana_->move(e->globalPosition().toPoint() - agarre_);
    QLabel::mouseMoveEvent(e);
}

void BarraTitulo::mouseReleaseEvent(QMouseEvent *e)
{
    arrastrando_ = false;
    QLabel::mouseReleaseEvent(e);
}

} // namespace keying
