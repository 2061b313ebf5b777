#pragma once
// Dragging the contest window's locked line fields. A locked box takes no
// caret from the mouse; pressed and moved it starts a drag instead, and
// such a drag dropped on the log-format panel brings that panel forward.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QDrag;

namespace ui { class CampoTexto; }

namespace contestout {

class ArrastreLinea : public QObject {
public:
    explicit ArrastreLinea(QObject *parent = nullptr);

    // The data type of a dragged field (its name rides as the data).
    static QString tipo();
    // `campo` starts a drag when locked.
    void arrastrable(ui::CampoTexto *campo);
    // `panel` takes the drops of the fields' drags; `alSoltar` runs for each.
    void destino(QWidget *panel, std::function<void()> alSoltar);
    // Runs a drag; the platform's by default.
    std::function<void(QDrag &)> inicia;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<ui::CampoTexto> pulsado_;
    QPoint inicio_;
    QWidget *destino_ = nullptr;
    std::function<void()> alSoltar_;
};

} // namespace contestout
