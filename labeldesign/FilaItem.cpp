#include "labeldesign/FilaItem.h"

#include <QMouseEvent>

namespace etiquetas {

FilaItem::FilaItem(const QString &texto, QWidget *parent) : QLabel(texto, parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void FilaItem::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && clic)
        clic();
}

void FilaItem::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && dobleClic)
        dobleClic();
}

} // namespace etiquetas
