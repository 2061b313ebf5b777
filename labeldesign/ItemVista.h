#pragma once
// An item placed on a designer's virtual label. Its caption is drawn in the
// font the printer uses, scaled to the sheet view, inside a box as large as
// the printed text: the box marks the room the item takes on paper, and two
// items whose printed texts stay apart have boxes that stay apart.

#include <QLabel>
#include <QSizeF>

namespace etiquetas {

class ItemVista : public QLabel {
public:
    // `twipsPorPixel`: the sheet view's scale.
    ItemVista(double twipsPorPixel, QWidget *parent);

    // The caption's width and height in twips, in the item's font (a font in
    // twips: fuenteEnTwips).
    QSizeF medida() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double escala_;
};

} // namespace etiquetas
