#include "platform/ui/Ventanas.h"

#include <QEvent>

namespace ui {

Activacion::Activacion(QWidget *ventana) : QObject(ventana), ventana_(ventana)
{
    ventana->installEventFilter(this);
}

void Activacion::vuelve()
{
    if (!primera_)
        emit activacion(false);
}

bool Activacion::eventFilter(QObject *o, QEvent *e)
{
    if (o == ventana_ && e->type() == QEvent::Show && primera_) {
        primera_ = false;
        emit activacion(true);
    }
    return false;
}

} // namespace ui
