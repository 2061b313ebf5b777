#pragma once
// Whether a button is drawn as one that does not act, as the operator sees it.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

// Its caption in the palette's disabled text colour, neither darker nor
// coloured: a caption in black, green, blue or red is one the operator takes
// for a live button.
inline bool pintadoApagado(QPushButton *b)
{
    const QImage im = b->grab().toImage();
    const int gris = qGray(QApplication::palette(b).color(QPalette::Disabled, QPalette::ButtonText).rgb());
    for (int y = 3; y < im.height() - 3; ++y)
        for (int x = 3; x < im.width() - 3; ++x) {
            const QColor c = im.pixelColor(x, y);
            const int tinte = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (tinte > 40 || qGray(c.rgb()) < gris - 20)
                return false;
        }
    return true;
}
