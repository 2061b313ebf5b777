#pragma once
// The caption of an item's row in a designer: sunken, filled with the
// window's colour (light cyan while its item is selected), and answering
// the left button's click and double click.

#include <QLabel>

#include <functional>

namespace etiquetas {

class FilaItem : public QLabel {
public:
    FilaItem(const QString &texto, QWidget *parent);

    std::function<void()> clic, dobleClic;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

} // namespace etiquetas
