#pragma once
// A label that answers a click: the keyer panel's keys, the rig panel's
// tuning-step marks.

#include <QLabel>
#include <QMouseEvent>

namespace ui {

class EtiquetaPulsable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The click from code (a key bound to the label): as the operator's
    // click, only while the label is enabled. False when it is not.
    bool pulsa()
    {
        if (!isEnabled())
            return false;
        emit pulsada();
        return true;
    }

signals:
    void pulsada();

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && isEnabled())
            emit pulsada();
        QLabel::mousePressEvent(e);
    }
};

} // namespace ui
