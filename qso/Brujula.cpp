/*
 * Paints a compass dial in the largest centred square of the widget. setValue stores the value and
 * asks for a repaint; paintEvent works out all positions again from valor_ and the current size.
 */
#include "qso/Brujula.h"

#include <QPainter>
#include <QtMath>

namespace qso {

Brujula::Brujula(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Brujula"));
    setMinimumSize(70, 70);
}

void Brujula::setValue(int valor)
{
    // Out-of-range values are clamped, not wrapped: 370 becomes 360, not 10.
    valor_ = qBound(0, valor, 360);
    update();
}

void Brujula::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int lado = qMin(width(), height()) - 4;
    const QRectF circulo((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
    const QPointF centro = circulo.center();
    const double r = lado / 2.0;
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(QColor(240, 240, 230));
    p.drawEllipse(circulo);
    p.setPen(Qt::black);
    QFont f = font();
    f.setPointSizeF(qMax(6.0, lado / 10.0));
    f.setBold(true);
    p.setFont(f);
    const struct { const char *texto; double grados; } puntos[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"O", 270}};
    for (const auto &pt : puntos) {
        const double a = qDegreesToRadians(pt.grados);
        // Screen y grows downwards, so the cosine is subtracted: 0 degrees lands at the top, 90 at
        // the right.
        const QPointF pos(centro.x() + std::sin(a) * r * 0.78, centro.y() - std::cos(a) * r * 0.78);
        p.drawText(QRectF(pos.x() - 10, pos.y() - 10, 20, 20), Qt::AlignCenter, QString::fromLatin1(pt.texto));
    }
    // Value 90 points north: the bearing is the value less 90.
    const double a = qDegreesToRadians(double(valor_ - 90));
    // Value 180 gives 90 degrees, sine 1 and cosine 0, so the tip lies 0.62 r to the right.
    const QPointF punta(centro.x() + std::sin(a) * r * 0.62, centro.y() - std::cos(a) * r * 0.62);
    // Both signs are reversed to draw the tail opposite the tip.
    const QPointF cola(centro.x() - std::sin(a) * r * 0.25, centro.y() + std::cos(a) * r * 0.25);
    p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centro, punta);
    p.setPen(QPen(Qt::darkBlue, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centro, cola);
    p.setBrush(Qt::black);
    p.drawEllipse(centro, 3, 3);
}

} // namespace qso
