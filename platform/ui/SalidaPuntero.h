#pragma once
// A window's hover help as the pointer comes back onto a frame or the form:
// no Enter reaches a widget that the pointer never left, so the Leave of the
// control it leaves hands the hover to whatever it stands on now.

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace ui {

class SalidaPuntero : public QObject {
public:
    // `bajoPuntero` gets the widget of `ventana` under the pointer after any
    // of its widgets is left; nothing when the pointer left the window.
    SalidaPuntero(QWidget *ventana, std::function<void(QWidget *)> bajoPuntero)
        : QObject(ventana), ventana_(ventana), bajoPuntero_(std::move(bajoPuntero))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Leave || o == ventana_ || !o->isWidgetType() ||
            static_cast<QWidget *>(o)->window() != ventana_)
            return false;
        if (QWidget *w = QApplication::widgetAt(QCursor::pos()); w && w->window() == ventana_)
            bajoPuntero_(w);
        return false;
    }

private:
    QWidget *ventana_;
    std::function<void(QWidget *)> bajoPuntero_;
};

} // namespace ui
