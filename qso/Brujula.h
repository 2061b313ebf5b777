#pragma once
// The bearing compass of the logging windows: a full circle whose value runs
// from 0 to 360 with the needle at the top for 90 (bearing 0, north), at the
// right for 180 (east), at the bottom for 270 and at the left for 360.

#include <QWidget>

namespace qso {

class Brujula : public QWidget {
    Q_OBJECT
public:
    explicit Brujula(QWidget *parent = nullptr);
    int value() const { return valor_; }
    void setValue(int valor);
    QSize sizeHint() const override { return {90, 90}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int valor_ = 90;
};

} // namespace qso
