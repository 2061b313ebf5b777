#include "labeldesign/ItemVista.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace etiquetas {

ItemVista::ItemVista(double twipsPorPixel, QWidget *parent) : QLabel(parent), escala_(twipsPorPixel) {}

QSizeF ItemVista::medida() const
{
    const QFontMetricsF m(font());
    return {m.horizontalAdvance(text()), m.height()};
}

QSize ItemVista::sizeHint() const
{
    const QSizeF t = medida() / escala_;
    return {std::max(1, int(std::ceil(t.width()))), std::max(1, int(std::ceil(t.height())))};
}

void ItemVista::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A grey border, so that it does not read as part of the glyphs it touches.
    if (frameShape() != QFrame::NoFrame) {
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (text().isEmpty())
        return;
    // The text starts at the box's corner, as it starts at the item's place on
    // paper; the border lies over the glyphs' side bearings.
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.scale(1.0 / escala_, 1.0 / escala_);
    p.drawText(QPointF(0, QFontMetricsF(font()).ascent()), text());
}

} // namespace etiquetas
